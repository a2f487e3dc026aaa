// The exceptional contributions: the large-company rate on each side of its thresholds, the amount, and what is
// stored on a dossier, bases beyond 2,147,483,647 euros included, under the group parent's "M" codes or the plain ones.
#include <gtest/gtest.h>

#include "yearend/corporatetax/instalments/ContributionExcepIS.h"
#include "yearend/corporatetax/tests/DossierISTest.h"

namespace kel {
namespace {

Currency E(int64_t V) { return Currency::DepuisEntier(V); }

TEST(ContributionExcepISRegles, TauxEtMontant) {
  struct {
    int64_t CA;
    double Taux;
  } cas[] = {{0, 0},           {999999999, 0},   {1000000000, 0},  {1050000000, 10.3},  {1100000000, 20.6}, {2000000000, 20.6},
             {2999999999, 20.6}, {3000000000, 41.2}, {3000000001, 20.6}, {3050000000, 30.9}, {3100000000, 41.2}, {9000000000, 41.2}};
  for (const auto& c : cas) EXPECT_NEAR(TauxContributionGrandesEntreprises(E(c.CA)), c.Taux, 1e-4) << c.CA;
  EXPECT_EQ(MontantContributionExcep(E(200000000), 10.3), E(20600000));
  EXPECT_EQ(MontantContributionExcep(E(3000000000), 41.2), E(1236000000));
  EXPECT_EQ(MontantContributionExcep(Currency::DepuisDouble(1000.5), 10), E(100));  // base 1,001 × 10 % = 100.1
  EXPECT_EQ(MontantContributionExcep(E(200000000), 0), Currency());
}

class ContributionExcepIS : public TDossierISTest {
protected:
  void SetUp() override {
    TDossierISTest::SetUp();
    if (!Ouvert()) return;
    Sql("DELETE FROM IS_BDX", "DB_D_REVISION");
    Sql("DELETE FROM CALCUL_IMPOT", "DB_C_REVISION");
    Sql("INSERT INTO CALCUL_IMPOT (CALC_TX_CONTRIB_EXCEP_TM) VALUES ('7,5')", "DB_C_REVISION");
  }
  static V Extra() { return Lignes("SELECT EC_CODE, EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE LIKE '%65C5%' OR EC_CODE LIKE '%65C6%' ORDER BY EC_CODE"); }
};

TEST_P(ContributionExcepIS, LectureEtEcriture) {
  ASSERT_TRUE(Ouvert());
  TContributionsExcep c = LireContributionsExcep();
  EXPECT_EQ(c.CAGE, Currency());
  EXPECT_EQ(c.TauxGE, 0);
  EXPECT_DOUBLE_EQ(c.TauxTM, 7.5);
  c.CAGE = E(3050000000);
  c.BaseGE = E(2500000000);
  c.TauxGE = TauxContributionGrandesEntreprises(c.CAGE);
  EcrireContributionsExcep(c, true);
  EXPECT_EQ(Extra(), (V{"M65C501|2500000000", "M65C502|2500000000", "M65C503|30,9", "M65C601|0", "M65C602|7,5"}));
  const TContributionsExcep relu = LireContributionsExcep();
  EXPECT_EQ(relu.CAGE, E(3050000000));
  EXPECT_EQ(relu.BaseGE, E(2500000000));
  EXPECT_NEAR(relu.TauxGE, 30.9, 1e-4);
  // Only maritime figures: 65C501 takes the maritime base; the group's codes are left as they are.
  c = TContributionsExcep{};
  c.BaseTM = E(1000);
  c.TauxTM = 7.5;
  EcrireContributionsExcep(c, false);
  EXPECT_EQ(Extra(), (V{"65C501|1000", "65C502|0", "65C503|0", "65C601|1000", "65C602|7,5", "M65C501|2500000000",
                        "M65C502|2500000000", "M65C503|30,9", "M65C601|0", "M65C602|7,5"}));
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM IS_BDX", "DB_D_REVISION"), V{"6"});
}

KEL_INSTANCIER_MAGASINS(ContributionExcepIS);

}  // namespace
}  // namespace kel
