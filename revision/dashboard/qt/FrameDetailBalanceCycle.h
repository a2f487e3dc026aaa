// The "Balance par cycle" view of the revision dashboard: one row per cycle with the debit, credit and net
// balances of its balance-sheet accounts and the nets of its charges, products and management accounts, for N
// or for N and N-1 side by side, and the total line; filled on a 500-millisecond tick once the gatherer
// announces the balance by cycle. What each shows comes from AffichageTableauDeBord. Main thread.
#pragma once

#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <vector>

#include "revision/dashboard/qt/OutilsTableauDeBordQt.h"

namespace kel {

class TFrameDetailBalanceCycle : public QWidget {
  Q_OBJECT
public:
  explicit TFrameDetailBalanceCycle(QWidget* Parent = nullptr);
  TTableauDeBordRevision* TableauBord() const { return FTableauBord; }
  void SetTableauBord(TTableauDeBordRevision* Valeur) { FTableauBord = Valeur; }
  bool AfficherNM1 = false;
  // The balance by cycle and the progress gathered again, the totals hidden, the rows waiting.
  void Rafraichir();
  // Every N-1 column shown or hidden, the year legends with them.
  void GestionAffichage(bool Afficher);
  void TimerChargementTimer();
  // The trial-balance print selection, modal, with the row's cycle preselected.
  static void EditionBalanceCycle(const std::string& Cycle);

  QWidget *ScrollBoxBalance, *PanelTotal;
  QLabel* ActivityIndicatorBalanceCycle;
  QLabel* LegendesN[6];
  QLabel* LegendesNM1[6];
  QLabel* TotauxN[6];
  QLabel* TotauxNM1[6];
  std::vector<QWidget*> Lignes;

protected:
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  TTableauDeBordRevision* FTableauBord = nullptr;
  QTimer* FTimer;
};

}  // namespace kel
