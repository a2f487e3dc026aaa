// "Avances et acomptes au <date>" (TFormAsAvanceEtAcompte): the customer accounts in credit at the revision date,
// rebuilt from the books at each showing with the labels and ticks kept; Space ticks a row, Enter or a double
// click edits its label; "&Edition" previews the print; "E&criture" previews the reversed entry to 4191 in the grid's order; the entry made is
// shown or deleted. Qt 6 Widgets, main thread.
#pragma once

#include <QPushButton>
#include <QTableWidget>

#include "ui/qt/TFicheBDD.h"
#include "yearend/doubtful/AvancesAcomptes.h"

namespace kel {

class TFormAsAvanceEtAcompte : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormAsAvanceEtAcompte(QWidget* Parent = nullptr);
  int ShowModal();

  // Columns: "Compte", "Intitulé", "Libellé", "Solde", the tick.
  QTableWidget* Grille;
  QPushButton* BtnEdition;
  QPushButton* BtnEcriture;
  QPushButton* BtnVisu;
  QPushButton* BtnSuppr;
  QPushButton* BtnFermer;
  TOrdreAvance Ordre() const { return FOrdre; }

protected:
  void showEvent(QShowEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  void Remplir();
  void Trier(int Colonne);
  void ActualiserBoutons();
  TOrdreAvance FOrdre = TOrdreAvance::Compte;
  bool FRemplissage = false;
};

}  // namespace kel
