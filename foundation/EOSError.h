// The operating-system error: what a failing system facility raises, with the system's error code and its
// French text. The code keeps the platform's numbering (Win32 error codes and the cryptographic API's
// HRESULT values), since callers and reports compare and show those numbers.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/log/U_KELException.h"

namespace kel {

class EOSError : public Exception {
public:
  // Message "Erreur système. Code : <code>." followed by a line with the system's text.
  EOSError(uint32_t codeErreur, const std::string& texteSysteme)
      : Exception("Erreur système. Code : " + std::to_string(codeErreur) + ".\n" + texteSysteme),
        FErrorCode(codeErreur) {}
  std::string ClassName() const override { return "EOSError"; }
  uint32_t ErrorCode() const { return FErrorCode; }

private:
  uint32_t FErrorCode;
};

}  // namespace kel
