// The screen rules of the CVAE frame that need no window: how the dossier's exercises are placed in the three
// civil-year columns (the periods shown and kept, which controls apply), the civil year being filed, and the
// booklet groupings that give the value added and the turnover of exercise N for the dossier's chart. Pure
// functions of their arguments, except CalendrierDossierCVAE, which reads the open dossier.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

// Exercises N .. N-3 (0 for an exercise that does not exist) and the revision date.
struct TCalendrierCVAE {
  TDateTime DebN = 0, FinN = 0, DebN1 = 0, FinN1 = 0, DebN2 = 0, FinN2 = 0, DebN3 = 0, FinN3 = 0, Revision = 0;
};
TCalendrierCVAE CalendrierDossierCVAE();

struct TPeriodeColonneCVAE {
  std::string Ligne1;  // "du dd/mm/yyyy au dd/mm/yyyy" or "Pas d'exercice"
  std::string Ligne2;  // column 1 only, when two exercises feed it
  TDateTime Deb = 0, Fin = 0;  // the period whose figures feed the column; 0 when unset
};

struct TColonnesCVAE {
  std::array<TPeriodeColonneCVAE, 3> Colonnes;
  bool AffichageProratiserN_1 = true;  // the month count of civil period N-1 is shown and applies
  bool Colonne1Active = true;          // false: column 1 disabled, "Récup. VA" and "Récup. CA" shown
  bool AcompteN2Actif = true;          // the instalments-paid field of column 2
  std::string PeriodeProvisionN, PeriodeProvisionN_1;  // captions of the provision page
};

TColonnesCVAE AfficherPeriodesColonnes(const TCalendrierCVAE& C);

// "2025", or "2026" for a dossier whose activity stopped, whose exercise N ends in 2026 and one of whose columns
// is 2026.
std::string AnneeEnCoursDeDepot(bool ArretActivite, int32_t AnneeFinN, const std::array<int32_t, 3>& AnneesColonnes);
// The filing column (0 .. 2) searched from column 3 to column 1; -1 when none has the year.
int ColonneEnCoursDeDepot(const std::string& Annee, const std::array<int32_t, 3>& AnneesColonnes);

// The booklet groupings of the value added and the turnover; empty when the chart has none.
struct TRegroupementsCVAE {
  std::string VA, CA;
};
TRegroupementsCVAE RegroupementsCVAE(const std::string& Plan, char Imposition, const std::string& Regime);
// The groupings of the open dossier.
TRegroupementsCVAE RegroupementsDossierCVAE();

// Value N of one booklet grouping over exercise N (from its start to the revision date, or to its end when the
// date is not set) and the earlier exercises, without the one-level extra-accounting values when
// SansExtraComptable1Niveau. EGestion "Regroupement "<code>" non trouvé !" when the grouping is not in the result.
Currency CalculerRegroupementLiasse(const std::string& Code, bool SansExtraComptable1Niveau);

}  // namespace kel
