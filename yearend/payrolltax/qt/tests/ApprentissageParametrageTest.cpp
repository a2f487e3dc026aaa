// The apprenticeship-tax settings window on a real dossier: the rates of the two exercises read dossier over firm, a
// rate above 100 % reported by the edit's message and saved anyway on closing, a rate typed equal to the firm's stored
// empty, the default button putting the firm's rates back; the previous exercise's rates locked in a first exercise.
#include <gtest/gtest.h>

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
#include "yearend/payrolltax/qt/ApprentissageParametrage.h"
#include "yearend/payrolltax/qt/tests/AttentesNoteesTaxes.h"

namespace kel {
namespace {

class ParametrageApprentissage : public TDossierOuvertMagasinTest {
protected:
  ParametrageApprentissage() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Messages = test::RepondreAuxQuestions(mrOk);
    for (const char* b : {"DB_C_REVISION", "DB_D_REVISION"}) KELBdd::ExecuterSQL(b, "DELETE FROM TA_PARAM");
    KELBdd::ExecuterSQL("DB_C_REVISION", "INSERT INTO TA_PARAM (TAP_TX_DEP_N, TAP_TX_EXECP_N, TAP_RAC_CHG) VALUES (0.68, 0.44, '6312')");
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
  static std::vector<std::string> TauxDossier() {
    return LignesRequete("SELECT ifnull(TAP_TX_DEP_N, 'vide'), ifnull(TAP_TX_EXECP_N, 'vide') FROM TA_PARAM", "DB_D_REVISION");
  }
  std::shared_ptr<test::TDialogueReponses> Messages;
};

TEST_P(ParametrageApprentissage, TauxSaisisEtRetablis) {
  ASSERT_TRUE(Ouvert());
  TFormTAParametrage f;
  f.Preparer();
  f.show();
  ASSERT_EQ(f.Comptes.size(), 4u);
  for (size_t i = 0; i < 4; ++i)
    EXPECT_EQ(f.Comptes[i]->title().toStdString(), i % 2 == 0 ? "Compte de charges " : "Compte de charges à payer ") << i;
  EXPECT_EQ(f.LabelAnneeEnCours->text().toStdString(), "2024");
  EXPECT_FALSE(f.EditMonnaieTxDep[0]->isEnabled());
  EXPECT_EQ(f.EditMonnaieTxDep[1]->text().toStdString(), "0,6800");
  EXPECT_EQ(f.StaticTextRacineCabinet->text().toStdString(), "6312");

  Taper(f.EditMonnaieTxExecp[1], "100,0001");
  EXPECT_EQ(Messages->Messages, std::vector<std::string>{"Le pourcentage saisie dans la case Exception de l'année en cours est supérieur à 100%"});
  // Left there, the rate is saved on closing, as typed.
  f.BitBtnFermer->click();
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(TauxDossier(), std::vector<std::string>{"vide|100,0001"});

  // Shown again, the window starts from what is stored.
  f.Preparer();
  f.show();
  EXPECT_EQ(f.EditMonnaieTxExecp[1]->text().toStdString(), "100,0001");
  Taper(f.EditMonnaieTxExecp[1], "0,3");
  Taper(f.EditMonnaieTxDep[1], "0,68");
  f.BitBtnFermer->click();
  EXPECT_FALSE(f.isVisible());
  // The firm's rate typed again is not stored in the dossier.
  EXPECT_EQ(TauxDossier(), std::vector<std::string>{"vide|0,3"});
  EXPECT_EQ(LireColonneTA("").TauxExep, Currency::DepuisDouble(0.3));

  TFormTAParametrage g;
  g.Preparer();
  g.show();
  EXPECT_EQ(g.EditMonnaieTxExecp[1]->text().toStdString(), "0,3000");
  g.BitBtnCptDefaut->click();
  EXPECT_EQ(g.EditMonnaieTxExecp[1]->text().toStdString(), "0,4400");
  EXPECT_EQ(TauxDossier(), std::vector<std::string>{"vide|vide"});
  g.BitBtnFermer->click();
  EXPECT_EQ(TauxDossier(), std::vector<std::string>{"vide|vide"});
}

// A rate computed in calculator mode (F12) and left by Enter, which moves to the next rate; closing saves inside the
// wait window.
TEST_P(ParametrageApprentissage, CalculatriceEntreeEtAttente) {
  ASSERT_TRUE(Ouvert());
  TFormTAParametrage f;
  f.Preparer();
  f.show();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  TEditMonnaie* e = f.EditMonnaieTxDep[1];
  e->setFocus();
  QTest::keyClick(e, Qt::Key_F12);
  ASSERT_TRUE(e->ModeOp());
  e->selectAll();
  QTest::keyClicks(e, "1/4");
  QTest::keyClick(e, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), f.EditMonnaieTxExecp[1]);
  EXPECT_EQ(e->text().toStdString(), "0,2500");
  test::TAttentesNoteesTaxes attentes;
  f.BitBtnFermer->click();
  EXPECT_EQ(attentes.Noms, std::vector<std::string>{"Attente|Patientez|Traitement en cours..."});
  EXPECT_EQ(TauxDossier(), std::vector<std::string>{"0,25|vide"});
}

KEL_INSTANCIER_MAGASINS(ParametrageApprentissage);

}  // namespace
}  // namespace kel
