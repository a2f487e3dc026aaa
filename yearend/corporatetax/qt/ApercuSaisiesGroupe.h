// The tax forms of the group's entered members in the page-filling preview: typed form by form from the member
// detail (its values in TMP_REGROUP_GROUPES, saved into the member's detail rows once the preview closes), and
// printed for one member or for all ("Etats saisis"), each member's values in its own temporary table. The
// forms' dynamic fields take the member's identity; a detail button of a form is refused. Qt 6 Widgets, main
// thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kel {

class TGestSocMembres;
class TModificationFDP;
class TPrevisualisation;

class TApercuSaisiesGroupe {
public:
  explicit TApercuSaisiesGroupe(TGestSocMembres& Groupe);
  ~TApercuSaisiesGroupe();
  TApercuSaisiesGroupe(const TApercuSaisiesGroupe&) = delete;
  TApercuSaisiesGroupe& operator=(const TApercuSaisiesGroupe&) = delete;

  TPrevisualisation& Previsualisation() { return *FPrevisualisation; }
  TModificationFDP& ModificationFDP() { return *FModificationFDP; }
  // How a filled preview is shown: maximised at 100 % by default.
  std::function<void(TPrevisualisation&)> MontrerApercu;

  // The typed statements of every entered member (CodeLsm 0) or of one, previewed for printing; "Aucun état à
  // afficher." when none.
  void LancementEditionsSaisies(int32_t CodeLsm);
  // Forms Etats of entered member LsmCode typed in the preview, then saved into its detail rows (its 2058-TS
  // computed again, the 2058-ES deciding whether it leaves, the 2069-RCI giving its tax credits). False, with
  // the message, when a form's layout is missing.
  bool SaisirEtats(int32_t LsmCode, const std::vector<std::string>& Etats);

private:
  TGestSocMembres& FGroupe;
  std::unique_ptr<TPrevisualisation> FPrevisualisation;
  std::unique_ptr<TModificationFDP> FModificationFDP;
  // The member whose forms are typed (0 while printing), and the member of each printed document.
  int32_t FLsmSaisie = 0;
  std::vector<int32_t> FMembresDocuments;
};

}  // namespace kel
