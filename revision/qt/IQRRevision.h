// What the revision's registered editions share: the pages of their prepared report (none while it has no
// rows), recorded at Executer and kept until Liberer, which also destroys the forms made in the edition's own
// registry; portrait pages. Main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/Format.h"
#include "foundation/log/U_KELException.h"
#include "reports/U_ImpressionVRE.h"
#include "reports/U_QuickRep.h"
#include "ui/qt/TKELCreerFiches.h"

namespace kel {

class TQuickRep;

class TIQRRevision : public TIntegrationQR {
public:
  using TIntegrationQR::TIntegrationQR;
  void Executer() override;
  void Liberer() override;
  int NbPagesEdition() const override { return static_cast<int>(FPages.size()); }
  std::shared_ptr<const IPageEnregistree> PageEdition(int Numero) const override;
  TOrientationImpression OrientationEdition() const override { return poPortrait; }

protected:
  // The prepared report, null while no form was made.
  virtual TQuickRep* RapportPrepare() const = 0;

  TKELCreerFiches FFiches;
  bool FLignes = false;
  std::vector<std::shared_ptr<const IPageEnregistree>> FPages;
};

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
