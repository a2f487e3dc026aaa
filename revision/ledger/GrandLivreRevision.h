// The revision ledger of one account, without its windows: the state its frame works on (account, view, exercise
// shown, filters, caps, period), the choices it offers (exercise, comparison year, lettering), the account's
// balance row with its calculated fields, the five-year balances grid and the exercise result, and the entry
// lines of N (with N+1) and of the earlier exercises read from the open dossier's accounting database
// (DB_D_COMPTA) with the fields computed per line, the truncation flags, the break lists between exercises and
// the re-sort of the earlier lines.
//
// The frame (revision/ledger/qt/) sets the public state members, calls the operations and shows the outputs; it
// keeps no copy of the rules. Every statement is written in the Jet dialect; the account code and the dates are
// passed as statement parameters. Main thread only; one model per frame.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "entries/forms/ListeEcrituresSaisie.h"
#include "foundation/KELTypes.h"

namespace kel {

class TMemTable;

// Which figures a revision window shows: at the closing date or at the revision date.
enum TDateBalance : uint8_t { tdbIndefini, tdbCloture, tdbRevision };

// Items of the lettering choice, by index: "Avec", "Sans", the next-exercise item ("En N+1", "En N", "En N-%d"),
// then "Partiel" when partial lettering is allowed for the dossier.
enum TChoixLettrageGL : int32_t { tlgAvec = 0, tlgSans = 1, tlgExerciceSuivant = 2, tlgPartiel = 3 };
// Items of the verified-entries choice: "Toutes", "Vérifiées", "Non vérifées".
enum TChoixVerifGL : int32_t { tvgToutes = 0, tvgVerifiees = 1, tvgNonVerifiees = 2 };

// Limits of the entry grids.
inline constexpr int32_t NbLignesLimiteGL = 10000;
inline constexpr int32_t NbLignesLimiteTousExAnt = 50000;

// The account's balance row: the stored columns and the calculated ones.
struct TLigneBalanceGL {
  std::string CPT_CODE, CPT_CATEG, CYC_CODE;
  std::string BAL_REV, BAL_REV_NP1, COL_CODE_REV, COL_CODE_SUP, COL_CODE_REV_NP1, COL_CODE_SUP_NP1;
  Currency BAL_DEB_N, BAL_CRE_N, BAL_DEB_NP1, BAL_CRE_NP1;
  Currency BAL_DEB_N_REV, BAL_CRE_N_REV, BAL_DEB_NP1_REV, BAL_CRE_NP1_REV;
  // Calculated: debit minus credit of the matching pair.
  Currency BAL_SOLDE_N, BAL_SOLDE_NP1, BAL_SOLDE_N_REV, BAL_SOLDE_NP1_REV;
  // Calculated, N-1 .. N-4 (index 0 is N-1): closing-date figures, revision-date ones in revision-date view.
  std::array<Currency, 4> BAL_DEB_NM{}, BAL_CRE_NM{}, BAL_SOLDE_NM{};
  // Calculated: label from the chart; code, " - ", label (the code alone for an account not in the chart).
  std::string CPT_LIB, CPT_CODE_LIB;
  // From the chart (empty, false for an account not in it): lettering allowed ("O": the lettering button is
  // enabled), quantities carried ("O"), VAT type and intra-community flag (the VAT-on-receipts tab).
  std::string CPT_LETTRABLE, CPT_QTE, CPT_TYPE_TVA;
  bool CPT_INTRA_COMM = false;
};

// One cell of the balances grid: a text (labels, titles) or an amount; an empty cell has neither.
struct TCelluleSoldes {
  std::string Texte;
  std::optional<Currency> Montant;
};
// The balances grid, [row][column], 7 rows × 6 columns: row 0 titles, 1 N+1, 2 N, 3 .. 6 N-1 .. N-4; columns
// label, debit, credit, balance, variation, variation in %.
using TTableauSoldes = std::array<std::array<TCelluleSoldes, 6>, 7>;

// The exercise result as the account area shows it.
struct TResultatGL {
  std::string Libelle;  // "Bénéfice" (result ≤ 0, shown in blue) or "Perte" (in red)
  bool Benefice = true;
  Currency Montant;     // absolute value
};

// One line of the N grid (ECRITURE, LIGNE_ECRITURE, JOURNAL, UNITE), its computed fields last.
struct TLigneGLN {
  int32_t ECR_CODE = 0, LE_CODE = 0, LE_JOUR = 0, ECR_MOIS = 0, ECR_ANNEE = 0, ECR_STATUT = 0;
  std::string LE_PIECE, LE_FACTURE, LE_LET, CPT_CODE, LE_LIB, LE_REGL, TVA_CODE, ECR_MON, ECR_REF;
  bool LE_LETP1 = false, LE_LET_PARTIEL = false;
  std::optional<TDateTime> ECR_IVOLTA, LE_RAPP, ECR_DATE_SAI, ECR_DATE_VAL;
  Currency LE_DEB_PIV, LE_CRE_PIV, LE_SOLDE, LE_DEB_ORG, LE_CRE_ORG, MONTANT_PIV, MONTANT_ORG;
  std::string JNL_CODE, UN_CODE, JNL_TYPE, ECR_GED, LE_GED, ECR_COL_BLOQUE, ECR_URL, LE_URL, ECR_NOTE, LE_NOTE;
  std::string ECR_COL_SAI, ECR_COL_VAL, ECR_VERIF, LE_CHAMP_LIBRE1, LE_CHAMP_LIBRE2, UN_CODE2;
  int32_t JNL_NATURE = 0, UN_DEC = 0;
  double LE_QTE = 0, LE_QTE2 = 0, LE_TAUX = 0;
  // Computed after loading.
  std::optional<TDateTime> LE_DATE;  // none when year, month and day make no valid date
  Currency LE_SOLDE_CUM;             // running total of LE_SOLDE in grid order
  std::string LE_LET_AFF;            // LE_LET, "*" added when lettered in N+1
  double PrixUnit = 0;               // |LE_SOLDE| / LE_QTE; 0 without quantity or quantity ledger
};

// One line of the earlier-exercises grid (HISTO_ECRITURE, HISTO_LIGNE_ECRITURE, UNITE), its computed fields last.
struct TLigneGLNM1 {
  int32_t HE_ANNEE = 0, HE_MOIS = 0, HLE_JOUR = 0, HE_CODE = 0, HLE_CODE = 0, HE_STATUT = 0, UN_DEC = 0;
  std::string HE_REF, JNL_CODE, HLE_PIECE, HLE_FACTURE, HLE_LIB, HLE_LET, HE_MON, ECR_GED, LE_GED, UN_CODE, TVA_CODE;
  std::string ECR_URL, LE_URL, HE_NOTE, HLE_NOTE, HLE_REGL, HE_COL_SAI, HE_COL_VAL, CPT_CODE, UN_CODE2;
  std::string HLE_CHAMP_LIBRE1, HLE_CHAMP_LIBRE2;
  bool HLE_LETP1 = false, HLE_LET_PARTIEL = false;
  std::optional<TDateTime> HLE_RAPP, HE_DATE_SAI, HE_DATE_VAL;
  Currency HLE_DEB_PIV, HLE_CRE_PIV, HLE_SOLDE, HLE_DEB_ORG, HLE_CRE_ORG, HMONTANT_PIV, HMONTANT_ORG;
  double HLE_QTE = 0, HLE_QTE2 = 0, HLE_TAUX = 0;
  // Computed.
  std::optional<TDateTime> HLE_DATE;  // none when invalid
  std::string JNL_TYPE;               // type of the journal in the dossier's journals
  int32_t NUM_EXERCICE = -1;          // 0 current, i for N-i, -1 none
  std::string HLE_LET_AFF;            // HLE_LET, "*" added when HLE_LETP1
  Currency HLE_SOLDE_CUM;             // running balance in grid order
  double PrixUnit = 0;
};

class TGrandLivreRevision {
public:
  TGrandLivreRevision();

