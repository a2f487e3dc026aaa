// The best-paid persons window on a real dossier: six persons open the scope "5 personnes", seven "10 personnes";
// the vintage; the space bar excluding the current person; "Créer extra-cpt..." asking when the included count
// differs from the scope, then previewing the values; a scope change declined going back to its item.
#include <gtest/gtest.h>

#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "entries/assistants/EditionEcrituresAssistant.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "yearend/payrollassistants/qt/F_ASPlusPayes.h"

namespace kel {
namespace {

class FenetrePlusPayes : public TDossierOuvertMagasinTest {
protected:
  FenetrePlusPayes() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Messages = test::RepondreAuxQuestions(mrYes);
    KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM ED_PLUS_PAYES");
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 31));
    t.FieldByName("PAR_REV_JNL").SetAsString("OD");
    t.Post();
    DataModuleBDDCompta().MAJParametres();
    for (int i = 1; i <= 6; ++i) Personne(i);
  }
  void TearDown() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    AfficherEditionEcrituresAssistant = nullptr;
  }
  static void Personne(int i) {
    KELBdd::ExecuterSQL("DB_D_REVISION", Format("INSERT INTO ED_PLUS_PAYES (SAL_CODE, EPP_NOM, EPP_REMUN, EPP_TOTAL, EPP_INCLURE) VALUES "
                                                "('S%d', 'NOM%d', %d, %d, TRUE)",
                                                i, i, 1000 * i, 1000 * i));
  }
  std::shared_ptr<test::TDialogueReponses> Messages;
};

TEST_P(FenetrePlusPayes, PorteeInclusionEtValeurs) {
  if (!Ouvert()) GTEST_SKIP();
  TFormASPlusPayes f;
  ASSERT_TRUE(f.Preparer());
  EXPECT_TRUE(f.Portee->button(0)->isChecked());
  EXPECT_EQ(f.windowTitle().toStdString(), "Gestion des 5 personnes les mieux rémunérées");
  EXPECT_EQ(f.Millesime->text().toStdString(), "2025");
  ASSERT_EQ(f.Grille->rowCount(), 6);
  EXPECT_EQ(f.Grille->item(0, 0)->text().toStdString(), "NOM6");
  // The space bar excludes the person of the first row.
  f.Grille->setCurrentCell(0, 0);
  QTest::keyClick(f.Grille, Qt::Key_Space);
  EXPECT_EQ(LignesRequete("SELECT EPP_INCLURE FROM ED_PLUS_PAYES WHERE SAL_CODE = 'S6'", "DB_D_REVISION"), std::vector<std::string>{"False"});
  // Five included for five asked: no question, the values previewed.
  int previsualisations = 0;
  AfficherEditionEcrituresAssistant = [&](TEditionEcrituresAssistant&) { ++previsualisations; };
  f.BtnExtra->click();
  EXPECT_TRUE(Messages->Messages.empty());
  EXPECT_EQ(previsualisations, 1);
  // Six included: asked, and No previews nothing.
  QTest::keyClick(f.Grille, Qt::Key_Space);
  Messages = test::RepondreAuxQuestions(mrNo);
  f.BtnExtra->click();
  ASSERT_EQ(Messages->Messages.size(), 1u);
  EXPECT_EQ(Messages->Messages[0], "Vous avez inclus 6 salariés à votre édition \rau lieu des 5 demandés. Voulez-vous continuer ?");
  EXPECT_EQ(previsualisations, 1);
  // A scope change declined goes back to "5 personnes".
  f.Portee->button(1)->click();
  EXPECT_TRUE(f.Portee->button(0)->isChecked());
  EXPECT_EQ(f.FNbEnregPP, 5);
  Personne(7);
  ASSERT_TRUE(f.Preparer());
  EXPECT_TRUE(f.Portee->button(1)->isChecked());
  EXPECT_EQ(f.windowTitle().toStdString(), "Gestion des 10 personnes les mieux rémunérées");
}

KEL_INSTANCIER_MAGASINS(FenetrePlusPayes);

}  // namespace
}  // namespace kel
