// What the fixed-asset year-end rules and windows share: an amount as the user types or the grids show it, the
// conditions of the prints' ranges (PlagesImmo.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "assets/editions/PlagesImmo.h"
#include "foundation/KELTypes.h"

namespace kel {

// The text as an amount, its blanks (thousands separators) removed and a "." read as the decimal comma; false,
// Valeur 0, when it is not a number.
bool LireMontantSaisi(const std::string& Texte, Currency& Valeur);

// The ranges' conditions on IMMOBILISATIONS (columns prefixed with Prefixe, "I." for an alias), each after an
// " AND ", their bounds added to Parametres as text parameters.
std::string ConditionsPlagesImmo(const TPlagesImmo& Plages, std::vector<std::pair<std::string, std::string>>& Parametres,
                                 const std::string& Prefixe = "");

// Shows an entry of the dossier read-only. The windows' start-up gives the entry window; without it nothing shows.
using TVisualiserEcritureORI = std::function<void(int32_t EcrCode)>;
void DefinirVisualiserEcritureORI(TVisualiserEcritureORI Visualiser);
bool VisualiserEcritureORIInstalle();
// Nothing for a code of 0 or less.
void VisualiserEcritureORI(int32_t EcrCode);
// Shows several entries of the dossier together in one entry window, read-only; given by the windows' start-up
// as the one above. Nothing for an empty list.
using TVisualiserEcrituresORI = std::function<void(const std::vector<int32_t>& EcrCodes)>;
void DefinirVisualiserEcrituresORI(TVisualiserEcrituresORI Visualiser);
bool VisualiserEcrituresORIInstalle();
void VisualiserEcrituresORI(const std::vector<int32_t>& EcrCodes);

}  // namespace kel
