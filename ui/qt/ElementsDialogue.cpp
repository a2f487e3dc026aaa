/*
 * Builds the parts that dialogs share and hands them back to the caller: a button row, a button
 * box wired to its dialog and a titled memo. The key filter stands apart: it returns true to
 * swallow a key and false to let the edit type it.
 */
#include "ui/qt/ElementsDialogue.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/KELChaine.h"

namespace kel {

QHBoxLayout* LigneOkAnnuler(QWidget* Parent, QPushButton*& Ok, QPushButton*& Annuler, const char* TexteAnnuler,
                            const char* NomOk, const char* NomAnnuler, const char* TexteOk) {
  Ok = new QPushButton(QString::fromUtf8(TexteOk), Parent);
  if (NomOk != nullptr) Ok->setObjectName(NomOk);
  Ok->setDefault(true);
  Annuler = new QPushButton(QString::fromUtf8(TexteAnnuler), Parent);
  if (NomAnnuler != nullptr) Annuler->setObjectName(NomAnnuler);
  // The row has no parent yet: the caller must put it in a layout, while the buttons already
  // belong to Parent.
  auto* ligne = new QHBoxLayout;
  ligne->addStretch();
  ligne->addWidget(Ok);
  ligne->addWidget(Annuler);
  return ligne;
}

bool FiltrerToucheCode(QLineEdit* Edit, QObject* Objet, QEvent* Event) {
  if (Objet != Edit || Event->type() != QEvent::KeyPress) return false;
  const QString t = static_cast<QKeyEvent*>(Event)->text();
  // Arrows, Backspace and Enter give no text or a control character, and so go on to the edit.
  if (t.size() != 1 || !t[0].isPrint()) return false;
  char32_t c = t[0] == ' ' ? U'_' : t[0].unicode();
  KELChaine::CaracteresCodeAutorise(c, false, false);
  if (c == 0) return true;
  // An unchanged character is left to the edit's own typing. A space became "_" above, so it
  // differs and is inserted below, replacing a selection as typing would.
  if (c == static_cast<char32_t>(t[0].unicode())) return false;
  Edit->insert(QString(QChar(char16_t(c))));
  return true;
}

QDialogButtonBox* BoutonsDialogue(QDialog* Fenetre, const char* TexteAnnuler) {
  auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Fenetre);
  if (TexteAnnuler != nullptr) boutons->button(QDialogButtonBox::Cancel)->setText(QString::fromUtf8(TexteAnnuler));
  QObject::connect(boutons, &QDialogButtonBox::accepted, Fenetre, &QDialog::accept);
  QObject::connect(boutons, &QDialogButtonBox::rejected, Fenetre, &QDialog::reject);
  return boutons;
}

QWidget* PanneauFiltreMots(QWidget* Parent, QPlainTextEdit*& Memo, int Hauteur) {
  auto* panneau = new QWidget(Parent);
  auto* filtre = new QVBoxLayout(panneau);
  filtre->addWidget(new QLabel("Contenant les mots :", panneau));
  Memo = new QPlainTextEdit(panneau);
  Memo->setObjectName("MemoFiltre");
  Memo->setFixedHeight(Hauteur);
  filtre->addWidget(Memo);
  return panneau;
}

}  // namespace kel