  // ---- State the frame sets --------------------------------------------------------------------------------
  std::string CptCode;                      // the account shown (set by ChargerCompte)
  TDateBalance DateBalance = tdbCloture;    // set it through SetDateBalance
  bool ComparerFinExAnt = false;            // compare with earlier exercises at their closing
  int32_t IndexExercice = 0;                // index in ChoixExercice
  int32_t IndexAnneeComparaison = 0;        // index in ChoixAnneeComparaison (0 "Tous les ex. ant.")
  int32_t IndexLettrage = tlgAvec;          // index in ChoixLettrage
  int32_t IndexEcrVerif = tvgToutes;
  TListeOrigineEcr ChoixOrigineEcr = OrigineDans(toeToutes);
  bool ArreterDateRev = false;              // "Arrêter à la date de révision"
  bool LimiterNbLigneN = true;              // next N load capped (set again by each ChargerCompte)
  bool LimiterNbLigneNmx = true;            // next earlier load capped at 10000 (likewise)
  TDateTime DateDebut = 0, DateFin = 0;     // the period edits
  int32_t TriEnCours = 0;                   // N sort column identity (0 date)
  bool TriDecroissantN = false;             // the N sort column's title holds "<"
  bool QuantitesOffertes = false;           // the quantity ledger is offered for the account (PrixUnit)
  // Progress of a load of lines: its text ("Chargement des écritures …...") and row count once the statement has
  // opened, then one step per line read.
  std::function<void(const std::string& Texte, int32_t Maximum)> SurDebutChargement;
  std::function<void()> SurLigneChargee;

