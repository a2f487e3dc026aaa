// Revision cycles: every account of a dossier belongs to one revision cycle, the cycle of the longest root
// the accounting commons list for it (RACINE_CYCLE), and reviewers validate and supervise whole cycles.
// The accounting data module carries the operations (TrouverCycle, MAJCycleBalance, AffectationORICycles,
// RecupererCycleCompte12, DevaliderDesurvaliderCycle: DataModuleBDDCompta.h); this header gives the pieces
// they share with the balance maintenance, which may run them on a connection of its own (the background
// balance worker).
//
// Cycle codes and roots reach SQL only as escaped literals. Main thread, except DevaliderDesurvaliderCycle
// on an alias whose connection belongs to the calling thread.
#pragma once

#include <string>
#include <vector>

namespace kel {

// One root of RACINE_CYCLE.
struct TRacineCycle {
  std::string Racine;
  std::string Cycle;
};

// One statement of the classification and the number of roots it carries.
struct TRequeteCycle {
  std::string Requete;
  int NbRacines = 0;
};

// Most roots one classification statement carries.
inline constexpr int NbRacinesParRequete = 30;

// The statements that give the BALANCE rows still without a cycle the cycle of their roots, for roots in
// the order they are to be applied (longest first): a new statement starts at each change of cycle and after
// NbRacinesParRequete roots.
std::vector<TRequeteCycle> RequetesClassementCycles(const std::vector<TRacineCycle>& Racines);

// Empties the validation and supervision codes of the cycle for N (CYC_CODE_VAL, CYC_CODE_SURV) or, when
// EstNp1, for N+1 (the "_NP1" columns) in CYCLE_VAL_SURV of the dossier database of Alias; nothing for an
// empty cycle, a cycle without row, or a row whose two codes are already empty.
void DevaliderDesurvaliderCycle(const std::string& Alias, const std::string& Cycle, bool EstNp1);

// The codes of CYCLE concatenated in table order for the standard cycle set.
inline constexpr const char* JeuCyclesStandard = "123ABCDEFGHIJKLMN";

}  // namespace kel
