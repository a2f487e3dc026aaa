// KELChaine: cutting, replacing and reading texts. Searches run on the UTF-8 bytes, which is exact for
// valid UTF-8 (a character never matches inside another one); positions and lengths handed back to callers
// are converted to characters.
#include "foundation/KELChaine.h"

#include <nlohmann/json.hpp>

#include "foundation/Format.h"
#include "foundation/PagesCode.h"
#include "foundation/Utf8.h"

namespace kel {

namespace {

// Word separators of Tronquer, in this order.
const std::vector<std::string> kSeparateursMots = {" ", "\r\n", "\v"};

// Both quote kinds count, for SQL-like literals in RemplacerHorsChaines and for quoted keys in
// RecupererValeurJSON.
bool EstGuillemet(char c) { return c == '"' || c == '\''; }

}  // namespace

int32_t KELChaine::CompterOccurences(const std::string& chaine, const std::string& sousChaine) {
  // An empty text would be found at every position without moving the search on, and the loop
  // would not end.
  if (sousChaine.empty()) return 0;
  int32_t n = 0;
  // The search restarts behind each match, so overlapping ones are not counted: "aa" is found
  // twice in "aaaa".
  for (size_t p = chaine.find(sousChaine); p != std::string::npos; p = chaine.find(sousChaine, p + sousChaine.size()))
    ++n;
  return n;
}

bool KELChaine::PossedeOccurence(const std::string& chaine, const std::string& sousChaine) {
  return CompterOccurences(chaine, sousChaine) > 0;
}

std::string KELChaine::ConvertirCaracteresEtendus(const std::string& chaine) {
  std::string r;
  r.reserve(chaine.size());
  for (size_t pos = 0; pos < chaine.size();) {
    // Lire moves pos past the character it reads; debut keeps its first byte so that the same
    // bytes can be copied back.
    const size_t debut = pos;
    const char32_t c = utf8::Lire(chaine, pos);
    // Stays null for a character without a replacement. A replacement may be two letters, as "AE"
    // for "Æ", so the result can have more characters than the input.
    const char* pli = nullptr;
    switch (c) {
      case U'À': case U'Á': case U'Â': case U'Ã': case U'Ä': case U'Å': pli = "A"; break;
      case U'Æ': pli = "AE"; break;
      case U'Ç': pli = "C"; break;
      case U'È': case U'É': case U'Ê': case U'Ë': pli = "E"; break;
      case U'Ì': case U'Í': case U'Î': case U'Ï': pli = "I"; break;
      case U'Ð': pli = "D"; break;
      case U'Ñ': pli = "N"; break;
      case U'Ò': case U'Ó': case U'Ô': case U'Õ': case U'Ö': case U'Ø': pli = "O"; break;
      case U'Ù': case U'Ú': case U'Û': case U'Ü': pli = "U"; break;
      case U'Ý': case U'Ÿ': pli = "Y"; break;
      case U'à': case U'á': case U'â': case U'ã': case U'ä': case U'å': pli = "a"; break;
      case U'æ': pli = "ae"; break;
      case U'ç': pli = "c"; break;
      case U'è': case U'é': case U'ê': case U'ë': pli = "e"; break;
      case U'ì': case U'í': case U'î': case U'ï': pli = "i"; break;
      case U'ñ': pli = "n"; break;
      case U'ò': case U'ó': case U'ô': case U'õ': case U'ö': case U'ø': pli = "o"; break;
      case U'ù': case U'ú': case U'û': case U'ü': pli = "u"; break;
      case U'ý': case U'ÿ': pli = "y"; break;
      case U'Œ': pli = "OE"; break;
      case U'œ': pli = "oe"; break;
      case U'Š': pli = "S"; break;
      case U'š': pli = "s"; break;
      default: break;
    }
    if (pli)
      r += pli;
    else
      r.append(chaine, debut, pos - debut);  // the original bytes, invalid ones included
  }
  return r;
}

Currency KELChaine::ConvertirChaineEnCurr(const std::string& chaine) {
  // The no-break spaces that French amounts are grouped with (pasted from a sheet or a PDF) are blanks too.
  std::string s = Trim(RetirerEspaces(chaine));
  // A text of blanks alone gives the default amount and is not parsed.
  if (s.empty()) return Currency();
  const TFormatSettings& reglages = FormatSettings();
  std::string r;
  for (char c : s) {
    // A typed point is accepted as the decimal separator: with the French settings "1 234.50"
    // reaches StrToCurr as "1234,50". The same settings go to StrToCurr, so it reads the separator
    // written here.
    if (c == '.' && reglages.DecimalSeparator != '.') c = reglages.DecimalSeparator;
    if (c == ' ' || c == reglages.ThousandSeparator) continue;
    r += c;
  }
  return StrToCurr(r, reglages);
}

int32_t KELChaine::ConvertirEnEntier(const std::string& chaine, bool renvoyerException) {
  // An empty text is 0 even when exceptions are asked for. Without them an unreadable text is 0
  // too, which the caller cannot tell from a real "0".
  if (chaine.empty()) return 0;
  if (renvoyerException) return StrToInt(chaine);
  int32_t v = 0;
  return TryStrToInt(chaine, v) ? v : 0;
}

int32_t KELChaine::ConvertirEnEntierIgnorerEspace(const std::string& chaine, bool renvoyerException) {
  // Blanks inside the number go as well as those around it, so "1 234" is read as 1234.
  return ConvertirEnEntier(RetirerEspaces(Trim(chaine)), renvoyerException);
}

int32_t KELChaine::ConvertirEnEntier64(const std::string& chaine, bool renvoyerException) {
  if (chaine.empty()) return 0;
  int64_t v = 0;
  // With exceptions asked for, the refused text goes through StrToInt64 so that the error comes
  // from the conversion itself.
  if (!TryStrToInt64(chaine, v)) return renvoyerException ? static_cast<int32_t>(StrToInt64(chaine)) : 0;
  // Read on 64 bits, returned on 32: 3000000000 parses but does not fit. The test must come before
  // the cast, which would hand back another number.
  if (v < INT32_MIN || v > INT32_MAX) {
    if (renvoyerException)
      throw ERangeError(Format("La valeur %s dépasse les limites d'un entier 32 bits", chaine));
    return 0;
  }
  return static_cast<int32_t>(v);
}

int32_t KELChaine::ConvertirEnEntier64IgnorerEspace(const std::string& chaine, bool renvoyerException) {
  return ConvertirEnEntier64(RetirerEspaces(Trim(chaine)), renvoyerException);
}

double KELChaine::ConvertirEnDouble(const std::string& chaine, bool renvoyerException) {
  if (chaine.empty()) return 0;
  if (renvoyerException) return StrToFloat(chaine);
  double v = 0;
  return TryStrToFloat(chaine, v) ? v : 0;
}

double KELChaine::ConvertirEnDoubleIgnorerEspace(const std::string& chaine, bool renvoyerException) {
  std::string s = RetirerEspaces(Trim(chaine));
  const char separateur = FormatSettings().DecimalSeparator;
  // Point and comma both become the decimal separator, so "1 234.5" and "1 234,5" read alike.
  // Neither can therefore serve to group thousands here.
  for (char& c : s)
    if (c == '.' || c == ',') c = separateur;
  return ConvertirEnDouble(s, renvoyerException);
}

std::string KELChaine::ConvertirCodeNumSur2Digits(int32_t code) { return ConvertirCodeNumSurNDigits(code, 2); }

std::string KELChaine::ConvertirCodeNumSur2Digits(const std::string& code) {
  return ConvertirCodeNumSurNDigits(code, 2);
}

std::string KELChaine::ConvertirCodeNumSurNDigits(int32_t code, int nbDigits) {
  // -1 stands for no code and gives an empty text instead of a padded negative number.
  if (code == -1) return std::string();
  // The precision of "%d" is a minimum number of digits: on 2 digits, 7 gives "07" and 123 stays
  // "123". Both arguments must be int, as "*" and "%d" expect.
  return Format("%.*d", nbDigits, static_cast<int>(code));
}

std::string KELChaine::ConvertirCodeNumSurNDigits(const std::string& code, int nbDigits) {
  int32_t v = 0;
  // The text is parsed first, then written again from its number, so "007" on 2 digits gives "07".
  // A text reading as -1 comes out empty, by the rule of the int form.
  if (!TryStrToInt(code, v))
    throw EKELException("KELChaine.ConvertirCodeNumSurNDigits()",
                        "Le code donné \"" + code + "\" doit être de type numérique pour être traité");
  return ConvertirCodeNumSurNDigits(v, nbDigits);
}

void KELChaine::ConvertirListeOEMEnChar(TStringList& listeOEM) {
  // Line by line is the whole text: CR and LF are the same bytes in both code pages.
  for (std::string& ligne : listeOEM) KELOEM::ConvertirEnChar(ligne, ligne);
}

// Drops the ordinary blank and the two no-break ones, U+00A0 and U+202F. These take several bytes
// in UTF-8, hence the reading by character. Tabs and line ends stay.
std::string KELChaine::RetirerEspaces(const std::string& s) {
  std::string r;
  r.reserve(s.size());
  for (size_t pos = 0; pos < s.size();) {
    const size_t debut = pos;
    const char32_t c = utf8::Lire(s, pos);
    if (c != U' ' && c != U'\u00A0' && c != U'\u202F') r.append(s, debut, pos - debut);
  }
  return r;
}

// Removes the ordinary blank alone, unlike RetirerEspaces: a no-break space stays in the text, and
// the tests built on this method hand it to the parser.
std::string KELChaine::SupprimerEspaces(const std::string& chaine) {
  std::string r;
  r.reserve(chaine.size());
  for (char c : chaine)
    if (c != ' ') r += c;
  return r;
}

void KELChaine::ConvertirEnShortString(const std::string& chaine, TShortString& resultat) {
  try {
    TKELWPChaine::ConvertirEnShortString(chaine, resultat);
  } catch (const EKELWPTailleChaineException& e) {
    // The size error is raised again as EKELException, with this method's name and the first
    // message. Other exceptions pass through as they are.
    throw EKELException("KELChaine.ConvertirEnShortString()", e.Message());
  }
}

// Takes one element off chaine and leaves the rest in it, so that a caller can loop until chaine
// is empty. On "a;b;c" the forward form returns "a" and leaves "b;c"; the inverse form returns "c"
// and leaves "a;b".
std::string KELChaine::ExtraireEltSyntaxical(std::string& chaine, const std::string& separateur, bool inverse) {
  if (chaine.empty()) return std::string();
  const size_t p = separateur.empty() ? std::string::npos : inverse ? chaine.rfind(separateur) : chaine.find(separateur);
  std::string element;
  if (p == std::string::npos) {
    // Without a separator, or with an empty one, the whole text is the element and chaine is left
    // empty, which ends the caller's loop.
    element.swap(chaine);
  } else if (!inverse) {
    // A leading separator gives an empty element while text remains, so the end is told by chaine,
    // not by the result. On "a;" the call returns "a" and leaves nothing: no empty last element
    // follows.
    element = chaine.substr(0, p);
    chaine.erase(0, p + separateur.size());
  } else {
    element = chaine.substr(p + separateur.size());
    chaine.resize(p);
  }
  return element;
}

std::string KELChaine::ExtraireEltSyntaxical(std::string& chaine, char separateur, bool inverse) {
  return ExtraireEltSyntaxical(chaine, std::string(1, separateur), inverse);
}

int32_t KELChaine::PosIgnoreCase(const std::string& sousChaine, const std::string& chaine) {
  if (sousChaine.empty()) return 0;
  // p is found in the uppercase copy but cuts the original below. This holds as long as UpperCase
  // leaves the byte length before the match unchanged.
  const size_t p = UpperCase(chaine).find(UpperCase(sousChaine));
  if (p == std::string::npos) return 0;
  // The position counts characters from 1, with 0 for not found: "b" in "éb" is at byte 2 but
  // gives 2, one character plus one.
  return static_cast<int32_t>(utf8::Longueur(std::string_view(chaine).substr(0, p))) + 1;
}

std::string KELChaine::Remplacer(const std::string& chaine, const std::vector<std::string>& liste,
                                 const std::string& nouvelleValeur, TReplaceFlags flags) {
  std::string r = chaine;
  // Each replacement works on the result of the one before, so the order of liste counts: a later
  // entry also replaces its text inside a nouvelleValeur already put in.
  for (const std::string& ancienne : liste) r = StringReplace(r, ancienne, nouvelleValeur, flags);
  return r;
}

std::string KELChaine::RemplacerHorsChaines(const std::string& chaine, const std::string& ancienneValeur,
                                            const std::string& nouvelleValeur) {
  // Leaves early when there is nothing to replace, ignoring case as the replacement below does.
  if (ancienneValeur.empty() || AnsiUpperCase(chaine).find(AnsiUpperCase(ancienneValeur)) == std::string::npos)
    return chaine;
  // Segments outside literals are cut at each quote; a doubled quote inside a literal closes and reopens
  // it, so it needs no case of its own. The walk is on bytes: quotes are single bytes in UTF-8.
  std::string w = chaine;
  // debut and longueur bound the current segment outside literals, in bytes of w. dedans is true
  // between an opening quote and its match, and fermeture holds that quote.
  size_t i = 0, debut = 0, longueur = 0;
  bool dedans = false;
  char fermeture = 0;
  while (i < w.size()) {
    const char c = w[i];
    if (dedans) {
      ++i;
      // A literal is closed by its own kind of quote alone, so the apostrophe in "l'an" within
      // double quotes does not end it. If it is not closed, the rest of the text stays untouched.
      if (c == fermeture) {
        dedans = false;
        debut = i;
        longueur = 0;
      }
      continue;
    }
    const bool dernier = i + 1 == w.size();
    if (!EstGuillemet(c) && !dernier) {
      ++longueur;
      ++i;
      continue;
    }
    // The last character has no quote after it to end the segment, so it is counted in here.
    if (dernier) ++longueur;
    const std::string segment =
        StringReplace(std::string_view(w).substr(debut, longueur), ancienneValeur, nouvelleValeur,
                      rfReplaceAll | rfIgnoreCase);
    w.replace(debut, longueur, segment);
    // Replacing can change the length, so i is set again from the new segment, then past the
    // quote. With "x" replaced by "yy", "x='x' x" first becomes "yy='x' x" with i moved from 2 to
    // 4, and ends as "yy='x' yy". For the last character i lands on the end and the loop stops.
    i = debut + segment.size() + (dernier ? 0 : 1);
    dedans = true;
    fermeture = c;
  }
  return w;
}

std::string KELChaine::RemplacerHorsChaines(const std::string& chaine, const std::vector<std::string>& liste,
                                            const std::string& nouvelleValeur) {
  std::string r = chaine;
  // Every pass finds the literals afresh in the previous result, so a nouvelleValeur holding a
  // quote changes what the next pass takes for a literal.
  for (const std::string& ancienne : liste) r = RemplacerHorsChaines(r, ancienne, nouvelleValeur);
  return r;
}

// An empty text passes. The test is on bytes and ASCII ranges, so an accented letter is refused.
bool KELChaine::EstAlphaNumerique(const std::string& s, bool espace) {
  for (char c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (espace && c == ' '))) return false;
  }
  return true;
}

