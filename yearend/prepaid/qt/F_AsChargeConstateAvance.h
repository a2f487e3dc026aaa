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

#include <functional>
#include <string>
#include <vector>

#include "ui/qt/TFicheBDD.h"
#include "yearend/prepaid/ChargeConstateAvance.h"

namespace kel {

class TBoutonGED;
class TPrevisualisation;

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
  // "E&criture": "Créer les écritures..." and "Rapprochement...", enabled while an item of the list is selected.
  QPushButton* BtnEcriture;
  QMenu* MenuEcriture;
  QAction* ActionCreer;
  QAction* ActionRapprochement;
  QPushButton* BtnFermer;
  // "&Visu Ecr..." shows the entry the assistant generated, "S&uppr Ecr." deletes it with its annexes; both
  // enabled while an entry carries the mode's reference.
  QPushButton* BtnVisuEcr;
  QPushButton* BtnSupprEcr;
  // "&Editions": the mode's worksheet, the worksheet followed by the items' documents (" et justificatifs") and,
  // for the charges' modes, "Contrôle des charges externes".
  QPushButton* BtnEditions;
  // The products' modes print with "&Edition" in place of "&Editions".
  QPushButton* BtnEdition;
  QMenu* MenuEditions;
  QAction* ActionEdition;
  QAction* ActionJustificatifs;
  QAction* ActionControle;
  // The document button, shown when the document store may be used: it points at the current item's document
  // (that of the exercise, else that of the previous one); a document linked becomes the item's link of the
  // exercise; a link taken away after its question; a document deleted from the store leaves no link behind,
  // neither on the items nor in the books. A double click on "G." or "G-1" opens that column's document.
  TBoutonGED* BoutonGED;
  // The caption of the mode's print, named in the question before a link is taken away.
  std::string LibelleLien;
  // The grid's context menu.
  QMenu* PopupMenuGrille;
  QAction *MenuItemAjouter, *MenuItemModifier, *MenuItemSupprimer, *MenuItemSelectionner, *MenuItemCreer,
      *MenuItemRapprochement, *MenuItemVisuEcr, *MenuItemSupprEcr, *MenuItemParametres;

  void Imprimer();
  // The worksheet, then the documents of its items (their links, in the order they are attached).
  void ImprimerAvecJustificatifs();
  // The preview of the print with documents (the preview itself unless replaced).
  std::function<void(TPrevisualisation&)> SortirApercu;
  // The documents the last print with documents attached.
  const std::vector<std::string>& Justificatifs() const { return FJustificatifs; }
  // A double click on a row: "G." and "G-1" open their document, another column changes the item; an empty
  // list adds one.
  void DoubleClicGrille(int Colonne);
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
  // CodeAPositionner: the row shown afterwards when it is listed (else the row kept).
  void Rafraichir(int32_t CodeAPositionner = -1);
  void PositionnerBoutonGED();
  void ActiverMenuGrille();
  void Trier(int Colonne);
  std::string FTri = "CompteKey";
  int32_t CodeCourant() const;
  TTypeConstateAvance FMode = tcaChargeConstateAvance;
  std::vector<int32_t> FCodes;
  std::vector<std::string> FJustificatifs;
};

}  // namespace kel
