// The euro-franc conversion of the dossier's amounts: older exercises may be held in francs while the dossier
// is kept in euros, and what compares exercises converts them first. The rate is the fixed 6.55957 francs for
// one euro; results are rounded to the money's decimals.
#pragma once

#include <string>

#include "foundation/KELDateHeure.h"
#include "foundation/KELTypes.h"

namespace kel {

// Francs for one euro.
inline constexpr double TauxEuroFranc = 6.55957;

// Montant converted into the currency Monnaie: 'E' (from francs, divided by the rate) or 'F' (from euros,
// multiplied by it), rounded to the money's decimals; LaDate is not used (the rate is fixed). Any other
// letter raises EGestion "Monnaie "%s" non supportée !", even for a zero amount.
Currency ConvertirFrancEuro(char Monnaie, Currency Montant, TDateTime LaDate);
// ConvertirFrancEuro at today's date.
Currency ConvertirMontantMonnaie(char Monnaie, Currency Montant);

// "euros" for 'E', "francs" for 'F', "?" otherwise.
std::string LibelleMonnaie(char Monnaie);

}  // namespace kel
