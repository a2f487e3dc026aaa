// The entry grid of the interest entry windows (see GrilleSaisieICC.h).
#include "yearend/partners/qt/GrilleSaisieICC.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <algorithm>

#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "foundation/KELNombres.h"
#include "foundation/KelMessageDlg.h"
#include "ui/SaisieMontant.h"
#include "ui/qt/EditMonnaie.h"
#include "yearend/partners/interest/ICCSaisie.h"

namespace kel {

namespace {

bool EstValidation(const QKeyEvent* K) { return K->key() == Qt::Key_Return || K->key() == Qt::Key_Enter; }

// A digit typed without Ctrl or Alt: its text, else empty.
QString Chiffre(const QKeyEvent* K) {
  // Shift is not excluded, so digits typed with it, as on the top row of a French keyboard, still
  // count.
  if (K->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return {};
  const QString t = K->text();
  return t.size() == 1 && t[0].isDigit() ? t : QString();
}

}  // namespace

// Both editors are children of Parent, not of the grid, so they can lie over its cells. Placer
// converts positions to the grid's parentWidget(), so the grid must stay a child of that same
// Parent or the editors land in the wrong place.
TGrilleSaisieICC::TGrilleSaisieICC(int Colonnes, TColonnes Config, QWidget* Parent)
    : QTableWidget(0, Colonnes, Parent), FColonnes(std::move(Config)) {
  EditDate = new QLineEdit(Parent);
  EditDate->setObjectName("MaskEditDate");
  EditDate->setInputMask("99/99/0000;_");
  EditDate->hide();
  EditMontant = new TEditMonnaie(Parent);
  EditMontant->setObjectName("EditMontant");
  EditMontant->setMaxLength(12);
  EditMontant->setToolTip("Appuyez sur F12 pour activer le mode calculatrice");
  EditMontant->hide();
  EditDate->installEventFilter(this);
  EditMontant->installEventFilter(this);
}

bool TGrilleSaisieICC::EstMontant(int Colonne) const {
  return std::find(FColonnes.Montants.begin(), FColonnes.Montants.end(), Colonne) != FColonnes.Montants.end();
}

void TGrilleSaisieICC::keyPressEvent(QKeyEvent* Event) {
  const int c = currentColumn();
  // Without a current row, or on another column, the key falls through to the table, which is how
  // labels are typed.
  if (currentRow() >= 0 && (c == FColonnes.Date || EstMontant(c))) {
    const QString chiffre = Chiffre(Event);
    if (EstValidation(Event) || !chiffre.isEmpty()) {
      if (c == FColonnes.Date)
        OuvrirDate(chiffre);
      else
        OuvrirMontant(chiffre);
      return;
    }
  }
  QTableWidget::keyPressEvent(Event);
}

// The date and amounts are typed in the editors only.
bool TGrilleSaisieICC::edit(const QModelIndex& Index, EditTrigger Trigger, QEvent* Event) {
  if (Index.isValid() && (Index.column() == FColonnes.Date || EstMontant(Index.column()))) return false;
  return QTableWidget::edit(Index, Trigger, Event);
}

// Qt asks for MoveNext and MovePrevious when Tab and Shift+Tab are pressed in the grid, so these
// keys follow the same path as Tab in an open editor.
QModelIndex TGrilleSaisieICC::moveCursor(CursorAction Action, Qt::KeyboardModifiers Modifiers) {
  if (Action == MoveNext || Action == MovePrevious) return Cible(Action == MovePrevious);
  return QTableWidget::moveCursor(Action, Modifiers);
}

// The binary searches need Saisie in ascending order. With Saisie {0, 2, 3}, going forward from
// column 2 gives 3 and from the unlisted column 1 gives 2; going back from 3 gives 2. Without a
// current row the current index is returned unchanged.
QModelIndex TGrilleSaisieICC::Cible(bool Arriere) {
  const int r = currentRow(), c = currentColumn();
  const std::vector<int>& s = FColonnes.Saisie;
  if (r < 0 || s.empty()) return currentIndex();
  if (!Arriere) {
    const auto suivante = std::upper_bound(s.begin(), s.end(), c);
    if (suivante != s.end()) return model()->index(r, *suivante);
    if (r + 1 >= rowCount()) {
      const int avant = rowCount();
      if (SurAjouterLigne) SurAjouterLigne();
      // A new row refused (one is still without a date): the window chose the cell.
      if (rowCount() == avant) return currentIndex();
    }
    // After an added row, r + 1 is that row only if the window appended it at the end.
    return model()->index(r + 1, s.front());
  }
  // On the first row there is nowhere further back, so the cursor stays on the first entry column.
  if (c <= s.front()) return r == 0 ? model()->index(0, s.front()) : model()->index(r - 1, FColonnes.RetourLignePrecedente);
  const auto precedente = std::lower_bound(s.begin(), s.end(), c);
  // c is greater than s.front() here, so lower_bound cannot return begin() and std::prev is valid.
  return model()->index(r, *std::prev(precedente));
}

void TGrilleSaisieICC::Tabuler(bool Arriere) {
  const QModelIndex i = Cible(Arriere);
  if (i.isValid()) setCurrentIndex(i);
  setFocus();
}

// FLigne and FColonne must be set before this call. The cell's rectangle is in viewport
// coordinates and the editor's in the parent's, hence the mapping.
void TGrilleSaisieICC::Placer(QWidget* Editeur) {
  const QRect cellule = visualRect(model()->index(FLigne, FColonne));
  const QPoint coin = viewport()->mapTo(parentWidget(), cellule.topLeft()) + QPoint(1, 2);
  Editeur->setGeometry(QRect(coin, cellule.size()));
  Editeur->show();
  Editeur->raise();
  Editeur->setFocus();
}

// Hiding the focused editor sends it a FocusOut, which eventFilter would turn into a validation.
// FValidation blocks that, so Esc can drop the typed text without checking it or writing it to the
// cell.
void TGrilleSaisieICC::Fermer(QWidget* Editeur) {
  FValidation = true;
  Editeur->hide();
  setFocus();
  FValidation = false;
}

void TGrilleSaisieICC::OuvrirDate(const QString& Texte) {
  if (currentRow() < 0) return;
  FLigne = currentRow();
  FColonne = FColonnes.Date;
  Placer(EditDate);
  if (Texte.isEmpty()) {
    const QTableWidgetItem* i = item(FLigne, FColonne);
    EditDate->setText(i == nullptr ? QString() : i->text());
    EditDate->selectAll();
  } else {
    EditDate->setText(Texte);
    EditDate->setCursorPosition(1);
  }
}

void TGrilleSaisieICC::OuvrirMontant(const QString& Texte) {
  if (currentRow() < 0) return;
  FLigne = currentRow();
  // The amount goes to the current column, so the caller must already be on an amount column;
  // OuvrirDate instead imposes the date column.
  FColonne = currentColumn();
  Placer(EditMontant);
  if (Texte.isEmpty()) {
    Currency m;
    const QTableWidgetItem* i = item(FLigne, FColonne);
    std::string t = i == nullptr ? std::string() : i->text().toStdString();
    // Grouping spaces are removed before parsing, so "1 234,56" is read as "1234,56". Text that
    // does not parse opens as zero.
    std::erase(t, ' ');
    if (!TryStrToCurr(t, m)) m = Currency();
    EditMontant->SetMontant(m);
    EditMontant->selectAll();
  } else {
    // The editor is reused for each cell, so its amount is reset before the typed digit becomes
    // its text.
    EditMontant->SetMontant(Currency());
    EditMontant->setText(Texte);
    EditMontant->setCursorPosition(1);
  }
}

// With no editor open, or when a focus change calls this again during a validation, the answer is
// true and nothing is done.
bool TGrilleSaisieICC::ValiderDateSaisie() {
  if (!EditDate->isVisible() || FValidation) return true;
  FValidation = true;
  // The mask's separators stay in the text even when no digit was typed, so an empty edit gives
  // "//", not an empty string.
  const TDateTime date = ChaineEnDate(Trim(EditDate->text().toStdString()));
  const std::string refus = RefusDateSaisieICC(date);
  if (!refus.empty()) {
    KelMessageDlg::Afficher(refus, mtWarning, mbOKSeul);
    EditDate->setFocus();
    FValidation = false;
    return false;
  }
  FValidation = false;
  // The editor is closed before the cell is written, so whatever reacts to the cell's change finds
  // no open editor.
  Fermer(EditDate);
  // The window stores the row from its cell.
  if (QTableWidgetItem* i = item(FLigne, FColonnes.Date)) i->setText(QString::fromStdString(DateToStr(date)));
  return true;
}

bool TGrilleSaisieICC::ValiderMontantSaisi() {
  if (!EditMontant->isVisible() || FValidation) return true;
  FValidation = true;
  // In calculator mode the text is the formula as typed; otherwise the display formatting is taken
  // off first.
  std::string texte = EditMontant->ModeOp() ? EditMontant->text().toStdString() : EditMontant->TexteSansFormat();
  const TValidationMontant r = ValiderMontant(texte, EditMontant->ModeOp(), false, false);
  if (!r.Message.empty()) {
    KelMessageDlg::Afficher(r.Message, mtWarning, mbOKSeul);
    EditMontant->setFocus();
    FValidation = false;
    return false;
  }
  // The validation returns an amount only when it changed something; if not, the editor's own
  // amount stands.
  const Currency m = r.Change ? r.Montant : EditMontant->Montant();
  FValidation = false;
  Fermer(EditMontant);
  // The target is the cell recorded at opening, whatever cell is current by now.
  if (QTableWidgetItem* i = item(FLigne, FColonne)) i->setText(QString::fromStdString(KELFormater::Nombre(m, ktcMonnetaire)));
  return true;
}

// Returning true swallows the event, false lets the editor handle it too. FocusOut therefore
// returns false even after a refused date, because the editor must still process its own loss of
// focus.
bool TGrilleSaisieICC::eventFilter(QObject* Objet, QEvent* Event) {
  const bool date = Objet == EditDate;
  if (!date && Objet != EditMontant) return QTableWidget::eventFilter(Objet, Event);
  if (Event->type() == QEvent::FocusOut) {
    // Another window or a menu taking the focus is no leaving of the editor.
    const Qt::FocusReason raison = static_cast<QFocusEvent*>(Event)->reason();
    if (raison == Qt::ActiveWindowFocusReason || raison == Qt::PopupFocusReason) return false;
    if (date)
      ValiderDateSaisie();
    else
      ValiderMontantSaisi();
    return false;
  }
  if (Event->type() != QEvent::KeyPress) return false;
  auto* k = static_cast<QKeyEvent*>(Event);
  if (k->key() == Qt::Key_Escape) {
    Fermer(date ? static_cast<QWidget*>(EditDate) : EditMontant);
    // This is called for each Esc in the date editor, stored row or not; the window decides
    // whether the row is dropped.
    if (date && SurAnnulerInsertion) SurAnnulerInsertion(FLigne);
    return true;
  }
  if (EstValidation(k)) {
    // In calculator mode Enter first computes the formula in the edit.
    if (!date && EditMontant->ModeOp()) return false;
    if (date)
      ValiderDateSaisie();
    else
      ValiderMontantSaisi();
    return true;
  }
  if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
    // Tab is caught at the key press, before Qt would move the focus to the next widget. A refused
    // value keeps the editor open and the cursor where it is.
    if (date ? ValiderDateSaisie() : ValiderMontantSaisi()) Tabuler(k->key() == Qt::Key_Backtab);
    return true;
  }
  return false;
}

}  // namespace kel
