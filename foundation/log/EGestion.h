// The business-rule exception the whole system raises when a rule refuses an action. Its message is shown
// or reported as it stands; ErreurInattendue marks a failure the error report treats as unexpected.
#pragma once

#include "foundation/Conversions.h"
#include "foundation/log/U_KELException.h"

namespace kel {

class EGestion : public Exception {
public:
  // Defined here so that every library can raise it without linking the dossier library.
  explicit EGestion(const std::string& message, bool erreurInattendue = false)
      : Exception(Trim(message)), FErreurInattendue(erreurInattendue) {}
  std::string ClassName() const override { return "EGestion"; }
  bool ErreurInattendue() const { return FErreurInattendue; }

private:
  bool FErreurInattendue;
};

}  // namespace kel
