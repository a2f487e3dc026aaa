// What the sources of the subscriptions and spreadings share: the zero date, the statements with parameters.
#pragma once

#include <cmath>
#include <memory>
#include <string>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/KELTypes.h"

namespace kel::abo_repart {

inline constexpr const char* Revision = "DB_D_REVISION";
inline constexpr const char* Compta = "DB_D_COMPTA";

// A date column left empty: NULL, or a day on or before 31/12/1899 (the zero date of the stored records).
inline bool SansDate(TDateTime D) { return std::floor(D) <= 1; }

// A statement prepared, not run: its parameters are then given by name.
inline std::unique_ptr<TKELQuery> Requete(const std::string& Base, const std::string& Sql) {
  return KELBdd::CreerRequete(Base, Sql, false);
}
// A date read from a column, 0 when empty.
template <typename Champ> TDateTime DateChamp(const Champ& C) {
  if (C.IsNull()) return 0;
  const TDateTime d = std::floor(C.AsDateTime());
  return SansDate(d) ? 0 : d;
}

}  // namespace kel::abo_repart
