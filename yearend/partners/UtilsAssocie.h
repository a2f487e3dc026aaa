// The partners' services the tax filings share. Plain functions without state; any thread.
#pragma once

#include <string>

namespace kel {

class TUtilsAssocie {
public:
  TUtilsAssocie() = delete;
  // A tax number of thirteen digits whose first is 0 to 3 and whose last three are the first ten modulo
  // 511; an empty text is accepted (no number given).
  static bool TesterSPI(const std::string& Spi);
};

}  // namespace kel
