// The construction-effort settings window on a real dossier: a code chosen written into PEC_TAUX at once, the
// previous exercise's codes locked in a first exercise (its rates not), a rate above 100 % reported and saved on
// closing, a rate equal to the firm's stored empty, the default rates button putting the firm's back.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QRadioButton>
#include <QApplication>
#include <QTest>

#include <memory>
#include <string>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "yearend/payrolltax/qt/EffortConstructionParametrage.h"
#include "yearend/payrolltax/qt/tests/AttentesNoteesTaxes.h"

namespace kel {
namespace {

class ParametrageEffortConstruction : public TDossierOuvertMagasinTest {
protected:
  ParametrageEffortConstruction() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Messages = test::RepondreAuxQuestions(mrOk);
    for (const char* b : {"DB_C_REVISION", "DB_D_REVISION"}) KELBdd::ExecuterSQL(b, "DELETE FROM PEC_PARAM");
    KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM PEC_TAUX");
    KELBdd::ExecuterSQL("DB_C_REVISION", "INSERT INTO PEC_PARAM (PEC_TX19_N, PEC_TX89_N, PEC_RAC_CHG) VALUES (0.45, 0.5, '6334')");
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 31));
    t.FieldByName("PAR_REV_JNL").SetAsString("OD");
    t.Post();
    DataModuleBDDCompta().MAJParametres();
  }
  void TearDown() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    TDossierOuvertMagasinTest::TearDown();
  }
  // Typed, then left: the window is made active so that the edit's focus moves are delivered.
  static void Taper(QLineEdit* Edit, const QString& Texte) {
    QWidget* fenetre = Edit->window();
    fenetre->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenetre));
    Edit->setFocus();
    Edit->selectAll();
    QTest::keyClicks(Edit, Texte);
    Edit->clearFocus();
  }
  std::shared_ptr<test::TDialogueReponses> Messages;
};

TEST_P(ParametrageEffortConstruction, CodesEtTaux) {
  ASSERT_TRUE(Ouvert());
  TFormPECP_Parametrage f;
  f.Preparer();
  f.show();
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM PEC_TAUX", "DB_D_REVISION"), std::vector<std::string>{"1"});
  EXPECT_TRUE(f.LabelAnneePrecedent->text().isEmpty());
  EXPECT_FALSE(f.DBRadioGroupAbat[0]->button(1)->isEnabled());
  EXPECT_TRUE(f.EditMonnaieTx19[0]->isEnabled());
  EXPECT_EQ(f.EditMonnaieTx19[1]->text().toStdString(), "0,45");

  QTest::mouseClick(f.DBRadioGroupAbat[1]->button(2), Qt::LeftButton);
  f.DBRadioGroupModeLib[1]->button(3)->click();
  EXPECT_EQ(LignesRequete("SELECT PEC_ABAT_N, PEC_LIB_N FROM PEC_TAUX", "DB_D_REVISION"), std::vector<std::string>{"2|3"});

  // The edit takes five characters: 100,01 cannot be typed, 101 can.
  Taper(f.EditMonnaieTx89[1], "101");
  EXPECT_EQ(Messages->Messages, std::vector<std::string>{"Le pourcentage saisie dans la case 8/9 de l'année en cours est supérieur à 100%"});
  // Left there, it is saved on closing.
  f.BitBtnFermer->click();
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(LignesRequete("SELECT PEC_TX89_N FROM PEC_PARAM", "DB_D_REVISION"), std::vector<std::string>{"101"});
  f.Preparer();
  f.show();
  Taper(f.EditMonnaieTx89[1], "0,6");
  Taper(f.EditMonnaieTx19[1], "0,45");
  f.BitBtnFermer->click();
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(LignesRequete("SELECT ifnull(PEC_TX19_N, 'vide'), PEC_TX89_N FROM PEC_PARAM", "DB_D_REVISION"), std::vector<std::string>{"vide|0,6"});

  TFormPECP_Parametrage g;
  g.Preparer();
  EXPECT_TRUE(g.DBRadioGroupAbat[1]->button(2)->isChecked());
  EXPECT_EQ(g.EditMonnaieTx89[1]->text().toStdString(), "0,60");
  g.BitBtnTauxDefaut->click();
  EXPECT_EQ(g.EditMonnaieTx89[1]->text().toStdString(), "0,50");
  EXPECT_EQ(LignesRequete("SELECT ifnull(PEC_TX89_N, 'vide') FROM PEC_PARAM", "DB_D_REVISION"), std::vector<std::string>{"vide"});
}

// A rate computed in calculator mode (F12) and left by Enter, which moves to the next rate; closing saves inside the
// wait window.
TEST_P(ParametrageEffortConstruction, CalculatriceEntreeEtAttente) {
  ASSERT_TRUE(Ouvert());
  TFormPECP_Parametrage f;
  f.Preparer();
  f.show();
  f.PageControl->setCurrentIndex(1);
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  TEditMonnaie* e = f.EditMonnaieTx19[1];
  e->setFocus();
  QTest::keyClick(e, Qt::Key_F12);
  ASSERT_TRUE(e->ModeOp());
  e->selectAll();
  QTest::keyClicks(e, "3/10");
  QTest::keyClick(e, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), f.EditMonnaieTx89[1]);
  EXPECT_EQ(e->text().toStdString(), "0,30");
  test::TAttentesNoteesTaxes attentes;
  f.BitBtnFermer->click();
  EXPECT_EQ(attentes.Noms, std::vector<std::string>{"Attente|Patientez|Traitement en cours..."});
  EXPECT_EQ(LignesRequete("SELECT PEC_TX19_N FROM PEC_PARAM", "DB_D_REVISION"), std::vector<std::string>{"0,3"});
}

KEL_INSTANCIER_MAGASINS(ParametrageEffortConstruction);

}  // namespace
}  // namespace kel
