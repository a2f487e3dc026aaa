// The transfer window of entry lines (see the header).
#include "entries/forms/qt/F_TrfImputation.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "foundation/KELChaine.h"
#include "entries/forms/qt/OutilsFormesQt.h"
#include "entries/forms/qt/RechercheCompteQt.h"
#include "ui/KELModal.h"
#include "accounting/qt/EditCompte.h"

namespace kel {

TFormTrfImputation::TFormTrfImputation(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormTrfImputation");
  setWindowTitle("Transfert d'imputation");
  auto* principal = new QVBoxLayout(this);
  auto* grille = new QGridLayout();
  grille->addWidget(new QLabel("Numéro de compte", this), 0, 0);
  EditCompte = new TEditCompte(this);
  EditCompte->setToolTip("Recherche d'un Compte...");
  grille->addWidget(EditCompte, 0, 1);
  BoutonRechercheCompte = new TBoutonRechercheCompte(this);
  BoutonRechercheCompte->EditCptCode = EditCompte;
  grille->addWidget(BoutonRechercheCompte, 0, 2);
  grille->addWidget(new QLabel("Libellé", this), 1, 0);
  LabelLibelle = new QLabel(this);
  grille->addWidget(LabelLibelle, 1, 1);
  principal->addLayout(grille);
  LabelRacines = new QLabel("Attention, les racines des deux comptes ne correspondent pas !", this);
  LabelRacines->setStyleSheet("color: red");
  LabelRacines->hide();
  principal->addWidget(LabelRacines);
  principal->addLayout(formesqt::PiedOKAnnuler(this, BtnOK, BtnAnnuler, "A&nnuler"));

  // The code is trimmed in the field itself when the user leaves it, then the heading and the
  // warning are computed again.
  EditCompte->OnExit = [this] {
    EditCompte->SetTexte(Trim(EditCompte->Texte()));
    ActualiserCompte();
  };
  // textChanged also fires when the program sets the text, so the heading follows a code put in by
  // other means than typing.
  connect(EditCompte, &QLineEdit::textChanged, this, [this] { ActualiserCompte(); });
  connect(BoutonRechercheCompte, &QPushButton::clicked, this, [this] {
    BoutonRechercheCompte->Rechercher();
    ActualiserCompte();
  });
  connect(BtnOK, &QPushButton::clicked, this, [this] { Valider(); });
}

TFormTrfImputation::~TFormTrfImputation() = default;

// Refreshed at each showing, because the lines to move are set from outside without any text
// event, and the root warning depends on their origin account.
void TFormTrfImputation::showEvent(QShowEvent* Event) {
  TKELForm::showEvent(Event);
  ActualiserCompte();
  EditCompte->setFocus();
}

// An empty code, a closed table or an unknown account gives a blank heading. Locate works on the
// data module's own COMPTE table, so a successful search moves that table's current row.
void TFormTrfImputation::ActualiserCompte() {
  const std::string cible = Trim(EditCompte->Texte());
  TKELTable& comptes = *DataModuleBDDCompta().TableCOMPTE();
  LabelLibelle->setText(!cible.empty() && comptes.Active() && comptes.Locate("CPT_CODE", {Variant(cible)}, {})
                            ? QString::fromStdString(comptes.FieldByName("CPT_LIB").AsString())
                            : QString());
  LabelRacines->setVisible(TTransfertImputation::RacinesDifferentes(FTransfert.CompteOrigine(), cible));
}

// A transfer done and one stopped for too many lines both close the window as accepted; a refusal
// keeps it open with the focus on the account.
void TFormTrfImputation::Valider() {
  switch (FTransfert.Valider(*EditCompte, nullptr)) {
    case TTransfertImputation::trTransfere:
    case TTransfertImputation::trTropDeLignes: accept(); break;
    case TTransfertImputation::trRefuse: EditCompte->setFocus(); break;
  }
}

int TFormTrfImputation::ShowModal() {
  TFormeModaleQt forme(*this);
  return KELModal::Executer(forme);
}

}  // namespace kel
