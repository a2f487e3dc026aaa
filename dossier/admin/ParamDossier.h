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

  // ---- Rules of the tabs ----
  // An account code re-cut to the length L: trailing "0"s off, then "0"s up to L (a longer rest stays as it is).
  static std::string RecouperCompte(const std::string& Code, int L);
  // PAR_CPT_ECART_CRE then PAR_CPT_ECART_DEB re-cut to the new length (blank ones left).
  static void RecouperComptesEcart(TMemTable& Parametre, int L);
  // The prior exercises filled in a row from N-1.
  static int NbExercicesAnterieurs(const TMemTable& Parametre);
  // Fewer years of archives than filled prior exercises: the warning's text, PAR_ARCH_HISTO raised to them;
  // empty when the value stands.
  static std::string ControlerArchives(TMemTable& Parametre);
  // The bank-rules statements of a switch to receipts-and-expenses bookkeeping (or back), run in one write
  // block: the rules whose account goes empty are deleted.
  static std::vector<std::string> RequetesDepensesRecettes(bool VersDepensesRecettes);
  static void AppliquerDepensesRecettes(bool VersDepensesRecettes);
  // The reconciliation mode chosen (0 "J", 1 "C", 2 "M"): the refusal's warning, or empty. WebEnAttente: web
  // operations "CRBQ" pending; ValeurWeb: the web copy's PAR_RAPP_BQ; WebConnaitCRBQ: its FONCTION holds "CRBQ".
  static std::string ControlerModeRapprochement(int Index, int WebEnAttente, const std::string& ValeurWeb, bool WebConnaitCRBQ);
  // Box N-i ticked: the exercise before the reference (the exercise's start for i = 1, else N-(i-1)'s start);
  // unticked: its dates and those of every following filled exercise cleared. PAR_MON_EXi "E".
  static void CocherExercice(TMemTable& Parametre, int i, bool Coche, TDateTime DebutExercice);
  // The new chart's box ticked: the exercise told, then both questions; true when both were answered Yes (the
  // home dashboard is then to be rebuilt). The switch itself is made at the close.
  static bool ConfirmerNouveauPlan(TDateTime DebutExercice, TDateTime FinExercice);
  // A VAT situation chosen: any situation but "4" sets the deduction coefficient back to 0.
  static void ChoisirSituationTVA(TMemTable& Parametre, const std::string& Code);

  // A settlement-difference account left: padded with "0" to the dossier's length; a blank one becomes "658"
  // (debit) or "758" (credit), padded the same way.
  static std::string CompteEcartSaisi(const std::string& Saisi, bool Debit);
  // The VAT return options shown: "Période cadrée sur exercice" for the annual returns, the 3310-A for CA3
  // only, "TVA DGE" when already on or, beside the 3310-A, for a tax group whose dossier has DOS_TYPE_AU "N";
  // the periodicity open for the regimes "ES", "RS" and "EO".
  struct TOptionsTVA {
    bool CadrerSurExo = false, Annexe3310A = false, GroupeTVA = false, Periodicite = false;
  };
  static TOptionsTVA OptionsDeclarationTVA(bool CA3, bool GroupeTVAStocke, bool GroupeIntegre, const std::string& TypeAU,
                                           const std::string& Regime);
  // The open dossier's statement allocation rules exist (KEL_BANQUE_PARAM holds a row).
  static bool ReglesReleveExistent();
  // The receipts-and-expenses box clicked to Vers: without rules it simply changes (true); otherwise the
  // question, and the rules moved at once after Yes (true); No leaves box and rules as they were (false).
  static bool BasculerDepensesRecettes(bool VersDepensesRecettes);
  // The reconciliation mode chosen, checked against the open dossier's web copy when it is connected (the
  // pending "CRBQ" operations, the copy's mode, its FONCTION): the refusal's warning, or empty.
  static std::string ControlerModeRapprochementWeb(int Index);

  // The date of the last web management import: stored as year, month, day and "000000000"; shown as
  // dd/mm/yyyy (empty when nothing is stored). DateImportStockee gives empty for a text that is no date.
  static std::string DateImportAffichee(const std::string& Stocke);
  static std::string DateImportStockee(const std::string& Saisie);
  // The automatic statement posting as its radio group shows it: "C" item 0 ("Cabinet"), "O" or "N" item 1
  // ("Dossier"), anything else no item (-1).
  static int IndexComptaAutoReleve(const std::string& Valeur);

  // ---- Tax obligation references (ROF of the dossier, one row per kind) ----
  // The kinds in their order, the head-of-group one last; the TDFC kind's prefix is the regime's (empty here).
  struct TReferenceFiscale {
    const char *Type, *Prefixe;
  };
  static const std::vector<TReferenceFiscale>& ReferencesFiscales();
  // The TDFC prefix of a reference chart and taxation letter ("BIC", "IS", "BNC", "BA", "RF" or empty).
  static std::string PrefixeTDFC(const std::string& PlanReference, char Imposition);
  // The prefix, then a number whose first character is not "0"; a value beginning with "ISGROUPE" is judged on
  // what follows those 8 characters whatever the prefix.
  static bool ReferenceValide(const std::string& Valeur, const std::string& Prefixe);
  // The missing rows added with their default (the prefix and "1"), the head-of-group kind only for a head.
  static void CreerReferencesFiscales(bool TeteDeGroupe, const std::string& PrefixeTDFC);
  // The stored reference of a kind; empty when it has no row.
  static std::string LireReference(const std::string& Type);
  // A valid reference written into its kind's row; an invalid one warns "Référence d'obligation fiscale
  // incorrecte !" and stores nothing (false).
  static bool EnregistrerReference(const std::string& Valeur, const std::string& Type, const std::string& Prefixe);
  // What a refused edit shows again: the stored value when it is valid, else the kind's default.
  static std::string ReferenceRetablie(const std::string& Type, const std::string& Prefixe);

  // VAT on receipts switched off for customers (Clients) or suppliers: when accounts of that kind are kept on
  // receipts ("E"), the question, and after Yes they go on debits ("D") at once; false after No (the box is
  // then to be ticked again).
  static bool DesactiverTVAEncaissement(bool Clients);

  // The whole closing (see the file comment); true when the window may close. Questions and messages go
  // through the message box. A switch to the new chart that fails stores PAR_UTIL_NPC off again and raises.
  static bool Fermer(TKELTable& Parametre, TEtatParamDossier& Etat, const TServicesParamDossier& Services);
};

}  // namespace kel
