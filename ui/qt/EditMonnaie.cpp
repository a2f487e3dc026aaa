/*
 * Provides amount entry and display: a free edit with a formula mode, a label, a data-bound edit,
 * and a calculator laid over that last one. Typed characters go through a shared filter, and text
 * becomes an amount on leaving the field or on Enter in formula mode. The free edit holds its
 * amount apart from the text, while the bound edit reads it from its field. The calculator hands
 * its result to the bound edit through a callback, which puts the dataset in edit state before
 * writing.
 */
#include "ui/qt/EditMonnaie.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>

#include "data/KELBdd.h"
#include "data/TKELDataSet.h"
#include "dossier/U_UtilsGestion.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "ui/CrochetsStyle.h"
#include "ui/D_Theme.h"
#include "ui/KELUtilsTheme.h"
#include "ui/qt/ThemeQt.h"
#include "ui/PressePapier.h"
#include "ui/SaisieMontant.h"
#include "ui/qt/KELFormes.h"

namespace kel {

namespace {

// The disabled colour comes before the sign, and zero takes the positive colour. Both palette
// roles are set because line edits draw with Text and labels with WindowText.
void ColorerTexteMontant(QWidget& w, Currency Montant) {
  QPalette p = w.palette();
  const TColor c = !w.isEnabled() ? clInactiveCaption
                   : Montant < Currency() ? KELUtilsTheme::ObtenirCouleurMontantNegatif()
                                          : KELUtilsTheme::ObtenirCouleurMontantPositif();
  p.setColor(QPalette::Text, CouleurQt(c));
  p.setColor(QPalette::WindowText, CouleurQt(c));
  w.setPalette(p);
}

// The typed character through the amount filter; false when it was swallowed or handled.
bool FiltrerToucheEdit(QLineEdit& Edit, QKeyEvent* Event, const TOptionsMontant& Options) {
  const QString t = Event->text();
  // Navigation, editing and control keys are not judged here and go on to the caller's default
  // handling.
  if (t.size() != 1 || !t[0].isPrint()) return true;
  TEtatEditMontant etat{Edit.text().toStdString(), Edit.hasSelectedText() ? Edit.selectionStart() : Edit.cursorPosition(),
                        static_cast<int>(Edit.selectedText().size())};
  const std::string avant = etat.Texte;
  const char32_t c = FiltrerToucheMontant(t[0].unicode(), etat, Options);
  // The filter may rewrite the whole text. setText moves the cursor to the end, so the position
  // from the filter is applied after it.
  if (etat.Texte != avant) {
    Edit.setText(QString::fromStdString(etat.Texte));
    Edit.setCursorPosition(etat.SelStart);
  }
  if (c == 0) return false;
  // The replacement is inserted and false returned, otherwise the typed character would be added
  // as well.
  if (c != static_cast<char32_t>(t[0].unicode())) {
    Edit.insert(QString(QChar(char16_t(c))));
    return false;
  }
  return true;
}

}  // namespace

// F2 doubles as the calculator key only while EstSessionDistante() answers true.
bool EstToucheCalculatrice(int Touche) { return Touche == Qt::Key_F12 || (Touche == Qt::Key_F2 && EstSessionDistante()); }

// ---- TEditMonnaie ----------------------------------------------------------------------------------------------

TEditMonnaie::TEditMonnaie(QWidget* Parent) : QLineEdit(Parent) {
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  setMaxLength(15);
  setToolTip("Appuyez sur F12 pour activer le mode calculatrice");
  SetMontant(Currency());
}

// Records the amount and its displayed text as the reference for MontantChange. The text is read
// after Afficher has formatted it.
void TEditMonnaie::SetMontant(Currency Valeur) {
  FMontantDonne = Valeur;
  Afficher(Valeur);
  FTexteDonne = text().toStdString();
}

// Both the amount and its formatted text must differ from the reference, so a difference lying
// solely in decimals that the display drops does not count as a change.
bool TEditMonnaie::MontantChange() const {
  return FMontant != FMontantDonne &&
         TexteMontantEdit(FMontant, GestionVide, FVideAZero, FAffCentimes, QuatreDecimales) != FTexteDonne;
}

// Makes the current amount the new reference without touching what is displayed.
void TEditMonnaie::MontantEnregistre() {
  FMontantDonne = FMontant;
  FTexteDonne = TexteMontantEdit(FMontant, GestionVide, FVideAZero, FAffCentimes, QuatreDecimales);
}

void TEditMonnaie::Afficher(Currency Valeur) {
  FMontant = Valeur;
  // Leaving formula mode first restores the length limit and the normal background before the
  // formatted amount is put in.
  SetModeOp(false);
  Colorer();
  setText(QString::fromStdString(TexteMontantEdit(FMontant, GestionVide, FVideAZero, FAffCentimes, QuatreDecimales)));
}

void TEditMonnaie::Colorer() { ColorerTexteMontant(*this, FMontant); }

// Removes the spaces inside the number too: "1 234,50" becomes "1234,50".
std::string TEditMonnaie::TexteSansFormat() const {
  std::string t = text().trimmed().toStdString();
  std::erase(t, ' ');
  return t;
}

void TEditMonnaie::SetVideAZero(bool Valeur) {
  FVideAZero = Valeur;
  if (Valeur && FMontant == Currency()) clear();
}

void TEditMonnaie::SetAffCentimes(bool Valeur) {
  if (Valeur == FAffCentimes) return;
  FAffCentimes = Valeur;
  // Four decimals make no sense without cents. Turning the cents back on does not bring them back.
  if (!Valeur) QuatreDecimales = false;
  Afficher(FMontant);
}

void TEditMonnaie::SetLongueurMax(int Valeur) {
  FLongueurMax = Valeur;
  // In formula mode the new limit is just stored; SetModeOp applies it on leaving.
  if (!FModeOp) setMaxLength(Valeur);
}

void TEditMonnaie::SetModeOp(bool Valeur) {
  if (Valeur == FModeOp) return;
  FModeOp = Valeur;
  // A formula may need more room than an amount, hence 64 characters while the mode lasts.
  setMaxLength(Valeur ? 64 : FLongueurMax);
  QPalette p = palette();
  p.setColor(QPalette::Base, Valeur ? CouleurQt(0x0080FF00) : CouleurQt(clWindow));
  setPalette(p);
  update();
}

Currency TEditMonnaie::MontantEnCoursSaisie() {
  // The qualifier picks the free function of the same name. The held amount is unchanged, and the
  // numeric text is stored as a side effect that TexteNumeriqueEnCoursSaisie relies on.
  return kel::MontantEnCoursSaisie(text().toStdString(), &FTexteNumerique);
}

std::string TEditMonnaie::TexteNumeriqueEnCoursSaisie() {
  MontantEnCoursSaisie();
  return FTexteNumerique;
}

// Turns the text into the held amount. A formula is passed as typed, a plain amount without its
// spaces; a message is shown first, and the display is redone when the result asks for it, which
// also ends formula mode.
void TEditMonnaie::Valider() {
  const TValidationMontant r = ValiderMontant(FModeOp ? text().toStdString() : TexteSansFormat(), FModeOp,
                                              QuatreDecimales, GestionVide);
  if (!r.Message.empty()) KelMessageDlg::Afficher(r.Message, mtWarning, mbOKSeul);
  if (r.Change) Afficher(r.Montant);
}

void TEditMonnaie::Coller() {
  // Checked here because insert() is a program call that the read-only state does not stop.
  if (isReadOnly()) return;
  const std::string presse = KELPressePapier::Texte();
  if (presse.empty()) return;
  const TCollageMontant r = PreparerCollageMontant(presse, FAffCentimes, QuatreDecimales);
  if (!r.Message.empty()) KelMessageDlg::Afficher(r.Message, mtWarning, mbOKSeul);
  if (r.Accepte) insert(QString::fromStdString(r.Texte));
}

void TEditMonnaie::SetEnabled(bool Valeur) {
  setEnabled(Valeur);
  Colorer();
}

void TEditMonnaie::keyPressEvent(QKeyEvent* Event) {
  // Caught before QLineEdit sees it, otherwise the clipboard text would go in without the amount
  // rules.
  if (Event->matches(QKeySequence::Paste)) {
    Coller();
    return;
  }
  if (EstToucheCalculatrice(Event->key())) {
    SetModeOp(true);
    return;
  }
  // In formula mode Enter computes and keeps the focus here; outside it, the key goes on to the
  // line edit.
  if ((Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) && FModeOp) {
    Valider();
    selectAll();
    return;
  }
  // An amount held beyond the cents shows its four decimals on entering: they can be typed back as shown.
  const bool quatre = QuatreDecimales || FMontant.Brut() % 100 != 0;
  // The raw amount counts ten-thousandths: 12.3456 is 123456, whose remainder by 100 is 56, so
  // four decimals may be typed; 12.34 is 123400 with remainder 0 and follows the QuatreDecimales
  // setting.
  if (!FiltrerToucheEdit(*this, Event, {isReadOnly(), quatre, FAffCentimes, FModeOp})) return;
  QLineEdit::keyPressEvent(Event);
}

void TEditMonnaie::focusInEvent(QFocusEvent* Event) {
  QLineEdit::focusInEvent(Event);
  // A lone "-" is kept as the start of a negative amount; otherwise the formatted text gives way
  // to the plain entry form.
  if (text() != "-") {
    if (GestionVide && FMontant == MontantVide) clear();
    else setText(QString::fromStdString(TexteMontantSaisie(FMontant)));
  }
  selectAll();
}

void TEditMonnaie::focusOutEvent(QFocusEvent* Event) {
  // Validation comes first because QLineEdit can emit editingFinished from its own handler, and
  // listeners should find the amount up to date.
  Valider();
  QLineEdit::focusOutEvent(Event);
}

void TEditMonnaie::contextMenuEvent(QContextMenuEvent* Event) {
  QMenu* menu = createStandardContextMenu();
  // The menu's paste goes through the amount rules too.
  for (QAction* a : menu->actions())
    if (a->objectName() == "edit-paste") {
      // Drops the built-in paste connection; with both in place the text would be pasted twice,
      // once unfiltered.
      disconnect(a, nullptr, nullptr, nullptr);
      connect(a, &QAction::triggered, this, [this] { Coller(); });
    }
  // popup() returns at once, so the menu has to outlive this function and deletes itself on
  // closing.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(Event->globalPos());
}

void TEditMonnaie::changeEvent(QEvent* Event) {
  QLineEdit::changeEvent(Event);
  // Also reached when a parent widget is enabled or disabled, which does not go through
  // SetEnabled.
  if (Event->type() == QEvent::EnabledChange) Colorer();
}

// ---- TLabelMonnaie -----------------------------------------------------------------------------------------------

TLabelMonnaie::TLabelMonnaie(QWidget* Parent) : QLabel(Parent) {
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // A label does not fill its background by default, so the white set below would not show.
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  setPalette(p);
  SetMontant(Currency());
}

// Shows nothing for the empty amount when GestionVide is on, or for zero when AffZero is off. The
// display options are read at this call, so changing one later takes another SetMontant to show.
void TLabelMonnaie::SetMontant(Currency Valeur) {
  FMontant = Valeur;
  ColorerTexteMontant(*this, FMontant);
  std::string texte;
  if (!(GestionVide && FMontant == MontantVide) && !(FMontant == Currency() && !AffZero))
    texte = " " + KELFormater::Nombre(FMontant, QuatreDecimales ? ktc4Decimales
                                                 : AffCentimes   ? ktcMonnetaire
                                                                 : ktcMonnetaireSansCts) + " ";
  setText(QString::fromStdString(texte));
}

void TLabelMonnaie::paintEvent(QPaintEvent* Event) {
  QLabel::paintEvent(Event);
  if (!Bords) return;
  // Under a theme a label on a system colour or on white is framed in the theme's frame colour from then on.
  if (TEtatTheme::EstThemeActif()) {
    const TColor fond = CouleurDepuisQt(palette().color(QPalette::Window));
    if (EstCouleurSysteme(fond) || fond == clWhite) CouleurBords = clWindowFrame;
  }
  QPainter p(this);
  p.setPen(CouleurQt(CouleurBords));
  // A one-pixel pen draws the far edges at x + width and y + height; without the -1 they would
  // fall outside the label.
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

// ---- TDBEditMonnaie -------------------------------------------------------------------------------------------

TDBEditMonnaie::TDBEditMonnaie(QWidget* Parent) : TDBEdit(Parent) {
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  setMaxLength(15);
}

// With the focus, shows the field's plain text; without it, the coloured and formatted amount. A
// null field shows as empty, not as zero.
void TDBEditMonnaie::Afficher() {
  TField* f = Lien.Field();
  if (!f) {
    clear();
    return;
  }
  if (hasFocus()) {
    // Text the user has begun to change is not overwritten by a refresh from the data.
    if (!isModified()) setText(QString::fromStdString(f->Text()));
    return;
  }
  const Currency m = f->AsCurrency();
  ColorerTexteMontant(*this, m);
  setText(f->IsNull() ? QString()
                      : QString::fromStdString(KELFormater::Nombre(m, QuatreDecimales ? ktc4Decimales : ktcMonnetaire)));
}

void TDBEditMonnaie::keyPressEvent(QKeyEvent* Event) {
  const QString t = Event->text();
  // Control characters other than backspace and escape are swallowed, the clipboard's Ctrl+V, Ctrl+C and Ctrl+X
  // among them: nothing unfiltered reaches the amount.
  if (t.size() == 1 && t[0].unicode() < 32 && t[0] != QChar(8) && t[0] != QChar(27) &&
      Event->key() != Qt::Key_Return && Event->key() != Qt::Key_Enter) {
    return;
  }
  // Cents are accepted and formula mode is off: formulas belong to the overlaid calculator.
  if (!FiltrerToucheEdit(*this, Event, {isReadOnly(), QuatreDecimales, true, false})) return;
  TDBEdit::keyPressEvent(Event);
}

void TDBEditMonnaie::focusInEvent(QFocusEvent* Event) {
  TDBEdit::focusInEvent(Event);
  // The focus state has changed by now, so Afficher switches to the plain form here and back to
  // the formatted one in focusOutEvent.
  Afficher();
}

void TDBEditMonnaie::focusOutEvent(QFocusEvent* Event) {
  TDBEdit::focusOutEvent(Event);
  Afficher();
}

// ---- Calculator over a data-bound amount edit ------------------------------------------------------------

TEditMonnaieCalc::TEditMonnaieCalc(QWidget* Parent) : TEditMonnaie(Parent) { hide(); }

void TEditMonnaieCalc::showEvent(QShowEvent* Event) {
  // Covers the parent edit exactly, measured at each showing since the parent may have been
  // resized while this was hidden.
  if (parentWidget()) setGeometry(0, 0, parentWidget()->width(), parentWidget()->height());
  TEditMonnaie::showEvent(Event);
}

void TEditMonnaieCalc::keyPressEvent(QKeyEvent* Event) {
  const bool entree = Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter;
  // Read before the base handler runs, because validating a formula ends the mode.
  const bool modeOp = ModeOp();
  // A formula that cannot be computed is reported and leaves the field as it was: its 0 is no amount.
  const bool calculable =
      !entree || !modeOp || ValiderMontant(text().toStdString(), true, QuatreDecimales, GestionVide).Message.empty();
  // The base handler validates and shows the message for a bad formula; the test above was silent.
  TEditMonnaie::keyPressEvent(Event);
  if (!entree || !modeOp) return;
  if (calculable && SurValider) {
    SurValider(Montant());
  } else {
    // Closes without calling SurValider, so the bound field keeps its value.
    hide();
  }
}

// Goes straight to QLineEdit, skipping TEditMonnaie's validation: clicking elsewhere abandons the
// formula without a message.
void TEditMonnaieCalc::focusOutEvent(QFocusEvent* Event) {
  hide();
  QLineEdit::focusOutEvent(Event);
}

TDBEditMonnaieCalc::TDBEditMonnaieCalc(QWidget* Parent) : TDBEditMonnaie(Parent), FCalc(new TEditMonnaieCalc(this)) {
  FCalc->SurValider = [this](Currency Montant) { SurValider(Montant); };
}

void TDBEditMonnaieCalc::keyPressEvent(QKeyEvent* Event) {
  TDBEditMonnaie::keyPressEvent(Event);
  if (!EstToucheCalculatrice(Event->key())) return;
  FCalc->show();
  FCalc->raise();
  // Must come before the F12 below, because displaying an amount switches formula mode off.
  FCalc->SetMontant(KELChaine::ConvertirChaineEnCurr(text().toStdString()));
  QKeyEvent f12(QEvent::KeyPress, Qt::Key_F12, Qt::NoModifier);
  // Delivered synchronously, so the event can live on the stack. It is F12 even when F2 opened the
  // calculator, and it puts the overlay in formula mode.
  QApplication::sendEvent(FCalc, &f12);
  FCalc->selectAll();
  FCalc->setFocus();
}

// Writes the computed amount to the field. A negative one refused by NegInterdit leaves the field
// alone, and the calculator closes in both cases.
void TDBEditMonnaieCalc::SurValider(Currency Montant) {
  if (Montant < Currency() && NegInterdit) {
    KelMessageDlg::Afficher("Montant négatif interdit.", mtInformation, mbOKSeul);
  } else if (TField* f = Lien.Field()) {
    // The dataset must be in edit or insert state before the field is written. A TKELDataSet goes
    // through EditerEnreg; another table is put in edit unless it is already editing or inserting.
    TMemTable& t = *Lien.DataSet();
    if (auto* d = dynamic_cast<TKELDataSet*>(&t)) {
      KELBdd::EditerEnreg(*d);
    } else if (t.State() != dsEdit && t.State() != dsInsert) {
      t.Edit();
    }
    f->SetAsCurrency(Montant);
    Afficher();
  }
  FCalc->hide();
  // Comes after the hide, since hiding a focused widget makes Qt move the focus elsewhere.
  setFocus();
}

}  // namespace kel
