// The DSN / accounts reconciliation's generator of the mass generation of the year-end assistants: without
// window, the reconciliation refreshed and "Total DSN" handed to the tax forms as extra-accounting values, the
// assistant's control row marked; no entry booked. With "Total DSN" at 0, a result holding "Il n'y a pas
// d'extra-comptable à générer !" and nothing written.
#pragma once

#include <memory>

#include "entries/assistants/GenererEcritureAssistant.h"
#include "reports/ui/U_ORIGenerationEcr.h"

namespace kel {

class TOGEDADS : public TORIGenerationEcr {
public:
  using TORIGenerationEcr::TORIGenerationEcr;
  std::unique_ptr<TORIGenRetour> Generer();
};

}  // namespace kel
