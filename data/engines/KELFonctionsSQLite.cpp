// The Jet functions registered on SQLite connections, and the stored date-time form.
#include "data/engines/KELFonctionsSQLite.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "data/engines/LitterauxSQL.h"
#include "data/engines/TLiteConnection.h"
#include "foundation/Conversions.h"
#include "foundation/Utf8.h"

namespace kel {

namespace {

// ---- Dates --------------------------------------------------------------------------------------------

// Reads exactly n digits at s[p] into v and moves p past them.
bool LireChiffres(std::string_view s, size_t& p, size_t n, int& v) {
  if (s.size() - p < n) return false;
  v = 0;
  for (size_t i = 0; i < n; ++i) {
    const char c = s[p + i];
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  p += n;
  return true;
}

bool Lire(std::string_view s, size_t& p, char attendu) {
  if (p >= s.size() || s[p] != attendu) return false;
  ++p;
  return true;
}

// "hh:nn[:ss[.zzz]]" from p to the end of s.
bool LireHeure(std::string_view s, size_t p, TDateTime& valeur) {
  int h = 0, n = 0, sec = 0, ms = 0;
  if (!LireChiffres(s, p, 2, h) || !Lire(s, p, ':') || !LireChiffres(s, p, 2, n)) return false;
  if (p < s.size()) {
    if (!Lire(s, p, ':') || !LireChiffres(s, p, 2, sec)) return false;
    if (p < s.size()) {
      if (!Lire(s, p, '.')) return false;
      const size_t debut = p;
      while (p < s.size() && s[p] >= '0' && s[p] <= '9') ++p;
      if (p == debut || p != s.size()) return false;
      ms = std::atoi(std::string(s.substr(debut, std::min<size_t>(3, p - debut))).c_str());
      for (size_t k = p - debut; k < 3; ++k) ms *= 10;
    }
  }
  return TryEncodeTime(h, n, sec, ms, valeur);
}

// A date and a time of day as one value (before 30/12/1899 the time counts away from zero, as the
// platform composes them).
TDateTime Composer(TDateTime date, TDateTime heure) { return date < 0 ? date - heure : date + heure; }

// The date of a function argument: a number of days, or a text in one of the forms read.
bool DateArgument(sqlite3_value* v, TDateTime& valeur) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: valeur = sqlite3_value_double(v); return true;
    case SQLITE_TEXT:
      return KELFonctionsSQLite::LireDateHeure(reinterpret_cast<const char*>(sqlite3_value_text(v)), valeur);
    default: return false;
  }
}

// "yyyy-mm-dd hh:nn:ss" of EcrireDateHeure, in a buffer of the caller's: a query's dates pass here for every
// row, and the text is longer than a string holds without taking memory.
using TTexteDateHeure = std::array<char, 19>;
// "%.4d-%.2d-%.2d %.2d:%.2d:%.2d" written digit by digit: the parts are never negative and the year has at most
// four digits.
void EcrireDateHeureDans(int a, int m, int j, int h, int n, int s, TTexteDateHeure& Texte) {
  const auto chiffres = [&Texte](size_t Debut, int Valeur, size_t Largeur) {
    for (size_t i = Largeur; i-- > 0; Valeur /= 10) Texte[Debut + i] = static_cast<char>('0' + Valeur % 10);
  };
  chiffres(0, a, 4);
  Texte[4] = '-';
  chiffres(5, m, 2);
  Texte[7] = '-';
  chiffres(8, j, 2);
  Texte[10] = ' ';
  chiffres(11, h, 2);
  Texte[13] = ':';
  chiffres(14, n, 2);
  Texte[16] = ':';
  chiffres(17, s, 2);
}

void EcrireDateHeureDans(TDateTime Valeur, TTexteDateHeure& Texte) {
  int a = 0, m = 0, j = 0, h = 0, n = 0, s = 0, ms = 0;
  DecodeDate(Valeur, a, m, j);
  DecodeTime(Valeur, h, n, s, ms);
  EcrireDateHeureDans(a, m, j, h, n, s, Texte);
}

void ResultatTexte(sqlite3_context* ctx, const std::string& texte) {
  sqlite3_result_text(ctx, texte.data(), static_cast<int>(texte.size()), SQLITE_TRANSIENT);
}

// The stored value of a date-time: 0 for the empty date-time, else its ISO text.
void ResultatDate(sqlite3_context* ctx, TDateTime valeur) {
  if (valeur == 0) return sqlite3_result_int(ctx, 0);
  TTexteDateHeure texte;
  EcrireDateHeureDans(valeur, texte);
  sqlite3_result_text(ctx, texte.data(), static_cast<int>(texte.size()), SQLITE_TRANSIENT);
}

std::string Texte(sqlite3_value* v) {
  const unsigned char* t = sqlite3_value_text(v);
  return t == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(t),
                                                    static_cast<size_t>(sqlite3_value_bytes(v)));
}

