// Styled buttons on real widgets: the picture from the caption, a theme switch, the too-narrow caption under
// each painter, the grey disabled glyph, the toolbar's press and release, and a reference sheet of buttons.
#include <QApplication>
#include <QGridLayout>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "ui/D_Theme.h"
#include "ui/qt/DataModuleTheme.h"
#include "ui/qt/ThemeQt.h"
#include "ui/qt/XPBoutonsQt.h"
#include "ui/qt/tests/ComparaisonImages.h"

using namespace kel;

namespace {

QPixmap Unie(int w, int h, QColor c) {
  QPixmap p(w, h);
  p.fill(c);
  return p;
}

// Renders the whole widget through its own painting, shown or not, then reads one pixel. Each call
// paints again, so whatever the button settles while painting is settled once this returns.
QColor Pixel(QWidget& w, int x, int y) { return w.grab().toImage().pixelColor(x, y); }

// The theme state, the system palette, the theme data module and the picture registry are shared
// by the whole process. Each test may change them, so they are put back after it; the count of 53
// pictures in particular holds only if the registry has been refilled.
class XPBoutonsQt : public ::testing::Test {
protected:
  void TearDown() override {
    TEtatTheme::Reinitialiser();
    DefinirPaletteSysteme(nullptr);
    TDataModuleTheme::LibererInstance();
    ReferentielImage().RemplirContenuInitial();
  }
};

}  // namespace

TEST_F(XPBoutonsQt, ReferentielInitialEtRecherche) {
  TReferentielImage& r = ReferentielImage();
  EXPECT_EQ(r.Nombre(), 53);
  ASSERT_NE(r.TrouverImage("&Fermer"), nullptr);
  EXPECT_EQ(r.TrouverImage("&Fermer")->size(), QSize(20, 20));
  // The same pointer is expected, not just an equal picture: letter case does not matter and both
  // spellings reach one entry.
  EXPECT_EQ(r.TrouverImage("QUITTER"), r.TrouverImage("quitter"));
  EXPECT_NE(r.TrouverImage("&Visu. Écr."), nullptr);
  EXPECT_EQ(r.TrouverImage("Rétablir les comptes par défaut"), nullptr);
  // A label already present keeps its picture; an unknown resource adds nothing.
  const QPixmap* avant = r.TrouverImage("ok");
  r.Ajouter("OK", Unie(20, 20, Qt::red));
  EXPECT_EQ(r.TrouverImage("ok"), avant);
  EXPECT_FALSE(r.Ajouter("autre", "KEL_ABSENT"));
  // Still the starting count: neither the duplicate "OK" nor the absent resource has added an
  // entry.
  EXPECT_EQ(r.Nombre(), 53);
}

TEST_F(XPBoutonsQt, ImageAutoOuGlyphePropre) {
  TXPBitBtn bouton("&Fermer");
  bouton.resize(100, 30);
  // The picture is 20 x 20 in a button 30 high, so its top is at (30 - 20) / 2 = 5 and its centre
  // (10, 10) lands on the button's pixel (14, 15).
  const QImage attendue = ReferentielImage().TrouverImage("fermer")->toImage();
  // The registry picture, 4 pixels from the left, centred vertically.
  EXPECT_EQ(Pixel(bouton, 4 + 10, 5 + 10), attendue.pixelColor(10, 10));
  EXPECT_TRUE(bouton.ImageDuReferentielDessinee());

  bouton.SetImageAuto(false);
  bouton.SetGlyph(Unie(16, 16, QColor(255, 0, 255)));
  const QImage propre = bouton.grab().toImage();
  EXPECT_FALSE(bouton.ImageDuReferentielDessinee());
  bool magenta = false;
  // Row 15 crosses a 16-pixel glyph centred in 30 rows (rows 7 to 22), so the scan finds it
  // wherever the layout puts it across the width.
  for (int x = 0; x < 100; ++x) magenta |= propre.pixelColor(x, 15) == QColor(255, 0, 255);
  EXPECT_TRUE(magenta);

  // With the automatic picture still off, removing the glyph must not bring the registry's picture
  // back at (14, 15).
  bouton.SetGlyph(QPixmap());
  const QImage sans = bouton.grab().toImage();
  EXPECT_NE(sans.pixelColor(14, 15), attendue.pixelColor(10, 10));
}

