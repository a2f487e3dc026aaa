// What several sources of the importers share: the Jet form of the SQL values they write their statements in (one
// definition for them all, which also keeps it one name in a batch of the unity build) and the key of a dossier bank.
// Internal to the folder.
#pragma once

#include <string>

#include "foundation/Conversions.h"
#include "foundation/KELValSQL.h"

namespace kel::outils_importation {

inline const KELValSQL& Sql() { return KELValSQLJet::Instance(); }

// The key of a dossier's bank: establishment, branch and account number joined by "-"; an account given by its
// IBAN alone is known by that IBAN (by empty numbers, every such account would be one).
inline std::string CleBanqueDossier(const std::string& Etab, const std::string& Guichet, const std::string& Compte,
                                    const std::string& Iban) {
  const std::string cle = Trim(Etab + "-" + Guichet + "-" + Compte);
  return cle == "--" ? "IBAN " + Trim(Iban) : cle;
}

}  // namespace kel::outils_importation
