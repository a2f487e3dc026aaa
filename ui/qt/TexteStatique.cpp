// The program's static text (see TexteStatique.h).
#include "ui/qt/TexteStatique.h"

#include <QPainter>

#include "ui/CrochetsStyle.h"
#include "ui/D_Theme.h"
#include "ui/qt/KELFormes.h"

namespace kel {

// Paints the label's text itself: the control's own two colours are the starting pair, the theme
// hook replaces them while a theme is active, and the font, alignment and text come from the
// label.
TStaticText::TStaticText(QWidget* Parent) : QLabel(Parent) {}

void TStaticText::paintEvent(QPaintEvent*) {
  TCouleursCrochet c{Color, CouleurPolice};
  if (TEtatTheme::EstThemeActif()) {
    TControleCrochet controle;
    controle.Couleur = Color;
    controle.CouleurPolice = CouleurPolice;
    controle.Actif = isEnabled();
    c = CouleursCrochetTexteStatique(controle, Transparent, PoliceDuStyle);
  }
  QPainter p(this);
  p.fillRect(rect(), CouleurQt(ColorToRGB(c.Fond)));
  p.setPen(CouleurQt(ColorToRGB(c.Texte)));
  p.setFont(font());
  // Only the horizontal part of the alignment is kept and AlignTop is added, so a vertical setting
  // has no effect.
  const Qt::Alignment horizontal = alignment() & Qt::AlignHorizontal_Mask;
  // A left-justified text starts at the control's left margin.
  const QRect zone = rect().adjusted(horizontal & Qt::AlignLeft ? contentsMargins().left() : 0, 0, 0, 0);
  p.drawText(zone, static_cast<int>(horizontal | Qt::AlignTop) | Qt::TextWordWrap, text());
}

}  // namespace kel
