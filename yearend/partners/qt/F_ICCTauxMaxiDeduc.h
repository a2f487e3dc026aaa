// "Taux maxi de déductibilité", the firm's maximum deductible rates of current-account interest by month
// (TFormICCTauxMaxiDeduc, ICC_TAUXDEDMAX common to every dossier): the month and its rate, "&Ajouter" adding the
// month after the last one with the last rate (nothing on an empty table or a last rate of 0); a rate typed as 0
// is refused by keeping the stored one. Insert (or Down on the last row) opens a row for the month after the
// current one, stored once a rate other than 0 is typed, dropped when left without one. Qt 6 Widgets, main thread.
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
  // A new row for the month after the current row's (31/01/2001 on an empty table), its rate cell in edit.
  void InsererLigne();
  QTableWidget* Grille = nullptr;
  QPushButton *BitBtnAjouter = nullptr, *BitBtnFermer = nullptr;
  TDateTime DerniereDate = 0;
  Currency DernierTaux;

 protected:
  void showEvent(QShowEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

 private:
  std::vector<int32_t> FOrdres;
  std::vector<TDateTime> FDates;
  // The row being inserted (-1: none) and its date.
  int FLigneNouvelle = -1;
  TDateTime FDateNouvelle = 0;
  bool FChargement = false;
  void AbandonnerLigneNouvelle();
  void TauxModifie(QTableWidgetItem* Item);
};

}  // namespace kel
