// The menu frame, the ribbon and its buttons, the module band and selector on real widgets.
#include <QApplication>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "foundation/KELRegistre.h"
#include "ui/D_Theme.h"
#include "ui/KELUtilsTheme.h"
#include "ui/U_GestionCouleurs.h"
#include "ui/qt/DataModuleTheme.h"
#include "ui/qt/DialogueQt.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/MenuCadreQt.h"
#include "ui/qt/MenuKELQt.h"
#include "ui/qt/ThemeQt.h"
#include "ui/qt/UtilsStyleQt.h"
#include "ui/qt/tests/ComparaisonImages.h"
#include "ui/qt/tests/OutilsQt.h"

using namespace kel;

namespace {

// Drives the menu widgets with simulated clicks, moves and drops, then checks their state, their
// geometry and the pixels they paint. The MenuQt fixture replaces the menu clock by its own
// counter and resets the stored ribbon state, so that delays and starting layout are the same for
// every test. Theme, palette, zoom and registry are shared by the whole process: the fixture
// restores theme and palette, while the tests that change the zoom reset it themselves. Popups
// delete themselves later, through posted events, which the tests deliver by hand before checking
// that they are gone.
const char* const kCle = "Software\\VELTA-ROMIS\\Global\\Fenetres\\FormMenuCompta";

class MenuQt : public ::testing::Test {
protected:
  void SetUp() override {
    // Must precede the creation of a ribbon, which takes its initial state from this value: "0"
    // starts it fixed, whatever an earlier test left behind.
    KELRegistre::Ecrire(HKEY_CURRENT_USER, kCle, "MenuFlottant", "0");
    // The clock reads the fixture's tick, so a test moves time by assigning it. The lambda
    // captures this, hence its removal first thing in TearDown.
    DefinirHorlogeMenu([this] { return tick; });
  }
  void TearDown() override {
    DefinirHorlogeMenu(nullptr);
    TEtatTheme::Reinitialiser();
    TGestionCouleur::AffecterCouleur();
    DefinirPaletteSysteme(nullptr);
    TDataModuleTheme::LibererInstance();
    QApplication::setPalette(QApplication::style()->standardPalette());
    // A popup is a top-level window that a failed test may leave open. Closing it merely posts its
    // deletion, so the deferred deletes are sent right after.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<TFormKELMenuPopUpUtilisateur*>(w)) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    test::RetirerFenetresQt();
  }
  // Called by the tests that depend on theme colours or themed windows, before they create their
  // widgets.
  static void Theme() {
    InstallerFenetresQt();
    InstallerThemeQt();
    DataModuleTheme().AppliquerTheme(tasCompta, false, false);
  }
  uint32_t tick = 1000;
};

// A shown 80 by 60 button with both a drop-down menu and an action, and a counter of the action's
// runs. The parent widget owns the button; the connected lambda keeps this, so the object has to
// stay in place.
struct BoutonAvecMenu {
  QWidget parent;
  TKELMenuBouton* bouton = new TKELMenuBouton(&parent);
  QMenu menu;
  QAction action{"Saisie"};
  int actions = 0;
  BoutonAvecMenu(bool zones) {
    menu.addAction("Autre");
    bouton->DropDownMenu = &menu;
    bouton->Action = &action;
    bouton->ActionDeZone = zones;
    bouton->setGeometry(0, 0, 80, 60);
    QObject::connect(&action, &QAction::triggered, [this] { ++actions; });
    parent.show();
  }
};

}  // namespace

TEST_F(MenuQt, BoutonZonesEtMenu) {
  BoutonAvecMenu z(true);
  // With zones, the height of the click decides: y = 50 is in the lower part and opens the menu
  // without running the action, y = 30 further down is in the upper part and does the reverse.
  QTest::mouseClick(z.bouton, Qt::LeftButton, {}, QPoint(40, 50));
  EXPECT_TRUE(z.menu.isVisible());
  EXPECT_EQ(z.actions, 0);
  EXPECT_EQ(z.bouton->TickOuvertureMenu, 1000u);
  z.menu.hide();
  // Moves past the short delay after an opening during which a press is ignored.
  tick += 200;
  QTest::mouseClick(z.bouton, Qt::LeftButton, {}, QPoint(40, 30));
  EXPECT_EQ(z.actions, 1);
  EXPECT_FALSE(z.menu.isVisible());

  // Without zones the same click at y = 30 does both: the action runs and the menu opens.
  BoutonAvecMenu sans(false);
  QTest::mouseClick(sans.bouton, Qt::LeftButton, {}, QPoint(40, 30));
  EXPECT_EQ(sans.actions, 1);
  EXPECT_TRUE(sans.menu.isVisible());
  sans.menu.hide();
}

