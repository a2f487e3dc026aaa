// Conversions of the shared value types.
#include "foundation/KELTypes.h"

#include <cmath>
#include <limits>

#include "foundation/log/U_KELException.h"

namespace kel {

Currency Currency::DepuisDouble(double valeur) {
  // Half away from zero on the fourth decimal; a value the fixed point cannot hold is refused rather than
  // turned into an arbitrary amount.
  const double brut = std::round(valeur * Echelle);
  if (!(brut > -9.2233720368547e18 && brut < 9.2233720368547e18))
    throw ERangeError("La valeur " + std::to_string(valeur) + " dépasse les limites d'un montant monétaire !");
  return DepuisBrut(static_cast<int64_t>(brut));
}

namespace {
// q = n / d rounded half away from zero; |r| < |d| so twice the remainder fits in 128 bits.
int64_t DivisionArrondie(int64_t n, int64_t d) {
  int64_t q = n / d;
  const int64_t r = n % d;
  const __int128 deuxR = static_cast<__int128>(r < 0 ? -static_cast<__int128>(r) : r) * 2;
  const __int128 absD = d < 0 ? -static_cast<__int128>(d) : d;
  if (deuxR >= absD) q += ((n < 0) != (d < 0)) ? -1 : 1;
  return q;
}
}  // namespace

Currency Currency::Arrondir(int decimales) const {
  if (decimales >= 4) return *this;
  int64_t pas = Echelle;
  for (int i = decimales < 0 ? 0 : decimales; i > 0; --i) pas /= 10;
  int64_t brut = 0;
  if (__builtin_mul_overflow(DivisionArrondie(FBrut, pas), pas, &brut))
    throw ERangeError("Dépassement de capacité d'un montant");
  return DepuisBrut(brut);
}

Currency Currency::DiviserArrondi(int64_t diviseur) const {
  if (diviseur == 0) throw ERangeError("Division d'un montant par zéro");
  // The one quotient that does not fit: the most negative amount divided by -1.
  if (diviseur == -1 && FBrut == std::numeric_limits<int64_t>::min())
    throw ERangeError("Dépassement de capacité d'un montant");
  return DepuisBrut(DivisionArrondie(FBrut, diviseur));
}

}  // namespace kel
