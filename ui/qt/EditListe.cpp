/*
 * Runs a line edit with a drop-down list that narrows as the user types, keeping the chosen code,
 * label and object in step with the text. A text change rebuilds the list, and a row map leads
 * from the visible rows back to the full lists, so choosing a row can fetch its data. Text set by
 * the code itself is wrapped in the FaireChange flag, otherwise it would reopen the list. Closing
 * the list empties the row map, so a choice has to be made before closing.
 */
#include "ui/qt/EditListe.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

#include "foundation/KELChaine.h"
#include "foundation/log/U_KELException.h"

namespace kel {

namespace {
// Runs in the base class initialiser, so a null owner raises before the constructor body calls
// Owner->window().
QWidget* ParentVerifie(QWidget* Owner) {
  if (!Owner) throw Exception("Le parent doit être un \"TWinControl\" !");
  return Owner;
}
}  // namespace

TEditListe::TEditListe(QWidget* Owner) : QLineEdit(ParentVerifie(Owner)) {
  // The list lies on the form's window, above every frame of it.
  FListBox = new QListWidget(Owner->window());
  FListBox->setObjectName("ListBox");
  FListBox->hide();
  FListBox->setFrameShape(QFrame::Box);
  FListBox->setFocusPolicy(Qt::ClickFocus);
  FListBox->move(0, 0);
  // The order matters. Choisir needs the rows and the map that FermerListe clears, and setFocus
  // can reopen the list through focusInEvent, so closing comes last.
  connect(FListBox, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    Choisir(FListBox->row(item));
    selectAll();
    setFocus();
    FermerListe();
  });
  setToolTip("F4 pour ouvrir ou fermer la liste");
  // Typing lands here and refreshes the list; the methods that set the text themselves lower
  // FaireChange first.
  connect(this, &QLineEdit::textChanged, this, [this] {
    if (FaireChange) AfficherListe();
  });
}

// If the window was destroyed first, the QPointer is already null and the delete does nothing.
TEditListe::~TEditListe() {
  // The list belongs to the window; it goes with the edit.
  delete FListBox;
}

void TEditListe::SetListeCode(const std::vector<std::string>& Codes, const std::vector<void*>& Objets) {
  // The row map holds positions in the old lists, so it is dropped before they are replaced.
  FermerListe();
  FListes.Codes = Codes;
  FListes.Objets = Objets;
  // Keeps one object per code: three codes with one object give two null entries, and surplus
  // objects are cut. Later reads of Objets rely on this and check the index against Codes alone.
  FListes.Objets.resize(Codes.size(), nullptr);
}

void TEditListe::SetListeLibelle(const std::vector<std::string>& Libelles) {
  FermerListe();
  FListes.Libelles = Libelles;
}

void TEditListe::SetMaxCarCode(int Valeur) {
  FMaxCarCode = Valeur;
  // Zero or less means no limit of its own, which is Qt's default of 32767 characters.
  setMaxLength(Valeur > 0 ? Valeur : 32767);
}

void TEditListe::SetAfficherCode(bool Valeur) {
  FListes.AfficherCode = Valeur;
  // Searching by label requires labels to be shown; SetAfficherLibelle and SetRechercheParLib keep
  // the same rule.
  if (!FListes.AfficherLibelle) FRechercheParLib = false;
  Reordonner();
}

void TEditListe::SetAfficherLibelle(bool Valeur) {
  FListes.AfficherLibelle = Valeur;
  if (!Valeur) FRechercheParLib = false;
  Reordonner();
}

void TEditListe::Reordonner() {
  FermerListe();
  FListes.Ordonner(SurOrdonnerListes);
}

void TEditListe::ModeCode() {
  setMaxLength(FMaxCarCode > 0 ? FMaxCarCode : 32767);
}

// Lifts the code's length limit, since part of a label may be longer than a code. The cursor goes
// to the given position, 1 being just after the "*".
void TEditListe::ModeLibelle(int Curseur) {
  setMaxLength(32767);
  setCursorPosition(Curseur);
}

