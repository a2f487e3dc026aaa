// The 2777 entries of the distribution window and the EDI payment's values on a real dossier: entries disabled
// before the generation, the form chosen after 31/08/2018, the total box by date, the SIREN refused with letters.
#include <gtest/gtest.h>

#include <string>

#include "data/KELBdd.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "yearend/partners/CalculDividende2777.h"
#include "yearend/partners/EDIPaiement2777.h"

namespace kel {
namespace {

// Checks how the boxes stored for a payment date drive the 2777 entries and the EDI payment's
// values. EcrireValeurRCM writes boxes whose codes start with the date, and the reading functions
// are then called for that date. The boxes pile up through the test, so the order of the writes
// matters: each expectation depends on those already present. The SIREN check is a plain test that
// needs no dossier.
class Paiement2777 : public TDossierOuvertMagasinTest {
 protected:
  Paiement2777() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (Ouvert()) KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM RCM_CERFA");
  }
};

TEST_P(Paiement2777, EntreesEtTotal) {
  ASSERT_TRUE(Ouvert());
  // The two sides of the limit: 31/08/2018 still belongs to the earlier forms.
  const TDateTime septembre = EncodeDate(2018, 9, 15), aout = EncodeDate(2018, 8, 31);
  TEntrees2777 e = Entrees2777(septembre);
  EXPECT_TRUE(e.Cerfa2777Apres);
  EXPECT_FALSE(e.Cerfa2777Avant || e.Cerfa2777DAvant);
  EXPECT_FALSE(e.Actives) << "disabled before the generation";
  e = Entrees2777(aout);
  EXPECT_TRUE(e.Cerfa2777Avant && e.Cerfa2777DAvant && !e.Cerfa2777Apres);

  // One box of the date is enough to enable its entries.
  EcrireValeurRCM("15/09/2018_MOIS", "", Currency::DepuisEntier(9));
  EXPECT_TRUE(Entrees2777(septembre).Actives);
  EXPECT_FALSE(Entrees2777(aout).Actives) << "another date's boxes do not count";
  EXPECT_FALSE(FormeComplete2777(septembre));
  EcrireValeurRCM("15/09/2018_2777_COMPLET", "", Currency::DepuisEntier(1));
  EXPECT_TRUE(FormeComplete2777(septembre));

  // The total to pay: none, then QR2 alone, then QR1 first; on or before 31/08/2018 "_TOTAL_APAYER" only.
  EXPECT_EQ(CodeTotal2777(septembre), "");
  EXPECT_EQ(ParametresEDIPaiement2777(septembre, EncodeDate(2018, 12, 31)).APayer, 0);
  EcrireValeurRCM("15/09/2018_TOTAL_QR2", "", Currency::DepuisDouble(80.5));
  EXPECT_EQ(ParametresEDIPaiement2777(septembre, EncodeDate(2018, 12, 31)).APayer, 80.5);
  EcrireValeurRCM("15/09/2018_TOTAL_QR1", "", Currency::DepuisEntier(120));
  // The 999 must not be picked up: after the limit QR1's 120 wins over QR2's 80.5, and this box is
  // ignored.
  EcrireValeurRCM("15/09/2018_TOTAL_APAYER", "", Currency::DepuisEntier(999));
  const TParametresEDIPaiement2777 p = ParametresEDIPaiement2777(septembre, EncodeDate(2018, 12, 31));
  EXPECT_EQ(p.TypGen, "RCM");
  EXPECT_EQ(p.Cerfa2777, "2777");
  EXPECT_EQ(p.APayer, 120);
  EXPECT_EQ(p.DateGen, "15/09/2018");
  EXPECT_EQ(p.DateFin, "31/12/2018");
  // The reverse case: on 31/08/2018 a QR1 box gives no total code.
  EcrireValeurRCM("31/08/2018_TOTAL_QR1", "", Currency::DepuisEntier(5));
  EXPECT_EQ(CodeTotal2777(aout), "");
  EcrireValeurRCM("31/08/2018_TOTAL_APAYER", "", Currency::DepuisEntier(70));
  EXPECT_EQ(ParametresEDIPaiement2777(aout, EncodeDate(2018, 12, 31)).APayer, 70);
  // The form follows the payment date: the same end date gave "2777" for September.
  EXPECT_EQ(ParametresEDIPaiement2777(aout, EncodeDate(2018, 12, 31)).Cerfa2777, "2777D");
}

TEST(SirenEDI2777, Lettres) {
  EXPECT_EQ(ControlerSirenEDI2777("12345678A"), "L'identifiant SIREN alphanumérique n'est pas accepté dans cette téléprocédure EDI !");
  // An empty SIREN passes as well, since this check refuses letters and not a missing number.
  EXPECT_EQ(ControlerSirenEDI2777("123456789"), "");
  EXPECT_EQ(ControlerSirenEDI2777(""), "");
}

KEL_INSTANCIER_MAGASINS(Paiement2777);

}  // namespace
}  // namespace kel
