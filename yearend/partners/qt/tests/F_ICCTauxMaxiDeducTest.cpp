// The firm's maximum deductible rates offscreen: "&Ajouter" on an empty table adds nothing, after a row it adds the
// following month with the last rate; a rate typed as 0 keeps the stored one, another is stored. By the keyboard,
// Insert or Down on the last month opens the month after the current one, stored with its first rate other than 0.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <string>
#include <vector>

#include "yearend/partners/interest/tests/ICCTestCommun.h"
#include "yearend/partners/qt/F_ICCTauxMaxiDeduc.h"

namespace kel {
namespace {

class TauxMaxiICC : public TDossierICCTest {
 protected:
  static std::vector<std::string> Taux() {
    return LignesRequete("SELECT ICC_TMD_DATE, ICC_TMD_TAUX FROM ICC_TAUXDEDMAX ORDER BY ICC_TMD_DATE", "DB_C_REVISION");
  }
};

TEST_P(TauxMaxiICC, AjoutEtSaisie) {
  ASSERT_TRUE(Ouvert());
  TFormICCTauxMaxiDeduc f;
  f.show();
  f.BitBtnAjouter->click();
  EXPECT_TRUE(Taux().empty());
  TauxMax(2024, 1, 31, 5.5);
  f.Charger();
  f.BitBtnAjouter->click();
  ASSERT_EQ(f.Grille->rowCount(), 2);
  EXPECT_EQ(f.Grille->item(1, 0)->text().toStdString(), "Février 2024");
  EXPECT_EQ(f.Grille->item(1, 1)->text().toStdString(), "5,50");
  EXPECT_EQ(Taux().size(), 2u);
  EXPECT_EQ(Taux()[1].substr(Taux()[1].find('|')), "|5,5");
  f.Grille->item(1, 1)->setText("0");
  EXPECT_EQ(f.Grille->item(1, 1)->text().toStdString(), "5,50");
  f.Grille->item(1, 1)->setText("4.25");
  EXPECT_EQ(Taux()[1].substr(Taux()[1].find('|')), "|4,25");
  f.BitBtnAjouter->click();
  EXPECT_EQ(f.Grille->item(2, 0)->text().toStdString(), "Mars 2024");
  EXPECT_EQ(f.Grille->item(2, 1)->text().toStdString(), "4,25");
}

TEST_P(TauxMaxiICC, InsertionAuClavier) {
  ASSERT_TRUE(Ouvert());
  TFormICCTauxMaxiDeduc f;
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  f.Grille->setFocus();
  // An empty table: the month after December 2000.
  QTest::keyClick(f.Grille, Qt::Key_Insert);
  ASSERT_EQ(f.Grille->rowCount(), 1);
  EXPECT_EQ(f.Grille->item(0, 0)->text().toStdString(), "Janvier 2001");
  ASSERT_NE(QApplication::focusWidget(), f.Grille);
  QTest::keyClicks(QApplication::focusWidget(), "3.5");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QCoreApplication::processEvents();
  ASSERT_EQ(Taux().size(), 1u);
  EXPECT_EQ(Taux()[0].substr(Taux()[0].find('|')), "|3,5");
  EXPECT_EQ(f.Grille->currentRow(), 0);
  // Down on the last month opens the next one; a rate of 0 is not stored and leaving the row drops it.
  f.Grille->setFocus();
  QTest::keyClick(f.Grille, Qt::Key_Down);
  ASSERT_EQ(f.Grille->rowCount(), 2);
  EXPECT_EQ(f.Grille->item(1, 0)->text().toStdString(), "Février 2001");
  QTest::keyClicks(QApplication::focusWidget(), "0");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(Taux().size(), 1u);
  QTest::keyClick(f.Grille, Qt::Key_Up);
  EXPECT_EQ(f.Grille->rowCount(), 1);
  EXPECT_EQ(Taux().size(), 1u);
  // Reopened, the last month is current.
  TauxMax(2001, 2, 28, 4);
  f.Charger();
  EXPECT_EQ(f.Grille->currentRow(), 1);
}

KEL_INSTANCIER_MAGASINS(TauxMaxiICC);

}  // namespace
}  // namespace kel
