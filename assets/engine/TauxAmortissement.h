// The stateless functions of the depreciation engine: the declining-balance coefficient by acquisition date and
// duration, the rate of a method, the theoretical end of a plan, the counts of exercises elapsed and to come, and
// the part of an allowance due to the 30 % uplift. The importers, the asset card, the per-account defaults and
// the calculators call them.
//
// Durations are years with months as twelfths (5 years 6 months = 5.5); coefficients, rates and stored
// durations are Currency; rates are percentages. Methods: "L" straight line, "D" declining balance, "M" units of
// production, "N" not depreciable. The exercise counts read the open dossier's exercise dates; the rest reads
// nothing. Main thread only (the dossier's dates live there).
#pragma once

#include <cstdint>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

// The declining coefficient: by duration band (up to 4 years, above 4 up to 6, above 6 up to 99; 0 for a
// negative duration or one above 99) and acquisition date row (01/02/1996 to 31/01/1997: 2.5, 3, 3.5; from
// 01/01/2001: 1.25, 1.75, 2.25; otherwise 1.5, 2, 2.5), plus 0.5 from 04/12/2008 to 31/12/2009; 0 for the
// methods "L", "M" and "N" (any other text, the empty one included, keeps the coefficient).
Currency CoefficientDegressif(const std::string& Mode, Currency Duree, TDateTime DateAcquisition);

// The rate in percent, unrounded: "D" 100 / duration x coefficient, "L" 100 / duration, any other method 0; a
// duration of 0 counts as 1 year and a rate above 100 is 100.
double TauxAmortissementBrut(char Mode, Currency Coeff, double Duree);
// The same to four decimals, a tie going to the even last digit: what the rate columns store.
Currency TauxAmortissement(char Mode, Currency Coeff, Currency Duree);

// The last day of a plan of that duration (rounded to the nearest month, half up) starting that day: the day
// kept, or the last day of a shorter month, then one day back (15/03/2020 for 5 years: 14/03/2025).
TDateTime DateFinPlan(double Duree, TDateTime DateDebut);

// The exercises from DateDebut up to Reference (0 when DateDebut is not before it), stepping back by the
// dossier's recorded exercise starts while the revision is not after the exercise end, else by whole years.
// MemeMois: a start later in the same month as the reference (from its 2nd day) counts no exercise.
int32_t NombreExercicesEcoules(bool MemeMois, TDateTime Reference, TDateTime DateDebut);
// The exercise starts stepped over from Depart before reaching Cible (the dossier's next exercises, else whole
// years).
int32_t NombreExercicesAVenir(TDateTime Depart, TDateTime Cible);

// The part of a declining allowance due to the 30 % uplift: the amount less the amount / 1.3 rounded to the
// cent (1 300: 300).
Currency Majoration30Pct(Currency Montant);

}  // namespace kel
