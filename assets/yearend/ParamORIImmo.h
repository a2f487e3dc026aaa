// The fixed-asset year-end settings (the single row of PARAMS): the accounts of the derogatory, exceptional,
// allowance, exit and impairment entries per class of asset, with the checks of their edits, which the window
// "Paramétrage" (qt/F_ParamORIImmo.h) runs when an edit is left and when it closes. Main thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace kel {

// One account setting: its column, its hint, whether leaving its edit tests it against the reference chart,
// whether the window refuses to close while it is empty or outside that chart.
struct TCompteParamORIImmo {
  const char* Champ;
  const char* Aide;
  bool ControleSortie;
  bool Obligatoire;
};
// In the window's order.
const std::vector<TCompteParamORIImmo>& ComptesParamORIImmo();

// Leaving an account edit with an exit check: the trimmed account, emptied (after "Compte "%s" non présent dans
// le plan de référence "%s" !") when it does not fit the dossier's reference chart.
std::string QuitterCompteParamORI(const std::string& Compte);

// The close check over the accounts (column -> text): the column of the first failing one, after "%s  non
// renseigné" or "%s incorrect" with its hint; empty when every check passes.
std::string ControlerParamORIImmo(const std::map<std::string, std::string>& Comptes);

}  // namespace kel
