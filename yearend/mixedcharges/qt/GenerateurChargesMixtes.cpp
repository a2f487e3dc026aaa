// The automatic generator of the mixed charges assistant (see GenerateurChargesMixtes.h).
#include "yearend/mixedcharges/qt/GenerateurChargesMixtes.h"

#include <string>

#include "yearend/mixedcharges/ChargesMixtes.h"

namespace kel {

std::unique_ptr<TORIGenRetour> TOGETC::Generer() {
  std::string message;
  std::unique_ptr<TORIGenRetour> r;
  if (VerificationPourGenerationAutomatique(message)) r = GenererEcritureChargesMixtes(true, true, SaisieAnaAuto(), message);
  if (r) return r;
  auto retour = std::make_unique<TORIGenRetour>(true);
  retour->ListMsgGen->push_back(message);
  return retour;
}

}  // namespace kel
