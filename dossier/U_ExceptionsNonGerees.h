// The program's handler of exceptions that no code handles (the main blocks and the wait windows hand
// them to it): writes the call stack into the report file, turns the database-opening errors of the commons
// or of a dossier into one message telling the user what to do, and hands every other exception to the
// unexpected-error report. In the batch run the messages go into the run report through its message sink.
//
// Also installs, for the unexpected-error report, the context it reads (configuration, firm, dossier,
// collaborator). Main thread; the handler never raises and never raises E again.
#pragma once

#include <exception>

#include "foundation/log/U_ErreurInattendue.h"
#include "foundation/log/U_KELException.h"

namespace kel {

class TExceptionsNonGerees : public TCustomExceptionsNonGerees {
public:
  // The shared handler, created and installed as the process's handler on first call.
  static TExceptionsNonGerees& GetInstance();

  void Interception(const TEmetteur* Sender, const std::exception& E) override;
  // For a main block that has already told the user in its own words (the batch run's report line): the
  // stack line, then the unexpected-error report of an error that is not an expected one, without window.
  void Consigner(const std::exception& E);
};

// Installs the shared handler's interception as the application's exception event (again after the error
// window detached it), and the report's context.
void ActiverInterceptionExceptions();
// False while the error window has detached the handler.
bool InterceptionExceptionsActive();

}  // namespace kel