  // ---- Choices -----------------------------------------------------------------------------------------------
  // Rebuilds ChoixExercice ("N/N+1", "N+1", "N-%d" per known earlier exercise, "Tous les ex. ant." from two
  // earlier exercises, "Comparatif N/N-x" from one), IndexTsExAnt/IndexTsEx (-1 absent), the comparison-year
  // choice and IndexExercice: with Preselection, 1 when the revision date lies after the end of N and simulation
  // entries exist, else 0; then the period (InitialiserPeriode).
  void ChargerChoixExercice(bool Preselection);
  const std::vector<std::string>& ChoixExercice() const { return FChoixExercice; }
  int32_t IndexTsExAnt() const { return FIndexTsExAnt; }
  int32_t IndexTsEx() const { return FIndexTsEx; }
  // "Tous les ex. ant." then "N-%d" per earlier exercise.
  const std::vector<std::string>& ChoixAnneeComparaison() const { return FChoixAnneeComparaison; }
  // Simulation entries exist (computed once by the preselection unless set here).
  bool EcrSimuExist() const { return FEcrSimuExist; }
  void SetEcrSimuExist(bool Valeur);
  // Stores the view and rebuilds the exercise choice with the preselection; ArreterDateRev = (tdbRevision).
  void SetDateBalance(TDateBalance Valeur);
  // DateDebut/DateFin for the current IndexExercice.
  void InitialiserPeriode();
  // 1 for the index 0, 1 or IndexTsEx; 2 for IndexTsExAnt; else the index.
  int32_t RetournerIndexComboBoxChoixExSansAnneeAnt() const;
  // The notes exercise choice after the user changed the exercise: the same index when the notes choice (of
  // NbChoixNote items) has it; else 1 for "Comparatif N/N-x" when the revision date lies after the end of N (0
  // otherwise), 2 for "Tous les ex. ant."; IndexActuel in any other case.
  int32_t IndexExNoteApresChangement(int32_t NbChoixNote, int32_t IndexActuel) const;
  // Rebuilds ChoixLettrage for the current exercise index and keeps IndexLettrage (the last item when shorter).
  void ChargerChoixLettrage();
  const std::vector<std::string>& ChoixLettrage() const { return FChoixLettrage; }
  // Comparison controls shown: the choice is "Comparatif N/N-x".
  bool EstComparatif() const { return FIndexTsEx >= 0 && IndexExercice == FIndexTsEx; }
  // The earlier grid shows every earlier exercise ("Tous les ex. ant.", or the comparison on all of them).
  bool EstTousExAnt() const;
  // Revision-date view: DateBalance tdbRevision and not ComparerFinExAnt.
  bool VueRevision() const { return DateBalance == tdbRevision && !ComparerFinExAnt; }
  // Caption of the stop check box: "Arrêter au %.2d/%d" with the revision month of the earlier exercise shown
  // (single earlier exercise or "Tous les ex. ant." in revision view), else "Arrêter à la date de révision".
  std::string LibelleArreterDateRev() const;
  // Month and year of the revision date of exercise N-i (1 .. 9), the year minus one more when the revision date
  // lies after the end of N; Mois 0 when the dossier knows no such exercise.
  static std::pair<int32_t, int32_t> MoisRevisionExercice(int32_t i);

