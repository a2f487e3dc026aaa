// SVG icon set (see SVGIconImageCollection.h).
#include "ui/qt/SVGIconImageCollection.h"

#include <QSvgRenderer>

#include "foundation/Conversions.h"
#include "ui/qt/KELFormes.h"

namespace kel {

// The data is parsed on a trial renderer before the list is touched. Replacing overwrites only the
// SVG, so the icon keeps its index and the spelling of its first name; a new name goes at the end
// and moves no existing index.
bool TSVGIconImageCollection::Ajouter(const std::string& Nom, const QByteArray& Svg) {
  QSvgRenderer essai(Svg);
  if (!essai.isValid()) return false;
  const int i = IndiceDe(Nom);
  if (i >= 0) icones_[static_cast<size_t>(i)].Svg = Svg;
  else icones_.push_back({Nom, Svg});
  return true;
}

int TSVGIconImageCollection::IndiceDe(const std::string& Nom) const {
  const std::string cle = LowerCase(Nom);
  for (size_t i = 0; i < icones_.size(); ++i)
    if (LowerCase(icones_[i].Nom) == cle) return static_cast<int>(i);
  return -1;
}

QImage TSVGIconImageCollection::Rendre(int Index, int W, int H, TColor Couleur) const {
  if (!IndiceValide(Index) || W <= 0 || H <= 0) return {};
  QImage image(W, H, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QSvgRenderer rendu(icones_[static_cast<size_t>(Index)].Svg);
  QPainter p(&image);
  p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  // The drawing is stretched to the full W x H, without keeping its proportions as Dessiner does.
  rendu.render(&p, QRectF(0, 0, W, H));
  if (Couleur != clDefault) {
    // Keeps the icon's coverage, replaces its colours.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    // SourceIn multiplies the fill by the alpha already in the image: a half-covered pixel becomes
    // Couleur at half opacity, and an empty one stays transparent.
    p.fillRect(image.rect(), CouleurQt(Couleur));
  }
  return image;
}

void TSVGIconImageCollection::Dessiner(QPainter& Painter, const QRect& Rect, int Index) const {
  if (!IndiceValide(Index) || Rect.isEmpty()) return;
  QSvgRenderer rendu(icones_[static_cast<size_t>(Index)].Svg);
  // An SVG without a usable size of its own takes the rectangle's, and so fills it.
  QSizeF taille = rendu.defaultSize();
  if (taille.isEmpty()) taille = Rect.size();
  // A 32 x 16 icon in a 48 x 48 rectangle becomes 48 x 24, and the centring below then puts it 12
  // pixels down.
  taille.scale(Rect.size(), Qt::KeepAspectRatio);
  const QRectF cible(Rect.x() + (Rect.width() - taille.width()) / 2, Rect.y() + (Rect.height() - taille.height()) / 2,
                     taille.width(), taille.height());
  // The caller's render hints are put back after the drawing.
  Painter.save();
  Painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  rendu.render(&Painter, cible);
  Painter.restore();
}

// The name is looked up at each call and no index is stored, so an entry starts to resolve once
// its icon is added to the set.
int TVirtualImageList::IndiceCollection(int Index) const {
  if (Index < 0 || Index >= Nombre()) return -1;
  return collection_.IndiceDe(noms_[static_cast<size_t>(Index)]);
}

}  // namespace kel
