// The comment window typed with QTest: "Valider" returns the memo as typed, "A&nnuler" and Escape the comment as
// given; the caption given, or the comparison line's when none.
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>

#include <string>

#include "yearend/stocks/qt/F_CRCommentaire.h"

namespace kel {
namespace {

TEST(CRCommentaire, ValiderOuAnnuler) {
  TFormCRCommentaire f;
  QString titre;
  QTimer::singleShot(0, &f, [&] {
    titre = f.windowTitle();
    QTest::keyClicks(f.MemoCommentaire, " et compte");
    QTest::mouseClick(f.BtnValider, Qt::LeftButton);
  });
  EXPECT_EQ(f.AfficherFeuille("Stock vérifié", "Commentaire du compte 31000000"), "Stock vérifié et compte");
  EXPECT_EQ(titre.toStdString(), "Commentaire du compte 31000000");

  QTimer::singleShot(0, &f, [&] {
    titre = f.windowTitle();
    QTest::keyClicks(f.MemoCommentaire, "perdu");
    QTest::mouseClick(f.BtnAnnuler, Qt::LeftButton);
  });
  EXPECT_EQ(f.AfficherFeuille("Avant", ""), "Avant");
  EXPECT_EQ(titre.toStdString(), "Commentaire de la ligne de comparaison");

  QTimer::singleShot(0, &f, [&] {
    QTest::keyClicks(f.MemoCommentaire, "perdu");
    QTest::keyClick(&f, Qt::Key_Escape);
  });
  EXPECT_EQ(f.AfficherFeuille("Avant", ""), "Avant");
}

}  // namespace
}  // namespace kel