void KELChaine::CaracteresCodeAutorise(char32_t& key, bool autoriserDiese, bool autoriserMeta) {
  // The key is changed in place: a lowercase ASCII letter becomes uppercase, and a refused key
  // becomes 0. The folding must come first, as the test below knows capitals only.
  if (key >= U'a' && key <= U'z') key = key - U'a' + U'A';
  const bool garde = key == 8 || (key >= U'0' && key <= U'9') || (key >= U'A' && key <= U'Z') || key == U'_' ||
                     (autoriserDiese && key == U'#') ||
                     (autoriserMeta && (key == U'*' || key == U'-' || key == U'?' || key == U'[' || key == U']'));
  if (!garde) key = 0;
}

// The result is still UTF-8: each character is replaced by the one whose ANSI byte has the value
// of its OEM byte. Written out in ANSI, the text then yields OEM bytes.
std::string KELChaine::ConvertirEnOEM(const std::string& src) {
  std::string r;
  r.reserve(src.size());
  for (size_t pos = 0; pos < src.size();) {
    const char32_t c = utf8::Lire(src, pos);
    uint8_t octet;
    pagescode::OctetOEM(c, octet);
    // The OEM code page has no euro sign: it is kept as is and so reaches an OEM file as byte 0x80.
    utf8::Ajouter(r, c == U'€' ? c : pagescode::CaractereANSI(octet));
  }
  return r;
}

