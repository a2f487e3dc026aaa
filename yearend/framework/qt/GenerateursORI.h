// The automatic generators of the accrual assistants the inventory-work control runs (on TORIGenerationEcr like
// every assistant's): the periodic charges or products of every account of the assistant's list (TOGECPER) and
// the entry of one mode of the prepaid and accrued items (TOGECCA). No window is shown; the result, its messages
// for the control's report, belongs to the caller.
#pragma once

#include <memory>

#include "entries/assistants/GenererEcritureAssistant.h"
#include "reports/ui/U_ORIGenerationEcr.h"
#include "yearend/periodic/ChargePeriodique.h"
#include "yearend/prepaid/ChargeConstateAvance.h"

namespace kel {

class TOGECPER : public TORIGenerationEcr {
public:
  using TORIGenerationEcr::TORIGenerationEcr;
  // Each account of CHARGE_LISTE of the side, ticked for the generation, generated on its own.
  std::unique_ptr<TORIGenRetour> Generer(TTypePeriodique TypePerEnvoyee);
};

class TOGECCA : public TORIGenerationEcr {
public:
  using TORIGenerationEcr::TORIGenerationEcr;
  // The entry of the mode's selected items; "Il n'y a pas d'écriture à générer !" when nothing was stored.
  std::unique_ptr<TORIGenRetour> Generer(TTypeConstateAvance Mode);
};

}  // namespace kel
