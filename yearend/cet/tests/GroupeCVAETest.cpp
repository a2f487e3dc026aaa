// "CA Groupe" on a real dossier: the two refusals change nothing; a member company whose parent cannot be opened
// gets the error with its own dossier open again and its stored group turnover kept; a member without parent code
// and a dossier of no group store nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dossier/context/ContexteDossier.h"
#include "yearend/cet/GroupeCVAE.h"
#include "yearend/cet/tests/OutilsTestCET.h"

namespace kel {
namespace {

using namespace test_cet;
using Liste = std::vector<std::string>;

class GroupeCVAE : public TDossierCET {
protected:
  void SetUp() override {
    TDossierCET::SetUp();
    if (!Ouvert()) return;
    Rev("INSERT INTO CET_CVAE (CVAE_CAGR_N1) VALUES (123)");
  }
  void TearDown() override {
    if (Ouvert()) Mere("");
    TDossierCET::TearDown();
  }
  static void Mere(const std::string& Code) {
    KELBdd::ExecuterSQL("DB_C_COMMUN", Format("UPDATE DOSSIER SET DOS_GRP_MERE = '%s' WHERE CAB_CODE = '%s' AND DOS_CODE = '%s'", Code,
                                              CodeCabinetEnCours(), CodeDossierEnCours()));
  }
  static Liste CAGroupe() { return LignesRev("SELECT CVAE_CAGR_N1 FROM CET_CVAE"); }
};

TEST_P(GroupeCVAE, RefusSansRienChanger) {
  ASSERT_TRUE(Ouvert());
  Groupe('F');
  Mere("NOPE");
  std::string m;
  DataModuleBDDCommun().SetModeAccesClient(true);
  EXPECT_FALSE(RecupererCAGroupeCVAE(false, m));
  DataModuleBDDCommun().SetModeAccesClient(false);
  EXPECT_EQ(m.rfind("Impossible de récupérer le chiffe d'affaire du groupe en ", 0), 0u) << m;
  EXPECT_FALSE(RecupererCAGroupeCVAE(true, m));
  EXPECT_EQ(m, "Impossible de récupérer le chiffe d'affaire du groupe depuis le contrôle des travaux d'inventaire.");
  EXPECT_EQ(CAGroupe(), Liste{"123"});
}

TEST_P(GroupeCVAE, MereQuiNeSOuvrePas) {
  ASSERT_TRUE(Ouvert());
  const std::string propre = CodeDossierEnCours();
  Groupe('F');
  Mere("NOPE");
  EXPECT_EQ(LireCodeDossierMere(), "NOPE");
  std::string m;
  EXPECT_FALSE(RecupererCAGroupeCVAE(false, m));
  EXPECT_FALSE(m.empty());
  EXPECT_EQ(CodeDossierEnCours(), propre);
  EXPECT_TRUE(DossierOuvert());
  EXPECT_EQ(CAGroupe(), Liste{"123"});
  EXPECT_TRUE(LignesRev("SELECT CFE_CODE FROM CFE_1329").empty());
}

TEST_P(GroupeCVAE, SansMereNiGroupe) {
  ASSERT_TRUE(Ouvert());
  std::string m;
  Groupe('F');
  EXPECT_EQ(LireCodeDossierMere(), "");
  EXPECT_TRUE(RecupererCAGroupeCVAE(false, m));
  Groupe(' ');
  Mere("NOPE");
  EXPECT_TRUE(RecupererCAGroupeCVAE(false, m));
  EXPECT_EQ(m, "");
  EXPECT_EQ(CAGroupe(), Liste{"123"});
}

KEL_INSTANCIER_MAGASINS(GroupeCVAE);

}  // namespace
}  // namespace kel
