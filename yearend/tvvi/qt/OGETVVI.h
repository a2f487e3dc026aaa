// The tax on the market value of buildings' generator of the mass generation of the year-end assistants (TOGETVVI): the entry
// "ORI_RTVV" generated without preview through the rules of yearend/tvvi/; their refusal kept as its message.
#pragma once

#include <memory>

#include "entries/assistants/GenererEcritureAssistant.h"
#include "reports/ui/U_ORIGenerationEcr.h"

namespace kel {

class TOGETVVI : public TORIGenerationEcr {
public:
  using TORIGenerationEcr::TORIGenerationEcr;
  std::unique_ptr<TORIGenRetour> Generer();
};

}  // namespace kel
