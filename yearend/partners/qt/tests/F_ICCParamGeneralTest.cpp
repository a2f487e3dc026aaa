// The settings window of the current-account interest offscreen on a real dossier: the row made at the first
// display with the firm's values or the defaults, the limit groups hidden until Ctrl with the hidden-settings key,
// "&Ok" storing an account equal to the firm's as following it, "&Rétablir les comptes par défaut" on its question,
// "&Fermer" writing nothing.
#include <gtest/gtest.h>

#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "dossier/U_UtilsGestion.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "yearend/partners/interest/tests/ICCTestCommun.h"
#include "yearend/partners/qt/F_ICCParamGeneral.h"

namespace kel {
namespace {

class ParametrageICC : public TDossierICCTest {
 protected:
  void SetUp() override {
    TDossierICCTest::SetUp();
    if (!Ouvert()) return;
    Messages = test::RepondreAuxQuestions(mrYes);
  }
  void TearDown() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    TDossierICCTest::TearDown();
  }
  static std::vector<std::string> Ligne() {
    return LignesRequete(
        "SELECT ICC_PARAM_CRE, ICC_PARAM_COU, ICC_PARAM_CPTASS, ICC_PARAM_NBJ, ICC_PARAM_AFFDUSAUX FROM ICC_PARAM",
        "DB_D_REVISION");
  }
  std::shared_ptr<test::TDialogueReponses> Messages;
};

TEST_P(ParametrageICC, AffichageValidationEtRetablissement) {
  ASSERT_TRUE(Ouvert());
  KELBdd::ExecuterSQL("DB_C_REVISION",
                      "INSERT INTO ICC_PARAM (ICC_PARAM_CRE, ICC_PARAM_NBJ, ICC_PARAM_AFFDUSAUX) VALUES (\"6616\", 365, 0)");
  TFormICCParamGeneral f;
  f.show();
  EXPECT_EQ(Ligne(), std::vector<std::string>{"6616|45586|455|360|2"});
  EXPECT_EQ(f.EditCre->text().toStdString(), "6616");
  EXPECT_EQ(f.ComboNbJours->currentText().toStdString(), "360");
  EXPECT_TRUE(f.Choix[2]->button(2)->isChecked());
  EXPECT_FALSE(f.GroupesChoix[0]->isVisible());
  EXPECT_TRUE(f.GroupesChoix[2]->isVisible());
  QTest::keyClick(&f, static_cast<Qt::Key>(Qt::Key_F1 + (ToucheDeverrouillage() - 112)), Qt::ControlModifier);
  EXPECT_TRUE(f.GroupesChoix[0]->isVisible());
  EXPECT_TRUE(f.GroupesChoix[1]->isVisible());

  // "&Fermer" writes nothing.
  f.EditCou->setText("4558");
  f.BitBtnFermer->click();
  EXPECT_EQ(Ligne(), std::vector<std::string>{"6616|45586|455|360|2"});

  f.show();
  f.EditCou->setText("4558");
  f.MemoComptes->setPlainText("455\n4551");
  f.ComboNbJours->setCurrentIndex(1);
  f.Choix[2]->button(1)->setChecked(true);
  f.BitBtnOk->click();
  EXPECT_EQ(Ligne(), std::vector<std::string>{"|4558|455\r\n4551|-1|1"});

  f.show();
  f.BitBtnRetablir->click();
  EXPECT_EQ(Messages->Messages.back(), "Etes vous sûr de vouloir rétablir les comptes par défaut ?");
  EXPECT_EQ(Ligne(), std::vector<std::string>{"6616|45586|455|360|2"});
  EXPECT_EQ(f.EditCou->text().toStdString(), "45586");
}

// A dossier whose days a year are neither 360 nor 365 shows no choice; "&Ok" then keeps them rather than storing 0,
// which would make every interest 0.
TEST_P(ParametrageICC, JoursParAnSansChoixGardes) {
  ASSERT_TRUE(Ouvert());
  TFormICCParamGeneral f;
  f.show();
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE ICC_PARAM SET ICC_PARAM_NBJ = 366");
  f.AfficherParametresICC();
  EXPECT_EQ(f.ComboNbJours->currentIndex(), -1);
  f.BitBtnOk->click();
  EXPECT_EQ(LignesRequete("SELECT ICC_PARAM_NBJ FROM ICC_PARAM", "DB_D_REVISION"), std::vector<std::string>{"366"});
}

KEL_INSTANCIER_MAGASINS(ParametrageICC);

}  // namespace
}  // namespace kel
