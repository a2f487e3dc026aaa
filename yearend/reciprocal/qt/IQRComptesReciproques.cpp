// "Edition des comptes réciproques" as a registered print (see IQRComptesReciproques.h).
#include "yearend/reciprocal/qt/IQRComptesReciproques.h"

#include "reports/qt/ImpressionVREQt.h"
#include "yearend/reciprocal/Comparaisons.h"
#include "yearend/reciprocal/EditionComparaison.h"

namespace kel {

// FLignes turns true only once FEdition is filled; after an early return Executer gives no page,
// even if FEdition still holds an earlier edition.
void TIQRComptesReciproques::Preparer() {
  FLignes = false;
  TComparaisonComptes comparaison;
  comparaison.SupprimerDoublonsComparaison();
  comparaison.RenseignerCabinetsParalleles();
  comparaison.ChargerComparaisons();
  TOptionsEditionComparaison options;
  options.Detail = true;
  // Only the first line is tested: without a parallel dossier there, nothing is printed, whatever
  // the later lines hold.
  if (comparaison.Lignes.empty() || comparaison.Lignes.front().DosPara.empty()) return;
  // The refusal text is dropped here, not shown.
  if (!RefusEditionComparaison(comparaison, options).empty()) return;
  FEdition = EditionComparaison(comparaison, options);
  FLignes = true;
}

void TIQRComptesReciproques::Executer() {
  FPages.clear();
  if (!FLignes) return;
  std::unique_ptr<TQuickRep> rapport = CreerEditionTableau(FEdition);
  FPages = PagesQuickRep(*rapport);
}

void TIQRComptesReciproques::Liberer() {
  FPages.clear();
  FLignes = false;
  FEdition = TEditionTableau();
}

// Numero counts from 1, so page 1 is FPages[0]; 0 wraps to a huge index and at() throws
// std::out_of_range, as past the last page.
std::shared_ptr<const IPageEnregistree> TIQRComptesReciproques::PageEdition(int Numero) const { return FPages.at(static_cast<size_t>(Numero - 1)); }

void EnregistrerEditionComptesReciproques() {
  EnregistrerClasseIntegrationQR("TIQCpt_Reciproque", [] { return std::make_unique<TIQRComptesReciproques>(); });
  // The annual file asks for the edition under its class name.
  EnregistrerClasseIntegrationQR("TIQRComptesReciproques", [] { return std::make_unique<TIQRComptesReciproques>(); });
}

}  // namespace kel
