// The counterpart entry window given to the invoice selection of a settlement. Apart from the start-up's main
// source because the counterpart window and the bank windows name their call kinds alike.
#pragma once

namespace kel {

void InstallerContrepartieFacturesReglement();

}  // namespace kel
