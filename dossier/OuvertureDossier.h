// The front door of the foundation: opening the commons of a firm for a collaborator and a set of
// applications, opening one dossier for that set, and closing the dossier and the commons again, each data
// module in a fixed order. OuvrirBaseDossier places a dossier database in the dossier's folder, creates it
// from its empty template when it is missing and hands it to the guarded opening of SecuriteDossier.h.
//
// Guarantees: one dossier at most is open per process; a failed opening closes again what the application
// set uses before deciding whether to raise. FermerDossierEtCommun leaves no connection, no session row and
// no temporary working copy behind (the batch run ends with it). A template is never copied over an
// existing file. No background thread is started here. Main thread only.
//
// The payroll data module is not built in this program: its steps go through TServicesOuverture, whose
// defaults behave as the absent peer (no payroll module: its opening fails). The SQL-hosted dossiers' steps
// default to DossiersSQL.h.
#pragma once

#include <functional>
#include <string>

#include "dossier/U_UtilsGestionParametrage.h"

namespace kel {

class TKELDataBase;
class TAttente;

struct TServicesOuverture {
  // Payroll module: opening of the dossier (default: none, false), closing of the dossier and of its
  // commons, and its year (default: empty).
  std::function<bool(const std::string& CodeDossier, bool Script, bool VerifierReparerCompacterSiBesoin)>
      OuvrirDossierPaie;
  std::function<void()> FermerDossierPaie;
  std::function<void()> FermerCommunPaie;
  std::function<std::string()> MillesimePaie;
  // Booklet module's commons closing (default: nothing).
  std::function<void()> FermerCommunPlaquette;
  // The AI assistant's window, closed last by every dossier closing so that it never outlives the dossier
  // (default: nothing; the windows' start-up fills it, the batch program shows no assistant).
  std::function<void()> FermerAssistantIA;
  // SQL-hosted dossiers (defaults: DossierExisteSurServeur and CreerDossierSQL of DossiersSQL.h).
  std::function<bool(const std::string& CodeDossier)> DossierExisteSurServeur;
  std::function<void(const std::string& CodeDossier)> CreerDossierSQL;
};
// Replaces the services (empty members take their defaults).
void DefinirServicesOuverture(TServicesOuverture Services);
// The services installed now, for an installer that replaces some members only.
TServicesOuverture ServicesOuvertureEnCours();

// Opens the commons through the commons opening window (the commons, then the accounting and revision
// commons as Appli asks).
void OuvrirCommun(const std::string& CodeCabinet, const std::string& CodeCollaborateur, const TAppli& Appli);

// Opens the dossier for the applications; raises EGestion on failure (see the file comment).
void OuvrirDossierGeneral(const std::string& CodeDossier, const TAppli& Appli, bool Script, bool OuvrirDossierIVolta,
                          bool LeverErreurSiPasOuvert, bool VerifierReparerCompacterSiBesoin,
                          bool AutoriserCreationSQL);

// Places, creates when missing and opens a dossier database; the result of the guarded opening.
bool OuvrirBaseDossier(const std::string& CodeCabinet, const std::string& CodeDossier, const std::string& Racine,
                       const std::string& Fichier, TKELDataBase* Base, bool Script,
                       bool VerifierReparerCompacterSiBesoin);

// Creates the missing D_COMPTA, D_IMMO and D_REVISION files of the dossier from their templates.
void InitialiserFichiersDossier(const std::string& CodeCabinet, const std::string& CodeDossier);

// An empty Appli means the running application set.
void FermerDossierGeneral(const TAppli& Appli, bool GererAvancement);
void FermerCommun(const TAppli& Appli, TAttente* Attente);
void FermerDossierEtCommun(const TAppli& Appli, bool GererAvancement);

}  // namespace kel
