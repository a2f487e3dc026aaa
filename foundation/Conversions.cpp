// Conversions between values and text in the layouts of the class library, and its plain text routines.
// Reals are laid out from their 15 significant digits, amounts from their exact fixed-point digits; texts
// are read by a small scanner that follows the settings' separators and never reads past the text.
#include "foundation/Conversions.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>

#include "foundation/Format.h"
#include "foundation/InstantLocal.h"
#include "foundation/JoursSerie.h"
#include "foundation/Utf8.h"
#include "foundation/log/U_KELException.h"

namespace kel {

// ---- Plain text routines -----------------------------------------------------------------------------

std::string Trim(std::string_view s) { return std::string(TrimVue(s)); }

// The view points into the storage of s, so it stays usable only while that text lives. On a text
// of blanks the first loop brings a up to b and the second stops at once, giving an empty view.
// Bytes are compared unsigned because, where char is signed, the bytes of an accented letter would
// be negative and pass for control characters.
std::string_view TrimVue(std::string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && static_cast<unsigned char>(s[a]) <= ' ') ++a;
  while (b > a && static_cast<unsigned char>(s[b - 1]) <= ' ') --b;
  return s.substr(a, b - a);
}

std::string UpperCase(std::string_view s) { return utf8::MajusculesAscii(s); }

std::string LowerCase(std::string_view s) { return utf8::MinusculesAscii(s); }

std::string QuotedStr(std::string_view s) {
  std::string r = "'";
  for (char c : s) {
    if (c == '\'') r += '\'';
    r += c;
  }
  r += '\'';
  return r;
}

// Works in place on the UTF-8 bytes: each replacement writes as many bytes as it reads, which
// StringReplace relies on to use positions of the folded text in the original one. The second byte
// of a pair is visited again by the loop but matches no test, since it is neither an ASCII letter
// nor 0xC3 or 0xC5.
std::string AnsiUpperCase(std::string_view s) {
  std::string r(s);
  for (size_t i = 0; i < r.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(r[i]);
    if (c >= 'a' && c <= 'z') {
      r[i] = static_cast<char>(c - 'a' + 'A');
    } else if (i + 1 < r.size()) {
      // The lead byte decides nothing alone, so the next byte is read too; the length test above
      // keeps a text cut in the middle of a letter from being read past its end.
      unsigned char d = static_cast<unsigned char>(r[i + 1]);
      // In this block a capital lies 0x20 below its small letter: é is C3 A9 and becomes C3 89.
      if (c == 0xC3 && d >= 0xA0 && d <= 0xBE && d != 0xB7) {  // à-þ except ÷
        r[i + 1] = static_cast<char>(d - 0x20);
      } else if (c == 0xC3 && d == 0xBF) {  // ÿ -> Ÿ
        // The capital of ÿ sits in another block, so both bytes change: C3 BF becomes C5 B8.
        r[i] = static_cast<char>(0xC5);
        r[i + 1] = static_cast<char>(0xB8);
      } else if (c == 0xC5 && (d == 0x93 || d == 0xA1 || d == 0xBE)) {  // œ š ž
        r[i + 1] = static_cast<char>(d - 1);
      }
    }
  }
  return r;
}

// The search runs over dans and motif, which are either the texts themselves or their folded
// copies, while the pieces kept are cut from s, so the untouched parts keep their case.
std::string StringReplace(std::string_view s, std::string_view ancien, std::string_view nouveau,
                          TReplaceFlags flags) {
  // find would match an empty motif at each position without moving forward, and the loop would
  // not end with rfReplaceAll.
  if (ancien.empty()) return std::string(s);
  std::string plieS, plieA;
  std::string_view dans = s, motif = ancien;
  if (flags & rfIgnoreCase) {
    // The folded copies are declared outside this block because dans and motif are views into
    // them.
    plieS = AnsiUpperCase(s);
    plieA = AnsiUpperCase(ancien);
    dans = plieS;
    motif = plieA;
  }
  std::string r;
  size_t pos = 0;
  for (;;) {
    size_t p = dans.find(motif, pos);
    if (p == std::string_view::npos) break;
    r.append(s.substr(pos, p - pos));
    r.append(nouveau);
    // The search resumes after the match, so matches do not overlap and the replacement is not
    // searched again: "aa" replaced by "b" in "aaa" gives "ba".
    pos = p + motif.size();
    if (!(flags & rfReplaceAll)) break;
  }
  r.append(s.substr(pos));
  return r;
}

// ---- Numbers ---------------------------------------------------------------------------------------

std::string FloatToStr(long double valeur) { return FloatToStr(valeur, FormatSettings()); }

