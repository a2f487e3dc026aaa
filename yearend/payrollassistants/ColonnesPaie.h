// What the payroll-based year-end assistants (paid-leave and compensatory-rest provisions, remuneration payable,
// best-paid persons) share: the two column sets chosen from the revision date, the dossier amounts read from a
// query, and the rate of an employee (his own, or the global one when his is 0). Main thread, dossier open.
#pragma once

#include <memory>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

class TKELQuery;

// After the exercise end: current "_NP1", previous "" (the exercise end as previous date), extra-accounting period
// 10; otherwise current "", previous "_NM1" (the end of N-1, or the exercise start without N-1), period 0.
struct TColonnesPaie {
  std::string SufEnCours, SufPrecedent;
  TDateTime DatePrecedente = 0;
  int32_t PeriodeExtraComptable = 0;
};
TColonnesPaie ColonnesPaie();
// The payroll base of the revision year exists for the dossier's payroll dossier.
bool BasePaieRevision();

// The statement with "%0:s" and "%1:s" replaced by the two suffixes.
std::string AvecSuffixes(std::string Requete, const std::string& S0, const std::string& S1 = "");
// A column of the current row as a four-decimal amount; NULL is 0.
Currency MontantPaie(TKELQuery& Q, const std::string& Champ);
// A text column trimmed; NULL is empty.
std::string TextePaie(TKELQuery& Q, const std::string& Champ);
// The employee's rate, or the global one when his is 0.
inline double TauxPaie(double Propre, double Global) { return Propre == 0 ? Global : Propre; }
// Amount x rate / 100 at four decimals.
Currency ChargePaie(Currency Montant, double Taux);

// Imports the dossier's waiting payroll year-end file ("<dossier>_ROREVUV.csv" in its folder) when there is one;
// true when one was read.
bool ImporterFichierPaieEnAttente();

}  // namespace kel
