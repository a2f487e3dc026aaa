// The ledgers' registered editions' common part (see IQREditionPreparee.h).
#include "accounting/ledgers/qt/IQREditionPreparee.h"

#include "foundation/Format.h"
#include "foundation/log/U_KELException.h"
#include "reports/U_QuickRep.h"
#include "reports/qt/ImpressionVREQt.h"

namespace kel {

void TIQREditionPreparee::Executer() {
  FPages.clear();
  // An empty edition gives no page: the print engine then says there is nothing to print.
  if (Rapport() == nullptr || !FLignes) return;
  FPages = PagesQuickRep(*Rapport());
}

void TIQREditionPreparee::Liberer() {
  FPages.clear();
  FLignes = false;
  Oublier();
}

std::shared_ptr<const IPageEnregistree> TIQREditionPreparee::PageEdition(int Numero) const {
  return FPages.at(static_cast<size_t>(Numero - 1));
}

TQuickRep& TIQREditionPreparee::QuickRep() const {
  if (Rapport() == nullptr) throw Exception(Format("%s : édition non préparée !", ClassName()));
  return *Rapport();
}

std::string TIQREditionPreparee::TitreEdition() const { return QuickRep().ReportTitle; }

}  // namespace kel
