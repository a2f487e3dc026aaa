// The end of a program with windows when another program runs the update of a base it opens: once the message
// naming who runs it is answered, the application's main loop is asked to end (the windows are closed as at a
// quit), as soon as it runs again. Main thread only.
#pragma once

namespace kel {

// Makes it the end request of the update's lock check (DefinirDemandeFinApplication, TMiseAJourBase.h).
void InstallerFinApplicationQt();

}  // namespace kel
