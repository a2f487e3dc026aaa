// The portal VAT returns window (see F_RecupTva.h).
#include "vat/qt/F_RecupTva.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QVBoxLayout>

#include "data/KELBdd.h"
#include "data/KELListesDonnees.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "foundation/log/EGestion.h"
#include "ui/KELModal.h"
#include "foundation/KelMessageDlg.h"
#include "vat/returns/ConnexionSCRAP.h"

namespace kel {

namespace {

// Builds and runs the modal window that fetches the filed VAT returns. The constructor links the
// login edit to its field in the parameters table, and a showing of the window refreshes the SIREN
// and the login. OK first saves the login, then calls RecupererDeclarationsTVA and keeps the
// answer in FJsonTVA. ObtenirJSONTva wraps the whole for a caller and hands the answer over when
// the window was accepted.
QLineEdit* EditDate(QWidget* Parent, const char* Nom) {
  auto* e = new QLineEdit(Parent);
  e->setObjectName(Nom);
  // The separators of the mask stay in text(), so a date left blank reads "//" and not an empty
  // text.
  e->setInputMask("99/99/9999;_");
  return e;
}

}  // namespace

TFormRecupTva::TFormRecupTva(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormRecupTva");
  setWindowTitle("Récupération des déclarations de TVA déposées sur impots.gouv.fr");
  FTableParametre = KELBdd::CreerTable("DB_D_COMPTA", NomTableParametre("DB_D_COMPTA"), "PrimaryKey", false, mcComplet);
  FTableParametre->SetName("TableParametre");
  AjouterTable(*FTableParametre);
  FSourceParametre.SetDataSet(FTableParametre.get());

  LabelSiren = new QLabel("Siren: ", this);
  LabelSiren->setObjectName("LabelSiren");
  LabelConnexion = new QLabel("Connexion", this);
  LabelConnexion->setObjectName("LabelConnexion");
  EditIdentifiantDGFIP = new TDBEdit(this);
  EditIdentifiantDGFIP->setObjectName("EditIdentifiantDGFIP");
  EditIdentifiantDGFIP->Lien.SetDataSource(&FSourceParametre);
  EditIdentifiantDGFIP->Lien.SetDataField("PAR_LOG_SCRAP");
  EditMotDePasseDGFIP = new TEditMDP(this);
  EditMotDePasseDGFIP->setObjectName("EditMotDePasseDGFIP");
  EditDateDebut = EditDate(this, "EditDateDebut");
  EditDateFin = EditDate(this, "EditDateFin");
  BitBtnOk = new QPushButton("&Ok", this);
  BitBtnOk->setObjectName("BitBtnOk");
  BitBtnOk->setDefault(true);
  BitBtnFermer = new QPushButton("F&ermer", this);
  BitBtnFermer->setObjectName("BitBtnFermer");
  connect(BitBtnOk, &QPushButton::clicked, this, [this] { BitBtnOkClick(); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { reject(); });

  auto* champs = new QFormLayout;
  champs->addRow(LabelSiren);
  champs->addRow(LabelConnexion);
  champs->addRow("Identifiant DGFIP :", EditIdentifiantDGFIP);
  champs->addRow("Mot de passe DGFIP :", EditMotDePasseDGFIP);
  champs->addRow("Date début période :", EditDateDebut);
  champs->addRow("Date fin période :", EditDateFin);
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  boutons->addWidget(BitBtnOk);
  boutons->addWidget(BitBtnFermer);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(champs);
  principal->addLayout(boutons);
  ApresCreation();
}

// The edit is a child widget, destroyed with the QWidget base after the members of this class.
// Detaching it here keeps it from pointing to FSourceParametre once that is gone.
TFormRecupTva::~TFormRecupTva() { EditIdentifiantDGFIP->Lien.SetDataSource(nullptr); }

void TFormRecupTva::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  // The window system sends such events too, for instance when a minimised window comes back;
  // FormShow would then pull the focus to the login again.
  if (Event->spontaneous()) return;
  FormShow();
}

void TFormRecupTva::FormShow() {
  LabelSiren->setText(QString::fromStdString("Siren: " + DataModuleBDDCommun().EnregDossier().DOS_SIREN));
  EditIdentifiantDGFIP->Afficher();
  EditIdentifiantDGFIP->setFocus();
}

void TFormRecupTva::BitBtnOkClick() {
  // The edit writes its field when it loses the focus: a click on OK may come first. The field, once written,
  // holds the login.
  std::string identifiant = EditIdentifiantDGFIP->text().toStdString();
  if (FTableParametre->Active()) {
    // A login that was not touched is not written again, and clearing the flag stops the same text
    // from counting as a change at the next click.
    if (EditIdentifiantDGFIP->isModified()) {
      EditIdentifiantDGFIP->Lien.Ecrire(identifiant);
      EditIdentifiantDGFIP->setModified(false);
    }
    // Read back after the write, so that the login sent is the one stored.
    if (const TField* f = EditIdentifiantDGFIP->Lien.Field()) identifiant = f->AsString();
    Valider(*FTableParametre);
    // The dossier's parameters as the rest of the program reads them.
    if (TKELTable* parametre = DataModuleBDDCompta().TablePARAMETRE()) KELBdd::RafraichirTables({parametre});
  }
  // On an EGestion the window stays open with its entries and FJsonTVA keeps its earlier value.
  // The login has already been saved by then.
  try {
    FJsonTVA = RecupererDeclarationsTVA(identifiant, EditMotDePasseDGFIP->Valeur(), EditDateDebut->text().toStdString(),
                                        EditDateFin->text().toStdString());
  } catch (const EGestion& e) {
    KelMessageDlg::Afficher(e.what(), mtWarning, mbOKSeul);
    EditDateDebut->setFocus();
    return;
  }
  // Cleared once the fetch has succeeded; after a failure the password stays typed for another
  // try.
  EditMotDePasseDGFIP->SetValeur(std::string());
  accept();
}

std::string TFormRecupTva::ObtenirJSONTva() {
  TFormRecupTva fenetre;
  TFormeModaleQt forme(fenetre);
  if (KELModal::Executer(forme) != QDialog::Accepted) return std::string();
  // Returned as a copy: the text behind JsonTVA() goes away with the window at the end of this
  // call.
  return fenetre.JsonTVA();
}

}  // namespace kel
