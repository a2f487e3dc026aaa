// What the importer tests read of an error list: whether a line holds a text, and the whole list as text for
// the failure messages.
#pragma once

#include <string>

#include "ui/TListeErreurs.h"

namespace kel {

inline bool ListeContient(const TListeErreurs& Liste, const std::string& Texte) {
  for (const std::string& l : Liste.Lignes())
    if (l.find(Texte) != std::string::npos) return true;
  return false;
}

inline std::string TexteListe(const TListeErreurs& Liste) {
  std::string t;
  for (const std::string& l : Liste.Lignes()) t += l + "\n";
  return t;
}

}  // namespace kel
