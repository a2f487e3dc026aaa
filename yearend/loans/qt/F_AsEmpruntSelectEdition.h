// The choice of a schedule print (TFormAsEmpruntSelectEdition): its currency ("Euros", "Francs") and its
// subtotals (by calendar year, by exercise), and the schedule print it opens. Qt 6 Widgets, main thread.
#pragma once

#include <QPushButton>
#include <QRadioButton>

#include <optional>
#include <string>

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

// Asks the currency (the dossier's proposed) and the subtotals, then prints the schedule of the loan Numero, or of
// every loan when none; nothing on Cancel.
void ImprimerTableauxAmortissement(QWidget* Parent, const std::optional<std::string>& Numero);

}  // namespace kel
