// The run of a window's action: its error is shown to the user while the window stays as it was; a silent abort
// (EAbort, whose refusal has already been said) shows nothing; the end of the program (EFinProcessus) goes on. ExecuterActionAvertie shows a business refusal
// (EGestion) as a warning with its own message, any other error as an error.
#pragma once

#include <exception>
#include <utility>

#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"

namespace kel {

template <typename F> void ExecuterActionFenetre(F&& Action) {
  try {
    std::forward<F>(Action)();
  } catch (const EAbort&) {
  } catch (const EFinProcessus&) {
    throw;  // the end of the program, said already: it goes on to the program's main block
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
  }
}

// True when the action ran whole.
template <typename F> bool ExecuterActionAvertie(F&& Action) {
  try {
    std::forward<F>(Action)();
    return true;
  } catch (const EAbort&) {
  } catch (const EFinProcessus&) {
    throw;
  } catch (const EGestion& e) {
    KelMessageDlg::Afficher(e.Message(), mtWarning, mbOKSeul);
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
  }
  return false;
}

}  // namespace kel
