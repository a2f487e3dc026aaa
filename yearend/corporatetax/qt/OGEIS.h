// TOGEIS: the unattended road of the corporate-tax entry in the mass generation of the year-end assistants.
// Preparer computes the fiscal result hidden (form 2058-A under the normal regime, form 2033-B under any other)
// and shows the corporate-tax window in generation mode (the user reviews and continues); its messages (a check of
// the form, rates that differ from the firm's) stop the generation. Generer then books the entry "ORI_RGIS"
// without preview. Qt 6 Widgets, main thread.
#pragma once

#include <memory>

#include "entries/assistants/GenererEcritureAssistant.h"
#include "reports/ui/U_ORIGenerationEcr.h"

namespace kel {

class TFormISCalcul_IS;

class TOGEIS : public TORIGenerationEcr {
public:
  explicit TOGEIS(bool SaisieAnaAuto);
  ~TOGEIS() override;

  std::unique_ptr<TORIGenRetour> Preparer();
  std::unique_ptr<TORIGenRetour> Generer();
  // The window, once Preparer made it.
  TFormISCalcul_IS* Fenetre() const { return FFenetre.get(); }

private:
  std::unique_ptr<TFormISCalcul_IS> FFenetre;
};

}  // namespace kel
