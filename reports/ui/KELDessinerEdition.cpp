/*
 * Renders a theme icon and stores it as PNG bytes in a report image.
 */
#include "reports/ui/KELDessinerEdition.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include "reports/U_QuickRep.h"
#include "ui/qt/DataModuleTheme.h"

namespace kel {

void DessinerIconeQRImage(TQRImage* QRImageADessiner, int IndexIcone, int WidthIcone, int HeightIcone) {
  if (!QRImageADessiner) return;
  // Cleared before rendering, so an unknown icon does not leave the previous picture.
  QRImageADessiner->Picture.clear();
  const QImage image = DataModuleTheme().SVGIconImageCollection().Rendre(IndexIcone, WidthIcone, HeightIcone);
  if (image.isNull()) return;
  QByteArray png;
  QBuffer tampon(&png);
  tampon.open(QIODevice::WriteOnly);
  image.save(&tampon, "PNG");
  // The size is passed because PNG data contains zero bytes.
  QRImageADessiner->Picture.assign(png.constData(), static_cast<size_t>(png.size()));
}

}  // namespace kel
