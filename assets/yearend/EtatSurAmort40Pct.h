// The follow-up of the 40 % extra deduction ("Suramortissement") as a band report over the rows
// PreparerSuiviSurAmort40Pct fills (assets/engine/U_UtilsImmo.h): per account and asset the deduction's base and
// its yearly lines, the deduction already taken, still to come and their total, the account's totals, then the
// total deduction of each year for all assets. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

class TMemTable;
class TQuickRep;

class TEtatSurAmort40Pct {
public:
  TEtatSurAmort40Pct();
  ~TEtatSurAmort40Pct();
  TEtatSurAmort40Pct(const TEtatSurAmort40Pct&) = delete;
  TEtatSurAmort40Pct& operator=(const TEtatSurAmort40Pct&) = delete;
  TQuickRep& QuickRep() { return *FRapport; }
  // The follow-up's rows, on their print order "IDX_EDITION"; not owned.
  void SetTable(TMemTable* Table);
  TMemTable* Table() const { return FTable; }

private:
  void Construire();
  std::string Champ(const char* Nom) const;
  bool Detail() const { return Champ("TMP_TYPE") == "D"; }

  std::unique_ptr<TQuickRep> FRapport;
  TMemTable* FTable = nullptr;
  Currency STBaseSurAmort, STDedImmo, STDedCpt, STDotCpt, TotDedCpt;
  // The asset and account of the last line printed, and its kind: a footer comes once the table has moved on.
  std::string ImmoEnCours, FCompte;
  bool FDernierDetail = false, PremiereLgnTot = true;
  Currency FDedAnterieure;
};

}  // namespace kel
