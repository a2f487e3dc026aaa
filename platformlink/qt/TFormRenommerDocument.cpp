/*
 * Asks for a basket document's new name and hands it to RenommerDocumentPaniere, which does the
 * renaming. AfficherFeuille has to come first: it sets the basket and document pointers the other
 * methods work on. Neither is owned here, so both must outlive the modal run.
 */
#include "platformlink/qt/TFormRenommerDocument.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "foundation/KELFichier.h"
#include "foundation/KelMessageDlg.h"
#include "platformlink/U_KELPaniere.h"
#include "platformlink/U_VisuPaniere.h"

namespace kel {

TFormRenommerDocument::TFormRenommerDocument(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormRenommerDocument");
  setWindowTitle("Renommer le document");
  auto* principal = new QVBoxLayout(this);
  auto* groupe = new QGroupBox("Nom du document");
  auto* ligne = new QVBoxLayout(groupe);
  EditNom = new QLineEdit;
  EditNom->setObjectName("EditNom");
  ligne->addWidget(EditNom);
  principal->addWidget(groupe);
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  BoutonValider = new QPushButton("&Valider");
  BoutonAnnuler = new QPushButton("&Annuler");
  boutons->addWidget(BoutonValider);
  boutons->addWidget(BoutonAnnuler);
  principal->addLayout(boutons);
  // Enter in the edit reaches the dialog, which clicks its default button: the one path of a rename.
  BoutonValider->setDefault(true);
  connect(BoutonValider, &QPushButton::clicked, this, [this] { Valider(); });
  connect(BoutonAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });
  resize(380, 120);
}

int TFormRenommerDocument::AfficherFeuille(TKELPaniere& KELPaniere, int64_t IdDocument) {
  FKELPaniere = &KELPaniere;
  FDocument = KELPaniere.Document(IdDocument);
  // An unknown id gives null, and a document without a local file is refused as well, before any
  // dialog appears.
  if (!FDocument || FDocument->CheminFic().empty()) {
    KelMessageDlg::Afficher("Le document sélectionné est invalide.", mtWarning, mbOKSeul);
    return mrCancel;
  }
  EditNom->setText(QString::fromStdString(KELFichier::ExtraireNomSansExtension(FDocument->Nom())));
  // The whole name is selected, so that typing replaces it at once.
  EditNom->selectAll();
  EditNom->setFocus();
  return ExecuterModal(*this);
}

// False has two meanings: an unchanged name has already closed the dialog as cancelled, while any
// other outcome leaves it open for another try.
bool TFormRenommerDocument::RenommerDocument() {
  if (!FKELPaniere || !FDocument) return false;
  switch (RenommerDocumentPaniere(*FKELPaniere, *FDocument, EditNom->text().toStdString())) {
    case rnRenomme: return true;
    case rnInchange: done(mrCancel); return false;
    default: return false;
  }
}

// done is called on true only; after an unchanged name the dialog has already ended with mrCancel,
// which mrOk must not replace.
void TFormRenommerDocument::Valider() {
  if (RenommerDocument()) done(mrOk);
}

}  // namespace kel
