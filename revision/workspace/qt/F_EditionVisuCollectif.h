// "Collectifs" (TFormEditionVisuCollectif): the print of the collective accounts with their accounts, debit,
// credit and balances N, N-1, N-2 and N+1, at the closing date or at the revision date, over
// revision/workspace/CollectifsBalance.h; the customer and supplier collectives end with their VAT subtotals and
// "TOTAL du collectif". A4 portrait. Qt 6 Widgets, main thread.
#pragma once

#include <array>
#include <vector>

#include "reports/U_QuickRep.h"
#include "reports/ui/U_FicheBDDEdition.h"
#include "revision/ledger/GrandLivreRevision.h"
#include "revision/workspace/CollectifsBalance.h"

namespace kel {

class TFormEditionVisuCollectif : public TFicheBDDEdition {
  Q_OBJECT
public:
  explicit TFormEditionVisuCollectif(QWidget* Parent = nullptr);
  ~TFormEditionVisuCollectif() override;

  // tdbRevision: the amounts at the revision date; any other value at the closing date.
  TDateBalance DateBalance = tdbCloture;
  // The table built under the wait window, then the preview; without any row "Aucune donnée à éditer !" and
  // false.
  bool AfficherEdition();
  // The table built and read, the report ready to lay out (what AfficherEdition previews); false without rows.
  bool Preparer();
  TQuickRep& Rapport() { return QuickRepCollectif; }

  TQuickRep QuickRepCollectif;

private:
  void Construire();
  const TLigneCollectif* Ligne() const;
  std::vector<TLigneCollectif> FLignes;
  long FIndex = -1;
  long FDerniere = -1;
  std::array<Currency, 6> FCumuls{};
  TQRLabel *FDossier = nullptr, *FCabinet = nullptr, *FPeriode = nullptr, *FMonnaie = nullptr;
  std::array<TQRLabel*, 4> FTitresSoldes{};
};

}  // namespace kel
