// The rules of the dossier parameters window ("Paramètres comptables du dossier") without its widgets: the
// values saved at each showing that the closing compares with, the firm values written beside the "Cabinet"
// choices, and the closing itself, run whenever the window is asked to close, over the open dossier's
// parameter row (the accounting data module's PARAMETRE table, which the window edits):
//   the analytic and date checks (first match only, each prior exercise that fails gives its own warning);
//   the reconciliation-mode and partial-lettering questions, asked even when a check refused the close;
//   then, only for an accepted close: the new chart once, the analytic accounts marked, the multi-currency
//   notice, the three settings copied into the web copy when it is connected, the cents notice, the
//   simulation entries "SIMU_REP" then "SIMU_EXT" deleted and the balance rebuilt when the revision date
//   changed, the row normalised, and a changed account length with accounts analysed by the analysis
//   program ("/LGCPT"), the dossier closed around it and always opened again.
// Main thread, an open dossier.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

class TKELTable;
class TMemTable;

// What the window keeps between its showing and its closing.
struct TEtatParamDossier {
  // Saved at the showing.
  std::string SavRappro, SavLettragePartiel;
  int32_t SavLgComptes = 0;
  TDateTime SavDateRevision = 0;
  bool SavRetirerCts = false;
  bool SavLettragePartielPresent = false;
  // The "Analytique" box: as it was at the showing, its group enabled, checked now; switched on in a dossier
  // holding entries.
  bool EtatAnaOrigine = false;
  bool GroupeAnaActif = true;
  bool AnalytiqueCoche = false;
  bool VentilerAnaAuto = false;
  // The analytic group's classes.
  bool AnaCharges = false, AnaProduits = false, AnaBilan = false;
  // "Utiliser le nouveau plan comptable": enabled only when it was unchecked at the showing.
  bool NouveauPlanActif = false, NouveauPlanCoche = false;
  bool OngletBanqueVisible = false;
};

// What the closing needs from layers above the administration rules.
struct TServicesParamDossier {
  // The dossier is published on the web platform.
  std::function<bool()> DossierPublieWeb;
  // Closes the form docked in the main window before the dossier closes for the analysis.
  std::function<void()> FermerFicheAncree;
  // Opens the window's parameter table again once the dossier is back.
  std::function<void()> RouvrirTables;
  // The wait between closing the dossier and starting the analysis (2000 ms by default).
  std::function<void()> Patienter;
};

class TRegleParamDossier {
public:
  // Saves the values the closing compares with (from the parameter row).
  static void SauverValeurs(const TMemTable& Parametre, TEtatParamDossier& Etat);

  // The firm's value beside a three-state choice, from its CABINET_PARAMETRE column; Actuel when the value
  // has no text of its own ("C. et F." kinds whose first character is not known).
  enum TTexteCabinet { tcOuiNon, tcBooleen, tcDuplication, tcModeSaisie, tcEditionORI, tcBlocageEDI };
  static std::string TexteValeurCabinet(TTexteCabinet Genre, const std::string& Valeur, const std::string& Actuel);

  // The analytic and date checks of the closing: the messages in order (type, text) and whether the close is
  // refused.
  struct TMessage {
    int Type;
    std::string Texte;
  };
  static std::vector<TMessage> ControlesAnalytiqueEtDates(const TMemTable& Parametre, const TEtatParamDossier& Etat,
                                                           bool PublieWeb, TDateTime DebutExercice, bool& Refus);
  // The WHERE of the accounts marked for analytic splitting when analytic accounting is switched on; empty
  // when no class is chosen.
  static std::string ConditionComptesAnalytiques(bool Charges, bool Produits, bool Bilan);
  // Partial lettering allowed by the row being edited: "O", or "C" with the firm's CAB_LET_PARTIEL "O".
  static bool LettragePartielAutorise(const TMemTable& Parametre, const TMemTable* CabinetParametre);

  // The statements copying the three settings (and a reconciliation mode "J" or "C") into the web copy.
  static std::vector<std::string> RequetesCopieWeb(const TMemTable& Parametre);

  // The whole closing (see the file comment); true when the window may close. Questions and messages go
  // through the message box.
  static bool Fermer(TKELTable& Parametre, TEtatParamDossier& Etat, const TServicesParamDossier& Services);
};

}  // namespace kel
