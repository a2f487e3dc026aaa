// The line model shared by the add-back and deduction forms 2058-A and 2033-B: a box (or line) of the form with
// its grouping, its code, its kind and its label, and what the form shows of it once loaded. The amounts are
// Currency values, MontantNonRenseigne standing for a blank.
#pragma once

#include "foundation/KELTypes.h"
#include "yearend/corporatetax/MontantsIS.h"

namespace kel {

struct TCaseFormulaireIS {
  const char* RegCode;
  const char* Ref;
  TCalcSaisie CalcSaisie;
  // Fed by another page or screen: its entered amount is not compared with stored lines.
  bool Tableau;
  const char* Libelle;
};

// What the form shows of a box.
struct TEtatCaseIS {
  Currency Calcule = MontantNonRenseigne;
  Currency Saisi = MontantNonRenseigne;
  // A sum to verify ("ROUGE_VR"): on the entered amount, or on the computed one for an entered box whose lines
  // disagree while no amount is entered (and for the composed boxes whose sub-lines disagree).
  bool SaisiAVerifier = false;
  bool CalculeAVerifier = false;
  // The rebuilt detail of the box disagrees with its entered amount (red, not counted).
  bool DetailDifferent = false;
};

}  // namespace kel
