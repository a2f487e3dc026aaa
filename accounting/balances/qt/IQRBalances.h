// What the trial balances' registered editions share: the report's pages recorded by Executer, its title and
// portrait orientation; each edition says which report it prints and prepares its data.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "reports/U_ImpressionVRE.h"

namespace kel {

class TQuickRep;

class TIQRBalance : public TIntegrationQR {
public:
  void Executer() override;
  int NbPagesEdition() const override { return static_cast<int>(FPages.size()); }
  std::shared_ptr<const IPageEnregistree> PageEdition(int Numero) const override;
  TOrientationImpression OrientationEdition() const override { return poPortrait; }
  std::string TitreEdition() const override;
  virtual TQuickRep& QuickRep() const = 0;

protected:
  TIQRBalance(std::string Lib, bool IntegrerListe) : TIntegrationQR(std::move(Lib), IntegrerListe) {}
  void OublierPages() { FPages.clear(); }

private:
  std::vector<std::shared_ptr<const IPageEnregistree>> FPages;
};

}  // namespace kel
