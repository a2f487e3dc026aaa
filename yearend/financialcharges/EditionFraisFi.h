// The prints of the financial-charges add-back, without windows, from the working rows as they are (no preparation
// is run): the formula of the computation, and the detail of one category with its balances, days and numbers.
// Laid out as table prints (reports/U_EditionTableau.h). Main thread.
#pragma once

#include "reports/U_EditionTableau.h"
#include "yearend/financialcharges/FraisFinanciers.h"

namespace kel {

// "Formule de calcul des frais financiers": the charges, the owner's average, the loans and overdrafts averages,
// the calculated amount and the add-back, computed again as the main window does; no row when the chart of
// accounts is empty.
TEditionTableau EditionFormuleFraisFi(const TCalculFraisFinanciers& Calcul);
// The rows of the category not marked "S" by date, account and identity; for E, B and P their balance, days and
// number, then the closing lines ("Total des montants", the days, the deduction, "Montant moyen"); for F a running
// balance and no closing lines.
TEditionTableau EditionDetailFraisFi(const TCalculFraisFinanciers& Calcul, char Typ);
// The working rows of the last preparation of the process, shared by the main window and the registered prints.
TCalculFraisFinanciers& TableTravailFraisFi();

}  // namespace kel
