// The result allocation's generator of the mass generation of the year-end assistants: with a decision date and a
// journal in the allocation settings and a decision date within the exercise or the year after, the allocation is
// loaded as the window loads it and its entry generated without preview, replacing the entry of the same reference;
// otherwise nothing is generated and the result's messages hold the reason.
#pragma once

#include <memory>

#include "entries/assistants/GenererEcritureAssistant.h"
#include "reports/ui/U_ORIGenerationEcr.h"

namespace kel {

class TOGEAR : public TORIGenerationEcr {
 public:
  using TORIGenerationEcr::TORIGenerationEcr;
  std::unique_ptr<TORIGenRetour> Generer();
};

}  // namespace kel
