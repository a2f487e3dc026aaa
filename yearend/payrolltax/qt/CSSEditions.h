// The prints of the solidarity contribution and the continuing training as registered prints made by class name
// for the year-end print catalogue: TIQRContribSocialSolid (the contribution of both columns), TIQRCSS_CA_N,
// TIQRCSS_CA_N_1, TIQRCSS_DEDUC_N, TIQRCSS_DEDUC_N_1 (the monthly turnover or deductions of the current or the
// previous column) and TIQRFormationContinue, without message or preview, no page when there is nothing to print.
// EnregistrerEditionsCSSFC registers the six at start-up; LancerEditionCSSFC is the direct launch of the windows:
// the preview, or the message of an empty selection. Main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "reports/U_EditionTableau.h"
#include "reports/U_ImpressionVRE.h"
#include "reports/U_MoteurImpression.h"

class QWidget;

namespace kel {

class TIQREditionTableauCSSFC : public TIntegrationQR {
public:
  using TRemplir = std::function<bool(TEditionTableau&)>;
  TIQREditionTableauCSSFC(std::string Classe, std::string Titre, TRemplir Remplir);
  std::string ClassName() const override { return FClasse; }
  void Preparer() override;
  void Executer() override;
  void Liberer() override;
  int NbPagesEdition() const override { return static_cast<int>(FPages.size()); }
  std::shared_ptr<const IPageEnregistree> PageEdition(int Numero) const override;
  TOrientationImpression OrientationEdition() const override { return poPortrait; }
  std::string TitreEdition() const override { return FTitre; }
  const TEditionTableau& Edition() const { return FEdition; }
  bool Donnees() const { return FLignes; }

private:
  std::string FClasse, FTitre;
  TRemplir FRemplir;
  TEditionTableau FEdition;
  bool FLignes = false;
  std::vector<std::shared_ptr<const IPageEnregistree>> FPages;
};

// The print of that class name, null for another name.
std::unique_ptr<TIQREditionTableauCSSFC> CreerEditionCSSFC(const std::string& Classe);
void EnregistrerEditionsCSSFC();
// Previews the print under its function code ("RCSS" or "RFCP"); Vide is the message of an empty selection.
void LancerEditionCSSFC(QWidget* Parent, const std::string& Classe, const std::string& Vide);

}  // namespace kel
