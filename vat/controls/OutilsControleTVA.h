// Small readers shared by the control's sources: a text as a Jet literal, a field as an amount or a trimmed
// text, a date as a DATESERIAL term.
#pragma once

#include <cmath>
#include <string>

#include "data/memtable/Fields.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELTypes.h"
#include "foundation/KELValSQL.h"

namespace kel::controletva {

inline std::string Lit(const std::string& Texte) { return KELValSQLJet::Instance().Texte(Texte); }
inline Currency Mt(const TField& F) { return F.IsNull() ? Currency() : Currency::DepuisDouble(F.AsFloat()); }
inline std::string Txt(const TField& F) { return F.IsNull() ? std::string() : Trim(F.AsString()); }
inline std::string DateSql(TDateTime Date) {
  return KELValSQLJet::Instance().LaDate(std::floor(Date));
}

}  // namespace kel::controletva