bool UnArgumentNull(int argc, sqlite3_value** argv) {
  for (int i = 0; i < argc; ++i) {
    if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return true;
  }
  return false;
}

// Lower case of A-Z and of the Latin-1 capitals À to Þ (× excepted), the counterpart of AnsiUpperCase.
std::string MinusculesLatines(std::string_view s) {
  std::string r;
  r.reserve(s.size());
  for (size_t p = 0; p < s.size();) {
    char32_t c = utf8::Lire(s, p);
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) c += 0x20;
    utf8::Ajouter(r, c);
  }
  return r;
}

// Jet's Val: leading blanks skipped, then the longest number (sign, digits, one ".", exponent).
double Val(const std::string& texte) {
  std::string nombre;
  size_t p = 0;
  while (p < texte.size() && (texte[p] == ' ' || texte[p] == '\t')) ++p;
  if (p < texte.size() && (texte[p] == '-' || texte[p] == '+')) nombre += texte[p++];
  bool point = false;
  for (; p < texte.size(); ++p) {
    const char c = texte[p];
    if (c >= '0' && c <= '9') nombre += c;
    else if (c == '.' && !point) nombre += c, point = true;
    else if (c != ' ') break;
  }
  if (p < texte.size() && (texte[p] == 'e' || texte[p] == 'E')) {
    std::string exposant = "e";
    size_t q = p + 1;
    if (q < texte.size() && (texte[q] == '-' || texte[q] == '+')) exposant += texte[q++];
    const size_t chiffres = q;
    while (q < texte.size() && texte[q] >= '0' && texte[q] <= '9') exposant += texte[q++];
    if (q > chiffres) nombre += exposant;
  }
  return std::strtod(nombre.c_str(), nullptr);
}

void ResultatNombre(sqlite3_context* ctx, double valeur) {
  if (std::nearbyint(valeur) == valeur && std::fabs(valeur) < 9.2e18) {
    sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(valeur));
  } else {
    sqlite3_result_double(ctx, valeur);
  }
}

// ---- The functions ------------------------------------------------------------------------------------

void FnLen(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(utf8::Longueur(Texte(argv[0]))));
}

void FnUCase(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  ResultatTexte(ctx, AnsiUpperCase(Texte(argv[0])));
}

void FnLCase(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  ResultatTexte(ctx, MinusculesLatines(Texte(argv[0])));
}

// MID(text, start[, length]): characters counted from 1.
void FnMid(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (UnArgumentNull(argc, argv)) return sqlite3_result_null(ctx);
  const std::string texte = Texte(argv[0]);
  const int64_t debut = std::max<int64_t>(1, sqlite3_value_int64(argv[1]));
  const int64_t longueur = argc > 2 ? std::max<int64_t>(0, sqlite3_value_int64(argv[2]))
                                    : std::numeric_limits<int64_t>::max();
  ResultatTexte(ctx, utf8::Milieu(texte, static_cast<size_t>(debut - 1), static_cast<size_t>(longueur)));
}

// LEFT(text, n) and RIGHT(text, n), registered as JET_LEFT and JET_RIGHT: characters, not bytes.
void FnGaucheDroite(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (UnArgumentNull(argc, argv)) return sqlite3_result_null(ctx);
  const std::string texte = Texte(argv[0]);
  const size_t longueur = utf8::Longueur(texte);
  const size_t n = static_cast<size_t>(std::clamp<int64_t>(sqlite3_value_int64(argv[1]), 0,
                                                           static_cast<int64_t>(longueur)));
  const bool droite = sqlite3_user_data(ctx) != nullptr;
  ResultatTexte(ctx, utf8::Milieu(texte, droite ? longueur - n : 0, n));
}

