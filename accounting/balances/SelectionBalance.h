// What the trial balance's selection window decides without its widgets: the checks of the dates and of the
// collaborator's right before a run, the five periods made from the chosen dates, and the account list of the
// categories chosen by range or by list. Each failed check is told to the user (warning, OK button) with the
// window's own message and answers false. Main thread, an open dossier.
#pragma once

#include <string>

#include "dossier/context/ContexteDossier.h"
#include "foundation/KELTypes.h"

namespace kel {

enum TTypeEditionBalance { tebCompte, tebCycle, tebFeuilleMaitresse };

// "Date inversée !" when both dates are set and the start is after the end.
bool VerifierOrdreDatesBalance(TDateTime Debut, TDateTime Fin);
// "La date de fin ne peut pas excéder N+3 !" when the end is after the start of N plus 36 months (the
// preview's limit).
bool VerifierFinBalance(TDateTime Fin);

// Periods [0] to [2] from the dates (3 and 4 empty): the edited period, then its two comparisons. A start the
// day after N compares with N and N-1; a start within N with N-1 and N-2 up to their ends, or, with
// ArreterAnterieures, up to the end date one and two years earlier; an earlier period with the two exercises
// before the one holding it, ended the same way. A period that no exercise holds (before N-9 among them):
// "La période saisie est en dehors des dates d'exercice !".
bool ConstruirePeriodesBalance(TDateTime Debut, TDateTime Fin, bool ArreterAnterieures, TPeriodes& Periodes);

// Without the function "CPCC" on the dossier only a balance by account of customers and suppliers without
// analytic selection may be made: "Vous ne disposez pas de la fonction pour éditer avec ces paramètres, veuillez
// contacter votre administrateur !". The window then falls back to the balance by account without general
// accounts or analytic selection.
bool VerifierDroitBalance(bool DroitCPCC, TTypeEditionBalance Type, bool Generaux, bool Analytique);

// A category of accounts of the balance by account: unticked, by range, or by a ";"-list.
struct TCategorieSelectionBalance {
  bool Cochee = false;
  bool Liste = false;
  std::string Deb, Fin;
  std::string ListeChoisie;  // "code;code;..."
};

// The account list of the balance by account: one empty entry first, then per ticked category the elements
// of its list (trimmed) or the non-collective accounts of COMPTE within its range (none for an empty range).
TStringList ListeComptesBalance(const TCategorieSelectionBalance& Clients, const TCategorieSelectionBalance& Fournisseurs,
                                const TCategorieSelectionBalance& Generaux);

}  // namespace kel
