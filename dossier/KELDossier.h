// The applications a dossier of the commons is used by (DOSSIER.DOS_APPLI, one letter each), the deletion of
// a dossier or of one application's data once nobody uses it, and the reset of the link a copied dossier
// database keeps to the dossier it came from (PAR_CABDOS).
//
// Whether another program uses a dossier is judged from the connected-users table and from the Jet lock
// files. Linux deletes a file that another program holds open, so a lock file is held when its advisory lock
// is taken (TVerrouLdb::EstVerrouille), never because its deletion failed; a stale one is removed. A folder
// name that is empty or holds "/", "\" or ".." is refused before any file is deleted. The payroll question
// asked before deleting a locked payroll dossier answers No without an operator. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "dossier/U_UtilsGestionParametrage.h"

namespace kel {

enum TKELEtatSupprDossier {
  aesdOk,
  aesdErrDosCabinet,           // the firm's own dossier
  aesdErrDosPubCompta,         // the accounting dossier is published on the web
  aesdAbandonVerouilleCompta,  // the accounting data is in use
  aesdErrDosPubPaie,           // the payroll dossier is published on the web
  aesdAbandonVerouillePaie     // the payroll data is in use
};

class KELDossier {
public:
  KELDossier() = delete;

  // The first of aCompta, aImmo, aPlaq, aPaie, aORI in the running set; EKELException without any.
  static TTypeAppli ObtenirAppliEnCours();
  // The set of a letter string ("C", "I", "P", "O"); EKELException naming an unknown letter.
  static TAppli ObtenirApplisDepuisChaineApplis(const std::string& ChaineApplis);
  // DOS_APPLI of the dossier; EGestion "Dossier "<code>" non trouvé !" without its row.
  static std::string ObtenirChaineApplisDepuisCodeDos(const std::string& CodeCab, const std::string& CodeDos);
  static TAppli ObtenirApplisDepuisCodeDos(const std::string& CodeCab, const std::string& CodeDos);
  static bool PossedeCompta(const std::string& CodeCab, const std::string& CodeDos);
  static bool PossedeCompta();
  static bool PossedePaie(const std::string& CodeCab, const std::string& CodeDos);
  static bool PossedePaie();
  // The payroll database of the dossier on the component's payroll server: false without the component.
  static bool PossedeKELPaie(const std::string& CodeAdr);
  // The dossier uses the accounting and is the firm's own dossier.
  static bool EstCodeDossierCabinetComptable(const std::string& CodeCab, const std::string& CodeDos);

  static TKELEtatSupprDossier ControlerPossibiliteSuppressionDonnees(const std::string& CodeCab,
                                                                     const std::string& CodeDos, TTypeAppli Appli);
  static TKELEtatSupprDossier ControlerPossibiliteSuppressionDossier(const std::string& CodeCab,
                                                                     const std::string& CodeDos);
  // Deletes the dossier unless a check refuses (nothing is deleted then): its commons rows first, one write block
  // per base (refused, nothing is deleted either), then its files and schemas. A file that cannot be deleted is
  // reported in a warning naming it; the dossier is no longer listed.
  static TKELEtatSupprDossier Supprimer(const std::string& CodeCab, const std::string& CodeDos);
  // Deletes one application's data (the whole dossier when it is its only application: Supprimer's result); a
  // file that cannot be deleted is reported the same way.
  static TKELEtatSupprDossier SupprimerDonneesAppli(const std::string& CodeCab, const std::string& CodeDos,
                                                   TTypeAppli Appli);
  // DOS_APPLI recomputed from the folders present (accounting: C, I, O; payroll: P).
  static void SynchroniserApplisDossier(const std::string& CodeCab, const std::string& CodeDos, const TAppli& ApplisOri);
  static void SynchroniserApplisDossiers();
  // Clears PAR_CABDOS of dossier D's databases, copies of dossier E's; true when one was reset.
  static bool ReinitialiserDuParCabDos(const TAppli& AppliEnCours, const std::string& CabE, const std::string& DosE,
                                       const std::string& CabD, const std::string& DosD);

  // The letter of an application (range error without one) and the letters of a set in the class's order.
  static char ObtenirCodeAppli(TTypeAppli Appli);
  static std::string ObtenirChaineApplis(const TAppli& Applis);
  static TTypeAppli ObtenirAppliDepuisCodeAppli(char Code);

private:
  static void EnregistrerApplisDossier(const std::string& CodeCab, const std::string& CodeDos, const TAppli& Applis);
  static bool ControlerVerrous(const std::string& CodeCab, const std::string& CodeDos, TTypeAppli Appli);
  // The server statements that drop the application's schemas of the dossier, added to Requete.
  static void RequetesServeurAppli(const std::string& CodeCab, const std::string& CodeDos, std::string& Requete,
                                   TTypeAppli Appli);
  // Deletes the files of the application's folder; those that stay are added to Echecs, each with why.
  static void SupprimerFichiersAppli(const std::string& CodeCab, const std::string& CodeDos, TTypeAppli Appli,
                                     std::vector<std::string>& Echecs);
  static void ExecuterRequeteServeurDossiers(const std::string& Requete);
  static bool ReinitialiserCompta_PARCABDOS(const std::string& CabE, const std::string& DosE, const std::string& CabD,
                                            const std::string& DosD);
  static bool ReinitialiserPaie_PARCABDOS(const std::string& CabE, const std::string& DosE, const std::string& CabD,
                                          const std::string& DosD);
};

}  // namespace kel
