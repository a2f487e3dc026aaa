// The amount of a standard-entry line (LIGNE_TYPE.LT_MONTANT): a formula whose elements that are not numbers are
// read from the entry being keyed. One code for every form that applies standard entries (the standard entry form
// and the grid entry): each gives its entry through TContexteFormuleEcrType.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

struct TContexteFormuleEcrType {
  Currency Solde;       // the entry's balance, debit minus credit
  double TauxTVA = 0;   // the journal's JNL_TVA
  // The amount (debit, or credit when the debit is 0) of line N (from 1) of the standard entry; false when the
  // entry does not hold that many lines yet.
  std::function<bool(int32_t N, Currency& Montant)> MontantLigne;
  std::string Base = "DB_D_COMPTA";  // where LIGNE_ECRITURE is summed for "F[...]"
};

// "SOLDE", "SOLDE_DC", "TAUX_TVA", "N°n", "F[bounds]" (bounds "a:b", "a..." up to a followed by twelve z, or one
// account); anything else raises EGestion "Elément incorrect dans une formule de l'écriture type (%s) !".
double ValeurElementFormuleEcrType(const std::string& Element, const TContexteFormuleEcrType& Contexte);

// The formula (trailing NUL characters dropped) evaluated and rounded to the currency; an empty one is 0.
Currency MontantFormuleEcrType(const std::string& Formule, const TContexteFormuleEcrType& Contexte);

// The side of a standard-entry line by LT_COL: "C" credit, "D" debit, "A" (or anything else) credit when the
// balance is positive, else debit.
bool LigneEcrTypeAuCredit(const std::string& Colonne, Currency Solde);

}  // namespace kel
