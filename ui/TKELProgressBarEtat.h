// The rules of the program's progress bar without any window: clamping, the percentage, when to repaint
// at once (at most about once per hundredth of the range or per change of the percentage) and the
// filled fraction. TKELProgressBar (the widget) paints from it; tests check the rules here.
#pragma once

#include <string>

namespace kel {

class TKELProgressBarEtat {
public:
  int Min() const { return FMin; }
  int Max() const { return FMax; }
  int Position() const { return FPosition; }
  // The step between immediate repaints: (Max - Min) div 100; 1 after construction.
  int Pas() const { return FMaxIncrement; }

  // Stores the position; true when the bar must be repainted now.
  bool DefinirPosition(int v);
  // Store the bound and the new step; the caller repaints.
  void DefinirMin(int v);
  void DefinirMax(int v);
  // Position + 1, or 0 once Max is reached; Position - 1 while above Min. True when to repaint now.
  bool StepUp();
  bool StepDown();

  // Round(v / (Max - Min) x 100) as the position writer computes it (0 when Min = Max).
  int Pourcentage(int v) const;
  // The painted fraction: 0 for a negative Min, a position outside Min..Max or Min = Max.
  float Fraction() const;
  // The text over the bar: Round(f x 100) "%" when the percentage is shown, else Texte.
  std::string TexteAffiche(bool AfficherPourcentage, const std::string& Texte) const;

private:
  int FMin = 0;
  int FMax = 100;
  int FPosition = 0;
  int FMaxIncrement = 1;
  int FOldBlockPos = 0;
  int FOldPos = 0;
};

}  // namespace kel
