// "VMP", the securities statement as a registered edition made by class name for the batch and annual-file
// prints: all the categories, the choice window's options as they stand when it opens (no parcel rows, the whole
// history). Preparer builds and fills the statement; Executer records its pages, none when there is nothing to
// print; Liberer frees it. EnregistrerEditionsVMP registers it and the reconciliation (TIQRVMPCOMPTA) at
// start-up. Main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "reports/U_MoteurImpression.h"
#include "reports/ui/IntegrationPages.h"

namespace kel {

class TFormEditionVMP;

class TIQRVMP : public TIntegrationPages {
public:
  explicit TIQRVMP(std::string Lib = "", bool IntegrerListe = false);
  ~TIQRVMP() override;
  std::string ClassName() const override { return "TIQRVMP"; }
  void Preparer() override;
  void Liberer() override;
  TOrientationImpression OrientationEdition() const override { return poLandscape; }
  std::string TitreEdition() const override;
  TFormEditionVMP* Edition() const { return FEdition.get(); }

private:
  // Nothing found gives no page: the print engine then says there is nothing to print.
  TQuickRep* RapportPrepare() const override;
  std::unique_ptr<TFormEditionVMP> FEdition;
};

void EnregistrerEditionsVMP();

}  // namespace kel
