// The base of the VAT prints that walk rows held in memory: the rows, the index of the one being printed and the
// header's dossier and firm labels. Qt 6 Widgets, main thread.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "vat/qt/EditionsPreparationTVA.h"

namespace kel {

template <typename TLigne>
class TEditionLignesTVA : public TFicheBDDEdition {
public:
  explicit TEditionLignesTVA(QWidget* Parent) : TFicheBDDEdition(Parent) {}

protected:
  // The row being printed: the first before the print starts, the last once it has passed the end; none without
  // rows.
  const TLigne* Ligne() const {
    if (FLignes.empty()) return nullptr;
    if (FIndex < 0) return &FLignes.front();
    return &FLignes[std::min(static_cast<size_t>(FIndex), FLignes.size() - 1)];
  }

  // Each data request of Rapport moves FIndex to the next row while there is one.
  void ParcourirLignes(TQuickRep& Rapport) {
    LignesSuivantesEditionTVA(Rapport, FIndex, [this] { return FLignes.size(); });
  }

  std::vector<TLigne> FLignes;
  long FIndex = -1;
  TQRLabel* FDossier = nullptr;
  TQRLabel* FCabinet = nullptr;
};

}  // namespace kel
