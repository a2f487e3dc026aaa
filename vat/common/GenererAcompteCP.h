// The two figures of a month's return that the paid-leave advance settles on: the credit it carries forward
// (box 27 of the CA3 form) and the total it leaves to pay (box 32), rebuilt from the boxes stored for that
// month's returns of one kind of taxable person. The return computation and the quick box entry create one
// object per use, call CalculerAcompteCp once and read the two figures. Main thread.
#pragma once

#include <cstdint>

#include "foundation/KELTypes.h"

namespace kel {

class TGenererAcompteCP {
public:
  // Credit to carry forward and total to pay of the return read; 0 on a new object, and when no return is
  // stored for the month (or for that kind) they keep their values.
  Currency CreditARep27() const { return FCreditARep27; }
  Currency TotalAPayer32() const { return FTotalAPayer32; }

  // Reads the lines of every return of the year, month and CT_ASSUJETTI value (instalment and group rows
  // included) and sets both figures. A member of a VAT group (box "GRP_MEMBRE" at 1) has neither: 0 and 0.
  // Either may be negative; database errors pass on.
  void CalculerAcompteCp(int32_t MoisARecuperer, int32_t AnneeARecuperer, int32_t Assujetti);

private:
  Currency FCreditARep27;
  Currency FTotalAPayer32;
};

}  // namespace kel
