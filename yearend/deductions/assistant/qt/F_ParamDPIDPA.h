// "Paramétrage des déductions pour investissement/pour aléas": the cumulative-amount ceiling and the largest number
// of partners of the dossier, the firm's values shown when it has none and put back by "&Rétablir les valeurs par
// défaut"; both stored when the window closes (a firm value as its mark). Main thread, dossier open.
#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "ui/qt/KELFormes.h"

namespace kel {

class TFormParamDPIDPA : public TKELForm {
  Q_OBJECT
public:
  explicit TFormParamDPIDPA(QWidget* Parent = nullptr);
  // The stored values shown.
  void Charger();

  QLineEdit *EditMtCumule, *EditNbAssocies;
  // The partners' up-down (also the Up and Down keys in its edit).
  QToolButton *BtnPlus, *BtnMoins;
  QPushButton *BtnRetablir, *BtnFermer;

protected:
  void done(int Resultat) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  bool FAjustement = false;
  // A decimal separator was typed in the partners' edit: the digits that follow it are not taken.
  bool FFraction = false;
  // "&Rétablir les valeurs par défaut" gave the firm's amount: it is stored, as its mark.
  bool FMontantRetabli = false;
  // The number of partners moved by Pas, within 0 .. 32767.
  void Incrementer(int Pas);
};

}  // namespace kel
