// The next exercise's opening position simulated before the books of N are closed, as ordinary entries of the
// first day of N+1 in currency "E" (payment code "R" on every line):
//   - the opening entry "SIMU_REP" in the revision journal: one line "Simulation de report à nouveau" per balance
//     row outside classes 6 and 7 whose N balance is not zero, then the exercise result (classes 6, 7, 8) as
//     "Simulation résultat exercice", a loss debited to the result account of root "129", a profit credited to
//     that of root "120". Nothing is stored when no line came;
//   - the reversals ("SIMU_EXT" for the simulation, else "CRAN_EXT"): the lines of the situation entries (journals
//     of nature 5) flagged to be reversed, not converted, dated up to the end of N, debit and credit swapped, label
//     "Ext." + the line's label, rate, VAT code and date and document links kept, the analytic split of an analytic
//     account swapped too; one entry per journal.
// Posting them leaves the N+1 review visas of the accounts alone. Every row is read before the first is posted, so
// a read failure (raised) stores nothing; an entry the engine refuses (false, its own message shown) or fails on
// (its error raised) is cancelled and the entries of the same run already stored are deleted: the dossier is as it
// was. Main thread, dossier open.
#pragma once

#include <string>

namespace kel {

bool SimulerReportANouveau();
bool SimulerExtournes(bool AvecSimulation);

// The first account of the chart beginning with Racine ("120" or "129"); when there is none, Racine padded with
// zeros to the dossier's account length, created as "Résultat exercice" (category "G").
std::string CompteResultatSimulation(const std::string& Racine);

}  // namespace kel
