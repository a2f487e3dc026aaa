// The balance by account root that approved management centres ask for: table OG01 for ordinary dossiers,
// OG52 for dossiers on the agricultural chart, built into TMP_BAL_OG of the temporary database from the open
// dossier's general accounts (movements of the year, the opening position taken from the year before for the
// balance-sheet accounts, closing balance). Read by its print and by the tax package's form OG01 / OG52.
// Main thread; database failures reach the caller.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace kel {

// The roots of the chart's table, in order (an account belongs to the first root its code starts with): root
// and label.
const std::vector<std::pair<std::string, std::string>>& RacinesBalanceOG(const std::string& PlanReference);
// The second root an account of that root is counted under as well, for that chart; empty when none.
std::string SecondeRacineBalanceOG(const std::string& PlanReference, const std::string& Racine, const std::string& Compte);
// "OG52" for the agricultural chart, "OG01" otherwise.
std::string CodeBalanceOG(const std::string& PlanReference);
// TMP_BAL_OG dropped and made again, one row per root of the dossier's chart whose sums are not all zero.
void ChargementBalanceTMP();

}  // namespace kel
