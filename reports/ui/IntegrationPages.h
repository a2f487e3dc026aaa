// An integrated print whose pages are those of its prepared report: recorded at Executer when the preparation
// found rows (FLignes), kept until Liberer, which also destroys the forms made in the print's own registry;
// portrait pages. Main thread.
#pragma once

#include <memory>
#include <vector>

#include "reports/U_ImpressionVRE.h"
#include "ui/qt/TKELCreerFiches.h"

namespace kel {

class TQuickRep;

class TIntegrationPages : public TIntegrationQR {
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

  // Each print's destructor frees them while its form variables still live.
  TKELCreerFiches FFiches;
  bool FLignes = false;  // set by Preparer
  std::vector<std::shared_ptr<const IPageEnregistree>> FPages;
};

}  // namespace kel
