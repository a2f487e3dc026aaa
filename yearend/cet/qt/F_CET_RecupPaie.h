// "Mode de récupération" (TFormCET_RecupPaie): the mode of the recovery of the payroll establishments ("Mettre à
// jour", "Ecraser") and its date, whose year chooses the payroll base. "Ecraser" is confirmed here; the deletion
// itself waits until the payroll base has been read (yearend/cet/RecupPaieCET.h). Qt 6 Widgets, main thread.
#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "foundation/KELTypes.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormCET_RecupPaie : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormCET_RecupPaie(QWidget* Parent = nullptr);
  // The revision date and "Mettre à jour".
  void FormShow();
  // A date that is no date: "La date saisie est incorrecte !" and the window stays; "Ecraser" asks "Vous allez
  // effacer les établissements existants, êtes-vous sûr ?" (No: the rows are kept and updated); closed with OK.
  void BitBtnOkClick();
  int ShowModal();

  QRadioButton *RadioMettreAJour, *RadioEcraser;
  QLineEdit* MaskEditDate;
  QPushButton *BitBtnOk, *BitBtnAnnuler;
  TDateTime FDateRecup = 0;
  bool Ecraser = false;  // confirmed
};

}  // namespace kel
