// TFrameAsFrameChargePeriodique: the working surface of one kind of periodic item for one account, a grid of the
// rows of TCadreChargePeriodique (yearend/periodic/CadreChargePeriodique.h) with their prorata and computed amount,
// the commands that add, change, remove, select and re-date them, the sort by a title click, and the total.
// Changes stay in the rows until EnregistrerFiche. Qt 6 Widgets, main thread.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>

#include <memory>

#include "yearend/periodic/CadreChargePeriodique.h"

namespace kel {

class TBoutonGED;

class TFrameAsFrameChargePeriodique : public QWidget {
  Q_OBJECT
public:
  explicit TFrameAsFrameChargePeriodique(QWidget* Parent = nullptr);
  ~TFrameAsFrameChargePeriodique() override;

  // Configures the frame for an account and a kind; ChargerFiche loads it.
  void Configurer(const std::string& Compte, TTypeChargePeriodique Type);
  void ChargerFiche();
  void EnregistrerFiche();
  // The label column takes the grid's width less the other visible columns and 45 pixels, 200 at least (also on
  // every resize of the frame).
  void RedimentionnerColonne();
  bool ModificationFiche() const { return FCadre && FCadre->ModificationFiche; }
  TCadreChargePeriodique* Cadre() { return FCadre.get(); }

  QTableWidget* Grille;
  QLineEdit* EditCompteRegul;
  QPushButton* BtnAjouter;
  QPushButton* BtnModifier;
  QPushButton* BtnSupprimer;
  QPushButton* BtnSelection;
  QPushButton* BtnAppliquerPeriode;
  QCheckBox* CheckProratisees;
  QLabel* LabelTotal;
  // Centralised layout: the account's regularisation account, and "Libellé écr." for the label of its entry
  // (hinted); both hidden in detailed layout.
  QLabel* LabelCompteRegul;
  // "...": the chart from the kind's parameter account to its root's end (and the third-party roots of the
  // accrued kinds); the chosen code goes into the edit.
  QPushButton* BtnChoixCompteRegul;
  QPushButton* BtnLibelleEcriture;
  // Prepaid kinds: "Récup. lib. écr." takes the labels of the items again from their lines.
  QPushButton* BtnRecupLibelles;
  // "Visualiser l'écriture comptable": the entry of the current row's line.
  QPushButton* BtnVisualiser;
  // Prepaid kinds, with the document store: the document button on the current row's document (that of its line,
  // none for a row without), and the grid's "&Ouvrir le document", enabled as the button's own entry. A double
  // click on "G." or "G-1" opens the line's or the previous exercise's document; elsewhere it changes the row.
  TBoutonGED* BoutonGED;
  // The grid's context menu: "Ajouter", "Modifier", "Supprimer", "Sélectionner", then "&Ouvrir le document".
  QMenu* PopupMenuGrille;
  QAction *MenuItemAjouter, *MenuItemModifier, *MenuItemSupprimer, *MenuItemSelectionner, *MenuItemOuvrirDocument;
  // The context menu's entries set for the current row (before it shows).
  void PreparerMenuGrille();
  void DoubleClicGrille(int Colonne);

  void Ajouter();
  void Modifier();
  void Supprimer();
  void BasculerSelection();
  void AppliquerPeriode();
  void RecupererLibelles();
  void SaisirLibelleEcriture();
  void VisualiserEcriture();
  void ChoisirCompteRegul();

protected:
  bool eventFilter(QObject* Objet, QEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;

private:
  void Afficher();
  void ActiverVisualisation();
  void PositionnerBoutonGED();
  std::vector<size_t> LignesChoisies() const;
  bool Saisir(TypeEnregChargePeriodique& Enreg);
  std::unique_ptr<TCadreChargePeriodique> FCadre;
  std::vector<size_t> FVisibles;
};

}  // namespace kel
