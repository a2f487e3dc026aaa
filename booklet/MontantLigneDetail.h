// The amount a line of a detail file carries (booklet/FichierDetail.h): its second field, between the first and the
// second ";", trimmed; a line without ";" carries an empty one. EGestion "Le montant de la ligne %d du fichier "%s"
// est incorrect !" (Numero from 1) when the field is no amount.
#pragma once

#include <string>

#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELTypes.h"
#include "foundation/log/EGestion.h"

namespace kel {

inline Currency MontantLigneDetail(const std::string& Ligne, size_t Numero, const std::string& Chemin) {
  const size_t p = Ligne.find(';');
  std::string champ = p == std::string::npos ? std::string() : Ligne.substr(p + 1);
  champ = Trim(champ.substr(0, champ.find(';')));
  Currency v;
  if (!TryStrToCurr(champ, v))
    throw EGestion(Format("Le montant de la ligne %d du fichier \"%s\" est incorrect !", static_cast<int>(Numero), Chemin));
  return v;
}

}  // namespace kel
