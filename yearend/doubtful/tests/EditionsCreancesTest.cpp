// The range of customers a doubtful receivables' statement covers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "yearend/doubtful/EditionsCreances.h"

namespace kel {
namespace {

TEST(EditionsCreances, TiersDeLaSelection) {
  const std::vector<TTiersSelection> liste{{"41100001", 3}, {"41100001", 7}, {"41100002", 4}, {"41100003", 1}, {"41100003", 9}};
  struct TCas {
    const char* Debut;
    int32_t TiersDebut;
    const char* Fin;
    int32_t TiersFin;
    std::vector<int32_t> Attendu;
  };
  for (const TCas& c : std::vector<TCas>{
           {"41100001", 3, "41100003", 9, {3, 7, 4, 1, 9}},
           // The ends' third parties bound their accounts.
           {"41100001", 7, "41100003", 1, {7, 4, 1}},
           // Equal accounts: the codes from the start's on, whatever the end's.
           {"41100001", 7, "41100001", 7, {7}},
           {"41100001", 7, "41100001", 3, {7}},
           {"41100003", 1, "41100003", 1, {1, 9}},
           // An end without third party (-1) keeps none of its account.
           {"41100001", 3, "41100003", -1, {3, 7, 4}},
           {"41100004", -1, "41100009", -1, {}}}) {
    EXPECT_EQ(TiersEditionCreance(liste, c.Debut, c.TiersDebut, c.Fin, c.TiersFin), c.Attendu) << c.Debut << " " << c.TiersDebut << " " << c.Fin;
  }
}

}  // namespace
}  // namespace kel
