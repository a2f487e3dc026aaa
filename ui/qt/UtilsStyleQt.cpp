// Style services that need pixels (see UtilsStyleQt.h).
#include "ui/qt/UtilsStyleQt.h"

#include <QApplication>
#include <QImage>

#include "ui/D_Theme.h"
#include "ui/KELUtilsTheme.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/MenuCadreQt.h"
#include "ui/qt/ThemeQt.h"

namespace kel {

TColor ExtraireCouleurDeTheme(const std::function<void(QPainter&, const QRect&)>& DessinerElement) {
  QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, so it is cleared first; an element that leaves (1, 1)
  // unpainted then gives the colour of a transparent pixel.
  image.fill(Qt::transparent);
  {
    // The inner block ends the painter before the pixel is read, so that nothing is still drawing
    // on the image.
    QPainter p(&image);
    DessinerElement(p, QRect(0, 0, 10, 10));
  }
  return CouleurDepuisQt(image.pixelColor(1, 1));
}

void DessinerElementAcrylic(QPainter& Painter, TColor Couleur, const QRect& Rectangle) {
  if (Rectangle.isEmpty()) return;
  QImage bloc(Rectangle.size(), QImage::Format_ARGB32_Premultiplied);
  bloc.fill(CouleurQt(KELUtilsTheme::ObtenirCouleurPourAcrylic(Couleur)));
  Painter.drawImage(Rectangle.topLeft(), bloc);
}

bool EstParentAcrylic(const QWidget* Composant) {
  if (!Composant) return false;
  // window() is the control itself when it is already top-level. Only direct children of that
  // window are examined, so a menu frame nested inside a panel is not found.
  const QWidget* forme = Composant->window();
  for (const QObject* o : forme->children())
    if (const auto* menu = qobject_cast<const TKELMenu*>(o)) return menu->Translucide();
  return false;
}

QPalette PaletteMenu() {
  if (!TEtatTheme::EstThemeActif()) return QApplication::palette();
  return TMoteurStyleQt::PaletteStyle(TEtatTheme::StyleEnCours() + "_Menu");
}

}  // namespace kel
