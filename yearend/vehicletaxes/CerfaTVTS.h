// The values of the vehicle-tax calculation forms. The axle-tax form ("Fiche d'aide au calcul 2856") of one
// calendar year, written as rows of TE_CERFA (DB_D_REVISION) from the goods-vehicle rows of TMP_TVTS: the single
// motor vehicles ("TEMI"), the articulated combinations ("TEEN"), the trailers ("TERQ") and the exempt vehicles
// ("TEEXO"), numbered, cut into pages of fifteen rows with page totals and amounts carried forward, and the
// whole-form counts and totals.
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

// The passenger-vehicle form ("Fiche d'aide au calcul 2857-2858") in TVTS_CERFA, the same way: the vehicles taxed
// on CO2 ("TVDYC") or not ("TVNDYC"), taxed on air pollutants ("TVEPA") or not ("TVNEPA"), the page subtotals of
// the employees' and the company's vehicles, and the totals after the employees' allowance of 15 000.
void EcrireCerfaTVTS(const std::string& Code, const std::string& Texte, Currency Valeur);
// The pages of each list (at least 1) and the two amounts due.
struct TPagesCerfaTVTS {
  int32_t NbPagesCO2 = 1, NbPagesCO2Exo = 1, NbPagesAir = 1, NbPagesAirExo = 1;
  Currency TotalCO2, TotalAir;
};
TPagesCerfaTVTS RemplirCerfaTVTS(TDateTime Debut);

}  // namespace kel
