// The cells of the VAT windows' grids (see CellulesTVAQt.h).
#include "vat/qt/CellulesTVAQt.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>

#include "ui/qt/ControlesDonnees.h"

namespace kel::tvaqt {

namespace {

// The keys that end an edit, typed in an editor's inner line, go to the editor the view knows (its delegate
// watches that one).
class TRenvoiTouches : public QObject {
public:
  // The filter is a child of the line it watches, so Qt deletes both together and the caller of
  // `new` keeps no pointer.
  TRenvoiTouches(QWidget* Editeur, QObject* Ligne) : QObject(Ligne), FEditeur(Editeur) { Ligne->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* Event) override {
    if (Event->type() != QEvent::KeyPress) return false;
    switch (static_cast<QKeyEvent*>(Event)->key()) {
      case Qt::Key_Tab:
      case Qt::Key_Backtab:
      case Qt::Key_Return:
      case Qt::Key_Enter:
      // The event is delivered at once to the outer editor, where the delegate's own filter sees
      // it. Returning true then keeps the inner line from handling the same key a second time.
      case Qt::Key_Escape: QCoreApplication::sendEvent(FEditeur, Event); return true;
      default: return false;
    }
  }

private:
  QWidget* FEditeur;
};

// The in-place editor of an ellipsis column: the text and the "..." button.
class TEditeurEllipse : public TEditAvecEllipse {
public:
  explicit TEditeurEllipse(QWidget* Parent) : TEditAvecEllipse(Parent, "BoutonEllipse") { new TRenvoiTouches(this, Edit); }
};

// Case and surrounding blanks are ignored: " Vrai " gives true, while an empty text or "2" gives
// false.
bool Vrai(const QString& Texte) {
  const QString t = Texte.trimmed().toLower();
  return t == "vrai" || t == "true" || t == "1" || t == "-1";
}

}  // namespace

void TDelegueCellulesTVA::paint(QPainter* P, const QStyleOptionViewItem& Option, const QModelIndex& Index) const {
  const bool selection = Option.state & QStyle::State_Selected;
  const TRenduCellule r = SurRendu ? SurRendu(Index.row(), Index.column(), selection) : TRenduCellule();
  const bool caseACocher = CasesACocher.count(Index.column()) != 0;
  // The default drawing knows nothing of Masque: outside the check box columns, a value is hidden
  // only if the hook also sets Peint.
  if (!r.Peint && !caseACocher) {
    QStyledItemDelegate::paint(P, Option, Index);
    return;
  }
  P->save();
  // The hook's background wins even over the selection colour, which is why the hook is told
  // whether the cell is selected.
  P->fillRect(Option.rect, r.Peint ? r.Fond
                           : selection ? Option.palette.color(QPalette::Highlight)
                                       : Option.palette.color(QPalette::Base));
  if (!r.Masque) {
    const QString texte = Index.data(Qt::DisplayRole).toString();
    if (caseACocher) {
      QStyleOptionButton c;
      // The box leaves 4 pixels of the row's height free and stops at 16: a row of 18 gives 14, a
      // row of 30 gives 16.
      const int cote = std::min(Option.rect.height() - 4, 16);
      c.rect = QRect(Option.rect.center().x() - cote / 2, Option.rect.center().y() - cote / 2, cote, cote);
      c.state = QStyle::State_Enabled | (Vrai(texte) ? QStyle::State_On : QStyle::State_Off);
      QApplication::style()->drawControl(QStyle::CE_CheckBox, &c, P);
    } else {
      P->setPen(r.Peint ? r.Police : Option.palette.color(selection ? QPalette::HighlightedText : QPalette::Text));
      P->drawText(Option.rect.adjusted(3, 0, -3, 0), Qt::AlignLeft | Qt::AlignVCenter, texte);
    }
  }
  P->restore();
}

// The first matching kind wins: check box, then pick list, ellipsis, mask, and last the default
// editor.
QWidget* TDelegueCellulesTVA::createEditor(QWidget* Parent, const QStyleOptionViewItem& Option,
                                           const QModelIndex& Index) const {
  const int colonne = Index.column();
  if (CasesACocher.count(colonne)) return nullptr;  // a check box is toggled, not typed in
  if (const auto l = Listes.find(colonne); l != Listes.end()) {
    auto* liste = new QComboBox(Parent);
    liste->setObjectName("ListeCellule");
    // Only an editable combo box has the inner line that the key filter below is attached to.
    liste->setEditable(true);
    for (const auto& [texte, valeur] : l->second)
      liste->addItem(QString::fromStdString(texte), QString::fromStdString(valeur));
    new TRenvoiTouches(liste, liste->lineEdit());
    return liste;
  }
  if (Ellipses.count(colonne)) {
    auto* e = new TEditeurEllipse(Parent);
    // The order matters: commitData writes the text through setModelData while the editor is still
    // open, closeEditor ends the edit, and only then does the hook run, so it finds the typed
    // value in the model. The cast is needed because createEditor is const and the signals are
    // not.
    connect(e->Bouton, &QToolButton::clicked, this, [this, e, colonne] {
      auto* moi = const_cast<TDelegueCellulesTVA*>(this);
      emit moi->commitData(e);
      emit moi->closeEditor(e);
      if (SurEllipse) SurEllipse(colonne);
    });
    return e;
  }
  if (const auto m = Masques.find(colonne); m != Masques.end()) {
    auto* e = new QLineEdit(Parent);
    e->setInputMask(m->second);
    return e;
  }
  return QStyledItemDelegate::createEditor(Parent, Option, Index);
}

void TDelegueCellulesTVA::setEditorData(QWidget* Editeur, const QModelIndex& Index) const {
  const QString texte = Index.data(Qt::EditRole).toString();
  if (auto* liste = qobject_cast<QComboBox*>(Editeur)) {
    // The cell holds the written value, not the shown text: with an item ("Oui", "O"), a cell "O "
    // selects "Oui". A value outside the list is shown as it stands.
    const int i = liste->findData(texte.trimmed());
    if (i >= 0) liste->setCurrentIndex(i);
    else liste->setEditText(texte);
    return;
  }
  // TEditeurEllipse declares no Q_OBJECT, so qobject_cast could not tell it from its base class.
  if (auto* e = dynamic_cast<TEditeurEllipse*>(Editeur)) {
    e->Edit->setText(texte);
    return;
  }
  QStyledItemDelegate::setEditorData(Editeur, Index);
}

void TDelegueCellulesTVA::setModelData(QWidget* Editeur, QAbstractItemModel* Modele, const QModelIndex& Index) const {
  if (auto* liste = qobject_cast<QComboBox*>(Editeur)) {
    // An item of the list writes its value; a typed text goes as typed (the post checks it).
    const int i = liste->findText(liste->currentText(), Qt::MatchExactly);
    const QString valeur = i >= 0 ? liste->itemData(i).toString() : liste->currentText();
    // An unchanged value is not written, so merely opening and leaving the editor causes no change
    // in the model.
    if (valeur != Index.data(Qt::EditRole).toString()) Modele->setData(Index, valeur, Qt::EditRole);
    return;
  }
  if (auto* e = dynamic_cast<TEditeurEllipse*>(Editeur)) {
    if (e->Edit->text() != Index.data(Qt::EditRole).toString()) Modele->setData(Index, e->Edit->text(), Qt::EditRole);
    return;
  }
  // Masked and plain line editors end here, and the default writes their text without comparing it
  // first.
  QStyledItemDelegate::setModelData(Editeur, Modele, Index);
}

}  // namespace kel::tvaqt
