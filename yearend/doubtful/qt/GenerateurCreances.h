// The automatic generator of the doubtful receivables assistant that the inventory-work control runs: the entry of
// every doubtful customer, without preview. The result, its messages for the control's report, belongs to the caller.
#pragma once

#include <memory>

#include "entries/assistants/GenererEcritureAssistant.h"
#include "reports/ui/U_ORIGenerationEcr.h"

namespace kel {

class TOGELD : public TORIGenerationEcr {
public:
  using TORIGenerationEcr::TORIGenerationEcr;
  // "Il n'y a pas d'écriture à générer !" when the list of doubtful customers is empty.
  std::unique_ptr<TORIGenRetour> Generer();
};

}  // namespace kel
