// The visas of whole cycles and of collective lines on a published dossier (the dossier in Jet files, its web
// copy "d_d1" on the test run's MariaDB server): each statement goes to the copy as well, the untouched and
// settled accounts' too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/web/tests/CopieWebOuverteTest.h"
#include "revision/workspace/ValidationCycle.h"
#include "revision/workspace/VisasBalance.h"

namespace kel {
namespace {

class VisasWeb : public TCopieWebOuverteTest {
protected:
  void SetUp() override {
    TCopieWebOuverteTest::SetUp();
    if (HasFatalFailure()) return;
    Parametre("PAR_MODE_PUBLICATION_IVOLTE", "0");
    ASSERT_TRUE(DossierWebConnecte(false));
    for (const char* requete :
         {"DELETE FROM BALANCE", "DELETE FROM COMPTE",
          "INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_CPT_COL, CPT_COL) VALUES ('411000', 'Clients', 'G', '', TRUE)",
          "INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_CPT_COL, CPT_COL) VALUES ('C001', 'Un', 'C', '411000', FALSE)",
          "INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_CPT_COL, CPT_COL) VALUES ('C002', 'Deux', 'C', '', FALSE)",
          "INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, CYC_CODE, BAL_DEB_N, BAL_CRE_N, BAL_DEB_N_REV, BAL_CRE_N_REV, BAL_REV, "
          "COL_CODE_REV, COL_CODE_SUP) VALUES ('C001', 'C', 'B', 100, 100, 100, 100, 'N', '', '')",
          "INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, CYC_CODE, BAL_DEB_N, BAL_CRE_N, BAL_DEB_N_REV, BAL_CRE_N_REV, BAL_REV, "
          "COL_CODE_REV, COL_CODE_SUP) VALUES ('C002', 'C', 'E', 0, 0, 0, 0, 'N', '', '')"}) {
      Sql(requete);
      KELBdd::ExecuterSQL(Compta().MySQLDataBaseDB_D_COMPTA(), requete);
    }
    DataModuleBDDCommun().SetCollaborateur("JD");
  }
  void TearDown() override { DataModuleBDDCommun().SetCollaborateur(""); }
  static constexpr const char* Colonnes = "SELECT CPT_CODE, BAL_REV, COL_CODE_REV, COL_CODE_SUP FROM BALANCE ORDER BY CPT_CODE";
};

TEST_F(VisasWeb, LaCopieWebSuitLesVisasDeMasse) {
  const TAvertissement avertir = [](const std::string& T) { ADD_FAILURE() << T; };
  TContexteCycle b;
  b.Cycle = "B";
  b.AutoriserRSUP = true;
  // The settled customers of B.
  EXPECT_TRUE(ViserComptesSansMouvement(b, false, true, true, false, avertir));
  EXPECT_EQ(LireWeb(Colonnes), (std::vector<std::string>{"C001|O|JD|", "C002|N||"}));
  // The untouched accounts of every cycle, supervised.
  TContexteCycle tous = b;
  tous.Cycle = "*";
  EXPECT_TRUE(ViserComptesSansMouvement(tous, true, false, false, false, avertir));
  EXPECT_EQ(LireWeb(Colonnes), (std::vector<std::string>{"C001|O|JD|", "C002|N||JD"}));
  // Every account unreviewed, then the collective's accounts reviewed in one statement.
  TCompteursCycles compteurs;
  compteurs.Charger();
  EXPECT_TRUE(ReviserCycle(tous, false, compteurs, {}, avertir));
  EXPECT_EQ(LireWeb(Colonnes), (std::vector<std::string>{"C001|N||", "C002|N||"}));
  TVisasBalance v;
  v.AutoriserRSUP = true;
  v.ViserCollectif("411000", true, true, "*");
  v.ViserCollectif("41", false, true, "*");
  EXPECT_EQ(LireWeb(Colonnes), (std::vector<std::string>{"C001|O|JD|", "C002|N||JD"}));
  EXPECT_EQ(LireWeb(Colonnes), Lignes(Colonnes));
}

}  // namespace
}  // namespace kel
