// The social solidarity contribution assistant without its windows: the years of its two columns, the reference
// figures of turnover and deductions computed from the dossier's VAT returns and ledger (month by month into
// TMP_CA_DEDUC, per cell of the assistant into TMP_VERIF_CADE), the rates and abatements of CSS_TAUX by year, the
// monthly amounts the reviewer keeps in CSS_CA_DEDUCTION, the computation of a column of CONTRIB_SOC_SOLID and the
// year-end entry "ORI_RCSS" with its extra-accounting value. Main thread.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/KELTypes.h"
#include "reports/U_EditionTableau.h"
#include "yearend/framework/UtilsORI.h"

namespace kel {

inline constexpr const char* ReferenceCSS = "ORI_RCSS";

// The year a set of monthly amounts belongs to (stored as its ordinal in CADE_PERIODE).
enum TPeriodeCSS : uint8_t { tpcssNm1 = 0, tpcssN = 1, tpcssNp1 = 2 };

// ---- Years and months ----
// The period of the current column (EnCours) or of the previous one.
TPeriodeCSS ChercherPeriode(bool EnCours);
// tpcssNm1, or tpcssN while the revision date is after the exercise end.
bool PeriodeCSSCotePrecedent(TPeriodeCSS Periode);
struct TAnneeCSS {
  int32_t Annee = 0;
  int32_t DernierMois = 12;
};
// The calendar year of the period and its last month (12 on the previous side, the revision month otherwise).
TAnneeCSS AnneePeriodeCSS(TPeriodeCSS Periode);
// The last month of Annee, up to DernierMois, that ends before the exercise start and is read from the archive;
// 0 when none is.
int32_t DernierMoisArchiveCSS(int32_t Annee, int32_t DernierMois);
// The year of a column caption "01/01/yyyy ..."; 0 for any other caption.
int32_t AnneeColonneCSS(const std::string& Titre);

// ---- Reference figures ----
// The dossier has a VAT return of that year (not a down payment, not a group's, of a liable dossier).
bool NbrDeclTVA(int32_t Annee);
// CSSP_AJOUT_CA of the dossier's CSS_PARAM: the optional box of the VAT return counts in the turnover.
bool GestionLgnCA();
// The boxes of the dossier's VAT return type that make the turnover, the optional one when asked.
std::vector<std::string> CasesChiffreAffairesCSS(bool AvecCaseOptionnelle);
// The roots of CSSP_CPT_DEDUC (dossier row only), cleaned, one per line or comma.
std::vector<std::string> RacinesDeductionCSS();
// The figure of each month of MoisDeb..MoisFin of Annee that has data, from the archived or the current entries
// (the VAT returns for the turnover of a year that has one); months without data are absent.
std::map<int32_t, Currency> FiguresMoisCSS(bool CA, int32_t Annee, int32_t MoisDeb, int32_t MoisFin, bool Archive);
// The reference figure of each month of the kind and period that has data, written into TMP_CA_DEDUC (rebuilt).
std::map<int32_t, Currency> RemplirTMP(bool CA, TPeriodeCSS Periode);
// The reference totals of the four cells (1 turnover and 2 deductions of the previous column, 3 and 4 of the
// current one; index 0..3), written into TMP_VERIF_CADE (rebuilt).
std::array<Currency, 4> RemplirVerificationCADE();

// ---- Rates ----
// The rate in percent (ChercherTauxCSS) or the full-year abatement of CSS_TAUX for the year: 0 before the first
// year, the last year's row from it on, else the row of the year or of the nearest earlier year that has one.
Currency TrouverTauxCSS_MtAbattement(bool ChercherTauxCSS, int32_t AnneeRecherche);

// ---- Rate rows (CSS_TAUX of the firm) ----
struct TLigneTauxCSS {
  int32_t Millesime = 0;
  double Taux = 0, Abattement = 0;
};
std::vector<TLigneTauxCSS> LireTauxCSS();
// The year a new row proposes: the last row's plus one, 0 (no year) for an empty table.
int32_t ProchainMillesimeCSS();
// The year of a row being written (MillesimModif: its year before the edit, 0 for a new row): refused with its
// message when another row has it or when it is before 2012.
bool VerifierMillesimeCSS(int32_t Annee, int32_t MillesimModif, std::string& Message);
// Writes the row (a new one when MillesimModif is 0) after the check; false with the message, nothing written.
bool EnregistrerTauxCSS(int32_t MillesimModif, const TLigneTauxCSS& Ligne, std::string& Message);
void SupprimerTauxCSS(int32_t Millesime);
// A typed number, "." or "," as the decimal separator, blanks ignored; false for anything else.
bool LireNombreSaisi(const std::string& Texte, double& Valeur);

// ---- Settings (CSS_PARAM of the dossier) ----
// Written at once.
void EcrireAjoutCACSS(bool Ajouter);
// The charge roots and the deduction accounts written on closing the settings (each list checked against its
// column, nothing written when one does not fit), then the charge-account analysis of "ORI_RCSS" rebuilt.
void EnregistrerRacinesCSS(const std::string& RacinesCharges, const std::string& ComptesDeduction);

// The charge-account analysis of "ORI_RCSS" rebuilt over the roots of CSSP_RAC_CHG (dossier over firm).
void PreparerAnalyseComptesChargeCSS();
// The whole-euro total of the analysis lines ticked for the column of the suffix ("_1", "", "P1").
Currency DejaPayeCocheCSS(const std::string& Suffixe);

// ---- Monthly amounts (CSS_CA_DEDUCTION) ----
struct TMoisCSS {
  Currency Montant, Reference;
  bool Visible = true;
  bool Different = false;  // tinted: the amount differs from its reference figure
};
// The twelve months of one kind and period as the monthly window keeps them.
class TMoisCADeductionCSS {
public:
  TMoisCADeductionCSS(bool CA, TPeriodeCSS Periode) : FCA(CA), FPeriode(Periode) {}
  // The reference figures rebuilt; a month never entered gets a row with its reference figure (0 without data).
  void Ouvrir();
  // Leaving a month's edit: an amount different from the reference is stored at once, std::nullopt (emptied)
  // stores the reference figure back; an amount equal to it writes nothing.
  void Saisir(int32_t Mois, std::optional<Currency> Montant);
  // Every month takes its reference figure (the VAT-return recovery).
  void RecupererCompta();
  // Every month emptied, so back to its reference figure.
  void Reinitialiser();
  // Writes the twelve months (a row appended for a month that has none).
  void EnregistrerMois();
  // January to the last month of the period.
  Currency Total() const;
  int32_t DernierMois() const;
  const std::array<TMoisCSS, 12>& Mois() const { return FMois; }

private:
  bool FCA;
  TPeriodeCSS FPeriode;
  std::array<TMoisCSS, 12> FMois{};
  std::map<int32_t, Currency> FReferences;
  void Ecrire(int32_t Mois, Currency Montant);
};

// ---- One column of CONTRIB_SOC_SOLID ----
struct TColonneCSS {
  std::optional<Currency> CA, Deduc, MtCont, Payer;
  std::optional<int32_t> ProAbat;
};
struct TResultatColonneCSS {
  Currency Assiette, Abattement, AssietteApAbatt, Taux, Contribution, DejaPaye, ResteAPayer;
};
// The stored values of the suffix ("_1", "", "P1"); an empty table reads as nothing entered.
TColonneCSS LireColonneCSS(const std::string& Suffixe);
// Writes one column of the row (the row created when the table is empty); nullopt stores NULL.
void EcrireChampCSS(const std::string& Champ, std::optional<Currency> Valeur);
void EcrireProrataCSS(const std::string& Suffixe, std::optional<int32_t> Mois);
// The amount already paid, rounded to whole euros, stored into CSS_PAYER_N + Suffixe; returns what was stored.
std::optional<Currency> EnregistrerDejaPayeCSS(const std::string& Suffixe, std::optional<Currency> Montant);
// The column's figures for its rate and full-year abatement (AvecAnnee false: a column without year, both 0).
TResultatColonneCSS CalculerColonneCSS(const TColonneCSS& Colonne, Currency Taux, Currency AbattementAnnuel,
                                       bool AvecAnnee);
// The same with the rate and abatement of the year (0: no year).
TResultatColonneCSS CalculerColonneCSS(const TColonneCSS& Colonne, int32_t Annee);
// The exercise N's turnover and deductions totalled from CSS_CA_DEDUCTION up to the last month into CSS_CA_N and
// CSS_DEDUC_N.
void EnregistrerTotauxExerciceCSS();

// ---- The assistant as its window computes it ----
struct TEtatAssistantCSS {
  TSuffixesColonnes Suffixes;
  std::string TitrePrecedent, TitreEnCours;
  int32_t AnneePrecedent = 0, AnneeEnCours = 0;
  bool EnCoursActif = true;
  bool PrecedentFerme = false;
  TColonneCSS Precedent, EnCours;
  TResultatColonneCSS ResultatPrecedent, ResultatEnCours;
};
// The opening's steps: the suffixes and the column captions of the charge-account analysis, the exercise's
// totals from the monthly amounts, both columns computed. Fenetre: the window's enabled states and closed
// previous column; without, both columns stay open as the automatic generation leaves them.
TEtatAssistantCSS ChargerAssistantCSS(bool Fenetre);

// ---- Prints ----
// One month of the monthly print: its amount and whether it differs from its reference figure (a missing reference
// counts as a difference unless the amount is 0).
struct TLigneEditionCSS {
  int32_t Mois = 0;
  Currency Montant;
  bool Etoile = false;
};
// The months of CSS_CA_DEDUCTION of the kind and period up to the period's last month, starred against the reference
// figures, written into TMP_ED_CA_DEDUC (rebuilt); false when the period has no row.
bool EditionCA_Deduction(bool CA, TPeriodeCSS Periode, std::vector<TLigneEditionCSS>& Lignes, std::string& Titre);
// The monthly print ("Mois", "Montant", the star, "Cumul", then "TOTAL" and the legend); false when there is nothing.
bool EditionCA_Deduction(bool CA, TPeriodeCSS Periode, TEditionTableau& Edition);
// The contribution of both columns as CONTRIB_SOC_SOLID holds it, zero amounts blank but the rates; false when the
// table has no row.
bool EditionContribSocSolidarite(TEditionTableau& Edition);

// ---- Entry ----
struct TColonnesEcritureCSS {
  Currency ResteAPayePrecedent, ResteAPayeEnCours;
  bool PrecedentActif = true, EnCoursActif = true;
};
TColonnesEcritureCSS ColonnesEcritureCSS(const TEtatAssistantCSS& Etat);
// The check before the automatic generation; false with the reason in Message.
bool VerificationPourGenerationAutomatiqueCSS(const TColonnesEcritureCSS& Colonnes, std::string& Message);
struct TOptionsGenerationCSS {
  bool Ecriture = true;  // preview (true) or reconcile (false) when not automatic
  bool GenAuto = false, SaisieAnaAuto = false;
};
// The entry "ORI_RCSS" of both columns and the extra-accounting value "S9M"; automatic: the generator's result,
// or the reason of a check that fails as its message; interactive: a warning box on a failed check.
std::unique_ptr<TORIGenRetour> GenererEcritureCSS(const TColonnesEcritureCSS& Colonnes,
                                                  const TOptionsGenerationCSS& Options);
// The entry generated under "ORI_RCSS" on the revision's side of the exercise end, 0 when none.
int32_t EcritureCSS();

}  // namespace kel
