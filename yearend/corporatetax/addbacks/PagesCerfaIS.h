// The tax-form pages previewed from the add-back forms 2058-A and 2033-B, without their preview: where a page's
// layout lies, the periods its groupings are computed for, a page label's "#EDITEUR" marker, and what a field the
// user typed into becomes (an extra-accounting value of the field's grouping, read by the forms at their next
// loading). Main thread.
#pragma once

#include <string>

#include "dossier/context/ContexteDossier.h"
#include "foundation/KELTypes.h"

namespace kel {

// The layout of page Fichier: the reports folder, the corporate-tax form year, the file.
std::string CheminPageCerfaIS(const std::string& Fichier);

// Pair 0: the start of N and the revision date (the end of N when none); pair 1: exercise N-1 (on 2033-B only
// when the start of N-1 is set); the others zero.
TPeriodes PeriodesPageCerfaIS(bool Est2033B);

// Texte without any "#EDITEUR".
std::string RetirerMarqueEditeur(const std::string& Texte);

// A field changed on a page: its merge key Cle must be a grouping of TMP_ETAT_PLAQ (else EGestion "Regroupement
// "%s" non calculé !"); a grouping without extra-accounting code stores nothing. The row (code, month) of
// EXTRA_COMPTABLE, month that of FinPeriode0 when it is not the exercise end, else 0, gets the text in EC_LIB
// for the merge field "TEXTE", else the number: in EC_V10 on 2058-A when the revision date is after the exercise
// end, in EC_V0 otherwise (always on 2033-B).
void EnregistrerChampPageCerfaIS(const std::string& Cle, const std::string& ChampFusion, const std::string& Texte,
                                 Currency Nombre, bool Est2058A, TDateTime FinPeriode0);

}  // namespace kel
