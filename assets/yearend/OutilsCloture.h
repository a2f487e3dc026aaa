// What the fixed-asset year-end rules and windows share: an amount as the user types or the grids show it.
#pragma once

#include <string>

#include "foundation/KELTypes.h"

namespace kel {

// The text as an amount, its blanks (thousands separators) removed and a "." read as the decimal comma; false,
// Valeur 0, when it is not a number.
bool LireMontantSaisi(const std::string& Texte, Currency& Valeur);

}  // namespace kel
