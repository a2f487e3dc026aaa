// The rate of a VAT code at the date of an entry, for the windows that split a settlement over VAT codes, and
// the rows the VAT row chooser shows.
//
// The module reads the TVA table once per Rafraichir and answers from what it read. For a code and a date the
// rate is the one of the row with the earliest end date on or after the date (the end date belongs to its
// row), else of the code's open row: the rule of every VAT lookup of the system (LireInfosTVA), so a code that
// changed rate more than once gives, for a date, the rate that was in force then. Main thread.
#pragma once

#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

class TDataModuleTVAEncais {
public:
  TDataModuleTVAEncais();
  // Reads TVA again.
  void Rafraichir();
  // TxTVA the code's rate at DateEcr; false, TxTVA 0, for an empty code (nothing read) or when no row applies.
  bool ChercherTauxTVA(const std::string& TvaCode, TDateTime DateEcr, Currency& TxTVA) const;

private:
  struct TLigne {
    std::string Code;
    TDateTime Fin = 0;
    Currency Taux;
  };
  std::vector<TLigne> FLignes;
};

// The chooser shows a row: every row with AfficherAnciens; else the open rows and those ending on or after the
// exercise's start.
bool LigneTVAChoixVisible(TDateTime Fin, TDateTime DebutExercice, bool AfficherAnciens);

}  // namespace kel