int32_t KELChaine::LastIndexOfAny(const std::string& s, const std::vector<std::string>& aChercher) {
  size_t meilleur = std::string::npos;
  for (const std::string& t : aChercher) {
    // rfind of an empty text matches at the end and would win over each real match.
    if (t.empty()) continue;
    const size_t p = s.rfind(t);
    // Keeps the match that starts furthest right, whichever text of the list it comes from.
    if (p != std::string::npos && (meilleur == std::string::npos || p > meilleur)) meilleur = p;
  }
  if (meilleur == std::string::npos) return -1;
  // Counted in characters from 0, with -1 for none, where PosIgnoreCase counts from 1: the blank
  // in "é b" is at byte 2 but gives 1.
  return static_cast<int32_t>(utf8::Longueur(std::string_view(s).substr(0, meilleur)));
}

std::string KELChaine::ConvertirEnMajuscule(const std::string& chaineEntree) {
  static const std::pair<const char*, const char*> kAccents[] = {
      {"à", "A"}, {"â", "A"}, {"ä", "A"}, {"é", "E"}, {"è", "E"}, {"ê", "E"}, {"ë", "E"}, {"î", "I"},
      {"ï", "I"}, {"ô", "O"}, {"ö", "O"}, {"ù", "U"}, {"û", "U"}, {"ü", "U"}};
  std::string r = chaineEntree;
  // "été" gives "ETE". Accented letters outside the table, such as "ç" or "É", are left to
  // UpperCase alone.
  for (const auto& [accent, lettre] : kAccents) r = StringReplace(r, accent, lettre, rfReplaceAll);
  return UpperCase(r);
}

