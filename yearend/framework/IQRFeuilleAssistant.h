// The registered edition of an assistant's print (TIQRFeuilleAssistant): the derived class's Preparer makes the
// form TEdition in FEdition and says in FLignes whether anything prints; Executer then takes the pages of the
// form's report through Pages (none when nothing prints: the print engine then says there is nothing to print);
// Liberer drops the pages and the form. Portrait unless the derived class says otherwise. Main thread.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "reports/U_ImpressionVRE.h"
#include "reports/U_QuickRep.h"

namespace kel {

using TPagesFeuilleAssistant = std::vector<std::shared_ptr<const IPageEnregistree>>;

template <class TEdition, TPagesFeuilleAssistant (*Pages)(TQuickRep&)>
class TIQRFeuilleAssistant : public TIntegrationQR {
public:
  TIQRFeuilleAssistant(std::string Lib, bool IntegrerListe) : TIntegrationQR(std::move(Lib), IntegrerListe) {}

  void Executer() override {
    FPages.clear();
    if (!FLignes || !FEdition) return;
    FPages = Pages(FEdition->Rapport());
  }

  void Liberer() override {
    FPages.clear();
    FLignes = false;
    FEdition.reset();
  }

  int NbPagesEdition() const override { return static_cast<int>(FPages.size()); }
  std::shared_ptr<const IPageEnregistree> PageEdition(int Numero) const override { return FPages.at(static_cast<size_t>(Numero - 1)); }
  TOrientationImpression OrientationEdition() const override { return poPortrait; }
  TEdition* Edition() const { return FEdition.get(); }

protected:
  std::unique_ptr<TEdition> FEdition;
  bool FLignes = false;

private:
  TPagesFeuilleAssistant FPages;
};

}  // namespace kel
