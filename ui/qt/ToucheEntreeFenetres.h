// The Enter key in the program's dialogs. Enter typed where no push button has the focus presses the button the
// window made default on purpose, and nothing when it made none: Qt would otherwise make the first auto-default
// button of the focus chain default when the dialog shows, so that Enter in an edit would press whichever button
// comes first ("Supprimer", "...", "Fermer"). Enter on a focused auto-default button still presses it (one that is
// not leaves the key to its window); Escape is left as it is. Installed once for the application (TApplicationKEL
// does it; the test programs too). Main thread.
#pragma once

class QApplication;

namespace kel {

void InstallerToucheEntreeFenetres(QApplication& Application);

}  // namespace kel