TEST_F(MenuQt, PressionQuiFermeLeMenu) {
  BoutonAvecMenu z(true);
  QTest::mouseClick(z.bouton, Qt::LeftButton, {}, QPoint(40, 55));
  // Stands for the popup closing under the user's press: the button then receives that same press,
  // which must not count as a new click.
  z.menu.hide();
  // The menu opened at tick 1000. A press at 1050 is swallowed, so the button does not go down and
  // its release runs nothing; at 1100 the press is accepted again.
  tick = 1050;
  QTest::mousePress(z.bouton, Qt::LeftButton, {}, QPoint(40, 20));
  EXPECT_FALSE(z.bouton->isDown());
  QTest::mouseRelease(z.bouton, Qt::LeftButton, {}, QPoint(40, 20));
  EXPECT_EQ(z.actions, 0);
  tick = 1100;
  QTest::mousePress(z.bouton, Qt::LeftButton, {}, QPoint(40, 20));
  EXPECT_TRUE(z.bouton->isDown());
  QTest::mouseRelease(z.bouton, Qt::LeftButton, {}, QPoint(40, 20));
  EXPECT_EQ(z.actions, 1);

  // On this 60-pixel button the limit between the two zones lies somewhere from y = 44, still
  // upper, to y = 50, already lower.
  QTest::mouseMove(z.bouton, QPoint(40, 50));
  EXPECT_TRUE(z.bouton->SurBoutonBas());
  QTest::mouseMove(z.bouton, QPoint(40, 44));
  EXPECT_TRUE(z.bouton->SurBoutonHaut());
}

