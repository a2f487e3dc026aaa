// Ledger prints without selection window as registered editions (see IQREditionsListes.h).
#include "accounting/ledgers/qt/IQREditionsListes.h"

#include "foundation/Format.h"
#include "foundation/log/U_KELException.h"
#include "reports/U_QuickRep.h"
#include "reports/qt/ImpressionVREQt.h"

namespace kel {

void EnregistrerEditionsListes() {
  EnregistrerClasseIntegrationQR(TIQRGLquantites::NomClasse, [] { return std::make_unique<TIQRGLquantites>(); });
  EnregistrerClasseIntegrationQR(TIQREditionCollectif::NomClasse, [] { return std::make_unique<TIQREditionCollectif>(); });
  EnregistrerClasseIntegrationQR(TIQRJournalTRF::NomClasse, [] { return std::make_unique<TIQRJournalTRF>(); });
  EnregistrerClasseIntegrationQR(TIQREditionTiers::NomClasse, [] { return std::make_unique<TIQREditionTiers>(); });
}

void TIQREditionSansFenetre::Executer() {
  FPages.clear();
  if (Rapport() == nullptr || !FLignes) return;
  FPages = PagesQuickRep(*Rapport());
}

void TIQREditionSansFenetre::Liberer() {
  FPages.clear();
  FLignes = false;
  Oublier();
}

std::shared_ptr<const IPageEnregistree> TIQREditionSansFenetre::PageEdition(int Numero) const {
  return FPages.at(static_cast<size_t>(Numero - 1));
}

std::string TIQREditionSansFenetre::TitreEdition() const {
  if (Rapport() == nullptr) throw Exception(Format("%s : édition non préparée !", ClassName()));
  return Rapport()->ReportTitle;
}

void TIQRGLquantites::Preparer() {
  if (!FEdition) FEdition = std::make_unique<TEditionGLQuantite>();
  FLignes = FEdition->LancerEditionParDefaut();
}

TQuickRep* TIQRGLquantites::Rapport() const { return FEdition ? &FEdition->QuickRep() : nullptr; }

void TIQREditionCollectif::Preparer() {
  if (!FEdition) FEdition = std::make_unique<TEditionListeCollectif>();
  FEdition->Clients = FEdition->Fournisseurs = FEdition->Generaux = FEdition->Detaille = true;
  FLignes = FEdition->PreparerEdition(false);
}

TQuickRep* TIQREditionCollectif::Rapport() const { return FEdition ? &FEdition->QuickRep() : nullptr; }

void TIQRJournalTRF::Preparer() {
  if (!FEdition) FEdition = std::make_unique<TEditionJnlTrf>();
  FEdition->InitialiserCriteres();
  FLignes = FEdition->LancerEdition(false);
}

TQuickRep* TIQRJournalTRF::Rapport() const { return FEdition ? &FEdition->QuickRep() : nullptr; }

void TIQREditionTiers::Preparer() {
  if (!FEdition) FEdition = std::make_unique<TEditionTiers>();
  FEdition->Type = TTypeTiers::Clients;
  FEdition->RafraichirTypeTiers();
  FLignes = FEdition->PreparerEdition(false);
}

TQuickRep* TIQREditionTiers::Rapport() const { return FEdition ? &FEdition->QuickRep() : nullptr; }

}  // namespace kel
