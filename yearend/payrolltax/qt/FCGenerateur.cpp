/*
 * Generates the training entry without the window: it loads the columns, checks them, then either
 * returns the refusal message in the result or builds the entry.
 */
#include "yearend/payrolltax/qt/FCGenerateur.h"

#include <string>

#include "yearend/payrolltax/training/FormationContinue.h"

namespace kel {

std::unique_ptr<TORIGenRetour> TOGEFC::Generer() {
  const TColonnesEcritureFC colonnes = ColonnesEcritureFC(ChargerAssistantFC(false));
  std::string message;
  if (!VerificationPourGenerationAutomatiqueFC(colonnes, message)) {
    auto r = std::make_unique<TORIGenRetour>(true);
    r->ListMsgGen->push_back(message);
    return r;
  }
  TOptionsGenerationFC o;
  o.GenAuto = true;
  o.SaisieAnaAuto = SaisieAnaAuto();
  std::unique_ptr<TORIGenRetour> r = GenererEcritureFC(colonnes, o);
  // Callers always receive an object, even when the generation returns null.
  return r ? std::move(r) : std::make_unique<TORIGenRetour>(true);
}

}  // namespace kel