TEST_F(MenuQt, RubanFixeOuFlottant) {
  {
    // The inner block destroys this window before the second ribbon is built, which must therefore
    // get its state from the registry.
    QWidget forme;
    auto* l = new QVBoxLayout(&forme);
    auto* ruban = new TKELMenuRuban(&forme);
    auto* contenu = new QLineEdit(&forme);
    l->addWidget(ruban);
    l->addWidget(contenu);
    TKELMenuConteneur* page = ruban->AjouterPage("Saisie");
    auto* groupe = new TKELMenuConteneur(Qt::Vertical, page);
    page->layout()->addWidget(groupe);
    auto* bouton = new TKELMenuBouton(groupe);
    groupe->layout()->addWidget(bouton);
    forme.resize(600, 300);
    forme.show();
    EXPECT_EQ(ruban->EtatRuban(), terFixe);
    EXPECT_EQ(ruban->height(), 125);
    // The image is the pin: it switches between fixed, 125 pixels high, and floating, collapsed to
    // the 25 pixels of the tabs. The new state is written to the registry at once.
    QTest::mouseClick(ruban->VirtualImage, Qt::LeftButton);
    EXPECT_EQ(ruban->EtatRuban(), terFlottant);
    EXPECT_EQ(ruban->height(), 25);
    EXPECT_EQ(KELRegistre::Lire(HKEY_CURRENT_USER, kCle, "MenuFlottant"), "1");

    // The layout reacts through posted events; without this the reference position of the content
    // would still be the one under the full ribbon.
    QApplication::processEvents();
    const QRect placeContenu = contenu->geometry();

    // A tab click opens it over the content, which stays where it was; a click on its own button keeps it
    // open; a click elsewhere closes it.
    QTest::mouseClick(ruban->tabBar(), Qt::LeftButton, {}, ruban->tabBar()->tabRect(0).center());
    QApplication::processEvents();
    EXPECT_TRUE(ruban->FlottantOuvert());
    EXPECT_EQ(ruban->height(), 125);
    EXPECT_EQ(contenu->geometry(), placeContenu);
    EXPECT_TRUE(ruban->OverlayPadding()->isVisible());
    // The padding keeps the 25 pixels of the collapsed ribbon in the layout while the ribbon
    // itself lies over the content, which is why the content does not move.
    EXPECT_EQ(ruban->OverlayPadding()->height(), 25);
    EXPECT_TRUE(ruban->geometry().intersects(placeContenu));
    // Overlapping rectangles do not tell which widget is in front; the widget found at the
    // content's centre does.
    QWidget* dessus = forme.childAt(placeContenu.center());
    EXPECT_TRUE(dessus == ruban || ruban->isAncestorOf(dessus));
    // The open ribbon follows its room when the window grows.
    forme.resize(700, 300);
    QApplication::processEvents();
    EXPECT_EQ(ruban->width(), ruban->OverlayPadding()->width());
    QTest::mouseClick(bouton, Qt::LeftButton);
    EXPECT_TRUE(ruban->FlottantOuvert());
    QTest::mouseClick(contenu, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(ruban->FlottantOuvert());
    EXPECT_EQ(ruban->height(), 25);
    EXPECT_FALSE(ruban->OverlayPadding()->isVisible());
    EXPECT_EQ(contenu->geometry().top(), placeContenu.top());
    // Opened again, then pinned: back in its place, full height, pushing the content down.
    QTest::mouseClick(ruban->tabBar(), Qt::LeftButton, {}, ruban->tabBar()->tabRect(0).center());
    QTest::mouseClick(ruban->VirtualImage, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(ruban->EtatRuban(), terFixe);
    EXPECT_FALSE(ruban->OverlayPadding()->isVisible());
    EXPECT_GE(contenu->geometry().top(), ruban->geometry().bottom());
    // Unpinned once more so that the registry holds the floating state for the second ribbon.
    QTest::mouseClick(ruban->VirtualImage, Qt::LeftButton);
    EXPECT_EQ(ruban->EtatRuban(), terFlottant);
  }
  // The next start reads it back as floating, collapsed.
  QWidget forme;
  // Declared after its parent, the ribbon is destroyed first and leaves the parent's children, so
  // it is not deleted twice.
  TKELMenuRuban ruban(&forme);
  EXPECT_EQ(ruban.EtatRuban(), terFlottant);
  EXPECT_FALSE(ruban.FlottantOuvert());
  EXPECT_EQ(ruban.height(), 25);
  // A double click on the tabs has the effect of the pin.
  QTest::mouseDClick(ruban.tabBar(), Qt::LeftButton);
  EXPECT_EQ(ruban.EtatRuban(), terFixe);
}

TEST_F(MenuQt, RubanDefilementEtDepot) {
  QWidget forme;
  auto* l = new QVBoxLayout(&forme);
  l->setContentsMargins(0, 0, 0, 0);
  auto* ruban = new TKELMenuRuban(&forme);
  ruban->ActionManager = new TActionManager(&forme);
  auto* saisie = new TActionKELBouton("Saisie", ruban->ActionManager);
  saisie->setObjectName("ActionKELBoutonSaisie");
  l->addWidget(ruban);
  TKELMenuConteneur* page = ruban->AjouterPage("Saisie");
  page->ActionManager = ruban->ActionManager;
  // Three groups of 400 pixels need 1200 in a ribbon of 1000, so the scroll arrows have to appear.
  for (int i = 0; i < 3; ++i) {
    auto* g = new TKELMenuConteneur(Qt::Vertical, page);
    g->setFixedWidth(400);
    page->layout()->addWidget(g);
  }
  forme.resize(1000, 200);
  forme.show();
  ruban->resize(1000, ruban->height());
  EXPECT_EQ(ruban->WidthBtn(), 1200);
  EXPECT_TRUE(ruban->NavigationVisible());
  // More clicks than needed, to reach the limit. One step is 95 pixels, as the click back shows
  // (-1045 + 95 = -950); -1045 is eleven steps, and the surplus clicks change nothing.
  for (int i = 0; i < 20; ++i) QTest::mouseClick(ruban->VirtualImageDecalDroite, Qt::LeftButton);
  EXPECT_EQ(page->x(), -1045);
  QTest::mouseClick(ruban->VirtualImageDecalGauche, Qt::LeftButton);
  EXPECT_EQ(page->x(), -950);

  // An action dropped on a group becomes a button named after it.
  auto* groupe = page->findChildren<TKELMenuConteneur*>().first();
  // The drop carries just the object name of an action, so the group needs the manager that holds
  // this action to find it.
  groupe->ActionManager = ruban->ActionManager;
  QMimeData donnees;
  donnees.setData(kMimeActionKEL, "ActionKELBoutonSaisie");
  QDragEnterEvent entree(QPoint(5, 5), Qt::CopyAction, &donnees, Qt::LeftButton, {});
  QApplication::sendEvent(groupe, &entree);
  EXPECT_TRUE(entree.isAccepted());
  QDropEvent depot(QPointF(5, 5), Qt::CopyAction, &donnees, Qt::LeftButton, {});
  QApplication::sendEvent(groupe, &depot);
  // The button's name comes from the action's: ActionKELBoutonSaisie gives KELMenuBoutonSaisie,
  // while its caption is the action's text.
  auto* bouton = forme.findChild<TKELMenuBouton*>("KELMenuBoutonSaisie");
  ASSERT_NE(bouton, nullptr);
  EXPECT_EQ(bouton->text(), "Saisie");
  // Data without the action's own format is refused on entry, even though it holds text.
  QMimeData autre;
  autre.setText("x");
  QDragEnterEvent refuse(QPoint(5, 5), Qt::CopyAction, &autre, Qt::LeftButton, {});
  QApplication::sendEvent(groupe, &refuse);
  EXPECT_FALSE(refuse.isAccepted());
}

TEST_F(MenuQt, BandeModuleEtSelecteur) {
  TKELMenuModule bande;
  // A title equal to the label's own component name counts as no title, like the empty one, and
  // hides the label.
  bande.SetTitreModule("LabelTitreModule");
  // isHidden tells the label's own state; isVisible would be false in any case, as the band is not
  // shown.
  EXPECT_TRUE(bande.LabelTitreModule->isHidden());
  bande.SetTitreModule("Saisie");
  EXPECT_FALSE(bande.LabelTitreModule->isHidden());
  bande.SetTitreModule("");
  EXPECT_TRUE(bande.LabelTitreModule->isHidden());

  TKELMenuSelecteur selecteur;
  selecteur.AutoSize = true;
  std::vector<std::unique_ptr<QAction>> actions;
  for (int i = 0; i < 5; ++i) {
    actions.push_back(std::make_unique<QAction>("Module " + QString::number(i)));
    selecteur.AjouterBouton(actions.back().get());
  }
  selecteur.Synchroniser();
  EXPECT_EQ(selecteur.height(), 362);
  actions[1]->setVisible(false);
  // Painting is what brings the buttons up to date after an action's visibility changes; grab
  // forces it without showing the widget.
  selecteur.grab();
  EXPECT_EQ(selecteur.NombreBoutons(), 4);
  // Indexes count the visible actions: with Module 1 hidden, index 1 is Module 2. Shown again,
  // Module 1 returns to its old place and the height to 362.
  EXPECT_EQ(selecteur.Bouton(1)->text(), "Module 2");
  actions[1]->setVisible(true);
  selecteur.grab();
  EXPECT_EQ(selecteur.Bouton(1)->text(), "Module 1");
  EXPECT_EQ(selecteur.height(), 362);
}

TEST_F(MenuQt, ServicesAcrylic) {
  EXPECT_EQ(ExtraireCouleurDeTheme([](QPainter& p, const QRect& r) { p.fillRect(r, QColor(10, 20, 30)); }),
            RGB(10, 20, 30));
  QImage image(20, 20, QImage::Format_ARGB32);
  image.fill(Qt::white);
  {
    // The inner block ends the painter before the pixels are read.
    QPainter p(&image);
    DessinerElementAcrylic(p, 0xF0F0F0, QRect(5, 5, 10, 10));
  }
  // The rectangle covers 5 to 14 in both directions: (7, 7) is inside and takes the converted
  // colour, (2, 2) is outside and stays white.
  EXPECT_EQ(image.pixelColor(7, 7), CouleurQt(KELUtilsTheme::ObtenirCouleurPourAcrylic(0xF0F0F0)));
  EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::white));

  QWidget forme;
  auto* enfant = new QWidget(&forme);
  EXPECT_FALSE(EstParentAcrylic(enfant));
  // The presence of a menu is not enough: a widget counts as having an acrylic parent once its
  // window's menu is made translucent.
  auto* menu = new TKELMenu(&forme);
  EXPECT_FALSE(EstParentAcrylic(enfant));
  menu->SetTranslucide(true);
  EXPECT_TRUE(EstParentAcrylic(enfant));
  // The ribbon needs its own flag too; a translucent window alone does not make it acrylic.
  auto* ruban = new TKELMenuRuban(&forme);
  EXPECT_FALSE(ruban->LAcrylic());
  ruban->Acrylic = true;
  EXPECT_TRUE(ruban->LAcrylic());
  // Not a window: nothing taken over.
  TKELMenu horsFenetre(enfant);
  EXPECT_EQ(horsFenetre.Form(), nullptr);
}

