// The asset card's record rules that need no window: the current value of an asset, the presets a caller hands
// to the card for a creation, and the test of a number the card is asked to create. They work on the shared
// IMMOBILISATIONS table of the fixed-asset data module. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "accounting/Analytique.h"
#include "assets/engine/U_UtilsImmo.h"
#include "foundation/KELTypes.h"

namespace kel {

class TMemTable;

// The pages of the card, in their order.
enum TPageImmo { piSignaletique, piValeurs, piEconomique, piFiscal, piOptions, piHistorique, piNotes };

// IM_ACTUELLE: the greater of the market value and the value in use (the market value when they are equal).
Currency ValeurActuelleImmo(Currency Venale, Currency Usage);

// What another subsystem presets before opening the card for a creation.
struct TPrereglagesImmo {
  TDateTime DateImmo = 0;
  Currency BaseImmo;  // negative for a credit note
  std::string CompteImmo, LibelleImmo, LibelleFourImmo;
  Currency MontantTVAImmo;
  int32_t DaaID = -1;
};
// The presets written into the row being edited or inserted (nothing otherwise; false): a negative amount makes
// a credit note (IM_NEG) of its absolute value in IM_VAL and both bases; the three dates take DateImmo.
bool AppliquerPrereglagesImmo(TMemTable& Immo, const TPrereglagesImmo& Prereglages);

// The number is taken: found in the shared table or stored in IMMOBILISATIONS of DB_D_IMMO.
bool NumeroImmoExiste(const std::string& Numero);

// What a new component takes from the current row (its structure: the row's IM_STRUCT).
TEnregStructure StructureDeLaLigne(TMemTable& Immo);
// The defaults of a new row: the dossier's currency, empty notes; a component (Structure.ImStruct set) takes its
// structure's account, dates, modes, durations and units; any other row is its own structure, its three dates
// at the start of the exercise.
void DefautsNouvelleImmo(TMemTable& Immo, const TEnregStructure& Structure);

// The texts of the card's edits the save checks read (the edits are not all bound to the row).
struct TTextesSaisieImmo {
  std::string Regroupement, Section, Quantite, Date, Compte;
};
// Where a refused save sends the operator: the page and the column (or "DUREE_ECO" / "DUREE_FIS" for the years).
struct TEchecSaisieImmo {
  TPageImmo Page = piSignaletique;
  std::string Champ;
};
// The save checks of the row in their order (the economic plan with Eco, the fiscal one with Fis): each failure
// shows its message (or asks its question) and answers false with the place to focus. An empty quantity takes
// the quantity disposed of during the exercise when the operator agrees.
// Creating a missing analytic section from the save: the operator's right "CPAN" and the box the label is typed in.
using TCreationSectionsImmo = TCreationSectionsAna;
// Last of the checks, with analytic accounting on and a section typed: the sections exist or are created (offered
// only with Creation->Droit; without Creation nothing is created). A hierarchical dossier checks the chain, a flat
// one each level alone; a refusal clears the section(s) it names and focuses SEC_N1 (flat: that level's edit).
bool ControlerSaisieImmo(TMemTable& Immo, const TTextesSaisieImmo& Textes, bool Eco, bool Fis,
                         TEchecSaisieImmo& Echec, const TCreationSectionsImmo* Creation = nullptr);
bool ControlerSectionsAnaImmo(TMemTable& Immo, const TCreationSectionsImmo* Creation, TEchecSaisieImmo& Echec);

// What the card writes before a post that passed the checks: the investment relief flag, the trimmed accounts
// and units, the notes (a trailing NUL removed), the typed durations, a declining start moved to the 1st of its
// month when the operator agrees, no duration nor rate without depreciation, one annual unit for "ANNUITES",
// its own structure for a row without one, and no vehicle data for a row that is not a vehicle.
void PreparerEnregistrementImmo(TMemTable& Immo, const std::string& Notes, Currency DureeEco, Currency DureeFis);

// The grouping codes (REGROUPEMENT_IMMO, CODE_REG and LIB_REG) or, with Section, the section codes (SECTION,
// CODE_SEC and LIB_SEC) of DB_D_IMMO: whether a code is there, the first code, and the label to show for a code
// (the first code's when it is not there, empty without any code).
bool CodeImmoExiste(bool Section, const std::string& Code);
std::string PremierCodeImmo(bool Section);
std::string LibelleCodeImmo(bool Section, const std::string& Code);

// The refusal of a fiscal allowance IM_MTDOT_FIS (not 0) below the fiscal minimum of the asset: "La dotation
// fiscale ne peut être inférieure à %s euros !" with the minimum; empty when it is not below.
std::string ControlerDotationMinimale(TMemTable& Immo);

// The rows of the asset's manual plan (IMMO_MANUELLES, IMMO_MANUELLES_FIS when Fiscal) / all of them deleted, the
// module's table refreshed.
int32_t NombreLignesPlanManuel(const std::string& ImNum, bool Fiscal);
void SupprimerPlanManuelImmo(const std::string& ImNum, bool Fiscal);
// The asset's fiscal manual plan replaced by a copy of its economic one, row for row.
void CopierPlanManuelVersFiscal(const std::string& ImNum);

// The franc asset converted into euros: the amounts (and the allowances of a units-of-production manual plan)
// divided by 6.55957 to the cent, and a note of each franc and euro amount appended to IM_NOTES. The row stays in
// edit mode.
void ConvertirEnEurosImmo(TMemTable& Immo);

// After the delete of an asset: its subsidies and their release rows (DB_D_REVISION).
void SupprimerSubventionsImmo(const std::string& ImNum);
// After its disposals changed: the end of release of the asset's subsidies, its latest disposal date once none of
// it remains, else each start plus its duration less one day.
void AjusterFinRepriseSubventions(const std::string& ImNum);

// ---- After a save -----------------------------------------------------------------------------------------------

// What the asset's subsidies take from it (origin, fiscal plan, analytic sections and key).
struct TValeursSubventionsImmo {
  std::string Origine, ModeFis, Cle;
  std::array<std::string, 3> Sections;
  double DureeFis = 0;
  TDateTime DateFis = 0;
};
TValeursSubventionsImmo ValeursSubventionsImmo(TMemTable& Immo);
// A change that concerns the subsidies (the sections and the key only with analytic accounting).
bool ValeursSubventionsModifiees(const TValeursSubventionsImmo& Avant, const TValeursSubventionsImmo& Apres,
                                 bool Analytique);
bool ImmoAvecSubventions(const std::string& ImNum);
// The subsidies of the stored asset of the current row brought in line with it: with analytic accounting its
// sections and key; the release start, duration and mode after the asset (its current exercise for an account
// of class 26 or 27, from the day after its acquisition's exercise over ten years when it is not depreciated,
// its leasing contract, its fiscal plan), the coefficient, the rate and the end of release, the release rows
// rebuilt; then the end of release after its disposals. The number of subsidies updated.
int32_t MAJSubventionsImmo(TMemTable& Immo, bool Analytique);

// What the investment-deduction shares take from the asset: its quantity, value and acquisition date.
struct TValeursDPIImmo {
  Currency Quantite, Valeur;
  TDateTime Date = 0;
};
TValeursDPIImmo ValeursDPIImmo(TMemTable& Immo);
// The shares of the stored asset of the current row rebuilt when one of those values changed since Avant (true).
bool MAJPartsSocialesSiModifiee(TMemTable& Immo, const TValeursDPIImmo& Avant);
// The investment-deduction shares (DPI_PARTS_SOC of DB_D_REVISION) the asset has; the card deletes them with
// SupprimerPartsSocialesDPI (yearend/deductions/PartsSocialesDPI.h).
bool ImmoAvecPartsSocialesDPI(const std::string& ImNum);

// ---- What the pages show ---------------------------------------------------------------------------------------

// The duration typed in a plan's year and month edits (a text that is not a whole number counts as 0), in years
// to four decimals.
Currency DureeSaisieImmo(const std::string& Annees, const std::string& Mois);
// The labels of a units-of-production plan for its unit ("annuités" for "ANNUITES", "pièces" for "PIECES", the
// unit in lower case otherwise; "d'" before a vowel or "y"): false, the labels left, for a blank unit.
bool LibellesUniteOeuvre(const std::string& Unite, std::string& Total, std::string& Annuel);
// The units of production the lists offer: "ANNUITES", "JOURS", "HEURES", "PIECES", "KMS", then every other unit
// the dossier's assets use (economic or fiscal, trimmed, upper case as stored), each once.
extern const char* const UnitesOeuvreStandard[5];
std::vector<std::string> UnitesOeuvreDossier();
// The 40 % extra deduction box: acquired from 15/04/2015 to 31/12/2022 (or forced), the dossier's reference
// chart none of "BNC", "BNA", "NOT", and an economic plan that depreciates over time.
bool SurAmortissementAffiche(TDateTime DateAcquisition, bool Force, const std::string& PlanReference,
                             const std::string& ModeEco);
// The disposal kind and mode of the history's disposals: "Pourcentage", "Quantité", "Valeur", "N/R" for a
// blank code; "Mise au rebut" for "M...", "Vente" otherwise.
std::string LibelleCodeCession(const std::string& Code);
std::string LibelleTypeCession(const std::string& Type);
// The captions of the values saved before a decomposition or a change of method: "Dégressif", "Linéaire",
// "Unités d'oeuvres", "Non amortissable", "Mode non reconnu" for another mode; "Rétrospective" for "R",
// "Prospective" otherwise; empty for a blank one.
std::string LibelleModeDecomposition(const std::string& Mode);
std::string LibelleMethodeDecomposition(const std::string& Methode);
// The notes with the current archived allowance of Archive (ARCHIVAGE_IMMO) appended: its date, the current value
// (the greater of market value and value in use), the allowance and the depreciation practised, the account
// transfer it came from.
std::string NotesAvecArchive(const std::string& Notes, TMemTable& Archive);
// "Ne comporte pas de composant" or "Comporte %d composant(s)".
std::string TexteComposants(int32_t Nombre);

// The VAT of an asset of Valeur at the rate of the code valid at Date (0 without a code or a rate); Taux
// receives the rate.
Currency TVAImmo(const std::string& CodeTVA, Currency Valeur, TDateTime Date, Currency& Taux);
// The VAT code to select for a stored row without one: the only code of the dossier at the row's rate; among
// several, the last deductible code (account beginning "44562") still valid at the acquisition date; empty
// when none fits.
std::string CodeTVAPourTaux(Currency Taux, TDateTime DateAcquisition);

// The company vehicle linked to the row (its CO2, first registration and tax status read from TVTS of
// DB_D_REVISION; no link for a code not found) / the link removed with the vehicle mark.
void LierVehiculeImmo(TMemTable& Immo, int32_t CodeVehicule);
void SupprimerVehiculeImmo(TMemTable& Immo);
// The registration, make and kind (trimmed) of a company-vehicle record of TVTS; false when there is none.
struct TVehiculeTVTS {
  std::string Immat, Marque, Genre;
  int32_t CO2 = 0;
  bool WLTP = false;
};
bool LireVehiculeTVTS(int32_t CodeVehicule, TVehiculeTVTS& Vehicule);
// Whether the vehicle of the asset row Immo, subject to excess depreciation (IM_VEH_PART, IM_VEH_EXCE "O"), has a
// ceiling that no row of the caps gives (CalculerPlafondVehicule's SansPlafond), at the CO2 rate and test kind
// given (the linked vehicle-tax record's, else the asset's IM_CO2, not WLTP).
bool VehiculeSansPlafond(TMemTable& Immo, int32_t TauxCO2, bool WLTP);

}  // namespace kel
