// "Visualisation des comptes composant le collectif": the accounts attached to one collective with their
// balances N to N-4 as a booklet computation holds them, and the collective's own balances below. The caller
// gives the computation's memory balance (not owned) and the collective's code, then shows the window modally.
// The revision ledger is not reachable from here: a double-click on an empty grid says there is no account.
// Main thread.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <array>
#include <string>

namespace kel {

class TTableMemBalArc;

class TFormVisuDetailCollectif : public QDialog {
  Q_OBJECT
public:
  explicit TFormVisuDetailCollectif(QWidget* Parent = nullptr);

  const TTableMemBalArc* FTableMemBalArc = nullptr;
  std::string FCptCode;

  // The grid and the totals from the memory balance, through TMP_VISU_COL.
  void Remplir();
  void DoubleClic();

  QTableWidget* Grille;
  std::array<QLabel*, 5> LabelsTotaux{};
  QPushButton* BitBtnFermer;

protected:
  void showEvent(QShowEvent* Evenement) override;
};

}  // namespace kel
