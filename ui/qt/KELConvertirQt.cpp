// The conversion of a picture into an icon (see KELConvertirQt.h).
#include "ui/qt/KELConvertirQt.h"

#include <QPainter>
#include <QPixmap>

#include <algorithm>

#include "ui/Couleurs.h"
#include "ui/qt/KELFormes.h"

namespace kel {

QIcon KELConvertir::ConvertirBitmapEnIcone(const QImage& Image, int Largeur, int Hauteur) {
  // Every pixel opaque, as with a mask that hides nothing: a picture's transparent parts come out black.
  QImage couleur(std::max(Largeur, 1), std::max(Hauteur, 1), QImage::Format_RGB32);
  couleur.fill(Qt::black);
  if (!Image.isNull() && Image.width() > 0 && Image.height() > 0) {
    QPainter p(&couleur);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(couleur.rect(), Image);
  } else {
    couleur.fill(CouleurQt(clBtnFace));
  }
  return QIcon(QPixmap::fromImage(couleur));
}

}  // namespace kel
