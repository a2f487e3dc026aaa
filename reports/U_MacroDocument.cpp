/*
 * Cuts a macro line at its semicolons in one pass, into a trimmed name and untrimmed arguments.
 */
#include "reports/U_MacroDocument.h"

#include "foundation/Conversions.h"

namespace kel {

TAppelMacro DecouperMacro(const std::string& Texte) {
  TAppelMacro r;
  size_t debut = 0;
  for (int n = 0; n < 16 && debut <= Texte.size(); ++n) {
    // Without a further ";", fin is the size, and debut then passes it, ending the loop.
    const size_t fin = std::min(Texte.find(';', debut), Texte.size());
    std::string element = Texte.substr(debut, fin - debut);
    debut = fin + 1;
    if (n == 0) {
      r.Nom = Trim(element);
      continue;
    }
    if (element == "\"\"") element.clear();
    r.Arguments.push_back(std::move(element));
  }
  return r;
}

}  // namespace kel
