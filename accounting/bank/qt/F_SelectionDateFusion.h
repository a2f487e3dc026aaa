// The merge dates window (TFormSelectiondateFusion, "Sélectionner les dates de la fusion"): the period whose
// statements of one account are merged. It closes, by OK as by cancel, only when both fields hold valid dates
// ("Dates incorrectes !" otherwise); the order of the two dates is not checked.
#pragma once

#include <QLineEdit>
#include <QPushButton>

#include "foundation/KELTypes.h"
#include "ui/qt/KELFormes.h"

namespace kel {

class TFormSelectiondateFusion : public TKELForm {
  Q_OBJECT
public:
  explicit TFormSelectiondateFusion(QWidget* Parent = nullptr);

  TDateTime DateDebut() const;
  TDateTime DateFin() const;
  void SetDateDebut(TDateTime Valeur);
  void SetDateFin(TDateTime Valeur);

  QLineEdit* MaskEditDebut;
  QLineEdit* MaskEditFin;
  QPushButton* BitBtnOK;
  QPushButton* BitBtnAnnuler;
};

}  // namespace kel
