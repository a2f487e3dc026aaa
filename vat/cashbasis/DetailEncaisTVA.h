// The settlement lines of cash-basis VAT with their split over VAT codes and operation codes, as the receipts
// (LIGNE_TVA_ENCAISSEMENT) or payments (LIGNE_TVA_DECAISSEMENT) side stores them, for the detail print: one row per
// split, by journal, line date and line. Each row carries its rate, its last amount (receipts: the pre-tax amount;
// payments: the VAT) and what of its line's amount is left unsplit, whatever the period. Selection values reach SQL
// as literals or numbers. Main thread, dossier open.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "vat/common/TypesTVA.h"

namespace kel {

struct TSelectionDetailEncais {
  TColDed Cote = TColDed::cdCollectee;  // cdDeductible reads the payments side, any other the receipts side
  // First and last month as year * 100 + month; 0 for no period.
  int32_t Debut = 0, Fin = 0;
  // Journal range, both included; no filter when JournalFin is empty.
  std::string JournalDebut, JournalFin;
};

struct TLigneDetailEncais {
  int32_t LeCode = 0, EcrCode = 0;
  std::string Journal, LibelleJournal;
  int32_t Annee = 0, Mois = 0, Jour = 0;
  std::string Piece, Libelle, Compte, LibelleCompte;
  Currency Debit, Credit;
  bool IntraCommunautaire = false;
  std::string Operation;  // the side's line label of the split's operation code
  std::string CodeOperation;  // the operation code as stored
  TDateTime DateTaux = 0;     // the split's rate date as stored, 0 when empty
  std::string CodeTVA;
  Currency Taux, TTC, MontantFinal;
  // The line's amount (debit + credit) less every split of the line on this side, rounded.
  Currency Solde;
};

std::vector<TLigneDetailEncais> LireDetailEncaisTVA(const TSelectionDetailEncais& Selection);

// A month-end total: the splits of a journal and month at one VAT code, rate and intra-community flag, whatever
// their days and rate dates.
struct TTotalFinMoisEncais {
  std::string Journal, LibelleJournal;
  int32_t Annee = 0, Mois = 0;
  std::string CodeTVA;
  Currency Taux;
  bool IntraCommunautaire = false;
  Currency TTC, MontantFinal;  // the last amount by the side's rule, from the total
};

// By journal, year, month and intra-community flag, then in the order the totals first occur.
std::vector<TTotalFinMoisEncais> LireTotFinMoisEncaisTVA(const TSelectionDetailEncais& Selection);

}  // namespace kel
