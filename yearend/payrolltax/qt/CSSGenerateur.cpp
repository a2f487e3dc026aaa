/*
 * Checks the computed columns before generating anything: a refused check returns a result
 * carrying its message, and a generation that returns null is replaced by a new result, so the
 * caller gets an object either way.
 */
#include "yearend/payrolltax/qt/CSSGenerateur.h"

#include <string>

#include "yearend/payrolltax/solidarity/ContribSolidarite.h"

namespace kel {

std::unique_ptr<TORIGenRetour> TOGECSS::Generer() {
  const TColonnesEcritureCSS colonnes = ColonnesEcritureCSS(ChargerAssistantCSS(false));
  std::string message;
  if (!VerificationPourGenerationAutomatiqueCSS(colonnes, message)) {
    auto r = std::make_unique<TORIGenRetour>(true);
    r->ListMsgGen->push_back(message);
    return r;
  }
  TOptionsGenerationCSS o;
  o.GenAuto = true;
  o.SaisieAnaAuto = SaisieAnaAuto();
  std::unique_ptr<TORIGenRetour> r = GenererEcritureCSS(colonnes, o);
  return r ? std::move(r) : std::make_unique<TORIGenRetour>(true);
}

}  // namespace kel
