// The scale of the service clients' waits.
#include "data/remote/web/EchelleDelais.h"

#include <atomic>
#include <algorithm>
#include <cmath>

namespace kel {

namespace {
std::atomic<double>& EchelleCourante() {
  static std::atomic<double> echelle{1.0};
  return echelle;
}
}  // namespace

int EchelleDelais::Appliquer(int Ms) {
  const double echelle = EchelleCourante().load();
  if (Ms <= 0 || echelle >= 1.0) return Ms;
  // At a scale of 0.01, 30000 ms becomes 300, while 20 ms rounds to 0, which would mean no
  // time-out, hence the floor of 1.
  return std::max(1, static_cast<int>(std::lround(Ms * echelle)));
}

double EchelleDelais::Valeur() { return EchelleCourante().load(); }

// NaN fails both comparisons and so restores 1.0 too.
void EchelleDelais::Definir(double Echelle) { EchelleCourante() = Echelle > 0.0 && Echelle < 1.0 ? Echelle : 1.0; }

}  // namespace kel
