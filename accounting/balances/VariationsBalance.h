// The two rules by which every trial-balance print compares a balance with the same balance a year before.
// Both depend on the account's code only, so the balances by account and by cycle share them.
#pragma once

#include <string>

#include "foundation/KELTypes.h"

namespace kel {

// SoldeN - SoldeNM; reversed for a revenue account (code beginning with "7"), whose balances are credits, so
// that a rise of the revenue is a positive variation.
Currency CalculerVariation(const std::string& Code, Currency SoldeN, Currency SoldeNM);

// The variation in per cent of the earlier balance: divided by |SoldeNM| for the accounts of classes 1 to 5
// and 7 (the percentage has the sign of the variation), by the signed SoldeNM for the customer and supplier
// accounts ("C", "F") and every other class. SoldeNM zero is the caller's error: raises EGestion; the
// prints leave the percentage blank then.
long double PourcentageVariation(const std::string& Code, Currency Variation, Currency SoldeNM);
// The same, formatted as a percentage.
std::string CalculerPourcentageVariation(const std::string& Code, Currency Variation, Currency SoldeNM);

// The two rules applied to the code (CPT_CODE) of a balance's row, for the modules whose prints compare rows.
template <class TLigne>
struct TVariationsLigne {
  static Currency CalculerVariation(const TLigne& Ligne, Currency SoldeN, Currency SoldeNM) {
    return kel::CalculerVariation(Ligne.CPT_CODE, SoldeN, SoldeNM);
  }
  static std::string CalculerPourcentageVariation(const TLigne& Ligne, Currency Variation, Currency SoldeNM) {
    return kel::CalculerPourcentageVariation(Ligne.CPT_CODE, Variation, SoldeNM);
  }
};

}  // namespace kel
