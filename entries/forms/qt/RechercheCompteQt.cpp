// The account search button and the account pick window (see the header).
#include "entries/forms/qt/RechercheCompteQt.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "data/KELBdd.h"
#include "entries/forms/qt/OutilsFormesQt.h"
#include "foundation/KelMessageDlg.h"
#include "ui/KELModal.h"
#include "ui/qt/ChoixEnreg.h"
#include "accounting/qt/EditCompte.h"

namespace kel {

// The table is created here but opened only by Rechercher. Its filter reads Cycle and
// OnFilterRecord when a record is tested, so the caller may set them after construction;
// OnFilterRecord receives the button's verdict and may overturn it either way.
TBoutonRechercheCompte::TBoutonRechercheCompte(QWidget* Parent) : QPushButton("...", Parent) {
  setFixedSize(21, 21);
  setToolTip("Recherche d'un Compte...");
  setAutoDefault(false);
  FTable = KELBdd::CreerTable("DB_D_COMPTA", "COMPTE", "PrimaryKey", false, mcComplet);
  FSource.SetDataSet(FTable.get());
  FTable->SetOnFilterRecord([this](TMemTable& DataSet, bool& Accepte) {
    Accepte = FFiltre.Accepter(DataSet.FieldByName("CPT_CODE").AsString(), DataSet.FieldByName("CPT_COL").AsBoolean(),
                               Cycle, &FCycles);
    if (OnFilterRecord) OnFilterRecord(DataSet, Accepte);
  });
}

TBoutonRechercheCompte::~TBoutonRechercheCompte() = default;

// Runs the caller's veto, prepares the filter, places the cursor and opens the chooser. On cancel
// CptCode keeps the text taken from the edit, and neither the edit nor the label changes.
void TBoutonRechercheCompte::Rechercher() {
  bool continuer = true;
  if (SurAvantClickEvnt) SurAvantClickEvnt(continuer);
  if (!continuer) return;
  FFiltre.PreparerRecherche();
  if (EditCptCode != nullptr) CptCode = EditCptCode->text().toStdString();
  if (Cycle != '\0') FCycles.ChargerCycle(std::string(1, Cycle));
  if (FTable->Active()) FTable->Close();
  FTable->Open();
  FTable->SetFiltered(true);
  // Every field is hidden first, so the chooser shows just the code and the label made visible
  // below.
  for (int i = 0; i < FTable->FieldCount(); ++i) FTable->Fields()[i]->SetVisible(false);
  TField& code = FTable->FieldByName("CPT_CODE");
  TField& libelle = FTable->FieldByName("CPT_LIB");
  code.SetVisible(true);
  code.SetDisplayLabel("Compte");
  code.SetDisplayWidth(20);
  libelle.SetVisible(true);
  libelle.SetDisplayLabel("Intitulé");
  libelle.SetDisplayWidth(51);
  FTable->First();
  if (!CptCode.empty()) {
    // Stops on the first accepted row whose code starts with the text: "401" can stop on
    // "4010001". When nothing matches, the cursor returns to the first row instead of staying past
    // the end.
    for (; !FTable->Eof(); FTable->Next())
      if (FTable->FieldByName("CPT_CODE").AsString().starts_with(CptCode)) break;
    if (FTable->Eof()) FTable->First();
  }
  TChoixEnreg choix;
  choix.DataSource = &FSource;
  choix.Titre = "Sélection";
  choix.NomChamp = RechercheParLib ? "CPT_LIB" : "CPT_CODE";
  choix.PremierEnreg = false;
  choix.ColonneAvancee = RechercheParLib ? 0 : 1;
  // By label the label comes first.
  if (RechercheParLib) choix.OrdreColonnes = {"CPT_LIB", "CPT_CODE"};
  FClickOk = choix.Executer();
  if (FClickOk) {
    // The choice is read from the table's current record, the one the chooser leaves selected.
    CptCode = FTable->FieldByName("CPT_CODE").AsString();
    CptLib = FTable->FieldByName("CPT_LIB").AsString();
    if (EditCptCode != nullptr) EditCptCode->setText(QString::fromStdString(CptCode));
    if (LabelCptLib != nullptr) LabelCptLib->setText(QString::fromStdString(CptLib));
  }
}

// The OK button starts disabled because textChanged reports only later changes. It needs two
// characters: "4" leaves it off, "40" turns it on.
TFormSaisieCpt::TFormSaisieCpt(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormSaisieCpt");
  setWindowTitle("Sélection de compte");
  auto* principal = new QVBoxLayout(this);
  LabelTiers = new QLabel(this);
  LabelTiers->setWordWrap(true);
  LabelTiers->hide();
  principal->addWidget(LabelTiers);
  auto* ligne = new QHBoxLayout();
  EditCompte = new TEditCompte(this);
  EditCompte->setStyleSheet("background-color: #FFFFE1");
  BoutonRechercheCompte = new TBoutonRechercheCompte(this);
  BoutonRechercheCompte->EditCptCode = EditCompte;
  ligne->addWidget(EditCompte, 1);
  ligne->addWidget(BoutonRechercheCompte);
  principal->addLayout(ligne);
  principal->addLayout(formesqt::PiedOKAnnuler(this, BtnOK, BtnAnnuler, "A&nnuler"));
  BtnOK->setEnabled(false);
  connect(BoutonRechercheCompte, &QPushButton::clicked, this, [this] { BoutonRechercheCompte->Rechercher(); });
  connect(EditCompte, &QLineEdit::textChanged, this, [this] { BtnOK->setEnabled(EditCompte->text().size() > 1); });
  connect(BtnOK, &QPushButton::clicked, this, [this] { accept(); });
}

// The text is selected once the window shows, so that typing replaces the account left from an
// earlier opening.
void TFormSaisieCpt::showEvent(QShowEvent* Event) {
  TKELForm::showEvent(Event);
  EditCompte->selectAll();
  EditCompte->setFocus();
}

int TFormSaisieCpt::ShowModal() {
  TFormeModaleQt forme(*this);
  return KELModal::Executer(forme);
}

// The label is hidden again after the window closes, so a later direct ShowModal does not show the
// previous third party's text.
int TFormSaisieCpt::AfficherFeuille(const std::string& TexteTiers) {
  if (TexteTiers.empty()) return mrNone;
  LabelTiers->setText(QString::fromStdString(TexteTiers));
  LabelTiers->show();
  const int r = ShowModal();
  LabelTiers->hide();
  return r;
}

}  // namespace kel
