// The entry of one accrued bank charge (TFormAsAgiosAPayerSaisie): overdraft interest or bank services, the account
// charged before VAT, the VAT and regularisation accounts, the label, the amount, the rate, the VAT and the total;
// stored on "&OK" once every point is filled, "A&nnuler" storing nothing. The rules are
// yearend/bankcharges/AgiosAPayer.h's. Qt 6 Widgets, main thread.
#pragma once

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "ui/qt/EditMonnaie.h"
#include "ui/qt/TFicheBDD.h"
#include "yearend/bankcharges/AgiosAPayer.h"

namespace kel {

class TFormAsAgiosAPayerSaisie : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormAsAgiosAPayerSaisie(QWidget* Parent = nullptr);
  // Set before opening; the prefill of a new row from an entry line.
  TTypeAgio FTypeAgio = taInteret;
  std::string FCompteHT, FLibelleEcr;
  Currency FMontant, FTauxTVA;
  // AgioCode 0 for a new row; true when closed with OK (the row stored).
  bool AfficherFeuille(int32_t AgioCode);
  int32_t CodeEnregistre() const { return FAgio.Code; }

  QLineEdit* EditCptHT;
  QLabel* LabelCptHT;
  QPushButton* BtnCptHT;
  QMenu* MenuCptHT;
  QAction* ActionComptesUtilises;
  QAction* ActionAutresComptes;
  QLineEdit* EditCptTVA;
  QLabel* LabelCptTVA;
  QPushButton* BtnCptTVA;
  QLineEdit* EditCptDeb;
  QLabel* LabelCptDeb;
  QPushButton* BtnCptDeb;
  QLineEdit* EditLibelle;
  TEditMonnaie* EditMontant;
  TEditMonnaie* EditTaux;
  QPushButton* BtnTaux;
  TEditMonnaie* EditTVA;
  TEditMonnaie* EditTTC;
  QPushButton* BtnOK;
  QPushButton* BtnAnnuler;

  // "&OK": false with the one warning when a point fails.
  bool Valider();
  void Calculer();

protected:
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  TAgio Lire() const;
  void Afficher(const TAgio& A);
  void Choisir(QLineEdit* Edit, QLabel* Label, const std::vector<std::string>& Filtre);
  TAgio FAgio;
};

}  // namespace kel
