// "Transfert d'imputation" on Qt 6 Widgets: one posted line or a list of lines to another account (the checks
// and the moves are entries/forms/TrfImputation.h's). The heading of the typed account shows beside it, and the
// root warning when the two accounts' roots differ. Main thread only.
#pragma once

#include <QLabel>
#include <QPushButton>

#include <cstdint>
#include <vector>

#include "entries/forms/TrfImputation.h"
#include "ui/qt/KELFormes.h"

namespace kel {

class TBoutonRechercheCompte;
class TEditCompte;

class TFormTrfImputation : public TKELForm {
  Q_OBJECT
public:
  explicit TFormTrfImputation(QWidget* Parent = nullptr);
  ~TFormTrfImputation() override;

  void SetLeCode(int32_t Valeur) { FTransfert.SetLeCode(Valeur); }
  void SetLstLeCode(std::vector<int32_t> Valeur) { FTransfert.SetLstLeCode(std::move(Valeur)); }
  TTransfertImputation& Transfert() { return FTransfert; }
  int ShowModal();

  // The heading of the typed account and the root warning brought up to date.
  void ActualiserCompte();
  void Valider();

  TEditCompte* EditCompte;
  TBoutonRechercheCompte* BoutonRechercheCompte;
  QLabel* LabelLibelle;
  QLabel* LabelRacines;
  QPushButton* BtnOK;
  QPushButton* BtnAnnuler;

protected:
  void showEvent(QShowEvent* Event) override;

private:
  // The account check refuses collective accounts on the data module's chart.
  TTransfertImputation FTransfert;
};

}  // namespace kel
