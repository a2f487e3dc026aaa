// Small text helpers the rules of this folder share. Private to entries/windows: no other folder includes it.
#pragma once

#include <string>
#include <vector>

#include "foundation/KELValSQL.h"

namespace kel::fenetressaisie {

// The parts of a text between separators (an empty text gives one empty part).
inline std::vector<std::string> Decouper(const std::string& Texte, char Separateur) {
  std::vector<std::string> parties(1);
  for (char c : Texte) {
    if (c == Separateur) parties.emplace_back();
    else parties.back() += c;
  }
  return parties;
}

inline const KELValSQL& Sql() { return KELValSQLJet::Instance(); }

inline bool Commence(const std::string& Texte, const char* Debut) { return Texte.rfind(Debut, 0) == 0; }

}  // namespace kel::fenetressaisie