std::string KELChaine::Tronquer(const std::string& s, int32_t tailleMax, bool dernierMotEntier) {
  const int64_t longueur = static_cast<int64_t>(utf8::Longueur(s));
  if (longueur <= tailleMax) return s;
  // Three characters are set aside for the dots: a tailleMax of 10 keeps 7. At 3 or below nothing
  // is kept and the result is "..." alone.
  const int64_t garde = tailleMax > 3 ? tailleMax - 3 : 0;
  std::string r = utf8::Debut(s, static_cast<size_t>(garde));
  if (dernierMotEntier) {
    // The last separator of the whole input, as the system always did: it cuts only when it lies inside
    // the kept part.
    const int32_t k = LastIndexOfAny(s, kSeparateursMots);
    // "Bonjour monde" cut to 12 keeps "Bonjour m"; the blank at 7 lies inside those 9 characters,
    // so the result is "Bonjour...". A separator at 0 is ignored, as it would leave no text.
    if (k > 0 && k < garde) r = utf8::Debut(s, static_cast<size_t>(k));
  }
  return r + "...";
}

bool KELChaine::EstDebutJSON(const std::string& chaine) {
  // Looks at the first characters without parsing: a blank or line break between the brace and the
  // quote makes it false, and the rest of the text may still be invalid.
  return chaine.rfind("{\"", 0) == 0 || chaine.rfind("[{\"", 0) == 0 || EstJSONVide(chaine);
}

