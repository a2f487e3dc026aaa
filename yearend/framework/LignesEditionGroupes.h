// The rows of an assistant's worksheet grouped by account: the groups' lines read in order by the report's data
// loop, the current line and its group (an empty group before the first line, the last line's group after the
// end), and the group whose footer prints, which the footer's last band moves on (the footer prints once the next
// group's first line is read, so it cannot follow the current line). TGroupe holds its lines in Lignes. The
// groups stay with their owner; the cursor keeps their address. Main thread.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "reports/U_QuickRep.h"

namespace kel {

template <class TGroupe>
class TLignesEditionGroupes {
public:
  // The rows of Groupes, group by group; false when none prints.
  bool Indexer(const std::vector<TGroupe>& Groupes) {
    FGroupes = &Groupes;
    FLignes.clear();
    for (size_t g = 0; g < Groupes.size(); ++g)
      for (size_t l = 0; l < Groupes[g].Lignes.size(); ++l) FLignes.emplace_back(g, l);
    return !FLignes.empty();
  }

  // Each record the report asks for is the next row; each layout starts again from the first.
  void Brancher(TQuickRep& Rapport) {
    Rapport.OnNeedData = [this](TQuickRep&, bool& Encore) {
      ++FLigne;
      Encore = FLigne < static_cast<int>(FLignes.size());
    };
    Rapport.BeforePrint = [this](TQuickRep&) {
      FLigne = -1;
      FGroupe = 0;
    };
  }

  bool Valide() const { return FLigne >= 0 && FLigne < static_cast<int>(FLignes.size()); }

  const TGroupe& Groupe() const {
    if (FLigne < 0 || FLignes.empty()) return Vide();
    return (*FGroupes)[FLignes[static_cast<size_t>(std::min<int>(FLigne, static_cast<int>(FLignes.size()) - 1))].first];
  }

  const auto& Ligne() const { return Groupe().Lignes[FLignes[static_cast<size_t>(FLigne)].second]; }

  const TGroupe& GroupePied() const { return FGroupes && FGroupe < FGroupes->size() ? (*FGroupes)[FGroupe] : Vide(); }
  void GroupePiedSuivant() { ++FGroupe; }

private:
  static const TGroupe& Vide() {
    static const TGroupe vide;
    return vide;
  }
  const std::vector<TGroupe>* FGroupes = nullptr;
  std::vector<std::pair<size_t, size_t>> FLignes;
  int FLigne = -1;
  size_t FGroupe = 0;
};

}  // namespace kel
