// What the importer tests share: interchange records built field by field as the writers build them, and what
// they read of an error list (whether a line holds a text, the whole list as text for the failure messages).
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <variant>

#include "integration/interchange/U_IntVelta.h"
#include "ui/TListeErreurs.h"

namespace kel {

using TValeurChamp = std::variant<std::string, int64_t, double>;

inline void Valoriser(TLigneIN& Ligne, std::initializer_list<std::pair<const char*, TValeurChamp>> Valeurs) {
  for (const auto& v : Valeurs) std::visit([&](const auto& x) { Ligne.ValoriserChamp(v.first, x); }, v.second);
}

// One record of the file, field by field.
inline std::string Enreg(TLigneINType Type, std::initializer_list<std::pair<const char*, TValeurChamp>> Valeurs) {
  TLigneIN ligne(Type);
  Valoriser(ligne, Valeurs);
  return ligne.ValeurLigne();
}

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
