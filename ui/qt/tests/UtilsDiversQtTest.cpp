// The window functions of the general utility unit: amounts with the theme's colours, controls out of
// reach, the drop-down button.
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include "foundation/KELFormater.h"
#include "ui/D_Theme.h"
#include "ui/KELUtilsTheme.h"
#include "ui/U_GestionCouleurs.h"
#include "ui/qt/DataModuleTheme.h"
#include "ui/qt/DialogueQt.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/ThemeQt.h"
#include "ui/qt/UtilsDiversQt.h"
#include "ui/qt/tests/OutilsQt.h"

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

TEST(UtilsDiversQt, ImageDeNoeud) {
  auto& icones = DataModuleTheme().SVGIconImageCollection();
  icones.Vider();
  ASSERT_TRUE(icones.Ajouter("Commun\\Disque", "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='20'>"
                                                "<circle cx='10' cy='10' r='8' fill='#ff0000'/></svg>"));
  TVirtualImageList liste(icones);
  liste.Ajouter("Commun\\Inconnu");
  liste.Ajouter("Commun\\Disque");
  QTreeWidget arbre;
  auto* noeud = new QTreeWidgetItem(&arbre, QStringList{"Dossier"});
  // A tree without images: the node keeps the index, no picture.
  AffecterImageNoeud(noeud, 1, true);
  EXPECT_EQ(noeud->data(0, kRoleImageNoeud).toInt(), 1);
  EXPECT_EQ(noeud->data(0, kRoleImageSelectionNoeud).toInt(), 1);
  EXPECT_TRUE(noeud->icon(0).isNull());

  DefinirImagesArbre(&arbre, &liste);
  AffecterImageNoeud(noeud, 1, false);
  const QImage normale = noeud->icon(0).pixmap(16, 16, QIcon::Normal).toImage();
  const QImage choisie = noeud->icon(0).pixmap(16, 16, QIcon::Selected).toImage();
  EXPECT_EQ(normale.pixelColor(8, 8), QColor(255, 0, 0));
  EXPECT_EQ(choisie, normale);  // the selected image is the same picture
  // An entry whose icon is missing: no picture, the index kept.
  AffecterImageNoeud(noeud, 0, true);
  EXPECT_TRUE(noeud->icon(0).isNull());
  EXPECT_EQ(noeud->data(0, kRoleImageSelectionNoeud).toInt(), 0);
  AffecterImageNoeud(nullptr, 0, true);
  TDataModuleTheme::LibererInstance();
}

TEST(UtilsDiversQt, FlecheDuBoutonListeSousTheme) {
  QPixmap image(24, 24);
  image.fill(Qt::blue);
  QWidget fiche;
  auto* sansTheme = new TCBoutonListe(&fiche, QIcon(image));
  fiche.show();
  // No theme: the button keeps the picture it was given.
  EXPECT_EQ(sansTheme->icon().pixmap(24, 24).toImage().pixelColor(12, 12), QColor(Qt::blue));

  InstallerFenetresQt();
  InstallerThemeQt();
  DataModuleTheme().AppliquerTheme(tasCompta, false, false);
  ASSERT_TRUE(TEtatTheme::EstThemeActif());
  {
    QWidget autre;
    auto* avecImage = new TCBoutonListe(&autre, QIcon(image));
    auto* sansImage = new TCBoutonListe(&autre, QIcon());
    auto* imageApres = new TCBoutonListe(&autre);
    imageApres->setIcon(QIcon(image));
    autre.show();
    // Created with a picture: the drop-down arrow at 12 x 12 instead (the theme's set holds no icon 232 here).
    EXPECT_EQ(avecImage->iconSize(), QSize(12, 12));
    EXPECT_EQ(avecImage->icon().pixmap(12, 12).toImage(), TCBoutonListe::GlypheListe().toImage());
    EXPECT_TRUE(sansImage->icon().isNull());
    // A picture given after the creation (a button that manages its own) is kept.
    EXPECT_EQ(imageApres->icon().pixmap(24, 24).toImage().pixelColor(12, 12), QColor(Qt::blue));
  }
  TEtatTheme::Reinitialiser();
  TGestionCouleur::AffecterCouleur();
  DefinirPaletteSysteme(nullptr);
  TDataModuleTheme::LibererInstance();
  QApplication::setPalette(QApplication::style()->standardPalette());
  test::RetirerFenetresQt();
}

}  // namespace
}  // namespace kel
