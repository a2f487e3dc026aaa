// The prints of the deductions window without windows: the determination of the deduction ("Montant de la
// déduction DEP au %s": base, ceilings, amount and savings with their texts and amounts, the base's excluded and
// included elements under their totals) and
// the DPI stock follow-up ("DPI Stocks - Suivi et affectation au %s": the exercises N to N-5, the N row's DPI
// columns blank, zeros printed only where the window shows them; then the allocations of N to the five earlier
// exercises, and "Montant affecté" with N's allocated total, framed, under the allocations' column of that name).
// Each page's foot carries the firm, the print's date and its time. They read a computed state. Main thread.
#pragma once

#include "reports/U_EditionTableau.h"

namespace kel {

class TDeductionDPIDPA;
class TSuiviDPIStock;
struct TReintegrationDPIStock;

TEditionTableau EditionDPIDPA(TDeductionDPIDPA& Deduction);
// The hazards deduction ("Déduction pour aléas au %s"): the part of the deduction allocated to it (the N row), its
// other elements and the interest to deduct, then its free text. The specific sum and the total to place on the
// specific account, which the window never shows, are not printed.
TEditionTableau EditionDPA(TDeductionDPIDPA& Deduction);
// The balance columns are titled with the months of DebutPeriode0 and FinPeriode0 when both are known.
TEditionTableau EditionDPIStock(const TSuiviDPIStock& Stocks, const TReintegrationDPIStock& Reintegration, TDateTime FinPeriode0,
                                TDateTime DebutPeriode0 = 0);
// The frame around the totals line's "Montant affecté" and its amount, on a report laid out from that edition.
void EncadrerMontantAffecteDPIStock(TQuickRep& Rapport, const TEditionTableau& Edition);

}  // namespace kel
