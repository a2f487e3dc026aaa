// Small helpers of the loan sources: the roundings and the filter on a loan number.
#pragma once

#include <string>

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

}  // namespace kel::emprunt
