// The VAT settings mirrored in the dossier's web copy on the test run's MariaDB server: the TVA table rewritten
// whole (the open row's empty date, the OG column left local, a second rewrite on rows already there), and the
// VAT columns of accounts set one by one, by root and by the pre-tax accounts window's row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dossier/web/tests/CopieWebOuverteTest.h"
#include "vat/settings/ParamComptesHT.h"
#include "vat/settings/ParamTVA.h"

namespace kel {
namespace {

class ParamTVAWeb : public TCopieWebOuverteTest {
protected:
  void Web(const std::string& Requete) { ConnexionBrute("d_d1")->Executer(Requete); }
};

TEST_F(ParamTVAWeb, TableTVARecopiee) {
  Web("INSERT INTO TVA (TVA_CODE, TVA_TAUX) VALUES ('OLD', 7)");
  Sql("DELETE FROM TVA");
  Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_DATE_VALIDITE, TVA_LIB, TVA_CPT_COLLECTEE, TVA_CA3_COL, TVA_COL_OGBIC03) "
      "VALUES (\"TN\", 19.6, DATESERIAL(2013, 12, 31), \"Ancien \"\"normal\"\"\", \"445712\", \"08\", \"[1] Taux n°1\")");
  Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_LIB, TVA_CPT_COLLECTEE, TVA_CA3_COL) VALUES (\"TN\", 20, \"Normal\", "
      "\"445713\", \"08\")");
  ASSERT_TRUE(RecopierTVAWeb());
  ASSERT_TRUE(RecopierTVAWeb());
  EXPECT_EQ(LireWeb("SELECT TVA_CODE, TVA_TAUX, TVA_DATE_VALIDITE, TVA_LIB, TVA_CPT_COLLECTEE, TVA_CA3_COL, TVA_COL_OGBIC03 "
                    "FROM TVA ORDER BY TVA_TAUX"),
            (std::vector<std::string>{"TN|19.6|2013-12-31 00:00:00|Ancien \"normal\"|445712|08|",
                                      "TN|20|NULL|Normal|445713|08|"}));
}

// A deleted code leaves the web copy at once unless an account or an entry line of the copy still carries it.
TEST_F(ParamTVAWeb, CodeSupprimeDeLaCopie) {
  Web("INSERT INTO TVA (TVA_CODE, TVA_TAUX) VALUES ('A', 7), ('A', 5.5), ('B', 20), ('C', 10)");
  Web("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, TVA_CODE) VALUES ('601000', 'Achats', 'B')");
  Web("INSERT INTO LIGNE_ECRITURE (ECR_CODE, CPT_CODE, TVA_CODE) VALUES (1, '601000', 'C')");
  EXPECT_TRUE(SupprimerCodeTVAWeb("A"));
  EXPECT_FALSE(SupprimerCodeTVAWeb("B"));
  EXPECT_FALSE(SupprimerCodeTVAWeb("C"));
  EXPECT_EQ(LireWeb("SELECT TVA_CODE FROM TVA ORDER BY TVA_CODE"), (std::vector<std::string>{"B", "C"}));
}

TEST_F(ParamTVAWeb, ColonnesTVADesComptes) {
  for (const char* c : {"601000", "602000", "F001"}) {
    Sql(std::string("INSERT INTO COMPTE (CPT_CODE, CPT_LIB) VALUES (\"") + c + "\", \"Compte\")");
    Web(std::string("INSERT INTO COMPTE (CPT_CODE, CPT_LIB) VALUES ('") + c + "', 'Compte')");
  }
  AffecterCodeTVACompte("TN", "601000");
  EXPECT_EQ(LireWeb("SELECT CPT_CODE FROM COMPTE WHERE TVA_CODE = 'TN'"), std::vector<std::string>{"601000"});
  RetirerCodeTVACompte("601000");
  AffecterCodeTVARacine("60", "TR", "A1", "");
  EXPECT_EQ(LireWeb("SELECT CPT_CODE, TVA_CODE, CPT_CA3 FROM COMPTE ORDER BY CPT_CODE"),
            (std::vector<std::string>{"601000|TR|A1", "602000|TR|A1", "F001||"}));
  TCompteHT f;
  f.Code = "F001";
  f.CompteRef = "601000";
  f.TypeTVA = "E";
  f.IntraComm = true;
  ASSERT_TRUE(RecopierCompteHTWeb(f, true));
  EXPECT_EQ(LireWeb("SELECT CPT_COMPTE_REF, CPT_TYPE_TVA, CPT_INTRA_COMM, CPT_HT_AUTO FROM COMPTE WHERE CPT_CODE = 'F001'"),
            std::vector<std::string>{"601000|E|1|1"});
}

}  // namespace
}  // namespace kel
