// The analytic trial balance's prints over the work table TMP_BAL_ANA (BalanceAna.h): by account ("Balance
// analytique": class and account groups, a line per section) or by section ("Balance analytique par
// section": level-1 and level-1-2 groups when the dossier has those levels, the section with its revision
// mark, the account's total when it has more than one line). Each line and footer gives the debit, the
// credit, their balance and the comparison period's balance, zero left blank. The header tells the period,
// the sections chosen and the currency; the preview's spreadsheet file gives the same figures. No window.
#pragma once

#include <memory>
#include <string>

#include "accounting/analytic/BalanceAna.h"
#include "accounting/analytic/BandesAnalytiques.h"

namespace kel {


class TRapportBalanceAna final : public TRapportAna {
public:
  explicit TRapportBalanceAna(bool ParSection);
  ~TRapportBalanceAna() override;

  // The work table read again in its order, for the selection it was built from (its period N gives the
  // header's dates, the current exercise when N has no start): whether it has rows.
  bool Lire(const TSelectionBalanceAna& Selection);
  // The balance as the spreadsheet file: the title, period and section lines, the column titles, the rows
  // (two decimals) and the totals (their shortest form) as each group closes.
  void RemplirCSV(TQRExportCSV& Export) override;

private:
  struct TEtat;
  std::unique_ptr<TEtat> FEtat;
};

}  // namespace kel
