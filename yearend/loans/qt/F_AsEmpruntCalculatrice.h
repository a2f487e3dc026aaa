// "Calculatrice" (TFormAsEmpruntCalculatrice), opened from the loan form: three of the nominal, rate, number of
// payments and payment typed, "&Calculer" computes the fourth (shown in bold). The work is its
// TCalculatriceEmprunt's. Qt 6 Widgets, main thread.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "ui/qt/EditMonnaie.h"
#include "ui/qt/TFicheBDD.h"
#include "yearend/loans/CalculatriceEmprunt.h"

namespace kel {

class TFormAsEmpruntCalculatrice : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormAsEmpruntCalculatrice(QWidget* Parent = nullptr);
  int ShowModal();
  // "&Calculer".
  void Calculer();

  TCalculatriceEmprunt Calculatrice;
  TEditMonnaie* EditMonnaieMtNominal;
  TEditMonnaie* EditMonnaieTaux;
  TEditMonnaie* EditMonnaieMtEcheance;
  QLineEdit* EditDuree;
  QComboBox* ComboBoxPeriode;
  QPushButton* BitBtnCalculer;
  QPushButton* BitBtnFermer;

protected:
  void showEvent(QShowEvent* Event) override;

private:
  void Afficher();
};

}  // namespace kel
