// The farming deductions' prints registered by class name for the batch and annual-file prints: "DEP - Suivi"
// (TIQRSuiviDep), the DEP rows in ascending years, an empty DEP showing "Il n'y a aucune donnée à imprimer" and
// printing no page; the shares' spreading plan (TIQRPlanEtalementDPI) and follow-up of the exercise's year
// (TIQRSuiviDeductionDPI), no page without a line; the deduction (TIQRDPIDPA), the hazards deduction (TIQRDPA) and
// the DPI stock follow-up (TIQRDPIStock) computed as the window computes them, without showing it. EnregistrerEditionsDPIDPA registers them at start-up. Main thread.
#pragma once

#include "reports/ui/U_EditionTableau.h"

namespace kel {

// Table prints (reports/ui/U_EditionTableau.h), each under its own title.
using TIQRSuiviDep = TIQREditionTableau;
using TIQREditionTableauDPI = TIQREditionTableau;

void EnregistrerEditionsDPIDPA();

}  // namespace kel