// Rebuilds the list from the current text. When label search is on and codes are shown, an empty
// text returns to code entry and a lone "*" switches to label entry; both reorder the lists before
// the rows are made.
void TEditListe::AfficherListe() {
  if (FListes.Codes.empty()) return;
  const std::string texte = Texte();
  if (FRechercheParLib) {
    if (FListes.AfficherCode) {
      if (texte.empty()) {
        ModeCode();
        FListes.Ordonner(SurOrdonnerListes);
      } else if (texte == "*") {
        ModeLibelle(1);
        const bool code = FListes.AfficherCode;
        // Ordonner sees a list without codes for this one call. The flag is put back at once
        // because ListeAffichage and Choisir read it.
        FListes.AfficherCode = false;
        FListes.Ordonner(SurOrdonnerListes);
        FListes.AfficherCode = code;
      }
    } else if (texte.empty()) {
      ModeLibelle(1);
      FListes.Ordonner(SurOrdonnerListes);
    }
  }
  FListBox->setUpdatesEnabled(false);
  FListBox->clear();
  FIndexCode.clear();
  FListBox->setFont(font());
  const QFontMetrics m(font());
  int largeurMax = 0;
  const std::vector<std::string> affichage = FListes.ListeAffichage();
  for (size_t i = 0; i < affichage.size(); ++i) {
    if (Filtrer && !FListes.Correspond(i, texte, FRechercheParLib)) continue;
    const QString item = QString::fromStdString(affichage[i]);
    FListBox->addItem(item);
    // Maps the visible row to its place in the full lists: if just entries 1 and 4 match, the map
    // is {1, 4} and row 1 leads to entry 4.
    FIndexCode.push_back(static_cast<int>(i));
    FLargeurMin = m.horizontalAdvance(item);
    largeurMax = std::max(largeurMax, FLargeurMin);
  }
  FListBox->setUpdatesEnabled(true);
  // With PreSelectionAuto off no row is current, so Enter closes the list without choosing one.
  int selection = -1;
  if (FListBox->count() > 0 && PreSelectionAuto) {
    if (Filtrer) {
      selection = 0;
    } else {
      std::vector<std::string> items;
      for (int i = 0; i < FListBox->count(); ++i) items.push_back(FListBox->item(i)->text().toStdString());
      selection = EntreeCorrespondante(items, FListBox->currentRow(), texte);
      if (selection < 0) selection = 0;
    }
  }
  FListBox->setCurrentRow(selection);
  // The list is at least as wide as the edit. With an edit of 150 pixels, a widest entry of 100
  // gives 150 and one of 180 gives 212.
  FListBox->setFixedWidth(largeurMax < width() ? width() : largeurMax + 32);
  Placer();
  FListBox->setVisible(FListBox->count() > 0);
  FListBox->raise();
}

// Puts the list under the edit, else above it, else under it with a reduced height. For a 244
// pixel list, 16 pixel rows, a 24 pixel edit and a 400 pixel window: an edit at y 100 has it below
// at 123, one at 300 has it above at 54, and one at 200 gets it below, cut to 161.
void TEditListe::Placer() {
  QWidget* parent = FListBox->parentWidget();
  const bool visible = FListBox->isVisible();
  FListBox->hide();
  const QPoint p = mapTo(parent, QPoint(0, 0));
  int haut = p.y() + height() - 1;
  // An empty list reports -1 as its row height, hence the floor of 1.
  const int hauteurItem = std::max(1, FListBox->sizeHintForRow(0));
  // At most 15 rows show, the rest scroll: 20 entries of 16 pixels give 15 * 16 + 4 = 244.
  int hauteur = std::min(FListBox->count(), 15) * hauteurItem + 4;
  if (haut + hauteur > parent->height()) {
    if (p.y() - hauteur - 2 > 0) {
      haut = p.y() - hauteur - 2;
    } else {
      hauteur = std::max(0, parent->height() - haut - hauteurItem);
    }
  }
  int gauche = p.x();
  // Aligns the right edges when the list would overflow the window, provided its left edge stays
  // inside. A 300 pixel list under a 150 pixel edit at x 250 in a 500 pixel window moves to x 100.
  if (PositionnementAutoListe && gauche + FListBox->width() > parent->width() && p.x() + width() >= FListBox->width())
    gauche = p.x() + width() - FListBox->width();
  FListBox->setGeometry(gauche, haut, FListBox->width(), hauteur);
  FListBox->setVisible(visible);
}

