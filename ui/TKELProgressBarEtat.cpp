// Progress bar rules (see TKELProgressBarEtat.h).
#include "ui/TKELProgressBarEtat.h"

#include <cmath>

namespace kel {

namespace {
int ArrondiPair(double x) { return static_cast<int>(std::nearbyint(x)); }
}  // namespace

int TKELProgressBarEtat::Pourcentage(int v) const {
  if (FMin == FMax) return 0;
  // The writer divides by the range without taking Min off, unlike the painting: the two agree when
  // Min is 0, which every caller uses.
  return ArrondiPair(static_cast<double>(v) / (static_cast<double>(FMax) - FMin) * 100.0);
}

bool TKELProgressBarEtat::DefinirPosition(int v) {
  if (v < FMin) {
    FPosition = FMin;
    return false;
  }
  if (v > FMax) {
    FPosition = FMax;
    return false;
  }
  FPosition = v;
  int p = Pourcentage(v);
  bool peindre = !(FMaxIncrement != 0 && v % FMaxIncrement != 0 && v / FMaxIncrement == FOldBlockPos && p == FOldPos);
  FOldPos = p;
  if (FMaxIncrement != 0) FOldBlockPos = v / FMaxIncrement;
  return peindre;
}

void TKELProgressBarEtat::DefinirMin(int v) {
  FMin = v;
  FMaxIncrement = static_cast<int>((static_cast<long long>(FMax) - FMin) / 100);
}

void TKELProgressBarEtat::DefinirMax(int v) {
  FMax = v;
  FMaxIncrement = static_cast<int>((static_cast<long long>(FMax) - FMin) / 100);
}

bool TKELProgressBarEtat::StepUp() { return DefinirPosition(FPosition >= FMax ? 0 : FPosition + 1); }

bool TKELProgressBarEtat::StepDown() { return FPosition > FMin ? DefinirPosition(FPosition - 1) : false; }

float TKELProgressBarEtat::Fraction() const {
  if (FMin < 0 || FPosition < FMin || FPosition > FMax || FMin == FMax) return 0.0f;
  return static_cast<float>(FPosition - FMin) / static_cast<float>(FMax - FMin);
}

std::string TKELProgressBarEtat::TexteAffiche(bool AfficherPourcentage, const std::string& Texte) const {
  if (!AfficherPourcentage) return Texte;
  return std::to_string(ArrondiPair(static_cast<double>(Fraction()) * 100.0)) + "%";
}

}  // namespace kel
