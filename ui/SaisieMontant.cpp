/*
 * Turns what a user types, pastes or commits in an amount edit into amounts, and amounts back into
 * text. Keys pass through a filter that may rewrite the edit's state itself; the unfinished text
 * is read leniently, while a paste or a commit is read strictly. The decimal separator is taken
 * from the format settings at each call. Carets count characters, so the filter works on code
 * points and converts back to UTF-8.
 */
#include "ui/SaisieMontant.h"

#include <cmath>

#include "foundation/Conversions.h"
#include "foundation/FormatSettings.h"
#include "foundation/KELFormater.h"
#include "foundation/evaluator/TEvaluateur.h"

namespace kel {

namespace {

// The lead byte gives the length and the mask: for C3 A9, n is 2, C3 & 1F is 3, and (3 << 6) | 29
// gives E9. A byte that cannot lead counts as one character, and a sequence cut short stops at the
// end of the text.
std::u32string VersU32Montant(const std::string& s) {
  std::u32string r;
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    char32_t v = n == 1 ? c : c & (0x3F >> (n - 1));
    for (int k = 1; k < n && i + k < s.size(); ++k) v = (v << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    r += v;
    i += n;
  }
  return r;
}

std::string VersUtf8Montant(const std::u32string& s) {
  std::string r;
  for (char32_t c : s) {
    if (c < 0x80) {
      r += static_cast<char>(c);
    } else if (c < 0x800) {
      r += static_cast<char>(0xC0 | (c >> 6));
      r += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      r += static_cast<char>(0xE0 | (c >> 12));
      r += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      r += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      r += static_cast<char>(0xF0 | (c >> 18));
      r += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      r += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      r += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return r;
}

char32_t Separateur() { return static_cast<unsigned char>(FormatSettings().DecimalSeparator); }

// A plain number as the platform's invariant reader takes it: leading blanks, sign, digits, "." and
// decimals, exponent. Returns the 1-based position of the first character not read (0: all read).
size_t LireNombreInvariant(const std::u32string& t, double& valeur) {
  size_t i = 0;
  while (i < t.size() && t[i] == U' ') ++i;
  const size_t debut = i;
  if (i < t.size() && (t[i] == U'+' || t[i] == U'-')) ++i;
  size_t chiffres = 0;
  while (i < t.size() && t[i] >= U'0' && t[i] <= U'9') ++i, ++chiffres;
  if (i < t.size() && t[i] == U'.') {
    ++i;
    while (i < t.size() && t[i] >= U'0' && t[i] <= U'9') ++i, ++chiffres;
  }
  // The exponent is taken only with a digit behind it: "12e" stops at the e and returns 3, with 12
  // read.
  if (chiffres > 0 && i < t.size() && (t[i] == U'e' || t[i] == U'E')) {
    size_t j = i + 1;
    if (j < t.size() && (t[j] == U'+' || t[j] == U'-')) ++j;
    if (j < t.size() && t[j] >= U'0' && t[j] <= U'9') {
      while (j < t.size() && t[j] >= U'0' && t[j] <= U'9') ++j;
      i = j;
    }
  }
  std::string ascii;
  for (size_t k = debut; k < i; ++k) ascii += static_cast<char>(t[k]);
  valeur = chiffres > 0 ? std::strtod(ascii.c_str(), nullptr) : 0;
  // Without a digit the position is that of the first character after the blanks, so the caller
  // removes it and tries again. A lone "-" or "." reaches the end instead and reads as 0.
  if (chiffres == 0 && i < t.size()) return debut + 1;
  return i < t.size() ? i + 1 : 0;
}

}  // namespace

int DecimalesMontant(bool QuatreDecimales) { return QuatreDecimales ? 4 : NbDecimalesMonetaires; }

char32_t FiltrerToucheMontant(char32_t Key, TEtatEditMontant& Etat, const TOptionsMontant& Options) {
  if (Options.LectureSeule) return 0;
  const std::u32string texte = VersU32Montant(Etat.Texte);
  const char32_t sep = Separateur();
  const int longueur = static_cast<int>(texte.size());
  if (Key == sep || Key == U'.') {
    if (Options.ModeOp) return sep;
    // Without cents shown the separator is still the separator: dropped, "1500,50" would read 150050. The amount keeps
    // its decimals; only its display has none.
    const bool aSep = texte.find(sep) != std::u32string::npos;
    const bool toutSelectionne = Etat.SelLength == longueur;
    if (aSep && !toutSelectionne) return 0;
    if (texte.empty() || toutSelectionne) {
      // The state is rewritten here, so 0 is returned: passing the separator on as well would
      // insert it twice. Position 2 is just after it.
      Etat.Texte = VersUtf8Montant(std::u32string(U"0") + sep);
      Etat.SelLength = 0;
      Etat.SelStart = 2;
      return 0;
    }
    return sep;
  }
  if (Key == 8 || Key == 27) return Key;
  if (Key >= U'0' && Key <= U'9') {
    if (Options.ModeOp) return Key;
    const size_t p0 = texte.find(sep);
    if (p0 != std::u32string::npos) {
      // p counts the characters up to and including the separator. With four decimals "1,2345" has
      // p = 2 and 6 - 4 = 2, so a digit after the separator is swallowed; before it, or over a
      // selection, the digit passes.
      const int p = static_cast<int>(p0) + 1;
      if (p <= Etat.SelStart && Etat.SelLength == 0 && p == longueur - DecimalesMontant(Options.QuatreDecimales))
        return 0;
    }
    return Key;
  }
  if (Key == U'-') {
    if (Options.ModeOp) return Key;
    return !texte.empty() && Etat.SelStart > 0 ? 0 : Key;
  }
  if (Key == U'(' || Key == U')' || Key == U'*' || Key == U'+' || Key == U'/') return Options.ModeOp ? Key : 0;
  return 0;
}

Currency MontantEnCoursSaisie(const std::string& Texte, std::string* TexteNumerique) {
  std::u32string t = VersU32Montant(Texte);
  const char32_t sep = Separateur();
  double valeur = 0;
  // Each pass turns the separators into "." or erases a character, so the loop ends. With "," as
  // separator, "1.234,5" first becomes "1.234.5"; the second "." is then refused, both go, and
  // 12345 is read.
  for (;;) {
    if (t.empty()) {
      valeur = 0;
      break;
    }
    const size_t position = LireNombreInvariant(t, valeur);
    if (position == 0 || position > t.size()) break;
    const char32_t fautif = t[position - 1];
    if (fautif == sep && sep != U'.') {
      for (char32_t& c : t)
        if (c == sep) c = U'.';
    } else {
      std::erase(t, fautif);
    }
  }
  // Filled before the conversion, so the caller has the cleaned text even when the value is out of
  // range and raises.
  if (TexteNumerique) *TexteNumerique = VersUtf8Montant(t);
  return Currency::DepuisDouble(valeur);
}

TCollageMontant PreparerCollageMontant(const std::string& PressePapier, bool AffCentimes, bool QuatreDecimales) {
  TCollageMontant r;
  std::string t = Trim(PressePapier);
  std::erase(t, ' ');
  const char sep = FormatSettings().DecimalSeparator;
  for (char& c : t)
    if (c == '.' || c == ',') c = sep;
  const size_t p = t.find(sep);
  if (p != std::string::npos) {
    if (!AffCentimes) return r;
    // Decimals are counted from the first separator. "1.234,56" has become "1,234,56" with a comma
    // separator, which leaves 6 characters after it: a grouped amount like this is refused even
    // with four decimals.
    if (t.size() - p - 1 > static_cast<size_t>(DecimalesMontant(QuatreDecimales))) {
      r.Message = "Trop de décimales dans le montant.";
      return r;
    }
  }
  double v = 0;
  if (!TryStrToFloat(t, v)) {
    r.Message = "Impossible de coller cette valeur : format numérique invalide.";
    return r;
  }
  r.Accepte = true;
  r.Texte = t;
  return r;
}

TValidationMontant ValiderMontant(const std::string& Texte, bool ModeOp, bool QuatreDecimales, bool GestionVide) {
  TValidationMontant r;
  if (ModeOp) {
    if (Texte.empty()) return r;
    try {
      TEvaluateur evaluateur;
      evaluateur.SetFormule(Texte);
      const double valeur = evaluateur.Calculer("");
      // Thrown inside the try so that an infinite or undefined result ends like a syntax error:
      // message and 0, with Change left true.
      if (!std::isfinite(valeur)) throw ERangeError("valeur hors limites");
      r.Montant = QuatreDecimales ? Currency::DepuisDouble(valeur) : KELFormater::ArrondiMonnetaire(valeur);
    } catch (const std::exception&) {
      r.Montant = Currency();
      r.Message = "Erreur de syntaxe !";
    }
    return r;
  }
  if (Texte.empty() || Texte == "-") {
    r.Montant = GestionVide ? MontantVide : Currency();
    return r;
  }
  std::string t = Trim(Texte);
  std::erase(t, ' ');
  double v = 0;
  bool lu = TryStrToFloat(t, v);
  if (lu) {
    // A number that reads but does not fit an amount ends like an unreadable one.
    try {
      r.Montant = Currency::DepuisDouble(v);
    } catch (const std::exception&) {
      lu = false;
    }
  }
  if (!lu) {
    r.Change = false;
    r.Message = "Attention: montant incorrect !";
  }
  return r;
}

std::string TexteMontantEdit(Currency Montant, bool GestionVide, bool VideAZero, bool AffCentimes,
                             bool QuatreDecimales) {
  if (GestionVide && Montant == MontantVide) return "";
  if (Montant == Currency() && VideAZero) return "";
  if (!AffCentimes) return KELFormater::Nombre(Montant, ktcMonnetaireSansCts);
  return KELFormater::Nombre(Montant, QuatreDecimales ? ktc4Decimales : ktcMonnetaire);
}

std::string TexteMontantSaisie(Currency Montant) {
  // The raw value counts ten-thousandths: 12345000 gives 1234 and 5000, then "5" once the zeros
  // are cut. The sign is taken from the raw value because -0.5 has a whole part of 0.
  const int64_t brut = Montant.Brut();
  const bool negatif = brut < 0;
  // Negating in unsigned arithmetic stays defined for the lowest int64_t, where -brut would
  // overflow.
  const uint64_t absolu = negatif ? 0 - static_cast<uint64_t>(brut) : static_cast<uint64_t>(brut);
  std::string r = (negatif ? "-" : "") + std::to_string(absolu / 10000);
  // Adding 10000 keeps the leading zeros: 50 becomes "10050", then "0050", then "005".
  std::string decimales = std::to_string(absolu % 10000 + 10000).substr(1);
  while (!decimales.empty() && decimales.back() == '0') decimales.pop_back();
  if (!decimales.empty()) r += FormatSettings().DecimalSeparator + decimales;
  return r;
}

}  // namespace kel
