// A picture turned into an icon: stretched and opaque, or the button face for an empty picture.
#include <QApplication>
#include <QImage>

#include <gtest/gtest.h>

#include "ui/qt/KELConvertirQt.h"
#include "ui/qt/KELFormes.h"

namespace kel {
namespace {

TEST(KELConvertir, ImageEtireeEtOpaque) {
  // Left half red, right half half-transparent green.
  QImage image(4, 2, QImage::Format_ARGB32);
  image.fill(Qt::red);
  for (int y = 0; y < 2; ++y)
    for (int x = 2; x < 4; ++x) image.setPixelColor(x, y, QColor(0, 255, 0, 0));
  const QIcon icone = KELConvertir::ConvertirBitmapEnIcone(image, 16, 16);
  ASSERT_FALSE(icone.isNull());
  const QImage rendu = icone.pixmap(16, 16).toImage();
  ASSERT_EQ(rendu.size(), QSize(16, 16));
  EXPECT_FALSE(rendu.hasAlphaChannel());
  EXPECT_EQ(rendu.pixelColor(2, 8), QColor(Qt::red));
  EXPECT_EQ(rendu.pixelColor(13, 8).alpha(), 255);
  EXPECT_EQ(rendu.pixelColor(13, 8), QColor(Qt::black));
}

TEST(KELConvertir, ImageVideDonneLaFaceDesBoutons) {
  for (const QImage& vide : {QImage(), QImage(0, 5, QImage::Format_RGB32)}) {
    const QImage rendu = KELConvertir::ConvertirBitmapEnIcone(vide, 8, 6).pixmap(8, 6).toImage();
    ASSERT_EQ(rendu.size(), QSize(8, 6));
    EXPECT_EQ(rendu.pixelColor(0, 0), CouleurQt(clBtnFace));
    EXPECT_EQ(rendu.pixelColor(7, 5), CouleurQt(clBtnFace));
  }
}

}  // namespace
}  // namespace kel
