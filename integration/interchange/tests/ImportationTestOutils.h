// What the importer tests share: interchange records built field by field as the writers build them, and what
// they read of an error list (whether a line holds a text, the whole list as text for the failure messages).
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <variant>

#include "foundation/Conversions.h"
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

// An entry line: journal, day of March 2024, account, amount in hundredths, debit (0) or credit (1).
inline std::string LigneEcritureIN(const std::string& Jnl, int Jour, const std::string& Compte, int64_t Centimes,
                                   int64_t DC, std::initializer_list<std::pair<const char*, TValeurChamp>> Autres = {}) {
  TLigneIN ligne(lit2);
  ligne.ValoriserChamp("INT_JAL", Jnl);
  ligne.ValoriserChamp("INT_DAT", EncodeDate(2024, 3, Jour));
  ligne.ValoriserChamp("INT_CPT", Compte);
  ligne.ValoriserChamp("INT_MT", Centimes);
  ligne.ValoriserChamp("INT_DC", DC);
  ligne.ValoriserChamp("INT_LIB", std::string("Facture ") + Compte);
  Valoriser(ligne, Autres);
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
