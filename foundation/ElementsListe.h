// The items of a text list ("411;401", the codes a selection or a setting keeps): each trimmed, the empty ones
// left out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/Conversions.h"

namespace kel {

inline std::vector<std::string> ElementsListe(std::string_view Liste, char Separateur = ';') {
  std::vector<std::string> elements;
  for (size_t debut = 0; debut < Liste.size();) {
    size_t fin = Liste.find(Separateur, debut);
    if (fin == std::string_view::npos) fin = Liste.size();
    const std::string_view element = TrimVue(Liste.substr(debut, fin - debut));
    if (!element.empty()) elements.emplace_back(element);
    debut = fin + 1;
  }
  return elements;
}

}  // namespace kel
