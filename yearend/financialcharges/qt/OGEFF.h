// The financial-charges add-back's generator of the mass generation of the year-end assistants: the add-back's
// detail file, corporate-tax item and extra-accounting values written without preview; with an owner's average not
// above 0, a result holding "Il n'y a pas d'extra-comptable à générer !" and nothing written.
#pragma once

#include <memory>

#include "entries/assistants/GenererEcritureAssistant.h"
#include "reports/ui/U_ORIGenerationEcr.h"

namespace kel {

class TOGEFF : public TORIGenerationEcr {
public:
  using TORIGenerationEcr::TORIGenerationEcr;
  std::unique_ptr<TORIGenRetour> Generer();
};

}  // namespace kel