void TEditListe::FermerListe() {
  FListBox->hide();
  FListBox->clear();
  FIndexCode.clear();
}

// Out-of-range rows, including the -1 of a list without a current row, give -1.
int TEditListe::IndexListeComplete(int Index) const {
  return Index >= 0 && static_cast<size_t>(Index) < FIndexCode.size() ? FIndexCode[static_cast<size_t>(Index)] : -1;
}

// Takes a visible row, not a full index. An unmapped row empties the code, label, object and text.
void TEditListe::Choisir(int Index) {
  const int k = IndexListeComplete(Index);
  const bool valide = k >= 0 && static_cast<size_t>(k) < FListes.Codes.size();
  FCode = valide ? FListes.Codes[static_cast<size_t>(k)] : std::string();
  FData = valide ? FListes.Objets[static_cast<size_t>(k)] : nullptr;
  FLibelle = k >= 0 ? FListes.Libelle(static_cast<size_t>(k)) : std::string();
  const std::string texte = FListes.AfficherCode ? FCode : FListes.AfficherLibelle ? FLibelle : std::string();
  // Without the flag, setText would rebuild the list while the user walks it with the arrows.
  FaireChange = false;
  setText(QString::fromStdString(texte));
  FaireChange = true;
}

void TEditListe::SetTexte(const std::string& Valeur) {
  FaireChange = false;
  if (Texte() != Valeur) setText(QString::fromStdString(Valeur));
  FaireChange = true;
  if (FListes.AfficherCode || !FListes.AfficherLibelle) {
    // The same code again keeps the current label and object, which matters when a code occurs
    // twice.
    if (Valeur == FCode) return;
    const int k = FListes.IndexCode(Valeur);
    // An unknown text stays in the edit but no longer stands for an entry.
    if (k < 0) {
      FCode.clear();
      FLibelle.clear();
      FData = nullptr;
      return;
    }
    FCode = FListes.Codes[static_cast<size_t>(k)];
    FData = FListes.Objets[static_cast<size_t>(k)];
    if (static_cast<size_t>(k) < FListes.Libelles.size()) FLibelle = FListes.Libelles[static_cast<size_t>(k)];
  } else {
    if (Valeur == FLibelle) return;
    const int k = FListes.IndexLibelle(Valeur);
    if (k < 0) {
      FCode.clear();
      FLibelle.clear();
      FData = nullptr;
      return;
    }
    FLibelle = FListes.Libelles[static_cast<size_t>(k)];
    if (static_cast<size_t>(k) < FListes.Codes.size()) {
      FCode = FListes.Codes[static_cast<size_t>(k)];
      FData = FListes.Objets[static_cast<size_t>(k)];
    }
  }
}

void TEditListe::SetCode(const std::string& Valeur) {
  const int k = FListes.IndexCode(Valeur);
  // Unlike SetTexte, an unknown code empties the text as well.
  if (k < 0) {
    FaireChange = false;
    clear();
    FaireChange = true;
    FCode.clear();
    FLibelle.clear();
    FData = nullptr;
    return;
  }
  const size_t i = static_cast<size_t>(k);
  if (FListes.AfficherCode || !FListes.AfficherLibelle) SetTexte(FListes.Codes[i]);
  else if (i < FListes.Libelles.size()) SetTexte(FListes.Libelles[i]);
  // Set again because SetTexte may have searched by label: if two entries share one, it can settle
  // on the other entry's code and object.
  FCode = FListes.Codes[i];
  FData = FListes.Objets[i];
}

