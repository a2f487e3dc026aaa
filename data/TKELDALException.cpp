// The layer's exception: logged once, at creation.
#include "data/TKELDALException.h"

#include "foundation/Conversions.h"
#include "foundation/log/U_KELLog.h"

namespace kel {

TKELDALException::TKELDALException(std::string message) : Exception(std::move(message)) {
  if (Trim(Message()).empty()) return;
  // A report file that cannot be written must not replace the error being raised.
  try {
    KELLog::Signaler(Message());
  } catch (...) {
  }
}

}  // namespace kel
