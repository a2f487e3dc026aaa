// The payroll module's start-up step: what the libraries below payroll ask of it is installed there. The
// document-management driver reads the payroll years through TServicesPaieGED: the current payroll year, the
// social year of a payroll year, the last year a dossier's payroll folder holds and the choice of the year
// the payroll data module opens. Without them a payroll-only dossier has no dated exercise.
//
// Main thread only, like the runner it registers with.
#pragma once

namespace kel {

class TDemarrageModules;

// Installs the payroll services of the document management (DefinirServicesPaieGED).
void InstallerServicesPaieGED();
// Installs the payroll module's part of the commons and dossier openings and closings of the dossier layer
// (its commons, the year's base of the dossier, the payroll year), replacing those members only, what the main
// window's title and the document names take from the payroll.
void InstallerOuverturePaie();
// The process's start-up runner with the management unit's step 30 (DemarrageGestion) and this module's
// step 32 (InstallerServicesPaieGED and InstallerOuverturePaie at start, their services removed at end) added
// once.
TDemarrageModules& DemarragePaie();

}  // namespace kel
