// "Contrôle des charges sociales" as a registered print made by class name (TIQRImpressionChargesSociales) for the
// batch and annual-file prints: the balances of the year always without the inventory entries; no page without a
// statement line. EnregistrerEditionChargesSociales registers it at start-up. Main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "reports/U_EditionTableau.h"
#include "reports/U_ImpressionVRE.h"
#include "reports/U_MoteurImpression.h"

namespace kel {

class TIQRImpressionChargesSociales : public TIntegrationQR {
public:
  explicit TIQRImpressionChargesSociales(std::string Lib = "", bool IntegrerListe = false) : TIntegrationQR(std::move(Lib), IntegrerListe) {}
  std::string ClassName() const override { return "TIQRImpressionChargesSociales"; }
  void Preparer() override;
  void Executer() override;
  void Liberer() override;
  int NbPagesEdition() const override { return static_cast<int>(FPages.size()); }
  std::shared_ptr<const IPageEnregistree> PageEdition(int Numero) const override;
  TOrientationImpression OrientationEdition() const override { return poPortrait; }
  std::string TitreEdition() const override { return "Contrôle des charges sociales"; }
  const TEditionTableau& Edition() const { return FEdition; }

private:
  TEditionTableau FEdition;
  bool FLignes = false;
  std::vector<std::shared_ptr<const IPageEnregistree>> FPages;
};

void EnregistrerEditionChargesSociales();

}  // namespace kel
