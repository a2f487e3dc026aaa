// The values of the axle-tax calculation form ("Fiche d'aide au calcul 2856") of one calendar year, written as rows
// of TE_CERFA (DB_D_REVISION) from the goods-vehicle rows of TMP_TVTS: the single motor vehicles ("TEMI"), the
// articulated combinations ("TEEN"), the trailers ("TERQ") and the exempt vehicles ("TEEXO"), numbered, cut into
// pages of fifteen rows with page totals and amounts carried forward, and the whole-form counts and totals.
// Main thread.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

inline constexpr int32_t LignesPageCerfaTVTS = 15;

// Writes the value of a code: the row replaced when it exists, appended otherwise.
void EcrireCerfaTE(const std::string& Code, const std::string& Texte, Currency Valeur);

// The pages of each list (rows / 15 rounded up, 0 for an empty list) and the form's total.
struct TPagesCerfaTE {
  int32_t NbPagesTeI = 0, NbPagesTeII = 0, NbPagesTeIII = 0, NbPagesTeExo = 0;
  Currency MontantTotal;
};
// The whole fill for the calendar year beginning at Debut, in one write block: the numbered rows of an earlier
// fill are deleted first, so a second fill leaves no stale row, and a failure leaves the earlier fill whole.
TPagesCerfaTE RemplirCerfaTE(TDateTime Debut);

}  // namespace kel