bool KELChaine::EstJSONVide(const std::string& chaine) { return chaine == "{}" || chaine == "[]"; }

std::string KELChaine::RecupererValeurJSON(const std::string& cleChercher, const nlohmann::json& jsonObjet) {
  // Walks the path with a pointer into jsonObjet, so no subtree is copied. On an object whose
  // "lignes" holds a list, "lignes[0].nom" steps to the list, its first item, then the member
  // "nom". A step that fails gives an empty text; an empty path reads jsonObjet itself.
  const nlohmann::json* courant = &jsonObjet;
  const std::string& chemin = cleChercher;
  size_t i = 0;
  auto Membre = [&courant](const std::string& nom) {
    if (nom.empty() || !courant->is_object()) return false;
    // find is used because the const operator[] of the library requires the key to exist. courant
    // moves only on success.
    auto it = courant->find(nom);
    if (it == courant->end()) return false;
    courant = &*it;
    return true;
  };
  while (i < chemin.size()) {
    if (chemin[i] == '[') {
      ++i;
      if (i < chemin.size() && EstGuillemet(chemin[i])) {
        // A quoted key may hold points and brackets, as in ['a.b']. It runs to the next quote of
        // the same kind, with no escape, and "]" must follow at once.
        const size_t fin = chemin.find(chemin[i], i + 1);
        if (fin == std::string::npos || fin + 1 >= chemin.size() || chemin[fin + 1] != ']') return std::string();
        if (!Membre(chemin.substr(i + 1, fin - i - 1))) return std::string();
        i = fin + 2;
      } else {
        size_t index = 0, chiffres = 0;
        // At most nine digits are read, so index cannot overflow. A tenth is met where "]" is
        // expected, and the path is refused.
        while (i < chemin.size() && chemin[i] >= '0' && chemin[i] <= '9' && chiffres < 9) {
          index = index * 10 + static_cast<size_t>(chemin[i++] - '0');
          ++chiffres;
        }
        if (chiffres == 0 || i >= chemin.size() || chemin[i] != ']') return std::string();
        // Both tests must come before the access: operator[] on a const array does not check the
        // index.
        if (!courant->is_array() || index >= courant->size()) return std::string();
        courant = &(*courant)[index];
        ++i;
      }
      continue;
    }
    if (chemin[i] == '.') {
      // A path may not begin with a point. A point with no name behind it, as in "a." or "a..b",
      // gives an empty name that Membre refuses.
      if (i == 0) return std::string();
      ++i;
    }
    const size_t fin = chemin.find_first_of(".[", i);
    const size_t n = (fin == std::string::npos ? chemin.size() : fin) - i;
    if (!Membre(chemin.substr(i, n))) return std::string();
    i += n;
  }
  // A string is returned as its bare text, where dump() would add quotes and escapes. Numbers and
  // booleans are given in their JSON form, such as "true". Null, objects and arrays give an empty
  // text, the same answer as a path not found.
  if (courant->is_string()) return courant->get<std::string>();
  if (courant->is_number() || courant->is_boolean()) return courant->dump();
  return std::string();
}

