// Which program of the suite is running and what its main window shows: the display name, the title with
// the open firm and dossier, the background picture; the wait window that opens the commons of the
// running applications; the once-a-day notice that tracing is on; the applications recorded on a dossier;
// and the sending of an e-mail.
//
// The batch program has no main window: the title is kept in process-wide values that a window reads (or
// receives through IFenetrePrincipale once one is registered). The openings the commons wait window runs
// belong to the data modules, which register them (TOuverturesCommuns); the payroll data module likewise
// tells the title its state (DefinirEtatPaie). Mail goes through IMessagerie, whose local implementation
// has no mail program and says so. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dossier/U_UtilsGestionParametrage.h"

namespace kel {

class TAttente;

// Display name of a program from its file name (any folder, any case); empty NomExe: the running program.
std::string NomApplication(const std::string& NomExe = std::string());

// ---- Main window ------------------------------------------------------------------------------------------------
class IFenetrePrincipale {
public:
  virtual ~IFenetrePrincipale() = default;
  // The caption (and the themed title bar when the theme is active).
  virtual void AppliquerTitre(const std::string& Titre) = 0;
  // Loads the picture into the window's component named "Image" when it owns one; may raise.
  virtual void ChargerImageFond(const std::string& Fichier) = 0;
};
// Null: no main window (the batch program).
void DefinirFenetrePrincipale(std::shared_ptr<IFenetrePrincipale> Fenetre);

// What the payroll data module tells the title; all false by default (no payroll module).
struct TEtatPaie {
  bool CommunsConnectes = false;
  bool DossierConnecte = false;
  std::string Millesime;
  bool MillesimeCloture = false;  // PAR_CLOTURE of the payroll dossier
};
void DefinirEtatPaie(std::function<TEtatPaie()> Etat);

// Computes the title and the application title (see the file comment); nothing when the program has no
// display name.
void MettreAJourTitreApplication();
// The last titles computed: main window caption, and the task-bar title.
const std::string& TitreFenetrePrincipale();
const std::string& TitreApplication();
// The configured background picture into the main window; loading errors are ignored.
void AfficherImageFond();

// ---- Commons opening ---------------------------------------------------------------------------------------------
// The openings of the data modules, each reporting progress into the wait window. The general opening is
// the commons data module's unless another is registered; another opening not registered is skipped with a
// trace line.
struct TOuverturesCommuns {
  std::function<void(const std::string& CodeCabinet, const std::string& CodeCollab, const TAppli& Appli,
                     TAttente& Attente)>
      OuvrirCommunGeneral;
  std::function<void(TAttente& Attente)> OuvrirCommunCompta;
  std::function<void(TAttente& Attente)> OuvrirCommunPlaquette;
  std::function<void(TAttente& Attente)> OuvrirCommunGuideRevision;
  std::function<void(TAttente& Attente)> OuvrirCommunPaie;
};
void DefinirOuverturesCommuns(TOuverturesCommuns Ouvertures);
// The openings registered now, for an installer that replaces some members only.
TOuverturesCommuns OuverturesCommunsEnCours();

class TAttenteOuvrirCommun {
public:
  TAttenteOuvrirCommun(std::string CodeCabinet, std::string CodeCollab, TAppli Appli);
  ~TAttenteOuvrirCommun();
  TAttenteOuvrirCommun(const TAttenteOuvrirCommun&) = delete;
  TAttenteOuvrirCommun& operator=(const TAttenteOuvrirCommun&) = delete;

  // Runs the opening through the wait window; a failure has been reported by the wait window, which then
  // raises the silent abort (EAbort).
  void OuvertureCommun();
  TAttente& AttenteOuvrirCommun() { return *FAttente; }

private:
  void Ouvrir(TAttente& Attente);

  std::string FCabinetOuverture;
  std::string FCollabOuverture;
  TAppli FAppliOuverture;
  std::unique_ptr<TAttente> FAttente;
};

// With tracing on, the information report "Le tracer est activé" of the unexpected-error service (posted to
// the suite's platform over HTTPS by a program that installs the post, kept local otherwise) at most once a day
// per user (the day marker is the settings value "CléTracerAPI" of the suite's key).
void SignalerTracerActif();

// Adds the letters of the applications ("C" accounting and booklet, "I" fixed assets, "P" payroll) to the
// commons DOSSIER row's DOS_APPLI, writing the row only when it changed. EGestion
// "Dossier "%s" non trouvé !" with the dossier's folder name when there is no row.
void AjouterApplisDossier(const std::string& CodeCab, const std::string& CodeDos, const TAppli& Applis);
// The applications that hold data for the dossier, read from its DOS_APPLI (KELDossier::ObtenirApplisDepuisCodeDos).
TAppli ObtenirApplisDossier(const std::string& CodeCab, const std::string& CodeDos);

// ---- Mail ---------------------------------------------------------------------------------------------------------
class IMessagerie {
public:
  virtual ~IMessagerie() = default;
  // The suite's own mail program is the default mail program and is installed.
  virtual bool ClientSuiteDisponible() = 0;
  virtual bool EnvoyerParClientSuite(const std::string& Adresse, const std::string& Sujet, const std::string& Corps,
                                     const std::vector<std::string>& Fichiers) = 0;
  // Through the desktop mail client's automation; true when sent.
  virtual bool EnvoyerParClientBureau(const std::string& Adresse, const std::string& Sujet, const std::string& Corps,
                                      const std::vector<std::string>& Fichiers) = 0;
};
// Null restores the local implementation (no mail program on this machine).
void DefinirMessagerie(std::shared_ptr<IMessagerie> Messagerie);

// Every ";"-separated address (trimmed, empty ones skipped) must look like an e-mail address; at the first
// one that does not, "L'adresse : <address> est invalide." is shown when AfficherMsgDefaut, and false.
bool VerifierEmailValide(const std::string& Email, bool AfficherMsgDefaut);
// False without sending when Verifier and the address is invalid; else what the sender reports.
bool EnvoyerEmail(const std::string& Adresse, const std::string& Sujet, const std::string& Corps, bool Verifier,
                  const std::vector<std::string>& Fichiers);
// One file (none when empty).
bool EnvoyerEmail(const std::string& Adresse, const std::string& Sujet, const std::string& Corps, bool Verifier,
                  const std::string& Fichier);

}  // namespace kel
