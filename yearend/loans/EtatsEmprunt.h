// The loans' year-end statements as tables, without their report: accrued interest not yet due or prepaid
// charges, the part of future interest not yet accrued, the capital's movements in the exercise, the maturity
// split, the justification of the interest (insurance, commission) charge, the guarantees, the list of loans and
// the characteristics sheet. Each reads the loans of a range of numbers (the ticked ones but for the list and the
// sheet), in the dossier's currency but for the sheet (the loan's own), and gives no row when there is nothing to
// print. Every table carries the loan prints' header lines (dossier, period, currency).
#pragma once

#include <cstdint>
#include <string>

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

}  // namespace kel
