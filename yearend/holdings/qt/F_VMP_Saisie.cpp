// The add dialog of a security (see F_VMP_Saisie.h).
#include "yearend/holdings/qt/F_VMP_Saisie.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include "foundation/KelMessageDlg.h"
#include "yearend/holdings/AjoutVMP.h"

namespace kel {

// Creates one security from a typed category and label. showEvent empties the fields and the
// results, Valider has the input checked by ControlerAjoutVMP and then either stays open, leaves
// without creating or calls CreerVMP. The results are read after closing, and FCompteVMP serves
// for a single showing.
TFormVMP_Saisie::TFormVMP_Saisie(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormVMP_Saisie");
  setWindowTitle(QStringLiteral("Ajout de valeur mobilière de placement"));
  auto* grille = new QGridLayout(this);
  EditCategorie = new QLineEdit(this);
  EditCategorie->setObjectName("EditCategorie");
  EditCategorie->setMaxLength(32);
  EditCategorie->setStyleSheet("QLineEdit { background-color: rgb(255, 255, 128); }");
  EditLibelle = new QLineEdit(this);
  EditLibelle->setObjectName("EditLibelle");
  EditLibelle->setMaxLength(64);
  grille->addWidget(new QLabel(QStringLiteral("Catégorie"), this), 0, 0);
  grille->addWidget(EditCategorie, 0, 1);
  grille->addWidget(new QLabel(QStringLiteral("Libellé"), this), 1, 0);
  grille->addWidget(EditLibelle, 1, 1);
  auto* boutons = new QHBoxLayout();
  BitBtnOK = new QPushButton(QStringLiteral("&OK"), this);
  BitBtnOK->setObjectName("BitBtnOK");
  BitBtnOK->setDefault(true);
  BitBtnAnnuler = new QPushButton(QStringLiteral("A&nnuler"), this);
  BitBtnAnnuler->setObjectName("BitBtnAnnuler");
  boutons->addStretch();
  boutons->addWidget(BitBtnOK);
  boutons->addWidget(BitBtnAnnuler);
  grille->addLayout(boutons, 2, 0, 1, 2);
  // The category is typed in upper case.
  connect(EditCategorie, &QLineEdit::textEdited, this, [this](const QString& Texte) {
    // setText sends the cursor to the end, so its position is put back: a "b" typed inside "AC"
    // gives "ABC" with the cursor still after the B. setText does not emit textEdited, so this
    // does not call itself.
    const int curseur = EditCategorie->cursorPosition();
    EditCategorie->setText(Texte.toUpper());
    EditCategorie->setCursorPosition(curseur);
  });
  connect(BitBtnOK, &QPushButton::clicked, this, &TFormVMP_Saisie::Valider);
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

void TFormVMP_Saisie::showEvent(QShowEvent* Event) {
  TKELForm::showEvent(Event);
  // A dialog shown again starts blank and without the former result. FCompteVMP is left alone
  // here, since the caller has already set it.
  EditCategorie->clear();
  EditLibelle->clear();
  FCategorie.clear();
  FLibelle.clear();
  FCodeVMP = 0;
  EditCategorie->setFocus();
}

// The title bar alone does not close the form; the buttons and Escape do.
void TFormVMP_Saisie::closeEvent(QCloseEvent* Event) {
  if (FermetureParResultat()) TKELForm::closeEvent(Event);
  else Event->ignore();
}

void TFormVMP_Saisie::done(int Resultat) {
  // The account is dropped on the way out so that it cannot pass to the next security. Valider
  // calls CreerVMP before done, while it is still there.
  FCompteVMP.clear();
  TKELForm::done(Resultat);
}

void TFormVMP_Saisie::Valider() {
  std::string categorie = EditCategorie->text().toStdString();
  std::string libelle = EditLibelle->text().toStdString();
  const TControleAjoutVMP c = ControlerAjoutVMP(categorie, libelle);
  switch (c) {
    case TControleAjoutVMP::CategorieVide:
    case TControleAjoutVMP::LibelleVide:
      KelMessageDlg::Afficher(MessageAjoutVMP(c), mtWarning, mbOKSeul);
      (c == TControleAjoutVMP::CategorieVide ? EditCategorie : EditLibelle)->setFocus();
      return;
    case TControleAjoutVMP::CategorieExistante:
      if (KelMessageDlg::Afficher(MessageAjoutVMP(c), mtConfirmation, mbYesNo, 0) == mrYes) {
        done(QDialog::Rejected);
      } else {
        EditCategorie->setFocus();
      }
      return;
    case TControleAjoutVMP::Accepte:
      break;
  }
  // The results are filled only once CreerVMP has returned; if it throws, they stay as showEvent
  // emptied them.
  FCodeVMP = CreerVMP(categorie, libelle, FCompteVMP);
  FCategorie = categorie;
  FLibelle = libelle;
  done(QDialog::Accepted);
}

}  // namespace kel
