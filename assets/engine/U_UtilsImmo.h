// The routines every fixed-asset window, edition, importer and assistant shares (sources U_UtilsImmo*.cpp):
//   - the automatic numbering of assets, one number from the database or a batch from counters in memory
//     (U_UtilsImmo.cpp), with the small routines of durations, dates, print labels, selection bounds and
//     settings;
//   - the disposed and remaining quantities and values (U_UtilsImmoCessions.cpp);
//   - the units-of-production plans and the plan computations (U_UtilsImmoPlans.cpp);
//   - the passenger-vehicle ceilings and the 40 % extra deduction (U_UtilsImmoVehicules.cpp);
//   - the subsidy release plans (U_UtilsImmoSubventions.cpp);
//   - the totals of the allowance statements (U_UtilsImmoTotaux.cpp).
//
// They read and write the fixed-asset database through the alias DB_D_IMMO and the tables of the data module
// (assets/database/DataModuleBDDImmo.h); values reach SQL as parameters or bound values, never pasted into the
// text. Filters set on the module's shared tables are removed on every way out. Database errors go up to the
// caller. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

class TAttente;
class TMemTable;
class TQRCustomBand;
class TQuickRep;

// ---- Shared kinds and records -------------------------------------------------------------------------------

enum TFisEco { feEco, feFis };
enum TDecompMethode { dmDecomp, dmMethode };
// Kinds of units-of-production plans ("ANNUITES" in IM_UO_ECO / IM_UO_FIS for tuoAnnuite).
enum TTypeUO { tuoUnite, tuoAnnuite, tuoAutres };

// One structure and its plan settings (the asset card keeps one when it adds a component).
struct TEnregStructure {
  std::string ImStruct, NPCI, UO_Eco, UO_Fis, ModeEco, ModeFis;
  TDateTime DateDebutEco = 0, DateDebutFis = 0, DateEntree = 0;
  Currency TotUoEco, TotUoFis, MtAnnuelEco, MtAnnuelFis, DureeEco, DureeFis, ValPratUoEco, ValPratUoFis;
  bool UOAutoEco = false, UOAutoFis = false;
};

// ---- Numbering ------------------------------------------------------------------------------------------------
// A number is a prefix of four characters, the year code and the month ("C403"), and an order of two: "00" to
// "99", then "A0".."A9", "AA".."AZ", "B0".. up to "ZZ". Year code: the last two digits of the year, 00 to 49
// with a letter for the tens digit ("A" for 0 to "E" for 4: 2024 gives "C4"), 50 to 99 as they are.

// The year code of a date ("C4" for 2024, "98" for 1998).
std::string CodeAnneeImmo(TDateTime Date);

// The next number for an asset acquired at that date, after the greatest stored number of its prefix. The
// number is not reserved: two callers numbering before either stores its asset get the same one. Past "ZZ":
// the two-line warning, then the silent abort (EAbort).
std::string NumeroterImmobilisation(TDateTime DateAcquisition);

// The batch counters: two index-aligned lists, a prefix (or a year-wide prefix, the year code and "##") and
// the last order handed out for it. The caller owns them (one import, one assistant).
struct TCompteursImmo {
  TStringList TableauDate;
  TStringList TableauImmo;
};

// The counters from the dossier's assets: each prefix gets "00" the first time, then one step per further asset.
void ChargerCompteursNumerotation(TCompteursImmo& Compteurs);
// The next number of a prefix given as the last two digits of the year and the month ("2403"), from the
// counters alone; a month past "ZZ" goes on under the year-wide prefix ("C4##00").
std::string NumeroSuivantCompteur(const std::string& Prefixe, TCompteursImmo& Compteurs);
// The next free number for an asset acquired at that date: the counter advanced, then stepped while a stored
// asset has the number (up to "--", the sign that the prefix is exhausted); recorded in the counters.
std::string NumeroterImmobilisationListe(TCompteursImmo& Compteurs, TDateTime DateAcquisition);
// Stepping a taken number: "9", "Z" and "z" give "0", any other character the next one; the order's second
// character steps, its first only when the second wrapped ("09" gives "10", "A9" gives "B0"); an order back at
// "00" is written "--".
char CaractereSuivant(char C);
std::string IncrementerCompteur(const std::string& Ordre);
std::string NumeroSuivant(const std::string& Numero);

// The numbering and the module installed where the lower layers reach them: the dossier's fixed-asset module
// (InstallerModuleImmo) and the asset numbering of the invoice platform's proposals. The program calls it at
// start-up.
void InstallerServicesImmo();

// ---- Small routines ------------------------------------------------------------------------------------------------

