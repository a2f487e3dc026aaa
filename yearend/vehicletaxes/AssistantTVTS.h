// The company-vehicle taxes assistant without its windows: the periods and manual amounts kept in TVTS_CALCULE
// (DB_D_REVISION, one row), the period amounts of the two taxes read from TMP_TVTS, the account settings of
// TVTS_PARAM and the charge-account analysis of the amounts already posted, the year-end entry "ORI_RTVT" and the
// extra-accounting values the tax return annexes read, and the check of the automatic generation.
// Main thread.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/KELTypes.h"
#include "yearend/vehicletaxes/CalculTVTS.h"

namespace kel {

// The employees' vehicles allowance of the passenger-vehicle tax.
inline constexpr Currency AbattementSalariesTVTS = Currency::DepuisEntier(15000);

// ---- TVTS_CALCULE ----
// A manual amount is set when its column holds a value (a typed 0 is an amount of 0); empty: computed.
struct TCalculeTVTS {
  std::array<TDateTime, 3> Deb{}, Fin{};
  std::array<std::optional<Currency>, 3> Mod, EsMod;
  std::optional<Currency> ModDeja, EsModDeja;
};
// The row (an empty table reads as no period and no manual amount).
TCalculeTVTS LireCalculeTVTS();
// Writes the eight manual amounts of the row.
void EcrireMontantsManuelsTVTS(const TCalculeTVTS& Calcule);
// Keeps the periods in the row: appended with empty manual amounts when the table is empty; rewritten, the four
// passenger-tax manual amounts emptied, when one of the six dates differs; left alone otherwise. The axle-tax
// manual amounts always stay.
void EnregistrerPeriodesTVTS(const TPeriodesTVTS& Periodes);

// ---- Period amounts (TMP_TVTS) ----
Currency TotalTaxeEssieuSociete(TDateTime Debut, TDateTime Fin);
Currency TotalTaxeEssieuSalarie(TDateTime Debut, TDateTime Fin);
Currency TotalTvsSociete(TDateTime Debut, TDateTime Fin);
Currency TotalTvsSalarie(TDateTime Debut, TDateTime Fin);
// The axle tax of the period, or the passenger-vehicle tax with the employees' total less the allowance (nothing
// below one unit).
Currency MontantTaxePeriode(bool Essieu, TDateTime Debut, TDateTime Fin);
// The employees' total less the allowance, 0 below one unit.
Currency ReliquatSalariesTVTS(Currency TotalSalaries);

// ---- Settings and the charge-account analysis ----
// The firm rows of TVTS_PARAM are those of the dossier's chart (TVTS_UTIL_NPC).
std::string LireParametreTVTS(const std::string& Colonne);
std::string LireParametreCabinetTVTS(const std::string& Colonne);
// Trimmed; a text equal to the firm default empties the dossier's column. A root list is checked against its
// column's width (EGestion, nothing written).
void EcrireParametreTVTS(const std::string& Colonne, const std::string& Valeur);
// The check of EcrireParametreTVTS alone.
void ControlerParametreTVTS(const std::string& Colonne, const std::string& Valeur);

// The two lists of charge-account roots of the assistant.
struct TRacinesTVTS {
  std::string Tourisme, Marchandises;
};
// Reads the roots and rebuilds the charge-account analysis TMP_ORI of "ORI_RTVT" over both lists.
TRacinesTVTS PreparerAnalyseComptesChargeTVTS();

// The periods of the open dossier kept in TVTS_CALCULE, the computation run and the analysis rebuilt: what the
// assistant does each time it sets its periods. Warns "Paramétrage des tarifs non effectué !" first when asked and
// the tariff table is empty.
struct TEtatTVTS {
  TPeriodesTVTS Periodes;
  TRacinesTVTS Racines;
};
TEtatTVTS InitialiserPeriodesTVTS(bool AvertirTarifs = false);
// The computation alone, with the tariff warning when asked.
void LancerCalculTVTS(const TPeriodesTVTS& Periodes, bool AvertirTarifs);

// The amount already posted on the charge accounts of the roots, from the charge-account analysis (every account of
// the analysis for no roots); the amount typed on the computation screen plays no part. The statements print it.
Currency DejaComptabiliseTVTS(const std::string& Racines);

// ---- Entry and extra-accounting values ----
struct TMontantsTVTS {
  std::array<Currency, 3> Tourisme, Essieu;
  Currency TourismeDeja, EssieuDeja;
};
// The amounts to post: each manual amount when typed, else the period amount; the amounts already posted, when
// not typed, from the analysis ticked in column N over the roots (RacinesTourisme false: over every account).
TMontantsTVTS CalculerMontantsAComptabiliser(const TRacinesTVTS& Racines, bool RacinesTourisme = true);

// The check before the automatic generation; false with the reason in Message.
bool VerificationPourGenerationAutomatique(const TRacinesTVTS& Racines, std::string& Message);

// The extra-accounting values of the calendar year beginning at DateDebut, column N (Periode 0) or N+1 (10).
void CreerExtraComptables(TGenererEcritureAssistant& Generateur, int32_t Periode, TDateTime DateDebut);

struct TOptionsGenerationTVTS {
  bool Ecritures = true, ExtraComptables = true, Rapprochement = false;
  bool GenAuto = false, SaisieAnaAuto = false;
};
// The whole run: computation, entry lines, extra-accounting values, then the automatic generation (its result),
// the reconciliation or the preview; the periods are set again from the exercise at the end, also when a check
// stops the run (interactive: a warning; automatic: a message of the result).
std::unique_ptr<TORIGenRetour> GenererEcrituresTVTS(const TOptionsGenerationTVTS& Options);

// The entry generated under "ORI_RTVT", 0 when none.
int32_t EcritureTVTS();

}  // namespace kel
