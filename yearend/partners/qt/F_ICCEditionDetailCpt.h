// "Edition des détails de comptes", the movement print of the current-account interest (A4 portrait): per managed
// account its rate and movements with the running balance, restarting at 0 for each account, its totals and its
// notes. Figures are yearend/partners/interest/ICCEditions.h's. Main thread.
#pragma once

#include <utility>
#include <vector>

#include "yearend/partners/interest/ICCEditions.h"
#include "yearend/partners/qt/EditionICC.h"

namespace kel {

class TFormICCEditionDetailCpt : public TEditionICC {
  Q_OBJECT
 public:
  explicit TFormICCEditionDetailCpt(QWidget* Parent = nullptr);
  ~TFormICCEditionDetailCpt() override;

  // Reads the movements; false when there is none.
  bool Charger() override;

 private:
  std::vector<TCompteMouvementsICC> FComptes;
  std::vector<std::pair<size_t, size_t>> FRangs;
  int FRang = -1;
  size_t FCompteImprime = 0;
};

}  // namespace kel