// Takes the 15 significant digits and a decimal exponent from a scientific form, drops the
// trailing zeros, then places the separator by hand. For 1234.5 the digits become "12345" and
// exposant 4, hence "1234", the separator and "5".
std::string FloatToStr(long double valeur, const TFormatSettings& reglages) {
  if (std::isnan(valeur)) return "NAN";
  if (std::isinf(valeur)) return valeur < 0 ? "-INF" : "INF";
  if (valeur == 0) return "0";
  // A whole number of at most 15 digits writes its digits, as the general way below writes it.
  if (std::fabs(valeur) < 1e15L && valeur == std::trunc(valeur)) return std::to_string(static_cast<long long>(valeur));
  // "d.dddddddddddddde±x": the 15 significant digits, rounded, and the decimal exponent. A value that is a double
  // (every one this program passes) is written by to_chars, which gives printf's digits without its parsing of a
  // format.
  char tampon[64];
  const double enDouble = static_cast<double>(valeur);
  if (static_cast<long double>(enDouble) == valeur) {
    // One byte is held back from to_chars, which does not end its text with a zero; the next line
    // writes that zero for the loops below.
    const std::to_chars_result fin =
        std::to_chars(tampon, tampon + sizeof tampon - 1, enDouble, std::chars_format::scientific, 14);
    *fin.ptr = 0;
  } else {
    // Reached by a long double that a double cannot hold exactly; going through the double would
    // change the value before its digits are rounded.
    std::snprintf(tampon, sizeof tampon, "%.14Le", valeur);
  }
  const char* p = tampon;
  bool negatif = *p == '-';
  if (negatif) ++p;
  // Just the digits are kept, so the decimal point that printf takes from the C locale has no
  // effect on the result.
  std::string chiffres;
  for (; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') chiffres += *p;
  // The written form has one digit before its point, while exposant counts from a point placed
  // before the first digit, hence the + 1: 1.2345e+03 gives 4.
  int exposant = (*p == 'e') ? std::atoi(p + 1) + 1 : 1;  // value = 0.chiffres x 10^exposant
  while (chiffres.size() > 1 && chiffres.back() == '0') chiffres.pop_back();

  std::string r = negatif ? "-" : "";
  const int n = static_cast<int>(chiffres.size());
  // The limits choose the exponent form. 0.0001 has exposant -3 and stays "0,0001" with a comma as
  // separator; 0.00001 has -4 and becomes "1E-5"; 1e15 has 16 and becomes "1E15".
  if (exposant > 15 || exposant < -3) {
    r += chiffres[0];
    if (n > 1) {
      r += reglages.DecimalSeparator;
      r += chiffres.substr(1);
    }
    // Back to one digit before the separator, so the exponent written is one less than exposant:
    // 1.5e20 has exposant 21 and gives "E20".
    r += 'E';
    r += std::to_string(exposant - 1);
  } else if (exposant <= 0) {
    r += '0';
    r += reglages.DecimalSeparator;
    // exposant is zero or negative here and counts the zeros between the separator and the first
    // significant digit: -3 puts three zeros before the 1 of 0.0001.
    r.append(static_cast<size_t>(-exposant), '0');
    r += chiffres;
  } else if (n <= exposant) {
    r += chiffres;
    // Puts back the zeros of the integer part that were removed with the trailing ones.
    r.append(static_cast<size_t>(exposant - n), '0');
  } else {
    r += chiffres.substr(0, static_cast<size_t>(exposant));
    r += reglages.DecimalSeparator;
    r += chiffres.substr(static_cast<size_t>(exposant));
  }
  return r;
}

std::string CurrToStr(Currency valeur) { return CurrToStr(valeur, FormatSettings()); }

// Works on the raw integer and not through a real, so large amounts keep their last decimals. A
// raw value of -500 gives the sign, 0 and the fraction 500, written "0500" and cut to "05":
// "-0,05" with a comma as separator.
std::string CurrToStr(Currency valeur, const TFormatSettings& reglages) {
  int64_t brut = valeur.Brut();
  // Unsigned magnitude: the most negative amount has no signed opposite.
  uint64_t grandeur = brut < 0 ? 0 - static_cast<uint64_t>(brut) : static_cast<uint64_t>(brut);
  const uint64_t echelle = static_cast<uint64_t>(Currency::Echelle);
  // The sign is written apart because the integer part of an amount such as -0.05 is 0 and could
  // not carry it.
  std::string r = brut < 0 ? "-" : "";
  r += std::to_string(grandeur / echelle);
  uint64_t fraction = grandeur % echelle;
  if (fraction != 0) {
    char decimales[8];
    // The padding to four digits keeps the leading zeros of the fraction; without it 0.05 would
    // read as 0.5. The fraction is not zero here, so the loop that strips zeros stops on a digit
    // before the text is empty.
    std::snprintf(decimales, sizeof decimales, "%04llu", static_cast<unsigned long long>(fraction));
    std::string d = decimales;
    while (d.back() == '0') d.pop_back();
    r += reglages.DecimalSeparator;
    r += d;
  }
  return r;
}

namespace {

// A decimal number as written: value = (negatif ? -1 : 1) x chiffres x 10^exposant.
struct NombreLu {
  bool negatif = false;
  // The digits of both parts without the separator, leading zeros included.
  std::string chiffres;
  int exposant = 0;
};

// Splits a text into sign, digits and exponent without computing a value, so that TryStrToFloat
// and TryStrToCurr share one syntax and each converts in its own way. "1,5E3" with a comma as
// separator gives "15" and exponent -1 + 3 = 2. The fields of n are built up from their defaults,
// so it must come in fresh, and on failure it may be partly filled.
bool LireNombre(const std::string& s, char separateur, NombreLu& n) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) n.negatif = s[i++] == '-';
  size_t compte = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
    n.chiffres += s[i++];
    ++compte;
  }
  if (i < s.size() && s[i] == separateur) {
    ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
      n.chiffres += s[i++];
      // Each decimal joined to chiffres multiplies the whole number by ten, which the exponent
      // takes back.
      --n.exposant;
      ++compte;
    }
  }
  // At least one digit is required on either side of the separator: "5," and ",5" are read, a lone
  // "," or a lone sign is not.
  if (compte == 0) return false;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
    ++i;
    bool expNegatif = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) expNegatif = s[i++] == '-';
    // An E must be followed by at least one digit, so "1E" and "1E+" are refused.
    if (i >= s.size() || s[i] < '0' || s[i] > '9') return false;
    int e = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
      // Digits past the limit are still consumed but no longer counted, which keeps e below one
      // million and away from int overflow.
      if (e < 100000) e = e * 10 + (s[i] - '0');  // far beyond any real: the result over- or underflows
      ++i;
    }
    n.exposant += expNegatif ? -e : e;
  }
  while (i < s.size() && s[i] == ' ') ++i;
  // Anything left after the trailing blanks, such as a thousands separator, refuses the whole
  // text.
  return i == s.size();
}

