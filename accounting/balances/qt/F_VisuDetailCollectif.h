// "Visualisation des comptes composant le collectif": the accounts attached to one collective with their
// balances N to N-4 as a booklet computation holds them, and the collective's own balances below. The caller
// gives the computation's memory balance (not owned) and the collective's code, then shows the window modally.
// A double-click on a row opens the revision ledger of its account, entry allowed, when the program installed
// the ledger (ui/qt/GrandLivreRevision.h); once it closes, the caller's computation runs again (Recalculer) and
// the grid is filled again. Main thread.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <array>
#include <functional>
#include <string>

namespace kel {

class TTableMemBalArc;

class TFormVisuDetailCollectif : public QDialog {
  Q_OBJECT
public:
  explicit TFormVisuDetailCollectif(QWidget* Parent = nullptr);

  const TTableMemBalArc* FTableMemBalArc = nullptr;
  std::string FCptCode;
  // Computes again the balance the viewer reads, after the ledger closed (entries may have been keyed there);
  // it puts its own settings back when it fails, and the viewer then shows the error over the figures it had.
  // Empty: the grid is only filled again.
  std::function<void()> Recalculer;

  // The grid and the totals from the memory balance, through TMP_VISU_COL.
  void Remplir();
  // The ledger of the current row's account; an empty grid says there is no account to show.
  void DoubleClic();

  QTableWidget* Grille;
  std::array<QLabel*, 5> LabelsTotaux{};
  QPushButton* BitBtnFermer;

protected:
  void showEvent(QShowEvent* Evenement) override;
  bool eventFilter(QObject* Objet, QEvent* Evenement) override;
};

}  // namespace kel
