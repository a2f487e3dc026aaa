// The employee-provision windows' frame (see F_ASProvisionSalaries.h).
#include "yearend/payrollassistants/qt/F_ASProvisionSalaries.h"

#include <QLabel>

#include "entries/assistants/GenererEcritureAssistant.h"
#include "entries/assistants/RapprochementAssistant.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/KelMessageDlg.h"
#include "yearend/framework/qt/ApercuEdition.h"
#include "yearend/payrollassistants/qt/F_ASSalariePaie.h"
#include "yearend/payrollassistants/qt/F_SelectSalORI.h"

namespace kel {

TFormASProvisionSalaries::TFormASProvisionSalaries(QWidget* Parent, const TProvisionSalaries& Provision)
    : TKELForm(Parent), FProvision(Provision) {}

QDoubleSpinBox* TFormASProvisionSalaries::AjouterTaux(QHBoxLayout* Rangee, const char* Nom, const char* Libelle) {
  Rangee->addWidget(new QLabel(QString::fromUtf8(Libelle), this));
  auto* t = new QDoubleSpinBox(this);
  t->setObjectName(Nom);
  t->setDecimals(4);
  t->setRange(0, 1000);
  Rangee->addWidget(t);
  return t;
}

void TFormASProvisionSalaries::RelierCommandes() {
  connect(BtnAjouter, &QPushButton::clicked, this, &TFormASProvisionSalaries::Ajouter);
  connect(BtnSupprimer, &QPushButton::clicked, this, [this] { Supprimer(); });
  connect(BtnModifier, &QPushButton::clicked, this, [this] { Modifier(""); });
  connect(Grille, &QTableWidget::cellDoubleClicked, this, [this] { Modifier(""); });
  connect(BtnEdition, &QPushButton::clicked, this, &TFormASProvisionSalaries::Editer);
  connect(BtnSupprEcr, &QPushButton::clicked, this, &TFormASProvisionSalaries::SupprimerEcriture);
  connect(BtnFermer, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
}

std::string TFormASProvisionSalaries::CodeLigne(int Ligne) const {
  return Grille->item(Ligne, 0)->data(Qt::UserRole).toString().toStdString();
}

void TFormASProvisionSalaries::TrtEcriture(bool GenererEcr) {
  TGenererEcritureAssistant gen;
  std::string message;
  if (!FProvision.PreparerEcriture(gen, false, message)) {
    KelMessageDlg::Afficher(message, mtInformation, mbOKSeul);
    return;
  }
  if (GenererEcr) gen.Previsualiser();
  else gen.Rapprocher(nroEcriture, coImmobilisation);
  FModeModif = false;
  Charger();
}

void TFormASProvisionSalaries::Ajouter() {
  const std::string nom = AjouterSalarie(this);
  if (nom.empty()) return;
  FModeModif = true;
  Modifier(FProvision.AjouterSalarie(nom));
}

void TFormASProvisionSalaries::Modifier(const std::string& Code) {
  std::string code = Code;
  if (code.empty() && Grille->currentRow() >= 0) code = CodeLigne(Grille->currentRow());
  if (code.empty()) return;
  const std::unique_ptr<TFormASSalariePaie> f = FicheSalarie();
  f->AfficherFeuille(code);
  FModeModif = FModeModif || f->FModeModif;
  Charger();
}

void TFormASProvisionSalaries::Editer() {
  ApercuEditionTableau(this, FProvision.FctCode, FProvision.Edition());
}

void TFormASProvisionSalaries::SupprimerEcriture() {
  SupprimerGenerationAssistant(FProvision.CodeORI);
  Charger();
}

void TFormASProvisionSalaries::done(int Resultat) {
  if (FModeModif) {
    const int r = KelMessageDlg::Afficher("Des modifications ont été apportées.\r\nVoulez-vous créer l'écriture ?", mtConfirmation, mbYesNoCancel);
    if (r == mrCancel) return;
    if (r == mrYes) TrtEcriture(true);
    FModeModif = false;
  }
  TKELForm::done(Resultat);
}

}  // namespace kel
