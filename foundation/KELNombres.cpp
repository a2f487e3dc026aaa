// Values to text and back: amounts in French words, numeric texts, small text transformations, the
// fixed-width row layout and amount and date arithmetic. No state; see the header for the contracts.
#include "foundation/KELNombres.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>

#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELDateHeure.h"
#include "foundation/MontantMonetaire.h"
#include "foundation/Utf8.h"
#include "foundation/log/U_KELException.h"

namespace kel {

// ---- Amount in words ---------------------------------------------------------------------------------

namespace {

// Each word begins with its blank, so that words are simply appended one after the other.
const char* const Unites[20] = {"",         " un",     " deux",   " trois",     " quatre",   " cinq",     " six",
                                " sept",    " huit",   " neuf",   " dix",       " onze",     " douze",    " treize",
                                " quatorze", " quinze", " seize", " dix-sept", " dix-huit", " dix-neuf"};
// Indexes 0 and 1 stay empty because Mots0a99 takes everything below 20 from Unites.
const char* const Dizaines[10] = {"",          "",           " vingt",        " trente",      " quarante",
                                  " cinquante", " soixante", " soixante-dix", " quatre-vingt", " quatre-vingt-dix"};
// Index 0 is the hundred inside a group; from 1 on, the index is the number of three-digit groups
// standing to the right. The 15-digit limit in EntierEnLettres keeps that index at 4 or less.
const char* const Echelles[5] = {" cent", " mille", " million", " milliard", " billion"};

// A unit word without its leading blank, to be glued after a hyphen.
std::string Colle(const char* mot) { return std::string(mot + 1); }

// 0 to 99: "et" only for 21 to 61; 71 is "soixante-onze", 80 keeps "quatre-vingt" singular.
std::string Mots0a99(int n) {
  // 0 gives an empty text, so a round hundred or a group "000" adds no word after it.
  if (n < 20) return Unites[n];
  const int d = n / 10;
  const int u = n % 10;
  // Round tens must leave here: Colle skips the first character of its word, so it must never
  // receive the empty Unites[0].
  if (d <= 6 && u == 0) return Dizaines[d];
  if (d <= 6 && u == 1) return std::string(Dizaines[d]) + " et" + Unites[1];
  // 70 to 79 count on from 60 with the words for 10 to 19: 75 takes Unites[15] and gives
  // "soixante-quinze".
  if (d == 7) return std::string(Dizaines[6]) + "-" + Colle(Unites[n - 60]);
  // Tested before the general case below, where n - 80 would be 0 and hand Colle an empty word.
  if (n == 80) return Dizaines[8];
  // Covers 81 to 99 in one go, since Unites runs to 19: 81 gives "quatre-vingt-un", 95 takes
  // Unites[15] and gives "quatre-vingt-quinze".
  if (d >= 8) return std::string(Dizaines[8]) + "-" + Colle(Unites[n - 80]);
  return std::string(Dizaines[d]) + "-" + Colle(Unites[u]);
}

// Reads in base 10 whatever the leading zeros, so the "07" cut from a group "107" is 7. The text
// must hold digits.
int Valeur(const std::string& chiffres) { return std::stoi(chiffres); }

// The words of a whole number written in decimal without leading zeros, by groups of three digits.
std::string EntierEnLettres(const std::string& chiffres) {
  // Sixteen digits would need a scale word beyond the end of Echelles.
  if (chiffres.size() > 15) throw Exception("Impossible d'exprimer un nombre aussi grand !");
  const size_t l = chiffres.size();
  const size_t g = l / 3;
  // The one or two digits left over in front of the full groups. 1234567 has tete = 1 and g = 2:
  // "1", then "234" and "567".
  const size_t tete = l % 3;
  std::string mots;
  if (tete != 0) {
    const int premier = Valeur(chiffres.substr(0, tete));
    // Only 1000 to 1999 come here. With g = 2 the leading 1 keeps its word, as in "un million".
    if (premier == 1 && g == 1) {
      mots = Echelles[1];  // "mille", never "un mille"
    } else {
      mots = Mots0a99(premier);
      // A number of one or two digits has no group after it (g = 0), and Echelles[0] would wrongly
      // add " cent".
      if (l > 2) mots += Echelles[g];
    }
  }
  // r is the rank of the group from the right and r - 1 its scale index. 1234567 reads " un
  // million", then " deux cent trente-quatre mille" at r = 2 and " cinq cent soixante-sept" at r =
  // 1. The loop stops at 1, so the unsigned counter never goes below zero.
  for (size_t r = g; r >= 1; --r) {
    const std::string groupe = chiffres.substr(tete + (g - r) * 3, 3);
    const int centaines = groupe[0] - '0';
    // A single hundred is written without "un": 100 gives " cent", 200 gives " deux cent".
    if (centaines == 1) mots += Echelles[0];
    else if (centaines > 1) mots += std::string(Unites[centaines]) + Echelles[0];
    // 1 001 000 reads "un million mille": the thousands group 001 writes no "un".
    if (!(r == 2 && groupe == "001")) mots += Mots0a99(Valeur(groupe.substr(1)));
    // An all-zero group names no scale: 1000005 reads "un million cinq", without "mille".
    if (r > 1 && groupe != "000") mots += Echelles[r - 1];
  }
  return mots;
}

}  // namespace

// The amount is split into whole units and cents, the cents are rounded first because they may
// raise the units, and only then are the units put into words. Without a currency name the
// fraction has no effect at all.
std::string MontantEnLettres(Currency montant, const std::string& nomDevise, const std::string& nomSousUnite) {
  if (montant < Currency()) throw Exception("Impossible d'exprimer un nombre négatif !");
  int64_t entier = montant.PartieEntiere();
  const int64_t fraction = montant.Brut() % Currency::Echelle;
  // Cents rounded half away from zero, as the figures of fraction + 1.005 would show them; 100 cents carry
  // into the units rather than vanish.
  int64_t centimes = (fraction + 50) / 100;
  // Tests the raw fraction and not the rounded cents, so a fraction under half a cent is still
  // written, as "00".
  bool avecCentimes = fraction > 0;
  // 1.9950 has a raw fraction of 9950, which rounds to 100 cents: the units become 2 and no cents
  // are written.
  if (!nomDevise.empty() && centimes == 100) {
    ++entier;
    avecCentimes = false;
  }
  std::string mots = EntierEnLettres(std::to_string(entier));
  if (nomDevise.empty()) return mots;

  if (!mots.empty() && mots[0] == ' ') mots.erase(0, 1);
  // Plain byte arithmetic is enough, as each number word starts with an unaccented letter.
  if (!mots.empty() && mots[0] >= 'a' && mots[0] <= 'z') mots[0] = static_cast<char>(mots[0] - 'a' + 'A');
  mots += " " + nomDevise;
  if (avecCentimes) mots += ", et " + Format("%02d", static_cast<int>(centimes)) + " " + nomSousUnite;
  return mots;
}

// ---- Numeric texts -----------------------------------------------------------------------------------

bool EstNumerique(const std::string& texte, bool blancsAutorises) {
  const std::string t = Trim(texte);
  if (t.empty() || t == "-") return false;
  // The separator comes from the process settings, so with a comma set there "1.5" is refused.
  // True does not promise a readable number: "1,2,3" passes too, and the conversion that follows
  // may still raise.
  const char separateur = FormatSettings().DecimalSeparator;
  for (size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if ((c >= '0' && c <= '9') || c == separateur) continue;
    if (i == 0 && c == '-') continue;
    if (blancsAutorises && i > 0 && c == ' ') continue;
    return false;
  }
  return true;
}

bool EstNumeriqueOuVide(const std::string& texte) { return Trim(texte).empty() || EstNumerique(texte, false); }

Currency ExtraireMontant(const std::string& texte) {
  const char separateur = FormatSettings().DecimalSeparator;
  std::string garde;
  for (char c : texte) {
    // With a comma as decimal separator, "Total 12.50 EUR" is kept as "12,50". A point used to
    // group thousands becomes a decimal separator as well, so "1.234,50" turns into "1,234,50",
    // which is no amount.
    if (c == '.') garde += separateur;
    else if (c == ',' || c == '-' || (c >= '0' && c <= '9')) garde += c;
  }
  if (garde.empty()) return Currency();
  return StrToCurr(garde);
}

TListeEntier ChaineEnListeEntier(const std::string& texte) {
  TListeEntier liste;
  std::string reste = texte;
  // The loop ends because each extraction takes its piece off the front of reste. "5;12;7" gives
  // 5, 12 and 7.
  while (!reste.empty()) {
    const std::string piece = KELChaine::ExtraireEltSyntaxical(reste, SeparateurListe);
    // An empty piece is refused here too, because EstNumerique is false for a blank text.
    if (!EstNumerique(piece, false)) throw EConvertError(Format("Format de données incorrect \"%s\" !", piece));
    liste.Ajouter(StrToInt(Trim(piece)));
  }
  return liste;
}

int32_t BinaireEnEntier(const std::string& texte) {
  const std::string lu = utf8::Debut(texte, 255);
  // Measured on the cut text, so the powers are relative to the characters really read. The count
  // is in characters, as is i, while pos moves in bytes.
  const size_t longueur = utf8::Longueur(lu);
  uint32_t valeur = 0;
  size_t i = 0;
  for (size_t pos = 0; pos < lu.size(); ++i) {
    if (utf8::Lire(lu, pos) != U'1') continue;
    // For "101" the first "1" has power 2 and the last power 0, giving 4 + 1 = 5. Only a "1" is
    // checked against the limit, so any number of leading zeros within the characters read does no
    // harm.
    const size_t puissance = longueur - 1 - i;
    if (puissance >= 31)
      throw ERangeError(Format("Le nombre binaire \"%s\" dépasse les limites d'un entier !", texte));
    valeur |= uint32_t{1} << puissance;
  }
  return static_cast<int32_t>(valeur);
}

std::string EntierEnBinaire(int32_t valeur) {
  // Every power up to the first one that reaches the value gets its digit, so one leading "0" may remain.
  std::string r;
  // The power is 64 bits wide because for 2147483647 it must reach 2^31, which an int32_t cannot
  // hold.
  for (int64_t puissance = 1;; puissance *= 2) {
    r.insert(r.begin(), (valeur & puissance) != 0 ? '1' : '0');
    // For 5 the powers 1, 2, 4 and 8 are tried, giving "0101"; for 4 the loop stops at 4 with
    // "100". A negative value stops at the first power.
    if (puissance >= valeur) break;
  }
  // The size test keeps the single "0" that stands for zero.
  if (r.size() >= 2 && r[0] == '0') r.erase(0, 1);
  return r;
}

bool TexteDrapeauVrai(const std::string& texte) {
  const std::string t = UpperCase(Trim(texte));
  return t == "TRUE" || t == "-1" || t == "1" || t == "VRAI" || t == "O";
}

// ---- Text transformations ----------------------------------------------------------------------------

int32_t RemplacerChaine(std::string& texte, const std::string& ancien, const std::string& nouveau, bool tous) {
  // Counted before the text changes. When only the first occurrence is replaced, the result is
  // still the count of them all: three found and one replaced returns 3.
  const int32_t n = KELChaine::CompterOccurences(texte, ancien);
  texte = StringReplace(texte, ancien, nouveau, tous ? TReplaceFlags{rfReplaceAll} : TReplaceFlags{0});
  return n;
}

bool ContientMot(const std::string& mot, const std::string& texte, bool motEntier) {
  if (mot.empty()) return false;
  // Line ends become blanks so that a word at the start or end of a line passes the whole-word
  // test below.
  const std::string t = AnsiUpperCase(StringReplace(texte, "\r\n", " ", rfReplaceAll));
  const std::string m = AnsiUpperCase(mot);
  const size_t pos = t.find(m);
  if (pos == std::string::npos) return false;
  if (!motEntier) return true;
  const size_t fin = pos + m.size();
  // Later occurrences are not tried: "CAR" in "CARTE CAR" is found at 0, followed by "T", and
  // gives false. The position is tested first so that no byte before the text is read.
  return (pos == 0 || t[pos - 1] == ' ') && (fin == t.size() || t[fin] == ' ');
}

std::string RendreInsecable(const std::string& texte) {
  static const std::string Insecable = "\u00A0";
  static const std::string TraitConditionnel = "\u00AD";
  std::string r = texte;
  // The two replacements are decided separately, and applying the function to its own result
  // changes nothing.
  if (r.find(Insecable) == std::string::npos) r = StringReplace(r, " ", Insecable, rfReplaceAll);
  if (r.find(TraitConditionnel) == std::string::npos) r = StringReplace(r, "-", TraitConditionnel, rfReplaceAll);
  return r;
}

std::string SoulignesEnEspaces(const std::string& texte) {
  std::string r = texte;
  // Working byte by byte suits UTF-8, where the byte of "_" never occurs inside a longer
  // character.
  for (char& c : r)
    if (c == '_') c = ' ';
  return r;
}

std::string SupprimerNulsFinaux(const std::string& texte) {
  std::string r = texte;
  while (!r.empty() && r.back() == '\0') r.pop_back();
  return r;
}

std::string NettoyerCode(const std::string& code, bool dieseAutorise) {
  const std::string t = Trim(code);
  std::string r;
  for (size_t pos = 0; pos < t.size();) {
    // Lire moves pos past the character, so its start is kept to copy the original bytes when it
    // is accepted.
    const size_t debut = pos;
    char32_t c = utf8::Lire(t, pos);
    KELChaine::CaracteresCodeAutorise(c, dieseAutorise, false);
    // A refused character comes back as 0. It gives one "_" however many bytes it took.
    if (c == 0) r += '_';
    else r.append(t, debut, pos - debut);
  }
  return r;
}

std::string LireParametreURL(const std::string& url, const std::string& nom) {
  const size_t q = url.find('?');
  std::string reste = q == std::string::npos ? url : url.substr(q + 1);
  const std::string cherche = UpperCase(nom);
  while (!reste.empty()) {
    const std::string paire = KELChaine::ExtraireEltSyntaxical(reste, '&');
    const size_t egal = paire.find('=');
    // A pair without "=" is compared whole and gives an empty value. Only the first "=" cuts, so
    // "a=b=c" gives "b=c" for "a". No percent decoding is done here.
    if (UpperCase(paire.substr(0, egal)) == cherche) return egal == std::string::npos ? std::string() : paire.substr(egal + 1);
  }
  return std::string();
}

// ---- Formats -----------------------------------------------------------------------------------------

namespace {

// A text cut to `precision` characters (when not negative) and padded with blanks to `largeur`.
std::string Aligner(const std::string& s, bool gauche, int largeur, int precision) {
  // A precision of 0 cuts everything; only a negative one leaves the text whole.
  std::string r = precision >= 0 ? utf8::Debut(s, static_cast<size_t>(precision)) : s;
  const size_t n = utf8::Longueur(r);
  // A text longer than the width is returned as it is. FormaterLargeurFixe relies on this to
  // notice numbers that overflow their column.
  if (largeur > 0 && n < static_cast<size_t>(largeur)) {
    const std::string blancs(static_cast<size_t>(largeur) - n, ' ');
    r = gauche ? r + blancs : blancs + r;
  }
  return r;
}

[[noreturn]] void FormatIncorrect(const std::string& format) {
  throw EConvertError(Format("Le format '%s' est incorrect ou incompatible avec l'argument", format));
}

}  // namespace

std::string FormaterTexte(const std::string& format, const std::string& texte) {
  std::string r;
  // Index of the argument the next conversion will use. Only 0 exists, so a second plain "%s"
  // raises, while "%0:s" goes back to the text and may be repeated.
  int argument = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      r += format[i];
      continue;
    }
    // A "%" at the very end leaves i at the end of the format and is refused by the test before
    // Aligner.
    if (++i < format.size() && format[i] == '%') {
      r += '%';
      continue;
    }
    // [index:][-][width][.precision]s
    auto lireNombre = [&](int& n) {
      bool lu = false;
      n = 0;
      // The bound keeps n from overflowing. Digits beyond it stay unread and are then refused, as
      // they are not the expected "s".
      while (i < format.size() && format[i] >= '0' && format[i] <= '9' && n < 100000) {
        n = n * 10 + (format[i++] - '0');
        lu = true;
      }
      return lu;
    };
    int n = 0;
    const size_t debut = i;
    // The same digits may be an index or a width, and only the ":" tells. For "%10s" the reading
    // goes back to debut and 10 is read again as the width.
    if (lireNombre(n) && i < format.size() && format[i] == ':') {
      argument = n;
      ++i;
    } else {
      i = debut;
    }
    const bool gauche = i < format.size() && format[i] == '-';
    if (gauche) ++i;
    int largeur = 0;
    lireNombre(largeur);
    int precision = -1;
    if (i < format.size() && format[i] == '.') {
      ++i;
      // A point without digits sets the precision to 0, so "%.s" writes nothing. "%-5.2s" with
      // "abc" gives "ab" and three blanks.
      lireNombre(precision);
    }
    if (i >= format.size() || (format[i] != 's' && format[i] != 'S') || argument != 0) FormatIncorrect(format);
    r += Aligner(texte, gauche, largeur, precision);
    ++argument;
  }
  return r;
}

