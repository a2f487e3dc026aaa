// The domestic consumption taxes' generator of the mass generation of the year-end assistants (TOGETIC): the entry
// "ORI_RTIC" generated without preview through the rules of yearend/tic/; their refusal kept as its message.
#pragma once

#include <memory>

#include "entries/assistants/GenererEcritureAssistant.h"
#include "reports/ui/U_ORIGenerationEcr.h"

namespace kel {

class TOGETIC : public TORIGenerationEcr {
public:
  using TORIGenerationEcr::TORIGenerationEcr;
  std::unique_ptr<TORIGenRetour> Generer();
};

}  // namespace kel
