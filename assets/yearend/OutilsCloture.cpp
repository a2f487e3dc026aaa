// The shared helpers of the fixed-asset year-end (see OutilsCloture.h).
#include "assets/yearend/OutilsCloture.h"

#include "foundation/Conversions.h"

namespace kel {

bool LireMontantSaisi(const std::string& Texte, Currency& Valeur) {
  std::string t = StringReplace(Texte, "\xC2\xA0", "", TReplaceFlags{rfReplaceAll});
  t = StringReplace(StringReplace(t, " ", "", TReplaceFlags{rfReplaceAll}), ".", ",", TReplaceFlags{rfReplaceAll});
  Valeur = Currency();
  if (TryStrToCurr(t, Valeur)) return true;
  Valeur = Currency();
  return false;
}

}  // namespace kel
