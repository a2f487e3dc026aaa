// "IS écran de saisie": the modal screen behind one box of the forms 2058-A and 2033-B over the box's detail
// entry (yearend/corporatetax/SaisieDetailIS.h): the grid of the accounts of the box's grouping with their
// computed amounts and the entered lines, the totals, the rate panel of box XA, the leased-rent panel (line 249
// of 2033-B, box RB of 2058-A), and the close that stores everything. The caller sets the properties, shows it, then reads Resultat and the computed total.
// Qt 6 Widgets, main thread.
#pragma once

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QWidget>

#include <functional>
#include <string>

#include "ui/qt/KELFormes.h"
#include "yearend/corporatetax/SaisieDetailIS.h"

class QAction;
class QMenu;

namespace kel {

class TEditMonnaie;
class TLabelMonnaie;

// The cells of the detail grid: the amount columns drawn with two decimals (the cell keeps the amount as typed,
// an empty one stays empty); Enter in an editor commits it, then Suivante moves on as Enter does on the grid.
class TDelegueDetailIS : public QStyledItemDelegate {
public:
  TDelegueDetailIS(QObject* Parent, std::function<void()> Suivante_);
  // The text the cell is drawn with.
  QString TexteAffiche(const QModelIndex& Index) const;

protected:
  void initStyleOption(QStyleOptionViewItem* Option, const QModelIndex& Index) const override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  std::function<void()> Suivante;
};

class TFormISEcranSaisie : public TKELForm {
  Q_OBJECT
public:
  explicit TFormISEcranSaisie(QWidget* Parent = nullptr);
  ~TFormISEcranSaisie() override;

  // The caller's properties (see TSaisieDetailIS), then the columns and panels shown.
  TSaisieDetailIS Saisie;
  bool AffColCERFA = false;

  // The box amount once closed.
  Currency Resultat() const { return Saisie.Resultat(); }

  // Builds the detail and fills the screen (on showing).
  void Initialiser();
  // "&Supp. ligne": the current line after confirmation; refused for a line with an account.
  void SupprimerLigne();
  void AjouterLigne();
  // "&Récup. Déficit": the earlier deficits as a line, after confirmation.
  void RecupererDeficits();

  QLabel *StaticTextRegCode, *StaticTextRegLib, *LabelLegendes;
  QPlainTextEdit* MemoFormule;
  QTableWidget* DBGridISDetail;
  TLabelMonnaie *LabelMonnaieTotCalc, *LabelMonnaieTotSais;
  QWidget* PanelXA;
  TLabelMonnaie *LabelMonnaieTx1MtXA, *LabelMonnaieTx5MtXA, *LabelMonnaieMtXA, *LabelMonnaieMtZ7;
  QWidget* GroupBox2058ABis;
  QWidget* Panel249_RB;
  QLabel *Label249_RB, *LabelCode249_RB;
  TEditMonnaie* EditMonnaie249_RB;
  QPushButton *BoutonAjouter, *BoutonSupprimer, *BoutonRecupDeficit, *BoutonFermer;
  // The grid's pop-up menu: "&Ajouter ligne", "&Supprimer ligne".
  QMenu* PopupMenuGrille;
  QAction *MenuItemAjouterLigne, *MenuItemSupprimerLigne;

protected:
  void showEvent(QShowEvent* Event) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
  void Remplir();
  void Totaux();
  void CelluleModifiee(int Ligne, int Colonne);
  void Fermeture(bool& CanClose);
  // Enter in the grid: from the account to the label, from the label to the entered amount.
  void ColonneSuivante();

  bool FRemplissage = false;
};

}  // namespace kel
