// Conversions of the shared value types.
#include "foundation/KELTypes.h"

#include <cmath>

namespace kel {

Currency Currency::DepuisDouble(double valeur) {
  // Half away from zero on the fourth decimal.
  return DepuisBrut(static_cast<int64_t>(std::round(valeur * Echelle)));
}

}  // namespace kel
