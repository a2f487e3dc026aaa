// What the unexpected-error report lists of the program's windows: the visible top-level forms and the
// forms of the program-wide form registry. Main thread.
#pragma once

#include "foundation/log/U_ErreurInattendue.h"

namespace kel {

class TFenetresErreurInattendueQt : public IFenetresErreurInattendue {
public:
  // The object names of the visible top-level windows, in the application's order.
  std::vector<std::string> FenetresVisibles() const override;
  std::vector<std::string> FichesCreees() const override;
};

// Installs the lists above for the report; a program with windows calls it once its QApplication exists.
void InstallerFenetresErreurInattendue();

}  // namespace kel
