// What the ledgers' registered editions share: Preparer says whether there is something to print and fills a
// report; Executer records that report's pages (none when the preparation found nothing); Liberer forgets both.
// TIQREditionFiche adds the print form such an edition creates once through its form registry. Main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "reports/U_ImpressionVRE.h"
#include "ui/qt/TKELCreerFiches.h"

namespace kel {

class TIQREditionPreparee : public TIntegrationQR {
public:
  TIQREditionPreparee(std::string Lib, bool IntegrerListe) : TIntegrationQR(std::move(Lib), IntegrerListe) {}
  void Executer() override;
  void Liberer() override;
  int NbPagesEdition() const override { return static_cast<int>(FPages.size()); }
  std::shared_ptr<const IPageEnregistree> PageEdition(int Numero) const override;
  TOrientationImpression OrientationEdition() const override { return poPortrait; }
  std::string TitreEdition() const override;
  // The prepared report; before Preparer, an error "<class> : édition non préparée !".
  TQuickRep& QuickRep() const;
  // The prepared report, nullptr before Preparer.
  virtual TQuickRep* Rapport() const = 0;

protected:
  // Frees what Preparer made.
  virtual void Oublier() = 0;
  bool FLignes = false;

private:
  std::vector<std::shared_ptr<const IPageEnregistree>> FPages;
};

// An edition over the report of its print form's `Edition`.
template <class TFiche>
class TIQREditionFiche : public TIQREditionPreparee {
public:
  using TIQREditionPreparee::TIQREditionPreparee;
  // The form variables are this class's own: the registry frees the forms before they go.
  ~TIQREditionFiche() override { FFiches.DetruireFiches(); }
  TQuickRep* Rapport() const override { return FFiche != nullptr ? &FFiche->Edition.QuickRep() : nullptr; }

protected:
  void Oublier() override {
    FFiches.DetruireFiches();
    FFiche = nullptr;
  }
  TKELCreerFiches FFiches;
  TFiche* FFiche = nullptr;
};

}  // namespace kel
