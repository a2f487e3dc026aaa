// The conversion of a picture into an icon for the program's own styled controls. Main thread only.
#pragma once

#include <QIcon>
#include <QImage>

namespace kel {

class KELConvertir {
public:
  KELConvertir() = delete;
  // An opaque Largeur x Hauteur icon: the picture stretched over it, or, for a picture without width or
  // height, the button face colour of the palette in force. The caller owns the icon.
  static QIcon ConvertirBitmapEnIcone(const QImage& Image, int Largeur, int Hauteur);
};

}  // namespace kel
