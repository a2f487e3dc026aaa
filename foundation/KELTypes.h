// Value types shared by every library: the date-time, the fixed-point currency amount, the dataset field
// types and the loosely typed value (Variant) that datasets, settings and SQL literals pass around.
// Text is UTF-8 std::string everywhere; a "string list" is a vector of such texts.
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace kel {

// Days since 30/12/1899 (day 0, the empty date), the time of day as the fraction.
using TDateTime = double;

using TStringList = std::vector<std::string>;

// Fixed-point amount with four decimals on a 64-bit integer. Conversions from binary reals round half away
// from zero to the fourth decimal; sums and differences are exact.
class Currency {
public:
  static constexpr int64_t Echelle = 10000;

  constexpr Currency() = default;
  static constexpr Currency DepuisBrut(int64_t brut) { Currency c; c.FBrut = brut; return c; }
  static Currency DepuisDouble(double valeur);
  static constexpr Currency DepuisEntier(int64_t valeur) { return DepuisBrut(valeur * Echelle); }

  constexpr int64_t Brut() const { return FBrut; }
  double EnDouble() const { return static_cast<double>(FBrut) / Echelle; }

  // Exact roundings on the fixed-point value, half away from zero. Arrondir keeps `decimales` decimals
  // (0 to 4: beyond 4 the amount is unchanged, below 0 counts as 0). DiviserArrondi divides by an integer
  // to the fourth decimal. A result beyond the range, or a division by zero, raises ERangeError.
  Currency Arrondir(int decimales) const;
  Currency DiviserArrondi(int64_t diviseur) const;
  // Whole units, truncated towards zero.
  constexpr int64_t PartieEntiere() const { return FBrut / Echelle; }

  constexpr Currency operator-() const { return DepuisBrut(-FBrut); }
  constexpr Currency operator+(Currency autre) const { return DepuisBrut(FBrut + autre.FBrut); }
  constexpr Currency operator-(Currency autre) const { return DepuisBrut(FBrut - autre.FBrut); }
  Currency& operator+=(Currency autre) { FBrut += autre.FBrut; return *this; }
  Currency& operator-=(Currency autre) { FBrut -= autre.FBrut; return *this; }
  constexpr auto operator<=>(const Currency&) const = default;

private:
  int64_t FBrut = 0;
};

// The dataset field types the data layer and the SQL literals tell apart (names of the class library).
enum TFieldType {
  ftUnknown, ftString, ftSmallint, ftInteger, ftWord, ftBoolean, ftFloat, ftCurrency, ftBCD, ftDate,
  ftTime, ftDateTime, ftBytes, ftVarBytes, ftAutoInc, ftBlob, ftMemo, ftGraphic, ftFmtMemo, ftFixedChar,
  ftWideString, ftLargeint, ftWideMemo
};

// Variant: unassigned, null, Boolean, integer, real, currency, date-time or text.
struct VarNull { bool operator==(const VarNull&) const = default; };
struct VarDate {
  TDateTime Valeur = 0;
  bool operator==(const VarDate&) const = default;
};

class Variant {
public:
  using Contenu = std::variant<std::monostate, VarNull, bool, int64_t, double, Currency, VarDate, std::string>;

  Variant() = default;
  Variant(VarNull n) : FContenu(n) {}
  Variant(bool b) : FContenu(b) {}
  Variant(int i) : FContenu(static_cast<int64_t>(i)) {}
  Variant(int64_t i) : FContenu(i) {}
  Variant(double d) : FContenu(d) {}
  Variant(Currency c) : FContenu(c) {}
  Variant(VarDate d) : FContenu(d) {}
  Variant(std::string s) : FContenu(std::move(s)) {}
  Variant(const char* s) : FContenu(std::string(s)) {}

  static Variant Null() { return Variant(VarNull{}); }

  bool EstNonAssigne() const { return std::holds_alternative<std::monostate>(FContenu); }
  bool EstNull() const { return std::holds_alternative<VarNull>(FContenu); }
  template <typename T> bool Est() const { return std::holds_alternative<T>(FContenu); }
  template <typename T> const T& Lire() const { return std::get<T>(FContenu); }
  const Contenu& Valeur() const { return FContenu; }

  bool operator==(const Variant&) const = default;

private:
  Contenu FContenu;
};

}  // namespace kel
