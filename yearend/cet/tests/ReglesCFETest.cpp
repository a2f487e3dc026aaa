// The CFE provision rule without a dossier: the share at four decimals and, for the entries, to the cent with
// the half to even; the switches of the civil years by revision date; the grid's single year.
#include <gtest/gtest.h>

#include "foundation/Conversions.h"
#include "yearend/cet/EcrituresCFE.h"

namespace kel {
namespace {

Currency Mc(double M) { return Currency::DepuisDouble(M); }

TEST(RegleCFE, PartDeLExercice) {
  EXPECT_EQ(PartCFE(Mc(1000), 7), Mc(583.3333));
  EXPECT_EQ(PartEcritureCFE(Mc(1000), 7), Mc(583.33));
  EXPECT_EQ(PartEcritureCFE(Mc(1000), 12), Mc(1000));
  // 0.06 × 1 / 12 = 0.005: half to the even cent 0.00; 0.18 / 12 = 0.015: up to 0.02.
  EXPECT_EQ(PartEcritureCFE(Mc(0.06), 1), Mc(0));
  EXPECT_EQ(PartEcritureCFE(Mc(0.18), 1), Mc(0.02));
  EXPECT_EQ(PartEcritureCFE(Mc(-0.18), 1), Mc(-0.02));
  EXPECT_EQ(PartCFE(Mc(1200), 0), Mc(0));
}

TEST(RegleCFE, AnneesQuiComptent) {
  struct Cas {
    TDateTime Revision, Fin;
    bool N, ProratiserN_1;
  };
  const Cas cas[] = {
      {EncodeDate(2025, 6, 30), EncodeDate(2025, 6, 30), true, false},   // on the exercise end
      {EncodeDate(2024, 12, 31), EncodeDate(2025, 6, 30), false, true},  // the civil year before the end
      {EncodeDate(2026, 1, 31), EncodeDate(2025, 12, 31), true, true},   // after the end
  };
  for (const Cas& c : cas) {
    const TInterrupteursCFE i = InterrupteursCFE(c.Revision, c.Fin);
    EXPECT_EQ(i.ColonneN, c.N) << DateToStr(c.Revision);
    EXPECT_EQ(i.ProratiserN_1, c.ProratiserN_1) << DateToStr(c.Revision);
  }
}

TEST(RegleCFE, ChargesDeLaGrille) {
  TEtablissementCFE e;
  e.RoleN = Mc(1000);
  e.MoisN = 7;
  e.RoleN_1 = Mc(1200);
  e.MoisN_1 = 6;
  e.AcompteN_1 = Mc(700);
  TChargesCFE c = ChargesGrilleCFE(e, {true, true});
  EXPECT_TRUE(c.APayerRenseigne);
  EXPECT_EQ(c.APayer, Mc(583.3333));
  EXPECT_EQ(c.ConstAvance, Mc(0));
  // N not begun: N-1 prorated, paid in advance.
  c = ChargesGrilleCFE(e, {false, true});
  EXPECT_FALSE(c.APayerRenseigne);
  EXPECT_EQ(c.ConstAvance, Mc(100));
  // A zero balance is neither, "to pay" left empty.
  e.AcompteN = Mc(583.3333);
  c = ChargesGrilleCFE(e, {true, true});
  EXPECT_FALSE(c.APayerRenseigne);
  EXPECT_EQ(c.ConstAvance, Mc(0));
  TEtablissementCFE f;
  f.RoleN = Mc(120);
  f.MoisN = 12;
  const TChargesCFE t = TotauxCFE({e, f, e}, {true, true});
  EXPECT_EQ(t.APayer, Mc(120));
  EXPECT_EQ(t.ConstAvance, Mc(0));
}

}  // namespace
}  // namespace kel
