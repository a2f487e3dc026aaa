// The program's themed progress bar: the style's track and fill, and the percentage (or a text) written
// over it, each character white over the filled part and in the theme's grid text colour elsewhere.
// Its rules (clamping, immediate repaint at most once per hundredth of the range) are TKELProgressBarEtat's.
#pragma once

#include <QWidget>

#include <string>

#include "ui/TKELProgressBarEtat.h"

namespace kel {

class TKELProgressBar : public QWidget {
  Q_OBJECT
public:
  explicit TKELProgressBar(QWidget* Parent = nullptr);

  int Min() const { return FEtat.Min(); }
  int Max() const { return FEtat.Max(); }
  int Position() const { return FEtat.Position(); }
  void SetMin(int Valeur);
  void SetMax(int Valeur);
  // Clamps to Min..Max; repaints at once when the rules say so.
  void SetPosition(int Valeur);
  void StepUp();
  void StepDown();

  bool AfficherPourcentage = true;
  std::string Texte;
  // Stored only, as the original bar did: the drawing does not use them.
  bool Smooth = false;
  int BarColor = 0;
  int BackgroundColor = 0;

  // The text drawn over the bar now.
  std::string TexteAffiche() const { return FEtat.TexteAffiche(AfficherPourcentage, Texte); }
  const TKELProgressBarEtat& Etat() const { return FEtat; }
  // Immediate repaints asked by the position writer (for the tests and the curious).
  int NombreRepeintures() const { return FRepeintures; }

  QSize sizeHint() const override { return QSize(128, 18); }

protected:
  void paintEvent(QPaintEvent* Event) override;

private:
  void Repeindre(bool Maintenant);
  TKELProgressBarEtat FEtat;
  int FRepeintures = 0;
};

}  // namespace kel
