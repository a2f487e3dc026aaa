// "Contrôle de caisse" as a registered print made by class name (TIQRAsCtrlCaisse) for the batch and annual-file
// prints: the controlled rows brought in step with the control type, the computation run on the first row, its
// print recorded; no page without a day. EnregistrerEditionControleCaisse registers it at start-up. Main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "reports/U_ImpressionVRE.h"
#include "reports/U_MoteurImpression.h"
#include "yearend/cashcontrol/ControleCaisse.h"

namespace kel {

class TIQRAsCtrlCaisse : public TIntegrationQR {
public:
  explicit TIQRAsCtrlCaisse(std::string Lib = "", bool IntegrerListe = false) : TIntegrationQR(std::move(Lib), IntegrerListe) {}
  std::string ClassName() const override { return "TIQRAsCtrlCaisse"; }
  void Preparer() override;
  void Executer() override;
  void Liberer() override;
  int NbPagesEdition() const override { return static_cast<int>(FPages.size()); }
  std::shared_ptr<const IPageEnregistree> PageEdition(int Numero) const override;
  TOrientationImpression OrientationEdition() const override { return poPortrait; }
  std::string TitreEdition() const override { return "Controle de caisse"; }
  const TEditionTableau& Edition() const { return FEdition; }

private:
  TEditionTableau FEdition;
  bool FLignes = false;
  std::vector<std::shared_ptr<const IPageEnregistree>> FPages;
};

void EnregistrerEditionControleCaisse();

}  // namespace kel
