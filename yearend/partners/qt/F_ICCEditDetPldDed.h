// "Edition du détail des plafonds déductibles", the deductible-ceiling print of the current-account interest (A4
// portrait): each date of the interest table starts with the managing partners' total, in bold on a highlighted
// ground with a rule above, followed by the balance of every account at that date. Main thread.
#pragma once

#include <vector>

#include "yearend/partners/interest/ICCEditions.h"
#include "yearend/partners/qt/EditionICC.h"

namespace kel {

class TFormICCEditDetPldDed : public TEditionICC {
  Q_OBJECT
 public:
  explicit TFormICCEditDetPldDed(QWidget* Parent = nullptr);
  ~TFormICCEditDetPldDed() override;

  // Rebuilds the interest table; false when it is empty.
  bool Charger() override;

 private:
  std::vector<TLignePlafondICC> FLignes;
  int FLigne = -1;
};

}  // namespace kel
