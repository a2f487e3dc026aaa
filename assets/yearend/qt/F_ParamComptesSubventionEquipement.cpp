// The subsidies' default accounts window (see F_ParamComptesSubventionEquipement.h).
#include "assets/yearend/qt/F_ParamComptesSubventionEquipement.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "assets/maintenance/qt/F_VirementsPaP.h"
#include "assets/maintenance/qt/OutilsMaintenanceQt.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"

namespace kel {

using namespace maintenanceqt;

// Edits the dossier's two default subsidy accounts, one group box per stored column, and saves
// them when the window closes. Each box wraps a TCompteParamSubvention: Charger copies its default
// and its account into the widgets, and Enregistrer copies the typed text back before asking it to
// save. The form loads both boxes in showEvent and saves them in done, so the widgets hold the
// user's input in between. The label under each account is looked up from the text in the edit,
// not from the record.
TGroupBoxCompteSubvention::TGroupBoxCompteSubvention(const std::string& Titre, const std::string& Colonne, QWidget* Parent)
    : QGroupBox(QString::fromStdString(Titre), Parent) {
  // The column makes the two boxes distinguishable by name: SPC_QUOTE_PART gives
  // GroupBoxSPC_QUOTE_PART.
  setObjectName(QString::fromStdString("GroupBox" + Colonne));
  FCompte.Colonne = Colonne;
  LabelDefaut = new QLabel(this);
  LabelDefaut->setObjectName("LabelDefaut");
  EditCompte = Edit(this, "EditCompte", false);
  EditCompte->setMaxLength(13);
  BoutonChoix = Bouton(this, "BoutonChoix", "...");
  LabelLibelle = new QLabel(this);
  LabelLibelle->setObjectName("LabelLibelle");
  connect(BoutonChoix, &QPushButton::clicked, this, [this] { Executer([this] { Choisir(); }); });
  // editingFinished comes from the user's typing, not from setText, so the methods that fill the
  // edit call AfficherLibelle themselves.
  connect(EditCompte, &QLineEdit::editingFinished, this, [this] { AfficherLibelle(); });
  auto* l = new QGridLayout(this);
  l->addWidget(new QLabel(QString::fromUtf8("Racine par défaut :"), this), 0, 0);
  l->addWidget(LabelDefaut, 0, 1, 1, 2);
  l->addWidget(new QLabel(QString::fromUtf8("Compte à utiliser :"), this), 1, 0);
  l->addWidget(EditCompte, 1, 1);
  l->addWidget(BoutonChoix, 1, 2);
  l->addWidget(LabelLibelle, 2, 0, 1, 3);
}

void TGroupBoxCompteSubvention::Charger() {
  FCompte.Charger();
  LabelDefaut->setText(QString::fromStdString(FCompte.Defaut));
  EditCompte->setText(QString::fromStdString(FCompte.Compte));
  AfficherLibelle();
}

bool TGroupBoxCompteSubvention::Enregistrer() {
  // Typing or choosing an account changes only the edit; the text reaches FCompte here, trimmed.
  FCompte.Compte = Trim(EditCompte->text().toStdString());
  return FCompte.Enregistrer();
}

void TGroupBoxCompteSubvention::RetablirCptDefaut() {
  FCompte.RetablirDefaut();
  EditCompte->setText(QString::fromStdString(FCompte.Compte));
  AfficherLibelle();
}

void TGroupBoxCompteSubvention::Choisir() {
  std::string compte = Trim(EditCompte->text().toStdString());
  // A chooser left without a choice keeps the account and its label as they were.
  if (!ChoisirCompteRacines({FCompte.Defaut}, compte)) return;
  EditCompte->setText(QString::fromStdString(compte));
  AfficherLibelle();
}

void TGroupBoxCompteSubvention::AfficherLibelle() {
  const std::string compte = Trim(EditCompte->text().toStdString());
  std::string libelle;
  // An empty account runs no query and blanks the label. A code the chart doesn't hold also leaves
  // it blank, without being refused.
  if (!compte.empty()) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_LIB FROM COMPTE WHERE CPT_CODE = :CPT", false);
    q->ParamByName("CPT").SetAsString(compte);
    q->Open();
    if (!q->Eof()) libelle = q->FieldByName("CPT_LIB").AsString();
  }
  LabelLibelle->setText(QString::fromStdString(libelle));
}

TFormParamComptesSubventionEquipement::TFormParamComptesSubventionEquipement(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormParamComptesSubventionEquipement");
  setWindowTitle(QString::fromUtf8("Paramétrage des comptes des subventions"));
  Comptes = {new TGroupBoxCompteSubvention("Subventions inscrites au compte de résultat", "SPC_SUB_INSCRITE", this),
             new TGroupBoxCompteSubvention("Quote-part des subventions virée au compte de résultat", "SPC_QUOTE_PART", this)};
  BitBtnRetablir = Bouton(this, "BitBtnRetablir", "&Rétablir les comptes par défaut");
  BitBtnFermer = Bouton(this, "BitBtnFermer", "&Fermer");
  connect(BitBtnRetablir, &QPushButton::clicked, this, [this] {
    for (TGroupBoxCompteSubvention* g : Comptes) g->RetablirCptDefaut();
  });
  // mrCancel does not discard the input: done saves whatever the result code.
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  auto* boutons = new QHBoxLayout;
  boutons->addWidget(BitBtnRetablir);
  boutons->addStretch();
  boutons->addWidget(BitBtnFermer);
  auto* principal = new QVBoxLayout(this);
  for (TGroupBoxCompteSubvention* g : Comptes) principal->addWidget(g);
  principal->addLayout(boutons);
  // The window follows its layout's size hint and can't be resized by hand, so a longer account
  // label widens it.
  principal->setSizeConstraint(QLayout::SetFixedSize);
  ApresCreation();
}

void TFormParamComptesSubventionEquipement::AfficherFeuille() { ExecuterModal(*this); }

void TFormParamComptesSubventionEquipement::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  Executer([this] {
    // Loading at each show replaces any text left in the edits by an earlier display.
    for (TGroupBoxCompteSubvention* g : Comptes) g->Charger();
  });
}

void TFormParamComptesSubventionEquipement::done(int Resultat) {
  // Closing saves, whichever way the window is left.
  Executer([this] {
    for (TGroupBoxCompteSubvention* g : Comptes) g->Enregistrer();
  });
  // The base closes the window only after both boxes have been through Enregistrer.
  TFicheBDD::done(Resultat);
}

}  // namespace kel
