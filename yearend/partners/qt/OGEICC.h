// The current-account interest's generator of the mass generation of the year-end assistants: the maximum rates
// completed, the managed accounts brought in step with the chart, then, when there is an account, the interest
// entry generated without preview (its warnings among the result's messages); without account, nothing generated.
#pragma once

#include <memory>

#include "entries/assistants/GenererEcritureAssistant.h"
#include "reports/ui/U_ORIGenerationEcr.h"

namespace kel {

class TOGEICC : public TORIGenerationEcr {
 public:
  using TORIGenerationEcr::TORIGenerationEcr;
  std::unique_ptr<TORIGenRetour> Generer();
};

}  // namespace kel
