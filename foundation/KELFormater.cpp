// Display formats and rounding. A number to show is first rounded to the decimals of its kind, laid out in
// fixed notation from its 15 significant digits (so binary noise never reaches the text), then given its
// kind's treatment: zero text, whole units, thousands blanks, accounting parentheses. Amounts given as
// Currency take the same steps on their exact digits.
#include "foundation/KELFormater.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "foundation/Conversions.h"
#include "foundation/FormatSettings.h"
#include "foundation/KELChaine.h"
#include "foundation/Utf8.h"

namespace kel {

// Start-up values of the options.
bool OptionSansCentimes = false;
int32_t NbDecimalesMonetaires = 2;
bool OptionSeparateurMilliers = true;
bool OptionZeroNumerique = false;
bool OptionNegatifParentheses = true;

namespace {

const char* const MessageFormatage = "Paramètre incorrect dans le formatage de chaine !";
const char* const MessageDepassement = "Dépassement de capacité d'un entier";
// 2^63: the first magnitude a 64-bit integer cannot hold.
constexpr double LimiteEntier64 = 9223372036854775808.0;

char Separateur() { return FormatSettings().DecimalSeparator; }

// The separator and n zeros; nothing without decimals.
std::string ZerosDecimaux(int n) { return n > 0 ? std::string(1, Separateur()) + std::string(n, '0') : ""; }

int DecimalesDuType(TKELTypeChamp fmt) {
  switch (fmt) {
    case ktc4Decimales:
    case ktc4DecimalesSansZeros: return 4;
    case ktc3DecimalesSansZeros: return 3;
    case ktc5Decimales: return 5;
    default: return NbDecimalesMonetaires < 0 ? 0 : NbDecimalesMonetaires;
  }
}

bool EstSansCentimes(TKELTypeChamp fmt) {
  return fmt == ktcMonnetaireSansZeroEtCts || fmt == ktcMonnetaireSansCts || fmt == ktcMonnetaireSansZeroEtCtsCpt ||
         fmt == ktcMonnetaireSansCtsCpt;
}

bool EstComptable(TKELTypeChamp fmt) { return fmt >= ktcMonnetaireCpt && fmt <= ktcMonnetaireSansCtsCpt; }

std::string TexteZero(TKELTypeChamp fmt) { return OptionZeroNumerique ? "0" : KELFormater::Zero(fmt); }

TKELTypeChamp TypeApplique(TKELTypeChamp fmt) {
  return OptionSansCentimes ? KELFormater::EstFormatMonnetaireSansCts(fmt) : fmt;
}


// An amount with exactly `decimales` decimals, from its own digits.
std::string TexteMontant(Currency valeur, int decimales) {
  const int64_t brut = valeur.Brut();
  const uint64_t grandeur = brut < 0 ? 0 - static_cast<uint64_t>(brut) : static_cast<uint64_t>(brut);
  const uint64_t echelle = static_cast<uint64_t>(Currency::Echelle);
  std::string r = brut < 0 ? "-" : "";
  r += std::to_string(grandeur / echelle);
  if (decimales > 0) {
    char quatre[8];
    std::snprintf(quatre, sizeof quatre, "%04llu", static_cast<unsigned long long>(grandeur % echelle));
    std::string fraction = quatre;
    if (decimales < 4) {
      fraction.resize(static_cast<size_t>(decimales));
    } else {
      fraction.append(static_cast<size_t>(decimales - 4), '0');
    }
    r += Separateur() + fraction;
  }
  return r;
}

// A blank before every third digit leftwards from the decimal separator, when a digit precedes it.
std::string GrouperMilliers(const std::string& t) {
  const size_t fin = std::min(t.find(Separateur()), t.size());
  std::string r;
  int n = 0;
  for (size_t i = fin; i-- > 0;) {
    r.insert(r.begin(), t[i]);
    if (++n % 3 == 0 && i > 0 && t[i - 1] >= '0' && t[i - 1] <= '9') r.insert(r.begin(), ' ');
  }
  return r + t.substr(fin);
}

// The last steps of the layout, from the value already rounded to the decimals of its kind and its fixed
// text: a real or an amount alike.
template <typename T>
std::string Finir(TKELTypeChamp fmt, T v, std::string texte, T demi, T mille) {
  const bool sousUnDemi = -demi < v && v < demi;
  if (v == T{} || (sousUnDemi && (fmt == ktcMonnetaireSansZeroEtCts || fmt == ktcMonnetaireSansZeroEtCtsCpt)))
    return TexteZero(fmt);
  if (fmt == ktcPourcentage && (v > mille || v < -mille)) return "N/S";
  // The fixed text already carries exactly the kind's decimals, as the completed kinds require.
  bool negative = v < T{};
  if (EstSansCentimes(fmt)) {
    const int64_t entier = KELFormater::Arrondi(v);
    texte = std::to_string(entier);
    negative = entier < 0;
  }
  if (OptionSeparateurMilliers && texte.size() <= 15) texte = GrouperMilliers(texte);
  if (EstComptable(fmt) && negative && OptionNegatifParentheses) {
    std::erase(texte, '-');
    texte = "(" + texte + ")";
  }
  return texte;
}

// Lays out a date through a mask in which day and month names ("ddd", "dddd", "mmm", "mmmm") stand beside
// the tokens of FormatDateTime; the names are those of the French settings.
std::string FormaterDateAvecNoms(const std::string& masque, TDateTime date) {
  int a, m, j;
  DecodeDate(date, a, m, j);
  std::string f;
  for (size_t i = 0; i < masque.size();) {
    const char c = masque[i];
    if (c == '"' || c == '\'') {
      size_t fin = masque.find(c, i + 1);
      fin = fin == std::string::npos ? masque.size() : fin + 1;
      f.append(masque, i, fin - i);
      i = fin;
      continue;
    }
    const char u = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    if (u != 'M' && u != 'D') {
      f += c;
      ++i;
      continue;
    }
    size_t n = 1;
    while (i + n < masque.size() && (masque[i + n] == u || masque[i + n] == u - 'A' + 'a')) ++n;
    std::string nom;
    if (u == 'M' && n >= 3) nom = n == 3 ? ShortMonthName(m) : LongMonthName(m);
    if (u == 'D' && (n == 3 || n == 4)) nom = n == 3 ? ShortDayName(DayOfWeek(date)) : LongDayName(DayOfWeek(date));
    if (nom.empty()) {
      f.append(masque, i, n);
    } else {
      f += '"' + nom + '"';
    }
    i += n;
  }
  return FormatDateTime(f, date);
}

std::string AppliquerMasqueDate(const std::string& valeur, const std::string& masque) {
  std::string texteDate;
  double serie = 0;
  if (TryStrToFloat(valeur, serie)) {
    if (serie == 0) return "";
    texteDate = FormatDateTime("dd/mm/yyyy", serie);
  } else {
    texteDate = valeur;
  }
  TDateTime date = 0;
  if (!TryStrToDate(texteDate, date)) throw EConvertError("Format de date incorrect !");
  // The digits are taken by position: a date written in a shorter form ("1/3/24") is brought to the layout
  // dd/mm/yyyy first.
  texteDate = FormatDateTime("dd/mm/yyyy", date);
  const std::string jour = texteDate.substr(0, 2), mois = texteDate.substr(3, 2);
  std::string annee = texteDate.substr(6, 4);
  size_t nbA = static_cast<size_t>(std::count(masque.begin(), masque.end(), 'a'));
  if (nbA > 4) nbA = 4;
  if (nbA == 2) annee = annee.substr(2);
  // Month names ("mmm", "mmmm") are kept as tokens; every other a, j and m becomes the next digit of its part.
  std::string f;
  size_t iA = 0, iJ = 0, iM = 0;
  for (size_t i = 0; i < masque.size();) {
    if (masque.compare(i, 4, "mmmm") == 0 || masque.compare(i, 3, "mmm") == 0) {
      const size_t n = masque.compare(i, 4, "mmmm") == 0 ? 4 : 3;
      f.append(masque, i, n);
      i += n;
      continue;
    }
    const char c = masque[i++];
    if (c == 'a') {
      f += annee[iA++ % nbA];
    } else if (c == 'j') {
      f += jour[iJ++ % 2];
    } else if (c == 'm') {
      f += mois[iM++ % 2];
    } else {
      f += c;
    }
  }
  return FormaterDateAvecNoms(f, date);
}

std::string AppliquerMasqueTexte(const std::string& valeur, const std::string& masque) {
  std::string m;
  for (char c : masque) {
    if (c == '"') {
      m += "  ";
    } else if (c == '~') {
      m += "   ";
    } else if (c == '_') {
      m += "     ";
    } else {
      m += c;
    }
  }
  std::string r;
  size_t pos = 0;
  for (char c : m) {
    if (c != 'x') {
      r += c;
    } else if (pos < valeur.size()) {
      const size_t debut = pos;
      utf8::Lire(valeur, pos);
      r.append(valeur, debut, pos - debut);
    } else {
      r += ' ';
    }
  }
  return r;
}

}  // namespace

// ---- Display -----------------------------------------------------------------------------------------

std::string KELFormater::Chaine(const std::string& chn, TKELTypeChamp fmtDemande) {
  try {
    const TKELTypeChamp fmt = TypeApplique(fmtDemande);
    if (fmt == ktcPersonnalise) return ChainePersonnalisee(chn);
    if (fmt == ktcDate1 || fmt == ktcDate2) return Date(StrToFloat(chn), fmt);
    if (chn == "#DPZ") return "";
    if (fmt == ktcNumerique) {
      const double v = StrToFloat(chn);
      if (v == 0) return TexteZero(fmt);
      std::string t = FloatToStrFixe(v, 15);
      // An exponent form ("1,5E20") has no trailing zeros to drop.
      if (t.find(Separateur()) != std::string::npos && t.find('E') == std::string::npos) {
        while (t.back() == '0') t.pop_back();
        if (t.back() == Separateur()) t.pop_back();
      }
      return t;
    }
    const int d = DecimalesDuType(fmt);
    const double v = chn.empty() ? 0 : ArrondiDecimal(StrToFloat(chn), d);
    return Finir(fmt, v, FloatToStrFixe(v, d), 0.5, 1000.0);
  } catch (const std::exception&) {
    throw EConvertError(MessageFormatage);
  }
}

std::string KELFormater::Nombre(long double nb, TKELTypeChamp fmt) { return Chaine(FloatToStrFixe(nb, 15), fmt); }

std::string KELFormater::Nombre(Currency nb, TKELTypeChamp fmtDemande) {
  const TKELTypeChamp fmt = TypeApplique(fmtDemande);
  if (fmt == ktcPersonnalise || fmt == ktcDate1 || fmt == ktcDate2) return Chaine(CurrToStr(nb), fmt);
  // The amount's own text is already the numeric layout: no trailing zeros, no grouping.
  if (fmt == ktcNumerique) return nb.Brut() == 0 ? TexteZero(fmt) : CurrToStr(nb);
  try {
    const int d = DecimalesDuType(fmt);
    const Currency v = nb.Arrondir(d);
    return Finir(fmt, v, TexteMontant(v, d), Currency::DepuisBrut(Currency::Echelle / 2),
                 Currency::DepuisEntier(1000));
  } catch (const std::exception&) {
    throw EConvertError(MessageFormatage);
  }
}

std::string KELFormater::Date(TDateTime date, TKELTypeChamp format) {
  if (date == 0) return "";
  if (format == ktcDate1) return FormatDateTime("dd/mm/yy", date);
  if (format == ktcDate2) return FormatDateTime("dd/mm/yyyy", date);
  return "00/00/00";
}

std::string KELFormater::Date(TDateTime date) {
  if (!(date > 0)) return "";
  int a, m, j;
  DecodeDate(date, a, m, j);
  return a == 0 ? "" : DateToStr(date);
}

std::string KELFormater::ChainePersonnalisee(const std::string& chn) {
  std::string masque = chn;
  const std::string valeur = KELChaine::ExtraireEltSyntaxical(masque, ';');
  masque = LowerCase(masque);
  if (Trim(valeur).empty()) return "";
  if (!masque.empty() && masque[0] == '@') return valeur;
  if (EstFormatDatePerso(masque)) return AppliquerMasqueDate(valeur, masque);
  return AppliquerMasqueTexte(valeur, masque);
}

std::string KELFormater::DatePourFichier(TDateTime dateJour) { return FormatDateTime("yyyymmdd", dateJour); }

std::string KELFormater::Zero(TKELTypeChamp fmt) {
  switch (TypeApplique(fmt)) {
    case ktcMonnetaire:
    case ktcMonnetaireCpt: return "0" + ZerosDecimaux(NbDecimalesMonetaires);
    case ktc4Decimales: return "0" + ZerosDecimaux(4);
    case ktc5Decimales: return "0" + ZerosDecimaux(5);
    case ktcPourcentage:
    case ktcMonnetaireSansZeroEtCts:
    case ktcMonnetaireSansZero:
    case ktcMonnetaireSansZeroEtCtsCpt:
    case ktcMonnetaireSansZeroCpt:
    case ktc4DecimalesSansZeros:
    case ktc3DecimalesSansZeros: return "";
    default: return "0";
  }
}

bool KELFormater::EstFormatDatePerso(const std::string& fmtPerso) {
  if (!fmtPerso.empty() && fmtPerso[0] == '@') return false;
  return fmtPerso.find_first_of("amj") != std::string::npos || fmtPerso.find("dddd") != std::string::npos;
}

bool KELFormater::EstFormatDate(TKELTypeChamp fmt, const std::string& fmtPerso) {
  if (fmt == ktcDate1 || fmt == ktcDate2) return true;
  return fmt == ktcPersonnalise && EstFormatDatePerso(fmtPerso);
}

TKELTypeChamp KELFormater::EstFormatMonnetaireSansCts(TKELTypeChamp fmt) {
  switch (fmt) {
    case ktcMonnetaire: return ktcMonnetaireSansCts;
    case ktcMonnetaireSansZero: return ktcMonnetaireSansZeroEtCts;
    case ktcMonnetaireCpt: return ktcMonnetaireSansCtsCpt;
    case ktcMonnetaireSansZeroCpt: return ktcMonnetaireSansZeroEtCtsCpt;
    case ktc4DecimalesSansZeros:
    case ktc3DecimalesSansZeros: return ktcMonnetaireSansZeroEtCts;
    default: return fmt;
  }
}

// ---- Rounding ----------------------------------------------------------------------------------------

Currency KELFormater::ArrondiMonnetaire(double c) {
  const double v = ArrondiDecimal(c, NbDecimalesMonetaires);
  if (!(std::fabs(v) * Currency::Echelle < LimiteEntier64))
    throw ERangeError("Dépassement de capacité d'un montant");
  return Currency::DepuisDouble(v);
}

Currency KELFormater::ArrondiMonnetaire(Currency c) { return c.Arrondir(NbDecimalesMonetaires); }

int64_t KELFormater::Arrondi(double c) {
  const double a = std::fabs(c);
  if (!(a < LimiteEntier64)) throw EIntOverflow(MessageDepassement);
  const double entier = std::floor(a);
  int64_t r = static_cast<int64_t>(entier);
  // Within the tolerance, 2.4999999999 is the half of 2.5 that binary reals missed.
  if (KELDecimal::EstSuperieurOuEgal(a - entier, 0.5)) ++r;
  return c < 0 ? -r : r;
}

int64_t KELFormater::Arrondi(Currency c) { return c.Arrondir(0).PartieEntiere(); }

double KELFormater::ArrondiDecimal(double c, int decimales) {
  const double entier = std::trunc(c);
  const double fraction = c - entier;
  if (fraction == 0) return c;
  const double p = std::pow(10.0, decimales);
  return entier + static_cast<double>(Arrondi(fraction * p)) / p;
}

Currency KELFormater::ArrondiDecimal(Currency c, int decimales) { return c.Arrondir(decimales); }

int64_t KELFormater::ArrondiSuperieur(double x) {
  const double r = std::ceil(x);
  if (!(r < LimiteEntier64 && r >= -LimiteEntier64)) throw EIntOverflow(MessageDepassement);
  return static_cast<int64_t>(r);
}

int64_t KELFormater::ArrondiDefaut(double x) {
  const double a = std::fabs(x);
  if (!(a < LimiteEntier64)) throw EIntOverflow(MessageDepassement);
  const double entier = std::floor(a);
  int64_t r = static_cast<int64_t>(entier);
  if (KELDecimal::EstSuperieur(ArrondiDecimal(a - entier, 4), 0.5)) ++r;
  return x < 0 ? -r : r;
}

void KELFormater::ConvertirDureeEnAnneeMois(double duree, int32_t& annee, int32_t& mois) {
  const double entier = std::trunc(duree);
  if (entier >= 100) {
    annee = 99;
    mois = 12;
    return;
  }
  if (!(entier > -2147483649.0)) throw EIntOverflow(MessageDepassement);
  annee = static_cast<int32_t>(entier);
  mois = static_cast<int32_t>(Arrondi((duree - entier) * 12));
}

// ---- RTF fragments -----------------------------------------------------------------------------------

std::string KELFormaterEnRTF::Gras(const std::string& texte) { return "{\\b " + texte + "}"; }
std::string KELFormaterEnRTF::Italique(const std::string& texte) { return "{\\i " + texte + "}"; }
std::string KELFormaterEnRTF::Souligner(const std::string& texte) { return "{\\ul " + texte + "}"; }
std::string KELFormaterEnRTF::Barre(const std::string& texte) { return "{\\strike " + texte + "}"; }

std::string KELFormaterEnRTF::LigneHorizontale() {
  return "{\\brdrt\\brdrs\\brdrw0\\ql\\li0\\fi0\\ri0\\sb0\\sl\\sa0 \\par}";
}

std::string KELFormaterEnRTF::SautLigne() { return "{\\par}"; }
std::string KELFormaterEnRTF::SautPage() { return "{\\page }"; }

std::string KELFormaterEnRTF::OuvrirMiseEnFormeRTF(const std::string& police1, int32_t taille1,
                                                   const std::string& police2) {
  return "{\\rtf1{\\fonttbl{\\f0\\fnil\\fcharset0 " + police1 + ";}{\\f1\\fnil\\fcharset0 " + police2 +
         ";}}\\f0\\fs" + std::to_string(static_cast<int64_t>(taille1) * 2);
}

std::string KELFormaterEnRTF::FermerMiseEnFormeRTF() { return "}"; }

std::string KELFormaterEnRTF::AfficherAntiSlash(const std::string& texte) {
  return StringReplace(StringReplace(texte, "\\", "\\\\", rfReplaceAll), "£¤", "\\\\", rfReplaceAll);
}

}  // namespace kel
