// An integrated print whose pages are those of its prepared report (see IntegrationPages.h).
#include "reports/ui/IntegrationPages.h"

#include "reports/U_QuickRep.h"
#include "reports/qt/ImpressionVREQt.h"

namespace kel {

void TIntegrationPages::Executer() {
  FPages.clear();
  if (!FLignes) return;
  // A null report leaves the list empty, as no rows do.
  if (TQuickRep* rapport = RapportPrepare()) FPages = PagesQuickRep(*rapport);
}

void TIntegrationPages::Liberer() {
  FPages.clear();
  // Without this a later Executer would ask for a report whose form is gone.
  FLignes = false;
  FFiches.DetruireFiches();
}

std::shared_ptr<const IPageEnregistree> TIntegrationPages::PageEdition(int Numero) const {
  // Pages count from 1; at() throws for a number outside the list.
  return FPages.at(static_cast<size_t>(Numero - 1));
}

std::shared_ptr<const IPageEnregistree> TIntegrationRapport::PageEdition(int Numero) const {
  return FPages.at(static_cast<size_t>(Numero - 1));
}

TOrientationImpression TIntegrationRapport::OrientationEdition() const {
  // The two enumerations are distinct, so the value is translated; whatever is not landscape
  // becomes portrait.
  return RapportEdition().Page.Orientation == TQROrientation::poLandscape ? poLandscape : poPortrait;
}

std::string TIntegrationRapport::TitreEdition() const { return RapportEdition().ReportTitle; }

void TIntegrationRapport::EnregistrerPages(bool Lignes) {
  FPages.clear();
  // RapportEdition throws while unprepared, so it is not called without rows.
  if (Lignes) FPages = PagesQuickRep(RapportEdition());
}

}  // namespace kel
