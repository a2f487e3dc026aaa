// The schedule print's choice offscreen: the currency given opens its item, the defaults, the answer of each
// button.
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "foundation/KelMessageDlg.h"
#include "yearend/loans/qt/F_AsEmpruntSelectEdition.h"

namespace kel {
namespace {

// Checks on one dialog that setters, radio buttons and getters agree, then runs it modally once
// per closing button.
TEST(FenetreSelectEdition, MonnaieEtSousTotal) {
  TFormAsEmpruntSelectEdition f;
  EXPECT_EQ(f.windowTitle().toStdString(), "Paramètres de l'édition");
  EXPECT_EQ(f.BitBtnOK->text().toStdString(), "&OK");
  EXPECT_EQ(f.BitBtnAnnuler->text().toStdString(), "A&nnuler");
  EXPECT_EQ(f.Monnaie(), 'E');
  EXPECT_EQ(f.SousTotal(), tstExercice);
  f.SetMonnaie('F');
  EXPECT_TRUE(f.RadioFrancs->isChecked());
  EXPECT_EQ(f.Monnaie(), 'F');
  f.SetMonnaie('E');
  EXPECT_TRUE(f.RadioEuros->isChecked());
  // The choice is 'E' just before, so reading 'F' afterwards shows that an unknown code selects
  // francs instead of leaving the choice alone.
  f.SetMonnaie('X');
  EXPECT_EQ(f.Monnaie(), 'F');
  QTest::mouseClick(f.RadioAnneeCivile, Qt::LeftButton);
  EXPECT_EQ(f.SousTotal(), tstAnneeCivile);
  f.SetSousTotal(tstExercice);
  EXPECT_TRUE(f.RadioExercice->isChecked());
  for (QPushButton* b : {f.BitBtnOK, f.BitBtnAnnuler}) {
    // Queued before exec() because exec() blocks: the timer fires inside its event loop, and the
    // click ends it.
    QTimer::singleShot(0, b, [b] { QTest::mouseClick(b, Qt::LeftButton); });
    EXPECT_EQ(f.exec(), b == f.BitBtnOK ? mrOk : mrCancel);
  }
}

}  // namespace
}  // namespace kel
