// Cell drawing on a real painter: icons of the working set, recoloured or not, and an amount cell.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTextEdit>

#include <gtest/gtest.h>

#include "ui/qt/DataModuleTheme.h"
#include "ui/qt/KELDessinerQt.h"
#include "ui/qt/KELFormes.h"

using namespace kel;

namespace {

const QByteArray kDisqueRouge =
    "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='20' viewBox='0 0 20 20'>"
    "<circle cx='10' cy='10' r='8' fill='#ff0000'/></svg>";
const QByteArray kCarreVert =
    "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='20' viewBox='0 0 10 20'>"
    "<rect x='0' y='0' width='10' height='20' fill='#00ff00'/></svg>";

class DessinerQt : public ::testing::Test {
protected:
  void SetUp() override {
    auto& icones = DataModuleTheme().SVGIconImageCollection();
    icones.Vider();
    ASSERT_TRUE(icones.Ajouter("Commun\\Disque", kDisqueRouge));
    ASSERT_TRUE(icones.Ajouter("Commun\\Carre", kCarreVert));
  }
  void TearDown() override { TDataModuleTheme::LibererInstance(); }
  static QImage Fond() {
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    return image;
  }
};

}  // namespace

TEST_F(DessinerQt, CollectionParIndiceEtParNom) {
  auto& icones = DataModuleTheme().SVGIconImageCollection();
  EXPECT_EQ(icones.IndiceDe("commun\\carre"), 1);
  EXPECT_EQ(icones.IndiceDe("Absent"), -1);
  EXPECT_FALSE(icones.Ajouter("Faux", "pas du svg"));
  EXPECT_EQ(icones.Nombre(), 2);
  EXPECT_TRUE(icones.Rendre(5, 10, 10).isNull());

  const QImage bleu = icones.Rendre(0, 20, 20, clBlue);
  EXPECT_EQ(bleu.pixelColor(10, 10), QColor(0, 0, 255));
  EXPECT_EQ(bleu.pixelColor(0, 0).alpha(), 0);
}

TEST_F(DessinerQt, ImageCouleursPropresOuRecoloree) {
  // Own colours: proportional and centred (the 10 x 20 square in a 40 x 20 cell sits in the middle).
  QImage propre = Fond();
  {
    QPainter p(&propre);
    KELDessinerQt::Image(p, QRect(0, 0, 40, 20), 1, false);
  }
  EXPECT_EQ(propre.pixelColor(20, 10), QColor(0, 255, 0));
  EXPECT_EQ(propre.pixelColor(5, 10), QColor(Qt::white));

  // Selected row: white shapes on the canvas, drawn from the top-left corner at the cell's size.
  QImage selection(40, 40, QImage::Format_ARGB32);
  selection.fill(QColor(0, 120, 215));
  {
    QPainter p(&selection);
    KELDessinerQt::Image(p, QRect(10, 10, 20, 20), 0, true);
    KELDessinerQt::Image(p, QRect(0, 0, 5, 5), 42, clRed);  // out of range: nothing
  }
  EXPECT_EQ(selection.pixelColor(20, 20), QColor(Qt::white));
  EXPECT_EQ(selection.pixelColor(11, 11), QColor(0, 120, 215));
  EXPECT_EQ(selection.pixelColor(2, 2), QColor(0, 120, 215));

  // Through an image list: its entry 0 refers to the square.
  TVirtualImageList liste(DataModuleTheme().SVGIconImageCollection());
  liste.Ajouter("Commun\\Carre");
  liste.Ajouter("Commun\\Inconnu");
  QImage parListe = Fond();
  {
    QPainter p(&parListe);
    KELDessinerQt::Image(p, QRect(0, 0, 40, 20), 0, liste, true);
    KELDessinerQt::Image(p, QRect(0, 20, 40, 20), 1, liste, false);
  }
  EXPECT_EQ(parListe.pixelColor(20, 10), QColor(Qt::white));
  EXPECT_EQ(parListe.pixelColor(0, 10), QColor(Qt::white));
  EXPECT_EQ(parListe.pixelColor(20, 30), QColor(Qt::white));
}

TEST_F(DessinerQt, MontantSurUnVraiPainter) {
  QImage image(120, 24, QImage::Format_ARGB32);
  image.fill(Qt::black);
  {
    QPainter p(&image);
    TCanevasQt canevas(p, clWhite);
    KELDessiner::Monnaie(canevas, TRect{0, 0, 120, 24}, "-1234,5", false, ktcMonnetaire, 2);
    EXPECT_EQ(canevas.CouleurPolice(), clBlack);
    EXPECT_EQ(canevas.AlignementTexte(), tatGauche);
  }
  // The fill is white, the text red and right-aligned: red pixels near the right edge, none on the left.
  int rougesDroite = 0, rougesGauche = 0;
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 120; ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() > 200 && c.green() < 80 && c.blue() < 80) (x >= 60 ? rougesDroite : rougesGauche)++;
    }
  EXPECT_GT(rougesDroite, 10);
  EXPECT_EQ(rougesGauche, 0);
  EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::white));
}

TEST_F(DessinerQt, AngleArrondi) {
  QTextEdit memo;
  memo.resize(100, 60);
  const qreal marge = memo.document()->documentMargin();
  KELDessinerQt::ArrondirAngleControl(&memo, 20);
  EXPECT_FALSE(memo.mask().contains(QPoint(0, 0)));
  EXPECT_TRUE(memo.mask().contains(QPoint(50, 30)));
  EXPECT_EQ(memo.document()->documentMargin(), marge + 4);
}
