// The entry grid of the two interest entry windows (movements, share capital): a date editor (mask "99/99/0000")
// and an amount editor laid over the current cell, one pixel right and two down of the cell's rectangle. Enter or a
// digit on the date column opens the date editor (Enter with the row's date all selected, a digit with that digit
// and the caret after it); Enter or a digit on an amount column opens the amount editor (the cell's amount all
// selected, or the digit); other keys are the grid's (a label is typed in the grid). Enter or leaving an editor
// validates it: a date refused (before the exercise, on the closed exercise, no date) shows its message and keeps
// the editor open; an accepted date or amount goes into the cell, which the window stores. Esc hides an editor; in
// the date editor of a row not yet stored it also drops the row. Tab moves to the next entry column and, from the
// last one, to the first column of the next row (a new row on the last one); Shift+Tab moves back one entry
// column and, from the first, to the previous row's return column; an open editor is validated first.
// Main thread.
#pragma once

#include <QLineEdit>
#include <QTableWidget>
#include <functional>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

class TEditMonnaie;

class TGrilleSaisieICC : public QTableWidget {
  Q_OBJECT
 public:
  struct TColonnes {
    int Date = 0;
    std::vector<int> Montants;
    // The columns Tab visits in order, the date column first and the last entry column last.
    std::vector<int> Saisie;
    // Where Shift+Tab goes on the previous row from the first column.
    int RetourLignePrecedente = 0;
  };
  TGrilleSaisieICC(int Colonnes, TColonnes Config, QWidget* Parent);

  // The window's part: a new row (dated none, the date column current); a row being inserted dropped (a row not
  // stored yet: the window removes it).
  std::function<void()> SurAjouterLigne;
  std::function<void(int Ligne)> SurAnnulerInsertion;

  QLineEdit* EditDate = nullptr;
  TEditMonnaie* EditMontant = nullptr;

  // The editors on the current cell; Texte empty: the cell's value all selected, else that first key.
  void OuvrirDate(const QString& Texte);
  void OuvrirMontant(const QString& Texte);
  // Validation of an open editor; false when a date is refused (the editor stays open).
  bool ValiderDateSaisie();
  bool ValiderMontantSaisi();
  // Tab (or Shift+Tab with Arriere) from the current cell.
  void Tabuler(bool Arriere);

 protected:
  void keyPressEvent(QKeyEvent* Event) override;
  bool edit(const QModelIndex& Index, EditTrigger Trigger, QEvent* Event) override;
  QModelIndex moveCursor(CursorAction Action, Qt::KeyboardModifiers Modifiers) override;
  bool eventFilter(QObject* Objet, QEvent* Event) override;

 private:
  bool EstMontant(int Colonne) const;
  void Placer(QWidget* Editeur);
  void Fermer(QWidget* Editeur);
  QModelIndex Cible(bool Arriere);
  TColonnes FColonnes;
  int FLigne = -1, FColonne = -1;  // the cell of the open editor (ZoneMonnaie: the amount column)
  bool FValidation = false;
};

}  // namespace kel
