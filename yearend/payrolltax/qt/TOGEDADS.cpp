// The DSN reconciliation's generator of the mass generation (see TOGEDADS.h).
#include "yearend/payrolltax/qt/TOGEDADS.h"

#include "dossier/context/ContexteDossier.h"
#include "yearend/payrolltax/dsn/RapprochementDSN.h"

namespace kel {

// Refreshes the reconciliation, then returns a result holding only a message when its total is
// zero, or writes the extra-accounting values and marks the result as generated.
std::unique_ptr<TORIGenRetour> TOGEDADS::Generer() {
  auto retour = std::make_unique<TORIGenRetour>(true);
  TRapprochementDSN rapprochement;
  rapprochement.ActualiserRapprochement();
  // True when the financial year ends on or after the revision date.
  const bool periodeN = FinExercice() >= DateRevision();
  if (rapprochement.TotalDSN() == Currency()) {
    retour->ListMsgGen->push_back(MessageAucunExtraComptableDSN);
    return retour;
  }
  rapprochement.EcrireExtraComptables(true, periodeN);
  retour->Generee = true;
  retour->GenerationExtraComptable = true;
  return retour;
}

}  // namespace kel
