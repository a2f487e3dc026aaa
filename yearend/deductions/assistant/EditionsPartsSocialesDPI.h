// The prints of the company shares financed by the investment deduction, without windows: the spreading plan (each
// share's ten reintegrations on lines of five years, each column reading consecutive years downwards) and the
// follow-up of the exercise's year (before, this year, total, what remains, with subtotals per three-character
// account and the total). Values read from DPI_PARTS_SOC, DPI_PARTS_SOC_DETAIL, the fixed assets and the chart.
// Main thread.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "reports/U_EditionTableau.h"

namespace kel {

struct TLignePlanEtalementDPI {
  int32_t DpsCode = 0;
  std::string ImNum, ImLib;
  TDateTime ImDate = 0;
  Currency Montant;  // DPS_MONTANT, else the asset's value
  bool PremiereDeLaPart = false;
  std::array<int32_t, 5> Annees{};  // 0: empty column
  std::array<Currency, 5> Montants{};
};
// The plan's lines, sorted by acquisition date, share and first year. A share without rows has none; a share whose
// years are not consecutive stops at the first line that places none (never loops).
std::vector<TLignePlanEtalementDPI> LignesPlanEtalementDPI();

struct TLigneSuiviDeductionDPI {
  int32_t DpsCode = 0;
  std::string ImNum, ImLib, ImNpci, ImNpciComplet, CptLib;
  TDateTime ImDate = 0;
  Currency Montant, Anterieur, Reintegration, Cumul, Reste;
};
// The shares with a reintegration of year Y, sorted by account, asset and acquisition date.
std::vector<TLigneSuiviDeductionDPI> LignesSuiviDeductionDPI(int32_t Annee);

// The two prints ("Plan d'étalement des DPI parts sociales", "Suivi des DPI parts sociales"); no row when nothing.
TEditionTableau EditionPlanEtalementDPI();
TEditionTableau EditionSuiviDeductionDPI(int32_t Annee);

}  // namespace kel
