// The grouping detail table behind a box, built by the booklet detail generator over a balance given by hand:
// its added columns, the stored lines merged (a line on an account of the table overriding that account's
// line, the others appended every 1000), the lines of groupings with their extra-accounting values (long
// codes shortened, "BIC_2058A_XG" never valued, the computed ones in N), the totals and the deletion of an
// entered line only.
#include <gtest/gtest.h>

#include "accounting/ValeursRevision.h"
#include "booklet/engine/U_Generation.h"
#include "foundation/log/EGestion.h"
#include "yearend/corporatetax/TableDetailIS.h"
#include "yearend/corporatetax/tests/DossierISTest.h"

namespace kel {
namespace {

class TableDetailIS : public TDossierISTest {
protected:
  void SetUp() override {
    TDossierISTest::SetUp();
    if (!Ouvert()) return;
    Regroupement("BIC_2058A_WQ", "F[6811...] + F[6812...]", "", "Réintégrations diverses");
    for (const char* c : {"681100", "681200"}) Compte(c);
    PreparerSansBalance(ES);
    Solde(ES, "681100", 0, 300, 0);
    Solde(ES, "681200", 0, 40, 0);
    ES.FListeRegroup = {"BIC_2058A_WQ"};
    ES.Executer();
    ASSERT_EQ(ES.FListeErreurs, V{});
  }
  static V Table() {
    return Lignes("SELECT VRE_NUM, COMPTE, INTITULE, N, MT_SAISIE, IS_REF, IS_CODE_EC, IS_TX_XA FROM TMP_DETAIL_IS ORDER BY "
                  "VRE_NUM",
                  "DB_TEMP");
  }
  TGenerationES ES;
};

TEST_P(TableDetailIS, LignesStockeesFusionneesOuAjoutees) {
  ASSERT_TRUE(Ouvert());
  GenererTableRegroupement("TMP_DETAIL_IS", "BIC_2058A_WQ", ES);
  EXPECT_EQ(DernierNumeroDetail("TMP_DETAIL_IS"), 2000);
  EXPECT_EQ(TotalCalculeDetail("TMP_DETAIL_IS"), Currency::DepuisEntier(340));
  LigneIS("WQ", "681100", "Sur le compte", "250", "SU");
  LigneIS("WQ", "", "Saisie", "15", "SW");
  LigneIS("WQ", "999999", "Compte absent du détail", "5");
  LigneIS("WQ", "", "Autre formulaire", "1", "", "", "2033-B");
  LigneIS("XG", "", "Autre case", "1");
  ChargerLignesImpotSociete("WQ", "2058-A", "TMP_DETAIL_IS");
  EXPECT_EQ(Table(), (V{"1000|681100|Libellé 681100|300|250|WQ|SU|", "2000|681200|Libellé 681200|40||||",
                        "3000||Saisie||15|WQ|SW|", "4000||Compte absent du détail||5|WQ||"}));
  // Entered amounts where there are, computed ones elsewhere.
  EXPECT_EQ(TotalSaisiDetail("TMP_DETAIL_IS"), Currency::DepuisEntier(250 + 40 + 15 + 5));
  EXPECT_TRUE(DetailAvecComptes("TMP_DETAIL_IS"));

  // Only an entered line goes.
  EXPECT_FALSE(SupprimerLigneDetailSaisie("TMP_DETAIL_IS", 1000));
  EXPECT_FALSE(SupprimerLigneDetailSaisie("TMP_DETAIL_IS", 9000));
  EXPECT_TRUE(SupprimerLigneDetailSaisie("TMP_DETAIL_IS", 3000));
  EXPECT_EQ(Table().size(), 3U);

  // A second build starts afresh.
  GenererTableRegroupement("TMP_DETAIL_IS", "BIC_2058A_WQ", ES);
  EXPECT_EQ(Table(), (V{"1000|681100|Libellé 681100|300||||", "2000|681200|Libellé 681200|40||||"}));
}

TEST_P(TableDetailIS, LignesDeRegroupements) {
  ASSERT_TRUE(Ouvert());
  Regroupement("BIC_2058A_WE_IMMO", "0", "STAT_IMMO", "Amortissements");
  Regroupement("BIC_2058A_WD", "0", "", "Avantages");
  Regroupement("BIC_2058A_XG", "0", "STAT_XG", "Déductions");
  Regroupement("BIC_2058A_WB", "0", "", "Rémunération");
  ExtraComptable("STAT_IMMO", 0, "70");
  ExtraComptable("BIC_2058A_WD", 0, "12");
  ExtraComptable("STAT_XG", 0, "99");
  GenererTableRegroupement("TMP_DETAIL_IS", "BIC_2058A_WQ", ES);
  AjouterLignesRegroupements("TMP_DETAIL_IS", {"BIC_2058A_WE_IMMO", "BIC_2058A_WD", "BIC_2058A_XG", "BIC_2058A_WB"}, "WE");
  EXPECT_EQ(Table(), (V{"1000|681100|Libellé 681100|300||||", "2000|681200|Libellé 681200|40||||",
                        "3000|2058A_WE_IMMO|Amortissements|70||WE||", "4000|BIC_2058A_WD|Avantages||12|WE||",
                        "5000|BIC_2058A_XG|Déductions|||WE||", "6000|BIC_2058A_WB|Rémunération|||WE||"}));
  // Box 316 takes its WB, WC and WD values as computed amounts.
  GenererTableRegroupement("TMP_DETAIL_IS", "BIC_2058A_WQ", ES);
  AjouterLignesRegroupements("TMP_DETAIL_IS", {"BIC_2058A_WD"}, "316");
  EXPECT_EQ(Table().back(), "3000|BIC_2058A_WD|Avantages|12||316||");
  EXPECT_THROW(AjouterLignesRegroupements("TMP_DETAIL_IS", {"BIC_INCONNU"}, "WE"), EGestion);
}

// The total a box's screens check against: "WQ" without sub-totals and its grouping's line valued from the
// computed table, "XG" counting a 477 account's N-1.
TEST_P(TableDetailIS, TotalRecalcule) {
  ASSERT_TRUE(Ouvert());
  Regroupement("BIC_2058A_XG", "F[477...] + F[6990...]", "", "Déductions diverses");
  for (const char* c : {"477000", "699000"}) Compte(c);
  Solde(ES, "477000", 0, 1000, 0);
  Solde(ES, "477000", 1, 60, 0);
  Solde(ES, "699000", 0, 7, 0);
  ES.FNomTable = "TMP_REGROUP_IS";
  ES.SansProgression = false;  // the run that writes its result table
  ES.FListeRegroup = {"BIC_2058A_WQ", "BIC_2058A_XG"};
  ES.Executer();
  ASSERT_EQ(ES.FListeErreurs, V{});
  LigneIS("XG", "", "Saisie", "3");
  EXPECT_EQ(TotalRecalculeLigneIS("TMP_IS_REF", "BIC_2058A_XG", "XG", "", {}, ES, "2058-A"), Currency::DepuisEntier(60 + 7 + 3));
  // "WQ": the account lines go, its own grouping line takes the computed 340 (no extra-accounting value is read
  // for it) and the stored line on 681200, whose account line is gone, comes as an entered one.
  LigneIS("WQ", "681200", "Sur le compte", "10");
  EXPECT_EQ(TotalRecalculeLigneIS("TMP_IS_REF", "", "WQ", "BIC_2058A_WQ", {"BIC_2058A_WQ"}, ES, "2058-A"),
            Currency::DepuisEntier(340 + 10));
}

KEL_INSTANCIER_MAGASINS(TableDetailIS);

}  // namespace
}  // namespace kel
