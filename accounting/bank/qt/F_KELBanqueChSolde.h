// The window that corrects the period and the balances of a stored statement (TFormKELBanqueChSolde,
// "Intégration des relevés bancaires (CFONB)") on Qt 6 Widgets. The statement is read when the window shows;
// OK checks the dates, refuses a move onto the exact period of another statement of the same account and
// dossier, and writes the four values (on the original commons too when the commons are a replica).
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <string>

#include "foundation/KELTypes.h"
#include "ui/qt/EditMonnaie.h"
#include "ui/qt/KELFormes.h"

namespace kel {

class TFormKELBanqueChSolde : public TKELForm {
  Q_OBJECT
public:
  explicit TFormKELBanqueChSolde(QWidget* Parent = nullptr);
  int32_t FRelEnCours = 0;

  // Reads the statement into both groups (left empty when there is none).
  void Charger();
  // The OK button's checks and update; true when the statement was written (the window then closes).
  bool Valider();

  QLabel* LabelMonnaieSldDeb;
  QLabel* LabelMonnaieSldFin;
  QLabel* LabelDateDeb;
  QLabel* LabelDateFin;
  TEditMonnaie* EditMonnaieSldDeb;
  TEditMonnaie* EditMonnaieSldFin;
  QLineEdit* MaskEditDeb;
  QLineEdit* MaskEditFin;
  QPushButton* BitBtnOK;
  QPushButton* BitBtnFermer;

protected:
  void showEvent(QShowEvent* Event) override;

private:
  TDateTime PerD = 0, PerF = 0;
  std::string BQBan, BQGui, BQCpt, Cab, Dos;
  int32_t FCodeReplica = 0;
};

}  // namespace kel
