// The "#" that the fields of a print's layouts carry in their merge keys and formulas, to stand for what the
// caller previews (an instalment's number, a year, a prefix, a page): replaced, every one, in every layout
// of the list once the layouts are loaded. Fields without a "#" are left as they are.
#pragma once

#include <functional>
#include <string>

namespace kel {

class TListeImpressionVRE;

// Valeur gives the text of layout Etat (0 for the first of the list).
void RemplacerDieseEtats(TListeImpressionVRE& Liste, const std::function<std::string(int Etat)>& Valeur);
void RemplacerDieseEtats(TListeImpressionVRE& Liste, const std::string& Valeur);

}  // namespace kel
