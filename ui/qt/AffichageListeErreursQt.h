// The error-list window as the place where finished checks show their lists (ui/AffichageListeErreurs.h).
#pragma once

namespace kel {

// From now on a list is shown in a TFormErreurs under its caption.
void InstallerAffichageListeErreursQt();

}  // namespace kel
