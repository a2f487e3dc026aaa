// The share-capital entry offscreen: a row stored once dated, an increase not paid up in full showing no
// deductible capital until the paid-up amounts reach it; the capital accounts' lines in place of the history; Tab
// stepping over "Solde".
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dossier/tests/DialogueReponsesTest.h"
#include "yearend/partners/interest/tests/ICCTestCommun.h"
#include "ui/qt/EditMonnaie.h"
#include "yearend/partners/qt/F_ICCSaisieCapSoc.h"

namespace kel {
namespace {

class SaisieCapitalICC : public TDossierICCTest {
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
  static std::vector<std::string> Calcules(TFormICCSaisieCapSoc& F) {
    std::vector<std::string> r;
    for (int l = 0; l < F.Grille->rowCount(); ++l)
      r.push_back(F.Grille->item(l, TFormICCSaisieCapSoc::colSolde)->text().toStdString() + "|" +
                  F.Grille->item(l, TFormICCSaisieCapSoc::colPldDed)->text().toStdString());
    return r;
  }
  std::shared_ptr<test::TDialogueReponses> Messages;
};

TEST_P(SaisieCapitalICC, SaisieEtRecuperation) {
  ASSERT_TRUE(Ouvert());
  TFormICCSaisieCapSoc f;
  f.AffichageInitial();
  f.BitBtnAjout->click();
  f.Grille->item(0, TFormICCSaisieCapSoc::colAug)->setText("1000");
  EXPECT_EQ(Messages->Messages.back(), "Date incorrecte !");
  f.Grille->item(0, TFormICCSaisieCapSoc::colDate)->setText("01/01/2024");
  f.Grille->item(0, TFormICCSaisieCapSoc::colAug)->setText("1000");
  f.Grille->item(0, TFormICCSaisieCapSoc::colLib)->setText("400");
  f.BitBtnAjout->click();
  f.Grille->item(1, TFormICCSaisieCapSoc::colDate)->setText("01/06/2024");
  EXPECT_EQ(Calcules(f), (std::vector<std::string>{"1 000,00|0,00", "1 000,00|0,00"}));
  f.Grille->item(1, TFormICCSaisieCapSoc::colLib)->setText("600");
  EXPECT_EQ(Calcules(f), (std::vector<std::string>{"1 000,00|0,00", "1 000,00|1 000,00"}));
  EXPECT_EQ(LignesRequete("SELECT ICC_CS_AUG, ICC_CS_DIM, ICC_CS_LIB FROM ICC_CAPSOC ORDER BY ICC_CS_DATE", "DB_D_REVISION"),
            (std::vector<std::string>{"1000|0|400", "0|0|600"}));

  Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
  Ligne("OD", 2022, 1, 1, "10100000", 0, 5000, "Constitution");
  f.BitBtnRecup->click();
  EXPECT_EQ(LignesRequete("SELECT ICC_CS_AUG, ICC_CS_DIM, ICC_CS_LIB FROM ICC_CAPSOC", "DB_D_REVISION"),
            std::vector<std::string>{"5000|0|5000"});
  EXPECT_EQ(Calcules(f), std::vector<std::string>{"5 000,00|5 000,00"});
}

// Tab and Shift+Tab step over "Solde"; Shift+Tab from the date goes to the previous row's "Pld Déductibilité"; the
// amount editor on "Mts Libéré" stores on Enter; Tab from it on the last row adds a row.
TEST_P(SaisieCapitalICC, TabulationEtEditeurs) {
  ASSERT_TRUE(Ouvert());
  Capital(2024, 1, 1, 1000, 0, 0);
  TFormICCSaisieCapSoc f;
  f.show();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  f.AffichageInitial();
  TGrilleSaisieICC& g = *f.Grille;
  const auto cellule = [&g] { return std::pair(g.currentRow(), g.currentColumn()); };
  g.setCurrentCell(0, TFormICCSaisieCapSoc::colDim);
  QTest::keyClick(&g, Qt::Key_Tab);
  EXPECT_EQ(cellule(), std::pair(0, int(TFormICCSaisieCapSoc::colLib)));
  QTest::keyClick(&g, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(cellule(), std::pair(0, int(TFormICCSaisieCapSoc::colDim)));
  g.setCurrentCell(0, TFormICCSaisieCapSoc::colLib);
  QTest::keyClick(&g, Qt::Key_Return);
  ASSERT_TRUE(g.EditMontant->isVisible());
  QTest::keyClicks(g.EditMontant, "1000");
  QTest::keyClick(g.EditMontant, Qt::Key_Return);
  EXPECT_EQ(Calcules(f), std::vector<std::string>{"1 000,00|1 000,00"});
  // Enter on the amount: the editor holds the cell's amount, Esc leaves it as stored.
  QTest::keyClick(&g, Qt::Key_Return);
  ASSERT_TRUE(g.EditMontant->isVisible());
  EXPECT_EQ(g.EditMontant->Montant(), Currency::DepuisEntier(1000));
  EXPECT_EQ(g.EditMontant->selectedText(), g.EditMontant->text());
  QTest::keyClick(g.EditMontant, Qt::Key_Escape);
  EXPECT_FALSE(g.EditMontant->isVisible());
  QTest::keyClick(&g, Qt::Key_Tab);
  ASSERT_EQ(g.rowCount(), 2);
  EXPECT_EQ(cellule(), std::pair(1, int(TFormICCSaisieCapSoc::colDate)));
  QTest::keyClick(&g, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(cellule(), std::pair(0, int(TFormICCSaisieCapSoc::colPldDed)));
  g.setCurrentCell(0, TFormICCSaisieCapSoc::colDate);
  QTest::keyClick(&g, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(cellule(), std::pair(0, int(TFormICCSaisieCapSoc::colDate)));
}

KEL_INSTANCIER_MAGASINS(SaisieCapitalICC);

}  // namespace
}  // namespace kel
