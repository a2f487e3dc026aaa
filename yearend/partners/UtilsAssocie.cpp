/*
 * Checks a partner's tax number from its digits alone, without a table or state.
 */
#include "yearend/partners/UtilsAssocie.h"

#include <cstdint>

namespace kel {

bool TUtilsAssocie::TesterSPI(const std::string& Spi) {
  if (Spi.empty()) return true;
  if (Spi.size() != 13) return false;
  for (const char c : Spi)
    if (c < '0' || c > '9') return false;
  if (Spi[0] > '3') return false;
  int64_t tete = 0;
  for (size_t i = 0; i < 10; ++i) tete = tete * 10 + (Spi[i] - '0');
  const int64_t cle = (Spi[10] - '0') * 100 + (Spi[11] - '0') * 10 + (Spi[12] - '0');
  // Example: 0000000512001 passes, since 512 modulo 511 is 1 and the last three digits read 001.
  return tete % 511 == cle;
}

}  // namespace kel
