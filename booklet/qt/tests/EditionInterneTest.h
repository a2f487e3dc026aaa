// An internal edition registered in the program-wide list for the pickers' tests (the list owns it; the test
// empties the list).
#pragma once

#include <memory>
#include <string>

#include "reports/U_ImpressionVRE.h"

namespace kel::test {

class TEditionInterne : public TIntegrationQR {
public:
  explicit TEditionInterne(const std::string& Lib) : TIntegrationQR(Lib, true) {}
  std::string ClassName() const override { return "TEditionInterne"; }
  void Preparer() override {}
  void Executer() override {}
  int NbPagesEdition() const override { return 0; }
  std::shared_ptr<const IPageEnregistree> PageEdition(int) const override { return nullptr; }
  TOrientationImpression OrientationEdition() const override { return poPortrait; }
  std::string TitreEdition() const override { return Libelle(); }
};

}  // namespace kel::test
