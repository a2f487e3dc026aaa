// The table of the 2058-A detail print rebuilt from a loaded form, read back by SQL: the print order, a single
// result row when XN and XO are both 0, the entered-value row of ZL, box XG's lines (a 6990 account's sub-box
// "ZI", a 477 account's N-1), an account 6582 left out on the former chart, K7's codes outside the print order,
// the sub-lines of XW, and the error of a grouping missing from the form's result table.
#include <gtest/gtest.h>

#include "foundation/log/EGestion.h"
#include "yearend/corporatetax/addbacks/EditionIS2058A.h"
#include "yearend/corporatetax/addbacks/tests/Formulaire2058ATest.h"

namespace kel {
namespace {

class EditionIS2058A : public TFormulaire2058ATest {
protected:
  static V Table(const std::string& Filtre = "") {
    return Lignes("SELECT ORDRE, IS_REF, CPT_CODE, CPT_LIB, N, MT_SAISIE, IS_LIB, IS_CODE_EC FROM TMP_ED_IS " + Filtre +
                      " ORDER BY CODE_ED_IS",
                  "DB_TEMP");
  }
};

TEST_P(EditionIS2058A, LignesDesCases) {
  ASSERT_TRUE(Ouvert());
  for (const char* c : {"477000", "699000", "658200"}) Compte(c);
  Solde(F->GenerationES(), "477000", 0, 1000, 0);
  Solde(F->GenerationES(), "477000", 1, 60, 0);
  Solde(F->GenerationES(), "699000", 0, 7, 0);
  Solde(F->GenerationES(), "658200", 0, 40, 0);
  Calcule("BIC_2058B_YN", 30);
  Saisi("BIC_2058A_ZL", "1200");
  Saisi("BIC_2058A_XG", "70");
  LigneIS("XG", "", "Saisie XG", "3", "X9");
  Saisi("BIC_2058A_WQ", "40");
  LigneIS("WQ", "658200", "Dons", "40", "SU");
  Saisi("BIC_2058A_WL2", "15");
  LigneIS("WL2", "", "Quote-part", "15");
  LigneIS("L7", "", "Autre quote-part", "4");
  F->ChargementRegroupement(false);
  int avance = 0;
  RemplirTableEdition2058A(*F, [&avance] { ++avance; });
  EXPECT_EQ(avance, NbCases2058A);

  EXPECT_EQ(Table("WHERE IS_REF IN ('WA', 'WR', 'XN', 'XO')"),
            (V{"1|WA|||0||Libellé BENEFICE|", "22|WR|||70||Libellé REINTEGRATIONS|",
               "48|XN|||1200||Libellé BENEFICE_FISCAL|"}));
  EXPECT_EQ(Table("WHERE IS_REF = 'WI'"), (V{"7|WI|||30||Libellé BIC_2058B_YN|"}));
  EXPECT_EQ(Table("WHERE IS_REF = 'ZL'"), (V{"44|ZL||||1200|Libellé BIC_2058A_ZL|"}));
  // XG: the entered line first (no account), then by account.
  EXPECT_EQ(Table("WHERE IS_REF = 'XG'"), (V{"39|XG||Saisie XG||3|Libellé BIC_2058A_XG|X9",
                                              "39|XG|477000|Libellé 477000|60||Libellé BIC_2058A_XG|",
                                              "39|XG|699000|Libellé 699000|7||Libellé BIC_2058A_XG|ZI"}));
  // 6582 is not printed on the former chart, with its line.
  EXPECT_EQ(Table("WHERE IS_REF = 'WQ'"), V{});
  EXPECT_EQ(Table("WHERE IS_REF IN ('WL2', 'L7')"), (V{"0|WL2||Quote-part||15|Libellé BIC_2058A_WL2|",
                                                        "0|L7||Autre quote-part||4|Libellé BIC_2058A_L7|"}));
  // Entered boxes without value nor line, and computed ones at 0, give nothing.
  EXPECT_EQ(Table("WHERE IS_REF IN ('WB', 'XY', 'XE', 'I8')"), V{});

  // Rebuilt afresh: ZL blank gives no row, and with XN and XO both 0 the result is one XN row at 0.
  Sql("DELETE FROM EXTRA_COMPTABLE WHERE EC_CODE = 'BIC_2058A_ZL'");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
  F->ChargementRegroupement(false);
  RemplirTableEdition2058A(*F);
  EXPECT_EQ(Table("WHERE IS_REF = 'ZL'"), V{});
  EXPECT_EQ(Table("WHERE IS_REF IN ('XN', 'XO')"), (V{"48|XN|||0||Libellé BENEFICE_FISCAL|"}));
}

TEST_P(EditionIS2058A, RegroupementAbsentDuCalcul) {
  ASSERT_TRUE(Ouvert());
  F->ChargementRegroupement(false);
  Sql("DELETE FROM TMP_REGROUP_IS WHERE REG_CODE = 'BIC_2058B_YN'", "DB_TEMP");
  try {
    RemplirTableEdition2058A(*F);
    FAIL() << "pas d'erreur";
  } catch (const EGestion& e) {
    EXPECT_EQ(std::string(e.what()), "Regroupement \"BIC_2058B_YN\" non trouvé !");
  }
  // The rows of the boxes before XW stay.
  EXPECT_EQ(Table("WHERE IS_REF = 'WA'").size(), 1U);
}

KEL_INSTANCIER_MAGASINS(EditionIS2058A);

}  // namespace
}  // namespace kel
