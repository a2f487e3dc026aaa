#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPicture>

#include "reports/qt/CanevasQPainter.h"

using namespace kel;

namespace {

// An image whose vertical resolution is Dpi.
QImage Image(int Dpi) {
  QImage image(200, 100, QImage::Format_RGB32);
  const int parMetre = static_cast<int>(Dpi / 0.0254 + 0.5);
  image.setDotsPerMeterX(parMetre);
  image.setDotsPerMeterY(parMetre);
  return image;
}

// What the canvas must answer: the measure a fresh canvas makes for that font at that resolution.
TTailleTexte Attendu(const TPoliceCanevas& Police, int Dpi, const std::string& Texte) {
  QImage image = Image(Dpi);
  QPainter p(&image);
  TCanevasQPainter seul(&p);
  seul.DefinirPolice(Police);
  return seul.MesurerTexte(Texte);
}

}  // namespace

// The measures the canvas keeps are those of the font and the device's resolution of the moment: another size,
// style or device resolution measures again, and going back to a font gives its first measure.
TEST(CanevasQPainter, MesuresSelonPoliceEtResolution) {
  QImage ecran = Image(96);
  QImage imprimante = Image(600);
  QPainter p(&ecran);
  TCanevasQPainter c(&p);
  const std::string texte = "Solde au 31/12 : 1 234,56 €";
  const TPoliceCanevas petite{"Arial", 8, 0, clBlack, 0};
  const TPoliceCanevas grande{"Arial", 24, 0, clBlack, 0};
  const TPoliceCanevas grasse{"Arial", 8, fsGras, clBlack, 0};
  const TPoliceCanevas pixels{"Arial", 8, 0, clBlack, 40};
  struct Cas {
    const TPoliceCanevas* Police;
    const QImage* Appareil;
  };
  const Cas cas[] = {{&petite, &ecran}, {&grande, &ecran}, {&grasse, &ecran}, {&pixels, &ecran},
                     {&petite, &ecran}, {&petite, &imprimante}, {&grande, &imprimante}, {&petite, &ecran}};
  const QImage* courant = &ecran;
  for (const Cas& k : cas) {
    if (k.Appareil != courant) {
      p.end();
      p.begin(const_cast<QImage*>(k.Appareil));
      courant = k.Appareil;
    }
    c.DefinirPolice(*k.Police);
    for (int fois = 0; fois < 2; ++fois) {
      const TTailleTexte t = c.MesurerTexte(texte);
      const TTailleTexte a = Attendu(*k.Police, k.Appareil->logicalDpiY(), texte);
      EXPECT_EQ(t.cx, a.cx) << k.Police->Taille << " " << k.Police->Hauteur << " " << k.Appareil->logicalDpiY();
      EXPECT_EQ(t.cy, a.cy) << k.Police->Taille << " " << k.Police->Hauteur << " " << k.Appareil->logicalDpiY();
    }
  }
  // The sizes differ indeed, or the cases above would show nothing.
  c.DefinirPolice(petite);
  const int32_t largeurEcran = c.MesurerTexte(texte).cx;
  p.end();
  p.begin(&imprimante);
  EXPECT_GT(c.MesurerTexte(texte).cx, largeurEcran);
  c.DefinirPolice(grande);
  EXPECT_GT(c.MesurerTexte(texte).cx, c.MesurerTexte("Solde").cx);
  p.end();
}

// A font without a name writes in the default one, also into a recorded picture (which used to crash on it),
// and the picture played back draws the text.
TEST(CanevasQPainter, PoliceSansNomDansUneImageEnregistree) {
  QPicture image;
  {
    QPainter p(&image);
    TCanevasQPainter c(&p);
    c.DefinirPolice(TPoliceCanevas{"", 30, fsGras, clBlack, 0});
    c.TexteTourne(20, 20, 0, "Brouillon");
    EXPECT_GT(c.MesurerTexte("Brouillon").cx, 0);
  }
  QImage rendu(300, 100, QImage::Format_RGB32);
  rendu.fill(Qt::white);
  {
    QPainter p(&rendu);
    image.play(&p);
  }
  bool encre = false;
  for (int y = 0; y < rendu.height() && !encre; ++y)
    for (int x = 0; x < rendu.width() && !encre; ++x) encre = rendu.pixel(x, y) != QColor(Qt::white).rgb();
  EXPECT_TRUE(encre);
}
