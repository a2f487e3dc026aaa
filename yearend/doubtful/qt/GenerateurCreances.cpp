// The automatic generator of the doubtful receivables assistant (see GenerateurCreances.h).
#include "yearend/doubtful/qt/GenerateurCreances.h"

#include <string>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "foundation/Conversions.h"
#include "yearend/doubtful/Creances.h"
#include "yearend/doubtful/EcritureCreances.h"

namespace kel {

// Brings the stored data up to date with the first two calls, builds the work list
// TMP_LISTE_CREANCE, reads its two bounds and generates the entry between them.
std::unique_ptr<TORIGenRetour> TOGELD::Generer() {
  MajOrigineLignesSuppl();
  EpurerEcrituresCreance();
  CreerListeTmpCreance("TMP_LISTE_CREANCE");
  std::string debut, fin;
  BornesListeTmpCreance(debut, fin);
  if (debut.empty() && fin.empty()) {
    auto vide = std::make_unique<TORIGenRetour>(true);
    vide->ListMsgGen->emplace_back("Il n'y a pas d'écriture à générer !");
    return vide;
  }
  std::unique_ptr<TORIGenRetour> r = GenererEcritureCreances(debut, fin, true, true);
  // A null result becomes an empty TORIGenRetour, so the caller gets an object on this path too.
  return r ? std::move(r) : std::make_unique<TORIGenRetour>(true);
}

}  // namespace kel
