// The walk over a statement's quoted literals shared by the dialect rules and the SQLite rewriting: a
// literal runs from a double quote or an apostrophe to the next occurrence of the same character (a doubled
// quote reads as two adjacent literals). Internal to the engines library; header-only and small.
#pragma once

#include <string>
#include <string_view>

namespace kel::litteraux {

inline bool EstGuillemet(char c) { return c == '"' || c == '\''; }

// The literal state of a walk that starts at the beginning of a statement.
struct TLitteral {
  char Ouvert = 0;
  // True when c belongs to a literal, its quotes included; moves the state past c.
  bool Lire(char c) {
    if (Ouvert != 0) {
      if (c == Ouvert) Ouvert = 0;
      return true;
    }
    if (EstGuillemet(c)) Ouvert = c;
    return Ouvert != 0;
  }
};

inline char MinusculeAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// True when texte stands at byte i of s; letters a-z compared without case when ignorerCasse.
inline bool EstA(std::string_view s, size_t i, std::string_view texte, bool ignorerCasse = true) {
  if (i > s.size() || s.size() - i < texte.size()) return false;
  for (size_t k = 0; k < texte.size(); ++k) {
    const char a = s[i + k], b = texte[k];
    if (ignorerCasse ? MinusculeAscii(a) != MinusculeAscii(b) : a != b) return false;
  }
  return true;
}

// Byte position of the first occurrence of texte at or after depuis that starts outside a literal; npos
// when none (or when texte is empty). The walk always starts at the beginning so that the literal state at
// depuis is known.
inline size_t ChercherHorsLitteraux(std::string_view s, std::string_view texte, size_t depuis = 0,
                                    bool ignorerCasse = true) {
  if (texte.empty()) return std::string::npos;
  TLitteral litteral;
  for (size_t i = 0; i < s.size(); ++i) {
    if (litteral.Ouvert == 0 && i >= depuis && EstA(s, i, texte, ignorerCasse)) return i;
    litteral.Lire(s[i]);
  }
  return std::string::npos;
}

// The first ")" at or after depuis outside literals.
inline size_t FinAppel(std::string_view s, size_t depuis) { return ChercherHorsLitteraux(s, ")", depuis); }

}  // namespace kel::litteraux
