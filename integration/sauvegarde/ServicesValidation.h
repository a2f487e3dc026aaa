// What the entry validation (entries/validation) asks of the backup library: the backup archive of the open
// dossier made before the entries are locked, its name, the balance control of a connected web copy before
// them, and the web update of a published dossier after them.
// A program that runs the validation installs them at its start-up.
#pragma once

namespace kel {

// Fills the validation's backup, web balance control and publication services (TServicesValidation); its other
// services keep their defaults.
void InstallerServicesValidation();

}  // namespace kel
