// The themed progress bar (see TKELProgressBar.h).
#include "ui/qt/TKELProgressBar.h"

#include <QPainter>
#include <QStyleOptionProgressBar>

#include <cmath>

#include "ui/KELUtilsTheme.h"
#include "ui/qt/KELFormes.h"

namespace kel {

// Paints a bar of fixed height from FEtat, which holds the range and the position. Position
// writers hand the state's answer to Repeindre, while range writers only schedule an update.
// paintEvent reads the fraction and the text back from the state and draws groove, fill, then
// text.
TKELProgressBar::TKELProgressBar(QWidget* Parent) : QWidget(Parent) {
  setObjectName("KELProgressBar");
  setAttribute(Qt::WA_OpaquePaintEvent);  // no background erase: no flicker
  resize(128, 18);
  setMinimumHeight(18);
  setMaximumHeight(18);
}

void TKELProgressBar::Repeindre(bool Maintenant) {
  if (!Maintenant) return;
  ++FRepeintures;
  // repaint() draws before it returns, so the bar moves even while a long loop keeps events
  // waiting; update() would not.
  repaint();
}

void TKELProgressBar::SetMin(int Valeur) {
  FEtat.DefinirMin(Valeur);
  update();
}

void TKELProgressBar::SetMax(int Valeur) {
  FEtat.DefinirMax(Valeur);
  update();
}

void TKELProgressBar::SetPosition(int Valeur) { Repeindre(FEtat.DefinirPosition(Valeur)); }
void TKELProgressBar::StepUp() { Repeindre(FEtat.StepUp()); }
void TKELProgressBar::StepDown() { Repeindre(FEtat.StepDown()); }

void TKELProgressBar::paintEvent(QPaintEvent*) {
  if (!isVisible() || !parentWidget()) return;
  QPainter p(this);
  QRect r = rect();
  // With the opaque attribute set, Qt clears nothing, so the whole rectangle is filled here first.
  p.fillRect(r, palette().color(QPalette::Window));
  QStyleOptionProgressBar option;
  option.initFrom(this);
  option.rect = r;
  option.minimum = 0;
  option.maximum = 1;
  option.progress = 0;
  style()->drawControl(QStyle::CE_ProgressBarGroove, &option, &p, this);
  QRect interieur = r.adjusted(1, 1, -1, -1);
  float f = FEtat.Fraction();
  // A bar 128 wide has an interior of 126, so a fraction of 0.5 fills 63 pixels.
  int rempli = static_cast<int>(std::nearbyint(static_cast<double>(f) * interieur.width()));
  if (rempli > 0) {
    QStyleOptionProgressBar plein = option;
    plein.rect = QRect(interieur.left(), interieur.top(), rempli, interieur.height());
    plein.progress = 1;
    style()->drawControl(QStyle::CE_ProgressBarContents, &plein, &p, this);
  }
  QString texte = QString::fromStdString(TexteAffiche());
  if (texte.isEmpty()) return;
  QFontMetrics fm(font());
  int x = r.left() + (r.width() - fm.horizontalAdvance(texte)) / 2;
  int y = r.top() + (r.height() - fm.height()) / 2 + fm.ascent();
  QColor couleurTexte = CouleurQt(KELUtilsTheme::ObtenirCouleurTexteGrille(ktcNormal, clDefault));
  int limite = interieur.left() + rempli;
  for (QChar c : texte) {
    int largeur = fm.horizontalAdvance(c);
    // The character's middle decides: with limite at 64, one 8 wide starting at 60 is white, one
    // starting at 61 is not.
    p.setPen(x + largeur / 2 <= limite ? QColor(Qt::white) : couleurTexte);
    p.drawText(x, y, QString(c));
    x += largeur;
  }
}

}  // namespace kel
