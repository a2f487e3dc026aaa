// "VMP", the securities statement as a registered edition made by class name for the batch and annual-file
// prints: all the categories, the choice window's options as they stand when it opens (no parcel rows, the whole
// history). Preparer builds and fills the statement; Executer records its pages, none when there is nothing to
// print; Liberer frees it. EnregistrerEditionsVMP registers it and the reconciliation (TIQRVMPCOMPTA) at
// start-up. Main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "reports/U_ImpressionVRE.h"
#include "reports/U_MoteurImpression.h"

namespace kel {

class TFormEditionVMP;

class TIQRVMP : public TIntegrationQR {
public:
  explicit TIQRVMP(std::string Lib = "", bool IntegrerListe = false);
  ~TIQRVMP() override;
  std::string ClassName() const override { return "TIQRVMP"; }
  void Preparer() override;
  void Executer() override;
  void Liberer() override;
  int NbPagesEdition() const override { return static_cast<int>(FPages.size()); }
  std::shared_ptr<const IPageEnregistree> PageEdition(int Numero) const override;
  TOrientationImpression OrientationEdition() const override { return poLandscape; }
  std::string TitreEdition() const override;
  TFormEditionVMP* Edition() const { return FEdition.get(); }

private:
  std::unique_ptr<TFormEditionVMP> FEdition;
  bool FLignes = false;
  std::vector<std::shared_ptr<const IPageEnregistree>> FPages;
};

void EnregistrerEditionsVMP();

}  // namespace kel
