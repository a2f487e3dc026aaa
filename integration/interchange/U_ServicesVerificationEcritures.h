// The installation of the services the dossier's entry verification (dossier/U_VerificationEcritures.h)
// takes from the libraries above it: analytic accounting (accounting), the analytic rows and the payment
// approvals of stored lines (entries/engine) and the interchange characters (TKELExport). This library sees
// all three, so the accounting importer installs them before it runs the verification; any other caller of
// the verification does the same, once, from the main thread.
#pragma once

namespace kel {

// Replaces the verification's services by those of the analytic, entry and interchange libraries
// (process-wide; calling it again changes nothing).
void InstallerServicesVerificationEcritures();

}  // namespace kel
