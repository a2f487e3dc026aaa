// The yearly tariffs of the company-vehicle taxes and the readers that turn a vehicle's characteristics into a
// yearly amount: the CO2 tariff (band rate, or from 2024 the marginal scale), the fiscal-horsepower tariff, the
// air-pollutant tariff, the axle tariff of goods vehicles and the employee-vehicle percentage. The band limits are
// constants of the program; the amounts are the columns of one row of PARAM_TARIF_TVTS (DB_C_REVISION), so a new
// vintage changes amounts, never limits. Also the copy of a vintage into a new one, the CO2 scale variant of a
// year, the E85 allowances and the pollutant class given to the passenger vehicles that have none.
// Main thread (the firm's revision commons are the main thread's).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

// The CO2 scale variants, in this order (stored nowhere).
enum TBaremeCalculCO2TVTS : uint8_t { tbc2020, tbc2023, tbc2024, tbc2025, tbc2026, tbcAPartir2027 };

// A table of thresholds (g/km, km or tonnes); a band n covers its threshold up to one less than the next.
using TSeuilsTVTS = std::vector<int32_t>;

extern const TSeuilsTVTS SeuilsCO2Avant2018, SeuilsCO2Depuis2018, SeuilsCO2Wltp2020, SeuilsCO2Wltp2024,
    SeuilsCO2Nedc2024, SeuilsCO2Wltp2025, SeuilsCO2Nedc2025, SeuilsCO2Wltp2026, SeuilsCO2Nedc2026, SeuilsCO2Wltp2027,
    SeuilsCO2Nedc2027, SeuilsKilometres, SeuilsPoidsEssieu;
// The four first-registration dates of the air tariff bands.
using TDatesAirTVTS = std::array<TDateTime, 4>;
TDatesAirTVTS DatesAir2011();
TDatesAirTVTS DatesAir2015();

// Every amount column of a tariff row: scale 1 (CO2), 2 (employee percentage), 3 (horsepower), 4 (air, E and D),
// 5 (axle, without and with pneumatic suspension).
const std::vector<std::string>& ColonnesMontantTarifTVTS();

// One row of PARAM_TARIF_TVTS. An empty amount reads as 0; a column that is not an amount column of the table is
// an error (EGestion), as a missing field of the row is.
struct TTarifTVTS {
  int32_t Millesime = 0;
  int32_t PeriodeDebut = 0, PeriodeFin = 0;
  std::map<std::string, Currency> Montants;
  Currency Montant(const std::string& Colonne) const;
};

// The row of the vintage; false when there is none. The columns come from the table, a missing one fails with the
// data layer's field error.
bool LireTarifTVTS(int32_t Millesime, TTarifTVTS& Tarif);
// The tariff table holds at least one vintage.
bool TarifsTVTSRenseignes();

// ---- Scale readers (all on the given tariff row) ----
Currency TarifCO2(const TTarifTVTS& T, int32_t CO2, const TSeuilsTVTS& Seuils, bool WLTP, TBaremeCalculCO2TVTS Bareme);
// Marginal scale over S1 .. S(High+1): each band's grams times its rate (TARIF_BAR1_1 upwards).
Currency TarifProgressifCO2(const TTarifTVTS& T, int32_t CO2, const TSeuilsTVTS& Seuils, int32_t High);
Currency TarifPuissance(const TTarifTVTS& T, int32_t CV, TBaremeCalculCO2TVTS Bareme);
Currency TarifAir(const TTarifTVTS& T, const std::string& Energie, const TDatesAirTVTS& Dates, const std::string& Classe,
                  TBaremeCalculCO2TVTS Bareme, TDateTime DCI);
Currency TarifEssieu(const TTarifTVTS& T, const std::string& Genre, const std::string& Essieux, double Poids,
                     bool Suspension);
// The percentage of the tax due for an employee's vehicle by kilometres refunded.
Currency CoefficientKilometres(const TTarifTVTS& T, int32_t Kms);

// ---- Small services ----
TBaremeCalculCO2TVTS RecupererAnneeCalcul(int32_t Annee);
int32_t CalculerAbattementCO2Super(int32_t TauxCo2);
int32_t CalculerAbattementCV(int32_t CV);

// Creates vintage Millesime from the latest earlier one: its periods shifted, scales 1 to 4 copied, the axle
// tariffs left empty; after 2021 the WLTP rows of the latest earlier WLTP vintage copied under Millesime. Without an
// earlier vintage nothing is written to PARAM_TARIF_TVTS. RowDejaInsere: the row of Millesime exists already (the
// tariff window inserted it) and is updated instead of appended. True when a tariff row was written.
bool AjoutNewTarif(int32_t Millesime, bool RowDejaInsere = false);

// ---- The tariff window's rules ----
// The scale check before a post, a search or closing: "Un paramètre du barème 1 n'est pas renseigné !" when one of
// TARIF_BAR1_1 .. 1_7 is 0, then the same for TARIF_BAR2_2 .. 2_5 (barème 2) and TARIF_BAR3_1 .. 3_5 (barème 3);
// empty when the row passes.
std::string VerifierBaremes(const TTarifTVTS& Tarif);
// Writes the row of the vintage (appended when new): its periods and the amount columns named in Colonnes, all of them
// when null; EGestion with the check's message, nothing written, when it fails.
void EnregistrerTarifTVTS(const TTarifTVTS& Tarif, const std::set<std::string>* Colonnes = nullptr);
// Deletes the vintage's WLTP rows, then its tariff row.
void SupprimerTarifTVTS(int32_t Millesime);
// Every vintage after 2017 whose period starts before its year starts on its year.
void CorrigerDebutPeriodes();
// The WLTP rows of the vintage by rate (index order).
std::vector<std::pair<int32_t, Currency>> TarifsWltp(int32_t Millesime);
// Stores the typed yearly tariff of a WLTP rate, a whole number of euros (empty text: 0). EGestion for a text that is
// not a whole number, nothing written; false when the vintage has no row for that rate (nothing stored).
bool EcrireTarifWltp(int32_t Millesime, int32_t Taux, const std::string& Texte);

// Gives a pollutant class to each passenger vehicle of TVTS whose class is empty, in one write block.
void CompleterClassesPolluants();

// ---- Captions of the tariff window, following the bands the computation applies ----
// The eight captions of the CO2 rate edits TARIF_BAR1_1 .. TARIF_BAR1_8 (an empty one: the edit is hidden), and
// the fixed caption of the first band "Inférieure ou égale à %d" of a marginal scale (empty otherwise).
struct TLibellesCO2TVTS {
  std::array<std::string, 8> Bandes;
  std::string PremiereBande;
};
TLibellesCO2TVTS LibellesBaremeCO2(int32_t Millesime);
TLibellesCO2TVTS LibellesBaremeWltp(int32_t Millesime);
std::array<std::string, 5> LibellesBaremeKilometres();
std::array<std::string, 5> LibellesBaremePuissance(int32_t Millesime);
std::array<std::string, 5> LibellesBaremeAir(int32_t Millesime);
// "Soit pour la période du 1er ..." and "au ...".
std::pair<std::string, std::string> LibellesPeriodeMillesime(int32_t Millesime);

}  // namespace kel
