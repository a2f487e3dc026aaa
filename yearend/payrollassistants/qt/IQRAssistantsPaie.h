// The prints of the paid-leave provision, the compensatory-rest provision and the remuneration payable as
// registered prints made by class name for the batch and annual-file prints (TIQRORI_CP, TIQRORI_RTT,
// TIQRORI_RAP), without message or preview; an empty report without employee. EnregistrerEditionsAssistantsPaie
// registers the three at start-up. Main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "reports/U_EditionTableau.h"
#include "reports/U_ImpressionVRE.h"
#include "reports/U_MoteurImpression.h"

namespace kel {

class TIQRORI_Paie : public TIntegrationQR {
public:
  TIQRORI_Paie(std::string Classe, std::function<TEditionTableau()> Edition);
  void Preparer() override;
  void Executer() override;
  void Liberer() override;
  int NbPagesEdition() const override { return static_cast<int>(FPages.size()); }
  std::shared_ptr<const IPageEnregistree> PageEdition(int Numero) const override;
  TOrientationImpression OrientationEdition() const override { return poLandscape; }
  std::string TitreEdition() const override { return FEdition.Titre; }
  std::string ClassName() const override { return FClasse; }
  const TEditionTableau& Edition() const { return FEdition; }

private:
  std::string FClasse;
  std::function<TEditionTableau()> FConstruire;
  TEditionTableau FEdition;
  std::vector<std::shared_ptr<const IPageEnregistree>> FPages;
};

void EnregistrerEditionsAssistantsPaie();

}  // namespace kel
