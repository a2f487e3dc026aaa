// The calendar year of a date. Stateless.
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

}  // namespace kel
