// The securities' generator of the mass generation of the year-end assistants: the year-end entry of the
// securities made and generated without preview; with no revision date or journal, a result whose messages hold
// the refusal and nothing generated.
#pragma once

#include <memory>

#include "entries/assistants/GenererEcritureAssistant.h"
#include "reports/ui/U_ORIGenerationEcr.h"

namespace kel {

class TOGEVMP : public TORIGenerationEcr {
public:
  using TORIGenerationEcr::TORIGenerationEcr;
  std::unique_ptr<TORIGenRetour> Generer();
};

}  // namespace kel