TEST_F(MenuQt, CadreEtPopupUtilisateur) {
  Theme();
  QWidget forme;
  auto* menu = new TKELMenu(&forme);
  // Creating the menu on a window takes the window over: the system frame is removed.
  EXPECT_TRUE(forme.windowFlags() & Qt::FramelessWindowHint);
  forme.setGeometry(100, 100, 600, 400);
  auto* popup = new TKELMenuPopUpUtilisateur(&forme);
  popup->AfficherTheme = true;
  QAction cachee("Cachée"), visible("Paramètres");
  // A hidden action gets no line in the popup, hence the single panel expected below for two
  // items.
  cachee.setVisible(false);
  int executions = 0;
  QObject::connect(&visible, &QAction::triggered, [&] { ++executions; });
  popup->Items = {&cachee, &visible};
  menu->SetMenuUtilisateur(popup);
  forme.show();
  // No picture and no last name: the generic user picture.
  EXPECT_FALSE(menu->ImageUtilisateur.isNull());
  ASSERT_FALSE(menu->BoutonUtilisateur->isHidden());
  QTest::mouseClick(menu->BoutonUtilisateur, Qt::LeftButton);
  TFormKELMenuPopUpUtilisateur* f = popup->FormKELMenuPopUp();
  ASSERT_NE(f, nullptr);
  // The popup's right edge is aligned with that of the user button and its top lies one pixel
  // above the window's content. Both are compared in screen coordinates.
  const QPoint coin = forme.mapToGlobal(QPoint(menu->BoutonUtilisateur->mapTo(&forme, QPoint(0, 0)).x() +
                                                   menu->BoutonUtilisateur->width(), -1));
  EXPECT_EQ(f->x() + f->width(), coin.x());
  EXPECT_EQ(f->y(), coin.y());
  EXPECT_TRUE(f->KELMenuItemSeparateurTheme->isHidden());
  EXPECT_TRUE(f->StackPanelZoom->isHidden());
  // The caption names the theme a click would switch to, so the light theme shows "sombre".
  EXPECT_EQ(f->LabelTheme->text(), "Thème sombre");
  const auto panneaux = f->StackPanelElements->findChildren<TKELMenuItemPanel*>();
  ASSERT_EQ(panneaux.size(), 1);
  EXPECT_EQ(panneaux[0]->LabelTexte->text(), "Paramètres");
  // The click closes the popup, which is then deleted; the guarded pointer shows it without
  // touching f, no longer valid from there.
  QPointer<TFormKELMenuPopUpUtilisateur> garde(f);
  QTest::mouseClick(panneaux[0], Qt::LeftButton);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(garde.isNull());
  EXPECT_EQ(executions, 1);

  // The theme switch from the popup.
  popup->Afficher(QPoint(500, 100));
  int avant = 0, apres = 0;
  popup->FormKELMenuPopUp()->SurAvantChangerTheme = [&] { ++avant; };
  // Adding avant checks the order as well as the calls: the sum is 1 if the first callback ran
  // once before the second, and 0 if the second came first.
  popup->FormKELMenuPopUp()->SurApresChangerTheme = [&] { apres += avant; };
  QTest::mouseClick(popup->FormKELMenuPopUp()->LabelTheme, Qt::LeftButton);
  EXPECT_TRUE(TEtatTheme::EstThemeSombre());
  EXPECT_EQ(apres, 1);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(popup->FormKELMenuPopUp(), nullptr);

  // One zoom step up from the default: "(110 %)".
  KELZoom::Reinitialiser(nullptr);
  popup->AfficherZoom = true;
  popup->Afficher(QPoint(500, 100));
  QTest::mouseClick(popup->FormKELMenuPopUp()->VirtualImageZoomPlus, Qt::LeftButton);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The zoom click closed the former popup, so the new percentage is read on a fresh one.
  popup->Afficher(QPoint(500, 100));
  EXPECT_EQ(popup->FormKELMenuPopUp()->LabelValeurZoom->text(), "(110 %)");
  KELZoom::Reinitialiser(nullptr);
}

