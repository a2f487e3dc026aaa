// The current-account interest's generator of the mass generation on a real dossier: without an account under the
// managed roots nothing is generated; with one, the entry generated unattended, the missing maximum rate among the
// result's messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "dossier/context/EcrituresDossier.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "yearend/partners/interest/ICCGeneration.h"
#include "yearend/partners/interest/tests/ICCTestCommun.h"
#include "yearend/partners/qt/OGEICC.h"

namespace kel {
namespace {

// Each test starts from an opened dossier given a journal, two interest accounts and the interest
// parameters, then runs the generator with the dialogue handler answering yes, so no question can
// hold it up.
class GenerateurICC : public TDossierICCTest {
 protected:
  void SetUp() override {
    TDossierICCTest::SetUp();
    // A dossier that failed to open leaves nothing to fill; the ASSERT_TRUE(Ouvert()) opening each
    // test then reports it.
    if (!Ouvert()) return;
    Messages = test::RepondreAuxQuestions(mrYes);
    Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
    for (const char* c : {"66150000", "76380000"})
      Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte %s\", FALSE)", c, c));
    // Root 455 is what makes 45510000 a managed account in the tests; the 360-day base enters the
    // expected interest.
    KELBdd::ExecuterSQL("DB_C_REVISION",
                        "INSERT INTO ICC_PARAM (ICC_PARAM_CRE, ICC_PARAM_DEB, ICC_PARAM_CPTASS, ICC_PARAM_NBJ) VALUES "
                        "(\"66150000\", \"76380000\", \"455\", 360)");
    // The rows were inserted by direct SQL, so the shared tables are refreshed before the
    // generator reads them.
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
  }
  void TearDown() override {
    // Runs even when SetUp stopped early, so the handler does not outlive its test.
    KelMessageDlg::DefinirDialogue(nullptr);
    TDossierICCTest::TearDown();
  }
  std::shared_ptr<test::TDialogueReponses> Messages;
};

TEST_P(GenerateurICC, SansCompteRienNEstGenere) {
  ASSERT_TRUE(Ouvert());
  Gere("45510000", true, 5);  // no longer in the chart: the synchronisation takes it out
  TOGEICC g(false);
  const std::unique_ptr<TORIGenRetour> r = g.Generer();
  ASSERT_NE(r, nullptr);
  EXPECT_FALSE(r->Generee);
  // Any result of 0 or below counts as no entry found.
  EXPECT_LE(ChercherEcritureParReference(ReferenceEcritureICC, true), 0);
  EXPECT_EQ(KELBdd::CompterNbEnregTable("DB_D_REVISION", "ICC_GESINT"), 0);
}

TEST_P(GenerateurICC, EcritureGenereeEtAvertissement) {
  ASSERT_TRUE(Ouvert());
  Compta("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"45510000\", \"Associé A\", FALSE)");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  Gere("45510000", false, 5);
  Mvt("45510000", 2024, 1, 1, 0, 3600);
  TOGEICC g(false);
  const std::unique_ptr<TORIGenRetour> r = g.Generer();
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(r->Generee);
  ASSERT_TRUE(r->ListMsgGen);
  // Searched for rather than compared with the whole list, so other messages may accompany it; the
  // warning does not prevent the entry.
  EXPECT_NE(std::find(r->ListMsgGen->begin(), r->ListMsgGen->end(), std::string(MessageTauxMaxiAbsent)), r->ListMsgGen->end());
  const int32_t ecr = ChercherEcritureParReference(ReferenceEcritureICC, true);
  ASSERT_GT(ecr, 0);
  // Only credit lines are read. 3600 at 5 % gives 180 a year; over the 366 days of 2024 on a
  // 360-day base, 180 x 366 / 360 = 183.
  EXPECT_EQ(LignesRequete(Format("SELECT CPT_CODE, LE_CRE_PIV FROM LIGNE_ECRITURE WHERE ECR_CODE = %d AND LE_CRE_PIV <> 0", ecr)),
            std::vector<std::string>{"45510000|183"});
}

KEL_INSTANCIER_MAGASINS(GenerateurICC);

}  // namespace
}  // namespace kel
