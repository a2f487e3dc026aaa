// What the trial balances' registered editions share (see IQRBalances.h).
#include "accounting/balances/qt/IQRBalances.h"

#include "reports/U_QuickRep.h"
#include "reports/qt/ImpressionVREQt.h"
#include "reports/qt/U_QuickRepQt.h"

namespace kel {

// Lays the report out into a local page list, then keeps one picture per page, which PageEdition
// later serves by number.
void TIQRBalance::Executer() {
  TQRPageList pages;
  PreparerQuickRep(QuickRep(), pages);
  FPages.clear();
  for (int i = 0; i < pages.Count(); ++i) FPages.push_back(std::make_shared<TPageQPicture>(pages.Page(i)));
}

std::shared_ptr<const IPageEnregistree> TIQRBalance::PageEdition(int Numero) const {
  // Numbers start at 1: page 1 is FPages[0], and 0 or a number past the count makes at() throw.
  return FPages.at(static_cast<size_t>(Numero - 1));
}

std::string TIQRBalance::TitreEdition() const { return QuickRep().ReportTitle; }

}  // namespace kel
