// The box of one default account (see GroupBoxCompteParametre.h).
#include "ui/qt/GroupBoxCompteParametre.h"

#include <QGridLayout>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"

namespace kel {

// Keeps an edit and two labels in step with the account setting it owns. Nothing is filled in at
// construction, so Charger has to run before the box shows a value. After that the edit holds the
// working account, which reaches the setting, trimmed, when Enregistrer or the chooser passes it
// on. Code that sets the edit's text calls AfficherLibelle itself, since setText does not emit
// editingFinished.
TGroupBoxCompteParametre::TGroupBoxCompteParametre(const std::string& Titre, const std::string& Nom,
                                                   std::unique_ptr<IReglageCompte> Reglage, TExecution Execution,
                                                   QWidget* Parent)
    : QGroupBox(QString::fromStdString(Titre), Parent), FReglage(std::move(Reglage)), FExecution(std::move(Execution)) {
  setObjectName(QString::fromStdString("GroupBox" + Nom));
  LabelDefaut = new QLabel(this);
  LabelDefaut->setObjectName("LabelDefaut");
  EditCompte = new QLineEdit(this);
  EditCompte->setObjectName("EditCompte");
  EditCompte->setMaxLength(13);
  BoutonChoix = new QPushButton("...", this);
  BoutonChoix->setObjectName("BoutonChoix");
  BoutonChoix->setAutoDefault(false);
  LabelLibelle = new QLabel(this);
  LabelLibelle->setObjectName("LabelLibelle");
  // Execution must hold a callable: a click on an empty std::function throws
  // std::bad_function_call.
  connect(BoutonChoix, &QPushButton::clicked, this, [this] { FExecution([this] { Choisir(); }); });
  // Emitted on Return or on loss of focus, so the query does not run at each keystroke.
  connect(EditCompte, &QLineEdit::editingFinished, this, [this] { AfficherLibelle(); });
  auto* l = new QGridLayout(this);
  l->addWidget(new QLabel(QString::fromUtf8("Racine par défaut :"), this), 0, 0);
  l->addWidget(LabelDefaut, 0, 1, 1, 2);
  l->addWidget(new QLabel(QString::fromUtf8("Compte à utiliser :"), this), 1, 0);
  l->addWidget(EditCompte, 1, 1);
  l->addWidget(BoutonChoix, 1, 2);
  l->addWidget(LabelLibelle, 2, 0, 1, 3);
}

TGroupBoxCompteParametre::~TGroupBoxCompteParametre() = default;

void TGroupBoxCompteParametre::Charger() {
  FReglage->Charger();
  LabelDefaut->setText(QString::fromStdString(FReglage->Defaut()));
  EditCompte->setText(QString::fromStdString(FReglage->Compte()));
  AfficherLibelle();
}

bool TGroupBoxCompteParametre::Enregistrer() { return FReglage->Enregistrer(Trim(EditCompte->text().toStdString())); }

void TGroupBoxCompteParametre::RetablirCptDefaut() {
  FReglage->RetablirDefaut();
  EditCompte->setText(QString::fromStdString(FReglage->Compte()));
  AfficherLibelle();
}

void TGroupBoxCompteParametre::Choisir() {
  std::string compte = Trim(EditCompte->text().toStdString());
  // When the chooser returns false, the edit and its label stay as they were, whatever was done to
  // the local copy.
  if (!FReglage->Choisir(compte)) return;
  EditCompte->setText(QString::fromStdString(compte));
  AfficherLibelle();
}

void TGroupBoxCompteParametre::AfficherLibelle() {
  const std::string compte = Trim(EditCompte->text().toStdString());
  std::string libelle;
  // An empty account skips the query and an unknown one finds no row; both leave libelle empty,
  // which clears the previous account's label.
  if (!compte.empty()) {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_LIB FROM COMPTE WHERE CPT_CODE = :CPT", false);
    q->ParamByName("CPT").SetAsString(compte);
    q->Open();
    if (!q->Eof()) libelle = q->FieldByName("CPT_LIB").AsString();
  }
  LabelLibelle->setText(QString::fromStdString(libelle));
}

}  // namespace kel
