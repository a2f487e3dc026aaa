// The settlements still to split over VAT codes: every line of a customer or supplier account taxed on receipts
// ("E"), booked in a treasury journal (nature 3), that has no row in LIGNE_TVA_ENCAISSEMENT nor in
// LIGNE_TVA_DECAISSEMENT. A cash-basis return computed while such lines remain would miss their VAT, hence the
// control print before it. Main thread.
#pragma once

#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

struct TEncaissementSansVentilation {
  std::string Compte, LibelleCompte;
  TDateTime Date = 0;
  std::string Piece, Libelle, Journal;
  Currency Debit, Credit;
};

// Over the whole dossier, by account, journal, date and piece.
std::vector<TEncaissementSansVentilation> LireEncaissementsSansVentilation();

}  // namespace kel
