// The generator of the apprenticeship tax for the mass generation of the year-end assistants: the entry "ORI_RTXA" generated without
// preview from the dossier's stored figures, or a result holding why it could not be (nothing generated). The
// caller owns the result.
#pragma once

#include <memory>

#include "entries/assistants/GenererEcritureAssistant.h"
#include "reports/ui/U_ORIGenerationEcr.h"

namespace kel {

class TOGESTA : public TORIGenerationEcr {
public:
  using TORIGenerationEcr::TORIGenerationEcr;
  std::unique_ptr<TORIGenRetour> Generer();
};

}  // namespace kel
