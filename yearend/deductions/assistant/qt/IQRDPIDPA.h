// The farming deductions' prints registered by class name for the batch and annual-file prints: "DEP - Suivi"
// (TIQRSuiviDep), the DEP rows in ascending years, an empty DEP showing "Il n'y a aucune donnée à imprimer" and
// printing no page; the shares' spreading plan (TIQRPlanEtalementDPI) and follow-up of the exercise's year
// (TIQRSuiviDeductionDPI), no page without a line; the deduction (TIQRDPIDPA), the hazards deduction (TIQRDPA) and
// the DPI stock follow-up (TIQRDPIStock) computed as the window computes them, without showing it. EnregistrerEditionsDPIDPA registers them at start-up. Main thread.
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

// A print made of one table edition: its pages, none without a row.
class TIQREditionTableauDPI : public TIntegrationQR {
public:
  using TFabrique = TEditionTableau (*)();
  // Apres: what the report gets once laid out (the stock follow-up's frame), none by default.
  using TApres = void (*)(TQuickRep&, const TEditionTableau&);
  TIQREditionTableauDPI(std::string Classe, std::string Titre, TFabrique Fabrique, TApres Apres = nullptr)
      : TIntegrationQR(Titre, false), FClasse(std::move(Classe)), FTitre(std::move(Titre)), FFabrique(Fabrique), FApres(Apres) {}
  std::string ClassName() const override { return FClasse; }
  void Preparer() override { FEdition = FFabrique(); }
  void Executer() override;
  void Liberer() override;
  int NbPagesEdition() const override { return static_cast<int>(FPages.size()); }
  std::shared_ptr<const IPageEnregistree> PageEdition(int Numero) const override;
  TOrientationImpression OrientationEdition() const override { return poPortrait; }
  std::string TitreEdition() const override { return FTitre; }
  const TEditionTableau& Edition() const { return FEdition; }

private:
  std::string FClasse, FTitre;
  TFabrique FFabrique;
  TApres FApres;
  TEditionTableau FEdition;
  std::vector<std::shared_ptr<const IPageEnregistree>> FPages;
};

void EnregistrerEditionsDPIDPA();

}  // namespace kel