// YEAR .. SECOND: sqlite3_user_data tells which part.
void FnPartieDate(sqlite3_context* ctx, int, sqlite3_value** argv) {
  TDateTime valeur = 0;
  if (!DateArgument(argv[0], valeur)) return sqlite3_result_null(ctx);
  int a = 0, m = 0, j = 0, h = 0, n = 0, s = 0, ms = 0;
  DecodeDate(valeur, a, m, j);
  DecodeTime(valeur, h, n, s, ms);
  const int parties[] = {a, m, j, h, n, s};
  const auto partie = reinterpret_cast<intptr_t>(sqlite3_user_data(ctx));
  sqlite3_result_int(ctx, parties[partie]);
}

// DATESERIAL(y, m, d): months and days outside their range carry over, as in Jet.
void FnDateSerial(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (UnArgumentNull(argc, argv)) return sqlite3_result_null(ctx);
  int64_t annee = sqlite3_value_int64(argv[0]);
  const int64_t mois = sqlite3_value_int64(argv[1]) - 1;
  annee += mois >= 0 ? mois / 12 : (mois - 11) / 12;
  const int64_t moisNormal = ((mois % 12) + 12) % 12 + 1;
  const int64_t jour = sqlite3_value_int64(argv[2]);
  // A day of the month itself (every line of an entry query asks for one): its text written from the parts,
  // which are the decoded parts of that date; the zero date keeps its own result.
  if (annee >= 1 && annee <= 9999 && jour >= 1 &&
      jour <= DaysInAMonth(static_cast<int>(annee), static_cast<int>(moisNormal)) &&
      !(annee == 1899 && moisNormal == 12 && jour == 30)) {
    TTexteDateHeure texte;
    EcrireDateHeureDans(static_cast<int>(annee), static_cast<int>(moisNormal), static_cast<int>(jour), 0, 0, 0, texte);
    return sqlite3_result_text(ctx, texte.data(), static_cast<int>(texte.size()), SQLITE_TRANSIENT);
  }
  TDateTime premier = 0;
  if (!TryEncodeDate(static_cast<int>(annee), static_cast<int>(moisNormal), 1, premier)) {
    return sqlite3_result_null(ctx);
  }
  ResultatDate(ctx, premier + static_cast<double>(jour - 1));
}

void FnTimeSerial(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (UnArgumentNull(argc, argv)) return sqlite3_result_null(ctx);
  const int64_t secondes =
      sqlite3_value_int64(argv[0]) * 3600 + sqlite3_value_int64(argv[1]) * 60 + sqlite3_value_int64(argv[2]);
  ResultatDate(ctx, static_cast<double>(secondes) / 86400.0);
}

void FnDateValue(sqlite3_context* ctx, int, sqlite3_value** argv) {
  TDateTime valeur = 0;
  if (!DateArgument(argv[0], valeur)) {
    if (sqlite3_value_type(argv[0]) != SQLITE_TEXT || !TryStrToDate(Trim(Texte(argv[0])), valeur)) {
      return sqlite3_result_null(ctx);
    }
  }
  ResultatDate(ctx, std::trunc(valeur));
}

void FnNz(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) != SQLITE_NULL) return sqlite3_result_value(ctx, argv[0]);
  if (argc > 1) return sqlite3_result_value(ctx, argv[1]);
  sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);
}

void FnVal(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  ResultatNombre(ctx, Val(Texte(argv[0])));
}

// INT rounds down and keeps the kind of its argument, as Jet's does: a whole number stays one, any other
// value gives a real, so that "SUM(INT(x * 100 + 0.5)) / 100" divides as reals and keeps its cents.
// CINT and CLNG round half to even, as Jet does.
void FnInt(sqlite3_context* ctx, int, sqlite3_value** argv) {
  switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL: return sqlite3_result_null(ctx);
    case SQLITE_INTEGER: return sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
    default: return sqlite3_result_double(ctx, std::floor(sqlite3_value_double(argv[0])));
  }
}

void FnCInt(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(std::nearbyint(sqlite3_value_double(argv[0]))));
}

void FnCDbl(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  sqlite3_result_double(ctx, sqlite3_value_double(argv[0]));
}

void FnCStr(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  ResultatTexte(ctx, Texte(argv[0]));
}

void FnNow(sqlite3_context* ctx, int, sqlite3_value**) { ResultatTexte(ctx, KELFonctionsSQLite::EcrireDateHeure(Now())); }

