// The land tax's generator of the mass generation of the year-end assistants (TOGETP): the entry "ORI_RTXF" of the
// "F" establishments generated without preview through the rules of yearend/taxepro/; a refused check kept as its
// message.
#pragma once

#include <memory>

#include "entries/assistants/GenererEcritureAssistant.h"
#include "reports/ui/U_ORIGenerationEcr.h"

namespace kel {

class TOGETP : public TORIGenerationEcr {
public:
  using TORIGenerationEcr::TORIGenerationEcr;
  std::unique_ptr<TORIGenRetour> Generer();
};

}  // namespace kel
