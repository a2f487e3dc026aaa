// The company-vehicle taxes computation: for every vehicle of the dossier's register TVTS (DB_D_REVISION), the
// passenger-vehicle tax (CO2 or horsepower component plus air-pollutant component) or, for a goods vehicle, the
// axle tax, one row of TMP_TVTS (DB_TEMP) per vehicle, usage slice and calendar year inside the assistant's three
// yearly periods. Every later step of the assistant (screens, entries, extra-accounting values) reads TMP_TVTS only.
// Main thread; nobody is expected to change TVTS, TVTS_DATE_USAGE or the tariffs while it runs.
#pragma once

#include <cstdint>

#include "foundation/KELTypes.h"

namespace kel {

// The three yearly periods of the assistant (0: an absent period) and the working end date.
struct TPeriodesTVTS {
  TDateTime Deb1 = 0, Fin1 = 0, Deb2 = 0, Fin2 = 0, Deb3 = 0, Fin3 = 0;
  TDateTime DateRevTravail = 0, DateReference = 0;
};

// The periods from the exercise start's calendar year Y and the revision date: 1 January Y to 31 December Y+2,
// cut at the revision date (a period after it absent).
TPeriodesTVTS CalculerPeriodesTVTS(TDateTime DebutExercice, TDateTime DateRevision);
// The same for the open dossier.
TPeriodesTVTS PeriodesTVTSDossier();

// Drops and rebuilds TMP_TVTS with the rows of every vehicle, inside one write block on the temporary database.
// A year without tariff row first gets one copied from the latest earlier vintage; when there is none, its slices
// are skipped. A failure keeps the rows written so far and reaches the caller.
void CalculerTVTS(const TPeriodesTVTS& Periodes);

// The columns of TMP_TVTS, in order, with their types (for the screens' and prints' queries).
const char* ColonnesTMP_TVTS();

}  // namespace kel
