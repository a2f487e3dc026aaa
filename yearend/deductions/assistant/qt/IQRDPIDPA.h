// The farming deductions' prints registered by class name for the batch and annual-file prints: "DEP - Suivi"
// (TIQRSuiviDep), the DEP rows in ascending years; an empty DEP shows "Il n'y a aucune donnée à imprimer" and
// prints no page. EnregistrerEditionsDPIDPA registers them at start-up. Main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "reports/U_EditionTableau.h"
#include "reports/U_ImpressionVRE.h"
#include "reports/U_MoteurImpression.h"

namespace kel {

class TIQRSuiviDep : public TIntegrationQR {
public:
  explicit TIQRSuiviDep(std::string Lib = "DEP - Suivi", bool IntegrerListe = false) : TIntegrationQR(std::move(Lib), IntegrerListe) {}
  std::string ClassName() const override { return "TIQRSuiviDep"; }
  void Preparer() override;
  void Executer() override;
  void Liberer() override;
  int NbPagesEdition() const override { return static_cast<int>(FPages.size()); }
  std::shared_ptr<const IPageEnregistree> PageEdition(int Numero) const override;
  TOrientationImpression OrientationEdition() const override { return poPortrait; }
  std::string TitreEdition() const override { return "DEP - Suivi"; }
  const TEditionTableau& Edition() const { return FEdition; }

private:
  TEditionTableau FEdition;
  std::vector<std::shared_ptr<const IPageEnregistree>> FPages;
};

void EnregistrerEditionsDPIDPA();

}  // namespace kel
