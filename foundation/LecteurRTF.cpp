// Rich-text reader (see LecteurRTF.h).
#include "foundation/LecteurRTF.h"

#include <cctype>

#include "foundation/PagesCode.h"
#include "foundation/Utf8.h"

namespace kel {

namespace {

// ASCII letters only, whatever the locale: an accented byte ends a control word.
bool EstLettreRTF(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

int ValeurHexaRTF(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Destinations whose content is never shown.
bool EstDestinationCachee(const std::string& mot) {
  static const char* const noms[] = {"fonttbl", "colortbl", "stylesheet", "info", "pict", "object", "header",
                                     "footer", "headerl", "headerr", "footerl", "footerr", "listtable",
                                     "listoverridetable", "revtbl", "rsidtbl", "generator", "themedata",
                                     "colorschememapping", "latentstyles", "datastore", "xmlnstbl", "filetbl"};
  // Whole-word, case-sensitive match, so "header" does not cover "headerl", which has its own
  // entry.
  for (const char* n : noms)
    if (mot == n) return true;
  return false;
}

}  // namespace

bool TLecteurRTF::EstRTF(std::string_view Texte) {
  size_t i = 0;
  while (i < Texte.size() && std::isspace(static_cast<unsigned char>(Texte[i]))) ++i;
  // For an all-blank text i equals the size, and substr then gives an empty view instead of
  // throwing.
  return Texte.substr(i, 5) == "{\\rtf";
}

// One pass that gathers plain characters in texte and flushes them before each other token, so
// tokens keep the order of the source. Text values are still raw bytes; Lignes converts them.
std::vector<TJetonRTF> TLecteurRTF::Decouper(std::string_view t) {
  std::vector<TJetonRTF> jetons;
  std::string texte;
  auto viderTexte = [&] {
    if (!texte.empty()) jetons.push_back({TTypeJetonRTF::Texte, std::move(texte), false, 0});
    texte.clear();
  };
  size_t i = 0;
  while (i < t.size()) {
    const char c = t[i];
    if (c == '{' || c == '}') {
      viderTexte();
      jetons.push_back({c == '{' ? TTypeJetonRTF::DebutGroupe : TTypeJetonRTF::FinGroupe, std::string(1, c), false, 0});
      ++i;
    } else if (c == '\\') {
      viderTexte();
      ++i;
      // A lone backslash at the very end gives no token.
      if (i >= t.size()) break;
      if (EstLettreRTF(t[i])) {
        TJetonRTF j{TTypeJetonRTF::MotControle, "", false, 0};
        while (i < t.size() && EstLettreRTF(t[i])) j.Valeur += t[i++];
        bool negatif = false;
        // The minus belongs to the word only when a digit follows: "\b-x" gives the word "b", then
        // the text "-x".
        if (i < t.size() && t[i] == '-' && i + 1 < t.size() && std::isdigit(static_cast<unsigned char>(t[i + 1]))) {
          negatif = true;
          ++i;
        }
        int64_t valeur = 0;
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) {
          j.AParametre = true;
          // Further digits are consumed but ignored, which keeps the value at 999999999 or less
          // and within int32_t: "12345678901" gives 123456789.
          if (valeur < 100000000) valeur = valeur * 10 + (t[i] - '0');
          ++i;
        }
        j.Parametre = static_cast<int32_t>(negatif ? -valeur : valeur);
        // The blank that ends a control word belongs to it.
        if (i < t.size() && t[i] == ' ') ++i;
        jetons.push_back(std::move(j));
      } else if (t[i] == '\'') {
        // Both digits must exist before either is read. "\'e9" gives 14 * 16 + 9 = 233.
        int h = i + 2 < t.size() ? ValeurHexaRTF(t[i + 1]) : -1;
        int l = i + 2 < t.size() ? ValeurHexaRTF(t[i + 2]) : -1;
        if (h >= 0 && l >= 0) {
          jetons.push_back({TTypeJetonRTF::SymboleControle, "'", true, h * 16 + l});
          i += 3;
        } else {
          // Only the apostrophe is dropped after a bad escape; "\'zz" leaves "zz" as text.
          ++i;
        }
      } else if (t[i] == '\r' || t[i] == '\n') {
        // A backslash before a line break is a paragraph mark.
        jetons.push_back({TTypeJetonRTF::MotControle, "par", false, 0});
        // Takes one character only: in a CR LF pair the LF is then dropped as an ordinary line
        // break, so the pair makes one paragraph.
        ++i;
      } else {
        jetons.push_back({TTypeJetonRTF::SymboleControle, std::string(1, t[i]), false, 0});
        ++i;
      }
    } else if (c == '\r' || c == '\n') {
      // texte is not flushed here, so a run split over two source lines stays one token.
      ++i;
    } else {
      texte += c;
      ++i;
    }
  }
  viderTexte();
  return jetons;
}

std::vector<std::string> TLecteurRTF::Lignes(std::string_view Texte) {
  std::vector<std::string> lignes;
  if (Texte.empty()) return lignes;
  // Plain text is split at CR, LF or CR LF. Blank lines between breaks are kept, and a final break
  // adds no empty line.
  if (!EstRTF(Texte)) {
    std::string ligne;
    for (size_t i = 0; i < Texte.size(); ++i) {
      if (Texte[i] == '\r' || Texte[i] == '\n') {
        if (Texte[i] == '\r' && i + 1 < Texte.size() && Texte[i + 1] == '\n') ++i;
        lignes.push_back(std::move(ligne));
        ligne.clear();
      } else {
        ligne += Texte[i];
      }
    }
    if (!ligne.empty()) lignes.push_back(std::move(ligne));
    return lignes;
  }

  // State scoped to a group: the opening brace copies it and the closing one restores the outer
  // state, so a hidden group hides its nested groups too.
  struct Etat {
    bool Cache = false;
    int Uc = 1;
  };
  // The bottom entry is never popped, so pile.back() is valid even after stray closing braces.
  std::vector<Etat> pile{{}};
  std::string ligne;
  bool ligneOuverte = false;  // something was written since the last paragraph mark
  int aSauter = 0;            // fall-back characters still to skip after a "\uN"
  bool debutGroupe = false;   // the previous token opened a group (a destination word may follow)
  auto ajouter = [&](const std::string& s) {
    ligne += s;
    ligneOuverte = true;
  };
  auto finLigne = [&] {
    lignes.push_back(std::move(ligne));
    ligne.clear();
    ligneOuverte = false;
  };

  for (const TJetonRTF& j : Decouper(Texte)) {
    // This reference dangles once a group token pushes or pops, so those cases must not use it
    // afterwards.
    Etat& e = pile.back();
    const bool premier = debutGroupe;
    debutGroupe = false;
    switch (j.Type) {
      case TTypeJetonRTF::DebutGroupe:
        pile.push_back(pile.back());
        debutGroupe = true;
        // Skipping fall-back characters stops at a group boundary.
        aSauter = 0;
        break;
      case TTypeJetonRTF::FinGroupe:
        if (pile.size() > 1) pile.pop_back();
        aSauter = 0;
        break;
      case TTypeJetonRTF::SymboleControle:
        if (j.Valeur == "*") {
          if (premier) e.Cache = true;
        } else if (e.Cache) {
        } else if (j.Valeur == "'") {
          // An escape counts as one fall-back character.
          if (aSauter > 0) {
            --aSauter;
          } else {
            utf8::Ajouter(ligne, pagescode::CaractereANSI(static_cast<uint8_t>(j.Parametre)));
            ligneOuverte = true;
          }
        } else if (j.Valeur == "~") {
          ajouter("\u00A0");
        } else if (j.Valeur == "{" || j.Valeur == "}" || j.Valeur == "\\") {
          ajouter(j.Valeur);
        }
        break;
      case TTypeJetonRTF::MotControle:
        // A destination word hides its group only when it comes right after the opening brace;
        // Cache is never cleared, it goes away with the group.
        if (premier && EstDestinationCachee(j.Valeur)) {
          e.Cache = true;
        } else if (e.Cache) {
        } else if (j.Valeur == "par") {
          finLigne();
        } else if (j.Valeur == "line") {
          finLigne();
        } else if (j.Valeur == "tab") {
          ajouter("\t");
        } else if (j.Valeur == "uc" && j.AParametre) {
          e.Uc = j.Parametre < 0 ? 0 : j.Parametre;
        } else if (j.Valeur == "u" && j.AParametre) {
          // Codes above 32767 are written as signed 16-bit numbers: -3913 stands for 61623.
          int32_t code = j.Parametre < 0 ? j.Parametre + 65536 : j.Parametre;
          utf8::Ajouter(ligne, static_cast<char32_t>(code));
          ligneOuverte = true;
          aSauter = e.Uc;
        }
        break;
      case TTypeJetonRTF::Texte:
        if (e.Cache) break;
        {
          size_t debut = 0;
          while (aSauter > 0 && debut < j.Valeur.size()) {
            ++debut;
            --aSauter;
          }
          // Text runs of rich text are in the Windows code page unless they are plain ASCII.
          if (debut < j.Valeur.size()) ajouter(pagescode::DepuisANSI(std::string_view(j.Valeur).substr(debut)));
        }
        break;
    }
  }
  // Closes a last line that has no paragraph mark: "a\par b" gives two lines, "a\par" only one.
  if (ligneOuverte) finLigne();
  return lignes;
}

}  // namespace kel
