// Conversions of the fixed-point amount from binary reals.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "foundation/KELTypes.h"
#include "foundation/log/U_KELException.h"

using namespace kel;

// Currency counts in ten-thousandths, so 12.5 is stored as 125000. A half unit rounds away from
// zero: 0.00005 gives 1 and -0.00005 gives -1.
TEST(Currency, DepuisDoubleArrondiEtLimites) {
  struct Cas {
    double valeur;
    int64_t brut;
  } cas[] = {{0, 0}, {12.5, 125000}, {-0.00005, -1}, {0.00005, 1}, {1234.56785, 12345679}, {-1234.56785, -12345679}};
  for (const Cas& c : cas) EXPECT_EQ(Currency::DepuisDouble(c.valeur).Brut(), c.brut) << c.valeur;
  EXPECT_THROW(Currency::DepuisDouble(1e300), ERangeError);
  // Would need -1e20 units, beyond a 64-bit integer.
  EXPECT_THROW(Currency::DepuisDouble(-1e16), ERangeError);
  EXPECT_THROW(Currency::DepuisDouble(std::numeric_limits<double>::quiet_NaN()), ERangeError);
}
