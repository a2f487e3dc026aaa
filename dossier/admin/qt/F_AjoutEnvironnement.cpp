// The new-environment dialog.
#include "dossier/admin/qt/F_AjoutEnvironnement.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "dossier/admin/GestionEnvironnements.h"
#include "foundation/KelMessageDlg.h"

namespace kel {

TFormAjoutEnvironnement::TFormAjoutEnvironnement(QWidget* Parent) : QDialog(Parent) {
  setWindowTitle(QString::fromUtf8("Ajout d'un environnement"));
  auto* grille = new QGridLayout;
  EditNom = new QLineEdit(this);
  EditProgrammes = new QLineEdit(this);
  EditRacine = new QLineEdit(this);
  EditRacine->setToolTip(QString::fromUtf8("Répertoire racine des communs, de comptabilité/immobilisation et paie."));
  LabelProgrammes = new QLabel(QString::fromUtf8("Répertoire des programmes"), this);
  BtnProgrammes = new QPushButton("...", this);
  BtnRacine = new QPushButton("...", this);
  grille->addWidget(new QLabel("Nom", this), 0, 0);
  grille->addWidget(EditNom, 0, 1, 1, 2);
  grille->addWidget(LabelProgrammes, 1, 0);
  grille->addWidget(EditProgrammes, 1, 1);
  grille->addWidget(BtnProgrammes, 1, 2);
  grille->addWidget(new QLabel(QString::fromUtf8("Répertoire racine des données"), this), 2, 0);
  grille->addWidget(EditRacine, 2, 1);
  grille->addWidget(BtnRacine, 2, 2);
  BtnOk = new QPushButton("&Ok", this);
  BtnAnnuler = new QPushButton("&Annuler", this);
  // Enter in a field then presses "&Ok" and goes through Valider like a click.
  BtnOk->setDefault(true);
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  boutons->addWidget(BtnOk);
  boutons->addWidget(BtnAnnuler);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(grille);
  principal->addLayout(boutons);
  // Linked to Valider and not to accept, so that a refused entry leaves the dialog open with what
  // was typed.
  connect(BtnOk, &QPushButton::clicked, this, [this] { Valider(); });
  connect(BtnAnnuler, &QPushButton::clicked, this, &QDialog::reject);
  connect(BtnProgrammes, &QPushButton::clicked, this, [this] { ChoisirRepertoire(EditProgrammes, QString()); });
  connect(BtnRacine, &QPushButton::clicked, this,
          [this] { ChoisirRepertoire(EditRacine, QString::fromUtf8("Choix du répertoire racine des données")); });
}

// Runs at each ShowModal, so one dialog object can serve several times. The result getters read
// the fields directly: the caller must use them before showing the dialog again.
void TFormAjoutEnvironnement::Preparer() {
  EditNom->clear();
  EditProgrammes->clear();
  EditRacine->clear();
  if (EstRepSpecProgrammesAffiche) {
    LabelProgrammes->setText(QString::fromUtf8("Répertoire spécifique des programmes"));
    EditProgrammes->setText(QString::fromStdString(RepSpecProgrammes));
  } else {
    LabelProgrammes->setText(QString::fromUtf8("Répertoire des programmes"));
  }
  // The specific folder is imposed by the caller: the field and its button are locked together,
  // otherwise the folder could still be changed through the chooser.
  EditProgrammes->setEnabled(!EstRepSpecProgrammesAffiche);
  BtnProgrammes->setEnabled(!EstRepSpecProgrammesAffiche);
}

void TFormAjoutEnvironnement::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  // The focus is put back on the name at each display, as a reused dialog would keep it where it
  // was last.
  EditNom->setFocus();
}

int TFormAjoutEnvironnement::ShowModal() {
  Preparer();
  return exec();
}

void TFormAjoutEnvironnement::ChoisirRepertoire(QLineEdit* Edit, const QString& Titre) {
  // The chooser starts from the folder already typed. Cancelling returns an empty string, and the
  // field then keeps its text.
  const QString choisi = QFileDialog::getExistingDirectory(this, Titre, Edit->text());
  if (!choisi.isEmpty()) Edit->setText(choisi);
}

void TFormAjoutEnvironnement::Valider() {
  // The flag goes along with the values, so the rules know whether the programs folder was typed
  // or imposed.
  const std::optional<TRefusSaisie> refus =
      TGestionEnvironnements::VerifierAjout(Nom(), RepProgrammes(), RacineDonnees(), EstRepSpecProgrammesAffiche);
  if (!refus) {
    accept();
    return;
  }
  KelMessageDlg::Afficher(refus->Message, mtWarning, mbOKSeul);
  // The message comes first, so the focus lands in the field once the box is closed. A field name
  // other than "Nom" or "Programmes" leads to the data root.
  QLineEdit* champ = refus->Champ == "Nom" ? EditNom : refus->Champ == "Programmes" ? EditProgrammes : EditRacine;
  champ->setFocus();
}

}  // namespace kel
