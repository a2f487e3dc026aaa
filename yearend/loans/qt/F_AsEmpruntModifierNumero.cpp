/*
 * Builds the renumbering dialog and keeps its OK button in step with what is typed. Preparer()
 * stores the old number and resets the field; after that each text change passes through the
 * textChanged handler, which puts the text in upper case and calls RafraichirOK(). The caller
 * reads NouveauNumero() after AfficherFeuille() returns true, while the dialog object still
 * exists.
 */
#include "yearend/loans/qt/F_AsEmpruntModifierNumero.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/ElementsDialogue.h"
#include "ui/qt/ToucheCodeQt.h"

namespace kel {

TFormAsEmpruntModifierNumero::TFormAsEmpruntModifierNumero(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormAsEmpruntModifierNumero");
  auto* ancien = new QGroupBox(QString::fromUtf8("Ancien numéro :"), this);
  LabelAncienNumero = new QLabel(ancien);
  LabelAncienNumero->setObjectName("LabelAncienNumero");
  (new QVBoxLayout(ancien))->addWidget(LabelAncienNumero);
  auto* nouveau = new QGroupBox(QString::fromUtf8("Nouveau numéro :"), this);
  EditNumero = new QLineEdit(nouveau);
  EditNumero->setObjectName("EditNumero");
  EditNumero->setMaxLength(40);
  // Sends the field's events through eventFilter() below, where its keys are filtered.
  EditNumero->installEventFilter(this);
  (new QVBoxLayout(nouveau))->addWidget(EditNumero);
  QHBoxLayout* boutons = LigneOkAnnuler(this, BitBtnOK, BitBtnAnnuler, "&Annuler", "BitBtnOK", "BitBtnAnnuler");
  auto* page = new QVBoxLayout(this);
  page->addWidget(ancien);
  page->addWidget(nouveau);
  page->addLayout(boutons);
  connect(EditNumero, &QLineEdit::textChanged, this, [this] {
    // Upper case, the cursor kept.
    const int position = EditNumero->cursorPosition();
    // setText() moves the cursor to the end and emits textChanged again. The nested call finds the
    // text already in upper case and stops there, so the recursion is one level deep; the
    // comparison is what ends it.
    const QString haut = EditNumero->text().toUpper();
    if (haut != EditNumero->text()) {
      EditNumero->setText(haut);
      EditNumero->setCursorPosition(position);
    }
    RafraichirOK();
  });
  connect(BitBtnOK, &QPushButton::clicked, this, [this] { accept(); });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { reject(); });
}

void TFormAsEmpruntModifierNumero::Preparer(const std::string& Numero, const std::string& TypeFinancement) {
  FAncien = Numero;
  // The match is exact, letter case included; any other value gets the loan title.
  const char* titre = TypeFinancement == "CreditBail"           ? "Modification du numéro d'un crédit-bail"
                      : TypeFinancement == "Locationfinanciere" ? "Modification du numéro d'une location financière"
                                                                : "Modification du numéro d'un emprunt";
  setWindowTitle(QString::fromUtf8(titre));
  LabelAncienNumero->setText(QString::fromStdString(Numero));
  EditNumero->clear();
  EditNumero->setFocus();
  // Needed even after clear(), which emits no textChanged when the field was already empty; the
  // button would otherwise keep a state worked out for another old number.
  RafraichirOK();
}

bool TFormAsEmpruntModifierNumero::AfficherFeuille(const std::string& Numero, const std::string& TypeFinancement) {
  Preparer(Numero, TypeFinancement);
  return ExecuterModal(*this) == mrOk;
}

std::string TFormAsEmpruntModifierNumero::NouveauNumero() const { return Trim(EditNumero->text().toStdString()); }

void TFormAsEmpruntModifierNumero::RafraichirOK() {
  const std::string n = NouveauNumero();
  // The comparison uses the trimmed text: with old number "EMP01", a pasted "EMP01 " leaves the
  // button disabled.
  BitBtnOK->setEnabled(!n.empty() && n != FAncien);
}

bool TFormAsEmpruntModifierNumero::eventFilter(QObject* Objet, QEvent* Event) {
  // True stops the event here, so a key that the filter has handled does not reach the field.
  if (Objet == EditNumero && FiltrerToucheCode(*EditNumero, Event)) return true;
  return TKELForm::eventFilter(Objet, Event);
}

}  // namespace kel
