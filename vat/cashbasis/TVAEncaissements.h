// The receipts (ENC_TVA) and payments (DEC_TVA) of cash-basis VAT attached to a VAT return: the turnover received
// and the supplier payments of the return, one row per operation code, VAT code, rate, rate date and
// intra-community flag. The two tables are twins (ENC_ / DEC_ columns); one code reads and writes both, chosen by
// TTypeTVAEncaissDecaiss. Every feature that shows or uses the pre-tax amount or the VAT of these rows derives it
// here (CalculerMontantsEncDec). Values reach SQL as literals; rows go with their return through the cascades of
// the accounting base. Main thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "vat/common/TypesTVA.h"

namespace kel {

// One row of ENC_TVA or DEC_TVA.
struct TLigneEncDecTVA {
  int32_t Code = 0;  // ENC_CODE / DEC_CODE, given by the base
  int32_t CtCode = 0;
  std::string Operation;  // the form box of the row's side
  std::string CodeTVA;
  Currency Taux;
  Currency MtTTC;
  std::optional<Currency> MtTTCCalc;  // empty on a row added by hand
  TDateTime DateTaux = 0;             // 0 on rows stored before the column existed
  bool IntraCommunautaire = false;
};

// Pre-tax amount and VAT of a TTC at a rate: intra-community, HT = TTC and VAT = TTC x rate / 100; otherwise
// HT = TTC / (1 + rate / 100) (0 for a zero divisor) and VAT = TTC - HT; rounded to the dossier's decimals.
struct TMontantsEncDec {
  Currency HT;
  Currency TVA;
};
TMontantsEncDec CalculerMontantsEncDec(Currency TTC, Currency Taux, bool IntraCommunautaire);

// The operation code as the windows and recaps show it: a receipts row of a former CA3 line code in its current
// code on the monthly form; a payments row as stored.
std::string OperationAffichee(TTypeTVAEncaissDecaiss Cote, const std::string& Operation);
// The row's TTC was changed by hand: it differs from the TTC computed at loading, or, on a row added by hand,
// it is not 0 ("Le montant a été forcé.").
bool MontantForce(const TLigneEncDecTVA& Ligne);
// The rate date the return computation reads: the row's, else the last day of the return's month.
TDateTime DateTauxRetenue(const TLigneEncDecTVA& Ligne, int32_t Annee, int32_t Mois);

// The rows of a return, in code order.
std::vector<TLigneEncDecTVA> LireLignesEncDec(TTypeTVAEncaissDecaiss Cote, int32_t CtCode);
// The rows of every return of a year and month.
std::vector<TLigneEncDecTVA> LireLignesEncDecMois(TTypeTVAEncaissDecaiss Cote, int32_t Annee, int32_t Mois);
// Appends a row to the return (its code given by the base); the code of the new row.
int32_t AjouterLigneEncDec(TTypeTVAEncaissDecaiss Cote, const TLigneEncDecTVA& Ligne);

}  // namespace kel
