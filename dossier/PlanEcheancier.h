// The due dates of a payment plan (échéancier): the plan's lines of the accounting commons expanded for an
// invoice date and amount, as the due-date window of the entry forms shows them.
#pragma once

#include <string>

#include "foundation/KELTypes.h"

namespace kel {

// "date;amount;" per line of the plan CodePlan (LIGNE_PLAN_ECHEANCIER of DB_C_COMPTA, in the order the
// database returns them), the date "dd/mm/yyyy", the amount with "," and no trailing zeros; an unknown plan
// gives an empty text. Each line starts from DateBase: a delay counts months of 30 days, then end of month,
// fixed day and ten-day boundary move it on; a line with a rate carries that share of Montant rounded to
// the cents, the last share taking the rounding remainder once it falls under 3 cents.
std::string CalculerEcheancesPlan(const std::string& CodePlan, TDateTime DateBase, Currency Montant);

}  // namespace kel