void TEditListe::keyPressEvent(QKeyEvent* Event) {
  const int touche = Event->key();
  const bool sansShift = !(Event->modifiers() & Qt::ShiftModifier);
  // Recomputed at each key press, so a value set from outside lasts until the next key. Deleting
  // the fully selected text turns preselection off, so that Enter then does not pick the first
  // row.
  PreSelectionAuto = !((touche == Qt::Key_Delete || touche == Qt::Key_Backspace) && hasSelectedText() &&
                       selectedText() == text());
  if (FListBox->isVisible()) {
    if (touche == Qt::Key_Return || touche == Qt::Key_Enter) {
      if (FListBox->currentRow() >= 0) {
        if (Filtrer) {
          Choisir(FListBox->currentRow());
        } else {
          std::vector<std::string> items;
          for (int i = 0; i < FListBox->count(); ++i) items.push_back(FListBox->item(i)->text().toStdString());
          // Unfiltered, the typed text decides the entry, not the highlighted row alone.
          const int e = EntreeCorrespondante(items, FListBox->currentRow(), Texte());
          if (e >= 0) Choisir(e);
        }
      }
      FermerListe();
      // Enter is used up by the open list and does not reach the window's default button.
      return;
    }
    if (touche == Qt::Key_Up && sansShift) {
      // Up on the first row closes the list; Down on the last one does nothing.
      if (FListBox->currentRow() <= 0) {
        FermerListe();
      } else {
        FListBox->setCurrentRow(FListBox->currentRow() - 1);
        Choisir(FListBox->currentRow());
      }
      return;
    }
    if (touche == Qt::Key_Down && sansShift) {
      if (FListBox->currentRow() + 1 < FListBox->count()) {
        FListBox->setCurrentRow(FListBox->currentRow() + 1);
        Choisir(FListBox->currentRow());
      }
      return;
    }
    if (touche == Qt::Key_F4 && sansShift) {
      FermerListe();
      return;
    }
  } else if ((touche == Qt::Key_Down || touche == Qt::Key_F4) && sansShift) {
    // When filtering, the old text would hide the other entries, so it is cleared first. The flag
    // avoids building the list twice.
    if (Filtrer) {
      FaireChange = false;
      clear();
      FaireChange = true;
    }
    AfficherListe();
    return;
  }
  // Enter and Escape put nothing in the text; the window has them (its default and cancel buttons).
  if (touche == Qt::Key_Return || touche == Qt::Key_Enter || touche == Qt::Key_Escape) {
    Event->ignore();
    return;
  }
  const QString t = Event->text();
  if (t.size() == 1 && t[0].isPrint()) {
    char32_t c = t[0].unicode();
    if (!FListes.AfficherCode) {
      if (OnKeyPress) OnKeyPress(c);
    } else {
      // Once the text starts with "*" it is part of a label, so the rules for code characters do
      // not apply.
      const bool passe = FRechercheParLib && ((c == U'*' && cursorPosition() == 0 && !hasSelectedText()) ||
                                              text().startsWith('*'));
      if (!passe) KELChaine::CaracteresCodeAutorise(c, false, AutoriserMeta);
    }
    if (c == 0) return;
    // A changed character is inserted in place of the typed one: a handler turning "a" into "A"
    // gets "A" in the text, and the original key goes no further.
    if (c != static_cast<char32_t>(t[0].unicode())) {
      insert(QString(QChar(char16_t(c))));
      return;
    }
  }
  QLineEdit::keyPressEvent(Event);
}

void TEditListe::focusInEvent(QFocusEvent* Event) {
  QLineEdit::focusInEvent(Event);
  // With filtering on, returning to a filled field does not drop the list down.
  if (text().isEmpty() || !Filtrer) AfficherListe();
}

void TEditListe::mousePressEvent(QMouseEvent* Event) {
  QLineEdit::mousePressEvent(Event);
  if (OuvrirListeSurClic && Event->button() == Qt::LeftButton && !FListBox->isVisible()) AfficherListe();
}

// Qt has already switched focusWidget() to the new holder when this event arrives, so the test
// sees where the focus went.
void TEditListe::focusOutEvent(QFocusEvent* Event) {
  // Moving into the list is not leaving the field.
  if (QApplication::focusWidget() != FListBox) FermerListe();
  QLineEdit::focusOutEvent(Event);
}

void TEditListe::resizeEvent(QResizeEvent* Event) {
  QLineEdit::resizeEvent(Event);
  FListBox->setFixedWidth(FLargeurMin >= width() ? FLargeurMin + 32 : width());
}

}  // namespace kel