// Whole seconds since 30/12/1899 00:00 (before that day the time of day counts away from zero).
int64_t SecondesAbsolues(TDateTime valeur) {
  const double jour = std::trunc(valeur);
  return static_cast<int64_t>(jour) * 86400 + std::llround(std::fabs(valeur - jour) * 86400.0);
}

int64_t DivisionEntiere(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// DATEDIFF(interval, date1, date2): how many boundaries of the interval lie between the two dates, as Jet
// counts them ("yyyy", "q", "m", "y" or "d", "h", "n", "s"); NULL for another interval or an unreadable date.
void FnDateDiff(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  TDateTime d1 = 0, d2 = 0;
  if (UnArgumentNull(argc, argv) || !DateArgument(argv[1], d1) || !DateArgument(argv[2], d2)) {
    return sqlite3_result_null(ctx);
  }
  const std::string intervalle = LowerCase(Trim(Texte(argv[0])));
  const int64_t s1 = SecondesAbsolues(d1), s2 = SecondesAbsolues(d2);
  const auto unites = [&](int64_t taille) { return DivisionEntiere(s2, taille) - DivisionEntiere(s1, taille); };
  int a1 = 0, m1 = 0, j1 = 0, a2 = 0, m2 = 0, j2 = 0;
  DecodeDate(d1, a1, m1, j1);
  DecodeDate(d2, a2, m2, j2);
  if (intervalle == "s") return sqlite3_result_int64(ctx, s2 - s1);
  if (intervalle == "n") return sqlite3_result_int64(ctx, unites(60));
  if (intervalle == "h") return sqlite3_result_int64(ctx, unites(3600));
  if (intervalle == "d" || intervalle == "y") return sqlite3_result_int64(ctx, unites(86400));
  if (intervalle == "m") return sqlite3_result_int64(ctx, (a2 * 12 + m2) - (a1 * 12 + m1));
  if (intervalle == "q") return sqlite3_result_int64(ctx, (a2 * 4 + (m2 - 1) / 3) - (a1 * 4 + (m1 - 1) / 3));
  if (intervalle == "yyyy") return sqlite3_result_int64(ctx, a2 - a1);
  sqlite3_result_null(ctx);
}

// FORMAT(value, layout) for the date-time layouts the statements use ("dd/mm/yyyy hh:mm:ss"): a value read
// as a date-time is written with the layout; with a layout naming no date or time part, or a value that is
// no date-time, the value's own text.
void FnFormat(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  const std::string disposition = argc > 1 ? Texte(argv[1]) : std::string();
  TDateTime valeur = 0;
  const bool partieDate = disposition.find_first_of("dDmMyYhHnNsS") != std::string::npos;
  if (!partieDate || !DateArgument(argv[0], valeur)) return ResultatTexte(ctx, Texte(argv[0]));
  ResultatTexte(ctx, FormatDateTime(disposition, valeur));
}

}  // namespace

// ---- KELFonctionsSQLite -------------------------------------------------------------------------------

void KELFonctionsSQLite::Enregistrer(sqlite3* Db) {
  using TFonction = void (*)(sqlite3_context*, int, sqlite3_value**);
  struct TDefinition {
    const char* Nom;
    int NbArguments;
    TFonction Fonction;
    intptr_t Donnee;
    bool Deterministe;
  };
  static const TDefinition Definitions[] = {
      {"LEN", 1, FnLen, 0, true},          {"UCASE", 1, FnUCase, 0, true},
      {"LCASE", 1, FnLCase, 0, true},      {"MID", 2, FnMid, 0, true},
      {"MID", 3, FnMid, 0, true},          {"YEAR", 1, FnPartieDate, 0, true},
      {"MONTH", 1, FnPartieDate, 1, true}, {"DAY", 1, FnPartieDate, 2, true},
      {"HOUR", 1, FnPartieDate, 3, true},  {"MINUTE", 1, FnPartieDate, 4, true},
      {"SECOND", 1, FnPartieDate, 5, true}, {"DATESERIAL", 3, FnDateSerial, 0, true},
      {"TIMESERIAL", 3, FnTimeSerial, 0, true}, {"DATEVALUE", 1, FnDateValue, 0, true},
      {"NZ", 1, FnNz, 0, true},            {"NZ", 2, FnNz, 0, true},
      {"VAL", 1, FnVal, 0, true},          {"INT", 1, FnInt, 0, true},
      {"CINT", 1, FnCInt, 0, true},        {"CLNG", 1, FnCInt, 0, true},
      {"CDBL", 1, FnCDbl, 0, true},        {"CSTR", 1, FnCStr, 0, true},
      {"NOW", 0, FnNow, 0, false},         {"JET_LEFT", 2, FnGaucheDroite, 0, true},
      {"JET_RIGHT", 2, FnGaucheDroite, 1, true}, {"DATEDIFF", 3, FnDateDiff, 0, true},
      {"FORMAT", 2, FnFormat, 0, true}};
  for (const TDefinition& d : Definitions) {
    const int drapeaux = SQLITE_UTF8 | (d.Deterministe ? SQLITE_DETERMINISTIC : 0);
    const int rc = sqlite3_create_function_v2(Db, d.Nom, d.NbArguments, drapeaux, reinterpret_cast<void*>(d.Donnee),
                                              d.Fonction, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) LeverErreurSQLite(sqlite3_errmsg(Db), rc);
  }
}

