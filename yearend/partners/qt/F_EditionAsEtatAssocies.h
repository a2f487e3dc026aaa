// The partners statement "Liste des associés / actionnaires" (TFormEditionAsEtatAssocies): each partner's name,
// address, shares, share of the capital and percentage, then the end-of-exercise capital, the partners' totals and
// the gaps. The registered edition TIQRAsEtatAssocie prints it by name. The figures are
// yearend/partners/EditionAsEtatAssocies.h's. Qt 6 Widgets, main thread.
#pragma once

#include <memory>
#include <vector>

#include "reports/U_ImpressionVRE.h"
#include "yearend/partners/EditionAsEtatAssocies.h"
#include "yearend/partners/qt/F_EditionAssocieBase.h"

namespace kel {

class TFormEditionAsEtatAssocies : public TFormEditionAssocieBase {
  Q_OBJECT
public:
  explicit TFormEditionAsEtatAssocies(QWidget* Parent = nullptr);
  // Reads the end-of-exercise capital and shares and the partners (the report reads them again before each
  // printing); false when the register is empty, the report then having no page.
  bool Preparer();
  const TEtatAssocies& Etat() const { return FEtat; }

private:
  void AvantRapport() override;
  TEtatAssocies FEtat;
  bool FActions = false;
};

class TIQRAsEtatAssocie : public TIntegrationQR {
public:
  explicit TIQRAsEtatAssocie(std::string Lib = "", bool IntegrerListe = false);
  ~TIQRAsEtatAssocie() override;
  std::string ClassName() const override { return "TIQRAsEtatAssocie"; }
  void Preparer() override;
  void Executer() override;
  void Liberer() override;
  int NbPagesEdition() const override { return static_cast<int>(FPages.size()); }
  std::shared_ptr<const IPageEnregistree> PageEdition(int Numero) const override;
  std::string TitreEdition() const override { return "Liste des associés / actionnaires"; }
  TOrientationImpression OrientationEdition() const override { return poPortrait; }
  TFormEditionAsEtatAssocies* Edition() const { return FEdition.get(); }

private:
  std::unique_ptr<TFormEditionAsEtatAssocies> FEdition;
  bool FLignes = false;
  std::vector<std::shared_ptr<const IPageEnregistree>> FPages;
};

void EnregistrerEditionsAssocies();

}  // namespace kel
