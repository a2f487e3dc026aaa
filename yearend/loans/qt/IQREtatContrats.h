// What the loans' and the leasing contracts' statements share as prints registered by class name: the table
// edition built when prepared with its report, laid out in pages when run; an edition without row has no report
// and no page (the print engine then says there is nothing to print). Qt 6 Widgets, main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "reports/U_EditionTableau.h"
#include "reports/U_ImpressionVRE.h"
#include "reports/U_MoteurImpression.h"

namespace kel {

class TIQREtatContrats : public TIntegrationQR {
public:
  TIQREtatContrats(std::string Lib, bool IntegrerListe);
  ~TIQREtatContrats() override;
  void Preparer() override;
  void Executer() override;
  void Liberer() override;
  int NbPagesEdition() const override { return static_cast<int>(FPages.size()); }
  std::shared_ptr<const IPageEnregistree> PageEdition(int Numero) const override;
  std::string TitreEdition() const override { return FEdition.Titre; }
  TOrientationImpression OrientationEdition() const override { return FEdition.Paysage ? poLandscape : poPortrait; }
  TQuickRep* Rapport() const { return FRapport.get(); }

protected:
  // The statement over every contract it covers.
  virtual TEditionTableau Construire() = 0;

private:
  TEditionTableau FEdition;
  std::unique_ptr<TQuickRep> FRapport;
  std::vector<std::shared_ptr<const IPageEnregistree>> FPages;
};

}  // namespace kel
