// The exception of the whole data-access layer. Every instance writes its message to the report file when it
// is created (not when it is thrown), so an error that a caller catches and swallows still leaves its line
// in the report; a blank message writes nothing.
#pragma once

#include <string>

#include "foundation/Format.h"
#include "foundation/log/U_KELException.h"

namespace kel {

class TKELDALException : public Exception {
public:
  explicit TKELDALException(std::string message);

  template <typename... A> static TKELDALException CreateFmt(const char* format, const A&... args) {
    return TKELDALException(Format(format, args...));
  }

  std::string ClassName() const override { return "TKELDALException"; }
};

// Mark of a write the storage itself refused: disk full, file size limit reached, write error of the medium.
// Every engine's error of that kind carries it beside its own class (message and code unchanged), so that a
// caller that goes on after a failed record can stop instead: every later write would fail the same way.
class EDefaillanceStockage {
public:
  virtual ~EDefaillanceStockage() = default;
};

}  // namespace kel
