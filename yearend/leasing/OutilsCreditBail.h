// Small helpers of the leasing sources: the loans' roundings and readers, and the filter on a contract number.
#pragma once

#include <string>

#include "foundation/KELValSQL.h"
#include "yearend/loans/OutilsEmprunt.h"

namespace kel::creditbail {

using emprunt::Arrondi;
using emprunt::BaseRevision;
using emprunt::Entier;

// " WHERE CB_CODE = <the number as a literal>".
inline std::string FiltreContrat(const std::string& Numero) {
  return " WHERE CB_CODE = " + KELValSQLJet::Instance().Texte(Numero);
}

}  // namespace kel::creditbail
