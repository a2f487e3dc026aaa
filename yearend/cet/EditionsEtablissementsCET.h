// The lines of the two establishment prints of the CFE: the summary (one line per establishment with its charge to
// pay or paid in advance of the one year that counts) and the detailed print (both years' notice, months, share,
// paid, charge to pay and prepaid charge), within a range of display codes ("#DOS" shown as the dossier's code),
// bounds included and compared as text; no bound on an empty side. Reads only. Main thread.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "yearend/cet/EcrituresCFE.h"

namespace kel {

struct TLigneRecapCFE {
  std::string Code;  // display code
  std::string RaisonSociale, Commune;
  Currency APayer, ConstAvance;
};
// In the order of the establishments' codes.
std::vector<TLigneRecapCFE> LignesRecapCFE(const std::string& DebutEtab, const std::string& FinEtab);

struct TAnneeDetailCFE {
  Currency Role;
  int32_t Mois = 0;
  TProvisionAnneeCFE Provision;  // share, to pay, paid in advance (four decimals)
  Currency Paye;
};
struct TLigneDetailCFE {
  std::string Code, RaisonSociale;
  std::array<TAnneeDetailCFE, 2> Annees;  // 0: N-1, 1: N
};
struct TDetailsCFE {
  TPeriodesDetailCFE Periodes;  // captions of the years and periods, N-1 prorated or not
  std::vector<TLigneDetailCFE> Lignes;
  std::array<TAnneeDetailCFE, 2> Totaux;
};
// ColonneN_1Analyse: the charge-account analysis shows its N-1 column.
TDetailsCFE DetailsCFE(const std::string& DebutEtab, const std::string& FinEtab, bool ColonneN_1Analyse);

// Whether a display code lies within the range.
bool DansBornesCFE(const std::string& Code, const std::string& DebutEtab, const std::string& FinEtab);

}  // namespace kel
