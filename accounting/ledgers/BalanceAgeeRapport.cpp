// The aged balance's print and spreadsheet file (see BalanceAgee.h).
#include "accounting/ledgers/BalanceAgee.h"

#include "reports/U_QuickRep.h"

namespace kel {

struct TEditionBalanceAgee::TRapport {
  TQuickRep Rapport;
};

TEditionBalanceAgee::~TEditionBalanceAgee() = default;

}  // namespace kel
