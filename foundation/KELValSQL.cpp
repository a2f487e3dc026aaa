// SQL literals of the Jet dialect and the dialect-independent forms.
#include "foundation/KELValSQL.h"

#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/log/U_KELException.h"

namespace kel {

namespace {


// Optional sign then digits; with decimale, at most one "." among them. At least one digit.
bool EstNombreSimple(const std::string& s, bool decimale) {
  size_t i = (!s.empty() && (s[0] == '+' || s[0] == '-')) ? 1 : 0;
  bool chiffre = false, point = false;
  for (; i < s.size(); ++i) {
    if (std::isdigit(static_cast<unsigned char>(s[i]))) {
      chiffre = true;
    } else if (decimale && s[i] == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return chiffre;
}

[[noreturn]] void RefuserNombre(const std::string& valeur) {
  throw EConvertError(Format("'%s' n'est pas une valeur numérique correcte", valeur));
}

std::string RemplacerPremier(std::string s, char ancien, char nouveau) {
  const size_t p = s.find(ancien);
  if (p != std::string::npos) s[p] = nouveau;
  return s;
}

}  // namespace

// ---- Text forms ------------------------------------------------------------------------------------

std::string KELValSQL::Booleen(const std::string& valeur) const {
  return Booleen(!(valeur.empty() || valeur == "0" || valeur == "Faux"));
}

std::string KELValSQL::Reel(const std::string& valeur) const { return Reel(static_cast<long double>(StrToFloat(valeur))); }

std::string KELValSQL::LaDate(const std::string& valeur) const { return LaDate(StrToDate(valeur)); }

std::string KELValSQL::Heure(const std::string& valeur) const { return Heure(StrToDate(valeur)); }

std::string KELValSQL::Valeur(const std::string& valeur, TFieldType typeValeur) const {
  switch (typeValeur) {
    case ftString:
    case ftMemo:
    case ftWideMemo: return Texte(valeur);
    case ftBoolean: return Booleen(valeur);
    case ftFloat: return Reel(valeur);
    case ftDate: return LaDate(valeur);
    case ftTime: return Heure(valeur);
    case ftDateTime: return DateHeure(valeur);
    default:
      if (!EstNombreSimple(valeur, true)) RefuserNombre(valeur);
      return valeur;
  }
}

// ---- Common forms ----------------------------------------------------------------------------------

std::string KELValSQL::BooleenFrancais(bool valeur) { return valeur ? "VRAI" : "FAUX"; }

std::string KELValSQL::Monnaie(Currency valeur) {
  const char separateur = FormatSettings().DecimalSeparator;
  std::string r = FloatToStr(static_cast<long double>(valeur.Brut()) / Currency::Echelle);
  return separateur == '.' ? r : RemplacerPremier(r, separateur, '.');
}

std::string KELValSQL::Double(double valeur) {
  const char separateur = FormatSettings().DecimalSeparator;
  std::string r = FloatToStr(valeur);
  for (char& c : r)
    if (c == separateur) c = '.';
  return r;
}

std::string KELValSQL::ValeurChamp(TFieldType typeChamp, const std::string& valeur) {
  switch (typeChamp) {
    case ftString:
    case ftWideString: return QuotedStr(valeur);
    case ftMemo:
    case ftWideMemo: return QuotedStr(KELMemo::Formater(valeur));
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc: {
      const std::string t = Trim(valeur);
      if (t.empty()) return "NULL";
      if (!EstNombreSimple(t, false)) RefuserNombre(valeur);
      return t;
    }
    case ftBoolean: {
      const std::string t = UpperCase(valeur);
      if (t.empty() || t == "FAUX" || t == "FALSE") return "FALSE";
      if (t == "VRAI" || t == "TRUE") return "TRUE";
      int64_t entier = 0;
      if (TryStrToInt64(t, entier)) return entier == 0 ? "FALSE" : "TRUE";
      throw EConvertError(Format("'%s' n'est pas une valeur booléenne correcte", valeur));
    }
    case ftFloat:
    case ftCurrency:
    case ftBCD:
      if (Trim(valeur).empty()) return "NULL";
      return Double(StrToFloat(valeur));
    case ftDate:
    case ftDateTime: {
      const TDateTime v = valeur.empty() ? 0 : StrToDateTime(valeur);
      int a, m, j, h, n, s, ms;
      DecodeDate(v, a, m, j);
      DecodeTime(v, h, n, s, ms);
      if (a == 1899 && m == 12 && j == 30) a = m = j = 0;
      const bool dateNulle = a == 0 && m == 0 && j == 0;
      const bool heureNulle = h == 0 && n == 0 && s == 0;
      if (dateNulle && heureNulle) return "0";
      if (dateNulle) return Format("TIMESERIAL(%d,%d,%d)", h, n, s);
      if (heureNulle) return Format("DATESERIAL(%d,%d,%d)", a, m, j);
      return "'" + FormatDateTime("dd-mm-yyyy hh:mm:ss", v) + "'";
    }
    default: return QuotedStr(valeur);
  }
}

// ---- Jet dialect -----------------------------------------------------------------------------------

const KELValSQL& KELValSQLJet::Instance() {
  static const KELValSQLJet instance;
  return instance;
}

std::string KELValSQLJet::Booleen(bool valeur) const { return valeur ? "TRUE" : "FALSE"; }

std::string KELValSQLJet::Texte(const std::string& valeur) const {
  std::string r = "\"";
  for (char c : valeur) {
    if (c == '"') r += '"';
    r += c;
  }
  r += '"';
  return r;
}

std::string KELValSQLJet::Reel(long double valeur) const { return RemplacerPremier(FloatToStr(valeur), ',', '.'); }

std::string KELValSQLJet::LaDate(TDateTime valeur) const {
  int a, m, j;
  DecodeDate(valeur, a, m, j);
  // "DATESERIAL(a, m, j)" written without the format (a run writes thousands of dates).
  std::string r;
  r.reserve(24);
  r = "DATESERIAL(";
  r += std::to_string(a);
  r += ", ";
  r += std::to_string(m);
  r += ", ";
  r += std::to_string(j);
  r += ')';
  return r;
}

std::string KELValSQLJet::Heure(TDateTime valeur) const {
  int h, n, s, ms;
  DecodeTime(valeur, h, n, s, ms);
  return Format("TIMESERIAL(%d, %d, %d)", h, n, s);
}

std::string KELValSQLJet::DateHeure(TDateTime valeur) const {
  return Format("%s + %s", LaDate(valeur), Heure(valeur));
}

std::string KELValSQLJet::DateHeure(const std::string& valeur) const {
  return Format("%s + %s", LaDate(valeur), Heure(valeur));
}

}  // namespace kel
