// The current-account interest's generator of the mass generation (see OGEICC.h).
#include "yearend/partners/qt/OGEICC.h"

#include "data/KELBdd.h"
#include "yearend/partners/interest/ICCGeneration.h"
#include "yearend/partners/interest/ICCParametres.h"

namespace kel {

std::unique_ptr<TORIGenRetour> TOGEICC::Generer() {
  std::unique_ptr<TORIGenRetour> retour;
  // The order matters: the accounts are synchronised before they are counted, so the test below
  // sees the updated table.
  CompleterTauxMaxiDeductible();
  InitialiserParametresICC(false, false);
  SynchroniserComptesICC();
  if (KELBdd::CompterNbEnregTable("DB_D_REVISION", "ICC_GESINT") > 0) {
    // The callback fills retour by reference. If it is not called, or the generation returns null,
    // retour stays null and the empty result below replaces it; the warnings are then not added.
    GenererEcritureICC(true, [&](TGenererEcritureAssistant& Gen, const TEcritureICC& E) {
      retour = Gen.GenererAutoOuMessage(true, SaisieAnaAuto(), "");
      if (retour == nullptr) return;
      if (!retour->ListMsgGen) retour->ListMsgGen = std::make_unique<std::vector<std::string>>();
      for (const std::string& m : E.Avertissements) retour->ListMsgGen->push_back(m);
    });
  }
  if (retour == nullptr) retour = std::make_unique<TORIGenRetour>(true);
  return retour;
}

}  // namespace kel
