// The lettering commands of the revision ledger without their windows: what the selected lines of grid N hold
// (letter codes with their sums, unlettered lines, a single partial group), the entries the lettering menu
// offers for it, the lines "Lettrer jusqu'à la ligne en cours" takes, the line the grid comes back to, and the
// one-step runs through the lettering engine (accounting/Lettrage.h). Main thread, dossier open.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "accounting/Lettrage.h"
#include "foundation/KELTypes.h"
#include "revision/ledger/GrandLivreRevision.h"

namespace kel {

struct TAnalyseLettrage {
  std::vector<std::string> LstLetGroupe;  // codes in order of first appearance
  std::vector<Currency> LstLetSolde;      // debit less credit of each code's selected lines
  int32_t NbSelNonLet = 0;
  bool UnSeulLettrageEtPartiel = false;
  std::string CodeLetPartielEnCours;      // the single partial code, else empty
};

// Selection: the selected rows of grid N; with fewer than two, the current row (Courante, -1 none) alone.
TAnalyseLettrage AnalyserSelectionLettrage(const std::vector<TLigneGLN>& Lignes, const std::vector<int>& Selection,
                                           int Courante);

// The entries of the lettering menu that show, and the captions they take, for a selection.
struct TMenuLettrage {
  bool LettrerSelec = false, DelettrerSelec = false, DelettrerGroupe = false, LettrerPartielSelec = false,
       DelettrerPartielSelec = false;
  std::string TitreDelettrerGroupe;   // "Délettrer le groupe " and the code
  std::string TitreDelettrerPartiel;  // the partial unlettering's caption for the selection or the line
};
// NbSelection: the selected rows; SoldeSelection: the selection total shown; Seuil: the dossier's lettering
// tolerance; Courante: the current line (null none).
TMenuLettrage MenuLettrage(const TAnalyseLettrage& Analyse, size_t NbSelection, Currency SoldeSelection, Currency Seuil,
                           bool PartielAutorise, const TLigneGLN* Courante);

// The unlettered lines from the first to Ligne included that are not simulation entries (ECR_REF "SIMU_REP",
// "SIMU_EXT"), dated from their year, month and day.
TDictionnaireLeCodeDateLet LignesJusquaLigne(const std::vector<TLigneGLN>& Lignes, size_t Ligne);

// The line codes from Ligne to the last one, in grid order: what the grid tries to come back to.
std::vector<int32_t> CodesDepuisLigne(const std::vector<TLigneGLN>& Lignes, int Ligne);
// The row of the first of Codes still among Lignes; 0 when none is (the first line), -1 on an empty grid.
int LigneDeRetour(const std::vector<TLigneGLN>& Lignes, const std::vector<int32_t>& Codes);

// The counterpart line posted for a selection balance matches it: a positive balance against the line's
// credit, otherwise against its debit.
bool ContrepartieEquilibree(Currency SoldeSelection, Currency DebitContrepartie, Currency CreditContrepartie);

// The amount the entry search starts from: 0 on an empty grid; the absolute value of debit less credit of the
// selected rows (two or more), else of the current row; on the original-currency columns with MonnaieOrg.
Currency SommeRechercheLignes(const std::vector<TLigneGLN>& Lignes, const std::vector<int>& Selection, int Courante,
                              bool MonnaieOrg);

// One lettering action on the lines of Compte: 'S' lettered under a new code, 'P' partially under CodePartiel,
// 'D' and 'E' unlettered. Any other action does nothing. The engine's errors propagate.
void LettrerLignesCompte(char Action, const std::string& Compte, const TDictionnaireLeCodeDateLet& Lignes,
                         const std::string& CodePartiel);

}  // namespace kel
