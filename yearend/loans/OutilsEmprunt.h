// Small helpers of the loan sources: the roundings and the filter on a loan number.
#pragma once

#include <string>

#include "data/memtable/Fields.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "foundation/KELTypes.h"
#include "foundation/KELValSQL.h"

namespace kel::emprunt {

inline constexpr const char* BaseRevision = "DB_D_REVISION";

// Rounded to the dossier's amounts.
inline Currency Arrondi(Currency C) { return KELFormater::ArrondiMonnetaire(C); }
// A real result held as an amount (four decimals).
inline Currency QuatreDecimales(double D) { return Currency::DepuisDouble(D); }
// " WHERE EMP_NUMERO = <the number as a literal>".
inline std::string FiltreEmprunt(const std::string& Numero) {
  return " WHERE EMP_NUMERO = " + KELValSQLJet::Instance().Texte(Numero);
}

// A whole number from a column that some layouts keep as text or as a real (counters, options): 0 when empty
// or not a number.
inline int32_t Entier(const TField& F) {
  if (F.IsNull()) return 0;
  if (F.DataType() == ftString || F.DataType() == ftWideString || F.DataType() == ftFixedChar) {
    int32_t valeur = 0;
    return TryStrToInt(Trim(F.AsString()), valeur) ? valeur : 0;
  }
  if (F.DataType() == ftFloat || F.DataType() == ftCurrency || F.DataType() == ftBCD)
    return static_cast<int32_t>(F.AsFloat());
  return F.AsInteger();
}

}  // namespace kel::emprunt
