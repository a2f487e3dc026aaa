// The tree "Cycles de révision" of the revision window without its widget: the node "Tous" with the
// assistants of every cycle, one node per cycle (caption with its revised percentage, image of its progress and
// marks) with its assistants, each assistant shown only with its right and, on request, only when it holds
// data for the dossier or is listed in PAR_ORI_AFF, its image telling whether it already wrote entries. Main
// thread, dossier open.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "dossier/context/AssistantsORI.h"
#include "revision/workspace/RequeteBalance.h"

namespace kel {

inline constexpr int32_t ImageORIUtilise = 30, ImageORINonUtilise = 7;

struct TNoeudCycle {
  std::string Libelle;
  int32_t Image = -1;
  int32_t Etat = -1;     // an assistant's code; -1 for a cycle node
  std::string Cycle;     // the cycle's letter, "*" for "Tous"
  std::vector<TNoeudCycle> Enfants;
};

struct TOptionsArbreCycles {
  std::string Suffixe;               // "" N, "_NP1" N+1
  bool MasquerORI = false;           // "Masquer les DAZ non utilisés"
  bool MasquerCyclesNonMouv = false; // "Masquer les cycles sans comptes mouv..."
  // The moved cycles already read by the caller (ChargerCyclesMouvementes); null: read here when needed.
  const std::set<std::string>* CyclesMouvementes = nullptr;
};

// The distinct references of the entries of the working exercise, sorted.
std::vector<std::string> RecupererORIEcrit();
// "*" and the cycles of BALANCE having a movement in N or N+1.
std::set<std::string> ChargerCyclesMouvementes();
// "C - label" (or "Tous") followed by " (p%)" when the revised percentage p is neither 0 nor 100, or is 0
// while an account is revised. EGestion "Cycle "%s" non trouvé !" for a cycle without counters.
std::string LibelleCycle(TCompteursCycles& Compteurs, const std::string& Cycle, const std::string& Suffixe);
// The cycle's note of the working exercise holds text ("*" never).
bool CycleAvecNote(const std::string& Cycle, const std::string& Suffixe);
// The node's image (see ImageNoeudCycle).
int32_t ImageCycle(TCompteursCycles& Compteurs, const std::string& Cycle, const std::string& Suffixe);
// The assistant's node under a cycle, or false when it is not shown.
bool NoeudORI(const TEnregORI& ORI, const TOptionsArbreCycles& Options, const std::vector<std::string>& RefsEcrites,
              TNoeudCycle& Noeud);
// The whole tree: "Tous" first, then each cycle of the counters in code order.
std::vector<TNoeudCycle> ConstruireArbreCycles(TCompteursCycles& Compteurs, const TOptionsArbreCycles& Options);

}  // namespace kel
