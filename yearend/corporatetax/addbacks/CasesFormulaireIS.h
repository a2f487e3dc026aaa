// The line model shared by the add-back and deduction forms 2058-A and 2033-B: a box (or line) of the form with
// its grouping, its code, its kind and its label, and what the form shows of it once loaded; and the steps both
// forms take to load their boxes. The amounts are Currency values, MontantNonRenseigne standing for a blank.
// Main thread (the open dossier's databases).
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <span>
#include <string>

#include "accounting/ValeursRevision.h"
#include "booklet/engine/U_Generation.h"
#include "dossier/context/ContexteDossier.h"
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

// A blank read as 0; an amount without its sign.
inline Currency SansBlancIS(Currency M) { return M == MontantNonRenseigne ? Currency() : M; }
inline Currency AbsoluIS(Currency M) { return M < Currency() ? Currency() - M : M; }

// The place (Cpt, from 1) of box Ref among Cases, 0 when none.
template <std::size_t N>
int IndexCaseIS(const std::array<TCaseFormulaireIS, N>& Cases, const std::string& Ref) {
  for (std::size_t i = 0; i < N; ++i)
    if (Ref == Cases[i].Ref) return static_cast<int>(i) + 1;
  return 0;
}

// The entered value of a grouping at the revision month (blank when none).
Currency ValeurSaisieIS(const std::string& RegCode);
// The computed amount N of grouping RegCode in the form's result table Table of the temporary base (a blank when
// null); false when the table has no row for it.
bool MontantRegroupementIS(const std::string& Table, const std::string& RegCode, Currency& Montant);

// The start of a form's loading: every box's marks cleared, the periods taken again from Periodes unless the
// window is on screen (PasEditionTIQR), then the groupings computed for the forms' year into the temporary base.
void LancerRegroupementsIS(TGenerationES& Generation, std::span<TEtatCaseIS> Etats, bool PasEditionTIQR,
                           TPeriodes (*Periodes)());
// An entered box of Formulaire ("2058-A", "2033-B"): without an entered value, the computed amount compared with
// the box's lines; with one, AfficherSaisi shows and checks it. A disagreement marks the computed amount and
// counts in NbSomVerif.
void ChargerCaseSaisieIS(TEtatCaseIS& Etat, const TCaseFormulaireIS& Case, const char* Formulaire,
                         const std::function<void(Currency Valeur, bool& MtCompAff)>& AfficherSaisi, int& NbSomVerif);
// An entered amount against the total of its lines: a disagreement marks the entered amount and counts in
// NbSomVerif, or, for a blank, asks for the computed amount to be marked (MtCompAff).
void ComparerSaisiIS(TEtatCaseIS& Etat, Currency Total, Currency Montant, bool& MtCompAff, int& NbSomVerif);
// "Pensez à vérifier %d somme(s) !" when sums are to verify and the window is on screen, else "".
std::string MessageVerificationIS(int NbSomVerif, bool PasEditionTIQR);

}  // namespace kel
