// Pictures of windows against reference PNGs kept in ui/qt/tests/references: two pictures match when at most
// a small share of their pixels differ by more than a tolerance on some channel (antialiasing and font
// hinting move a few pixels between machines). A mismatch leaves the picture and a difference image (the
// differing pixels in red) in the build folder. The references are renewed only by
// scripts/renouveler-references-ui.sh, which runs the tests with KEL_RENOUVELER_REFERENCES=1.
#pragma once

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace kel::test {

struct TComparaisonImages {
  bool Conformes = false;
  int PixelsDifferents = 0;
  QImage Difference;
};

inline TComparaisonImages ComparerImages(const QImage& a, const QImage& b, int ToleranceCanal = 40,
                                         double PartMax = 0.01) {
  TComparaisonImages r;
  if (a.size() != b.size()) return r;
  const QImage x = a.convertToFormat(QImage::Format_ARGB32);
  const QImage y = b.convertToFormat(QImage::Format_ARGB32);
  r.Difference = QImage(x.size(), QImage::Format_ARGB32);
  r.Difference.fill(Qt::white);
  for (int j = 0; j < x.height(); ++j)
    for (int i = 0; i < x.width(); ++i) {
      const QRgb p = x.pixel(i, j), q = y.pixel(i, j);
      if (std::abs(qRed(p) - qRed(q)) > ToleranceCanal || std::abs(qGreen(p) - qGreen(q)) > ToleranceCanal ||
          std::abs(qBlue(p) - qBlue(q)) > ToleranceCanal || std::abs(qAlpha(p) - qAlpha(q)) > ToleranceCanal) {
        ++r.PixelsDifferents;
        r.Difference.setPixel(i, j, qRgb(255, 0, 0));
      }
    }
  r.Conformes = r.PixelsDifferents <= PartMax * x.width() * x.height();
  return r;
}

// The fixed look of a window drawn for a reference: the Fusion palette and DejaVu Sans 9 (fonts-dejavu-core),
// whatever the tests before it left in the application (a theme test leaves its dark palette). The application's
// palette is set too: controls take their colours from it when they are made, and style options drawn by hand
// read it.
inline void FixerApparence(QWidget& w) {
  w.setFont(QFont("DejaVu Sans", 9));
  QStyle* fusion = QStyleFactory::create("Fusion");
  QApplication::setPalette(fusion->standardPalette());
  w.setPalette(fusion->standardPalette());
  delete fusion;
}

inline testing::AssertionResult ConformeALaReference(QWidget& w, const std::string& nom) {
  const QImage image = w.grab().toImage();
  const QString reference = QString(KEL_DOSSIER_REFERENCES) + "/" + QString::fromStdString(nom) + ".png";
  if (const char* v = std::getenv("KEL_RENOUVELER_REFERENCES"); v && std::string(v) == "1") {
    QDir().mkpath(KEL_DOSSIER_REFERENCES);
    image.save(reference);
    return testing::AssertionSuccess() << "référence renouvelée";
  }
  QDir().mkpath(KEL_DOSSIER_IMAGES);
  const QString ici = QString(KEL_DOSSIER_IMAGES) + "/" + QString::fromStdString(nom);
  image.save(ici + ".png");
  const QImage attendue(reference);
  if (attendue.isNull())
    return testing::AssertionFailure() << "pas de référence " << reference.toStdString()
                                       << " (scripts/renouveler-references-ui.sh)";
  const TComparaisonImages r = ComparerImages(image, attendue);
  if (r.Conformes) return testing::AssertionSuccess();
  if (!r.Difference.isNull()) r.Difference.save(ici + "-difference.png");
  return testing::AssertionFailure() << nom << " : " << r.PixelsDifferents << " pixels différents (taille "
                                     << image.width() << "x" << image.height() << " contre " << attendue.width()
                                     << "x" << attendue.height() << "), voir " << ici.toStdString()
                                     << "-difference.png";
}

}  // namespace kel::test
