// A report edition of any class name for the tests of the register: it has no pages.
#pragma once

#include <memory>
#include <string>

#include "reports/U_ImpressionVRE.h"

namespace kel::test {

class EditionNommee : public TIntegrationQR {
public:
  explicit EditionNommee(std::string Nom, std::string Lib = "", bool IntegrerListe = false)
      : TIntegrationQR(std::move(Lib), IntegrerListe), FNom(std::move(Nom)) {}
  std::string ClassName() const override { return FNom; }
  void Preparer() override {}
  void Executer() override {}
  int NbPagesEdition() const override { return 0; }
  std::shared_ptr<const IPageEnregistree> PageEdition(int) const override { return nullptr; }
  TOrientationImpression OrientationEdition() const override { return {}; }
  std::string TitreEdition() const override { return {}; }

private:
  std::string FNom;
};

}  // namespace kel::test
