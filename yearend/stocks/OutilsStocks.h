// The small readers and writers the stocks assistant's sources share (Jet literals, the revision database's
// statements, the columns of a query read as text, amount or flag).
#pragma once

#include <memory>
#include <string>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/KELValSQL.h"

namespace kel::outils_stocks {

inline const KELValSQL& Jet() { return KELValSQLJet::Instance(); }
inline void Revision(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_REVISION", Requete); }
inline std::unique_ptr<TKELQuery> LireRevision(const std::string& Requete) { return KELBdd::CreerRequete("DB_D_REVISION", Requete); }
inline std::string Texte(TKELQuery& Q, const std::string& Champ) {
  return Q.FieldByName(Champ).IsNull() ? std::string() : Trim(Q.FieldByName(Champ).AsString());
}
inline double Reel(TKELQuery& Q, const std::string& Champ) { return Q.FieldByName(Champ).IsNull() ? 0.0 : Q.FieldByName(Champ).AsFloat(); }
// The column as a currency value (four decimals).
inline Currency Montant(TKELQuery& Q, const std::string& Champ) { return Currency::DepuisDouble(Reel(Q, Champ)); }
inline bool Booleen(TKELQuery& Q, const std::string& Champ) { return !Q.FieldByName(Champ).IsNull() && Q.FieldByName(Champ).AsBoolean(); }
inline bool Commence(const std::string& S, const std::string& P) { return S.compare(0, P.size(), P) == 0; }

}  // namespace kel::outils_stocks