TEST_F(MenuQt, OngletsDuRubanSousTheme) {
  Theme();
  QWidget forme;
  auto* menu = new TKELMenu(&forme);
  menu->SetTranslucide(true);
  auto* l = new QVBoxLayout(&forme);
  auto* ruban = new TKELMenuRuban(&forme);
  l->addWidget(ruban);
  ruban->AjouterPage("Saisie");
  ruban->AjouterPage("Editions");
  forme.resize(400, 200);
  forme.show();
  QApplication::processEvents();
  const QPalette pal = PaletteMenu();
  auto image = [&] { return ruban->tabBar()->grab().toImage(); };
  const QRect choisi = ruban->tabBar()->tabRect(0), autre = ruban->tabBar()->tabRect(1);

  // Translucent: the selected tab is marked by a 3-pixel line 3 pixels above its bottom, the others by nothing.
  ruban->Acrylic = true;
  QImage translucide = image();
  // bottom() is the last row inside the tab, so +1 gives its lower edge, +2 the taller painted
  // edge and -3 the top row of the line. A tab of rows 0 to 24 gives 24 + 1 + 2 - 3 = 24.
  const int y = choisi.bottom() + 1 + 2 - 3;  // the selected tab is painted 2 pixels taller at the bottom
  // Sampled two pixels from the left edge, to stay away from the caption.
  EXPECT_EQ(translucide.pixelColor(choisi.left() + 2, y), pal.color(QPalette::Highlight));
  EXPECT_NE(translucide.pixelColor(autre.left() + 2, y), pal.color(QPalette::Highlight));

  // Opaque: both tabs are drawn as style elements, the selected one no more marked by the line.
  ruban->Acrylic = false;
  const QImage opaque = image();
  EXPECT_NE(opaque.pixelColor(choisi.left() + 2, y), pal.color(QPalette::Highlight));

  // Tabs on the side: the captions are drawn turned, inside their tab.
  ruban->setTabPosition(QTabWidget::West);
  ruban->resize(400, 200);
  QApplication::processEvents();
  const QImage cote = image();
  const QRect premier = ruban->tabBar()->tabRect(0);
  EXPECT_GT(premier.height(), premier.width());
  // Counts the pixels that have exactly the text colour. Smoothed glyph edges take mixed colours,
  // so a low threshold is enough to prove that a caption was drawn.
  int encre = 0;
  for (int x = premier.left(); x <= premier.right(); ++x)
    for (int yy = premier.top(); yy <= premier.bottom(); ++yy)
      if (cote.pixelColor(x, yy) == pal.color(QPalette::ButtonText)) ++encre;
  EXPECT_GT(encre, 5);
}