std::string MessageReel(const std::string& s) {
  return Format("'%s' n'est pas une valeur en virgule flottante correcte", s);
}
std::string MessageEntier(const std::string& s) { return Format("'%s' n'est pas une valeur entière correcte", s); }

}  // namespace

double StrToFloat(const std::string& s) { return StrToFloat(s, FormatSettings()); }

double StrToFloat(const std::string& s, const TFormatSettings& reglages) {
  double v = 0;
  if (!TryStrToFloat(s, v, reglages)) throw EConvertError(MessageReel(s));
  return v;
}

bool TryStrToFloat(const std::string& s, double& valeur) { return TryStrToFloat(s, valeur, FormatSettings()); }

// Rebuilds the number in a form without a decimal point and lets strtod round it: "1,5" becomes
// "15e-1". valeur is written on success alone.
bool TryStrToFloat(const std::string& s, double& valeur, const TFormatSettings& reglages) {
  NombreLu n;
  if (!LireNombre(s, reglages.DecimalSeparator, n)) return false;
  // Digits and exponent only: the C reader's own decimal point never comes into play.
  std::string texte = (n.negatif ? "-" : "") + n.chiffres + "e" + std::to_string(n.exposant);
  double v = std::strtod(texte.c_str(), nullptr);
  // A number too large for a double is refused, while one too small is accepted as strtod returns
  // it, zero or close to it.
  if (std::isinf(v)) return false;
  valeur = v;
  return true;
}

Currency StrToCurr(const std::string& s) { return StrToCurr(s, FormatSettings()); }

Currency StrToCurr(const std::string& s, const TFormatSettings& reglages) {
  Currency v;
  if (!TryStrToCurr(s, v, reglages)) throw EConvertError(MessageReel(s));
  return v;
}

bool TryStrToCurr(const std::string& s, Currency& valeur) { return TryStrToCurr(s, valeur, FormatSettings()); }

// Shifts and rounds the decimal digits as text, then builds the raw integer, so no binary rounding
// enters. For 1.23456 the digits are "123456" and decalage is -5 + 4 = -1: the 6 is cut and rounds
// up, 12345 becomes 12346, that is 1.2346.
bool TryStrToCurr(const std::string& s, Currency& valeur, const TFormatSettings& reglages) {
  NombreLu n;
  if (!LireNombre(s, reglages.DecimalSeparator, n)) return false;
  // Leading zeros go first so that the length test below counts significant digits; a text of
  // zeros leaves no digits and gives 0.
  size_t debut = n.chiffres.find_first_not_of('0');
  std::string chiffres = debut == std::string::npos ? std::string() : n.chiffres.substr(debut);
  // The raw amount is chiffres x 10^(exposant + 4).
  long long decalage = static_cast<long long>(n.exposant) + 4;
  bool arrondirHaut = false;
  if (decalage < 0) {
    size_t couper = static_cast<size_t>(-decalage);
    // With more digits to cut than there are, the amount is below a tenth of the smallest unit and
    // rounds to zero. With exactly as many, the first digit still decides: 0.00005 gives one unit.
    if (couper > chiffres.size()) {
      chiffres.clear();
    } else {
      // The first digit cut is enough to round half up. It is the magnitude that is rounded, the
      // sign coming last, so halves go away from zero.
      arrondirHaut = chiffres[chiffres.size() - couper] >= '5';
      chiffres.resize(chiffres.size() - couper);
    }
    decalage = 0;
  }
  // The largest int64_t has 19 digits. This test must come before the zeros are appended: a text
  // such as "1E999999" would otherwise build a string of a million characters.
  if (!chiffres.empty() && static_cast<long long>(chiffres.size()) + decalage > 19) return false;
  if (!chiffres.empty()) chiffres.append(static_cast<size_t>(decalage), '0');
  uint64_t brut = 0;
  for (char c : chiffres)
    if (__builtin_mul_overflow(brut, 10u, &brut) || __builtin_add_overflow(brut, unsigned(c - '0'), &brut))
      return false;
  // Rounding is applied after the digits are converted, so a carry through a run of nines is left
  // to the integer addition.
  if (arrondirHaut && __builtin_add_overflow(brut, 1u, &brut)) return false;
  if (brut > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
  int64_t signe = static_cast<int64_t>(brut);
  valeur = Currency::DepuisBrut(n.negatif ? -signe : signe);
  return true;
}

int32_t StrToInt(const std::string& s) {
  int32_t v = 0;
  if (!TryStrToInt(s, v)) throw EConvertError(MessageEntier(s));
  return v;
}

// Reads through the 64-bit form and then narrows, so syntax and overflow have one implementation.
bool TryStrToInt(const std::string& s, int32_t& valeur) {
  int64_t v = 0;
  if (!TryStrToInt64(s, v) || v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    return false;
  valeur = static_cast<int32_t>(v);
  return true;
}

int64_t StrToInt64(const std::string& s) {
  int64_t v = 0;
  if (!TryStrToInt64(s, v)) throw EConvertError(MessageEntier(s));
  return v;
}

// Accumulates the magnitude unsigned with overflow checks and applies the sign last. Unlike the
// real and amount readers it refuses trailing blanks, and valeur keeps its value on failure.
bool TryStrToInt64(const std::string& s, int64_t& valeur) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool negatif = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negatif = s[i++] == '-';
  // Refuses an empty text, blanks alone and a sign without digits.
  if (i >= s.size()) return false;
  uint64_t v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    if (__builtin_mul_overflow(v, 10u, &v) || __builtin_add_overflow(v, unsigned(s[i] - '0'), &v)) return false;
  }
  // The negative side reaches one further than the positive one, so -9223372036854775808 is read
  // although its magnitude does not fit in int64_t.
  const uint64_t limite = static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) + (negatif ? 1 : 0);
  if (v > limite) return false;
  // The negation is done on the unsigned value because negating the smallest int64_t as a signed
  // number would overflow.
  valeur = negatif ? static_cast<int64_t>(0 - v) : static_cast<int64_t>(v);
  return true;
}