// A key typed in an amount: "." becomes the decimal separator of the settings, "-" no key ('\0'); the key.
char FiltrerToucheDecimale(char& Key);
double DureeEnAnnees(int32_t Annees, int32_t Mois);
// "5 ans, 6 mois." for 5.5, "1 an." for 1, "0 an, 6 mois." for 0.5.
std::string DureeEnTexte(double Duree);
// The first day of the date's month for the declining method "D", the date itself otherwise.
TDateTime DateDebutAmortissement(const std::string& Mode, TDateTime Date);
// "SELECT <Fonction>(<Colonne>) AS <Fonction>IMUM FROM <Table>" ("MIN" or "MAX"): the value as text, empty for
// an empty table. The names come from the program, never from input.
void ValeurExtremeColonne(const std::string& Fonction, const std::string& Alias, const std::string& Table,
                          const std::string& Colonne, std::string& Valeur);
void ValeurExtremeImmo(const std::string& Colonne, const std::string& Fonction, std::string& Valeur);

// What the selection bounds need of an edit or a button of a print window (the windows implement it).
class IControleBorne {
public:
  virtual ~IControleBorne() = default;
  virtual void SetActif(bool Actif) = 0;
  virtual void SetTexte(const std::string&) {}
  virtual void DonnerFocus() {}
};
// With Vider both edits emptied and both edits and buttons disabled; otherwise all enabled, the first edit
// focused, and the edits showing the module's bounds of the kind: 0 grouping, 1 section, 2 number, 3 account.
void ActiverBornesSelection(IControleBorne& Edit1, IControleBorne& Edit2, IControleBorne& Bouton1,
                            IControleBorne& Bouton2, int32_t GenreBorne, bool Vider);

// A label of the allowance prints: the added one prefixed "Except. " unless it begins "Sortie" or the current
// one begins "Except.", joined with " / " ("30%" and "Rebut": "30% / Except. Rebut").
std::string LibelleSortieDotation(const std::string& Actuel, const std::string& Ajoute);
bool DateComprise(TDateTime Debut, TDateTime Fin, TDateTime Date);
bool DateCompriseDotation(TDateTime Debut, TDateTime Fin, TDateTime Date);
// The header sentence of asset lists for bounds given as texts ("01/01/1900" and "31/12/3000" are open).
void LibellePeriodeAcquisition(const std::string& Debut, const std::string& Fin, std::string& Phrase);
// PARAMS.PA_FIS_SEUL: the allowance editions show the fiscal plan only.
bool FiscalSeul();
// False when another asset than ImNum is linked to that company vehicle (with Afficher, the warning naming it);
// true for the code 0.
bool VehiculeLibre(int32_t CodeVehicule, const std::string& ImNum, bool Afficher);
// No entry line of DB_D_COMPTA on a non-letterable account beginning with "23".
bool TransfertImmoEnCoursPossible();

// ---- Disposed and remaining quantities and values ---------------------------------------------------------------
// An asset without quantity or value gives a share of 0 where a disposal would divide by it.

// Quantity disposed from Debut (0: the exercise's start) to Fin (0: the revision date), both days included.
Currency QuantiteCedee(const std::string& ImNum, TDateTime Debut = 0, TDateTime Fin = 0);
// Quantite (0: the asset's) less QuantiteCedee over the default period.
Currency QuantiteRestante(const std::string& ImNum, Currency Quantite = Currency());
// The quantity left after every disposal read by its kind ("P" a percentage, "Q" a quantity, "V" a value, each
// step to 2 decimals; a blank kind back to the whole quantity).
Currency QuantiteRestanteApresCessions(const std::string& ImNum);
// The value left after every disposal but CeNumExclu (-1: none), each step rounded to the cent.
Currency ValeurRestanteApresCessions(const std::string& ImNum, int32_t CeNumExclu = -1);
// The quantities disposed (up to Date, undated ones included; 0: all) reach the asset's quantity.
bool ImmobilisationTotalementCedee(const std::string& ImNum, TDateTime Date = 0);
bool ExisteCessionPeriode(const std::string& ImNum, TDateTime Debut, TDateTime Fin);
// The same from the next exercise's start when the revision lies after the exercise end.
bool ExisteCessionPeriodeRevision(const std::string& ImNum, TDateTime Debut, TDateTime Fin);
bool CedeeTotalementPeriode(const std::string& ImNum, TDateTime Debut, TDateTime Fin);
// The components of a structure; with NonCedes, 1 when one of them is not wholly disposed, else 0.
int32_t NbComposantsStructure(const std::string& Structure, bool NonCedes);
bool StructureTotalementCedee(const std::string& ImNum);

// ---- Units of production and plan computations -----------------------------------------------------------------

// Rewrites the asset's rows of its manual table (IMMO_MANUELLES_FIS when Fiscal) from Annee (0: the year of the
// exercise end): the year alone, or every year to the plan's end when Automatique (200 rows at most, then the
// warning). Base 0 reads every value from the asset. EGestion, nothing written, for a total of 0 units.
void CalculerPlanUO(const std::string& ImNum, bool Fiscal, int32_t Annee, bool Annuites, Currency Base,
                    Currency UOAnnuelle, Currency TotalUO, Currency Ampra, Currency AmpraDeprec, bool Automatique,
                    bool DepuisOrigine);
