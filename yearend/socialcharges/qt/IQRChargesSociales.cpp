// "Contrôle des charges sociales" as a registered print (see IQRChargesSociales.h).
#include "yearend/socialcharges/qt/IQRChargesSociales.h"

#include "reports/qt/ImpressionVREQt.h"
#include "yearend/socialcharges/ChargesSociales.h"

namespace kel {

// The result, kept in FLignes, decides whether Executer makes pages, so this must run first.
void TIQRImpressionChargesSociales::Preparer() { FLignes = EditionChargesSociales(true, FEdition); }

void TIQRImpressionChargesSociales::Executer() {
  FPages.clear();
  // FPages is already empty here, so a run without lines leaves no earlier pages.
  if (!FLignes) return;
  std::unique_ptr<TQuickRep> rapport = CreerEditionTableau(FEdition);
  FPages = PagesQuickRep(*rapport);
}

void TIQRImpressionChargesSociales::Liberer() {
  FPages.clear();
  // Otherwise a later Executer would lay out the emptied edition.
  FLignes = false;
  FEdition = TEditionTableau();
}

std::shared_ptr<const IPageEnregistree> TIQRImpressionChargesSociales::PageEdition(int Numero) const {
  // Pages count from 1; 0 wraps to a huge index, so at() throws.
  return FPages.at(static_cast<size_t>(Numero - 1));
}

void EnregistrerEditionChargesSociales() {
  EnregistrerClasseIntegrationQR("TIQRImpressionChargesSociales", [] { return std::make_unique<TIQRImpressionChargesSociales>(); });
}

}  // namespace kel