  // ---- Account -------------------------------------------------------------------------------------------------
  // Reads the BALANCE row of Compte (EGestion "Aucun mouvement pour le compte \"%s\" !" without one; the model then
  // keeps no account) with its calculated fields, sets CptCode, the caps back on, the lettering choice, the
  // balances grid and the result; then EGestion "Compte \"%s\" non trouvé !" when the account is not in COMPTE
  // (what was loaded stays). With AvecEcritures the entry lines are loaded (ChargerEcritures) before that check.
  void ChargerCompte(const std::string& Compte, bool AvecEcritures = true);
  // The same from the current row of a balance dataset (the host's balance query names its movements
  // BAL_DEBIT_N, BAL_CREDIT_N ...: RequeteHote true).
  void ChargerCompteDepuis(const TMemTable& Balance, bool RequeteHote, bool AvecEcritures = true);
  const TLigneBalanceGL& LigneBalance() const { return FBalance; }
  // The calculated fields of a balance row (earlier-balance cache of the dossier, chart label and columns).
  void CalculerChampsBalance(TLigneBalanceGL& Ligne) const;
  const TTableauSoldes& TableauSoldes() const { return FTableauSoldes; }
  // Fills TableauSoldes from LigneBalance (AfficherTableauSoldes): in revision-date view the _REV movements and the
  // revision months ("%.2d/%d", ">%.2d/%d" for N+1, "--/----" for an earlier exercise the dossier does not know:
  // that row keeps its label only and the row above it has no variation); variation = balance less the balance
  // of the row below (the other way round for a class 7 account), percentage = (upper - lower) / lower × 100, 0
  // on a lower balance of 0; row 6 has no variation.
  void AfficherTableauSoldes();
  // The exercise result (at the revision date in revision view), computed by ChargerCompte.
  const TResultatGL& Resultat() const { return FResultat; }
  void CalculerResultat();
  // Suffix of the N+1 revision columns: "_NP1" when the revision date lies after the end of N.
  static std::string SuffixeNP1();

  // ---- Period ------------------------------------------------------------------------------------------------
  // Reads a period edit's text ("dd/mm/yyyy"): EGestion "Date invalide !" for a text that is not a date (the frame
  // warns and gives the focus back to the edit); the period is then unchanged and nothing is to be reloaded.
  void ValiderDateDebut(const std::string& Texte);
  void ValiderDateFin(const std::string& Texte);

  // ---- Entry lines -------------------------------------------------------------------------------------------
  // By exercise index: 0 or 1 the N lines only; one earlier exercise or "Tous les ex. ant." the earlier lines only
  // (the N lines emptied); "Comparatif N/N-x" both. What a change of the lettering choice, a valid period edit and
  // an exercise change (after InitialiserPeriode) reload.
  void ChargerEcritures();
  // The N statement run with its parameters; LignesN in grid order with their computed fields; TronqueN;
  // ListeEcrVerif; LeCodeDateRevision.
  void ChargerEcrituresN();
  // The earlier lines (Tri: -1 default order, else an earlier-grid column identity); the N-1 statement, the
  // break lists, the opening-entry filter of the all-earlier view, and with -1 the re-sort on column 0. Index 0
  // or 1: LignesNM1 emptied.
  void ChargerEcrituresAnterieures(int32_t Tri = -1);
  // Re-sorts the earlier lines on an earlier-grid column identity (sortable ones only; false otherwise): the
  // order line replaced, the statement run again, running balance, NUM_EXERCICE and the titles.
  bool TrierEcrituresAnterieures(int32_t Colonne);
  // The ORDER BY of an earlier-grid column identity; its direction from that column's current title (DESC when it
  // ends with ">"), remembered in TrieCroissant.
  std::string OrderByTrieNm1(int32_t Colonne);

