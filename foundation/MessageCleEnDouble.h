// The message of a record refused because another one already holds its key under a unique index: the
// memory table's, and the translation dictionary's, which is read before any table of the data layer exists
// and reports its duplicates in the same words.
#pragma once

#include <string>
#include <vector>

namespace kel {

// "Clé en double dans l'index PrimaryKey (ctx;texte)": the index, then the key's values joined by ";".
inline std::string MessageCleEnDouble(const std::string& Index, const std::vector<std::string>& Valeurs) {
  std::string cle;
  for (const std::string& v : Valeurs) cle += (cle.empty() ? "" : ";") + v;
  return "Clé en double dans l'index " + Index + " (" + cle + ")";
}

}  // namespace kel
