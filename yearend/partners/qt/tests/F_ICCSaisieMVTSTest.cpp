// The movement entry of a current account offscreen: a new row stored once its date is accepted (a date before the
// exercise refused with its message; with the revision after the exercise end, its last day refused and the next
// one accepted), an amount before any date refused, two movements of one day the second counting 0 days; the
// deletion on its question and refused on the closed exercise; the ledger's lines in place of the list.
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dossier/tests/DialogueReponsesTest.h"
#include "yearend/partners/interest/tests/ICCTestCommun.h"
#include "ui/qt/EditMonnaie.h"
#include "yearend/partners/qt/F_ICCSaisieMVTS.h"

namespace kel {
namespace {

class SaisieMouvementsICC : public TDossierICCTest {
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
  static std::vector<std::string> Stockes() {
    return LignesRequete(
        "SELECT ICC_MVT_LIB, ICC_MVT_DEB, ICC_MVT_CRE FROM ICC_MVTS WHERE ICC_GI_CPT = '45510000' ORDER BY ICC_MVT_ORD",
        "DB_D_REVISION");
  }
  static std::vector<std::string> Calcules(TFormICCSaisieMVTS& F) {
    std::vector<std::string> r;
    for (int l = 0; l < F.Grille->rowCount(); ++l)
      r.push_back(F.Grille->item(l, TFormICCSaisieMVTS::colDate)->text().toStdString() + "|" +
                  F.Grille->item(l, TFormICCSaisieMVTS::colSolde)->text().toStdString() + "|" +
                  F.Grille->item(l, TFormICCSaisieMVTS::colNbj)->text().toStdString());
    return r;
  }
  std::shared_ptr<test::TDialogueReponses> Messages;
};

TEST_P(SaisieMouvementsICC, SaisieCalculsEtSuppression) {
  ASSERT_TRUE(Ouvert());
  Mvt("45510000", 2024, 3, 1, 0, 100, "Premier");
  TFormICCSaisieMVTS f;
  f.FCptAss = "45510000";
  f.FIntAss = "Associé A";
  f.AffichageInitial();
  EXPECT_EQ(f.EditIntitule->text().toStdString(), "Associé A");
  f.BitBtnAjout->click();
  f.Grille->item(1, TFormICCSaisieMVTS::colCre)->setText("50");
  EXPECT_EQ(Messages->Messages.back(), "Date incorrecte !");
  f.Grille->item(1, TFormICCSaisieMVTS::colDate)->setText("31/12/2023");
  EXPECT_EQ(Messages->Messages.back(), "Date non comprise dans un exercice !");
  EXPECT_EQ(Stockes().size(), 1u);
  f.Grille->item(1, TFormICCSaisieMVTS::colDate)->setText("01/03/2024");
  f.Grille->item(1, TFormICCSaisieMVTS::colLib)->setText("Second");
  f.Grille->item(1, TFormICCSaisieMVTS::colDeb)->setText("30.5");
  EXPECT_EQ(Stockes(), (std::vector<std::string>{"Premier|0|100", "Second|30,5|50"}));
  EXPECT_EQ(Calcules(f), (std::vector<std::string>{"01/03/2024|100,00|0", "01/03/2024|119,50|0"}));

  f.Grille->setCurrentCell(1, TFormICCSaisieMVTS::colLib);
  f.BitBtnSupp->click();
  EXPECT_EQ(Messages->Messages.back(), "Voulez-vous réellement supprimer la ligne en cours!");
  EXPECT_EQ(Stockes(), std::vector<std::string>{"Premier|0|100"});

  Revision(EncodeDate(2025, 3, 31));
  f.BitBtnAjout->click();
  f.Grille->item(1, TFormICCSaisieMVTS::colDate)->setText("31/12/2024");
  EXPECT_EQ(Messages->Messages.back(), "Impossible de saisir sur l'exercice N !");
  f.Grille->item(1, TFormICCSaisieMVTS::colDate)->setText("01/01/2025");
  EXPECT_EQ(Stockes().size(), 2u);
  f.Grille->setCurrentCell(0, TFormICCSaisieMVTS::colDate);
  f.BitBtnSupp->click();
  EXPECT_EQ(Messages->Messages.back(), "Impossible de supprimer une ligne sur l'exercice N !");
  EXPECT_EQ(Stockes().size(), 2u);
}

TEST_P(SaisieMouvementsICC, RecuperationDeLaCompta) {
  ASSERT_TRUE(Ouvert());
  Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"BQ\", \"BQ\", 3)");
  Ligne("BQ", 2023, 6, 1, "45510000", 0, 400, "Ancien");
  Mvt("45510000", 2024, 3, 1, 0, 100, "Saisi");
  TFormICCSaisieMVTS f;
  f.FCptAss = "45510000";
  f.AffichageInitial();
  f.BitBtnRecup->click();
  EXPECT_EQ(Messages->Messages.back(), "ATTENTION ! l'ensemble de votre saisie sera effacée!\r\nConfirmez-vous votre demande");
  EXPECT_EQ(Stockes(), std::vector<std::string>{"Ancien|0|400"});
  ASSERT_EQ(f.Grille->rowCount(), 1);
  EXPECT_EQ(f.Grille->item(0, TFormICCSaisieMVTS::colSolde)->text().toStdString(), "400,00");
}

// The editors over the cell, by keys: Enter opens the date with the row's date selected, a digit starts it; a date
// refused keeps the editor open and the row as stored, Esc closes it and drops a row not yet stored; a digit on an
// amount opens it with that digit, Tab validates it and, from "Crédit" on the last row, adds a row; Shift+Tab goes
// back to the previous row's "Crédit"; an amount or a new row before the date is refused with "Date incorrecte !".
TEST_P(SaisieMouvementsICC, EditeursEtTabulation) {
  ASSERT_TRUE(Ouvert());
  Mvt("45510000", 2024, 3, 1, 0, 100, "Premier");
  TFormICCSaisieMVTS f;
  f.FCptAss = "45510000";
  f.show();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  f.AffichageInitial();
  TGrilleSaisieICC& g = *f.Grille;
  g.setCurrentCell(0, TFormICCSaisieMVTS::colDate);
  QTest::keyClick(&g, Qt::Key_Return);
  ASSERT_TRUE(g.EditDate->isVisible());
  EXPECT_EQ(g.EditDate->text().toStdString(), "01/03/2024");
  EXPECT_EQ(g.EditDate->selectedText().toStdString(), "01/03/2024");
  const QRect cellule = g.visualItemRect(g.item(0, TFormICCSaisieMVTS::colDate));
  EXPECT_EQ(g.EditDate->geometry(), QRect(g.viewport()->mapTo(&f, cellule.topLeft()) + QPoint(1, 2), cellule.size()));
  QTest::keyClick(g.EditDate, Qt::Key_Escape);
  EXPECT_FALSE(g.EditDate->isVisible());
  EXPECT_EQ(g.rowCount(), 1);

  f.BitBtnAjout->click();
  QTest::keyClick(&g, Qt::Key_0);
  ASSERT_TRUE(g.EditDate->isVisible());
  EXPECT_EQ(g.EditDate->text().left(1).toStdString(), "0");
  EXPECT_EQ(g.EditDate->cursorPosition(), 1);
  QTest::keyClicks(g.EditDate, "5032024");
  QTest::keyClick(g.EditDate, Qt::Key_Return);
  EXPECT_FALSE(g.EditDate->isVisible());
  EXPECT_EQ(Calcules(f), (std::vector<std::string>{"01/03/2024|100,00|0", "05/03/2024|100,00|4"}));

  QTest::keyClick(&g, Qt::Key_Return);
  QTest::keyClicks(g.EditDate, "31122023");
  QTest::keyClick(g.EditDate, Qt::Key_Return);
  EXPECT_EQ(Messages->Messages.back(), "Date non comprise dans un exercice !");
  EXPECT_TRUE(g.EditDate->isVisible());
  QTest::keyClick(g.EditDate, Qt::Key_Escape);
  EXPECT_EQ(g.rowCount(), 2);
  EXPECT_EQ(Calcules(f)[1], "05/03/2024|100,00|4");

  g.setCurrentCell(1, TFormICCSaisieMVTS::colCre);
  QTest::keyClick(&g, Qt::Key_7);
  ASSERT_TRUE(g.EditMontant->isVisible());
  EXPECT_EQ(g.EditMontant->text().toStdString(), "7");
  QTest::keyClicks(g.EditMontant, "5");
  QTest::keyClick(g.EditMontant, Qt::Key_Tab);
  EXPECT_FALSE(g.EditMontant->isVisible());
  EXPECT_EQ(Stockes(), (std::vector<std::string>{"Premier|0|100", "|0|75"}));
  ASSERT_EQ(g.rowCount(), 3);
  EXPECT_EQ(g.currentRow(), 2);
  EXPECT_EQ(g.currentColumn(), TFormICCSaisieMVTS::colDate);
  QTest::keyClick(&g, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(std::pair(g.currentRow(), g.currentColumn()), std::pair(1, int(TFormICCSaisieMVTS::colCre)));
  QTest::keyClick(&g, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(std::pair(g.currentRow(), g.currentColumn()), std::pair(1, int(TFormICCSaisieMVTS::colDeb)));

  // The new row's date editor: Esc drops the row.
  g.setCurrentCell(2, TFormICCSaisieMVTS::colDate);
  QTest::keyClick(&g, Qt::Key_Return);
  QTest::keyClick(g.EditDate, Qt::Key_Escape);
  EXPECT_EQ(g.rowCount(), 2);

  f.BitBtnAjout->click();
  g.setCurrentCell(2, TFormICCSaisieMVTS::colDeb);
  QTest::keyClick(&g, Qt::Key_Return);
  QTest::keyClicks(g.EditMontant, "12");
  QTest::keyClick(g.EditMontant, Qt::Key_Return);
  EXPECT_EQ(Messages->Messages.back(), "Date incorrecte !");
  EXPECT_EQ(g.currentColumn(), TFormICCSaisieMVTS::colDate);
  Messages->Messages.clear();
  f.BitBtnAjout->click();
  EXPECT_EQ(Messages->Messages, std::vector<std::string>{"Date incorrecte !"});
  EXPECT_EQ(g.rowCount(), 3);
  EXPECT_EQ(Stockes().size(), 2u);
}

KEL_INSTANCIER_MAGASINS(SaisieMouvementsICC);

}  // namespace
}  // namespace kel
