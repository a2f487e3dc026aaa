/*
 * Checks that an icon picked by index from the theme's shared SVG collection becomes encoded image
 * bytes in a report image, and that printing that image stretches it over its rectangle. The
 * fixture refills the collection before each test and empties it afterwards, as it is global
 * state. Printing is observed in two ways: a recording canvas lists the drawing calls, and a
 * QPainter on a white page lets the test read pixels back.
 */
#include "reports/ui/KELDessinerEdition.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "reports/U_QuickRep.h"
#include "reports/qt/CanevasQPainter.h"
#include "reports/tests/CanevasEnregistreur.h"
#include "ui/qt/DataModuleTheme.h"

using namespace kel;

namespace {

QImage ImageDe(const std::string& Octets) {
  // QImage::fromData detects the format from the bytes and returns a null image when it cannot
  // decode them, hence the isNull assertion before size and colour are read.
  return QImage::fromData(reinterpret_cast<const uchar*>(Octets.data()), static_cast<int>(Octets.size()));
}

class KELDessinerEdition : public ::testing::Test {
protected:
  void SetUp() override {
    auto& icones = DataModuleTheme().SVGIconImageCollection();
    icones.Vider();
    // The order of these additions matters: the tests draw index 1 and expect the blue square,
    // which is added second.
    ASSERT_TRUE(icones.Ajouter("Commun\\Vide", "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'/>"));
    ASSERT_TRUE(icones.Ajouter("Commun\\Carre", "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='20'>"
                                                "<rect x='0' y='0' width='20' height='20' fill='#0000ff'/></svg>"));
  }
  void TearDown() override { DataModuleTheme().SVGIconImageCollection().Vider(); }
};

}  // namespace

TEST_F(KELDessinerEdition, IconeRendueDansLImageDuRapport) {
  TQRImage image;
  DessinerIconeQRImage(&image, 1, 24, 16);
  const QImage rendue = ImageDe(image.Picture);
  ASSERT_FALSE(rendue.isNull());
  EXPECT_EQ(rendue.size(), QSize(24, 16));
  EXPECT_EQ(rendue.pixelColor(12, 8), QColor(0, 0, 255));

  // An index the set lacks empties the picture: the image prints nothing.
  DessinerIconeQRImage(&image, 7, 24, 16);
  EXPECT_TRUE(image.Picture.empty());
  test::CanevasEnregistreur enregistreur;
  TQRContexte contexte;
  contexte.Canevas = &enregistreur;
  image.Imprimer(contexte, 0, 0);
  EXPECT_TRUE(enregistreur.Appels.empty());
}

TEST_F(KELDessinerEdition, ImageImprimeeEtireeDansSonRectangle) {
  TQRImage image;
  image.Left = 10, image.Top = 5, image.Width = 20, image.Height = 10;
  DessinerIconeQRImage(&image, 1, 12, 12);

  test::CanevasEnregistreur enregistreur;
  TQRContexte contexte;
  contexte.Canevas = &enregistreur;
  image.Imprimer(contexte, 100, 200);
  ASSERT_EQ(enregistreur.Appels.size(), 1u);
  EXPECT_EQ(enregistreur.Appels[0].rfind("image ", 0), 0u);

  QImage page(400, 400, QImage::Format_RGB32);
  page.fill(Qt::white);
  {
    // The painter ends with this block, before the page's pixels are read.
    QPainter peintre(&page);
    TCanevasQPainter canevas(&peintre);
    contexte.Canevas = &canevas;
    image.Imprimer(contexte, 100, 200);
  }
  // The image's rectangle is in millimetres, the offsets given to Imprimer in pixels: Left 10 plus
  // Width 20 puts the right edge at 100 + MmVersPixels(30).
  const int gauche = 100 + MmVersPixels(10), haut = 200 + MmVersPixels(5);
  const int droite = 100 + MmVersPixels(30), bas = 200 + MmVersPixels(15);
  EXPECT_EQ(page.pixelColor((gauche + droite) / 2, (haut + bas) / 2), QColor(0, 0, 255));
  EXPECT_EQ(page.pixelColor(droite - 2, bas - 2), QColor(0, 0, 255));  // stretched to the whole rectangle
  EXPECT_EQ(page.pixelColor(droite + 3, bas + 3), QColor(Qt::white));
  EXPECT_EQ(page.pixelColor(gauche - 3, haut - 3), QColor(Qt::white));
}
