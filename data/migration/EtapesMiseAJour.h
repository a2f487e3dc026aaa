// The registration of the update steps: one function, called by every program at start-up (through
// InstallerMiseAJourBase), registers each step class under its class name in the order the steps were
// introduced; a static library would drop objects that register themselves. A script line naming a class
// not registered here writes one report line and the script goes on.
#pragma once

namespace kel {

// Registers the step classes; calling it again changes nothing.
void EnregistrerEtapesMiseAJour();

}  // namespace kel
