// "Impôt forfaitaire annuel (IFA)": the firm's flat-tax tariff, one amount per turnover bracket of the year
// before, in TARIF_IFA1 .. TARIF_IFA8 of the firm's CALCUL_IMPOT row (created when the table is empty). The
// amounts are read when the window shows and each one changed is written back when it closes, whichever way;
// a bracket left blank stores no amount. Qt 6 Widgets, main thread.
#pragma once

#include <QPushButton>

#include <array>

#include "ui/qt/TFicheBDD.h"

namespace kel {

class TEditMonnaie;

class TFormISTarif_IFA : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormISTarif_IFA(QWidget* Parent = nullptr);

  // The brackets' amounts, from the lowest turnover to the highest (EditMonnaieTARIF_IFA1 .. 8).
  std::array<TEditMonnaie*, 8> EditsTarif{};
  QPushButton* BitBtnFermer;

protected:
  void showEvent(QShowEvent* Event) override;

private:
  void Enregistrer();
  bool FCharge = false;
};

}  // namespace kel
