// The loans' year-end statements as tables, without their report: accrued interest not yet due or prepaid
// charges, the part of future interest not yet accrued, the capital's movements in the exercise, the maturity
// split, the justification of the interest (insurance, commission) charge, the guarantees, the list of loans and
// the characteristics sheet. Each reads the loans of a range of numbers (the ticked ones but for the list and the
// sheet), in the dossier's currency but for the sheet (the loan's own), and gives no row when there is nothing to
// print. Every table carries the loan prints' header lines (dossier, period, currency).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "foundation/KELDateHeure.h"
#include "reports/U_EditionTableau.h"
#include "yearend/loans/Emprunt.h"

namespace kel {

enum TTypeEtatCouru : uint8_t { teCouruNonEchu, teCCA };

// Titles of the statements (the report's own title where it differs).
std::string TitreEtatCouru(TTypeEtatCouru Type);
std::string TitreJustification(TElement Type);

TEditionTableau EtatCouruNonEchu(const std::string& Debut, const std::string& Fin, TTypeEtatCouru Type);
TEditionTableau EtatNonCouruNonEchu(const std::string& Debut, const std::string& Fin);
TEditionTableau EtatMouvementsExercice(const std::string& Debut, const std::string& Fin);
TEditionTableau EtatEcheancesEmprunts(const std::string& Debut, const std::string& Fin);
// Type teInterets, teAssurance or teCommission.
TEditionTableau EtatJustification(const std::string& Debut, const std::string& Fin, TElement Type);
TEditionTableau EtatGaranties(const std::string& Debut, const std::string& Fin);
TEditionTableau ListeDesEmprunts(const std::string& Debut, const std::string& Fin, bool AvecCpt);
TEditionTableau CaracteristiquesEmprunts(const std::string& Debut, const std::string& Fin);

// The drawdowns (Type taDeblocage) or early repayments of the loans of the range, grouped by loan with its total,
// in the dossier's currency; and their payment suspensions.
TEditionTableau EtatDeblocagesEmprunts(const std::string& Debut, const std::string& Fin, TTypeEvenementDeblocage Type);
TEditionTableau EtatSuspensionsEmprunts(const std::string& Debut, const std::string& Fin);

// The forecast statement: for each period whose start is set, the sums over the ticked loans of the range of the
// capital's movements, the interest, insurance and commission with their accruals, the charges, what remains to
// run and the payments ("Annuités": capital repaid, interest, insurance and commission; never the early
// repayments). One column a period, "Période du ... au ..."; no row without ticked loan.
TEditionTableau EtatPrevisionnelEmprunts(const std::string& Debut, const std::string& Fin,
                                         const std::array<TPeriode, 5>& Periodes);
// The B4 recaps, one line per ticked loan by drawdown date then number: the interest (fallen due, accrued at the
// start and the end with their prorata, charge, guarantees) and the capital (origin, start, repaid, end, and the
// maturity split), over the exercise, or from the next exercise's start to the revision date when the revision
// date is after the exercise end.
TEditionTableau RecapInteretsEmprunts(const std::string& Debut, const std::string& Fin);
TEditionTableau RecapCapitalEmprunts(const std::string& Debut, const std::string& Fin);

}  // namespace kel
