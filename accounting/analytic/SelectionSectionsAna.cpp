// The check of a section choice with wildcard patterns (see the header).
#include "accounting/analytic/SelectionSectionsAna.h"

#include "foundation/Conversions.h"

namespace kel {

bool ChoixSectionAnaValide(const std::string& Texte) {
  const std::string t = Trim(Texte);
  const size_t ouvrant = t.find('[');
  if (ouvrant == std::string::npos) return true;
  std::string plage = t.substr(ouvrant + 1);
  const size_t fermant = plage.find(']');
  if (fermant != std::string::npos) plage.resize(fermant);
  const size_t tiret = plage.find('-');
  const std::string bas = plage.substr(0, tiret);
  const std::string haut = tiret == std::string::npos ? std::string() : plage.substr(tiret + 1);
  return !(bas > haut || haut == "*" || haut == "?");
}

}  // namespace kel
