// Field objects, their conversions between kinds (the rules are listed in Fields.h), the field list of a
// table and field definitions.
#include "data/memtable/Fields.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <istream>
#include <iterator>
#include <limits>
#include <ostream>

#include "data/memtable/MemTable.h"
#include "data/memtable/MemTableInterne.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/Utf8.h"

namespace kel {

using memtable::EstNul;
using memtable::MemeNom;

namespace {

// How a kind is stored.
enum class TGenre { Texte, Entier, Booleen, Reel, Monnaie, Date, Octets, Aucun };

// The conversions branch on this storage class rather than on the exact kind. A kind not listed
// gives Aucun, which the accessors refuse.
TGenre Genre(TFieldType t) {
  switch (t) {
    case ftString: case ftWideString: case ftFixedChar: case ftMemo: case ftWideMemo: case ftFmtMemo:
      return TGenre::Texte;
    case ftSmallint: case ftInteger: case ftWord: case ftAutoInc: case ftLargeint:
      return TGenre::Entier;
    case ftBoolean:
      return TGenre::Booleen;
    case ftFloat:
      return TGenre::Reel;
    case ftCurrency: case ftBCD:
      return TGenre::Monnaie;
    case ftDate: case ftTime: case ftDateTime:
      return TGenre::Date;
    case ftBlob: case ftGraphic: case ftBytes: case ftVarBytes:
      return TGenre::Octets;
    default:
      return TGenre::Aucun;
  }
}

// Texts cut to the field size: the fixed-length string kinds only.
bool TexteBorne(TFieldType t) { return t == ftString || t == ftWideString || t == ftFixedChar; }

// Half to even, as the class library's Round.
int64_t ArrondirReel(double v, const std::string& nomChamp) {
  // With the default rounding mode 2.5 gives 2 and 3.5 gives 4.
  const double r = std::nearbyint(v);
  // The bounds are -2^63 and 2^63 as doubles. -2^63 fits an int64_t and 2^63 does not, hence < on
  // one side and >= on the other. NaN fails both comparisons, so isfinite has to catch it; casting
  // such a value would be undefined behaviour.
  if (!std::isfinite(r) || r < -9.2233720368547758e18 || r >= 9.2233720368547758e18)
    throw ERangeError(Format("%s n'est pas une valeur entière possible pour le champ '%s'", FloatToStr(v), nomChamp));
  return static_cast<int64_t>(r);
}

// Rounds on the scaled integer, without passing through a double. Division truncates towards zero,
// so the remainder carries the sign of the amount. With four decimals, 2.5 is raw 25000: q = 2, r
// = 5000, exactly half with q even, so 2 stays. -3.5 gives q = -3, r = -5000 and becomes -4.
int64_t ArrondirMonnaie(Currency c) {
  int64_t q = c.Brut() / Currency::Echelle, r = c.Brut() % Currency::Echelle;
  const int64_t moitie = Currency::Echelle / 2;
  // An odd negative q gives -1 for q % 2, which is why the test is against 0 and not 1.
  if (r > moitie || (r == moitie && (q % 2) != 0)) ++q;
  else if (r < -moitie || (r == -moitie && (q % 2) != 0)) --q;
  return q;
}

std::string EnTexte(const TBytes& octets) { return std::string(octets.begin(), octets.end()); }

// A new row's default text converted by Convertir, or the value its last conversion gave when the text and all
// that conversion reads are unchanged: the field's kind and size, the decimal mark, the road (a text written as
// text, or a Boolean's text taken as a variant). Dates also read the date settings: they are converted each time.
// A conversion that fails leaves no entry and raises as before.
template <typename TDonnees, typename TConversion>
Variant DefautConverti(TDonnees& D, int Position, const std::string& Texte, TFieldType Type, int Taille,
                       bool ParVariant, TConversion&& Convertir) {
  if (Genre(Type) == TGenre::Date) return Convertir();
  const auto i = static_cast<size_t>(Position);
  // Entries are created on demand, up to the position asked for. The reference below is taken
  // after the resize, which may move them.
  if (i >= D.Defauts.size()) D.Defauts.resize(i + 1);
  auto& e = D.Defauts[i];
  const char decimale = FormatSettings().DecimalSeparator;
  if (!e.Valide || e.Type != Type || e.Taille != Taille || e.Decimale != decimale || e.ParVariant != ParVariant ||
      e.Texte != Texte) {
    // Cleared first and set last: an exception in the conversion or in one of the copies cannot
    // leave a new value marked valid beside an old text.
    e.Valide = false;
    e.Valeur = Convertir();
    e.Texte = Texte;
    e.Type = Type;
    e.Taille = Taille;
    e.Decimale = decimale;
    e.ParVariant = ParVariant;
    e.Valide = true;
  }
  return e.Valeur;
}

}  // namespace

// ---- TField --------------------------------------------------------------------------------------------

TField::TField(TFieldType DataType) : FDataType(DataType) {}

TField::~TField() = default;

void TField::SetFieldName(const std::string& Valeur) {
  // A field outside any table can be renamed freely; once in one, only while the table is closed.
  if (FDataSet && FDataSet->Active())
    FDataSet->DatabaseError("Impossible d'effectuer cette opération sur un ensemble de données ouvert");
  FFieldName = Valeur;
  // The list finds its fields through hashes of their names, so a rename must rebuild that index.
  // Otherwise FindField would still look under the old name's hash. Rebuilding also changes the
  // list's stamp, which makes TChampsNommes search again.
  if (FDataSet && FDataSet->Fields().IndexOf(this) >= 0) FDataSet->Fields().Renumeroter();
}

void TField::SetFieldKind(TFieldKind Valeur) {
  if (FDataSet && FDataSet->Active())
    FDataSet->DatabaseError("Impossible d'effectuer cette opération sur un ensemble de données ouvert");
  FFieldKind = Valeur;
}

// A negative size becomes 0, which DepuisTexte takes as no limit.
void TField::SetSize(int Valeur) { FSize = Valeur < 0 ? 0 : Valeur; }

void TField::ErreurAcces(const char* NomType) const {
  throw EConvertError(Format("Impossible d'accéder au champ '%s' en tant que type %s", DisplayName(), NomType));
}

const Variant& TField::ValeurStockee() const {
  // While a proposed value is set it hides the stored one, so a validation handler sees the
  // pending value through the ordinary getters.
  if (FValeurProposee) return *FValeurProposee;
  if (!FDataSet) throw EDatabaseError(Format("Le champ '%s' n'a pas d'ensemble de données", DisplayName()));
  return FDataSet->GetFieldData(*this);
}

void TField::Stocker(const Variant& Valeur) {
  if (!FDataSet) throw EDatabaseError(Format("Le champ '%s' n'a pas d'ensemble de données", DisplayName()));
  FDataSet->SetFieldData(*this, Valeur);
}

bool TField::IsNull() const { return EstNul(ValeurStockee()); }

// NULL is stored as an unassigned Variant; GetAsVariant gives it back as Variant::Null().
void TField::Clear() { Stocker(Variant()); }

// -- Reading

std::string TField::GetAsString() const {
  const Variant& v = ValeurStockee();
  // The null test comes before the kind is looked at, so a NULL reads as an empty string whatever
  // the kind.
  if (EstNul(v)) return std::string();
  switch (Genre(FDataType)) {
    case TGenre::Texte: case TGenre::Octets: return v.Lire<std::string>();
    case TGenre::Entier: return std::to_string(v.Lire<int64_t>());
    case TGenre::Booleen: return v.Lire<bool>() ? "True" : "False";
    case TGenre::Reel: return FloatToStr(v.Lire<double>());
    case TGenre::Monnaie: return CurrToStr(v.Lire<Currency>());
    case TGenre::Date:
      // The three date kinds share one stored day count; only the text format tells them apart.
      if (FDataType == ftDate) return DateToStr(v.Lire<VarDate>().Valeur);
      if (FDataType == ftTime) return FormatDateTime(FormatSettings().LongTimeFormat, v.Lire<VarDate>().Valeur);
      return DateTimeToStr(v.Lire<VarDate>().Valeur);
    case TGenre::Aucun: break;
  }
  ErreurAcces("String");
}

int64_t TField::GetAsLargeInt() const {
  const Variant& v = ValeurStockee();
  const TGenre g = Genre(FDataType);
  // Texts are handled before the null test: a NULL text reaches the parser as an empty string, and
  // the parser decides the outcome. The 0 returned further down for NULL concerns the other kinds.
  if (g == TGenre::Texte) return StrToInt64(EstNul(v) ? std::string() : v.Lire<std::string>());
  // The refusal also precedes the null test, so a date or blob field raises even when it holds
  // NULL: the error depends on the kind, not on the record.
  if (g == TGenre::Date || g == TGenre::Octets || g == TGenre::Aucun) ErreurAcces("Largeint");
  if (EstNul(v)) return 0;
  switch (g) {
    case TGenre::Entier: return v.Lire<int64_t>();
    case TGenre::Booleen: return v.Lire<bool>() ? 1 : 0;
    case TGenre::Reel: return ArrondirReel(v.Lire<double>(), DisplayName());
    case TGenre::Monnaie: return ArrondirMonnaie(v.Lire<Currency>());
    // Not reached, since the other kinds were dealt with above. ErreurAcces does not return, so
    // the function needs no final value.
    default: ErreurAcces("Largeint");
  }
}

int32_t TField::GetAsInteger() const {
  // A text is parsed directly as a 32-bit integer instead of going through GetAsLargeInt, so
  // limits and errors are those of StrToInt.
  if (Genre(FDataType) == TGenre::Texte) {
    const Variant& v = ValeurStockee();
    return StrToInt(EstNul(v) ? std::string() : v.Lire<std::string>());
  }
  // Refused here so that the message names Integer; GetAsLargeInt would name Largeint.
  if (Genre(FDataType) == TGenre::Date) ErreurAcces("Integer");
  // This is a virtual call: a derived class that overrides GetAsLargeInt also changes what
  // AsInteger gives for kinds other than texts and dates.
  const int64_t n = GetAsLargeInt();
  // A stored 3000000000 raises here instead of wrapping to a negative number.
  if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
    throw ERangeError(Format("%lld dépasse la plage des entiers 32 bits (champ '%s')", static_cast<long long>(n),
                             DisplayName()));
  return static_cast<int32_t>(n);
}

double TField::GetAsFloat() const {
  const Variant& v = ValeurStockee();
  const TGenre g = Genre(FDataType);
  if (g == TGenre::Texte) return StrToFloat(EstNul(v) ? std::string() : v.Lire<std::string>());
  if (g == TGenre::Booleen || g == TGenre::Octets || g == TGenre::Aucun) ErreurAcces("Float");
  if (EstNul(v)) return 0;
  switch (g) {
    // Beyond 2^53 a double cannot represent each integer, so large values may come back rounded.
    case TGenre::Entier: return static_cast<double>(v.Lire<int64_t>());
    case TGenre::Reel: return v.Lire<double>();
    case TGenre::Monnaie: return v.Lire<Currency>().EnDouble();
    // The whole part counts days and the fraction is the time: 1.5 is noon on 31/12/1899.
    case TGenre::Date: return v.Lire<VarDate>().Valeur;
    default: ErreurAcces("Float");
  }
}

Currency TField::GetAsCurrency() const {
  const Variant& v = ValeurStockee();
  const TGenre g = Genre(FDataType);
  if (g == TGenre::Texte) return StrToCurr(EstNul(v) ? std::string() : v.Lire<std::string>());
  if (g == TGenre::Booleen || g == TGenre::Octets || g == TGenre::Aucun) ErreurAcces("Currency");
  if (EstNul(v)) return Currency();
  switch (g) {
    case TGenre::Entier: return Currency::DepuisEntier(v.Lire<int64_t>());
    case TGenre::Reel: return Currency::DepuisDouble(v.Lire<double>());
    // An amount is returned as stored, with no detour through a double that could disturb its
    // decimals.
    case TGenre::Monnaie: return v.Lire<Currency>();
    case TGenre::Date: return Currency::DepuisDouble(v.Lire<VarDate>().Valeur);
    default: ErreurAcces("Currency");
  }
}

bool TField::GetAsBoolean() const {
  const Variant& v = ValeurStockee();
  switch (Genre(FDataType)) {
    case TGenre::Texte: {
      if (EstNul(v)) return false;
      // A boolean written into a text column is kept by SQLite and MariaDB as "1" (or "-1"), not as "True"; a
      // file written by a French installation holds "Vrai".
      const std::string s = Trim(v.Lire<std::string>());
      // Only the first letter counts, so "Yes", "true" and "Vrai" are all true. Other texts are
      // true only if they parse as a non-zero integer: "-1" is true, "0" is false, and a text that
      // is no number is false without an error.
      if (!s.empty() && (s[0] == 'T' || s[0] == 't' || s[0] == 'Y' || s[0] == 'y' || s[0] == 'V' || s[0] == 'v'))
        return true;
      int64_t n = 0;
      return TryStrToInt64(s, n) && n != 0;
    }
    case TGenre::Entier: return !EstNul(v) && v.Lire<int64_t>() != 0;
    case TGenre::Booleen: return !EstNul(v) && v.Lire<bool>();
    default: ErreurAcces("Boolean");
  }
}

TDateTime TField::GetAsDateTime() const {
  const Variant& v = ValeurStockee();
  switch (Genre(FDataType)) {
    case TGenre::Texte: return StrToDateTime(EstNul(v) ? std::string() : v.Lire<std::string>());
    // A NULL date reads as 0, the same value as 30/12/1899; callers that must tell them apart test
    // IsNull first.
    case TGenre::Date: return EstNul(v) ? 0 : v.Lire<VarDate>().Valeur;
    default: ErreurAcces("DateTime");
  }
}

TBytes TField::GetAsBytes() const {
  const TGenre g = Genre(FDataType);
  // The kind is checked before the value is read, so a wrong kind gives the access error even for
  // a NULL or for a field without a table.
  if (g != TGenre::Texte && g != TGenre::Octets) ErreurAcces("Bytes");
  const Variant& v = ValeurStockee();
  if (EstNul(v)) return TBytes();
  const std::string& s = v.Lire<std::string>();
  return TBytes(s.begin(), s.end());
}

Variant TField::GetAsVariant() const {
  const Variant& v = ValeurStockee();
  // Null and unassigned both come out as Variant::Null(), so callers have a single form to test.
  return EstNul(v) ? Variant::Null() : v;
}

std::string TField::Text() const {
  // The handler starts from an empty text and its result replaces the value entirely: if it leaves
  // t untouched, the field shows as empty. The const_cast is there because the event takes a
  // modifiable field while this getter is const.
  if (OnGetText) {
    std::string t;
    OnGetText(const_cast<TField&>(*this), t, false);
    return t;
  }
  return GetAsString();
}

std::string TField::DisplayText() const {
  if (OnGetText) {
    std::string t;
    OnGetText(const_cast<TField&>(*this), t, true);
    return t;
  }
  return GetAsString();
}

void TField::SetText(const std::string& Valeur) {
  // With a handler assigned nothing is stored here; writing the field is then up to the handler.
  if (OnSetText) OnSetText(*this, Valeur);
  else SetAsString(Valeur);
}

// -- Conversions towards the stored representation

void TField::VerifierPlage(int64_t Valeur) const {
  int64_t mini, maxi;
  switch (FDataType) {
    case ftSmallint: mini = -32768; maxi = 32767; break;
    case ftWord: mini = 0; maxi = 65535; break;
    case ftInteger: case ftAutoInc:
      mini = std::numeric_limits<int32_t>::min();
      maxi = std::numeric_limits<int32_t>::max();
      break;
    // Kinds without a narrower range, large integers among them, are accepted as they are.
    default: return;
  }
  if (Valeur < mini || Valeur > maxi)
    throw ERangeError(Format("%lld n'est pas une valeur correcte pour le champ '%s'. Les valeurs autorisées sont "
                             "comprises entre %lld et %lld",
                             static_cast<long long>(Valeur), DisplayName(), static_cast<long long>(mini),
                             static_cast<long long>(maxi)));
}

Variant TField::DepuisTexte(const std::string& Valeur) const {
  const TGenre g = Genre(FDataType);
  if (g == TGenre::Texte) {
    // The limit counts characters, not UTF-8 bytes. With a Size of 3, "été" takes five bytes and
    // still fits, while "étés" is cut to "été". A Size of 0 sets no limit.
    if (TexteBorne(FDataType) && FSize > 0 && utf8::Longueur(Valeur) > static_cast<size_t>(FSize))
      return Variant(utf8::Debut(Valeur, static_cast<size_t>(FSize)));
    return Variant(Valeur);
  }
  if (g == TGenre::Octets) return Variant(Valeur);
  // The order matters: texts and blobs have already returned and keep an empty value as such,
  // whereas for the remaining kinds an empty text becomes NULL.
  if (Valeur.empty()) return Variant();
  switch (g) {
    case TGenre::Entier: {
      const int64_t n = StrToInt64(Valeur);
      // Parsing covers 64 bits and the field's own range is checked afterwards: "70000" parses but
      // is refused by a word field, whose maximum is 65535.
      VerifierPlage(n);
      return Variant(n);
    }
    case TGenre::Booleen: {
      // A beginning of "False" or "True", letter case ignored (the class library's text values).
      auto debutDe = [&](const char* mot) {
        const std::string m(mot);
        // "T", "tr" and "TRUE" all match "True"; "Trues" is longer than the word and does not. An
        // empty text would match both words, but it has already returned as NULL.
        return Valeur.size() <= m.size() && MemeNom(Valeur, m.substr(0, Valeur.size()));
      };
      if (debutDe("False")) return Variant(false);
      if (debutDe("True")) return Variant(true);
      throw EConvertError(Format("'%s' n'est pas une valeur booléenne correcte pour le champ '%s'", Valeur, DisplayName()));
    }
    case TGenre::Reel: return Variant(StrToFloat(Valeur));
    case TGenre::Monnaie: return Variant(StrToCurr(Valeur));
    // Only a pure date field uses the date parser; time and date-time fields share the date-time
    // one.
    case TGenre::Date: return Variant(VarDate{FDataType == ftDate ? StrToDate(Valeur) : StrToDateTime(Valeur)});
    default: ErreurAcces("String");
  }
}

Variant TField::DepuisEntier(int64_t Valeur) const {
  switch (Genre(FDataType)) {
    // Going through DepuisTexte applies the size limit: 12345 written into a string field of Size
    // 3 is stored as "123".
    case TGenre::Texte: return DepuisTexte(std::to_string(Valeur));
    case TGenre::Entier: VerifierPlage(Valeur); return Variant(Valeur);
    case TGenre::Booleen: return Variant(Valeur != 0);
    case TGenre::Reel: return Variant(static_cast<double>(Valeur));
    case TGenre::Monnaie:
      // The bound is tested by division before scaling, because multiplying first could overflow
      // the 64-bit amount. With four decimals the largest whole amount accepted is
      // 922337203685477.
      if (Valeur > std::numeric_limits<int64_t>::max() / Currency::Echelle ||
          Valeur < std::numeric_limits<int64_t>::min() / Currency::Echelle)
        throw ERangeError(Format("%lld dépasse la plage des montants (champ '%s')", static_cast<long long>(Valeur),
                                 DisplayName()));
      return Variant(Currency::DepuisEntier(Valeur));
    default: ErreurAcces("Largeint");
  }
}

Variant TField::DepuisReel(double Valeur) const {
  switch (Genre(FDataType)) {
    case TGenre::Texte: return DepuisTexte(FloatToStr(Valeur));
    case TGenre::Entier: {
      // Rounding comes first and the range check applies to the result: 32767.5 rounds to the even
      // 32768, which a small integer field refuses.
      const int64_t n = ArrondirReel(Valeur, DisplayName());
      VerifierPlage(n);
      return Variant(n);
    }
    case TGenre::Reel: return Variant(Valeur);
    case TGenre::Monnaie: return Variant(Currency::DepuisDouble(Valeur));
    case TGenre::Date: return Variant(VarDate{Valeur});
    default: ErreurAcces("Float");
  }
}

Variant TField::DepuisBooleen(bool Valeur) const {
  switch (Genre(FDataType)) {
    // A single letter fits even a string field of Size 1. GetAsBoolean reads it back correctly:
    // "T" by its first letter, and "F" as false because it is not a number.
    case TGenre::Texte: return DepuisTexte(Valeur ? "T" : "F");
    case TGenre::Entier: return Variant(static_cast<int64_t>(Valeur ? 1 : 0));
    case TGenre::Booleen: return Variant(Valeur);
    default: ErreurAcces("Boolean");
  }
}

// Dispatches on the type the variant holds, then on the field's storage class. The result is in
// the stored representation, ready for Stocker, with NULL as an unassigned Variant. Nothing is
// written and no event runs.
Variant TField::ConvertirValeur(const Variant& Valeur) const {
  const auto& c = Valeur.Valeur();
  if (EstNul(Valeur)) return Variant();
  if (auto p = std::get_if<bool>(&c)) return DepuisBooleen(*p);
  if (auto p = std::get_if<int64_t>(&c)) return DepuisEntier(*p);
  if (auto p = std::get_if<double>(&c)) return DepuisReel(*p);
  // Amounts have their own switch so that text, integer and amount fields are served from the
  // exact decimal value. Only real and date fields go through a double.
  if (auto p = std::get_if<Currency>(&c)) {
    switch (Genre(FDataType)) {
      case TGenre::Texte: return DepuisTexte(CurrToStr(*p));
      case TGenre::Entier: {
        const int64_t n = ArrondirMonnaie(*p);
        VerifierPlage(n);
        return Variant(n);
      }
      case TGenre::Monnaie: return Variant(*p);
      case TGenre::Reel: case TGenre::Date: return DepuisReel(p->EnDouble());
      default: ErreurAcces("Currency");
    }
  }
  if (auto p = std::get_if<VarDate>(&c)) {
    switch (Genre(FDataType)) {
      // The value does not say whether it was a date or a time alone, so the full date-time text
      // is used, then cut if the field has a size limit.
      case TGenre::Texte: return DepuisTexte(DateTimeToStr(p->Valeur));
      case TGenre::Date: return Variant(*p);
      default: ErreurAcces("DateTime");
    }
  }
  // By elimination only a string can be left; std::get would throw on anything else.
  const std::string& s = std::get<std::string>(c);
  if (Genre(FDataType) == TGenre::Booleen) {
    // The variant rule: "True" / "False" in any case, or a number (0 is false).
    if (s.empty()) return Variant();
    // This rule differs from DepuisTexte in both directions: "Tr" is accepted there but refused
    // here, while "2" is true here but refused there.
    if (MemeNom(s, "True")) return Variant(true);
    if (MemeNom(s, "False")) return Variant(false);
    double n;
    if (TryStrToFloat(s, n)) return Variant(n != 0);
    throw EConvertError(Format("Impossible de convertir la chaîne '%s' en booléen (champ '%s')", s, DisplayName()));
  }
  return DepuisTexte(s);
}

Variant TField::ConvertirTexte(const std::string& Valeur) const {
  // A text variant is never null: only a Boolean field reads a text otherwise than DepuisTexte does.
  if (Genre(FDataType) == TGenre::Booleen) return ConvertirValeur(Variant(Valeur));
  return DepuisTexte(Valeur);
}

// -- Writing

void TField::SetAsString(const std::string& Valeur) {
  // DefautEnCours holds the position of the field whose default is being written, and -1 when
  // there is none. The FIndex >= 0 test keeps a field outside any list, whose index is also -1,
  // from matching that idle value.
  if (FDataSet != nullptr && FIndex >= 0 && FDataSet->D->DefautEnCours == FIndex && !FDataSet->D->DefautParVariant) {
    // The table is writing this field's default (see TMemTable::DoOnNewRecord).
    FDataSet->D->DefautEnCours = -1;
    Stocker(DefautConverti(*FDataSet->D, FIndex, Valeur, FDataType, FSize, false, [&] { return DepuisTexte(Valeur); }));
    return;
  }
  Stocker(DepuisTexte(Valeur));
}
void TField::SetAsInteger(int32_t Valeur) {
  // DepuisEntier would also refuse a date, but its message would name Largeint.
  if (Genre(FDataType) == TGenre::Date) ErreurAcces("Integer");
  Stocker(DepuisEntier(Valeur));
}
void TField::SetAsLargeInt(int64_t Valeur) { Stocker(DepuisEntier(Valeur)); }
void TField::SetAsFloat(double Valeur) {
  if (Genre(FDataType) == TGenre::Booleen) ErreurAcces("Float");
  Stocker(DepuisReel(Valeur));
}
// Passing by way of ConvertirValeur keeps the exact decimals; DepuisReel would take a double.
void TField::SetAsCurrency(Currency Valeur) { Stocker(ConvertirValeur(Variant(Valeur))); }
void TField::SetAsBoolean(bool Valeur) { Stocker(DepuisBooleen(Valeur)); }
void TField::SetAsDateTime(TDateTime Valeur) { Stocker(ConvertirValeur(Variant(VarDate{Valeur}))); }
void TField::SetAsBytes(const TBytes& Valeur) {
  const TGenre g = Genre(FDataType);
  if (g != TGenre::Texte && g != TGenre::Octets) ErreurAcces("Bytes");
  // Text kinds go through DepuisTexte, so their size limit applies to bytes as well; blob bytes
  // are stored uncut.
  Stocker(g == TGenre::Texte ? DepuisTexte(EnTexte(Valeur)) : Variant(EnTexte(Valeur)));
}

// Calls the virtual setters rather than storing a converted value directly, so a derived class
// that overrides one of them also receives the values written through a variant. ConvertirValeur
// does not go through those overrides.
void TField::SetValue(const Variant& Valeur) {
  const auto& c = Valeur.Valeur();
  if (EstNul(Valeur)) Clear();
  else if (auto p = std::get_if<bool>(&c)) SetAsBoolean(*p);
  else if (auto p = std::get_if<int64_t>(&c)) SetAsLargeInt(*p);
  else if (auto p = std::get_if<double>(&c)) SetAsFloat(*p);
  else if (auto p = std::get_if<Currency>(&c)) SetAsCurrency(*p);
  else if (auto p = std::get_if<VarDate>(&c)) SetAsDateTime(p->Valeur);
  else if (Genre(FDataType) == TGenre::Booleen) {
    // Counterpart of the test in SetAsString for a default taken as a variant. DefautParVariant
    // keeps the two roads apart, since one text may convert on one and fail on the other.
    if (FDataSet != nullptr && FIndex >= 0 && FDataSet->D->DefautEnCours == FIndex && FDataSet->D->DefautParVariant) {
      // The table is writing this field's default (see TMemTable::DoOnNewRecord).
      FDataSet->D->DefautEnCours = -1;
      Stocker(DefautConverti(*FDataSet->D, FIndex, std::get<std::string>(c), FDataType, FSize, true,
                             [&] { return ConvertirValeur(Valeur); }));
      return;
    }
    Stocker(ConvertirValeur(Valeur));
  } else SetAsString(std::get<std::string>(c));
}

// ---- Blob streams ------------------------------------------------------------------------------------------

void TBlobField::LoadFromStream(std::istream& Flux) {
  // The extra parentheses keep this from being parsed as a function declaration. The iterators
  // copy the bytes as they come, white space included. The whole stream is read before the table
  // is touched, so a failed read leaves the field unchanged.
  std::string contenu((std::istreambuf_iterator<char>(Flux)), std::istreambuf_iterator<char>());
  // Only bad() is tested: reaching the end of the stream is the normal way out, and an empty
  // stream gives an empty value, not NULL.
  if (Flux.bad()) throw EInOutError(Format("Lecture impossible du flux pour le champ '%s'", DisplayName()));
  if (!DataSet()) throw EDatabaseError(Format("Le champ '%s' n'a pas d'ensemble de données", DisplayName()));
  DataSet()->EcrireParFlux(*this, Variant(std::move(contenu)));
}

void TBlobField::SaveToStream(std::ostream& Flux) const {
  const Variant& v = ValeurStockee();
  // A NULL field writes nothing, exactly like an empty one, so the two cannot be told apart in the
  // output.
  if (!EstNul(v)) Flux.write(v.Lire<std::string>().data(), static_cast<std::streamsize>(v.Lire<std::string>().size()));
  // This also raises when the stream had already failed on entry, even if there was nothing to
  // write.
  if (!Flux) throw EInOutError(Format("Écriture impossible dans le flux pour le champ '%s'", DisplayName()));
}

// ---- Field classes -------------------------------------------------------------------------------------

std::unique_ptr<TField> CreerChampParDefaut(TFieldType DataType) {
  switch (DataType) {
    // The object takes the kind set by its class, not the one asked for: a ftFixedChar request
    // gives a field whose DataType() is ftString, and ftFmtMemo likewise becomes ftMemo.
    case ftString: case ftFixedChar: return std::make_unique<TStringField>();
    case ftWideString: return std::make_unique<TWideStringField>();
    case ftMemo: case ftFmtMemo: return std::make_unique<TMemoField>();
    case ftWideMemo: return std::make_unique<TWideMemoField>();
    case ftSmallint: return std::make_unique<TSmallintField>();
    case ftInteger: return std::make_unique<TIntegerField>();
    case ftWord: return std::make_unique<TWordField>();
    case ftAutoInc: return std::make_unique<TAutoIncField>();
    case ftLargeint: return std::make_unique<TLargeintField>();
    case ftBoolean: return std::make_unique<TBooleanField>();
    case ftFloat: return std::make_unique<TFloatField>();
    case ftCurrency: return std::make_unique<TCurrencyField>();
    case ftBCD: return std::make_unique<TBCDField>();
    case ftDate: return std::make_unique<TDateField>();
    case ftTime: return std::make_unique<TTimeField>();
    case ftDateTime: return std::make_unique<TDateTimeField>();
    // The four kinds share one class, so DataType() then reads ftBlob for each of them.
    case ftBlob: case ftGraphic: case ftBytes: case ftVarBytes: return std::make_unique<TBlobField>();
    default: throw EDatabaseError(Format("Type de champ non géré : %s", NomTypeChamp(DataType)));
  }
}

const char* NomTypeChamp(TFieldType DataType) {
  // Indexed by the numeric value of the kind: the order must follow the declaration of TFieldType,
  // and a kind inserted there needs its name at the same place here.
  static const char* const noms[] = {"Unknown", "String", "SmallInt", "Integer", "Word", "Boolean", "Float",
                                     "Currency", "BCD", "Date", "Time", "DateTime", "Bytes", "VarBytes",
                                     "AutoInc", "Blob", "Memo", "Graphic", "FmtMemo", "FixedChar", "WideString",
                                     "Largeint", "WideMemo"};
  const auto i = static_cast<size_t>(DataType);
  // A negative value becomes a huge size_t, so this single comparison covers both ends.
  return i < sizeof(noms) / sizeof(noms[0]) ? noms[i] : "Unknown";
}

// ---- TFields -------------------------------------------------------------------------------------------

TFields::~TFields() {
  // This body runs before the list frees its fields, so a derived field's destructor finds no
  // table to reach for.
  for (auto& f : FListe) f->FDataSet = nullptr;
}

TField* TFields::operator[](int Index) const {
  if (Index < 0 || Index >= Count())
    throw ERangeError(Format("Indice de champ hors limites (%d)", Index));
  return FListe[static_cast<size_t>(Index)].get();
}

uint64_t TFields::HachageNom(std::string_view Nom) {
  // Eight bytes at a time, the ASCII lower-case letters of each word turned to upper case together (bytes from
  // 0x80 up left as they are), each word mixed into the hash; the length sets the hash apart from the zeros that
  // complete the last word. Names equal but for ASCII letter case hash alike, as FindField compares them.
  constexpr uint64_t Un = 0x0101010101010101ULL;
  constexpr uint64_t Hauts = 0x8080808080808080ULL;
  const auto majuscules = [](uint64_t x) {
    // With the high bits removed, each byte is at most 0x7F, and the additions below (0x1F and
    // 0x05 per byte) stay under 0x100: no carry spills into the neighbouring byte.
    const uint64_t septBits = x & ~Hauts;
    const uint64_t depuisA = septBits + (0x80 - 'a') * Un;      // high bit set from 'a' up
    const uint64_t apresZ = septBits + (0x80 - 'z' - 1) * Un;   // high bit set after 'z'
    // For 'k' (0x6B) the first sum is 0x8A and the second 0x70: only one has its high bit, which
    // shifted by 2 is 0x20, giving 'K' (0x4B). For '{' (0x7B) the sums are 0x9A and 0x80, the bits
    // cancel and the byte stays. ~x leaves out bytes from 0x80 up.
    return x ^ (((depuisA ^ apresZ) & ~x & Hauts) >> 2);          // 0x20 off the letters a-z
  };
  uint64_t h = 0x9E3779B97F4A7C15ULL ^ Nom.size();
  size_t i = 0;
  for (; i + 8 <= Nom.size(); i += 8) {
    uint64_t mot;
    // memcpy allows a name at any alignment. The word follows the machine's byte order, so the
    // hash is meant for use in memory, not for storage.
    std::memcpy(&mot, Nom.data() + i, 8);
    h = (h ^ majuscules(mot)) * 0xFF51AFD7ED558CCDULL;
    // Multiplication carries differences only upwards; folding the high half down lets them reach
    // the low bits too.
    h ^= h >> 32;
  }
  if (i < Nom.size()) {
    uint64_t mot = 0;
    std::memcpy(&mot, Nom.data() + i, Nom.size() - i);
    h = (h ^ majuscules(mot)) * 0xFF51AFD7ED558CCDULL;
    h ^= h >> 32;
  }
  return h;
}

TField* TFields::FindField(const std::string& FieldName) const {
  // The first field of that name, as along the list: the candidates of one hash come in list order.
  const uint64_t h = HachageNom(FieldName);
  // Positions start at 0, so the pair (h, -1) sorts before every entry of that hash and the search
  // lands on the first one.
  for (auto it = std::lower_bound(FParNom.begin(), FParNom.end(), std::make_pair(h, -1));
       it != FParNom.end() && it->first == h; ++it) {
    TField* f = FListe[static_cast<size_t>(it->second)].get();
    // Different names may share a hash, so the name itself decides.
    if (MemeNom(f->FieldName(), FieldName)) return f;
  }
  return nullptr;
}

TField& TFields::FieldByName(const std::string& FieldName) const {
  TField* f = FindField(FieldName);
  if (!f) FDataSet->DatabaseError(Format("Champ '%s' non trouvé", FieldName));
  return *f;
}

void TFields::VerifierModifiable() const {
  if (FDataSet->Active())
    FDataSet->DatabaseError("Impossible d'effectuer cette opération sur un ensemble de données ouvert");
}

void TFields::NouvelleEmpreinte() {
  // One counter serves all lists, atomic so that tables on different threads get distinct stamps.
  // The first stamp is 1, which leaves 0 to a list that has not changed since it was built.
  static std::atomic<uint64_t> Compteur{0};
  FEmpreinte = ++Compteur;
}

void TFields::Renumeroter() {
  NouvelleEmpreinte();
  FParNom.clear();
  FParNom.reserve(FListe.size());
  for (size_t i = 0; i < FListe.size(); ++i) {
    FListe[i]->FIndex = static_cast<int>(i);
    FParNom.emplace_back(HachageNom(FListe[i]->FieldName()), static_cast<int>(i));
  }
  // Pairs sort by hash, then by position, which gives FindField its candidates in list order.
  std::sort(FParNom.begin(), FParNom.end());
}

TField* TFields::Add(std::unique_ptr<TField> Field) { return Insert(Count(), std::move(Field)); }

TField* TFields::Insert(int Index, std::unique_ptr<TField> Field) {
  // The checks come before the list is touched: if one raises, the list is unchanged and the field
  // is freed with its unique_ptr.
  VerifierModifiable();
  if (!Field) FDataSet->DatabaseError("Champ absent");
  if (FindField(Field->FieldName()))
    FDataSet->DatabaseError(Format("Nom de champ en double : %s", Field->FieldName()));
  if (Index < 0 || Index > Count()) throw ERangeError(Format("Indice de champ hors limites (%d)", Index));
  TField* f = Field.get();
  f->FDataSet = FDataSet;
  FListe.insert(FListe.begin() + Index, std::move(Field));
  // Count() already includes the new field here: inserting at 3 into a list of three gives a count
  // of 4, so it is an append.
  if (Index + 1 == Count()) {
    // A field added at the end moves no other: its entry goes in its place in the sorted names.
    f->FIndex = Index;
    const std::pair<uint64_t, int> entree(HachageNom(f->FieldName()), Index);
    FParNom.insert(std::upper_bound(FParNom.begin(), FParNom.end(), entree), entree);
    NouvelleEmpreinte();
  } else {
    // An insertion further up shifts the fields after it, so their indexes and the positions kept
    // with the names must all be redone.
    Renumeroter();
  }
  return f;
}

void TFields::Remove(TField* Field) {
  VerifierModifiable();
  const int i = IndexOf(Field);
  // A null field or one belonging to another table has no index here: nothing is removed and the
  // stamp stays.
  if (i < 0) return;
  // The field is destroyed here; pointers to it become invalid, and the new stamp tells holders
  // such as TChampsNommes to look again.
  FListe.erase(FListe.begin() + i);
  Renumeroter();
}

void TFields::Clear() {
  VerifierModifiable();
  FListe.clear();
  FParNom.clear();
  NouvelleEmpreinte();
}

TChampsNommes::TChampsNommes(std::vector<std::string> Noms, std::vector<std::string> Optionnels)
    : FNoms(std::move(Noms)), FOptionnel(FNoms.size(), false) {
  // Optional names are matched exactly, letter case included, unlike the field lookup: each must
  // be written as in the list of names.
  for (size_t i = 0; i < FNoms.size(); ++i)
    FOptionnel[i] = std::find(Optionnels.begin(), Optionnels.end(), FNoms[i]) != Optionnels.end();
}

const std::vector<TField*>& TChampsNommes::Champs(const TFields& Table) {
  // The address alone would not do, since the list may have changed or another may have been built
  // at the same place; the stamp settles it. A zero stamp is refused because it is not unique to
  // one list. The vector returned belongs to this object and is refilled when the table or its
  // stamp changes.
  if (FTable == &Table && FEmpreinte == Table.Empreinte() && FEmpreinte != 0) return FChamps;
  FChamps.assign(FNoms.size(), nullptr);
  for (size_t i = 0; i < FNoms.size(); ++i)
    FChamps[i] = FOptionnel[i] ? Table.FindField(FNoms[i]) : &Table.FieldByName(FNoms[i]);
  FTable = &Table;
  FEmpreinte = Table.Empreinte();
  return FChamps;
}

// ---- Field definitions ---------------------------------------------------------------------------------

std::unique_ptr<TField> TFieldDef::CreateField() const {
  auto f = CreerChampParDefaut(DataType);
  f->SetFieldName(Name);
  // A size of 0 keeps the default of the field's class, which is 20 for string fields.
  if (Size > 0) f->SetSize(Size);
  f->SetRequired(Required);
  return f;
}

TFieldDef& TFieldDefs::operator[](int Index) {
  if (Index < 0 || Index >= Count()) throw ERangeError(Format("Indice de définition de champ hors limites (%d)", Index));
  return FListe[static_cast<size_t>(Index)];
}

// The cast only shares the bounds check; the other operator modifies nothing.
const TFieldDef& TFieldDefs::operator[](int Index) const { return const_cast<TFieldDefs&>(*this)[Index]; }

TFieldDef& TFieldDefs::Add(const std::string& Name, TFieldType DataType, int Size, bool Required) {
  TFieldDef& d = AddFieldDef();
  d.Name = Name;
  d.DataType = DataType;
  d.Size = Size;
  d.Required = Required;
  return d;
}

// The reference points into the vector, so the next addition may invalidate it; the same goes for
// the one Add returns.
TFieldDef& TFieldDefs::AddFieldDef() { return FListe.emplace_back(); }

// Add does not refuse duplicate names; the first definition of a name is the one found.
int TFieldDefs::IndexOf(const std::string& Name) const {
  for (size_t i = 0; i < FListe.size(); ++i)
    if (MemeNom(FListe[i].Name, Name)) return static_cast<int>(i);
  return -1;
}

TFieldDef& TFieldDefs::Find(const std::string& Name) {
  const int i = IndexOf(Name);
  if (i < 0) throw EDatabaseError(Format("Champ '%s' non trouvé", Name));
  return FListe[static_cast<size_t>(i)];
}

void TFieldDefs::Delete(int Index) {
  (void)(*this)[Index];
  // The indexing just above serves only as a range check: it raises before erase could receive an
  // iterator outside the list.
  FListe.erase(FListe.begin() + Index);
}

}  // namespace kel
