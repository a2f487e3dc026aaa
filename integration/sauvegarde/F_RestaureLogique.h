// The decisions of the dossier restore window and of its two dialogs, without their pixels: the choice of
// the receiving dossier code, the choice of the applications to restore, and the window's OK on the dossier
// element, which checks the archive against the firm and drives the restore engine. The Qt windows and the
// batch program's ".VRS" step both run these; the batch step answers the dialogs with their defaults.
//
// Messages go through the message box (the run report in a batch run). Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "dossier/U_UtilsGestionParametrage.h"
#include "foundation/KELTypes.h"
#include "integration/sauvegarde/U_Restaure.h"

namespace kel {

// Choice of the receiving dossier code: the emitter read from the archive, the receiver in the open firm.
class TChoixCodeDossierRestauration {
public:
  // Reads the archive's description: the emitting dossier's folder name (its description file's name, upper
  // case) split into firm and dossier; the receiver is the open firm with the emitter's dossier code.
  void LireArchive(const std::string& CheminFichierVRS);
  // The key typed in the code field: blank and "-" become "_", a letter is upper-cased, any other character
  // not allowed in a code gives 0 (refused).
  static char FiltrerTouche(char Touche);
  // OK: false keeps the dialog open (an empty code, no archive read, a code of another firm on server
  // commons, which shows its message); true fills CabDosEmetteur and CabDosRecepteur.
  bool Valider();
  void Annuler() { CheminVrs.clear(); }

  std::string CheminVrs;
  std::string CheminRestauration;
  std::string CabDosEmetteur, CabDosRecepteur;
  std::string CabinetEmetteur, DossierEmetteur, CabinetRecepteur;
  std::string CodeRecepteur;  // the code field
};

// Choice of the applications to restore.
class TChoixAppliRestauration {
public:
  struct TCase {
    bool Active = false;
    bool Cochee = false;
  };
  // Enables and ticks each application by what is installed, what the commons are opened for and what the
  // archive holds.
  void Initialiser(const TAppli& Installees, const TAppli& Ouvertes);
  // The memo's text: one line per application of the archive, and the payroll years.
  std::string TexteApplisDansVRS() const;
  std::string DernierMillesime() const { return LstMillesimeVRS.empty() ? std::string() : LstMillesimeVRS.back(); }
  // OK: false with the warning shown when nothing is ticked or a ticked application is not in the archive.
  bool Valider() const;

  bool ComptaDsVRS = false, RevisionDsVRS = false, ImmoDsVRS = false, PaieDsVRS = false;
  bool ActiverCIO = true;
  TStringList LstMillesimeVRS;
  TCase Compta, ORI, Immo, Paie;
  int IndexMillesimes = 0;  // 0 every year, 1 the last one only
};

// The dialogs and input boxes the window opens, as functions returning a modal result (or the typed text).
struct TDialoguesRestauration {
  // Default: the proposal is kept (OK).
  std::function<int(TChoixCodeDossierRestauration&)> ChoixCode;
  // Default: the ticks proposed (OK).
  std::function<int(TChoixAppliRestauration&)> ChoixAppli;
  // The archive password typed; false when cancelled (default: nobody to type it, false).
  std::function<bool(std::string& MotDePasse)> MotDePasseArchive;
  // The dossier password asked (three tries); false on failure (default: through the installed password dialog).
  std::function<bool(const std::string& CodeCabinet, const std::string& CodeDossier)> MotDePasseDossier;
  // The anomalies the archive brought, in the error-list window with its Continue button: true to go on
  // (default: the engine's message box, which a run without operator answers OK).
  std::function<bool(const std::string& Titre, const TStringList& Lignes)> AnomaliesSauvegarde;
  // Each archive entry being extracted: its number in the archive and its file name (default: nothing shown).
  std::function<void(int32_t Numero, const std::string& Fichier)> Progression;
};

// The restore window's dossier element, from the archive given to the window to the end of the restore.
class TRestaurationDossier {
public:
  // riRefusee: refused, the window closes (OK); riGardee: refused, the window stays open for another try.
  enum TIssue { riEffectuee, riRefusee, riAnnulee, riErreur, riGardee };

  // Runs the window's steps for the archive; the result says how it ended. A failed engine run sets
  // ErreurRestauration and Message (its message); a refusal has shown its message already. Once every refusal
  // is passed, the archive's folder is kept under "Sauvegarde", "Chemin" for the next restore.
  TIssue Executer(const std::string& CheminFichierVRS);
  // With the documents option, the folder and the node are given; else false with the warning shown.
  bool OptionsGEDCompletes() const;

private:
  TIssue Restaurer(TRestaure& Moteur, const std::string& Chemin);
  // The documents filed in the wait window "Transfert des documents dans la GED"; riErreur when it failed.
  TIssue TransfererDocumentsGED(TRestaure& Moteur);

public:

  TDialoguesRestauration Dialogues;
  bool PasRestaureSignal = false;
  bool PasRestaurerLiensGED = false;
  bool PasRestaurerLiensGEDHisto = false;
  // The document-store panel: "Dossier avec ses documents GED" files the documents of RepertoireGED into
  // the node (ArbogedId, ArbogedCh) after the restore, also after a cancelled application choice;
  // "Reprendre la synchronisation des documents GED" (with documents only) files them into the open dossier
  // without restoring it. Both need the folder and the node, else OK stays open (riGardee).
  bool DocumentsGED = false;
  bool SynchronisationGED = false;
  bool DocCrypte = false;
  std::string RepertoireGED;
  int32_t ArbogedId = -1;
  std::string ArbogedCh;
  bool ErreurRestauration = false;
  std::string Message;
  std::string NumDosEmet, NumDosRecep;
};

// The firm-wide elements the window restores besides a dossier: each a plain extraction of its archive into
// the commons folder (and, for the booklet, the statements folder), refused while another program holds the
// databases concerned (their ".ldb" lock taken), with the module's commons closed meanwhile. The payroll
// commons are closed through FermerCommunPaie and reopened through OuvrirCommunPaie (default: the payroll
// module's commons, closed only when open and reopened only when they were closed); the booklet module's
// likewise. The custom booklet on a MySQL commons is then copied into the commons' schema (its tables and its
// version) and its file removed; with ModelesCabinet ("Modèles plaquette cabinet") the firm's booklet models
// its description file carries replace those of the same label in the accounting commons.
enum TElementFirme { efCommuns, efGuideRevisionPerso, efBasePaieVR, efBasePaiePerso, efPlaquettePerso };

class TRestaurationElementFirme {
public:
  // The archive each element proposes ("Communs.vrs", "GRPers.vrs", "PaieVR.vrs", "PaiePers.vrs",
  // "PlaqPers.vrs").
  static std::string NomArchive(TElementFirme Element);
  // riRefusee when the databases are in use (the message shown, nothing extracted); riEffectuee once
  // extracted. The commons stay closed after their own restore (RestaurationCommuns): the program must be
  // started again on them; every other module's commons are reopened in every case.
  TRestaurationDossier::TIssue Executer(TElementFirme Element, const std::string& CheminFichierVRS,
                                        const std::string& MotDePasse);

  std::function<void()> FermerCommunPaie;
  std::function<void()> OuvrirCommunPaie;
  bool RestaurationCommuns = false;
  bool ModelesCabinet = false;

private:
  TRestaurationDossier::TIssue RestaurerPlaquettePerso(const std::string& CheminFichierVRS,
                                                       const std::string& MotDePasse);
};

}  // namespace kel
