// The automatic generator of the mixed charges assistant that the inventory-work control runs: the entry of the
// selected mixed charges, without preview. The result, its messages for the control's report, belongs to the caller.
#pragma once

#include <memory>

#include "entries/assistants/GenererEcritureAssistant.h"
#include "reports/ui/U_ORIGenerationEcr.h"

namespace kel {

class TOGETC : public TORIGenerationEcr {
public:
  using TORIGenerationEcr::TORIGenerationEcr;
  // Without revision date or journal, or without anything to generate: the reason in the result's messages.
  std::unique_ptr<TORIGenRetour> Generer();
};

}  // namespace kel
