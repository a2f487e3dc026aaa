// The "Login" window of the company-access login on Qt 6 Widgets: the login (typed upper case) and the
// password (20 characters at most, shown as "*"), spaces dropped as they are typed; "&OK" runs one attempt
// of TAccesEntreprise (dossier/web), which decides whether the window stays open, closes with OK or, after
// the third failure, with cancel. Main thread.
#pragma once

#include <QLineEdit>
#include <QPushButton>

#include "dossier/web/AccesEntreprise.h"
#include "ui/qt/KELFormes.h"

namespace kel {

class TFormAccesEntreprise : public TFicheMacro {
  Q_OBJECT
public:
  explicit TFormAccesEntreprise(TAccesEntreprise& Logique, QWidget* Parent = nullptr);

  // Runs the window through the program's modal runner; mrOk or mrCancel.
  int ShowModal();

  QLineEdit* EditLogin;
  QLineEdit* EditMDP;
  QPushButton* BitBtnOk;
  QPushButton* BitBtnAnnuler;

protected:
  void showEvent(QShowEvent* Event) override;

private:
  void BitBtnOkClick();
  TAccesEntreprise& FLogique;
};

// Makes this window the one the database initialisation shows (a program with windows calls it at start-up).
void InstallerFenetreAccesEntreprise();

}  // namespace kel
