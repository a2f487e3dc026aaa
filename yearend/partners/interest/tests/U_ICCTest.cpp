// The interest table on a real dossier: the capital and account rows, the days between capital dates, the paid-up
// ceiling shared among the managing partners, what is ignored, a second run, the maximum rate of the month and
// the recoveries from the ledger.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/U_KELQuery.h"
#include "foundation/KELValSQL.h"
#include "yearend/partners/interest/U_ICC.h"
#include "yearend/partners/interest/tests/ICCTestCommun.h"

namespace kel {
namespace {

class TableICC : public TDossierICCTest {
 protected:
  static std::string Mt(TField& F) { return F.IsNull() ? "-" : KELValSQL::Monnaie(Currency::DepuisDouble(F.AsFloat())); }
  // TMP_ICC read back from the temporary database, "date|account|debit|credit|liber|balance|deductible|days|nombre|
  // deductible nombre|label|movement".
  static std::vector<std::string> Table() {
    std::vector<std::string> r;
    for (std::unique_ptr<TKELQuery> q =
             KELBdd::CreerRequete("DB_TEMP", "SELECT * FROM TMP_ICC ORDER BY ICC_DATE_OPE, ICC_CPT_CODE");
         !q->Eof(); q->Next()) {
      TField& ecr = q->FieldByName("ICC_MVT_ECR");
      r.push_back(Format("%s|%s|%s|%s|%s|%s|%s|%d|%s|%s|%s|%s", DateToStr(q->FieldByName("ICC_DATE_OPE").AsDateTime()),
                         q->FieldByName("ICC_CPT_CODE").AsString(), Mt(q->FieldByName("ICC_DEBIT")),
                         Mt(q->FieldByName("ICC_CREDIT")), Mt(q->FieldByName("ICC_LIBER")), Mt(q->FieldByName("ICC_SOLDECC")),
                         Mt(q->FieldByName("ICC_BASE_DED")), q->FieldByName("ICC_NBJ").AsInteger(),
                         Mt(q->FieldByName("ICC_NBR_SOLDE")), Mt(q->FieldByName("ICC_NBR_MAXDED")),
                         q->FieldByName("ICC_MVT_LIB").AsString(),
                         ecr.IsNull()      ? "-"
                         : ecr.AsBoolean() ? "V"
                                           : "F"));
    }
    return r;
  }
};

TEST_P(TableICC, SansDonneesTableVide) {
  ASSERT_TRUE(Ouvert());
  Gere("45501", true, 3);
  EXPECT_TRUE(CalculerTableICC(true).empty());
  EXPECT_TRUE(Table().empty());
}

// Two managing partners over the ceiling share it by their balances, the other partner's balance is deductible in
// full; a movement day splits the capital's days; a rate of 0 and an unmanaged account bring no movement, the first
// still gets zero rows. A second run gives the same table.
TEST_P(TableICC, PlafondPartageEntreDirigeants) {
  ASSERT_TRUE(Ouvert());
  Gere("45501", true, 3);
  Gere("45502", true, 3);
  Gere("45503", false, 3);
  Gere("45504", true, 0);
  Capital(2024, 1, 1, 1000, 0, 1000);
  Mvt("45501", 2024, 1, 1, 0, 500, "Apport A");
  Mvt("45502", 2024, 1, 1, 0, 1500, "Apport B");
  Mvt("45503", 2024, 1, 1, 0, 700, "Apport C");
  Mvt("45501", 2024, 7, 1, 0, 500, "Second apport");
  Mvt("45504", 2024, 3, 1, 0, 999, "Taux nul");
  Mvt("45599", 2024, 5, 1, 0, 50, "Non géré");
  const std::vector<std::string> attendu{"01/01/2024||1000|0|1000|2000|1500|182|0|0||-",
                                         "01/01/2024|45501|0|500|0|500|375|182|91000|68250|Apport A|V",
                                         "01/01/2024|45502|0|1500|0|1500|1125|182|273000|204750|Apport B|V",
                                         "01/01/2024|45503|0|700|0|700|700|182|127400|127400|Apport C|V",
                                         "01/01/2024|45504|0|0|0|0|0|182|0|0||-",
                                         "01/07/2024||0|0|1000|2500|1500|184|0|0||-",
                                         "01/07/2024|45501|0|1000|0|1000|600|184|184000|110400|Second apport|V",
                                         "01/07/2024|45502|0|1500|0|1500|900|184|276000|165600||-",
                                         "01/07/2024|45503|0|700|0|700|700|184|128800|128800||-",
                                         "01/07/2024|45504|0|0|0|0|0|184|0|0||-"};
  EXPECT_EQ(CalculerTableICC(true).size(), attendu.size());
  EXPECT_EQ(Table(), attendu);
  CalculerTableICC(true);
  EXPECT_EQ(Table(), attendu);
}

// An increase paid up in part: no ceiling until the paid-up amounts reach the capital, so a managing partner's
// positive balance has no deductible part; a movement after the revision date counts no day; debits lower the
// balance; an amount to the ten-thousandth keeps its shares rounded to four decimals.
TEST_P(TableICC, CapitalNonLibereEtDatesHorsPeriode) {
  ASSERT_TRUE(Ouvert());
  Revision(EncodeDate(2024, 11, 30));
  Gere("45501", true, 5);
  Gere("45502", true, 5);
  Capital(2024, 1, 1, 1000, 0, 400);
  Capital(2024, 10, 1, 0, 0, 600);
  Mvt("45501", 2024, 1, 1, 0, 2000);
  Mvt("45502", 2024, 1, 1, 0, 1000);
  Mvt("45501", 2024, 11, 1, 500, 0);
  Mvt("45502", 2024, 11, 30, 0, 1);
  Mvt("45502", 2024, 12, 1, 0, 100);
  const std::vector<std::string> attendu{"01/01/2024||1000|0|0|3000|0|274|0|0||-",
                                         "01/01/2024|45501|0|2000|0|2000|0|274|548000|0|Mvt|V",
                                         "01/01/2024|45502|0|1000|0|1000|0|274|274000|0|Mvt|V",
                                         "01/10/2024||0|0|1000|3000|1500|31|0|0||-",
                                         "01/10/2024|45501|0|2000|0|2000|1000|31|62000|31000||-",
                                         "01/10/2024|45502|0|1000|0|1000|500|31|31000|15500||-",
                                         "01/11/2024||0|0|1000|2500|1500|29|0|0||-",
                                         "01/11/2024|45501|500|2000|0|1500|900|29|43500|26100|Mvt|V",
                                         "01/11/2024|45502|0|1000|0|1000|600|29|29000|17400||-",
                                         "30/11/2024||0|0|1000|2501|1500|1|0|0||-",
                                         "30/11/2024|45501|500|2000|0|1500|899.6401|1|1500|899.6401||-",
                                         "30/11/2024|45502|0|1001|0|1001|600.3599|1|1001|600.3599|Mvt|V",
                                         "01/12/2024||0|0|1000|2601|1500|0|0|0||-",
                                         "01/12/2024|45501|500|2000|0|1500|865.0519|0|0|0||-",
                                         "01/12/2024|45502|0|1101|0|1101|634.9481|0|0|0|Mvt|V"};
  CalculerTableICC(true);
  EXPECT_EQ(Table(), attendu);
}

TEST_P(TableICC, TauxMaxiDuMoisDeRevision) {
  ASSERT_TRUE(Ouvert());
  EXPECT_EQ(TauxMaxiDeductible(), Currency());
  TauxMax(2024, 11, 30, 4.5);
  TauxMax(2025, 1, 1, 6);
  EXPECT_EQ(TauxMaxiDeductible(), Currency()) << "aucune ligne en décembre 2024";
  TauxMax(2024, 12, 31, 5.87);
  EXPECT_EQ(TauxMaxiDeductible(), Currency::DepuisDouble(5.87));
  Revision(EncodeDate(2024, 11, 15));
  EXPECT_EQ(TauxMaxiDeductible(), Currency::DepuisDouble(4.5));
}

// The movements come from the ledger up to the revision date, with no lower bound; an account without line is
// left without movement. The capital comes from its accounts' range; with no line the history stays.
TEST_P(TableICC, RecuperationsDepuisLaCompta) {
  ASSERT_TRUE(Ouvert());
  Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"BQ\", \"Banque\", 3)");
  Revision(EncodeDate(2024, 6, 30));
  Ligne("BQ", 2023, 12, 15, "45501", 0, 300, "Ancien apport");
  Ligne("BQ", 2024, 6, 30, "45501", 120, 0, "Retrait");
  Ligne("BQ", 2024, 7, 1, "45501", 0, 999, "Après la révision");
  Ligne("BQ", 2024, 3, 1, "45502", 0, 50, "Autre compte");
  // A label longer than the movement's 40 characters is cut on a character, never inside one.
  const std::string long39 = std::string(39, 'a');
  Ligne("BQ", 2024, 5, 1, "45501", 0, 10, long39 + "éb");
  Mvt("45501", 2024, 2, 2, 0, 1, "Saisi");
  Mvt("45509", 2024, 2, 2, 0, 1, "Saisi");
  RecupererMouvementsICC("45501");
  const auto mvts = [](const char* Cpt) {
    return LignesRequete(
        Format("SELECT ICC_MVT_LIB, ICC_MVT_DEB, ICC_MVT_CRE FROM ICC_MVTS WHERE ICC_GI_CPT = \"%s\" ORDER BY ICC_MVT_DATE", Cpt),
        "DB_D_REVISION");
  };
  EXPECT_EQ(mvts("45501"), (std::vector<std::string>{"Ancien apport|0|300", long39 + "é|0|10", "Retrait|120|0"}));
  RecupererMouvementsICC("45509");
  EXPECT_TRUE(mvts("45509").empty());

  Capital(2020, 1, 1, 5000, 0, 5000);
  RecupererCapitalICC("");
  RecupererCapitalICC("101");
  const auto capital = [] {
    return LignesRequete("SELECT ICC_CS_AUG, ICC_CS_DIM, ICC_CS_LIB FROM ICC_CAPSOC ORDER BY ICC_CS_DATE", "DB_D_REVISION");
  };
  EXPECT_EQ(capital(), (std::vector<std::string>{"5000|0|5000"}));
  Ligne("BQ", 2022, 5, 1, "10100000", 0, 8000, "Capital");
  Ligne("BQ", 2024, 2, 1, "1013", 1000, 0, "Réduction");
  Ligne("BQ", 2024, 2, 1, "1020", 0, 77, "Hors racine");
  RecupererCapitalICC("101");
  EXPECT_EQ(capital(), (std::vector<std::string>{"8000|0|8000", "0|1000|0"}));
}

KEL_INSTANCIER_MAGASINS(TableICC);

}  // namespace
}  // namespace kel
