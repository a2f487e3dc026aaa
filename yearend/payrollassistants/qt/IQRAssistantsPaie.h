// The prints of the paid-leave provision, the compensatory-rest provision and the remuneration payable as
// registered prints made by class name for the batch and annual-file prints (TIQRORI_CP, TIQRORI_RTT,
// TIQRORI_RAP), without message or preview; an empty report without employee. EnregistrerEditionsAssistantsPaie
// registers the three at start-up. Main thread.
#pragma once

#include "reports/ui/U_EditionTableau.h"

namespace kel {

using TIQRORI_Paie = TIQREditionTableau;

void EnregistrerEditionsAssistantsPaie();

}  // namespace kel
