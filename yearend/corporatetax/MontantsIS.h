// The amount rules of the corporate-tax screens, where the blank amount (MontantNonRenseigne) is a value of its
// own, and the choice of the form year. No state but MillesimeCerfaIS (DetailIS.h).
#pragma once

#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

// How a control of a box panel gets its value: computed only, entered, computed with an entered override, or a
// text.
enum class TCalcSaisie { csCalcule, csSaisie, csCalculeEtSaisie, csLibelle };

// A control of a box panel: RegCode the booklet grouping whose statistics code is the extra-accounting code,
// Ref the suffix of the control's name.
struct TRefRegroup {
  const char* RegCode;
  const char* Ref;
  TCalcSaisie CalcSaisie;
};

// What the reduced-rate window works on, taken from the add-back form of the fiscal result: line a (the taxable
// result), line c (the deficits set against it) and the profit after those deficits.
struct TMontantsTauxReduit {
  Currency MontantA, MontantC, MontantBeneficeApresImput;
};

// Blank when every amount is blank (or none is given), else the sum of those that are not.
Currency SommeMontants(const std::vector<Currency>& Montants);
// Blank when every amount is blank, else the first one (0 when blank) less every later one that is not blank.
Currency DifferenceMontants(const std::vector<Currency>& Montants);

// Whether the previous form year may still be chosen on Aujourdhui: from 5 February to 23 March of the year
// of the forms carried.
bool ChoixMillesimePossible(TDateTime Aujourdhui);
// The form years offered: the one carried less one, then the one carried.
std::vector<std::string> MillesimesProposes();
// The one of them that suits the open dossier: 0 (the former) when its exercise ends before 31 December of
// that former year, else 1.
int IndexMillesimeDossier();
// A decimal number written with either separator: the text as it is, else with "." and "," swapped.
bool LireReelIS(const std::string& Texte, double& Valeur);

// "Crédit impôt recherche 2069A1-2069A2" for a form year before 2023, else with "-2069A3".
std::string LibelleCreditImpotRecherche();

}  // namespace kel
