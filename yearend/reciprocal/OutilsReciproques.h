// The field readers shared by the reciprocal accounts' sources.
#pragma once

#include <cstdint>
#include <string>

#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/KELValSQL.h"

namespace kel::reciproques {

// Each reader turns a query field into a plain value and gives NULL a neutral default: empty text,
// 0, a zero amount or date 0. A caller therefore can't tell NULL from a stored zero or an empty
// text.
inline const KELValSQL& Jet() { return KELValSQLJet::Instance(); }
inline std::string Brut(TKELQuery& Q, const char* Champ) { return Q.FieldByName(Champ).IsNull() ? std::string() : Q.FieldByName(Champ).AsString(); }
inline std::string Texte(TKELQuery& Q, const char* Champ) { return Trim(Brut(Q, Champ)); }
inline int32_t Entier(TKELQuery& Q, const char* Champ) { return Q.FieldByName(Champ).IsNull() ? 0 : Q.FieldByName(Champ).AsInteger(); }
// The field is read as a double and converted once to Currency, so later sums and comparisons work
// on Currency.
inline Currency Montant(TKELQuery& Q, const char* Champ) {
  return Q.FieldByName(Champ).IsNull() ? Currency() : Currency::DepuisDouble(Q.FieldByName(Champ).AsFloat());
}
inline TDateTime DateChamp(TKELQuery& Q, const char* Champ) {
  return Q.FieldByName(Champ).IsNull() ? TDateTime(0) : Q.FieldByName(Champ).AsDateTime();
}

}  // namespace kel::reciproques
