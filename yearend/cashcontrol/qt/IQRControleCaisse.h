// "Contrôle de caisse" as a registered print made by class name (TIQRAsCtrlCaisse) for the batch and annual-file
// prints: the controlled rows brought in step with the control type, the computation run on the first row, its
// print recorded; no page without a day. EnregistrerEditionControleCaisse registers it at start-up. Main thread.
#pragma once

#include "reports/ui/U_EditionTableau.h"

namespace kel {

// A table print (reports/ui/U_EditionTableau.h) under its own title.
using TIQRAsCtrlCaisse = TIQREditionTableau;

void EnregistrerEditionControleCaisse();

}  // namespace kel