TEST_F(XPBoutonsQt, ChangementDeThemeChangeLImage) {
  InstallerThemeQt();
  DataModuleTheme().SVGIconImageCollection().Ajouter(
      "Commun\\Sortir",
      "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='20'><rect width='20' height='20' fill='#00ff00'/></svg>");
  // The button exists before the theme is applied, so the test covers a switch reaching a living
  // button, not only one created under the theme.
  TXPBitBtn bouton("&Fermer");
  bouton.resize(100, 30);
  DataModuleTheme().AppliquerTheme(tasCompta, false, false);
  ASSERT_TRUE(TEtatTheme::EstThemeActif());
  // The centre of the picture's place is now the plain green of "Commun\Sortir", the icon this
  // caption takes under the theme.
  EXPECT_EQ(Pixel(bouton, 14, 15), QColor(0, 255, 0));
  // A label whose icon the set lacks keeps the program's own picture.
  EXPECT_EQ(ReferentielImage().Nombre(), 53);
  EXPECT_NE(ReferentielImage().TrouverImage("valider"), nullptr);
}

TEST_F(XPBoutonsQt, ImageDeLaListe) {
  auto& icones = DataModuleTheme().SVGIconImageCollection();
  icones.Ajouter("Commun\\Vert",
                 "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='20'><rect width='20' height='20' fill='#00ff00'/></svg>");
  TVirtualImageList liste(icones);
  liste.Ajouter("Commun\\Vert");
  // Desktop painter: no registry picture for the caption, so the list's picture becomes the glyph.
  TXPBitBtn inconnu("Sans image connue");
  inconnu.resize(200, 30);
  inconnu.SetImages(&liste, 0);
  // The image is thrown away: the grab is there for the painting it runs, after which Glyph() must
  // hold the list's picture.
  inconnu.grab();
  EXPECT_FALSE(inconnu.Glyph().isNull());
  // Style painter: the list's picture wins over the registry's.
  InstallerThemeQt();
  DataModuleTheme().AppliquerTheme(tasCompta, false, false);
  TXPBitBtn fermer("&Fermer");
  fermer.resize(100, 30);
  fermer.SetImages(&liste, 0);
  const QImage image = fermer.grab().toImage();
  int verts = 0;
  for (int x = 0; x < 100; ++x) verts += image.pixelColor(x, 15) == QColor(0, 255, 0);
  // Exactly the picture's width on the middle row: it is drawn once, unscaled, and the caption
  // does not cover it.
  EXPECT_EQ(verts, 20);
  EXPECT_FALSE(fermer.ImageDuReferentielDessinee());
}

TEST_F(XPBoutonsQt, LibelleTropLargeSelonLePeintre) {
  // Without a theme the caption itself loses its dots.
  TXPBitBtn bureau("&Paramètres...");
  bureau.resize(60, 25);
  // The caption is measured against the 60-pixel width during painting, so text() and Spacing()
  // are read only afterwards.
  bureau.grab();
  EXPECT_EQ(bureau.text(), "&Paramètres");
  EXPECT_EQ(bureau.Spacing(), 2);

  InstallerThemeQt();
  DataModuleTheme().AppliquerTheme(tasCompta, false, false);
  TXPBitBtn style("&Paramètres...");
  style.resize(60, 25);
  style.grab();
  // Here text() stays whole and only the drawn caption is shortened, so a button made wider can
  // show its dots again.
  EXPECT_EQ(style.text(), "&Paramètres...");
  EXPECT_EQ(style.TexteDessine(), "&Paramètres");

  TXPBitBtn large("&Paramètres...");
  large.resize(240, 25);
  large.grab();
  EXPECT_EQ(large.TexteDessine(), "&Paramètres...");
}

