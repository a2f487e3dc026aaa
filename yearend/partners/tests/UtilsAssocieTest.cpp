// The partner tax number check: length, digits only, first digit, the key of the last three digits, and the
// empty number accepted.
#include <gtest/gtest.h>

#include <string>

#include "yearend/partners/UtilsAssocie.h"

namespace kel {
namespace {

TEST(UtilsAssocie, NumeroFiscal) {
  struct Cas {
    const char* Spi;
    bool Attendu;
  };
  const Cas cas[] = {
      {"", true},
      {"1234567890066", true},   // 1234567890 mod 511 = 66
      {"3999999999331", true},   // the highest first digit
      {"0000000000000", true},
      {"1234567890067", false},  // wrong key
      {"4234567890066", false},  // first digit above 3
      {"123456789066", false},   // twelve digits
      {"12345678900660", false}, // fourteen
      {"12345 7890066", false},
      {"123456789006A", false},
      {" 1234567890066", false},
  };
  for (const Cas& c : cas) EXPECT_EQ(TUtilsAssocie::TesterSPI(c.Spi), c.Attendu) << '"' << c.Spi << '"';
}

}  // namespace
}  // namespace kel
