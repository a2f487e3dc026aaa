// "Paramétrage des VMP" (TFormVMP_Parametrage) on Qt 6 Widgets: the five accounts of the register's settings
// (provisions, allowances, reversals, disposal income and disposal expense) of the row of the dossier's chart,
// each over the firm's value. "Rétablir comptes par défaut" puts the firm's values back on screen; closing the
// dialog, whatever the way, writes each account that changed. The rules are yearend/holdings/FicheVMP.h's.
// Main thread.
#pragma once

#include <QPushButton>

#include <vector>

#include "ui/qt/GroupBoxCompteParametre.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormVMP_Parametrage : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormVMP_Parametrage(QWidget* Parent = nullptr);

  // Provisions, allowances, reversals, disposal income, disposal expense.
  std::vector<TGroupBoxCompteParametre*> Comptes;
  QPushButton *BitBtnRetablir, *BitBtnFermer;
  void done(int Resultat) override;

protected:
  void showEvent(QShowEvent* Event) override;
};

}  // namespace kel
