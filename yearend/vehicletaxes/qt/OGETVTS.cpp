/*
 * Runs the tax computation first, then returns either the failed check's message or the generated
 * entry's result.
 */
#include "yearend/vehicletaxes/qt/OGETVTS.h"

#include <string>

#include "yearend/vehicletaxes/AssistantTVTS.h"

namespace kel {

std::unique_ptr<TORIGenRetour> TOGETVTS::Generer() {
  const TEtatTVTS etat = InitialiserPeriodesTVTS(false);
  CalculerTVTS(etat.Periodes);
  std::string message;
  // The computation has already run here, so a refusal holds back only the entry.
  if (!VerificationPourGenerationAutomatique(etat.Racines, message)) {
    auto r = std::make_unique<TORIGenRetour>(true);
    r->ListMsgGen->push_back(message);
    return r;
  }
  TOptionsGenerationTVTS o;
  o.GenAuto = true;
  o.SaisieAnaAuto = SaisieAnaAuto();
  std::unique_ptr<TORIGenRetour> r = GenererEcrituresTVTS(o);
  // A null result is replaced by a fresh one, so the caller never receives null.
  return r ? std::move(r) : std::make_unique<TORIGenRetour>(true);
}

}  // namespace kel
