// The date, rate and journal edits (see EditsSaisie.h).
#include "entries/windows/qt/EditsSaisie.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPalette>

#include "entries/windows/ModesReglement.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "ui/U_GestionCouleurs.h"
#include "ui/qt/KELFormes.h"

namespace kel {

namespace {

QString Qt8(const std::string& Texte) { return QString::fromStdString(Texte); }

}  // namespace

// ---- TEditDate ------------------------------------------------------------------------------------------------

TEditDate::TEditDate(QWidget* Parent) : QLineEdit(Parent) {
  setMaxLength(LongueurMaxDate);
  SetText(GabaritDate);
  setFixedWidth(73);
}

void TEditDate::SetText(const std::string& Valeur) { setText(Qt8(TexteAfficheEditDate(Valeur))); }

// With no selection, Debut is the cursor and Longueur is 0. With one, Debut is the start of the
// selection, whichever end the cursor is on.
TEtatSaisieTexte TEditDate::Etat() const {
  TEtatSaisieTexte e;
  e.Texte = text().toStdString();
  e.Debut = hasSelectedText() ? selectionStart() : cursorPosition();
  e.Longueur = hasSelectedText() ? selectionLength() : 0;
  return e;
}

// The text is set only when it differs, since setText moves the cursor to the end and drops the
// selection. The position therefore has to be restored last; a Longueur of 0 simply places the
// cursor at Debut.
void TEditDate::Appliquer(const TEtatSaisieTexte& E) {
  if (text().toStdString() != E.Texte) setText(Qt8(E.Texte));
  setSelection(E.Debut, E.Longueur);
}

// The text returned by the rule goes back into the edit before the verdict is looked at, so the
// operator sees it behind the message as well.
bool TEditDate::Valider() {
  const TValidationDate v = ValiderTexteDate(text().toStdString());
  SetText(v.Texte);
  if (v.Acceptee) return true;
  KelMessageDlg::Afficher(MessageDateIncorrecte, mtWarning, mbOKSeul);
  return false;
}

void TEditDate::keyPressEvent(QKeyEvent* Event) {
  TEtatSaisieTexte e = Etat();
  // The rule works on the copy in e, and its result is applied first. QLineEdit then handles a
  // Standard key from that new cursor or selection, not from the one before the key.
  const auto touche = [&](TToucheEditDate T) {
    const TSuiteTouche suite = ToucheEditDate(e, T);
    Appliquer(e);
    if (suite == TSuiteTouche::Standard) QLineEdit::keyPressEvent(Event);
  };
  switch (Event->key()) {
    case Qt::Key_Escape:
      touche(TToucheEditDate::Echap);
      // An ignored key event goes on to the parent widget, so Escape can still act on the window
      // after the edit has dealt with it.
      Event->ignore();
      return;
    case Qt::Key_Delete:
      return touche(TToucheEditDate::Suppr);
    case Qt::Key_Right:
      return touche(TToucheEditDate::Droite);
    case Qt::Key_Left:
      return touche(TToucheEditDate::Gauche);
    case Qt::Key_Backspace:
      CaractereEditDate(e, 8);
      return Appliquer(e);
    default:
      break;
  }
  const QString t = Event->text();
  // Ctrl and Alt combinations are left to QLineEdit, which keeps its copy and paste shortcuts. A
  // plain printable character never reaches it: the rule either consumes it or the key does
  // nothing, so ordinary typing cannot break the template.
  if (t.size() == 1 && t[0].isPrint() && (Event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0) {
    if (CaractereEditDate(e, t[0].unicode()) == TSuiteTouche::Consommee) Appliquer(e);
    return;
  }
  QLineEdit::keyPressEvent(Event);
}

void TEditDate::focusOutEvent(QFocusEvent* Event) {
  QLineEdit::focusOutEvent(Event);
  // Opening a popup such as the context menu takes the focus without the operator leaving the
  // edit, so it must not bring up the date message.
  if (Event->reason() != Qt::PopupFocusReason) Valider();
}

// ---- TDBEditDate ----------------------------------------------------------------------------------------------

TDBEditDate::TDBEditDate(QWidget* Parent) : TDBEdit(Parent) { setInputMask("99/99/0000;_"); }

// The flag is cleared only after a successful write. A refused text stays modified, which keeps
// Afficher from replacing it and makes the next exit or save check it again.
bool TDBEditDate::ValidateEdit() {
  const std::string texte = TexteValidationDBEditDate(displayText().toStdString(), "!99/99/0000;1;_");
  TDateTime d = 0;
  if (!TryStrToDate(texte, d)) {
    KelMessageDlg::Afficher(MessageDateIncorrecte, mtWarning, mbOKSeul);
    return false;
  }
  Lien.Ecrire(FormatDateTime("dd/mm/yyyy", d));
  setModified(false);
  return true;
}

// A stored 0 is shown as DateVide only while the edit is without focus; with it, the same value
// reads 30/12/1899. A null field gives an empty text. Text being typed is left alone in each case.
void TDBEditDate::Afficher() {
  TField* f = Lien.Field();
  if (f != nullptr && !FALeFocus && !f->IsNull() && f->AsDateTime() == 0) {
    if (!isModified()) setText(Qt8(DateVide));
    return;
  }
  if (f != nullptr && !isModified()) setText(f->IsNull() ? QString() : Qt8(FormatDateTime("dd/mm/yyyy", f->AsDateTime())));
}

void TDBEditDate::EcrireSaisie() {
  if (isModified()) ValidateEdit();
}

void TDBEditDate::focusInEvent(QFocusEvent* Event) {
  // Set before the base handler, so that a redisplay made during it already sees the edit as
  // focused.
  FALeFocus = true;
  TDBEdit::focusInEvent(Event);
}

// A refused date brings the focus back, and focusInEvent then sets FALeFocus again. On the
// accepted path Afficher runs with the flag already down, so a zero date switches to its empty
// form.
void TDBEditDate::focusOutEvent(QFocusEvent* Event) {
  FALeFocus = false;
  if (isModified() && !ValidateEdit()) {
    QLineEdit::focusOutEvent(Event);
    setFocus();
    return;
  }
  QLineEdit::focusOutEvent(Event);
  Afficher();
}

// ---- TEditTaux --------------------------------------------------------------------------------------------------

TEditTaux::TEditTaux(QWidget* Parent) : QLineEdit(Parent) {
  setMaxLength(15);
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  SetTaux(0);
}

// FTaux is stored first because Colorer reads the number, not the text.
void TEditTaux::SetTaux(double Valeur) {
  FTaux = Valeur;
  setText(Qt8(TexteTaux(Valeur, GestionVide, FVideAZero)));
  Colorer();
}

void TEditTaux::SetVideAZero(bool Valeur) {
  FVideAZero = Valeur;
  if (Valeur && FTaux == 0) clear();
}

bool TEditTaux::Valider() {
  // Starts from the current rate. On a refusal FTaux and the typed text both stay as they are; on
  // success SetTaux rewrites the text in its display form.
  double taux = FTaux;
  if (!ValiderTexteTaux(text().toStdString(), GestionVide, taux)) {
    KelMessageDlg::Afficher(MessageTauxIncorrect, mtWarning, mbOKSeul);
    return false;
  }
  SetTaux(taux);
  return true;
}

void TEditTaux::Colorer() {
  QPalette p = palette();
  // A rate of -2.5 is red when GestionVide is off. When it is on, a negative rate at or above
  // TauxVide() stays black.
  p.setColor(QPalette::Text, FTaux < 0 && !(GestionVide && FTaux >= TauxVide()) ? QColor(Qt::red) : QColor(Qt::black));
  setPalette(p);
}

void TEditTaux::keyPressEvent(QKeyEvent* Event) {
  const QString t = Event->text();
  // Backspace carries a one-character text that is not printable, hence its own test. Arrows,
  // Delete, Escape and shortcuts fail the condition and go straight to QLineEdit.
  const bool caractere = t.size() == 1 && (t[0].isPrint() || Event->key() == Qt::Key_Backspace) &&
                         (Event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0;
  if (!caractere || Event->key() == Qt::Key_Escape) return QLineEdit::keyPressEvent(Event);
  TEtatSaisieTexte e;
  e.Texte = text().toStdString();
  e.Debut = hasSelectedText() ? selectionStart() : cursorPosition();
  e.Longueur = hasSelectedText() ? selectionLength() : 0;
  const char32_t c = Event->key() == Qt::Key_Backspace ? 8 : t[0].unicode();
  switch (CaractereEditTaux(e, c)) {
    case TSuiteTouche::Standard:
      QLineEdit::keyPressEvent(Event);
      return;
    case TSuiteTouche::Consommee:
      setText(Qt8(e.Texte));
      // Has to follow setText, which leaves the cursor at the end of the text.
      setCursorPosition(e.Debut);
      return;
    case TSuiteTouche::Refusee:
      return;
  }
}

void TEditTaux::focusInEvent(QFocusEvent* Event) {
  QLineEdit::focusInEvent(Event);
  // The display text is swapped for its entry form, then selected so that the first key typed
  // replaces it. Selecting before setText would be lost.
  setText(Qt8(TexteEntreeTaux(text().toStdString(), FTaux, GestionVide)));
  selectAll();
}

void TEditTaux::focusOutEvent(QFocusEvent* Event) {
  if (Event->reason() != Qt::PopupFocusReason) Valider();
  QLineEdit::focusOutEvent(Event);
}

// ---- TEditJournal -------------------------------------------------------------------------------------------------

TEditJournal::TEditJournal(QWidget* Owner) : TEditListe(Owner) {
  SetMaxCarCode(4);
  setFixedWidth(56);
  Filtrer = false;
  QFont f = font();
  f.setBold(true);
  setFont(f);
  QPalette p = palette();
  p.setColor(QPalette::Base, CouleurQt(TGestionCouleur::StringToColorVR("JAUNE_VR")));
  setPalette(p);
}

// The natures and types are read at the time of the call, so a change to either takes effect at
// the next Charger.
void TEditJournal::Charger() {
  std::vector<std::string> codes, libelles;
  ChargerJournaux(NaturesJnl, TypesJnl, codes, libelles);
  SetListeCode(codes);
  SetListeLibelle(libelles);
}

void RemplirListeReglements(TEditListe& Liste) {
  Liste.SetListeCode(CodesReglements());
  Liste.SetListeLibelle(LibellesReglements());
}

}  // namespace kel
