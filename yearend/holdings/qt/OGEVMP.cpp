// The securities' generator of the mass generation (see OGEVMP.h).
#include "yearend/holdings/qt/OGEVMP.h"

#include "yearend/holdings/GenerationVMP.h"

namespace kel {

std::unique_ptr<TORIGenRetour> TOGEVMP::Generer() {
  std::unique_ptr<TORIGenRetour> retour;
  const std::string refus = GenererEcritureVMP([&](TGenererEcritureAssistant& Gen, const TEcritureVMP&) {
    Gen.GenerationAuto = true;
    retour = Gen.GenererSansPrevisualisation(SaisieAnaAuto());
    // The refusals the unattended run collected belong to its report.
    if (Gen.ListeErreur && retour != nullptr) {
      if (!retour->ListMsgGen) retour->ListMsgGen = std::make_unique<std::vector<std::string>>();
      for (const std::string& m : *Gen.ListeErreur) retour->ListMsgGen->push_back(m);
    }
  });
  if (!refus.empty()) {
    retour = std::make_unique<TORIGenRetour>(true);
    retour->ListMsgGen->push_back(refus);
  }
  if (retour == nullptr) retour = std::make_unique<TORIGenRetour>(true);
  return retour;
}

}  // namespace kel