namespace {

std::string Entier(int64_t v, int decimales) {
  // The precision is a minimum number of digits: 7 with 3 decimals gives "007".
  return decimales > 0 ? Format("%.*lld", decimales, static_cast<long long>(v)) : std::to_string(v);
}

std::string Reel(long double v, int decimales) {
  // Infinities and NaN have no decimals to lay out and are left to FloatToStr.
  if (!std::isfinite(v)) return FloatToStr(v);
  std::string r = Format("%.*Lf", decimales > 0 ? decimales : 2, v);
  for (char& c : r)
    if (c == '.') c = FormatSettings().DecimalSeparator;
  return r;
}

// Money: thousands grouped, the decimals given (2 by default), the sign and the currency string placed as the
// settings' currency formats say.
std::string Montant(Currency c, int decimales) {
  const int d = decimales > 0 ? decimales : 2;
  // Rounded before the split so that a carry reaches the units: 1.9990 with 2 decimals becomes
  // 2.00. An amount holds four decimals, so from 4 on there is nothing to round.
  const Currency a = d < 4 ? c.Arrondir(d) : c;
  // The magnitude is computed in unsigned arithmetic because the lowest int64_t has no positive
  // counterpart.
  const uint64_t brut = a.Brut() < 0 ? uint64_t{0} - static_cast<uint64_t>(a.Brut()) : static_cast<uint64_t>(a.Brut());
  const std::string entier = std::to_string(brut / Currency::Echelle);
  const TFormatSettings& reglages = FormatSettings();
  std::string r;
  for (size_t i = 0; i < entier.size(); ++i) {
    // A separator goes before a digit when the digits left, itself included, are a multiple of 3:
    // in 1234567 before the 2 and before the 5.
    if (i > 0 && (entier.size() - i) % 3 == 0 && reglages.ThousandSeparator != '\0') r += reglages.ThousandSeparator;
    r += entier[i];
  }
  // The four padded digits are then cut or extended to d: for 12.05 the fraction 500 becomes
  // "0500", then "05" with 2 decimals or "050000" with 6.
  std::string fraction = Format("%04d", static_cast<int>(brut % Currency::Echelle));
  fraction.resize(static_cast<size_t>(d), '0');
  // The sign is taken from the rounded amount, so -0.0010 shown with 2 decimals is not negative.
  return PlacerSymboleMonetaire(r + reglages.DecimalSeparator + fraction, a.Brut() < 0, reglages);
}

// Gathers several lambdas into one overloaded visitor, letting std::visit pick the case by the
// type held.
template <class... F> struct CasNombre : F... { using F::operator()...; };
template <class... F> CasNombre(F...) -> CasNombre<F...>;

}  // namespace

