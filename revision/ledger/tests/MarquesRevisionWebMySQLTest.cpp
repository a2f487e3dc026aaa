// The revision marks of a published dossier (the dossier in Jet files, its web copy "d_d1" on the test run's
// MariaDB server): each change goes to the copy too, a revision taken back clearing the supervision there as
// well; in publication mode the copy is left alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/web/tests/CopieWebOuverteTest.h"
#include "revision/ledger/MarquesRevision.h"

namespace kel {
namespace {

class MarquesRevisionWeb : public TCopieWebOuverteTest {
protected:
  void SetUp() override {
    TCopieWebOuverteTest::SetUp();
    if (HasFatalFailure()) return;
    Parametre("PAR_MODE_PUBLICATION_IVOLTE", "0");
    ASSERT_TRUE(DossierWebConnecte(false));
    for (const char* requete : {"DELETE FROM BALANCE",
                                "INSERT INTO BALANCE (CPT_CODE, CYC_CODE, BAL_REV, COL_CODE_REV, COL_CODE_SUP, BAL_REV_NP1, "
                                "COL_CODE_REV_NP1, COL_CODE_SUP_NP1) VALUES ('401000', 'F', 'N', '', '', 'N', '', '')"}) {
      Sql(requete);
      KELBdd::ExecuterSQL(Compta().MySQLDataBaseDB_D_COMPTA(), requete);
    }
    DataModuleBDDCommun().SetCollaborateur("JD");
  }
  void TearDown() override { DataModuleBDDCommun().SetCollaborateur(""); }
  static constexpr const char* Colonnes =
      "SELECT BAL_REV, COL_CODE_REV, COL_CODE_SUP, BAL_REV_NP1, COL_CODE_REV_NP1, COL_CODE_SUP_NP1 FROM BALANCE";
};

TEST_F(MarquesRevisionWeb, LaCopieWebSuitChaqueMarque) {
  ReviserCompte("401000", true, false);
  SuperviserCompte("401000", true, false);
  ReviserCompte("401000", true, true);
  EXPECT_EQ(LireWeb(Colonnes), std::vector<std::string>{"O|JD|JD|O|JD|"});
  EXPECT_EQ(LireWeb(Colonnes), Lignes(Colonnes));
  ReviserCompte("401000", false, false);
  EXPECT_EQ(LireWeb(Colonnes), std::vector<std::string>{"N|||O|JD|"});
  EXPECT_EQ(LireWeb(Colonnes), Lignes(Colonnes));
  // In publication mode only the dossier changes.
  Parametre("PAR_MODE_PUBLICATION_IVOLTE", "1");
  SuperviserCompte("401000", true, true);
  EXPECT_EQ(Lignes(Colonnes), std::vector<std::string>{"N|||O|JD|JD"});
  EXPECT_EQ(LireWeb(Colonnes), std::vector<std::string>{"N|||O|JD|"});
}

}  // namespace
}  // namespace kel
