// The value-added cap justifications on a real dossier: the lines stored in the first row of CET_PLAF_VA, the rows
// beyond it deleted, the totals over the rows read back; a row created when the table has none; an unknown column
// refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/log/EGestion.h"
#include "yearend/cet/PlafondVACET.h"
#include "yearend/cet/tests/OutilsTestCET.h"

namespace kel {
namespace {

using namespace test_cet;
using Liste = std::vector<std::string>;

class PlafondVACET : public TDossierCET {};

TEST_P(PlafondVACET, JustificationsEnregistreesSurUneLigne) {
  ASSERT_TRUE(Ouvert());
  for (int i = 0; i < 3; ++i) Rev("INSERT INTO CET_PLAF_VA (CPV_PRORATA_N, CPV_REDUC_CVAE_N) VALUES (12, 'X\t5')");
  EXPECT_EQ(TotalJustificationsPlafondVA("CPV_REDUC_CVAE_N"), Currency::DepuisEntier(15));
  EnregistrerJustificationsPlafondVA("CPV_REDUC_CFE_N", {{"Taxe A", Currency::DepuisDouble(100.5)}, {"Taxe B", Currency::DepuisEntier(20)}});
  EXPECT_EQ(LignesRev("SELECT CPV_PRORATA_N, CPV_REDUC_CVAE_N FROM CET_PLAF_VA"), Liste{"12|X\t5"});
  EXPECT_EQ(TotalJustificationsPlafondVA("CPV_REDUC_CFE_N"), Currency::DepuisDouble(120.5));
  // Again, on the one row: the same text, no row added.
  EnregistrerJustificationsPlafondVA("CPV_REDUC_CFE_N", {{"Taxe A", Currency::DepuisDouble(100.5)}, {"Taxe B", Currency::DepuisEntier(20)}});
  EXPECT_EQ(LignesRev("SELECT CPV_REDUC_CFE_N FROM CET_PLAF_VA"), Liste{"Taxe A\t100,5\tTaxe B\t20"});

  Rev("DELETE FROM CET_PLAF_VA");
  EnregistrerJustificationsPlafondVA("CPV_REDUC_CVAE_N_1", {{"C", Currency::DepuisEntier(7)}});
  EXPECT_EQ(LignesRev("SELECT CPV_PRORATA_N, CPV_REDUC_CVAE_N_1 FROM CET_PLAF_VA"), Liste{"12|C\t7"});
  EXPECT_THROW(TotalJustificationsPlafondVA("CPV_CODE; DROP TABLE CET_PLAF_VA"), EGestion);
  EXPECT_EQ(LignesRev("SELECT COUNT(*) FROM CET_PLAF_VA"), Liste{"1"});
}

KEL_INSTANCIER_MAGASINS(PlafondVACET);

}  // namespace
}  // namespace kel
