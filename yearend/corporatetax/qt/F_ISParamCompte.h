// "Paramétrage des comptes": the accounts of the corporate-tax entries, one account box per column of the
// dossier's CALCUL_IMPOT row (the firm's account as default); the six credit accounts of the normal taxation only.
// Every box saves its account when the window closes, whichever way. Qt 6 Widgets, main thread.
#pragma once

#include <QGridLayout>
#include <QPushButton>

#include <vector>

#include "ui/qt/KELFormes.h"

namespace kel {

class TGroupBoxChoixCptORI;

class TFormISParamCompte : public TKELForm {
  Q_OBJECT
public:
  explicit TFormISParamCompte(QWidget* Parent = nullptr);

  // The twelve boxes in the grid's order (row by row, two per row).
  std::vector<TGroupBoxChoixCptORI*> GroupBoxes;
  QPushButton *BitBtnRetablir, *BitBtnFermer;

protected:
  void showEvent(QShowEvent* Event) override;

private:
  QGridLayout* GridPanelParamCptIS;
  bool FInitialise = false;
};

}  // namespace kel
