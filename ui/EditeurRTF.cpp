// Rules of the extended rich-text editor (see EditeurRTF.h).
#include "ui/EditeurRTF.h"

#include <cerrno>
#include <cstdlib>

#include "foundation/KELChaine.h"

namespace kel {

TEntreesFichierEditeur EntreesFichierEditeur(TModeUtilisation Mode) {
  switch (Mode) {
    case TModeUtilisation::tmuVisuSeul:
    case TModeUtilisation::tmuSansFichier:
      return {};
    case TModeUtilisation::tmuUnFichier:
      return {false, false, true, false};
    case TModeUtilisation::tmuPlusieurFichier:
      return {true, true, true, true};
  }
  // Reached only by a value outside the enumeration; it shows no file entry.
  return {};
}

std::string ConfigurationBarreEditeur(TModeUtilisation Mode) {
  switch (Mode) {
    case TModeUtilisation::tmuVisuSeul:
      return "F2F4|F9FaFb|E9";
    case TModeUtilisation::tmuSansFichier:
      return "F2F4|F9FaFb|E1E2E6E7E5E9Ea||1b1cB1B2B4B5B6B9|B7B81d1e|";
    case TModeUtilisation::tmuUnFichier:
      return "D4F2F4|F9FaFb|E1E2E6E7E5E9Ea||1b1cB1B2B4B5B6B9|B7B81d1e|";
    case TModeUtilisation::tmuPlusieurFichier:
      return "D2D3D4F2F4|F9FaFb|E1E2E6E7E5E9Ea||1b1cB1B2B4B5B6B9|B7B81d1e|";
  }
  return {};
}

std::string TitreEditeur(const std::string& Fichier) { return "Editeur de texte formaté " + Fichier; }

char32_t FiltrerToucheSignet(char32_t Touche) {
  if (Touche == ' ') return '_';
  // Lower-case letters are converted before the test below, which accepts capitals only; accented
  // letters fall through to 0.
  if (Touche >= 'a' && Touche <= 'z') return Touche - 'a' + 'A';
  if (Touche == 8 || Touche == '_' || (Touche >= '0' && Touche <= '9') || (Touche >= 'A' && Touche <= 'Z'))
    return Touche;
  return 0;
}

namespace {
std::string RognerBlancsSignet(const std::string& s) {
  const char* blancs = " \t\r\n\v\f";
  const size_t d = s.find_first_not_of(blancs);
  if (d == std::string::npos) return {};
  // The first search found a character that is not blank, so the last search finds one too and the
  // length is at least 1.
  return s.substr(d, s.find_last_not_of(blancs) - d + 1);
}
}  // namespace

std::string NomSignetSelection(const std::string& TexteSelection) {
  const std::string t = RognerBlancsSignet(TexteSelection);
  return t.empty() ? std::string() : KELChaine::ConvertirEnMajuscule(t);
}

std::string ContenuSignet(const std::string& Nom) { return " " + Nom + " "; }

std::string NettoyerRemplacementCode(std::string Texte) {
  std::string r;
  r.reserve(Texte.size());
  for (char c : Texte)
    if (c != '[' && c != ']') r += c;
  return r;
}

std::vector<int32_t> LargeursColonnesRequete(int32_t NbColonnes) {
  std::vector<int32_t> l;
  if (NbColonnes <= 0) return l;
  // With 4 columns, 255 / 4 - 1 is 62 and 255 % 4 is 3, so the first two columns get one more: 63,
  // 63, 62, 62. With 5 columns the remainder is 0 and each gets 50.
  for (int32_t i = 0; i < NbColonnes; ++i) l.push_back(255 / NbColonnes - 1 + (i < (255 % NbColonnes) - 1 ? 1 : 0));
  return l;
}

bool ToucheValeurAutorisee(char32_t Touche) {
  return Touche == 8 || Touche == '%' || Touche == '\'' || (Touche >= '0' && Touche <= '9');
}

// Surrounding blanks and one leading sign are accepted. Valeur is written only on success, so a
// caller's default survives a refused text.
bool LireValeurEntiere(const std::string& Texte, int32_t& Valeur) {
  const std::string t = RognerBlancsSignet(Texte);
  if (t.empty()) return false;
  size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
  // A sign alone is not a number.
  if (i == t.size()) return false;
  // The digits are checked here because strtoll stops at the first foreign character and would
  // read "12a" as 12.
  for (size_t k = i; k < t.size(); ++k)
    if (t[k] < '0' || t[k] > '9') return false;
  // strtoll signals overflow through errno and does not clear it on success, so an older error
  // would otherwise reject a good number. The range test then narrows to 32 bits.
  errno = 0;
  const long long v = std::strtoll(t.c_str(), nullptr, 10);
  if (errno != 0 || v < INT32_MIN || v > INT32_MAX) return false;
  Valeur = static_cast<int32_t>(v);
  return true;
}

}  // namespace kel
