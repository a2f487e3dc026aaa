// The print of the reciprocal accounts: the comparison lines lot by lot with both balances and their difference,
// a total per lot, and on request the two ledgers of each line side by side with their ticks, the comments of the
// lines and the notes of both accounts. The whole comparison, one lot or one line. Main thread.
#pragma once

#include <cstdint>
#include <string>

#include "reports/U_EditionTableau.h"
#include "yearend/reciprocal/Comparaisons.h"

namespace kel {

struct TOptionsEditionComparaison {
  int32_t Lot = -1;    // -1: every lot
  int32_t Ligne = -1;  // TMP_CODE of the one line to print, -1: every line (replaces the lot)
  bool Detail = false, Commentaires = false, Notes = false;
};

// The refusal of a print, empty when it may run: nothing to print, an incomplete line, or (with detail or notes)
// a parallel dossier the collaborator may not open.
std::string RefusEditionComparaison(const TComparaisonComptes& Comparaison, const TOptionsEditionComparaison& Options);
// The print of the working lines (the parallel dossiers opened in turn for the ledgers and notes).
TEditionTableau EditionComparaison(TComparaisonComptes& Comparaison, const TOptionsEditionComparaison& Options);

}  // namespace kel
