// An integrated print made of a print form (see IntegrationFicheEdition.h).
#include "reports/ui/IntegrationFicheEdition.h"

#include "reports/qt/ImpressionVREQt.h"

namespace kel {

TIntegrationFicheEdition::TIntegrationFicheEdition(std::string Lib, bool IntegrerListe, std::string Classe, std::string Titre)
    : TIntegrationQR(std::move(Lib), IntegrerListe), FClasse(std::move(Classe)), FTitre(std::move(Titre)) {}

TIntegrationFicheEdition::~TIntegrationFicheEdition() = default;

// Charger fills FEdition and returns the report to record; null means nothing to print.
void TIntegrationFicheEdition::Preparer() { FRapport = Charger(FEdition); }

void TIntegrationFicheEdition::Executer() {
  FPages.clear();
  // The old pages are already gone, so a print without a report counts zero pages.
  if (FRapport == nullptr || !FEdition) return;
  FPages = PagesQuickRep(*FRapport);
}

void TIntegrationFicheEdition::Liberer() {
  FPages.clear();
  FRapport = nullptr;
  FEdition.reset();
}

std::shared_ptr<const IPageEnregistree> TIntegrationFicheEdition::PageEdition(int Numero) const {
  // Pages count from 1. A number of 0 wraps to a huge index, and at() throws out_of_range for it.
  return FPages.at(static_cast<size_t>(Numero - 1));
}

}  // namespace kel
