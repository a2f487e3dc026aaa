// An integrated print made of a print form (TIntegrationFicheEdition): at Preparer the form is made and loaded
// (nothing to print when it says so), at Executer its report's pages are recorded, the form kept until Liberer.
// Each print names its class, its title and how its form is made and loaded. Main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "reports/U_ImpressionVRE.h"
#include "reports/U_MoteurImpression.h"
#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"

namespace kel {

class TIntegrationFicheEdition : public TIntegrationQR {
public:
  ~TIntegrationFicheEdition() override;
  std::string ClassName() const override { return FClasse; }
  void Preparer() override;
  void Executer() override;
  void Liberer() override;
  int NbPagesEdition() const override { return static_cast<int>(FPages.size()); }
  std::shared_ptr<const IPageEnregistree> PageEdition(int Numero) const override;
  TOrientationImpression OrientationEdition() const override { return poPortrait; }
  std::string TitreEdition() const override { return FTitre; }

protected:
  TIntegrationFicheEdition(std::string Lib, bool IntegrerListe, std::string Classe, std::string Titre);
  // Makes the print's form into Edition and loads it; the report to record, or nullptr when there is nothing.
  virtual TQuickRep* Charger(std::unique_ptr<TFicheBDDEdition>& Edition) = 0;
  TFicheBDDEdition* Edition() const { return FEdition.get(); }

private:
  std::string FClasse, FTitre;
  std::unique_ptr<TFicheBDDEdition> FEdition;
  TQuickRep* FRapport = nullptr;
  std::vector<std::shared_ptr<const IPageEnregistree>> FPages;
};

}  // namespace kel
