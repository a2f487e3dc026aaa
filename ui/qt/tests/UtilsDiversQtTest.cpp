// The window functions of the general utility unit: amounts with the theme's colours, controls out of
// reach, the drop-down button.
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include "foundation/KELFormater.h"
#include "ui/KELUtilsTheme.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/UtilsDiversQt.h"

namespace kel {
namespace {

TEST(UtilsDiversQt, MontantAvecLesCouleursDuTheme) {
  QLabel l;
  AfficherMontant(&l, true, Currency::DepuisEntier(-1234));
  EXPECT_EQ(l.text().toStdString(), KELFormater::Nombre(Currency::DepuisEntier(-1234), ktcMonnetaire));
  EXPECT_EQ(l.palette().color(QPalette::WindowText), CouleurQt(KELUtilsTheme::ObtenirCouleurMontantNegatif()));
  AfficherMontant(&l, false, Currency());
  EXPECT_EQ(l.text().toStdString(), KELFormater::Nombre(Currency(), ktcMonnetaireSansZero));
  EXPECT_EQ(l.palette().color(QPalette::WindowText), CouleurQt(KELUtilsTheme::ObtenirCouleurMontantPositif()));
  AfficherMontant(nullptr, true, Currency());
}

TEST(UtilsDiversQt, ControleInaccessible) {
  QWidget fiche;
  auto* panneau = new QWidget(&fiche);
  auto* edit = new QWidget(panneau);
  fiche.show();
  EXPECT_FALSE(ControleInaccessible(nullptr));
  EXPECT_FALSE(ControleInaccessible(edit));
  panneau->hide();  // a visible, enabled control inside a hidden panel
  EXPECT_TRUE(ControleInaccessible(edit));
  panneau->show();
  fiche.setEnabled(false);
  EXPECT_TRUE(ControleInaccessible(edit));
  fiche.setEnabled(true);
  edit->setEnabled(false);
  EXPECT_TRUE(ControleInaccessible(edit));
  EXPECT_EQ(IndexDansTableau(edit, {panneau, edit}), 1);
  EXPECT_EQ(IndexDansTableau(&fiche, {panneau, edit}), -1);
}

TEST(UtilsDiversQt, BoutonListeOuvreSonMenuApresLeClic) {
  QWidget fiche;
  auto* bouton = new TCBoutonListe(&fiche);
  QMenu menu;
  bouton->PopupMenu = &menu;
  std::vector<std::string> ordre;
  QObject::connect(bouton, &QPushButton::clicked, [&] { ordre.push_back("clic"); });
  QPoint position;
  bouton->AfficherMenu = [&](QMenu&, const QPoint& p) {
    ordre.push_back("menu");
    position = p;
  };
  fiche.show();
  QTest::mouseClick(bouton, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(ordre, (std::vector<std::string>{"clic", "menu"}));
  EXPECT_EQ(position, bouton->mapToGlobal(QPoint(0, bouton->height())));
  // The context-menu request is taken: nothing else opens.
  QContextMenuEvent demande(QContextMenuEvent::Mouse, QPoint(1, 1), bouton->mapToGlobal(QPoint(1, 1)));
  QApplication::sendEvent(bouton, &demande);
  EXPECT_TRUE(demande.isAccepted());
}

}  // namespace
}  // namespace kel
