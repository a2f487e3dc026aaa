// The company-access login window (see F_AccesEntreprise.h).
#include "dossier/web/qt/F_AccesEntreprise.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QVBoxLayout>

#include "foundation/KelMessageDlg.h"
#include "ui/KELModal.h"
#include "ui/qt/ElementsDialogue.h"

namespace kel {

namespace {

// Rewrites an edit's text by the typing rule, the cursor kept in place.
void AppliquerSaisie(QLineEdit* Edit, std::string (*Regle)(const std::string&)) {
  const QString avant = Edit->text();
  const QString apres = QString::fromStdString(Regle(avant.toStdString()));
  // Besides saving work, this keeps the cursor and the undo history, which setText would reset on
  // every key.
  if (apres == avant) return;
  // The cursor moves back by the number of spaces dropped to its left. In "AB CD" with the cursor
  // at 4, after the C, one space precedes it, so it goes to 3 in "ABCD", still after the C.
  const int curseur = Edit->cursorPosition() - static_cast<int>(avant.left(Edit->cursorPosition()).count(' '));
  Edit->setText(apres);
  Edit->setCursorPosition(std::min(std::max(curseur, 0), static_cast<int>(apres.size())));
}

}  // namespace

TFormAccesEntreprise::TFormAccesEntreprise(TAccesEntreprise& Logique, QWidget* Parent)
    : TFicheMacro(Parent), FLogique(Logique) {
  setObjectName("FormAccesEntreprise");
  setWindowTitle("Login");
  EditLogin = new QLineEdit(this);
  EditLogin->setObjectName("EditLogin");
  EditMDP = new QLineEdit(this);
  EditMDP->setObjectName("EditMDP");
  EditMDP->setEchoMode(QLineEdit::Password);
  EditMDP->setMaxLength(static_cast<int>(TAccesEntreprise::LongueurMaxMotDePasse));
  // textEdited is raised by the user's typing and not by setText, so the rewrite in
  // AppliquerSaisie does not call itself again.
  connect(EditLogin, &QLineEdit::textEdited, this, [this] { AppliquerSaisie(EditLogin, &TAccesEntreprise::SaisieLogin); });
  connect(EditMDP, &QLineEdit::textEdited, this,
          [this] { AppliquerSaisie(EditMDP, &TAccesEntreprise::SaisieMotDePasse); });

  QHBoxLayout* boutons = LigneOkAnnuler(this, BitBtnOk, BitBtnAnnuler, "&Annuler", "BitBtnOk", "BitBtnAnnuler");
  connect(BitBtnOk, &QPushButton::clicked, this, [this] { BitBtnOkClick(); });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { reject(); });

  auto* champs = new QFormLayout;
  champs->addRow("Login", EditLogin);
  champs->addRow("Mot de passe", EditMDP);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(champs);
  principal->addLayout(boutons);
  setFixedSize(300, 130);
  ApresCreation();
}

void TFormAccesEntreprise::showEvent(QShowEvent* Event) {
  TFicheMacro::showEvent(Event);
  // A spontaneous event comes from the window system, for instance when a minimised window is
  // restored. Going on would wipe what the user had typed and call Afficher again.
  if (Event->spontaneous()) return;
  FLogique.Afficher();
  EditLogin->clear();
  EditMDP->clear();
  EditLogin->setFocus();
}

// Both edits are emptied after each attempt, whatever its outcome. A result other than mrOk or
// mrCancel leaves the window open for another try.
void TFormAccesEntreprise::BitBtnOkClick() {
  FLogique.SetLogin(EditLogin->text().toStdString());
  FLogique.SetMotDePasse(EditMDP->text().toStdString());
  FLogique.AuthenticationLogin();
  EditLogin->clear();
  EditMDP->clear();
  if (FLogique.ModalResult() == mrOk)
    accept();
  else if (FLogique.ModalResult() == mrCancel)
    reject();
  else
    EditLogin->setFocus();
}

int TFormAccesEntreprise::ShowModal() {
  TFormeModaleQt forme(*this);
  // Anything but acceptance, closing the window by its frame included, comes back as mrCancel.
  return KELModal::Executer(forme) == QDialog::Accepted ? mrOk : mrCancel;
}

void InstallerFenetreAccesEntreprise() {
  DefinirFenetreLoginAccesEntreprise([](TAccesEntreprise& Logique) {
    // A new window is built for each login and destroyed on return; what has to last is kept in
    // Logique.
    TFormAccesEntreprise fenetre(Logique);
    return fenetre.ShowModal();
  });
}

}  // namespace kel
