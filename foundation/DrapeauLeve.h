// A flag raised for the time of a scope: a window's "loading" or "positioning" state that its handlers look at.
#pragma once

namespace kel {

// Sets Drapeau to true, and back to false when the scope ends, by its end, a return or an exception.
class TDrapeauLeve {
public:
  explicit TDrapeauLeve(bool& Drapeau) : FDrapeau(Drapeau) { FDrapeau = true; }
  ~TDrapeauLeve() { FDrapeau = false; }
  TDrapeauLeve(const TDrapeauLeve&) = delete;
  TDrapeauLeve& operator=(const TDrapeauLeve&) = delete;

private:
  bool& FDrapeau;
};

}  // namespace kel
