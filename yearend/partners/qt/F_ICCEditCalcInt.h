// "Edition du détail des calculs d'intérêts", the interest calculation print (A4 portrait, one page per account):
// each movement date of an account with its balance, days and "nombre", then the account's totals, average,
// rate, interest ("Intérêts à verser", or "Revenus de C.C." for interest due by the partner, shown positive with
// the rate-limit part disabled) and the maximum-rate limit. Figures are yearend/partners/interest/ICCEditions.h's.
// Main thread.
#pragma once

#include <vector>

#include "yearend/partners/interest/ICCEditions.h"
#include "yearend/partners/qt/EditionICC.h"

namespace kel {

class TFormICCEditCalcInt : public TEditionICC {
  Q_OBJECT
 public:
  explicit TFormICCEditCalcInt(QWidget* Parent = nullptr);
  ~TFormICCEditCalcInt() override;

  // Rebuilds the figures; false when no account has a balance ("Aucune donnée à éditer !" when FAfficheMsg).
  bool Charger() override;
  bool FAfficheMsg = false;
  const std::vector<TCompteEditionICC>& Comptes() const { return FComptes; }

 private:
  std::vector<TCompteEditionICC> FComptes;
  std::vector<std::pair<size_t, size_t>> FRangs;  // (account, line) of each detail
  int FRang = -1;
  size_t FCompteImprime = 0;
};

}  // namespace kel
