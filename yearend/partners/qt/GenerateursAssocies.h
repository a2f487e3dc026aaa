// The generators of the mass generation for the share capital (TOGECS) and the partners (TOGEASSOCIES), on
// TORIGenerationEcr like every assistant's. No window and no message box but the property company's warning of the
// partners' run: the reason a run generates nothing is the result's message. The result belongs to the caller.
#pragma once

#include <memory>
#include <string>

#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/KELTypes.h"
#include "reports/ui/U_ORIGenerationEcr.h"

namespace kel {

extern const char* const MsgNbPartsNonRenseigne;
extern const char* const MsgAvertissement2072Tous;

// The capital amount at the end: the grouping "CAPITAL_SOCIAL" from the start of the exercise to the revision date.
Currency MontantCapitalFinExercice();

class TOGECS : public TORIGenerationEcr {
public:
  using TORIGenerationEcr::TORIGenerationEcr;
  // EGestion of a revision date in no known exercise.
  std::unique_ptr<TORIGenRetour> Generer();
};

class TOGEASSOCIES : public TORIGenerationEcr {
public:
  using TORIGenerationEcr::TORIGenerationEcr;
  // The partners assistant's generations run hidden (yearend/partners/qt/F_Associe.h).
  std::unique_ptr<TORIGenRetour> Generer();
};

}  // namespace kel
