// TFormAsChargeConstateAvance: the working window of the four prepaid and accrued assistants, the items of one mode
// for the exercise being revised with their computed amounts and total; items are added, changed, deleted and
// selected, the entry generated or reconciled. Opening checks the items tied to entry lines
// (yearend/prepaid/ListeConstateAvance.h). Qt 6 Widgets, main thread.
#pragma once

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

#include <string>
#include <vector>

#include "ui/qt/TFicheBDD.h"
#include "yearend/prepaid/ChargeConstateAvance.h"

namespace kel {

class TFormAsChargeConstateAvance : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormAsChargeConstateAvance(QWidget* Parent = nullptr);
  // Refused with the revision settings' message when they are not valid.
  void AfficherFeuille(TTypeConstateAvance Mode);
  TTypeConstateAvance Mode() const { return FMode; }
  bool ModificationFiche = false;

  // Columns: the code (hidden), "Cycle", "Compte", "Libellé", "Montant", "%", "Prorata", the computed amount,
  // "Cpt. de Régul.", the previous exercise's amount, "G." and "G-1" ("G" when the item has a document of the
  // exercise, of the previous one), the selection. A title click on the account, label,
  // amount, percentage, prorata, regularisation account or selection sorts the list by it (" >" marks it); the
  // list opens sorted by account.
  QTableWidget* Grille;
  // "Cycle :": "Tous", the mode's cycles and those of the items' accounts in the balance; the list shows the
  // items of the cycle chosen (the total counts them all).
  QComboBox* ComboCycle;
  QLabel* LabelTotal;
  QPushButton* BtnAjouter;
  QPushButton* BtnModifier;
  QPushButton* BtnSupprimer;
  QPushButton* BtnSelectionner;
  QPushButton* BtnParametres;
  QPushButton* BtnCreer;
  QPushButton* BtnRapprochement;
  QPushButton* BtnFermer;
  // "&Visu Ecr..." shows the entry the assistant generated, "S&uppr Ecr." deletes it with its annexes; both
  // enabled while an entry carries the mode's reference.
  QPushButton* BtnVisuEcr;
  QPushButton* BtnSupprEcr;
  // "&Editions": the mode's worksheet and, for the charges' modes, "Contrôle des charges externes".
  QPushButton* BtnEditions;
  QMenu* MenuEditions;
  QAction* ActionEdition;
  QAction* ActionControle;

  void Imprimer();
  void ImprimerControle();

  void Ajouter();
  void Modifier();
  void Supprimer();
  void Selectionner();
  void Generer(bool Rapprocher);
  void VisualiserEcriture();
  void SupprimerEcriture();

protected:
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  void Rafraichir();
  void Trier(int Colonne);
  std::string FTri = "CompteKey";
  int32_t CodeCourant() const;
  TTypeConstateAvance FMode = tcaChargeConstateAvance;
  std::vector<int32_t> FCodes;
};

}  // namespace kel
