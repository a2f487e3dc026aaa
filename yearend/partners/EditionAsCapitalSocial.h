// The share-capital annex print ("Capital social", "ANNEXE - Eléments 6.14"): the cells of its four lines from the
// booklet groupings' values of the exercise. Pure.
#pragma once

#include <array>
#include <map>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

// One line: "Nombre", "Val. nominale" and "Montant" as printed (counts and amounts without zero, nominal values on
// four decimals, a nominal value blank when its number is 0).
struct TLigneAnnexeCapital {
  std::string Libelle, Nombre, Nominale, Montant;
};

// The lines "Du capital social début exercice", "Emises pendant l'exercice", "Remboursées pendant l'exercice" and
// "Du capital social fin d'exercice" from the values N of groupings CA13, CA21, CA22, CA31, CA32, CAP_SOC_NB_FIN and
// CAPITAL_SOCIAL (a missing grouping counts 0).
std::array<TLigneAnnexeCapital, 4> LignesAnnexeCapital(const std::map<std::string, Currency>& Valeurs);

}  // namespace kel
