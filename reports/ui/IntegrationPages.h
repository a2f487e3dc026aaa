// Integrated prints whose pages are those of their report: TIntegrationPages records them at Executer when the
// preparation found rows (FLignes) and keeps them until Liberer, which also destroys the forms made in the print's
// own registry, on portrait pages; TIntegrationRapport leaves the recording and the release to each print and
// takes its orientation and title from the report. Main thread.
#pragma once

#include <memory>
#include <string>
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

class TIntegrationRapport : public TIntegrationQR {
public:
  using TIntegrationQR::TIntegrationQR;
  int NbPagesEdition() const override { return static_cast<int>(FPages.size()); }
  std::shared_ptr<const IPageEnregistree> PageEdition(int Numero) const override;
  // Landscape when the report is.
  TOrientationImpression OrientationEdition() const override;
  std::string TitreEdition() const override;

protected:
  // The print's report (an exception while it is not prepared).
  virtual TQuickRep& RapportEdition() const = 0;
  // The pages the report gives now, none when Lignes is false.
  void EnregistrerPages(bool Lignes = true);

  std::vector<std::shared_ptr<const IPageEnregistree>> FPages;
};

}  // namespace kel