void CalculerPlanUO(const std::string& ImNum, bool Fiscal, int32_t Annee, Currency UOAnnuelle, bool DepuisOrigine);
// The asset's manual plan rewritten from its computed plan (its rows of that table replaced).
void ChargerPlanManuel(const std::string& ImNum, bool Fiscal, bool Retrospectif);
int32_t NombreDotationsPlan(const std::string& ImNum, bool Fiscal);
// The theoretical allowances of the exercises elapsed before the current one.
Currency CumulDotationsAnterieures(const std::string& ImNum, bool Fiscal);
// The same for a plan given by its figures (mode "L" or "D"; any other mode gives 0), ImNum naming the asset
// whose disposals the plan takes into account (empty: none).
Currency CumulDotationsAnterieuresPlan(const std::string& ImNum, const std::string& Mode, Currency Base, Currency Ampra,
                                       TDateTime Date, double Duree, double Taux, Currency Coeff, bool Majoration30);
// The fiscal minimum of the current exercise: the straight-line cumulation to its end less IM_FIS_AMPRA, 0
// when that is negative or the asset is not found.
Currency AmortissementMinimum(const std::string& ImNum);

// ---- Passenger vehicles and the extra deduction --------------------------------------------------------------

struct TPlafondVehicule {
  TDateTime DatePlafond = 0;
  Currency MontantPlafond;
  Currency PartDeductible;
  Currency PartNonDeductible;
  // A vehicle registered from 01/11/1993 for which no row of either table applies (a scale that holds no row
  // for its date, rate or test kind): nothing is added back, and the caller says so.
  bool SansPlafond = false;
};
// The line the asset card and the statements show for a vehicle whose ceiling no row gives.
inline constexpr const char* LibelleSansPlafondVehicule =
    "Aucun plafond de déductibilité ne s'applique à ce véhicule (barème non renseigné) : rien n'est réintégré.";
// The ceiling of a vehicle (PLAFOND_VEH_PART by registration date; from 01/01/2006 the given PLAFOND_CO2 table by
// acquisition date, CO2 rate and test kind) and, with a base, the allowance split into deductible and
// non-deductible parts (both 0 under the ceiling, and both 0 with SansPlafond when no row applies). Registered
// before 01/11/1993: no ceiling.
void CalculerPlafondVehicule(int32_t TauxCO2, TMemTable& PlafondCO2, bool WLTP, TDateTime DateImmatriculation,
                             TDateTime DateAcquisition, Currency Dotation, Currency Base,
                             TPlafondVehicule& Resultat);
// The extra deduction of the current exercise of an asset (0 without one); EGestion "Immobilisation "%s" non
// trouvée !" for an unknown asset. DataSet: the dataset holding the asset, positioned on it again afterwards.
Currency PremiereDotationSurAmort40Pct(const std::string& ImNum, TMemTable* DataSet = nullptr);
// The rows of the follow-up print of the extra deductions (TMP_IM_NPCI .. TMP_TYPE, detail rows "D" then a
// total "T" per year) for one asset or all (empty number), into Table, which the print form owns and lays out.
// Mode 4 then previews the print through the installed service; mode 0 only fills, without any message.
void PreparerSuiviSurAmort40Pct(const std::string& ImNum, int32_t Mode, TMemTable& Table);
// The preview of the follow-up print (filled by that print's library, which builds the print form).
void DefinirApercuSuiviSurAmort40Pct(std::function<void(TMemTable& Table)> Apercu);

// ---- Subsidies ------------------------------------------------------------------------------------------------

// Rebuilds the release rows (SUB_ETAL) of the subsidy on the current row of Subvention. LocaliserImmo: find its
// asset in Immo by IM_NUM, else use Immo's current row. The wait window shows the progress. EGestion, its rows
// left as they are, for a subsidy without start of release.
void CalculerEtalementSubvention(TMemTable& Subvention, TMemTable& Etalement, TMemTable& Immo, TAttente& Attente,
                                 bool LocaliserImmo);
// The exercises the leasing contract of an asset covers (0 without contract); Debut receives the start of the
// first.
int32_t NombreExercicesCreditBail(const std::string& ImNum, TDateTime& Debut);

// ---- Totals of the allowance statements ----------------------------------------------------------------------

// The amounts a print accumulates per section, group and total (see U_UtilsImmoTotaux.cpp for the cells).
using TCumul = std::array<Currency, 48>;
// Fills the ten memos of a total band of level 0 (section), 1 (subtotal) or 2 (total), found by name on the
// print, from all the assets, the part that left and (into TotImmoHC) the others; sizes the memos and the band.
void RemplirTotauxDotations(int32_t Niveau, const TCumul& TotImmo, const TCumul& TotSortie, TCumul& TotImmoHC,
                            TQRCustomBand& Bande, TQuickRep& Edition, bool DetailSorties, const std::string& Libelle,
                            bool Economique);
// The name of the memo the filler looks for, by level and by memo from 0 to 9 (label, value, opening, base,
// allowance code and amount, derogatory code and amount, closing, net value).
const char* NomMemoTotauxDotations(int32_t Niveau, size_t Memo);

}  // namespace kel
