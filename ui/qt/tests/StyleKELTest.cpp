// Style hooks on real widgets under the dark accounting style: edit, memo and list colours on show, on
// enable changes and on recolouring; the amount edit's sign colours; group-box captions; the logo icon.
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QStyleOptionGroupBox>
#include <QTextEdit>

#include <gtest/gtest.h>

#include "ui/CrochetsStyle.h"
#include "ui/KELUtilsTheme.h"
#include "ui/D_Theme.h"
#include "ui/U_GestionCouleurs.h"
#include "ui/qt/DataModuleTheme.h"
#include "ui/qt/DialogueQt.h"
#include "ui/qt/EditMonnaie.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/StyleKEL.h"
#include "ui/qt/TexteStatique.h"
#include "ui/qt/ThemeQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {

namespace {

QColor Fond(const QWidget* w) { return w->palette().color(QPalette::Active, QPalette::Base); }
QColor CouleurTexte(const QWidget* w) { return w->palette().color(QPalette::Active, QPalette::Text); }

void Colorer(QWidget* w, QPalette::ColorRole role, TColor c) {
  QPalette p = w->palette();
  p.setColor(role, CouleurQt(c));
  w->setPalette(p);
}

class StyleKEL : public ::testing::Test {
protected:
  void SetUp() override {
    InstallerFenetresQt();
    InstallerThemeQt();
    DataModuleTheme().AppliquerTheme(tasCompta, true, false);
    ASSERT_TRUE(TEtatTheme::EstThemeActif());
    s = CouleursEditStyle();
  }
  void TearDown() override {
    TEtatTheme::Reinitialiser();
    TGestionCouleur::AffecterCouleur();
    DefinirPaletteSysteme(nullptr);
    TDataModuleTheme::LibererInstance();
    QApplication::setPalette(QApplication::style()->standardPalette());
    test::RetirerFenetresQt();
  }
  TCouleursEditStyle s{};
};

}  // namespace

TEST_F(StyleKEL, EditsSelonLeurCouleur) {
  QWidget forme;
  auto* systeme = new QLineEdit(&forme);
  auto* jaune = new QLineEdit(&forme);
  Colorer(jaune, QPalette::Base, 0x00FFFF);
  auto* grisClair = new QLineEdit(&forme);
  Colorer(grisClair, QPalette::Base, 0xF2F2F2);
  auto* memo = new QTextEdit(&forme);
  Colorer(memo, QPalette::Base, 0xF2F2F2);
  auto* liste = new QListWidget(&forme);
  forme.show();

  EXPECT_EQ(Fond(systeme), CouleurQt(TGestionCouleur::AdapterCouleurTheme(s.Edit)));
  EXPECT_EQ(CouleurTexte(systeme), CouleurQt(s.TexteEdit));
  EXPECT_EQ(Fond(jaune), QColor(255, 255, 0));
  EXPECT_EQ(Fond(grisClair), CouleurQt(0x535353));
  EXPECT_EQ(Fond(memo), CouleurQt(0xF2F2F2));  // multi-line edits skip the named-colour mapping
  EXPECT_EQ(Fond(liste), CouleurQt(s.Edit));

  // Disabled, then enabled again: the hook follows, from the screen's own colour each time.
  systeme->setEnabled(false);
  EXPECT_EQ(Fond(systeme), CouleurQt(TGestionCouleur::AdapterCouleurTheme(s.EditDesactive)));
  EXPECT_EQ(CouleurTexte(systeme), CouleurQt(s.TexteEditDesactive));
  systeme->setEnabled(true);
  EXPECT_EQ(Fond(systeme), CouleurQt(TGestionCouleur::AdapterCouleurTheme(s.Edit)));

  // The screen recolours an edit: its new colour is its own from then on.
  Colorer(systeme, QPalette::Base, 0x00FFFF);
  EXPECT_EQ(Fond(systeme), QColor(255, 255, 0));
  systeme->setEnabled(false);
  EXPECT_EQ(Fond(systeme), QColor(255, 255, 0));
}

TEST_F(StyleKEL, EditMonnaieGardeSesCouleursDeSigne) {
  QWidget forme;
  auto* montant = new TDBEditMonnaie(&forme);
  Colorer(montant, QPalette::Text, clRed);
  auto* personnalise = new TDBEditMonnaie(&forme);
  personnalise->setProperty("StylePersonnalise", true);
  Colorer(personnalise, QPalette::Text, clRed);
  forme.show();
  EXPECT_EQ(CouleurTexte(montant), QColor(255, 0, 0));
  EXPECT_EQ(Fond(montant), CouleurQt(ColorToRGB(clWindow)));
  EXPECT_EQ(CouleurTexte(personnalise), QColor(255, 0, 0));
  EXPECT_EQ(Fond(personnalise), CouleurQt(TGestionCouleur::AdapterCouleurTheme(s.Edit)));
}