  const std::vector<TLigneGLN>& LignesN() const { return FLignesN; }
  const std::vector<TLigneGLNM1>& LignesNM1() const { return FLignesNM1; }
  // The statements last run, one text per line, and their parameters' values as written.
  const std::vector<std::string>& RequeteN() const { return FRequeteN; }
  const std::vector<std::string>& RequeteNM1() const { return FRequeteNM1; }
  int32_t IndexLigneOrderByNmx() const { return FIndexLigneOrderByNmx; }
  // Truncation panels: "La recherche a été tronquée à 10000 lignes visibles" for N and for the earlier grid,
  // "La recherche a été tronquée à 50000 lignes visibles" for the all-earlier view.
  bool TronqueN() const { return FTronqueN; }
  bool TronqueNmx10000() const { return FTronqueNmx10000; }
  bool TronqueNmx50000() const { return FTronqueNmx50000; }
  // LE_CODE of the first N line past the revision date in grid order, 0 none.
  int32_t LeCodeDateRevision() const { return FLeCodeDateRevision; }
  // ECR_CODE of the verified entries of the N lines (sorted, one each).
  const std::vector<int32_t>& ListeEcrVerif() const { return FListeEcrVerif; }
  // "Lettrer jusqu'à la ligne en cours" may stay enabled: adding debit less credit of the unlettered lines that are
  // not simulation entries (ECR_REF "SIMU_REP", "SIMU_EXT") from the first line to Ligne included, at least one
  // line was added and the absolute sum is within the lettering tolerance Seuil.
  static bool LettrageJusquaLignePossible(const std::vector<TLigneGLN>& Lignes, size_t Ligne, Currency Seuil);
  // Verifies (or takes back) the entries of Codes (VerifierEcritures of MarquesRevision.h), ListeEcrVerif kept in
  // step code by code.
  void VerifierEcrituresLignes(const std::vector<int32_t>& Codes, bool Verifier);
  // (HLE_SOLDE_CUM and SoldeCumuleNM1 follow the order of every load.) Note that OrderByTrieNm1, and so a load with
  // a column other than -1, turns the direction of a column whose title ends with ">" (as a title click does).
  // Cut dates (date texts, newest first), the HLE_CODE of the first line after each cut (ascending order), and
  // the HLE_CODE starting the run of the last date before each cut (descending order).
  const std::vector<std::string>& ListeRuptureNmx() const { return FListeRuptureNmx; }
  const std::vector<std::string>& ListeRuptureHLE() const { return FListeRuptureHLE; }
  const std::vector<std::string>& ListeRuptureHLEDecroissant() const { return FListeRuptureHLEDecroissant; }
  // The earlier grid filters out opening entries except those of the oldest exercise's first day.
  bool FiltreNM1Actif() const { return EstTousExAnt(); }
  TDateTime DateDebExAncien() const { return FDateDebExAncien; }
  Currency SoldeCumuleNM1() const { return FSoldeCumuleNM1; }
  bool TrieCroissant() const { return FTrieCroissant; }
  int32_t TriEnCoursNM1() const { return FTriEnCoursNM1; }
  // The earlier grid's 25 first column titles after the last re-sort, and which one is bold (-1 none).
  const std::array<std::string, 25>& TitresNM1() const { return FTitresNM1; }
  int32_t ColonneGrasNM1() const { return FColonneGrasNM1; }

  // ---- Sorting keys ------------------------------------------------------------------------------------------
  // The N grid's sort keys of a column identity ("%0:s" where the direction goes), empty for 5, 9, 10, 19, 23 and
  // unknown identities.
  static std::string ClesTriN(int32_t Colonne);
  static bool ColonneTriableN(int32_t Colonne) { return !ClesTriN(Colonne).empty(); }
  // Earlier-grid columns 5 "Nte.", 9 "G.", 10 "Solde cumulé", 19 "Prix Unitaire" do not sort.
  static bool ColonneTriableNM1(int32_t Colonne);
  // The default titles of the earlier grid's 25 first columns.
  static const std::array<std::string, 25>& TitresDefautNM1();

private:
  void LireBalance(const TMemTable& Balance, bool RequeteHote);
  void ApresLectureBalance(bool AvecEcritures);
  void ExecuterNM1(bool CalculerRuptures);
  std::string TexteChargement(bool Anterieurs) const;

  std::vector<std::string> FChoixExercice, FChoixAnneeComparaison, FChoixLettrage;
  int32_t FIndexTsExAnt = -1, FIndexTsEx = -1;
  bool FEcrSimuExist = false, FAffectEcrSimuExist = false;
  TLigneBalanceGL FBalance;
  TTableauSoldes FTableauSoldes;
  TResultatGL FResultat;
  std::vector<TLigneGLN> FLignesN;
  std::vector<TLigneGLNM1> FLignesNM1;
  std::vector<std::string> FRequeteN, FRequeteNM1;
  int32_t FIndexLigneOrderByNmx = -1;
  bool FTronqueN = false, FTronqueNmx10000 = false, FTronqueNmx50000 = false;
  int32_t FLeCodeDateRevision = 0;
  std::vector<int32_t> FListeEcrVerif;
  std::vector<std::string> FListeRuptureNmx, FListeRuptureHLE, FListeRuptureHLEDecroissant;
  TDateTime FDateDebExAncien = 0;
  Currency FSoldeCumuleNM1;
  bool FTrieCroissant = true;
  int32_t FTriEnCoursNM1 = 0;
  std::array<std::string, 25> FTitresNM1;
  int32_t FColonneGrasNM1 = -1;
  // Parameters of the last earlier statement (name, value), kept for a re-sort.
  std::vector<std::pair<std::string, Variant>> FParamsNM1;
  std::vector<TDateTime> FCoupuresNM1;
};

}  // namespace kel
