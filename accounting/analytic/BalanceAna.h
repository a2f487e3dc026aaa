// The analytic trial balance's work table TMP_BAL_ANA of the temporary database: the debit and credit of
// every pair (general account, section) over a period and the balance of the same pair over a comparison
// period, read from the month-end analytic archive when one serves, else from the live and the archived
// exercises. The two periods computed from the dates typed. No window (the selection window drives it);
// every typed code reaches SQL as a text literal.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "accounting/analytic/GrandLivreAna.h"
#include "foundation/KELDateHeure.h"

namespace kel {

struct TSelectionBalanceAna {
  std::array<TGroupeGrandLivreAna, 3> Groupes;  // customers, suppliers, general accounts
  TPeriode N, Comparaison;                        // Comparaison.Deb = 0: no comparison figures
  std::string N1, N2, N3;                         // the section frame's choices (wildcards allowed)
  bool ParSection = true;
};

// The period and its comparison from the dates typed; ExerciceEntier ends the comparison on the same day
// one year earlier instead of at the end of the previous exercise. Empty on success, else the message.
std::string CalculerPeriodesBalanceAna(TDateTime Debut, TDateTime Fin, bool ExerciceEntier, TPeriode& N,
                                       TPeriode& Comparaison);

// The statement of one pass: Source 0 the archive of the period's end month, 1 the live tables, 2 the
// archived exercises.
std::string RequeteBalanceAna(const TSelectionBalanceAna& Selection, const TPeriode& Periode, int Source);

// Asked before a month-end archive is used for a period that does not end on its exercise's end; true uses it.
using TQuestionArchiveBalanceAna = std::function<bool(TDateTime Debut, TDateTime Fin)>;

// TMP_BAL_ANA dropped, made again and filled; Attente (may be null) advances by one per row read; Question
// may be empty (the archive is then used). The rows of the table.
int ConstruireBalanceAna(const TSelectionBalanceAna& Selection, TAttente* Attente,
                         const TQuestionArchiveBalanceAna& Question);

// Whether the table has a row with a debit or a credit (the preview's test).
bool BalanceAnaAMouvements();

}  // namespace kel
