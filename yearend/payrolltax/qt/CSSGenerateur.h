// The solidarity contribution assistant's generator of the mass generation (TOGECSS, on TORIGenerationEcr like every
// assistant's): the assistant computed as its window opens it, both columns open, then, when the check of the
// automatic generation passes, the entry "ORI_RCSS" and its extra-accounting value generated without preview. No
// window and no message box: the reason of a check that fails is the result's message. The result belongs to the
// caller.
#pragma once

#include <memory>

#include "entries/assistants/GenererEcritureAssistant.h"
#include "reports/ui/U_ORIGenerationEcr.h"

namespace kel {

class TOGECSS : public TORIGenerationEcr {
public:
  using TORIGenerationEcr::TORIGenerationEcr;
  std::unique_ptr<TORIGenRetour> Generer();
};

}  // namespace kel
