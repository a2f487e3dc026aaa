// The amount rules and the form year of the corporate-tax screens (see MontantsIS.h).
#include "yearend/corporatetax/MontantsIS.h"

#include <cmath>

#include "accounting/ValeursRevision.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "yearend/corporatetax/DetailIS.h"

namespace kel {

Currency SommeMontants(const std::vector<Currency>& Montants) {
  Currency total;
  // The flag keeps a sum of zero apart from no amount: blank, 5 and -5 give 0, while two blanks
  // give blank.
  bool valeur = false;
  for (const Currency m : Montants) {
    if (m == MontantNonRenseigne) continue;
    total += m;
    valeur = true;
  }
  return valeur ? total : MontantNonRenseigne;
}

Currency DifferenceMontants(const std::vector<Currency>& Montants) {
  bool valeur = false;
  for (const Currency m : Montants) valeur = valeur || m != MontantNonRenseigne;
  // An empty list also leaves here, which front() below relies on.
  if (!valeur) return MontantNonRenseigne;
  // A blank first amount counts as 0, and the later ones are still taken off: blank, 30 and 10
  // give -40.
  Currency total = Montants.front() == MontantNonRenseigne ? Currency() : Montants.front();
  for (size_t i = 1; i < Montants.size(); ++i)
    if (Montants[i] != MontantNonRenseigne) total = total - Montants[i];
  return total;
}

bool ChoixMillesimePossible(TDateTime Aujourdhui) {
  int a = 0, m = 0, j = 0;
  DecodeDate(Aujourdhui, a, m, j);
  if (a != MillesimeCerfaISCompile) return false;
  return (m == 2 && j > 4) || (m == 3 && j < 24);
}

std::vector<std::string> MillesimesProposes() {
  return {std::to_string(MillesimeCerfaISCompile - 1), std::to_string(MillesimeCerfaISCompile)};
}

int IndexMillesimeDossier() {
  // With forms of 2026, an exercise that ends on 30/12/2025 gives 0 and one that ends on
  // 31/12/2025 gives 1.
  return std::floor(FinExercice()) < EncodeDate(MillesimeCerfaISCompile - 1, 12, 31) ? 0 : 1;
}

std::string LibelleCreditImpotRecherche() {
  // A comparison of texts, which follows the order of the years as long as they have four digits.
  return MillesimeCerfaIS() < "2023" ? "Crédit impôt recherche 2069A1-2069A2"
                                     : "Crédit impôt recherche 2069A1-2069A2-2069A3";
}

bool LireReelIS(const std::string& Texte, double& Valeur) {
  if (TryStrToFloat(Texte, Valeur)) return true;
  // Both separators are exchanged in a single pass, so none is turned back: "1.234,5" becomes
  // "1,234.5".
  std::string autre = Texte;
  for (char& ch : autre)
    if (ch == '.')
      ch = ',';
    else if (ch == ',')
      ch = '.';
  return TryStrToFloat(autre, Valeur);
}

}  // namespace kel
