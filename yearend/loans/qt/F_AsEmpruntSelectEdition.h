// The choice of a schedule print (TFormAsEmpruntSelectEdition): its currency ("Euros", "Francs") and its
// subtotals (by calendar year, by exercise). Qt 6 Widgets, main thread.
#pragma once

#include <QPushButton>
#include <QRadioButton>

#include "ui/qt/KELFormes.h"
#include "yearend/framework/UtilsORI.h"

namespace kel {

class TFormAsEmpruntSelectEdition : public TKELForm {
  Q_OBJECT
public:
  explicit TFormAsEmpruntSelectEdition(QWidget* Parent = nullptr);
  int ShowModal();
  // "E" for "Euros", "F" for "Francs"; any letter but "E" selects "Francs".
  char Monnaie() const;
  void SetMonnaie(char Valeur);
  TSousTotal SousTotal() const;
  void SetSousTotal(TSousTotal Valeur);

  QRadioButton* RadioEuros;
  QRadioButton* RadioFrancs;
  QRadioButton* RadioAnneeCivile;
  QRadioButton* RadioExercice;
  QPushButton* BitBtnOK;
  QPushButton* BitBtnAnnuler;
};

}  // namespace kel
