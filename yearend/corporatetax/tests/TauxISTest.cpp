// The instalment total of the current exercise from IS_BDX, the split of the profit by scale with the dossier's
// or the firm's rates, the reduced-rate ceiling by revision date and the check and update of the dossier's
// rates, on each store.
#include <gtest/gtest.h>

#include "foundation/log/EGestion.h"
#include "yearend/corporatetax/AcomptesIS.h"
#include "yearend/corporatetax/tests/DossierISTest.h"

namespace kel {
namespace {

class TauxIS : public TDossierISTest {
protected:
  void SetUp() override {
    TDossierISTest::SetUp();
    if (!Ouvert()) return;
    Sql("DELETE FROM IS_BDX", "DB_D_REVISION");
    Sql("DELETE FROM CALCUL_IMPOT", "DB_D_REVISION");
    Sql("DELETE FROM CALCUL_IMPOT", "DB_C_REVISION");
    Sql("INSERT INTO CALCUL_IMPOT (CALC_TX_CONTRIB, CALC_TX_REDUIT, CALC_TX_NORMAL, CALC_TX_NORMAL_2019, CALC_TX_NORMAL_2020, "
        "CALC_TX_NORMAL_2021, CALC_TX_NORMAL_2022, CALC_TAUX_AMP_2021) VALUES ('3,3', '15', '33,3333', '31', '28', '26,5', "
        "'25', 27.5)",
        "DB_C_REVISION");
    Revision(EncodeDate(2024, 12, 31));
  }
  static void Cle(const std::string& Code, const std::string& Valeur) {
    Sql(Format("INSERT INTO IS_BDX (IB_CODE, IB_VALEUR) VALUES (%s, %s)", L(Code), Valeur), "DB_D_REVISION");
  }
  static void TauxDossier(const std::string& Colonnes, const std::string& Valeurs) {
    Sql("DELETE FROM CALCUL_IMPOT", "DB_D_REVISION");
    Sql("INSERT INTO CALCUL_IMPOT (" + Colonnes + ") VALUES (" + Valeurs + ")", "DB_D_REVISION");
  }
};

TEST_P(TauxIS, TotalDesAcomptes) {
  ASSERT_TRUE(Ouvert());
  EXPECT_EQ(TotalAcomptesExercice(), 0);
  // 1: computed 1 000 above the 800 paid: 800; 2: computed 250,40 below 300 paid, less 50 of deductions: 200,40;
  // 3: 0 paid: the computed 100,5 plus 10 of regularisation; 4: nothing. A fifth instalment falls in 2025.
  Cle("AIS_PAYER_1", "800");
  Cle("AIS_BASE_1_1", "4000");
  Cle("AIS_TAUX_1_1", "25");
  Cle("AIS_PAYER_2", "300");
  Cle("AIS_BASE_2_2", "1001.6");
  Cle("AIS_TAUX_2_2", "25");
  Cle("AIS_IFA_2005_2", "20");
  Cle("AIS_RECHERCHE_2", "30");
  Cle("AIS_PAYER_3", "0");
  Cle("AIS_BASE_4_3", "402");
  Cle("AIS_TAUX_4_3", "25");
  Cle("AIS_REGUL_3", "10");
  Cle("AIS_BASE_1_5", "1000000");
  Cle("AIS_TAUX_1_5", "25");
  // 800 + 200,40 = 1 000,40 -> 1 000; + 110,50 -> 1 111 (halves away from zero).
  EXPECT_EQ(TotalAcomptesExercice(), 1111);
  EXPECT_TRUE(ValeursTableISIdentiques("AIS_TAUX_1_1", "AIS_TAUX_2_2"));
  EXPECT_FALSE(ValeursTableISIdentiques("AIS_TAUX_1_1", "AIS_ABSENTE"));
  EXPECT_EQ(MontantBaseTaux("AIS_BASE_2_2", "AIS_TAUX_2_2"), Currency::DepuisDouble(250.4));
  Sql("UPDATE IS_BDX SET IB_TEXTE = 'abc' WHERE IB_CODE = 'AIS_PAYER_1'", "DB_D_REVISION");
  EXPECT_THROW(LireValeurTableIS("AIS_PAYER_1", "IB_TEXTE"), EGestion);
}

TEST_P(TauxIS, RepartitionDuBenefice) {
  ASSERT_TRUE(Ouvert());
  using B = TBaremeCalculIS;
  const Currency r700 = Currency::DepuisEntier(700000);
  // Another scale than the dossier's (2024: from 2022): the firm's rates.
  TRepartitionIS r = RepartirBeneficeTaux(B::tbc2019, 0, Currency(), Currency(), r700);
  EXPECT_EQ(r.BaseTauxNormalReduit, Currency::DepuisEntier(500000));
  EXPECT_EQ(r.BaseTauxPlein, Currency::DepuisEntier(200000));
  EXPECT_DOUBLE_EQ(r.TauxNormalReduit, 28);
  EXPECT_DOUBLE_EQ(r.TauxPlein, 31);
  // Below the threshold, less the reduced-rate base; a reduced-rate base above the threshold: nothing.
  r = RepartirBeneficeTaux(B::tbc2018, 0, Currency(), Currency::DepuisEntier(38120), Currency::DepuisEntier(100000));
  EXPECT_EQ(r.BaseTauxNormalReduit, Currency::DepuisEntier(61880));
  EXPECT_EQ(r.BaseTauxPlein, Currency());
  r = RepartirBeneficeTaux(B::tbc2018, 0, Currency(), Currency::DepuisEntier(600000), r700);
  EXPECT_EQ(r.BaseTauxNormalReduit, Currency());
  EXPECT_EQ(r.BaseTauxPlein, Currency());
  // Prorated threshold: six months of 2024 halve 500 000.
  r = RepartirBeneficeTaux(B::tbc2019, EncodeDate(2024, 6, 30), Currency(), Currency(), r700);
  EXPECT_EQ(r.BaseTauxNormalReduit, Currency::DepuisEntier(250000));
  // The dossier's scale reads the dossier's rates; 2022 on takes the 10 % base off and no full rate.
  TauxDossier("CALC_TAUX3, CALC_TAUX4", "30, 24");
  r = RepartirBeneficeTaux(B::tbcAPartir2022, 0, Currency::DepuisEntier(1000), Currency::DepuisEntier(42500), r700);
  EXPECT_EQ(r.BaseTauxNormalReduit, Currency::DepuisEntier(700000 - 42500 - 1000));
  EXPECT_EQ(r.BaseTauxPlein, Currency());
  EXPECT_DOUBLE_EQ(r.TauxNormalReduit, 24);
  EXPECT_DOUBLE_EQ(r.TauxPlein, 0);
  // 2017 without the dossier's option: all at the full rate.
  r = RepartirBeneficeTaux(B::tbc2017, 0, Currency(), Currency(), r700);
  EXPECT_EQ(r.BaseTauxPlein, r700);
  EXPECT_EQ(r.BaseTauxNormalReduit, Currency());
}

TEST_P(TauxIS, PlafondEtControleDesTaux) {
  ASSERT_TRUE(Ouvert());
  EXPECT_EQ(PlafondTauxReduit(false, EncodeDate(2022, 6, 30)), 42500);  // revision date 31/12/2024
  EXPECT_EQ(PlafondTauxReduit(true, EncodeDate(2022, 6, 30)), 38120);
  EXPECT_EQ(PlafondTauxReduit(true, EncodeDate(2022, 12, 31)), 42500);
  Revision(EncodeDate(2022, 6, 30));
  EXPECT_EQ(PlafondTauxReduit(false, EncodeDate(2022, 6, 30)), 38120);
  Revision(EncodeDate(2024, 12, 31));

  std::string message;
  TauxDossier("CALC_TAUX, CALC_TAUX2, CALC_TAUX3, CALC_TAUX4", "3.3, 15, 0, 25.004");
  EXPECT_FALSE(ControlerTauxIS(message));
  EXPECT_EQ(message, "");
  TauxDossier("CALC_TAUX, CALC_TAUX2, CALC_TAUX3, CALC_TAUX4", "3.3, 10, 0, 26");
  EXPECT_TRUE(ControlerTauxIS(message));
  EXPECT_EQ(message, "Les taux indiqués sur ce dossier sont différents du paramètrage commun : \nTaux réduit : 10% "
                     "(paramètrage commun : 15%)\nTaux normal 25 : 26% (paramètrage commun : 25%)\n");
  MettreAJourTauxIS();
  EXPECT_FALSE(ControlerTauxIS(message));
  EXPECT_EQ(Lignes("SELECT CALC_TAUX2, CALC_TAUX4 FROM CALCUL_IMPOT", "DB_D_REVISION"), (V{"15|25"}));
}

KEL_INSTANCIER_MAGASINS(TauxIS);

}  // namespace
}  // namespace kel
