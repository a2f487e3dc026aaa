// "Etat prévisionnel des emprunts" (TFormAsEmpruntSelectionPeriode): the five periods of the forecast statement,
// period 1 always taken, a period unticked hiding those after it; "&OK" only with valid dates. Qt 6 Widgets.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <array>

#include "ui/qt/KELFormes.h"
#include "yearend/loans/PeriodesPrevisionnel.h"

namespace kel {

class TFormAsEmpruntSelectionPeriode : public TKELForm {
  Q_OBJECT
public:
  explicit TFormAsEmpruntSelectionPeriode(QWidget* Parent = nullptr);
  int ShowModal();
  // Valid after "&OK" or "RAZ Périodes".
  const TTabPeriodeEtatPrevisionnel& TabPeriode() const { return FTabPeriode; }
  void RazPeriodes();
  // "&OK": false after the warning (the focus on the edit) when a date is not valid.
  bool ControlerPeriodes();

  std::array<QCheckBox*, 5> CheckBoxPeriode;
  std::array<QLineEdit*, 5> MaskEditDebutPeriode, MaskEditFinPeriode;
  QPushButton* BitBtnRazPeriodes;
  QPushButton* BitBtnOK;
  QPushButton* BitBtnAnnuler;

private:
  void InitialiserPeriodes();
  void Cocher(int Periode);
  TTabPeriodeEtatPrevisionnel FTabPeriode{};
};

}  // namespace kel