std::string MontantMonetaire(Currency M, int Decimales) { return Montant(M, Decimales); }

std::string FormaterLargeurFixe(const std::vector<TVarRec>& valeurs, int32_t largeur, int32_t decimales) {
  const int w = largeur > 0 ? largeur : 0;
  const int d = decimales > 0 ? decimales : 0;
  std::string r;
  for (size_t i = 0; i < valeurs.size(); ++i) {
    const int indice = static_cast<int>(i);
    // Numbers are never cut, since a shortened figure would read as another value. One that is too
    // long makes the row longer and is caught by the length check at the end.
    auto aDroite = [&](const std::string& s) { return Aligner(s, false, w, -1); };
    auto texte = [&](const std::string& s, bool gauche) { return Aligner(s, gauche, w, w); };
    r += std::visit(
        CasNombre{[&](int32_t v) { return aDroite(Entier(v, d)); },
            [&](int64_t v) { return aDroite(Entier(v, d)); },
            [&](long double v) { return aDroite(Reel(v, d)); },
            [&](Currency v) { return aDroite(Montant(v, d)); },
            [&](TVarRecAdresse v) {
              return aDroite(Format("%016" PRIXPTR, reinterpret_cast<uintptr_t>(v.Adresse)));
            },
            [&](char32_t v) { return texte(utf8::Encoder(v), true); },
            [&](const std::string& v) { return texte(v, true); },
            [&](bool) -> std::string {
              // The lambda states its return type although it only throws, because std::visit
              // needs the same type from each case.
              throw Exception(Format("Type non pris en charge pour l'élément d'indice %d", indice));
            },
            [&](const Variant& v) {
              // Exact types win over the generic last case, which therefore takes only the kinds
              // not named before it. A Boolean held in a Variant is written, unlike a direct
              // Boolean element.
              return std::visit(
                  CasNombre{[&](int64_t x) { return aDroite(Entier(x, d)); },
                      [&](double x) { return aDroite(Reel(x, d)); },
                      [&](const std::string& x) { return texte(x, true); },
                      [&](Currency) { return texte(KELVariant::ConvertirEnChaine(v), false); },
                      [&](VarDate) { return texte(KELVariant::ConvertirEnChaine(v), false); },
                      [&](bool) { return texte(KELVariant::ConvertirEnChaine(v), false); },
                      [&](const auto&) -> std::string {
                        throw Exception(Format("Sous-type non pris en charge pour l'élément d'indice %d", indice));
                      }},
                  v.Valeur());
            }},
        valeurs[i]);
  }
  const size_t bloc = valeurs.size() * static_cast<size_t>(w);
  // Also keeps the remainder below from dividing by zero.
  if (bloc > 0) {
    // Three columns of 5 make 15 characters; if one integer is 1234567 the row has 17, and 2 are
    // reported as excess.
    const size_t reste = utf8::Longueur(r) % bloc;
    if (reste != 0)
      throw Exception(Format("Un ou plusieurs éléments ont une longueur supérieure à la longueur prévue (%d).\r\n"
                             "Le nombre de caractères en trop est de %d",
                             w, static_cast<int>(reste)));
  }
  return r;
}

