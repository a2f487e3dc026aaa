// "Edition des comptes réciproques" as a registered print made by class name for the batch and annual-file prints
// (the name the catalogue of the year-end editions gives it, "TIQCpt_Reciproque"): the stored lines cleaned and
// loaded as the window loads them, then the whole comparison printed with the entry detail, no comment and no
// note; no page when there is nothing to print or the print is refused. EnregistrerEditionComptesReciproques
// registers it at start-up, under that name and under "TIQRComptesReciproques", the one the annual file asks for. Main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "reports/U_EditionTableau.h"
#include "reports/U_ImpressionVRE.h"
#include "reports/U_MoteurImpression.h"

namespace kel {

class TIQRComptesReciproques : public TIntegrationQR {
public:
  explicit TIQRComptesReciproques(std::string Lib = "", bool IntegrerListe = false) : TIntegrationQR(std::move(Lib), IntegrerListe) {}
  std::string ClassName() const override { return "TIQCpt_Reciproque"; }
  void Preparer() override;
  void Executer() override;
  void Liberer() override;
  int NbPagesEdition() const override { return static_cast<int>(FPages.size()); }
  std::shared_ptr<const IPageEnregistree> PageEdition(int Numero) const override;
  TOrientationImpression OrientationEdition() const override { return poLandscape; }
  std::string TitreEdition() const override { return "Edition des comptes réciproques"; }
  const TEditionTableau& Edition() const { return FEdition; }

private:
  TEditionTableau FEdition;
  bool FLignes = false;
  std::vector<std::shared_ptr<const IPageEnregistree>> FPages;
};

void EnregistrerEditionComptesReciproques();

}  // namespace kel
