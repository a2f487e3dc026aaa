// The five periods of the loans' forecast statement, without their dialog: at first the current exercise and
// the four after it; the dates typed are checked from the last ticked period down to the first (period 1 is
// always taken), and an unticked period is kept as (0, 0).
#pragma once

#include <array>
#include <string>

#include "foundation/KELDateHeure.h"

namespace kel {

using TTabPeriodeEtatPrevisionnel = std::array<TPeriode, 5>;

// Period n gets the start and end of millesime n - 1 (the exercise ending on the revision date first).
TTabPeriodeEtatPrevisionnel InitialiserPeriodesPrevisionnel();

struct TSaisiePeriodes {
  std::array<bool, 5> Cochee{true, true, true, true, true};
  std::array<std::string, 5> Debut, Fin;
};

// The first edit whose date is not valid, from period 5 down to period 1, the end before the start of each
// ticked period: its period index (0 to 4) and whether it is the start; false when every date is valid, the
// periods then in Periodes.
bool PeriodeInvalide(const TSaisiePeriodes& Saisie, int& Periode, bool& Debut, TTabPeriodeEtatPrevisionnel& Periodes);

}  // namespace kel
