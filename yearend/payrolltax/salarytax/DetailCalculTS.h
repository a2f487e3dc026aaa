// The rows of the salary-tax calculation detail ("Détail du calcul de la taxe"), without windows: for each filed
// instalment period of a year, the engine run again on it gives the bases and taxes by rate and sector, the
// sector totals, the imposition percentages of the ledger row and the gross tax, the franchise, décote and
// abattement accumulated since January, and the month-by-month net tax computed and declared. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "yearend/payrolltax/salarytax/CalculTaxeSalaires.h"

namespace kel {

class TDatamoduleTS;

struct TLigneDetailCalculTS {
  int32_t Annee = 0;
  std::string Periode, PeriodeString;
  // Per line, sectors 1, 2, 3, the common staff, then their total: the bases (normal, increased 1, 2, 3,
  // specific 1, 2) and the taxes in the same order.
  std::array<std::array<Currency, 5>, 6> Bases{}, Taxes{};
  // The six taxes of each sector added (TOTTTMAS1 .. TOTTTMASPC), then TOTTGENERAL.
  std::array<Currency, 5> TotauxTaxes{};
  std::array<Currency, 4> Pourcentages{};
  // The gross tax per sector (TBL13S1 .. TBL13SPC) and TOTTBL13.
  std::array<Currency, 5> TaxeBrute{};
  Currency Franchise, Decote, Abattement;
  // January to November: the net tax computed (CALC_) and declared (REPORT_), and their sums.
  std::array<Currency, 11> Calc{}, Report{};
  Currency CalcSomme, ReportSomme;
};

struct TParametresDetailCalculTS {
  int32_t ExerciceCivil = 0, Mois = 0, PeriodeDebut = 0;
  TRythmeDeclaration RythmeDecl = rdMensuelle;
  // Whether to tell a general percentage of 0 after softening.
  bool AfficherMessagePcImp = true;
  // Prepared as an integrated print (every filed month up to Mois) rather than from the window (PeriodeDebut).
  bool AppelDA = false;
};

// The periods to detail, each kept only when the ledger has its row (December counts as November).
std::vector<int32_t> PeriodesDetailCalculTS(const TParametresDetailCalculTS& Parametres);
// The rows; empty when the year has no general parameters, no ledger row, or incomplete parameters.
std::vector<TLigneDetailCalculTS> CalculerDetailTS(TDatamoduleTS& Donnees, const TParametresDetailCalculTS& Parametres);
// The sum of the declared months in whole euros, halves to the even euro.
Currency ArrondiPairTS(Currency Montant);

}  // namespace kel
