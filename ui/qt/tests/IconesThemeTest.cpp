// The theme steps over the icon sets: the light and dark sets swapped at each application, the logo drawn
// and rendered from the working set (the web platform's logo when "/UUID=" has a value), and the sort arrows
// refilled from the theme's sort icons.
#include <QApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "foundation/KELParametre.h"
#include "ui/qt/DataModuleTheme.h"
#include "ui/qt/DialogueQt.h"
#include "ui/qt/IconesTheme.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/ThemeQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

class IconesThemeTest : public testing::Test {
protected:
  void SetUp() override {
    InstallerFenetresQt();
    KELParametre::ToutSupprimer();
  }
  void TearDown() override {
    KELParametre::ToutSupprimer();
    TEtatTheme::Reinitialiser();
    TDataModuleTheme::LibererInstance();
    RemplirImagesTriDepuisTheme();  // the next cases find no theme arrow
    DefinirPaletteSysteme(nullptr);
    test::RetirerFenetresQt();
  }
  // A colour of the logo's square above its initials.
  static QColor BordLogo(const QImage& Image) { return Image.pixelColor(Image.width() / 2, Image.height() * 15 / 100); }
};

TEST_F(IconesThemeTest, JeuxClairEtSombreEchangesAChaqueTheme) {
  InstallerIconesTheme();
  TDataModuleTheme& theme = DataModuleTheme();
  EXPECT_EQ(BordLogo(theme.ObtenirImageApplication(64, 64, clWhite)), QColor("#E37721"));  // PRAXOVA before any theme
  theme.AppliquerTheme(tasCompta, true, false);
  ASSERT_TRUE(theme.EstThemeActif());
  EXPECT_EQ(BordLogo(theme.ObtenirImageApplication(64, 64, clWhite)), QColor("#5AA9E6"));
  theme.AppliquerTheme(tasPaie, false, false);
  EXPECT_EQ(BordLogo(theme.ObtenirImageApplication(64, 64, clWhite)), QColor("#2E8B57"));
}

TEST_F(IconesThemeTest, ImageApplicationOpaqueSurLeFond) {
  InstallerIconesTheme();
  const QImage image = DataModuleTheme().ObtenirImageApplication(48, 32, RGB(10, 20, 30));
  ASSERT_EQ(image.size(), QSize(48, 32));
  EXPECT_FALSE(image.hasAlphaChannel());
  // Outside the logo's rounded corner: the background.
  EXPECT_EQ(image.pixelColor(0, 0), QColor(10, 20, 30));
  EXPECT_EQ(BordLogo(image), QColor("#E37721"));
  // No logo in the working set: the background alone.
  TDataModuleTheme::LibererInstance();
  EXPECT_EQ(DataModuleTheme().ObtenirImageApplication(8, 8, clWhite).pixelColor(4, 4), QColor(Qt::white));
}

TEST_F(IconesThemeTest, LogoDessineEtUUIDDonneLeLogoWeb) {
  InstallerIconesTheme();
  DataModuleTheme().AppliquerTheme(tasCompta, false, false);
  const auto dessiner = [] {
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    DataModuleTheme().DessinerLogoApp(p, QRect(4, 4, 32, 32), true, clBlack);
    return image;
  };
  QImage image = dessiner();
  EXPECT_EQ(image.pixelColor(1, 20).alpha(), 0);  // outside the rectangle
  EXPECT_EQ(image.pixelColor(20, 9), QColor("#1F6FB2"));
  // An empty "/UUID=" changes nothing; a value gives the web platform's logo.
  const char* vide[] = {"programme", "/UUID="};
  KELParametre::Construire(2, vide);
  EXPECT_EQ(dessiner().pixelColor(20, 9), QColor("#1F6FB2"));
  const char* uuid[] = {"programme", "/UUID=1234-ABCD"};
  KELParametre::Construire(2, uuid);
  EXPECT_EQ(dessiner().pixelColor(20, 9), QColor("#6A3FA0"));
}

TEST_F(IconesThemeTest, FlechesDeTriRempliesParLeTheme) {
  EXPECT_TRUE(ImageTri(0).isNull());
  // A working set without the sort icons leaves the style's arrows.
  DataModuleTheme().AppliquerTheme(tasCompta, false, false);
  EXPECT_TRUE(ImageTri(0).isNull());
  InstallerIconesTheme();
  DataModuleTheme().AppliquerTheme(tasCompta, false, false);
  ASSERT_FALSE(ImageTri(0).isNull());
  ASSERT_FALSE(ImageTri(1).isNull());
  EXPECT_EQ(ImageTri(0).size(), QSize(16, 16));
  EXPECT_NE(ImageTri(0), ImageTri(1));
  EXPECT_TRUE(ImageTri(2).isNull());
  // Dark: the arrows take the dark set's colour.
  const QImage clair = ImageTri(0);
  DataModuleTheme().AppliquerTheme(tasCompta, true, false);
  EXPECT_NE(ImageTri(0), clair);
}

}  // namespace
}  // namespace kel
