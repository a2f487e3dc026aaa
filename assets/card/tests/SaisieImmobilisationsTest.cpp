// The asset card's record rules on a real dossier on each store: the presets of a creation (a credit note of
// -1 500, nothing on a browsing row), the test of a taken number in the shared table and in the base, and the
// current value of an asset.
#include <gtest/gtest.h>

#include "assets/card/SaisieImmobilisations.h"
#include "assets/maintenance/tests/OutilsMaintenanceTest.h"

namespace kel {
namespace {

using namespace test_immo;

class TSaisieImmobilisationsTest : public TMaintenanceTest {
protected:
  static TKELTable& Immo() { return *DataModuleBDDImmo().TableIMMOBILISATIONS(); }
};

TEST_P(TSaisieImmobilisationsTest, PrereglagesDUnAvoir) {
  ASSERT_TRUE(Ouvert());
  TPrereglagesImmo p;
  p.DateImmo = EncodeDate(2024, 5, 15);
  p.BaseImmo = C(-1500);
  p.CompteImmo = "21830000";
  p.LibelleImmo = "Ordinateur";
  p.LibelleFourImmo = "Fournisseur";
  p.MontantTVAImmo = C(300);
  p.DaaID = 12;
  Actif("A1");
  // A browsing row takes nothing.
  EXPECT_FALSE(AppliquerPrereglagesImmo(Immo(), p));
  KELBdd::AjouterEnreg(Immo());
  Immo().FieldByName("IM_NUM").SetAsString("N1");
  Immo().FieldByName("IM_STRUCT").SetAsString("N1");
  ASSERT_TRUE(AppliquerPrereglagesImmo(Immo(), p));
  KELBdd::ValiderEnreg(Immo());
  EXPECT_EQ(Lignes("SELECT IM_NEG, IM_VAL, IM_ECO_BASE, IM_FIS_BASE, IM_TVA, IM_NPCI, IM_LIB, IM_FOUR, IM_DAA_ID, "
                   "IM_DATE, IM_ECO_DATE, IM_FIS_DATE FROM IMMOBILISATIONS WHERE IM_NUM = 'N1'"),
            std::vector<std::string>{"True|1500|1500|1500|300|21830000|Ordinateur|Fournisseur|12|15/05/2024|15/05/2024|15/05/2024"});
  // A positive amount is no credit note.
  Immo().Edit();
  p.BaseImmo = C(800);
  AppliquerPrereglagesImmo(Immo(), p);
  KELBdd::ValiderEnreg(Immo());
  EXPECT_EQ(Lignes("SELECT IM_NEG, IM_VAL FROM IMMOBILISATIONS WHERE IM_NUM = 'N1'"), std::vector<std::string>{"False|800"});
}

TEST_P(TSaisieImmobilisationsTest, NumeroPrisEtValeurActuelle) {
  ASSERT_TRUE(Ouvert());
  Actif("A1");
  EXPECT_TRUE(NumeroImmoExiste("A1"));
  EXPECT_FALSE(NumeroImmoExiste("A2"));
  // A row stored by another window, not yet in the shared table.
  Sql("INSERT INTO IMMOBILISATIONS (IM_NUM, IM_STRUCT) VALUES ('B1', 'B1')");
  EXPECT_TRUE(NumeroImmoExiste("B1"));
  // The shared table stays on its row and its index.
  Immo().SetIndexName("IM_STRUCT_NUM");
  ASSERT_TRUE(Immo().Locate("IM_NUM", {Variant("A1")}, {}));
  EXPECT_TRUE(NumeroImmoExiste("B1"));
  EXPECT_EQ(Immo().FieldByName("IM_NUM").AsString(), "A1");
  EXPECT_EQ(Immo().IndexName(), "IM_STRUCT_NUM");
  Immo().SetIndexName("PrimaryKey");
  EXPECT_EQ(ValeurActuelleImmo(C(900), C(1000)), C(1000));
  EXPECT_EQ(ValeurActuelleImmo(C(1000), C(900)), C(1000));
  EXPECT_EQ(ValeurActuelleImmo(C(700), C(700)), C(700));
}

KEL_INSTANCIER_MAGASINS(TSaisieImmobilisationsTest);

}  // namespace
}  // namespace kel
