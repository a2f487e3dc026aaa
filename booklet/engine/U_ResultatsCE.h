// The results of a works council's two budgets (a dossier of reference chart "CE"): the economic and
// professional activities ("AEP") and the social and cultural ones ("ASC"), analytic sections of level 1.
// Before such a booklet is made, the section (and sub-sections) it covers is chosen; the results are computed
// from the analytic split of the entries and stored, with the scope, as extra-accounting values that the
// booklet's groupings read.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

// Mode 0: no section; 1: both sections whole; 2: "AEP" restricted to sub-section N2 and sub-sub-section N3;
// 3: "ASC" likewise (an empty N2 or N3 restricts nothing at that level). Nothing for another dossier.
// "CE_AEP_RESULTAT" and "CE_ASC_RESULTAT" receive -(6 + 7 + 8) of their section (0 outside the mode's
// scope, blank in mode 0); "CE_SECTION" the scope ("3", "0", "1", "2" for modes 0 to 3), all at once
// (nothing written when one fails). EGestion for another mode, and "Regroupement "%s" inexistant !" for a
// grouping the booklet does not have.
void CalculerResultatsCE(int32_t Mode, const std::string& N2, const std::string& N3);
// Sum of (analytic debit - credit) of the lines of section N1 on the accounts like Masque ("6*"), up to the
// revision date, restricted to sections N2 and N3 when given; 0 when none.
Currency SoldeAnalytique(const std::string& N1, const std::string& Masque, const std::string& N2, const std::string& N3);

}  // namespace kel