// ---- Amounts, numbers and dates ----------------------------------------------------------------------

bool EcartDansTolerance(Currency montant1, Currency montant2, Currency tolerance) {
  // The difference of two 64-bit amounts may not fit in 64 bits, hence the wider type.
  __int128 ecart = static_cast<__int128>(montant1.Brut()) - montant2.Brut();
  if (ecart < 0) ecart = -ecart;
  // The bound is included: a gap equal to the tolerance is accepted. With a negative tolerance the
  // answer is always false.
  return ecart <= tolerance.Brut();
}

Currency NbMoisEntreDates(TDateTime date1, TDateTime date2) {
  const double debut = std::trunc(std::fmin(date1, date2));
  // The day after the later date, so that this date itself is counted. Times of day are dropped
  // from both ends.
  const double fin = std::trunc(std::fmax(date1, date2)) + 1;
  int annee, mois, jour;
  DecodeDate(debut, annee, mois, jour);
  // Must come before the loop, which could not reach an infinite end.
  if (annee == 0 || !std::isfinite(fin)) throw EConvertError("Date incorrecte pour le calcul du nombre de mois !");
  double d = debut;
  int n = 0;
  while (d < fin) {
    d = IncMonth(d, 1);
    ++n;
  }
  // The loop goes past the end by whole months, and the days in excess are taken back. From 10/01
  // to 20/02 of a common year, n is 2 and d is 10/03, 17 days after 21/02: 2 - 17/31, about 1.45.
  return Currency::DepuisDouble(n - (d - fin) / 31.0);
}

bool EstFinDeMois(TDateTime date) {
  int annee, mois, jour;
  DecodeDate(date, annee, mois, jour);
  if (annee == 0) return false;
  // The year is needed for February: 28/02 is a month end only in a common year.
  return jour == KELDateHeure::NbJoursMois(mois, annee);
}

TDateTime ChaineEnDate(const std::string& texte) {
  if (Trim(texte).empty()) return 0;
  TDateTime v = 0;
  // A blank text and an invalid one both give 0, so a caller that must tell them apart has to test
  // the text itself.
  return TryStrToDate(texte, v) ? v : 0;
}

}  // namespace kel
