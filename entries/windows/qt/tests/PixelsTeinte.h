// Pixels of a clear colour in a rectangle of a picture, for the tests that read a painting back: a text painted
// in blue ('B'), green ('V') or red ('R') leaves some such pixels, black or grey text none.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

#include <algorithm>

namespace kel::test {

inline int PixelsDeTeinte(const QImage& Image, const QRect& Zone, char Teinte) {
  int n = 0;
  for (int y = std::max(0, Zone.top()); y <= std::min(Image.height() - 1, Zone.bottom()); ++y)
    for (int x = std::max(0, Zone.left()); x <= std::min(Image.width() - 1, Zone.right()); ++x) {
      const QColor c(Image.pixel(x, y));
      const bool oui = Teinte == 'B'   ? c.blue() >= 150 && c.red() <= 90 && c.green() <= 90
                       : Teinte == 'R' ? c.red() >= 150 && c.green() <= 90 && c.blue() <= 90
                                       : c.green() >= 90 && c.red() <= 60 && c.blue() <= 60;
      if (oui) ++n;
    }
  return n;
}

}  // namespace kel::test
