// The three interest prints as registered editions, made by class name for the batch and annual-file prints of a
// revision cycle: the interest calculation (TIQREditionCalcInt), the deductible ceilings (TIQREditionPldDed) and the
// movements of the accounts (TIQREditionDetailMvts). Preparer creates the print form through the edition's own form
// registry and reads its figures silently; Executer records the report's pages, none when there is nothing to print
// (the print engine then says so); Liberer destroys the form. EnregistrerEditionsICC registers them at start-up.
// Main thread, dossier open.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "reports/U_ImpressionVRE.h"
#include "ui/qt/TKELCreerFiches.h"

namespace kel {

class TQuickRep;

template <class TFiche>
class TIQREditionICC : public TIntegrationQR {
 public:
  TIQREditionICC(std::string Classe, std::string Titre, std::string Lib, bool IntegrerListe)
      : TIntegrationQR(std::move(Lib), IntegrerListe), FClasse(std::move(Classe)), FTitre(std::move(Titre)) {}
  // The form variable is this object's own: the registry frees the form before it goes.
  ~TIQREditionICC() override { FFiches.DetruireFiches(); }
  std::string ClassName() const override { return FClasse; }
  void Preparer() override;
  void Executer() override;
  void Liberer() override;
  int NbPagesEdition() const override { return static_cast<int>(FPages.size()); }
  std::shared_ptr<const IPageEnregistree> PageEdition(int Numero) const override {
    return FPages.at(static_cast<size_t>(Numero - 1));
  }
  TOrientationImpression OrientationEdition() const override { return poPortrait; }
  std::string TitreEdition() const override { return FTitre; }
  // The form's report; EGestion "<class> : édition non préparée !" before Preparer.
  TQuickRep& QuickRep() const;
  TFiche* Fiche() const { return FFiche; }

 private:
  std::string FClasse, FTitre;
  TKELCreerFiches FFiches;
  TFiche* FFiche = nullptr;
  bool FLignes = false;
  std::vector<std::shared_ptr<const IPageEnregistree>> FPages;
};

class TFormICCEditCalcInt;
class TFormICCEditDetPldDed;
class TFormICCEditionDetailCpt;
using TIQREditionCalcInt = TIQREditionICC<TFormICCEditCalcInt>;
using TIQREditionPldDed = TIQREditionICC<TFormICCEditDetPldDed>;
using TIQREditionDetailMvts = TIQREditionICC<TFormICCEditionDetailCpt>;

void EnregistrerEditionsICC();

}  // namespace kel
