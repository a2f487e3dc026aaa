// "Paramètre Das2" (TFormAsDas2Param): the declared period ("Sur exercice en cours" 0, "Sur exercice suivant" 1) and
// the filing establishment's address ("Adresse du Cabinet" 0, "Adresse du Dossier" 1) of the fees return's
// settings row, written when the window closes. Qt 6 Widgets, main thread, modal.
#pragma once

#include <QButtonGroup>
#include <QPushButton>

#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormAsDas2Param : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormAsDas2Param(QWidget* Parent = nullptr);
  int ShowModal();

  // Buttons of ids 0 and 1, as stored.
  QButtonGroup *RadioGroupPeriode, *RadioGroupAdresse;
  QPushButton* BitBtnFermer;

protected:
  void showEvent(QShowEvent* Event) override;
  void done(int Resultat) override;
};

}  // namespace kel
