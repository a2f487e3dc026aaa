// The rules of the two entry grids of the current-account interest: the running balance and day count of an
// account's movements (ICC_MVTS), the running capital and deductible capital of the share-capital history
// (ICC_CAPSOC), and the guard against entering or deleting on the closed exercise. Main thread, dossier open.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

// A computed column pair of one row, found by the row's identity (ICC_MVT_ORD or ICC_CS_ORD).
struct TSoldeLigneICC {
  int32_t Ord = 0;
  Currency Solde;
  Currency Second;  // movements: the days since the previous movement; capital: the deductible capital
};

// The account's movements by date then entry order: balance credit - debit cumulated, days since the previous
// movement (0 for the first one and for a second movement of one day).
std::vector<TSoldeLigneICC> CalculerSoldesMouvements(const std::string& Compte);

// The capital history by date then order: running capital, and the capital when the paid-up amounts cover it,
// else 0.
std::vector<TSoldeLigneICC> CalculerSoldesCapital();

// The refusal of a date typed in a grid, empty when accepted: before the start of the exercise "Date non comprise
// dans un exercice !"; with the revision after the exercise end, on or before that end "Impossible de saisir sur
// l'exercice N !"; no date "Date incorrecte !".
std::string RefusDateSaisieICC(TDateTime Date);

// The refusal of deleting a row of that date: with the revision after the exercise end, a row on or before that
// end "Impossible de supprimer une ligne sur l'exercice N !"; empty otherwise.
std::string RefusSuppressionICC(TDateTime Date);

}  // namespace kel
