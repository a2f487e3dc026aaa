// Ledger prints without selection window as registered editions (see IQREditionsListes.h).
#include "accounting/ledgers/qt/IQREditionsListes.h"

namespace kel {

// Prepares four ledger prints with fixed choices, each on an edition object it owns. Edition()
// makes that object on first use and returns the same one until Liberer, so criteria set through
// it are still there when the print is launched. The result goes into FLignes, which the inherited
// Executer checks.
void EnregistrerEditionsListes() {
  EnregistrerClasseIntegrationQR(TIQRGLquantites::NomClasse, [] { return std::make_unique<TIQRGLquantites>(); });
  EnregistrerClasseIntegrationQR(TIQREditionCollectif::NomClasse, [] { return std::make_unique<TIQREditionCollectif>(); });
  EnregistrerClasseIntegrationQR(TIQRJournalTRF::NomClasse, [] { return std::make_unique<TIQRJournalTRF>(); });
  EnregistrerClasseIntegrationQR(TIQREditionTiers::NomClasse, [] { return std::make_unique<TIQREditionTiers>(); });
}

void TIQRGLquantites::Preparer() {
  FLignes = Edition().LancerEditionParDefaut();
}

void TIQREditionCollectif::Preparer() {
  TEditionListeCollectif& e = Edition();
  e.Clients = e.Fournisseurs = e.Generaux = e.Detaille = true;
  FLignes = e.PreparerEdition(false);
}

void TIQRJournalTRF::Preparer() {
  Edition().InitialiserCriteres();
  FLignes = Edition().LancerEdition(false);
}

void TIQREditionTiers::Preparer() {
  TEditionTiers& e = Edition();
  e.Type = TTypeTiers::Clients;
  // Comes after Type is set, as it refreshes what depends on that type.
  e.RafraichirTypeTiers();
  FLignes = e.PreparerEdition(false);
}

}  // namespace kel