// ---- Dates and times -------------------------------------------------------------------------------

namespace {

using jours::JourApresDernier;
using jours::MsParJour;
// 01/01/0001.
constexpr int64_t PremierJour = -693593;
// Days between 30/12/1899 and 01/01/1970.
constexpr int64_t DecalageUnix = 25569;

bool EstBissextile(int a) { return (a % 4 == 0 && a % 100 != 0) || a % 400 == 0; }

// m must already lie within 1 to 12, as it indexes the table without a check; TryEncodeDate,
// DaysInAMonth and IncMonth see to it.
int JoursDansMois(int a, int m) {
  static constexpr int jours[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && EstBissextile(a) ? 29 : jours[m - 1];
}

// Days since 01/01/1970 of a date of the proleptic Gregorian calendar, and back.
int64_t JoursDepuisCivil(int64_t a, int m, int j) {
  // Years are counted from March, January and February belonging to the year before, which puts
  // the leap day at the very end of a year.
  a -= m <= 2;
  // Eras are blocks of 400 years, after which the leap-year pattern repeats; 399 is subtracted for
  // a negative year because integer division truncates toward zero and must round down here.
  const int64_t ere = (a >= 0 ? a : a - 399) / 400;
  const int64_t adE = a - ere * 400;
  // Day within the year counted from 1 March. The factor 153 / 5 reproduces the alternation of 31
  // and 30 days: for 1 May the month index is 2 and (306 + 2) / 5 = 61, the days of March and
  // April.
  const int64_t jdA = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + j - 1;
  const int64_t jdE = adE * 365 + adE / 4 - adE / 100 + jdA;
  // An era has 400 x 365 + 97 = 146097 days. The last term moves the origin to 01/01/1970: that
  // date gives era 4, day 135080 of the era, and 584388 + 135080 - 719468 = 0.
  return ere * 146097 + jdE - 719468;
}

// The inverse of JoursDepuisCivil, with the same eras and March years; the constants of the two
// must change together.
void CivilDepuisJours(int64_t z, int& a, int& m, int& j) {
  z += 719468;
  const int64_t ere = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t jdE = z - ere * 146097;
  // Takes out the leap days passed so far before dividing by 365; the last correction keeps the
  // final day of an era, a 29 February, from falling into a 401st year.
  const int64_t adE = (jdE - jdE / 1460 + jdE / 36524 - jdE / 146096) / 365;
  const int64_t jdA = jdE - (365 * adE + adE / 4 - adE / 100);
  const int64_t mp = (5 * jdA + 2) / 153;
  j = static_cast<int>(jdA - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February get back the year that the March count took from them.
  a = static_cast<int>(adE + ere * 400 + (m <= 2));
}

// Splits a date-time into its day number and the milliseconds of its time, rounded to the millisecond;
// false when the value lies outside years 1 to 9999.
bool Decomposer(TDateTime valeur, int64_t& jours, int64_t& ms) {
  // NaN, infinities and far values are turned away before llround, whose result would not be
  // defined for them. The lower bound is one day below the first because the time of a negative
  // day makes the value more negative.
  if (!std::isfinite(valeur) || valeur <= static_cast<double>(PremierJour - 1) ||
      valeur >= static_cast<double>(JourApresDernier))
    return false;
  const int64_t total = std::llround(valeur * static_cast<double>(MsParJour));
  // Division truncates toward zero, so day and time separate correctly on both sides of the
  // origin: -1.25 gives day -1 and 21600000 ms, 06:00.
  jours = total / MsParJour;
  ms = (total < 0 ? -total : total) % MsParJour;
  // Checked again since rounding can push the last instant of the range into the next day.
  return jours >= PremierJour && jours < JourApresDernier;
}

int AnneeCourante() {
  std::time_t maintenant = std::time(nullptr);
  std::tm local{};
  localtime_r(&maintenant, &local);
  return local.tm_year + 1900;
}

// Reads dates and times from the start of a text; blanks before each part are skipped.
class Lecteur {
public:
  explicit Lecteur(const std::string& s) : FS(s) {}
  void Blancs() {
    while (FPos < FS.size() && FS[FPos] == ' ') ++FPos;
  }
  bool Fin() {
    Blancs();
    return FPos == FS.size();
  }
  bool Caractere(char c) {
    Blancs();
    if (FPos < FS.size() && FS[FPos] == c) {
      ++FPos;
      return true;
    }
    return false;
  }
  // At most four digits, as dates and times need no more.
  bool Nombre(int& n, int& longueur) {
    // Stops after four digits without failing; further digits stay in the text for the next step,
    // where a fifth one makes the separator or end test fail. longueur tells "24" from "0024",
    // which Date needs for the year.
    Blancs();
    n = 0;
    longueur = 0;
    while (FPos < FS.size() && longueur < 4 && FS[FPos] >= '0' && FS[FPos] <= '9') {
      n = n * 10 + (FS[FPos++] - '0');
      ++longueur;
    }
    return longueur > 0;
  }

  bool Date(const TFormatSettings& reglages, TDateTime& date) {
    // Order of the parts from the first letter of the short date format, as the class library does.
    char premier = 0;
    // Only the first of D, M or Y counts, in either case. A format starting with D reads day,
    // month, year; one with Y year, month, day; any other month, day, year.
    for (char c : reglages.ShortDateFormat) {
      char u = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
      if (u == 'D' || u == 'M' || u == 'Y') {
        premier = u;
        break;
      }
    }
    int n1, l1, n2, l2, n3 = 0, l3 = 0;
    if (!(Nombre(n1, l1) && Caractere(reglages.DateSeparator) && Nombre(n2, l2))) return false;
    int a, m, j;
    if (Caractere(reglages.DateSeparator)) {
      if (!Nombre(n3, l3)) return false;
      if (premier == 'Y') {
        a = n1, m = n2, j = n3;
        // The year came first here, so its length replaces that of the third number for the
        // two-digit test below.
        l3 = l1;
      } else if (premier == 'D') {
        j = n1, m = n2, a = n3;
      } else {
        m = n1, j = n2, a = n3;
      }
      if (l3 <= 2) {
        // Two-digit year: within 50 years of the current year.
        const int base = AnneeCourante() - 50;
        // Puts the year in the century of base, then moves it on by one if it falls before base.
        // With 2024 as current year base is 1974: 80 gives 1980, while 30 gives 1930 and then
        // 2030.
        a += base / 100 * 100;
        if (a < base) a += 100;
      }
    } else {
      // Two numbers alone are day and month of the current year, so 29/02 is refused when that
      // year is not a leap year.
      a = AnneeCourante();
      if (premier == 'D') {
        j = n1, m = n2;
      } else {
        m = n1, j = n2;
      }
    }
    return TryEncodeDate(a, m, j, date);
  }

  bool Heure(const TFormatSettings& reglages, TDateTime& heure) {
    int h, n, s = 0, l;
    if (!(Nombre(h, l) && Caractere(reglages.TimeSeparator) && Nombre(n, l))) return false;
    // Seconds are optional, but a second separator commits the text to having them: "12:30:" is
    // refused.
    if (Caractere(reglages.TimeSeparator) && !Nombre(s, l)) return false;
    return TryEncodeTime(h, n, s, 0, heure);
  }

private:
  // A reference, so the text read must outlive the reader.
  const std::string& FS;
  size_t FPos = 0;
};

std::string Chiffres(int valeur, int largeur) { return Format("%0*d", largeur, valeur); }

}  // namespace

TDateTime EncodeDate(int annee, int mois, int jour) {
  TDateTime v = 0;
  if (!TryEncodeDate(annee, mois, jour, v)) throw EConvertError("Argument incorrect pour le codage de la date");
  return v;
}

bool TryEncodeDate(int annee, int mois, int jour, TDateTime& valeur) {
  // The order matters: JoursDansMois indexes its table by month and is reached only once the month
  // is known to be valid.
  if (annee < 1 || annee > 9999 || mois < 1 || mois > 12 || jour < 1 || jour > JoursDansMois(annee, mois))
    return false;
  // Moves the count from 1970 to the origin of TDateTime: 01/01/1970 is 0 + 25569.
  valeur = static_cast<TDateTime>(JoursDepuisCivil(annee, mois, jour) + DecalageUnix);
  return true;
}

// Shares Decomposer with DecodeTime, so the two halves of one value are rounded together and agree
// on the day.
void DecodeDate(TDateTime valeur, int& annee, int& mois, int& jour) {
  int64_t jours = 0, ms = 0;
  if (!Decomposer(valeur, jours, ms)) {
    annee = mois = jour = 0;
    return;
  }
  CivilDepuisJours(jours - DecalageUnix, annee, mois, jour);
}

TDateTime EncodeTime(int heure, int minute, int seconde, int milliseconde) {
  TDateTime v = 0;
  if (!TryEncodeTime(heure, minute, seconde, milliseconde, v))
    throw EConvertError("Argument incorrect pour le codage de l'heure");
  return v;
}

bool TryEncodeTime(int heure, int minute, int seconde, int milliseconde, TDateTime& valeur) {
  if (heure < 0 || heure > 23 || minute < 0 || minute > 59 || seconde < 0 || seconde > 59 || milliseconde < 0 ||
      milliseconde > 999)
    return false;
  // At most 86399999, so the result stays below one day; 06:00 is 21600000 ms, a quarter of a day.
  const int64_t ms = ((heure * 60LL + minute) * 60 + seconde) * 1000 + milliseconde;
  valeur = static_cast<double>(ms) / static_cast<double>(MsParJour);
  return true;
}

void DecodeTime(TDateTime valeur, int& heure, int& minute, int& seconde, int& milliseconde) {
  int64_t jours = 0, ms = 0;
  if (!Decomposer(valeur, jours, ms)) {
    heure = minute = seconde = milliseconde = 0;
    return;
  }
  milliseconde = static_cast<int>(ms % 1000);
  seconde = static_cast<int>(ms / 1000 % 60);
  minute = static_cast<int>(ms / 60000 % 60);
  heure = static_cast<int>(ms / 3600000);
}

TDateTime StrToDate(const std::string& s) { return StrToDate(s, FormatSettings()); }

TDateTime StrToDate(const std::string& s, const TFormatSettings& reglages) {
  TDateTime v = 0;
  if (!TryStrToDate(s, v, reglages)) throw EConvertError(Format("'%s' n'est pas une date correcte", s));
  return v;
}

bool TryStrToDate(const std::string& s, TDateTime& valeur) { return TryStrToDate(s, valeur, FormatSettings()); }

// Parses into a local and writes valeur once the end of the text is reached, so a valid date
// followed by other text fails and leaves valeur alone.
bool TryStrToDate(const std::string& s, TDateTime& valeur, const TFormatSettings& reglages) {
  Lecteur l(s);
  TDateTime d = 0;
  if (!l.Date(reglages, d) || !l.Fin()) return false;
  valeur = d;
  return true;
}

TDateTime StrToDateTime(const std::string& s) { return StrToDateTime(s, FormatSettings()); }

TDateTime StrToDateTime(const std::string& s, const TFormatSettings& reglages) {
  TDateTime v = 0;
  if (!TryStrToDateTime(s, v, reglages))
    throw EConvertError(Format("'%s' n'est pas une date et heure correcte", s));
  return v;
}

bool TryStrToDateTime(const std::string& s, TDateTime& valeur) {
  return TryStrToDateTime(s, valeur, FormatSettings());
}

// Tries a date, then a date with time, then a time alone; valeur is written by the attempt that
// reads the whole text.
bool TryStrToDateTime(const std::string& s, TDateTime& valeur, const TFormatSettings& reglages) {
  TDateTime date = 0, heure = 0;
  {
    Lecteur l(s);
    if (l.Date(reglages, date)) {
      if (l.Fin()) {
        valeur = date;
        return true;
      }
      if (l.Heure(reglages, heure) && l.Fin()) {
        // Before 30/12/1899 the time still counts forward from midnight.
        valeur = date >= 0 ? date + heure : date - heure;
        return true;
      }
    }
  }
  // A new reader starts again at the beginning, since the failed attempt as a date has already
  // consumed part of the text.
  Lecteur l(s);
  if (l.Heure(reglages, heure) && l.Fin()) {
    valeur = heure;
    return true;
  }
  return false;
}

std::string DateToStr(TDateTime valeur) { return FormatDateTime(FormatSettings().ShortDateFormat, valeur); }

std::string DateTimeToStr(TDateTime valeur) { return FormatDateTime("c", valeur); }

std::string FormatDateTime(const std::string& format, TDateTime valeur) {
  return FormatDateTime(format, valeur, FormatSettings());
}

// Walks the format run by run on parts decoded once. A value that cannot be decoded is laid out
// with zero parts and raises nothing.
std::string FormatDateTime(const std::string& format, TDateTime valeur, const TFormatSettings& reglages) {
  int a, mo, j, h, mi, s, ms;
  DecodeDate(valeur, a, mo, j);
  DecodeTime(valeur, h, mi, s, ms);
  std::string r;
  // The last letter token. Separators and quoted text leave it unchanged, which is how the mm of
  // "hh:mm" still sees the hour before it; once read as minutes it becomes N, so a later mm is a
  // month again.
  char dernier = 0;
  for (size_t i = 0; i < format.size();) {
    const char c = format[i];
    if (c == '"' || c == '\'') {
      size_t fin = format.find(c, i + 1);
      // A quote left open copies the rest of the format; i then passes the end and the loop stops.
      if (fin == std::string::npos) fin = format.size();
      r.append(format, i + 1, fin - i - 1);
      i = fin + 1;
      continue;
    }
    if (c == '/') {
      r += reglages.DateSeparator;
      ++i;
      continue;
    }
    if (c == ':') {
      r += reglages.TimeSeparator;
      ++i;
      continue;
    }
    const char u = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    if (u < 'A' || u > 'Z') {
      r += c;
      ++i;
      continue;
    }
    // Measures the run of the same letter, upper and lower case mixed, since its length selects
    // the padding.
    size_t n = 1;
    while (i + n < format.size() && (format[i + n] == c || format[i + n] == u || format[i + n] == u - 'A' + 'a'))
      ++n;
    // "m" right after an hour is the minute, as in "hh:mm:ss".
    char jeton = (u == 'M' && dernier == 'H') ? 'N' : u;
    dernier = jeton;
    switch (jeton) {
      case 'Y': r += n <= 2 ? Chiffres(a % 100, 2) : Chiffres(a, 4); break;
      case 'M': r += n == 1 ? std::to_string(mo) : Chiffres(mo, 2); break;
      case 'D': r += n == 1 ? std::to_string(j) : Chiffres(j, 2); break;
      case 'H': r += n == 1 ? std::to_string(h) : Chiffres(h, 2); break;
      case 'N': r += n == 1 ? std::to_string(mi) : Chiffres(mi, 2); break;
      case 'S': r += n == 1 ? std::to_string(s) : Chiffres(s, 2); break;
      case 'Z': r += n < 3 ? std::to_string(ms) : Chiffres(ms, 3); break;
      case 'C':
        r += FormatDateTime(reglages.ShortDateFormat, valeur, reglages);
        // Tests the decoded parts and not the fraction, so a time that rounds to 0 ms counts as
        // midnight and is left out.
        if (h != 0 || mi != 0 || s != 0 || ms != 0) r += " " + FormatDateTime(reglages.LongTimeFormat, valeur, reglages);
        break;
      default: r.append(format, i, n); break;
    }
    i += n;
  }
  return r;
}

namespace {
TDateTime DepuisTm(const struct tm& l, int millisecondes) {
  TDateTime date, heure;
  // A date that cannot be encoded gives 0, the same result as a failed conversion to local time in
  // the callers.
  if (!TryEncodeDate(l.tm_year + 1900, l.tm_mon + 1, l.tm_mday, date)) return 0;
  // A leap second is shown as the last second of its minute.
  if (!TryEncodeTime(l.tm_hour, l.tm_min, l.tm_sec > 59 ? 59 : l.tm_sec, millisecondes, heure)) return date;
  return date + heure;
}
}  // namespace

TDateTime DateHeureDepuisInstant(const struct timespec& Instant) {
  // The local time of a second is read once: the log stamps its lines many times a second.
  thread_local time_t seconde = 0;
  thread_local struct tm l{};
  // lue tells an empty cache from one that holds second 0, and valide remembers a failed
  // conversion so that it is not tried again within the same second. Being per thread, the cache
  // needs no lock.
  thread_local bool lue = false, valide = false;
  if (!lue || Instant.tv_sec != seconde) {
    valide = localtime_r(&Instant.tv_sec, &l) != nullptr;
    seconde = Instant.tv_sec;
    lue = true;
  }
  if (!valide) return 0;
  // The milliseconds come from the instant at each call, outside the cache. They are truncated, so
  // they stay below 1000 and do not spill into the next second.
  return DepuisTm(l, static_cast<int>(Instant.tv_nsec / 1000000));
}

TDateTime Now() {
  struct timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  return DateHeureDepuisInstant(ts);
}

TDateTime DateHeureDepuisUnix(int64_t secondes) {
  time_t t = static_cast<time_t>(secondes);
  struct tm l{};
  if (localtime_r(&t, &l) == nullptr) return 0;
  return DepuisTm(l, 0);
}

bool IsLeapYear(int annee) { return EstBissextile(annee); }

int DaysInAMonth(int annee, int mois) {
  if (mois < 1 || mois > 12) throw ERangeError(Format("Mois hors limites (%d)", mois));
  return JoursDansMois(annee, mois);
}

int DayOfWeek(TDateTime valeur) {
  int64_t jours = 0, ms = 0;
  if (!Decomposer(valeur, jours, ms)) return 0;
  // Day 0, 30/12/1899, was a Saturday.
  const int64_t reste = (jours % 7 + 7) % 7;
  // Remainder 0 is Saturday and 1 Sunday, so only 0 has to be moved to 7. 01/01/1970 is day 25569,
  // remainder 5, a Thursday. The double modulo above makes negative days work: -1 gives 6, a
  // Friday.
  return reste == 0 ? 7 : static_cast<int>(reste);
}

TDateTime IncMonth(TDateTime valeur, int nombreMois) {
  int a, m, j, h, n, s, ms;
  DecodeDate(valeur, a, m, j);
  DecodeTime(valeur, h, n, s, ms);
  // DecodeDate reports an undecodable value by a year of 0, which no valid date has.
  if (a == 0) throw EConvertError("Argument incorrect pour le codage de la date");
  // Counts months from year 0 so that crossing years is plain arithmetic. For 31/01/2024 plus one
  // month rang is 24289, which gives year 2024 and month 2, and the day drops to 29.
  const int64_t rang = static_cast<int64_t>(a) * 12 + (m - 1) + nombreMois;
  // Rounds down for a negative rang, so that the month drawn from the remainder stays within 1 to
  // 12.
  const int64_t annee = rang >= 0 ? rang / 12 : (rang - 11) / 12;
  const int mois = static_cast<int>(rang - annee * 12) + 1;
  if (annee < 1 || annee > 9999) throw EConvertError("Argument incorrect pour le codage de la date");
  const int an = static_cast<int>(annee);
  const int jour = j < JoursDansMois(an, mois) ? j : JoursDansMois(an, mois);
  const TDateTime date = EncodeDate(an, mois, jour);
  const TDateTime heure = EncodeTime(h, n, s, ms);
  // Before 30/12/1899 the time still counts forward from midnight.
  return date >= 0 ? date + heure : date - heure;
}

namespace {
// Sunday comes first to match DayOfWeek, whose result can be passed to the name routines as it is;
// its 0 for an invalid date gives an empty name.
const char* const JoursLongs[7] = {"dimanche", "lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi"};
const char* const JoursCourts[7] = {"dim.", "lun.", "mar.", "mer.", "jeu.", "ven.", "sam."};
const char* const MoisLongs[12] = {"janvier", "février", "mars",      "avril",   "mai",      "juin",
                                   "juillet", "août",    "septembre", "octobre", "novembre", "décembre"};
const char* const MoisCourts[12] = {"janv.", "févr.", "mars", "avr.", "mai",  "juin",
                                    "juil.", "août",  "sept.", "oct.", "nov.", "déc."};
}  // namespace

std::string LongDayName(int jour) { return jour >= 1 && jour <= 7 ? JoursLongs[jour - 1] : ""; }
std::string ShortDayName(int jour) { return jour >= 1 && jour <= 7 ? JoursCourts[jour - 1] : ""; }
std::string LongMonthName(int mois) { return mois >= 1 && mois <= 12 ? MoisLongs[mois - 1] : ""; }
std::string ShortMonthName(int mois) { return mois >= 1 && mois <= 12 ? MoisCourts[mois - 1] : ""; }

// The platform's fixed layout: the value taken to 15 significant digits, then written with exactly
// `decimales` decimals (rounded half up on those digits, or completed with zeros). A value with more than 15
// integer digits keeps the general form with its exponent, as the platform does.
std::string FloatToStrFixe(long double valeur, int decimales) {
  if (!std::isfinite(valeur)) return FloatToStr(valeur);
  char tampon[64];
  std::snprintf(tampon, sizeof tampon, "%.14Le", valeur);
  const char* p = tampon;
  const bool negatif = *p == '-';
  if (negatif) ++p;
  std::string chiffres;
  for (; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') chiffres += *p;
  const int exposant = (*p == 'e') ? std::atoi(p + 1) + 1 : 1;  // valeur = 0.chiffres x 10^exposant
  // Past this test the integer part has at most 15 digits, so the cuts below stay within the 15
  // digits of chiffres.
  if (valeur != 0 && exposant > 15) return FloatToStr(valeur);

  std::string entier, fraction;
  if (exposant <= 0) {
    entier = "0";
    fraction = std::string(static_cast<size_t>(-exposant), '0') + chiffres;
  } else {
    entier = chiffres.substr(0, static_cast<size_t>(exposant));
    fraction = chiffres.substr(static_cast<size_t>(exposant));
  }
  const size_t d = decimales < 0 ? 0 : static_cast<size_t>(decimales);
  if (fraction.size() > d) {
    // Rounds on the decimal digits and not on the binary value: 2.675, stored slightly below,
    // reads 2.67500000000000 and gives 2.68 with two decimals.
    const bool retenue = fraction[d] >= '5';
    fraction.resize(d);
    if (retenue) {
      // Both parts are joined so that a carry can cross the separator: 9.996 with two decimals
      // gives "999", then "000", then "1000", split into "10" and "00".
      std::string tout = entier + fraction;
      size_t i = tout.size();
      while (i > 0 && tout[i - 1] == '9') tout[--i] = '0';
      if (i == 0) {
        tout.insert(tout.begin(), '1');
      } else {
        ++tout[i - 1];
      }
      // Split from the right, because the carry may have lengthened the integer part while the
      // number of decimals is fixed.
      entier = tout.substr(0, tout.size() - d);
      fraction = tout.substr(tout.size() - d);
    }
  } else {
    fraction.append(d - fraction.size(), '0');
  }
  // Tested after rounding, so -0.004 with two decimals gives a zero without sign.
  const bool nul = entier.find_first_not_of('0') == std::string::npos &&
                   fraction.find_first_not_of('0') == std::string::npos;
  std::string r = negatif && !nul ? "-" : "";
  r += entier;
  if (d > 0) r += FormatSettings().DecimalSeparator + fraction;
  return r;
}

}  // namespace kel
