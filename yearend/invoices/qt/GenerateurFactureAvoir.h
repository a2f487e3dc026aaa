// The automatic generator of the invoices and credit notes assistant that the inventory-work control runs: the
// entry of one nature's selected lines, without preview. The result, its messages for the control's report,
// belongs to the caller.
#pragma once

#include <memory>
#include <string>

#include "entries/assistants/GenererEcritureAssistant.h"
#include "reports/ui/U_ORIGenerationEcr.h"

namespace kel {

class TOGEFEA : public TORIGenerationEcr {
public:
  using TORIGenerationEcr::TORIGenerationEcr;
  // TpEcriture: the nature code ("FAR", ...). A nature without its row of FAC_NATURE_ECRITURE_VERS2 is warned of
  // and still generated; an unknown code or no selected line: nothing generated.
  std::unique_ptr<TORIGenRetour> Generer(const std::string& TpEcriture);
};

}  // namespace kel
