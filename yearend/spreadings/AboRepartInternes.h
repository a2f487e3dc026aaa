// What the sources of the subscriptions and spreadings share: the zero date, the statements with parameters.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "foundation/KELValSQL.h"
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

// The temporary database of the work tables. They are unknown to its structure file: their statements carry
// literals of the common dialect.
inline TKELDataBase& BaseTemp() { return DataModuleBDDCommun().DatabaseTEMP(); }
inline const KELValSQL& Lit() { return KELValSQLJet::Instance(); }
inline std::string LitDate(TDateTime D) { return SansDate(D) ? std::string("NULL") : Lit().DateHeure(D); }

// A date parameter; an empty date gives NULL.
inline void ParamDate(TKELQuery& Q, const std::string& Nom, TDateTime D) {
  if (SansDate(D)) {
    Q.ParamByName(Nom).SetDataType(ftDateTime);
    Q.ParamByName(Nom).Clear();
  } else {
    Q.ParamByName(Nom).SetAsDateTime(D);
  }
}

// The entry a due-date line names: ECR_CODE of ABO_REPART_DET.
inline void EcrireLienEcheance(int32_t ArdCode, int32_t EcrCode) {
  std::unique_ptr<TKELQuery> q = Requete(Revision, "UPDATE ABO_REPART_DET SET ECR_CODE = :ECR WHERE ARD_CODE = :CODE");
  q->ParamByName("ECR").SetAsInteger(EcrCode);
  q->ParamByName("CODE").SetAsInteger(ArdCode);
  q->ExecSQL();
}

// Deletes a generated entry through the entry deletion and its checks; a validated entry is left alone (the deletion
// without questions would reverse it). True when the entry is gone.
bool SupprimerEcritureGeneree(int32_t EcrCode);

}  // namespace kel::abo_repart
