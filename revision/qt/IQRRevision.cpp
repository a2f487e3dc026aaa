// What the revision's registered editions share (see IQRRevision.h).
#include "revision/qt/IQRRevision.h"

#include "reports/qt/ImpressionVREQt.h"

namespace kel {

void TIQRRevision::Executer() {
  // The old pages go first: without lines, or with no prepared report, the edition ends empty
  // rather than with earlier pages.
  FPages.clear();
  if (!FLignes) return;
  if (TQuickRep* rapport = RapportPrepare()) FPages = PagesQuickRep(*rapport);
}

void TIQRRevision::Liberer() {
  FPages.clear();
  FLignes = false;
  FFiches.DetruireFiches();
}

std::shared_ptr<const IPageEnregistree> TIQRRevision::PageEdition(int Numero) const {
  // Pages count from 1; at() throws for a number outside the list.
  return FPages.at(static_cast<size_t>(Numero - 1));
}

}  // namespace kel