TEST_F(XPBoutonsQt, GlypheDesactiveEnGris) {
  TXPBitBtn bouton("Sans image connue");
  bouton.resize(200, 30);
  bouton.SetGlyph(Unie(16, 16, QColor(200, 40, 10)));
  bouton.setEnabled(false);
  const QImage image = bouton.grab().toImage();
  int gris = 0, couleur = 0;
  for (int x = 0; x < 200; ++x) {
    const QColor c = image.pixelColor(x, 15);
    // The grey expected is the mean of the three channels, rounded down: (200 + 40 + 10) / 3 = 83.
    if (c == QColor(83, 83, 83)) ++gris;
    if (c == QColor(200, 40, 10)) ++couleur;
  }
  // At least the glyph's 16 columns; other pixels of the row may happen to have the same grey, so
  // no exact count is asked.
  EXPECT_GE(gris, 16);
  EXPECT_EQ(couleur, 0);
  // Four cells, enabled and pressed: the third cell.
  QPixmap bande(64, 16);
  bande.fill(Qt::black);
  {
    // The painter lives in its own block because it must have finished with the strip before the
    // strip is given to the button.
    QPainter p(&bande);
    p.fillRect(32, 0, 16, 16, QColor(0, 0, 255));
  }
  bouton.setEnabled(true);
  // Four cells of 16 pixels: the third covers columns 32 to 47 and is the only blue one, so 16
  // blue pixels on the row mean that this cell alone was drawn, at its own size.
  bouton.SetGlyph(bande, 4);
  bouton.setDown(true);
  const QImage enfonce = bouton.grab().toImage();
  int bleus = 0;
  for (int x = 0; x < 200; ++x) bleus += enfonce.pixelColor(x, 15) == QColor(0, 0, 255);
  EXPECT_EQ(bleus, 16);
}

TEST_F(XPBoutonsQt, OutilDeclencheSeulementSurLeBoutonAppuye) {
  TXPToolBar barre;
  QAction* a = barre.addAction("A");
  QAction* b = barre.addAction("B");
  barre.show();
  QWidget* boutonA = barre.widgetForAction(a);
  QWidget* boutonB = barre.widgetForAction(b);
  ASSERT_TRUE(boutonA && boutonB);
  QSignalSpy clicsA(a, &QAction::triggered), clicsB(b, &QAction::triggered);
  // The pressed button keeps the mouse: the release over B reaches A, outside its own rectangle.
  QTest::mousePress(boutonA, Qt::LeftButton, {}, boutonA->rect().center());
  // The event is sent to A, so B's centre goes through screen coordinates into A's own, where it
  // falls outside A's rectangle.
  const QPoint surB = boutonA->mapFromGlobal(boutonB->mapToGlobal(boutonB->rect().center()));
  QTest::mouseRelease(boutonA, Qt::LeftButton, {}, surB);
  EXPECT_EQ(clicsA.count(), 0);
  EXPECT_EQ(clicsB.count(), 0);
  // A plain press and release on A must trigger it once, which also shows that the zero counts
  // above do not come from a deaf button.
  QTest::mouseClick(boutonA, Qt::LeftButton);
  EXPECT_EQ(clicsA.count(), 1);
}

TEST_F(XPBoutonsQt, PlancheDeBoutons) {
  QWidget planche;
  test::FixerApparence(planche);
  auto* grille = new QGridLayout(&planche);
  const char* libelles[] = {"&Valider", "&Annuler", "&Fermer", "&Paramètres...", "&Imprimer", "&Ajouter",
                            "&Supprimer", "&Modifier", "Rechercher", "Aperçu", "&Exporter", "Autre chose"};
  int i = 0;
  for (const char* l : libelles) {
    auto* b = new TXPBitBtn(QString::fromUtf8(l), &planche);
    b->setFixedSize(120, 28);
    // The last caption, "Autre chose", is the disabled sample of the sheet.
    if (i == 11) b->setEnabled(false);
    // Three buttons to a row: index 11 goes to row 3, column 2, which makes four rows.
    grille->addWidget(b, i / 3, i % 3);
    ++i;
  }
  // The sheet takes its layout's size before it is compared, so the picture's dimensions follow
  // from the fixed button sizes.
  planche.adjustSize();
  EXPECT_TRUE(test::ConformeALaReference(planche, "planche_boutons"));
}
