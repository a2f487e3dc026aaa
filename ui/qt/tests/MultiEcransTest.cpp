// Placement of a window over the screen of the active window, of the main form, or the primary screen, with
// two screens.
#include <QApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include "ui/qt/KELInfosFenetre.h"
#include "ui/qt/TFicheBDD.h"

using namespace kel;

TEST(MultiEcrans, EcranDeLaFenetreActiveSinonPrincipaleSinonPremier) {
  ASSERT_EQ(QGuiApplication::screens().size(), 2);
  QScreen* premier = QGuiApplication::primaryScreen();
  QScreen* autre = QGuiApplication::screens()[0] == premier ? QGuiApplication::screens()[1] : QGuiApplication::screens()[0];
  const QRect p = premier->geometry(), a = autre->geometry();
  ASSERT_NE(p, a);

  QWidget forme;
  TFormMultiEcrans r = TKelMultiEcrans::GererAffichageMultiEcrans(&forme);
  EXPECT_EQ(r.DefaultMonitor, 1);
  EXPECT_EQ(QRect(r.Left, r.Top, r.Width, r.Height), QRect(p.left(), p.top(), p.width(), p.height() + 1));

  QWidget principale;
  principale.setGeometry(a.left() + 100, a.top() + 100, 200, 100);
  principale.show();
  TKelMultiEcrans::DefinirFormePrincipale(&principale);
  r = TKelMultiEcrans::GererAffichageMultiEcrans(&forme);
  EXPECT_EQ(r.DefaultMonitor, 2);
  EXPECT_EQ(QRect(r.Left, r.Top, r.Width, r.Height), QRect(a.left(), a.top(), a.width(), a.height() + 1));

  QWidget active;
  active.setGeometry(p.left() + 100, p.top() + 100, 200, 100);
  active.show();
  QApplication::setActiveWindow(&active);
  r = TKelMultiEcrans::GererAffichageMultiEcrans(&forme);
  EXPECT_TRUE(r.Valorise);
  EXPECT_EQ(r.DefaultMonitor, 3);
  EXPECT_EQ(QRect(r.Left, r.Top, r.Width, r.Height), QRect(p.left(), p.top(), p.width(), p.height() + 1));
  TKelMultiEcrans::DefinirFormePrincipale(nullptr);
}

// A data form with no place of its own opens on the main form's screen, at the same place on it; without a
// main form it stays where it was put.
TEST(MultiEcrans, FicheSansPlacePropreSurLEcranDeLaFormePrincipale) {
  QScreen* premier = QGuiApplication::primaryScreen();
  QScreen* autre = QGuiApplication::screens()[0] == premier ? QGuiApplication::screens()[1] : QGuiApplication::screens()[0];
  const QRect p = premier->geometry(), a = autre->geometry();
  QWidget principale;
  principale.setGeometry(a.left() + 100, a.top() + 100, 200, 100);
  principale.show();
  TKelMultiEcrans::DefinirFormePrincipale(&principale);
  {
    TFicheBDD fiche;
    fiche.setGeometry(p.left() + 40, p.top() + 30, 300, 200);
    fiche.show();
    EXPECT_EQ(fiche.geometry().topLeft(), a.topLeft() + QPoint(40, 30));
    EXPECT_EQ(fiche.screen(), autre);
    fiche.hide();
    // Already there: it stays.
    fiche.show();
    EXPECT_EQ(fiche.geometry().topLeft(), a.topLeft() + QPoint(40, 30));
  }
  TKelMultiEcrans::DefinirFormePrincipale(nullptr);
  TFicheBDD seule;
  seule.setGeometry(p.left() + 40, p.top() + 30, 300, 200);
  seule.show();
  EXPECT_EQ(seule.geometry().topLeft(), p.topLeft() + QPoint(40, 30));
}
