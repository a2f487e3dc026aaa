// The run of an action of a year-end assistant's window: a management error (EGestion) is shown as a warning, any
// other error as an error, a silent abort (EAbort, whose refusal has already been said) shows nothing. Main thread.
#pragma once

#include <exception>
#include <utility>

#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"

namespace kel {

// True when the action ran whole.
template <class F>
bool ExecuterActionORI(F&& Action) {
  try {
    std::forward<F>(Action)();
    return true;
  } catch (const EAbort&) {
  } catch (const EGestion& e) {
    KelMessageDlg::Afficher(e.Message(), mtWarning, mbOKSeul);
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
  }
  return false;
}

}  // namespace kel