bool KELChaine::EstUnEntier(const std::string& chaine) {
  int64_t v = 0;
  // Blanks are removed wherever they stand, so "1 234" counts as an integer. The value must fit 64
  // bits, while ConvertirEnEntier reads 32.
  return TryStrToInt64(SupprimerEspaces(chaine), v);
}

bool KELChaine::EstUnEntierFlottant(const std::string& chaine) {
  double v = 0;
  return TryStrToFloat(SupprimerEspaces(chaine), v);
}

// Keeps the digits and nothing else, sign and separators dropped: "-12,5" gives "125".
std::string KELChaine::SupprimerCaractereNonEntier(const std::string& chaine) {
  std::string r;
  for (char c : chaine)
    if (c >= '0' && c <= '9') r += c;
  return r;
}

// Each "&" is escaped, including that of an entity already written, so a text must pass here once
// only. The apostrophe stays as it is: in an attribute the result belongs between double quotes.
std::string KELChaine::EchapperXML(const std::string& texte) {
  std::string r;
  r.reserve(texte.size());
  for (const char c : texte) {
    switch (c) {
      case '&': r += "&amp;"; break;
      case '<': r += "&lt;"; break;
      case '>': r += "&gt;"; break;
      case '"': r += "&quot;"; break;
      // Carriage returns are dropped, so a CR LF line end comes out as LF alone.
      case '\r': break;
      default: r += c;
    }
  }
  return r;
}

std::string KELChaine::ConvertirUTF8EnString(const std::string& ligne) {
  // Removes the three bytes of a UTF-8 byte order mark at the very start. The rest is returned
  // unchanged, with no check that it is valid UTF-8.
  if (ligne.rfind("\xEF\xBB\xBF", 0) == 0) return ligne.substr(3);
  return ligne;
}

}  // namespace kel
