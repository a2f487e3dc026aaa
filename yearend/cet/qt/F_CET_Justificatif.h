// "Justifications" (TFormCET_Justificatif): the lines, label and amount, that make up the CFE or CVAE reduction of a
// tax year in the value-added cap, read from one justification column over every row of CET_PLAF_VA and stored, on
// any closing, into the first row alone (the others deleted). "." types ","; the amount column takes digits, ",",
// ";" and backspace only; an amount that is no number counts 0. Qt 6 Widgets, main thread.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <string>
#include <utility>
#include <vector>

#include "foundation/KELTypes.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormCET_Justificatif : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormCET_Justificatif(QWidget* Parent = nullptr);

  // Loads the lines of ChampsCET under the title NomFenetre (without showing the window).
  void Charger(const std::string& ChampsCET, const std::string& NomFenetre);
  // Loads, shows modally, saves on closing.
  void AfficherFeuille(const std::string& ChampsCET, const std::string& NomFenetre);
  Currency TotalJustif() const;
  // The lines as the grid holds them.
  std::vector<std::pair<std::string, Currency>> Lignes() const;

  QTableWidget* DBGridCETJustification;  // "Libellé", "Montant"
  QLabel* LabelTotal;
  QPushButton *BitBtnFermer, *BitBtnAjouter, *BitBtnSupprimer;
  std::string ChampTable;

  void BitBtnAjouterClick();
  void BitBtnSupprimerClick();

protected:
  void done(int Resultat) override;

private:
  void AjouterLigne(const std::string& Libelle, Currency Montant);
  void AfficherTotal();
  bool FEnregistre = false;
};

}  // namespace kel
