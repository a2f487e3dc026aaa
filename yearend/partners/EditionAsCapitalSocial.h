// The share-capital annex print ("Capital social", "ANNEXE - Eléments 6.14"): the cells of its four lines from the
// booklet groupings' values of the exercise, and those values computed over the exercise. Main thread, dossier open
// (for the values).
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

// The values N of the groupings of the annex, computed by the grouping engine into TMP_EXTRACPT over the exercise
// start to the revision date (the exercise end without one). An error of the engine is raised again as
// "Erreur lors du calcul des données de la plaquette.\r\n" followed by its message.
std::map<std::string, Currency> ValeursAnnexeCapital();

}  // namespace kel
