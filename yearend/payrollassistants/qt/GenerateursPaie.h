// The payroll-based assistants' generators of the mass generation of the year-end assistants: the paid-leave
// provision ("ORI_RGCP"), the compensatory-rest provision ("ORI_RRTT"), the remuneration payable ("ORI_RRAP"),
// each generated without preview and replacing the entry already booked under its reference, and the best-paid
// persons' extra-accounting values. They book what the assistants' tables hold, without import or recovery.
#pragma once

#include <memory>

#include "entries/assistants/GenererEcritureAssistant.h"
#include "reports/ui/U_ORIGenerationEcr.h"

namespace kel {

class TOGEPCP : public TORIGenerationEcr {
public:
  using TORIGenerationEcr::TORIGenerationEcr;
  std::unique_ptr<TORIGenRetour> Generer();
};

class TOGERTTC : public TORIGenerationEcr {
public:
  using TORIGenerationEcr::TORIGenerationEcr;
  std::unique_ptr<TORIGenRetour> Generer();
};

class TOGERAP : public TORIGenerationEcr {
public:
  using TORIGenerationEcr::TORIGenerationEcr;
  std::unique_ptr<TORIGenRetour> Generer();
};

class TOGEPlusPayes : public TORIGenerationEcr {
public:
  using TORIGenerationEcr::TORIGenerationEcr;
  std::unique_ptr<TORIGenRetour> Generer();
};

}  // namespace kel
