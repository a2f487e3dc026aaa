// "Distribution des dividendes", the print of one dividend distribution (TFormEditionDividende, A4 landscape): one
// block per beneficiary printed (a usufructuary's after its bare owner's, on light blue), the totals, the gap lines
// of the shares and the amount when a gap exceeds 1, and the comment. The figures are
// yearend/partners/EditionDividende.h's. Main thread, dossier open.
#pragma once

#include <cstdint>

#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "yearend/partners/EditionDividende.h"

namespace kel {

class TFormEditionDividende : public TFicheBDDEdition {
  Q_OBJECT
 public:
  explicit TFormEditionDividende(QWidget* Parent = nullptr);
  ~TFormEditionDividende() override;

  // Reads distribution CodeDiv; false when it has no line.
  bool Charger(int32_t CodeDiv);
  // Reads and previews; nothing for a distribution without line.
  void AfficherFeuille(int32_t CodeDiv);
  TQuickRep& Rapport() { return FRapport; }
  const TEtatDividende& Etat() const { return FEtat; }

 private:
  int32_t NumDiv = 0;
  TEtatDividende FEtat;
  int FRang = -1;
  bool ImprimerBandeTitre = true;
  TQuickRep FRapport;
};

}  // namespace kel
