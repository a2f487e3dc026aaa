// The forecast of the instalments on a dossier (exercise 2024): an instalment never generated forecast from the
// statement, the amount to pay of one generated (imputations beyond what is due, a reduced amount chosen), the
// ticks, the contribution, next year's due dates, and the print table read back.
#include <gtest/gtest.h>

#include "dossier/DataModuleBDDCommun.h"
#include "yearend/corporatetax/instalments/RecapPreviAcompteIS.h"
#include "yearend/corporatetax/tests/DossierISTest.h"

namespace kel {
namespace {

class RecapPreviAcompteIS : public TDossierISTest {
protected:
  void SetUp() override {
    TDossierISTest::SetUp();
    if (!Ouvert()) return;
    Sql("DELETE FROM IS_BDX", "DB_D_REVISION");
  }
  static void Cle(const std::string& Code, const std::string& Valeur) {
    Sql(Format("INSERT INTO IS_BDX (IB_CODE, IB_VALEUR) VALUES (%s, %s)", L(Code), Valeur), "DB_D_REVISION");
  }
  static void Texte(const std::string& Code, const std::string& T) {
    Sql(Format("INSERT INTO IS_BDX (IB_CODE, IB_TEXTE) VALUES (%s, %s)", L(Code), L(T)), "DB_D_REVISION");
  }
  static Currency E(int64_t Euros) { return Currency::DepuisEntier(Euros); }
};

TEST_P(RecapPreviAcompteIS, LignesDesQuatreAcomptes) {
  ASSERT_TRUE(Ouvert());
  // The statement: 38,120 at 15 % and 61,880 at 25 %, a quarter each: 1,430 + 3,868.
  Cle("BEN_TAUX2", "38120");
  Cle("TAUX_2", "15");
  Cle("BEN_TAUX4", "61880");
  Cle("TAUX_4", "25");
  // Instalment 2: 10,000 due, 12,000 imputed, nothing chosen.
  Texte("AIS_DATE_ACOMPTE_2", "15/06/2024");
  Cle("AIS_BASE_4_2", "40000");
  Cle("AIS_TAUX_4_2", "6.25");
  Cle("AIS_REGUL_2", "7500");
  Cle("AIS_REPORT_2", "12000");
  Cle("AIS_IS_2", "17500");
  Texte("AIS_COCHE_IS_2", "x");
  // Instalment 3: 10,000 due, 4,000 chosen; the contribution 30,000 at 0.825 % and 10 of regularisation.
  Cle("AIS_BASE_4_3", "160000");
  Cle("AIS_TAUX_4_3", "6.25");
  Cle("AIS_PAYER_3", "4000");
  Cle("AIS_CONTRIB_BASE_3", "30000");
  Cle("AIS_CONTRIB_TAUX_3", "0.825");
  Cle("AIS_REGUL_CS_3", "10");
  Texte("AIS_COCHE_IS_3", "X");
  Texte("AIS_COCHE_CS_3", "X");
  // Instalment 4: 2,500 due, 12,000 chosen: nothing reduced, left empty.
  Cle("AIS_BASE_4_4", "40000");
  Cle("AIS_TAUX_4_4", "6.25");
  Cle("AIS_PAYER_4", "12000");
  EXPECT_EQ(TitreRecapPreviAcomptesIS(true), "Edition de la récapitulation prévisionnelle des acomptes IS 2024");
  const std::vector<TLigneRecapAcompteIS> l = ConstruireRecapPreviAcomptesIS(true);
  ASSERT_EQ(l.size(), 4U);
  EXPECT_EQ(l[0].DateAcompte, "Acompte au 15/03/2024");
  EXPECT_EQ(l[0].ISAPayer, E(5298));
  EXPECT_EQ(l[1].ISAPayer, E(-2000));
  EXPECT_EQ(l[1].IS, E(17500));
  EXPECT_EQ(l[1].Imputation, E(12000));
  EXPECT_FALSE(l[1].CocheIS);
  EXPECT_EQ(l[2].ISAPayer, E(4000));
  EXPECT_EQ(l[2].CSAPayer, Currency::DepuisDouble(257.5));
  EXPECT_TRUE(l[2].CocheIS && l[2].CocheCS);
  EXPECT_FALSE(l[3].ISAPayer.has_value());
  EXPECT_EQ(Lignes("SELECT DATE_ACOMPTE, IS_A_PAYER FROM TMP_IS_RECAP_ACOMPTE ORDER BY CODE_ACOMPTE", "DB_TEMP"),
            (V{"Acompte au 15/03/2024|5298", "Acompte au 15/06/2024|-2000", "Acompte au 15/09/2024|4000", "Acompte au 15/12/2024|"}));

  // Year N+1: instalments 5 to 8 on next year's dates, each forecast from the statement.
  const std::vector<TLigneRecapAcompteIS> n1 = ConstruireRecapPreviAcomptesIS(false);
  ASSERT_EQ(n1.size(), 4U);
  EXPECT_EQ(n1[0].DateAcompte, "Acompte au 15/03/2025");
  EXPECT_EQ(n1[3].DateAcompte, "Acompte au 15/12/2025");
  EXPECT_EQ(n1[3].ISAPayer, E(5298));
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM TMP_IS_RECAP_ACOMPTE", "DB_TEMP"), V{"4"});
}

KEL_INSTANCIER_MAGASINS(RecapPreviAcompteIS);

}  // namespace
}  // namespace kel
