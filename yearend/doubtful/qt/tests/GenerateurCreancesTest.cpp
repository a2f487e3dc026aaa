// The doubtful receivables generator of the mass generation on a real dossier: no doubtful customer gives the
// message and no entry; a customer with a selected receivable gives the entry without any question.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "yearend/doubtful/qt/GenerateurCreances.h"

namespace kel {
namespace {

// Seeds a dossier with one customer, the accounts, a VAT rate and the account prefixes, but no
// receivable, so the test can call the generator first on an empty list and then on data it adds
// itself. Compta and Rev write directly to the two databases, and Lignes reads the resulting entry
// back for comparison.
class GenerateurCreances : public TDossierOuvertMagasinTest {
protected:
  GenerateurCreances() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    // Leaves quietly when the dossier did not open; the test's own ASSERT_TRUE(Ouvert()) then
    // reports the failure.
    if (!Ouvert()) return;
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_LONG_CPT").SetAsInteger(8);
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 31));
    p.FieldByName("PAR_REV_JNL").SetAsString("OD");
    p.Post();
    Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
    Compta("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_CATEG) VALUES (\"41100001\", \"Client 1\", FALSE, \"C\")");
    Compta("INSERT INTO TIERS (TIER_CODE, CPT_CODE, TIER_RS) VALUES (1, \"41100001\", \"Client 1\")");
    Compta("INSERT INTO BALANCE (CPT_CODE, BAL_REV) VALUES (\"41100001\", \"O\")");
    for (const char* c : {"41600000", "49100000", "68170000"})
      Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_CATEG) VALUES (\"%s\", \"Compte\", FALSE, \"G\")", c));
    Compta("INSERT INTO TVA (TVA_CODE, TVA_LIB, TVA_TAUX, TVA_CPT_COLLECTEE) VALUES (\"T20\", \"Normal\", 20, \"44571200\")");
    // The rows above went in through SQL, not through these data module tables, hence the refresh
    // before anything reads them.
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE(), DataModuleBDDCompta().TableTVA()});
    // Prefixes, not full accounts: with 8-character accounts, 416 is expected as 41600000 and 6817
    // as 68170000, both created above.
    Rev("INSERT INTO CREANCE_PARAM_COMPTE (CPC_CLIENT_DOUTEUX, CPC_PROVISION, CPC_DOTATION, CPC_REPRISE, CPC_TVA) VALUES "
        "(\"416\", \"491\", \"6817\", \"7817\", \"44571\")");
  }
  static void Compta(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_COMPTA", Sql); }
  static void Rev(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_REVISION", Sql); }
  // Keeps only entries with the reference ORI_RCDO, in line code order, so the expected vectors
  // also check the sequence of the lines.
  static std::vector<std::string> Lignes() {
    return LignesRequete("SELECT L.CPT_CODE, L.LE_DEB_PIV, L.LE_CRE_PIV FROM LIGNE_ECRITURE L INNER JOIN ECRITURE E ON "
                         "E.ECR_CODE = L.ECR_CODE WHERE E.ECR_REF = \"ORI_RCDO\" ORDER BY L.LE_CODE",
                         "DB_D_COMPTA");
  }
};

TEST_P(GenerateurCreances, ListeVidePuisEcriture) {
  ASSERT_TRUE(Ouvert());
  TOGELD gen(true);
  std::unique_ptr<TORIGenRetour> r = gen.Generer();
  ASSERT_TRUE(r && r->ListMsgGen);
  EXPECT_FALSE(r->Generee);
  EXPECT_EQ(*r->ListMsgGen, std::vector<std::string>{"Il n'y a pas d'écriture à générer !"});
  EXPECT_TRUE(Lignes().empty());

  Rev("INSERT INTO CREANCE (TIER_CODE, CRE_CPT, CRE_TYPE, CRE_TYPE_NM1, CRE_PROV_OUV, CRE_PROV_CLOT, CRE_VIR_416) VALUES (1, "
      "\"41600000\", 0, 1, 0, 600, TRUE)");
  // No ledger line is ever inserted for this customer, so this selected supplementary line is the
  // sole source of the 1200 including VAT.
  Rev("INSERT INTO LE_SUPPL (TIER_CODE, LES_DATE, LES_PIECE, LES_LIB, LES_MTT_TTC, LES_MTT_HT, LES_TX_TVA, TVA_CODE, LES_CREANCE, "
      "LES_TX_PROV) VALUES (1, DATESERIAL(2024, 5, 10), \"F9\", \"Facture\", 1200, 1000, \"20\", \"T20\", \"Vrai\", \"50\")");
  // The same generator object runs again, so it must see rows added since its first call.
  r = gen.Generer();
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->Generee);
  // The 1200 moves from the customer to 41600000. The 600 equals the stored closing provision less
  // the opening one (600 - 0), whereas 50 % of the 1000 before VAT would be 500.
  EXPECT_EQ(Lignes(), (std::vector<std::string>{"41600000|1200|0", "41100001|0|1200", "68170000|600|0", "49100000|0|600"}));
}

// The case is a TEST_P: without an instantiation GoogleTest would not run it.
KEL_INSTANCIER_MAGASINS(GenerateurCreances);

}  // namespace
}  // namespace kel
