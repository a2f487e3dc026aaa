// What the revision's registered editions share: the pages of their prepared report (TIntegrationPages), and an
// edition over one print form. Main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/Format.h"
#include "foundation/log/U_KELException.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/IntegrationPages.h"

namespace kel {

class TQuickRep;

using TIQRRevision = TIntegrationPages;

// An edition over one print form F made in its own registry (destroyed with the edition): the form's report
// once made ("<class> : édition non préparée !" before), its title the report's.
template <class F>
class TIQRFicheRevision : public TIQRRevision {
public:
  using TIQRRevision::TIQRRevision;
  ~TIQRFicheRevision() override { FFiches.DetruireFiches(); }
  std::string TitreEdition() const override { return QuickRep().ReportTitle; }
  TQuickRep& QuickRep() const {
    if (FFiche == nullptr) throw Exception(Format("%s : édition non préparée !", ClassName()));
    return FFiche->QuickRep();
  }
  F* Fiche() const { return FFiche; }

protected:
  TQuickRep* RapportPrepare() const override { return FFiche != nullptr ? &FFiche->QuickRep() : nullptr; }

  F* FFiche = nullptr;
};

}  // namespace kel