bool KELFonctionsSQLite::LireDateHeure(std::string_view Texte, TDateTime& Valeur) {
  const std::string_view s = Texte;
  size_t p = 0;
  int a = 0, m = 0, j = 0;
  TDateTime date = 0, heure = 0;
  // "hh:nn[:ss]": a time of day alone.
  if (s.size() >= 5 && s[2] == ':') {
    if (!LireHeure(s, 0, heure)) return false;
    Valeur = heure;
    return true;
  }
  if (s.size() >= 10 && s[4] == '-') {
    if (!LireChiffres(s, p, 4, a) || !Lire(s, p, '-') || !LireChiffres(s, p, 2, m) || !Lire(s, p, '-') ||
        !LireChiffres(s, p, 2, j)) {
      return false;
    }
  } else if (s.size() >= 10 && (s[2] == '-' || s[2] == '/') && s[5] == s[2]) {
    const char separateur = s[2];
    if (!LireChiffres(s, p, 2, j) || !Lire(s, p, separateur) || !LireChiffres(s, p, 2, m) ||
        !Lire(s, p, separateur) || !LireChiffres(s, p, 4, a)) {
      return false;
    }
  } else {
    return false;
  }
  if (!TryEncodeDate(a, m, j, date)) return false;
  if (p < s.size()) {
    if (s[p] != ' ' && s[p] != 'T') return false;
    if (!LireHeure(s, p + 1, heure)) return false;
  }
  Valeur = Composer(date, heure);
  return true;
}

std::string KELFonctionsSQLite::EcrireDateHeure(TDateTime Valeur) {
  TTexteDateHeure texte;
  EcrireDateHeureDans(Valeur, texte);
  return std::string(texte.data(), texte.size());
}

std::string KELFonctionsSQLite::LitteralDateHeure(TDateTime Valeur) {
  if (Valeur == 0) return "0";
  return "DATETIME('" + EcrireDateHeure(Valeur) + "')";
}

void KELFonctionsSQLite::RenommerGaucheDroite(std::string& Requete) {
  // Most statements name neither function: nothing to walk then.
  bool candidat = false;
  for (size_t i = 0; i < Requete.size() && !candidat; ++i)
    candidat = litteraux::EstA(Requete, i, "LEFT") || litteraux::EstA(Requete, i, "RIGHT");
  if (!candidat) return;
  litteraux::TLitteral litteral;
  std::string resultat;
  resultat.reserve(Requete.size() + 8);
  for (size_t i = 0; i < Requete.size(); ++i) {
    const char c = Requete[i];
    if (litteral.Ouvert == 0 && !litteraux::EstGuillemet(c)) {
      const bool debutMot = i == 0 || !(std::isalnum(static_cast<unsigned char>(Requete[i - 1])) ||
                                        Requete[i - 1] == '_' || Requete[i - 1] == '.');
      for (std::string_view mot : {std::string_view("LEFT"), std::string_view("RIGHT")}) {
        if (!debutMot || !litteraux::EstA(Requete, i, mot)) continue;
        size_t j = i + mot.size();
        while (j < Requete.size() && (Requete[j] == ' ' || Requete[j] == '\t')) ++j;
        // Only a call: LEFT JOIN and a column named LEFTOVER stay as they are.
        if (j < Requete.size() && Requete[j] == '(') {
          resultat += "JET_";
          break;
        }
      }
    }
    litteral.Lire(c);
    resultat += c;
  }
  Requete = std::move(resultat);
}

}  // namespace kel
