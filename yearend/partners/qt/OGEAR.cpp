// The result allocation's generator of the mass generation (see OGEAR.h).
#include "yearend/partners/qt/OGEAR.h"

#include <string>

#include "booklet/engine/U_Generation.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/log/EGestion.h"
#include "yearend/partners/AffectationResultat.h"

namespace kel {

// The settings are checked first, so a refusal returns before any amount is loaded. Each path
// returns a result, never null.
std::unique_ptr<TORIGenRetour> TOGEAR::Generer() {
  TDateTime date = 0;
  std::string journal;
  LireParametresAR(date, journal);
  // A date of 0 stands for no decision date, which the fourth argument passes on as a flag.
  const std::string message = VerificationGenerationAR(date, journal, date, date != 0, DebutExercice(), FinExercice());
  if (!message.empty()) {
    auto retour = std::make_unique<TORIGenRetour>(true);
    retour->ListMsgGen->push_back(message);
    return retour;
  }
  // The groupings filled by the loading are passed on by address to the entry's preparation, so
  // they must outlive both calls.
  TGenerationES groupements;
  std::string avertissement;
  TResultatChargementAR chargement = ChargerAffectationAR(groupements, date, avertissement);
  // The label is built from the result's year and the calculated amount at the position of "AR2".
  const std::string libelle =
      LibBeneficePerteAR(AnneeResultatAR(FinExercice(), date), chargement.Montants.Calcule[PositionRefAR("AR2")]);
  TGenererEcritureAssistant gen;
  try {
    PreparerEcritureAR(gen, chargement.Montants, date, journal, libelle, &groupements);
  } catch (const EGestion& e) {
    // An entry that cannot be made says why in the results; the other assistants go on.
    auto retour = std::make_unique<TORIGenRetour>(true);
    retour->ListMsgGen->push_back(e.Message());
    return retour;
  }
  std::unique_ptr<TORIGenRetour> retour = gen.GenererAutoOuMessage(true, SaisieAnaAuto(), "");
  if (retour == nullptr) retour = std::make_unique<TORIGenRetour>(true);
  // The loading's warning is added whether or not an entry was generated, and the list is created
  // when the result has none.
  if (!avertissement.empty()) {
    if (!retour->ListMsgGen) retour->ListMsgGen = std::make_unique<std::vector<std::string>>();
    retour->ListMsgGen->push_back(avertissement);
  }
  return retour;
}

}  // namespace kel
