// The extra-accounting values (EXTRA_COMPTABLE of the open dossier) through which the corporate-tax screens
// carry a box amount to the tax package: a cell of a row found or created, and the value of a booklet grouping
// at the revision period. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "dossier/context/ContexteDossier.h"
#include "foundation/KELTypes.h"

namespace kel {

// The periods the corporate-tax values are computed over: exercise N up to the revision date (its end without
// one), then the dossier's prior exercises, four at the most.
TPeriodes PeriodesRevisionIS();

// The month of the revision period: that of the revision date, 0 when the date is not set or is the exercise end.
int32_t MoisRevisionIS();

// Row (CodeEC, Mois) of EXTRA_COMPTABLE, appended with its values EC_V0 .. EC_V10 empty when missing; its cell
// "EC_V" + Colonne (0 .. 10) emptied when Vide, else Montant. EGestion "Code extra-comptable non renseigné !"
// for an empty code, "Colonne extra-comptable invalide : %d" for a column outside 0 .. 10.
void EcrireValeurExtraComptableMois(const std::string& CodeEC, int32_t Colonne, bool Vide, int32_t Mois,
                                    Currency Montant);

// Montant (emptied when it is MontantNonRenseigne) under the statistics code of grouping CodeRegroupement, at
// the revision period: column 0 of month 0 when the revision date is not set or is the exercise end; otherwise
// the revision month, column 10 when VersN1 and the revision date is after the exercise end, else column 0.
// A grouping no booklet base holds raises the EGestion of CodeStatRegroupement.
void EcrireValeurExtraComptable(const std::string& CodeRegroupement, bool VersN1, Currency Montant);

// Row (CodeEC, Mois) found or created as EcrireValeurExtraComptableMois does; its label EC_LIB := Libelle.
void EcrireLibelleExtraComptable(const std::string& CodeEC, const std::string& Libelle, int32_t Mois);

// The value that EcrireValeurExtraComptable(CodeRegroupement, VersN1, ...) writes, read back at the same period;
// 0 when the row or the value is missing.
Currency LireValeurExtraComptableIS(const std::string& CodeRegroupement, bool VersN1 = true);

// The year of the start of exercise N-1 as value "2039_EXN1" (column 0, month 0); nothing when that date is
// not set.
void EcrireAnneeExercicePrecedent2039();

}  // namespace kel
