// The cash-control window on a real dossier: its refusals without cash account or cash journal, the rows of the
// type, a fund-movement account outside 58 and 512 refused at closing, the maxima stored, a new type emptying the
// rows and making them again; "&Edition" computing in the wait window.
#include <gtest/gtest.h>

#include <QTest>
#include <QToolButton>

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "ui/KELModal.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/AttentesNotees.h"
#include "ui/qt/tests/ChoixEnregTest.h"
#include "yearend/cashcontrol/qt/F_AsCtrlCaisse.h"

namespace kel {
namespace {

// Drives the cash-control window as a user would, on a dossier opened once per store. The fixture
// empties the control tables and installs a responder that answers message boxes with OK and keeps
// their texts, so a refusal is checked by its last message. The single test is one long scenario:
// each step builds on the accounts, journal and rows left by the step before, so its blocks cannot
// be reordered. Results are read both from the grid and from CTRL_CAISSE, which shows that what is
// displayed was also stored.
class FenetreCaisse : public TDossierOuvertMagasinTest {
protected:
  FenetreCaisse() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    // Returning here does not skip the test, so the test body must check Ouvert() again before it
    // touches Messages, which is still null.
    if (!Ouvert()) return;
    Messages = test::RepondreAuxQuestions(mrOk);
    KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM CTRL_CAISSE");
    KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM CTRL_CAISSE_PARAM");
    // The firm's table is emptied too, because its type applies when the dossier has none. With
    // both empty the control is by journal, which the first half of the test expects.
    KELBdd::ExecuterSQL("DB_C_REVISION", "DELETE FROM CTRL_CAISSE_PARAM");
  }
  // The responder is installed globally, so it is taken away here to keep it from answering the
  // messages of later tests.
  void TearDown() override { KelMessageDlg::DefinirDialogue(nullptr); }
  std::shared_ptr<test::TDialogueReponses> Messages;
};

TEST_P(FenetreCaisse, LignesEtControles) {
  if (!Ouvert()) GTEST_SKIP();
  TFormAsCtrlCaisse f;
  EXPECT_FALSE(f.AfficherFeuille());
  EXPECT_EQ(Messages->Messages.back(), "Vous devez paramétrer un compte de caisse !");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"53000000\", \"Caisse\", FALSE)");
  // The account now exists, so the check goes one step further and stops on the journal.
  EXPECT_FALSE(f.AfficherFeuille());
  EXPECT_EQ(Messages->Messages.back(), "Vous devez paramétrer un journal de trésorerie ayant pour compte fréquent zéro une racine 53 !");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_CF0) VALUES (\"CA\", \"Caisse\", 3, \"53000000\")");

  f.Synchroniser();
  f.show();
  ASSERT_EQ(f.Grille->rowCount(), 1);
  EXPECT_EQ(f.Grille->item(0, 0)->text().toStdString(), "CA");
  EXPECT_EQ(f.Grille->horizontalHeaderItem(0)->text().toStdString(), "Numéro  de journal");
  EXPECT_EQ(f.Grille->horizontalHeaderItem(TFormAsCtrlCaisse::colMvtMax)->text().toStdString(), "Contrôle de cohérence\nMouvement Maxi.");
  // The "..." of the fund-movement account chooses among the 58 and 512 accounts and stores the choice.
  InstallerExecuteurModalQt();
  for (const char* c : {"58100000", "51200000", "51100000"})
    KELBdd::ExecuterSQL("DB_D_COMPTA", std::string("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"") + c + "\", \"Compte\", FALSE)");
  f.Grille->setCurrentCell(0, TFormAsCtrlCaisse::colVirement);
  // The "..." button belongs to the cell's editor, so the cell must be in edit mode before
  // findChild can find it.
  f.Grille->editItem(f.Grille->item(0, TFormAsCtrlCaisse::colVirement));
  QToolButton* points = f.Grille->viewport()->findChild<QToolButton*>("BoutonCompteMouvement");
  ASSERT_NE(points, nullptr);
  // The handler is set before the click because the choice window is modal: click() returns only
  // once that window has closed.
  test::QuandModal([](QWidget* w) {
    auto* c = qobject_cast<TFormChoixEnreg*>(w);
    ASSERT_NE(c, nullptr);
    // Four accounts exist by now; 53000000 and 51100000 are left out, which leaves 58100000 and
    // 51200000.
    EXPECT_EQ(c->DataSetGrille()->RecordCount(), 2);
    EXPECT_TRUE(c->DataSetGrille()->Locate("CPT_CODE", {Variant("51200000")}, 0));
    QTest::mouseClick(c->BitBtnOK, Qt::LeftButton);
  });
  points->click();
  EXPECT_EQ(f.Grille->item(0, TFormAsCtrlCaisse::colVirement)->text().toStdString(), "51200000");
  EXPECT_EQ(LignesRequete("SELECT CTRL_CAIS_VIR FROM CTRL_CAISSE", "DB_D_REVISION"), std::vector<std::string>{"51200000"});
  // 51100000 starts with 51 but not with 512, so closing is refused and the window stays visible.
  f.Grille->item(0, TFormAsCtrlCaisse::colVirement)->setText("51100000");
  f.Grille->item(0, TFormAsCtrlCaisse::colMvtMax)->setText("1000");
  QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(Messages->Messages.back(), "Le compte de mouvement de fond doit être un 58... ou 51... !");
  f.Grille->item(0, TFormAsCtrlCaisse::colVirement)->setText("58000000");
  QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(LignesRequete("SELECT JNL_CODE, CTRL_CAIS_VIR, CTRL_CAIS_MVTMAX FROM CTRL_CAISSE", "DB_D_REVISION"),
            std::vector<std::string>{"CA|58000000|1000"});

  // By account number: the rows emptied and made again.
  TFormAsCtrlCaisseParam p;
  p.show();
  p.RadioCompte->setChecked(true);
  QTest::mouseClick(p.BtnFermer, Qt::LeftButton);
  f.Synchroniser();
  // The 58000000 typed earlier is gone: the row was made anew for the account, with an empty
  // fund-movement account.
  EXPECT_EQ(LignesRequete("SELECT CPT_CODE, CTRL_CAIS_VIR FROM CTRL_CAISSE", "DB_D_REVISION"), std::vector<std::string>{"53000000|"});
  EXPECT_EQ(f.Grille->horizontalHeaderItem(0)->text().toStdString(), "Numéro  de compte");
  // "&Edition" computes in the wait window; without a cash movement there is nothing to print.
  std::vector<std::string> attentes;
  test::TTextesAttenteNotes notes(attentes);
  f.show();
  // Earlier refusals are dropped because the whole list is compared below, not just its last
  // message.
  Messages->Messages.clear();
  QTest::mouseClick(f.BtnEdition, Qt::LeftButton);
  EXPECT_EQ(attentes, std::vector<std::string>{"Patientez / Traitement en cours..."});
  EXPECT_EQ(Messages->Messages, std::vector<std::string>{"Il n'y a aucun enregistrement à éditer !"});
}

KEL_INSTANCIER_MAGASINS(FenetreCaisse);

}  // namespace
}  // namespace kel
