// The calendar year and the month (1 to 12) of a date. Stateless.
#pragma once

#include <cstdint>

#include "foundation/Conversions.h"
#include "foundation/KELTypes.h"

namespace kel {

inline int32_t AnneeDate(TDateTime Date) {
  int a = 0, m = 0, j = 0;
  DecodeDate(Date, a, m, j);
  return a;
}

inline int32_t MoisDate(TDateTime Date) {
  int a = 0, m = 0, j = 0;
  DecodeDate(Date, a, m, j);
  return m;
}

}  // namespace kel