TEST_F(MenuQt, BoutonLienDeCommande) {
  QWidget parent;
  auto* bouton = new TKELMenuBouton(&parent);
  bouton->StyleSplit = false;
  bouton->StyleCommandLink = true;
  bouton->setText("Nouveau dossier");
  bouton->CommandLinkHint = "Créer un dossier vide";
  bouton->setGeometry(0, 0, 260, 70);
  parent.show();
  const QImage image = bouton->grab().toImage();
  const QColor texte = bouton->palette().color(QPalette::ButtonText);
  auto encreDans = [&](const QRect& r) {
    int n = 0;
    for (int x = r.left(); x <= r.right(); ++x)
      for (int y = r.top(); y <= r.bottom(); ++y)
        if (image.pixelColor(x, y) == texte) ++n;
    return n;
  };
  // Without an image: the glyph in (3, 10, 35, 42); the caption from 40 pixels on; nothing left of it above
  // the glyph.
  EXPECT_GT(encreDans(QRect(QPoint(3, 10), QPoint(34, 41))), 10);
  EXPECT_GT(encreDans(QRect(QPoint(40, 15), QPoint(259, 69))), 10);
  EXPECT_EQ(encreDans(QRect(QPoint(0, 0), QPoint(39, 8))), 0);
}

TEST_F(MenuQt, ImagesDeReference) {
  Theme();
  TKELMenuPopUpUtilisateur popup;
  TKELInfosUtilisateur infos;
  // Fixed values, because each of these texts may end up in the compared image; changing one calls
  // for a new reference.
  infos.Prenom = "Jeanne";
  infos.Nom = "Martin";
  infos.Email = "jeanne.martin@exemple.fr";
  infos.Titre = "Expert-comptable";
  infos.CodeCollaborateur = "JMA";
  infos.LibelleConfigEnCours = "Production";
  popup.SetInfosUtilisateur(infos);
  popup.AfficherInfosUtilisateur = popup.AfficherZoom = popup.AfficherTheme = true;
  QAction quitter("Quitter");
  popup.Items = {&quitter};
  KELZoom::Reinitialiser(nullptr);
  popup.Afficher(QPoint(400, 10));
  TFormKELMenuPopUpUtilisateur* f = popup.FormKELMenuPopUp();
  // Appearance and palette are set before the comparison, so that the picture does not follow the
  // machine's settings.
  test::FixerApparence(*f);
  f->setPalette(QApplication::palette());
  EXPECT_TRUE(test::ConformeALaReference(*f, "popup_utilisateur"));
  f->close();

  QWidget forme;
  // Fonts are named explicitly on the window and its parts, as a default font would change both
  // the text and the measured sizes.
  forme.setFont(QFont("DejaVu Sans", 9));
  auto* menu = new TKELMenu(&forme);
  menu->SetTitre("KEL Compta");
  auto* l = new QVBoxLayout(&forme);
  l->setContentsMargins(0, 0, 0, 0);
  auto* ruban = new TKELMenuRuban(&forme);
  ruban->setFont(QFont("DejaVu Sans", 9));
  l->addWidget(ruban);
  TKELMenuConteneur* page = ruban->AjouterPage("Saisie");
  ruban->AjouterPage("Editions");
  auto* groupe = new TKELMenuConteneur(Qt::Horizontal, page);
  page->layout()->addWidget(groupe);
  for (const char* nom : {"Ecritures", "Lettrage", "Rapprochement"}) {
    auto* a = new QAction(nom, &forme);
    a->setObjectName(QString("ActionKELBouton") + nom);
    // The helper builds the button from the action and places it in the group, so no layout call
    // is needed here.
    TKELMenuBouton* b = TKELMenuUtil::CreerBouton(groupe, a);
    b->setFont(QFont("DejaVu Sans", 8));
  }
  auto* bas = new QHBoxLayout;
  auto* selecteur = new TKELMenuSelecteur(&forme);
  selecteur->setFont(QFont("DejaVu Sans", 7));
  for (const char* nom : {"Compta", "Révision", "Liasse"}) selecteur->AjouterBouton(new QAction(QString::fromUtf8(nom), &forme));
  // Has to come before setChecked, which Qt ignores on a button that is not checkable.
  selecteur->Bouton(0)->setCheckable(true);
  selecteur->Bouton(0)->setChecked(true);
  bas->addWidget(selecteur);
  auto* module = new TKELMenuModule(&forme);
  module->LabelTitreModule->setFont(QFont("DejaVu Sans", 12, QFont::Bold));
  module->SetTitreModule("Saisie des écritures");
  auto* droite = new QVBoxLayout;
  droite->addWidget(module);
  // The stretch keeps the module band at the top of the right column; the factor 1 below gives
  // that column the width the selector leaves.
  droite->addStretch();
  bas->addLayout(droite, 1);
  l->addLayout(bas, 1);
  // The size is part of the reference image: another one would make the comparison fail.
  forme.resize(520, 420);
  forme.show();
  EXPECT_TRUE(test::ConformeALaReference(forme, "forme_menu"));
  KELZoom::Reinitialiser(nullptr);
}
