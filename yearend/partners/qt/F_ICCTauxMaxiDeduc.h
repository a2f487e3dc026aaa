// "Taux maxi de déductibilité", the firm's maximum deductible rates of current-account interest by month
// (TFormICCTauxMaxiDeduc, ICC_TAUXDEDMAX common to every dossier): the month and its rate, "&Ajouter" adding the
// month after the last one with the last rate (nothing on an empty table or a last rate of 0); a rate typed as 0
// is refused by keeping the stored one. Qt 6 Widgets, main thread.
#pragma once

#include <QPushButton>
#include <QTableWidget>
#include <cstdint>
#include <vector>

#include "foundation/KELTypes.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormICCTauxMaxiDeduc : public TFicheBDD {
  Q_OBJECT
 public:
  explicit TFormICCTauxMaxiDeduc(QWidget* Parent = nullptr);
  ~TFormICCTauxMaxiDeduc() override;

  void Charger();
  void Ajouter();
  QTableWidget* Grille = nullptr;
  QPushButton *BitBtnAjouter = nullptr, *BitBtnFermer = nullptr;
  TDateTime DerniereDate = 0;
  Currency DernierTaux;

 protected:
  void showEvent(QShowEvent* Event) override;

 private:
  std::vector<int32_t> FOrdres;
  bool FChargement = false;
  void TauxModifie(QTableWidgetItem* Item);
};

}  // namespace kel
