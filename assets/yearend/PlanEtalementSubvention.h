// The spreading plan of the investment subsidies: each subsidy still taken back at the exercise's start laid
// out four years to a line, the years running down the first column, then down the second, and so on; and the
// choices the subsidy print window offers for its ranges (subsidies, their accounts, the asset accounts).
// Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "assets/maintenance/Subventions.h"

namespace kel {

struct TLignePlanEtalement {
  TSubvention Subvention;
  // The years of the line's four columns, 0 for a column the line does not fill, and their take-back.
  std::array<int32_t, 4> Annees{};
  std::array<Currency, 4> Reprises{};
};

// The lines of one subsidy from its take-back rows (any order): with n rows from year `first`, r = ceil(n / 4);
// line k holds in column j the row of year first + k + j * r. No row, no line.
std::vector<TLignePlanEtalement> RemplirPlan(const TSubvention& Subvention, const std::vector<TEtalementSubvention>& Etalement);

// The plan's lines of the selection (sort, code and account ranges), subsidy after subsidy in the selection's
// order, each subsidy's lines in the order of their first year.
std::vector<TLignePlanEtalement> LignesPlanEtalement(const TSelectionListeSubventions& Selection);

// What a take-back cell shows: 0 for a year after the year of the subsidy's end of take-back (the asset has
// left: nothing more is taken back), unless the subsidy has no end; else the amount.
Currency RepriseAffichee(int32_t Annee, Currency Reprise, TDateTime FinReprise);

// The choices of the print window's ranges, code and label, in code order: the subsidies with their object,
// the subsidy accounts with the account's label, the dossier's accounts from "2*" to "28*" (the asset
// accounts the follow-up is read on) with theirs.
using TChoixBornes = std::vector<std::pair<std::string, std::string>>;
TChoixBornes ChoixSubventions();
TChoixBornes ChoixComptesSubventions();
TChoixBornes ChoixComptesImmobilisations();

}  // namespace kel
