// The grouping of a cycle's roots into reclassification statements (no dossier: run once, in the program on
// the file stores).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "dossier/CyclesRevision.h"

using namespace kel;

namespace {

TEST(RequetesClassementCycles, UneRequeteParCycleEtParTrentaineDeRacines) {
  const auto racines = [](std::vector<std::pair<int, const char*>> Groupes) {
    std::vector<TRacineCycle> liste;
    for (const auto& [nb, cycle] : Groupes)
      for (int i = 0; i < nb; ++i) liste.push_back({std::to_string(100 + i), cycle});
    return liste;
  };
  const auto tailles = [](const std::vector<TRequeteCycle>& Requetes) {
    std::vector<int> t;
    for (const TRequeteCycle& r : Requetes) t.push_back(r.NbRacines);
    return t;
  };
  const std::vector<std::pair<std::vector<std::pair<int, const char*>>, std::vector<int>>> cas = {
      {{{45, "A"}}, {30, 15}},
      {{{30, "A"}}, {30}},
      {{{2, "A"}, {1, "B"}, {2, "A"}}, {2, 1, 2}},
      {{{31, "A"}, {1, "B"}}, {30, 1, 1}},
      {{}, {}},
  };
  for (const auto& [groupes, attendu] : cas) EXPECT_EQ(tailles(RequetesClassementCycles(racines(groupes))), attendu);

  // Roots and cycles reach the statement as literals.
  const std::vector<TRequeteCycle> une = RequetesClassementCycles({{"6\"0", "H"}});
  ASSERT_EQ(une.size(), 1u);
  EXPECT_EQ(une[0].Requete,
            "UPDATE BALANCE SET CYC_CODE = \"H\" WHERE (CYC_CODE IS NULL) AND ((CPT_CODE LIKE \"6\"\"0*\"))");
}

}  // namespace
