// The vehicle-tax assistant's generator of the mass generation (TOGETVTS, on TORIGenerationEcr like every
// assistant's): the periods set from the exercise and the computation run, then, when the check of the automatic
// generation passes, the entry "ORI_RTVT" and the extra-accounting values generated without preview. No window and
// no message box: the reasons of a check that fails are the result's messages. The result belongs to the caller.
#pragma once

#include <memory>

#include "entries/assistants/GenererEcritureAssistant.h"
#include "reports/ui/U_ORIGenerationEcr.h"

namespace kel {

class TOGETVTS : public TORIGenerationEcr {
public:
  using TORIGenerationEcr::TORIGenerationEcr;
  std::unique_ptr<TORIGenRetour> Generer();
};

}  // namespace kel
