// The bank complement's generator of the mass generation of the year-end assistants: the entry "ORI_RCBC"
// generated without preview; with no row, a result holding "Il n'y a pas d'écriture à générer !".
#pragma once

#include <memory>

#include "entries/assistants/GenererEcritureAssistant.h"
#include "reports/ui/U_ORIGenerationEcr.h"

namespace kel {

class TOGECBC : public TORIGenerationEcr {
public:
  using TORIGenerationEcr::TORIGenerationEcr;
  std::unique_ptr<TORIGenRetour> Generer();
};

}  // namespace kel
