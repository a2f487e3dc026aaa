// The short forms of a date and an amount the loan tests write their cases with.
#pragma once

#include "foundation/Conversions.h"
#include "foundation/KELTypes.h"

namespace kel::test_emprunt {

inline TDateTime D(int Jour, int Mois, int Annee) { return EncodeDate(Annee, Mois, Jour); }
inline Currency C(double Montant) { return Currency::DepuisDouble(Montant); }

}  // namespace kel::test_emprunt
