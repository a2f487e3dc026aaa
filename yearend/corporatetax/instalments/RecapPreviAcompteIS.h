// The forecast of the four corporate-tax instalments of year N or N+1, without windows: one line per instalment
// from its keys in IS_BDX (indicative tax, rental-income and social contributions, imputations, amounts to pay,
// the ticks of a reduced instalment), an instalment with nothing stored forecast from the last balance
// statement; kept in TMP_IS_RECAP_ACOMPTE of the temporary base, rebuilt at each run. Main thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

struct TLigneRecapAcompteIS {
  std::string DateAcompte;
  Currency IS, CRL, CS, Imputation;
  // Empty when the amount chosen on the form is not below what is due.
  std::optional<Currency> ISAPayer;
  Currency CRLAPayer, CSAPayer;
  bool CocheIS = false, CocheCS = false;
};

// "Edition de la récapitulation prévisionnelle des acomptes IS " and the closing year (+ 1 for year N+1).
std::string TitreRecapPreviAcomptesIS(bool AnneeN);
// The four lines of instalments 1 .. 4 (AnneeN) or 5 .. 8, also written into TMP_IS_RECAP_ACOMPTE.
std::vector<TLigneRecapAcompteIS> ConstruireRecapPreviAcomptesIS(bool AnneeN);

}  // namespace kel
