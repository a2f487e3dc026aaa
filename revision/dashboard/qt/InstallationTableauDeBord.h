// The start-up's entry into the revision dashboard's windows, kept apart from their headers: the program's
// start-up file also sees the revision workspace's own progress record, whose name the dashboard's data uses.
#pragma once

namespace kel {

// Registers the window, the financial frame and the dashboard data with the main window, the booklet's
// dashboard launch and the three print pages by name.
void InstallerTableauDeBordRevision();

}  // namespace kel
