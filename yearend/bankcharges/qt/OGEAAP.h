// The accrued bank charges' generator of the mass generation of the year-end assistants (TOGEAAP): the entry
// "ORI_RAGI" of the checked rows of both kinds generated without preview; and the two prints of the year-end
// editions list ("Agios - Intérêts de découvert", "Agios - Services bancaires") registered by class name.
#pragma once

#include <memory>

#include "entries/assistants/GenererEcritureAssistant.h"
#include "reports/ui/U_ORIGenerationEcr.h"

namespace kel {

class TOGEAAP : public TORIGenerationEcr {
public:
  using TORIGenerationEcr::TORIGenerationEcr;
  std::unique_ptr<TORIGenRetour> Generer();
};

// TIQREditionAgiosInteret and TIQREditionAgiosService.
void EnregistrerEditionsAgios();

}  // namespace kel
