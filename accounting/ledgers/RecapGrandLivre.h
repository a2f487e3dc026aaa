// The recapitulation by class of a general ledger: one line per class (first character of the account) or per
// cycle of the general accounts of the ledger's work table, then the totals of the whole ledger, of the
// balance-sheet classes (1 to 5) and of the income-statement classes (6 and 7); classes 8 and 9 have their line
// and count in no closing total. Its table TMP_RECAP is rebuilt at each run of its report; cycles whose codes
// share a first character make one line. Main thread; no Qt here.
#pragma once

#include <memory>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

class TEditionGrandLivre;
class TKELQuery;
class TQuickRep;

class TRecapGrandLivre {
public:
  explicit TRecapGrandLivre(TEditionGrandLivre& Edition);
  ~TRecapGrandLivre();
  TRecapGrandLivre(const TRecapGrandLivre&) = delete;
  TRecapGrandLivre& operator=(const TRecapGrandLivre&) = delete;

  std::string FDateDeb, FDateFin;
  // The edition function code of the document names, the ledger's.
  const std::string FFctCode = "CEGL";
  TQuickRep& QuickRepRecapGrandLivre() { return *FRapport; }
  // Drops and rebuilds TMP_RECAP from TMP_EDITIONGL.
  void ChargerTableRecap();

private:
  TEditionGrandLivre& FEdition;
  std::unique_ptr<TQuickRep> FRapport;
  std::unique_ptr<TKELQuery> FTable;
};

}  // namespace kel
