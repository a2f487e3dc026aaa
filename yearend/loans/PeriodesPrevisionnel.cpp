/*
 * Proposes the statement's five periods from the dossier's exercises, and turns the typed dates
 * back into periods or points to the edit to correct.
 */
#include "yearend/loans/PeriodesPrevisionnel.h"

#include "dossier/TableMemBalArc.h"
#include "foundation/Conversions.h"

namespace kel {

TTabPeriodeEtatPrevisionnel InitialiserPeriodesPrevisionnel() {
  const TPositionDate position(false);
  TTabPeriodeEtatPrevisionnel r;
  for (int n = 0; n < 5; ++n) r[n] = position.DateMillesime(n);
  return r;
}

bool PeriodeInvalide(const TSaisiePeriodes& Saisie, int& Periode, bool& Debut, TTabPeriodeEtatPrevisionnel& Periodes) {
  const auto lire = [](const std::string& Texte, TDateTime& Date) {
    return KELDateHeure::VerifDate(Trim(Texte)) && TryStrToDate(Trim(Texte), Date);
  };
  // The dates gather in a zeroed local array and reach Periodes only once all are valid, so a
  // refused entry leaves the caller's periods untouched.
  TTabPeriodeEtatPrevisionnel lues{};
  for (int n = 4; n >= 0; --n) {
    if (n > 0 && !Saisie.Cochee[n]) continue;
    TDateTime fin = 0, debut = 0;
    if (!lire(Saisie.Fin[n], fin)) {
      Periode = n;
      Debut = false;
      return true;
    }
    if (!lire(Saisie.Debut[n], debut)) {
      Periode = n;
      Debut = true;
      return true;
    }
    lues[n] = TPeriode{debut, fin};
  }
  Periodes = lues;
  return false;
}

}  // namespace kel