TEST_F(StyleKEL, LegendeDeGroupeADroiteAGauche) {
  QGroupBox groupe("Légende");
  groupe.resize(200, 80);
  groupe.setLayoutDirection(Qt::RightToLeft);
  QStyleOptionGroupBox opt;
  opt.initFrom(&groupe);
  opt.text = groupe.title();
  opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
  const int largeur = groupe.fontMetrics().horizontalAdvance(groupe.title());
  const QRect r = groupe.style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, &groupe);
  EXPECT_EQ(r.left(), 200 - largeur - 9);
  EXPECT_EQ(r.left() + r.width(), 191);
  groupe.setLayoutDirection(Qt::LeftToRight);
  opt.initFrom(&groupe);
  const QRect g = groupe.style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, &groupe);
  EXPECT_EQ(g.left(), 9);
  EXPECT_EQ(g.width(), largeur);
}

TEST_F(StyleKEL, LogoPourUneFenetreSansIcone) {
  QWidget sansAsset;
  sansAsset.show();
  EXPECT_FALSE(sansAsset.testAttribute(Qt::WA_SetWindowIcon));

  DataModuleTheme().SVGIconImageCollection().Ajouter(
      TEtatTheme::NomIconeLogo(),
      "<svg xmlns='http://www.w3.org/2000/svg' width='32' height='32'><circle cx='16' cy='16' r='15' fill='#0a0'/></svg>");
  QWidget sansIcone;
  sansIcone.setWindowFlag(Qt::FramelessWindowHint);
  sansIcone.show();
  ASSERT_FALSE(sansIcone.windowIcon().isNull());
  EXPECT_EQ(sansIcone.windowIcon().pixmap(32, 32).toImage().pixelColor(16, 16), QColor(0, 170, 0));

  QWidget avecIcone;
  QPixmap propre(16, 16);
  propre.fill(Qt::red);
  avecIcone.setWindowIcon(QIcon(propre));
  avecIcone.show();
  EXPECT_EQ(avecIcone.windowIcon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));
}

// Without a theme the static text is opaque in its own colours, transparent or not.
TEST(TexteStatiqueSansTheme, OpaqueDansSesCouleurs) {
  TEtatTheme::Reinitialiser();
  ASSERT_FALSE(TEtatTheme::EstThemeActif());
  QWidget forme;
  forme.setAutoFillBackground(true);
  QPalette p = forme.palette();
  p.setColor(QPalette::Window, Qt::blue);
  forme.setPalette(p);
  auto* texte = new TStaticText(&forme);
  texte->Color = 0x00FFFF;  // yellow
  texte->setText("Total");
  texte->setGeometry(0, 0, 120, 30);
  forme.show();
  EXPECT_TRUE(texte->Transparent);
  EXPECT_EQ(texte->grab().toImage().pixelColor(118, 28), QColor(Qt::yellow));
}

TEST_F(StyleKEL, TexteStatique) {
  QWidget forme;
  auto* opaque = new TStaticText(&forme);
  opaque->Transparent = false;
  opaque->Color = 0xF2F2F2;  // the light value of "GRISE_CLAIR_VR"
  opaque->CouleurPolice = clNavy;
  opaque->setText("1 250,00");
  opaque->setGeometry(0, 0, 120, 30);
  auto* transparent = new TStaticText(&forme);
  transparent->Color = 0x00FFFF;  // yellow
  transparent->setText("Total");
  transparent->setGeometry(0, 40, 120, 30);
  auto* marge = new TStaticText(&forme);
  marge->setContentsMargins(30, 0, 0, 0);
  marge->setText("Texte");
  marge->setGeometry(0, 80, 120, 30);
  forme.show();
  auto encre = [](const QImage& i, const QColor& c, int x0, int x1) {
    int n = 0;
    for (int x = x0; x < x1; ++x)
      for (int y = 0; y < i.height(); ++y)
        if (i.pixelColor(x, y) == c) ++n;
    return n;
  };

  // Under the dark style: its own light grey becomes the dark value, a blue text the positive amount colour.
  const QImage image = opaque->grab().toImage();
  EXPECT_EQ(image.pixelColor(118, 28), CouleurQt(0x535353));
  EXPECT_GT(encre(image, CouleurQt(KELUtilsTheme::ObtenirCouleurMontantPositif()), 0, 120), 5);
  // Transparent: the style's window colour, not its own yellow.
  EXPECT_EQ(transparent->grab().toImage().pixelColor(118, 28), CouleurQt(ColorToRGB(s.Fenetre)));
  // A left-justified text starts at the left margin.
  const QImage decale = marge->grab().toImage();
  const QColor fond = decale.pixelColor(118, 28);
  int premiere = -1;
  for (int x = 0; x < 120 && premiere < 0; ++x)
    for (int y = 0; y < 30; ++y)
      if (decale.pixelColor(x, y) != fond) {
        premiere = x;
        break;
      }
  EXPECT_GE(premiere, 29);  // a glyph's edge may reach one pixel left of its origin

  // Without a theme: opaque in its own colours.
  TEtatTheme::Reinitialiser();
  EXPECT_EQ(transparent->grab().toImage().pixelColor(118, 28), CouleurQt(0x00FFFF));
}

}  // namespace kel
