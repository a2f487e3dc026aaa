// The program's static text: a label that follows the theme. While a theme is in force it paints itself as
// the static-text hook says (ui/CrochetsStyle.h): the style's window colour when transparent, else its own
// colour through the theme's named colours; amounts keep blue or red as the theme's amount colours, any other
// text is made readable on the background. Without a theme it is opaque in its own colours. Main thread.
#pragma once

#include <QLabel>

#include "ui/Couleurs.h"

namespace kel {

class TStaticText : public QLabel {
  Q_OBJECT
public:
  explicit TStaticText(QWidget* Parent = nullptr);
  TColor Color = clBtnFace;
  TColor CouleurPolice = clWindowText;
  bool Transparent = true;
  // The style paints the font (the font is among the control's style elements).
  bool PoliceDuStyle = true;

protected:
  void paintEvent(QPaintEvent* Event) override;
};

}  // namespace kel
