// The rationalisation of the fiscal allowances on a real dossier on each store: the rows loaded (a finished plan
// left out, a declining fiscal mode above the straight-line minimum, a manual allowance already chosen), the
// typed allowance below both bounds refused, the minimum given to every row and stored (0 where the minimum is
// the mode's own), nothing stored without a change.
#include <gtest/gtest.h>

#include "assets/maintenance/tests/OutilsMaintenanceTest.h"
#include "assets/yearend/RatioDotFisc.h"
#include "foundation/log/EGestion.h"

namespace kel {
namespace {

using namespace test_immo;

class TRatioDotFiscTest : public TMaintenanceTest {
protected:
  void SetUp() override {
    TMaintenanceTest::SetUp();
    if (!Ouvert()) return;
    // D1: declining fiscal plan (35 % a year) over a straight-line economic one; L1: straight-line in both;
    // M1: a manual fiscal allowance of 2 500 already chosen; F1: a plan finished before the exercise.
    Actif("D1", {{"IM_FIS_MODE", "D"}, {"IM_FIS_TAUX", 35.0}, {"IM_FIS_COEFF", 1.75}});
    Actif("L1");
    Actif("M1", {{"IM_FIS_MODE", "D"}, {"IM_FIS_TAUX", 35.0}, {"IM_FIS_COEFF", 1.75}, {"IM_MTDOT_FIS", 2500.0}});
    Actif("F1", {{"IM_DATE", VarDate{EncodeDate(2015, 1, 1)}}, {"IM_FIS_DATE", VarDate{EncodeDate(2015, 1, 1)}},
                 {"IM_ECO_DATE", VarDate{EncodeDate(2015, 1, 1)}}, {"IM_FIS_AMPRA", 10000.0},
                 {"IM_ECO_AMPRA", 10000.0}});
  }
  static TLigneRatioDotFisc& De(std::vector<TLigneRatioDotFisc>& Lignes, const std::string& ImNum) {
    for (TLigneRatioDotFisc& l : Lignes)
      if (l.ImNum == ImNum) return l;
    throw EGestion("absente : " + ImNum);
  }
  static std::string Chiffres(const TLigneRatioDotFisc& L) {
    return CurrToStr(L.AmortMax) + "|" + CurrToStr(L.AmortMin) + "|" + CurrToStr(L.AmortEco) + "|" +
           CurrToStr(L.AmortDero) + "|" + CurrToStr(L.DotFisc) + (L.ChkAmortMin ? "|min" : "");
  }
};

TEST_P(TRatioDotFiscTest, ChargementEtSaisie) {
  std::vector<TLigneRatioDotFisc> l = ChargerRatioDotFisc();
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[0].ImNum + l[1].ImNum + l[2].ImNum, "D1L1M1");
  EXPECT_EQ(Chiffres(De(l, "D1")), "3500|2000|2000|1500|3500");
  EXPECT_EQ(Chiffres(De(l, "L1")), "2000|2000|2000|0|2000|min");
  EXPECT_EQ(Chiffres(De(l, "M1")), "3500|2000|2000|0|2500");
  EXPECT_EQ(TotalAmortMin(l), C(6000));
  EXPECT_EQ(TotalDotFisc(l), C(8000));
  // Below both bounds: refused, the mode's allowance back.
  TLigneRatioDotFisc& d1 = De(l, "D1");
  d1.DotFisc = C(1500);
  Messages.clear();
  EXPECT_FALSE(ValiderDotFisc(d1));
  EXPECT_EQ(Messages, (std::vector<std::string>{"Dotation fiscale inférieure à l'amortissement minimum !"}));
  EXPECT_EQ(Chiffres(d1), "3500|2000|2000|1500|3500");
  // Exactly the minimum: accepted and marked; between the bounds: accepted.
  d1.DotFisc = C(2000);
  EXPECT_TRUE(ValiderDotFisc(d1));
  EXPECT_EQ(Chiffres(d1), "3500|2000|2000|0|2000|min");
  d1.DotFisc = C(2800);
  EXPECT_TRUE(ValiderDotFisc(d1));
  EXPECT_EQ(Chiffres(d1), "3500|2000|2000|800|2800");
  // An asset with a manual allowance keeps no derogatory part for another amount.
  TLigneRatioDotFisc& m1 = De(l, "M1");
  m1.DotFisc = C(3000);
  EXPECT_TRUE(ValiderDotFisc(m1));
  EXPECT_EQ(m1.AmortDero, C(0));
  EXPECT_TRUE(SuppressionAmortManPossible(m1));
  SupprimerAmortMan(m1);
  EXPECT_EQ(m1.DotFisc, C(3500));
  EXPECT_FALSE(SuppressionAmortManPossible(m1));
  AttribuerAmortMin(m1);
  EXPECT_EQ(Chiffres(m1), "3500|2000|2000|0|2000|min");
  EXPECT_EQ(TotalDotFisc(l), C(2800 + 2000 + 2000));
}

TEST_P(TRatioDotFiscTest, MinimumPourTousEtEnregistrement) {
  // No change: nothing stored.
  EXPECT_EQ(EnregistrerRatioDotFisc(ChargerRatioDotFisc()), 0);
  EXPECT_EQ(Lignes("SELECT IM_NUM, IM_MTDOT_FIS FROM IMMOBILISATIONS ORDER BY IM_NUM"),
            (std::vector<std::string>{"D1|", "F1|", "L1|", "M1|2500"}));
  std::vector<TLigneRatioDotFisc> l = ChargerRatioDotFisc();
  AttribuerFiscMini(l);
  EXPECT_EQ(Chiffres(De(l, "D1")), "3500|2000|2000|0|2000|min");
  EXPECT_EQ(EnregistrerRatioDotFisc(l), 2);
  EXPECT_EQ(Lignes("SELECT IM_NUM, IM_MTDOT_FIS FROM IMMOBILISATIONS ORDER BY IM_NUM"),
            (std::vector<std::string>{"D1|2000", "F1|", "L1|", "M1|2000"}));
  // The run reads the stored amount back: the next loading shows it.
  std::vector<TLigneRatioDotFisc> apres = ChargerRatioDotFisc();
  EXPECT_EQ(Chiffres(De(apres, "D1")), "3500|2000|2000|0|2000|min");
  // Back to the mode's allowance: stored as 0.
  SupprimerAmortMan(De(apres, "D1"));
  EXPECT_EQ(EnregistrerRatioDotFisc(apres), 1);
  EXPECT_EQ(Lignes("SELECT IM_MTDOT_FIS FROM IMMOBILISATIONS WHERE IM_NUM = 'D1'"), (std::vector<std::string>{"0"}));
}

KEL_INSTANCIER_MAGASINS(TRatioDotFiscTest);

}  // namespace
}  // namespace kel
