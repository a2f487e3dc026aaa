// The employee-provision windows' frame (see F_ASProvisionSalaries.h).
#include "yearend/payrollassistants/qt/F_ASProvisionSalaries.h"

#include <QLabel>

#include <algorithm>

#include "entries/assistants/GenererEcritureAssistant.h"
#include "entries/assistants/RapprochementAssistant.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/KelMessageDlg.h"
#include "yearend/framework/qt/ApercuEdition.h"
#include "yearend/payrollassistants/qt/EditsPaie.h"
#include "yearend/payrollassistants/qt/F_ASSalariePaie.h"
#include "yearend/payrollassistants/qt/F_SelectSalORI.h"

namespace kel {

// Carries the behaviour common to employee-provision windows, while the derived window builds the
// widgets and supplies Charger, Supprimer and FicheSalarie. The derived constructor must create
// the buttons, grid and rate edits before it calls RelierCommandes. Whatever is specific to one
// provision goes through the functions of FProvision. Commands that alter the provisions raise
// FModeModif, and done then offers to create the entry before closing.
TFormASProvisionSalaries::TFormASProvisionSalaries(QWidget* Parent, const TProvisionSalaries& Provision)
    : TKELForm(Parent), FProvision(Provision) {}

TEditMonnaie* TFormASProvisionSalaries::AjouterTaux(QHBoxLayout* Rangee, const char* Nom, const char* Libelle) {
  Rangee->addWidget(new QLabel(QString::fromUtf8(Libelle), this));
  TEditMonnaie* t = EditNombrePaie(this, Nom);
  Rangee->addWidget(t);
  return t;
}

void TFormASProvisionSalaries::AfficherTaux() {
  // The earlier value is put back rather than false, because Charger calls this in the middle of
  // its own loading.
  const bool avant = FChargement;
  FChargement = true;
  TauxCS->SetMontant(Currency::DepuisDouble(FProvision.TauxGlobal(true)));
  TauxCF->SetMontant(Currency::DepuisDouble(FProvision.TauxGlobal(false)));
  FChargement = avant;
}

bool TFormASProvisionSalaries::ValiderTaux() {
  bool ecrit = false;
  for (const bool social : {true, false}) {
    const Currency v = ValeurPaie(*(social ? TauxCS : TauxCF));
    // Both sides are compared as Currency, so a rate that was merely displayed is not rewritten; a
    // second call right after a write finds nothing to do.
    if (v == Currency::DepuisDouble(FProvision.TauxGlobal(social))) continue;
    FProvision.EcrireTauxGlobal(social, v.EnDouble());
    ecrit = true;
  }
  if (ecrit) FModeModif = true;
  return ecrit;
}

void TFormASProvisionSalaries::RelierCommandes() {
  connect(BtnAjouter, &QPushButton::clicked, this, &TFormASProvisionSalaries::Ajouter);
  connect(BtnSupprimer, &QPushButton::clicked, this, [this] { Supprimer(); });
  connect(BtnModifier, &QPushButton::clicked, this, [this] { Modifier(""); });
  connect(Grille, &QTableWidget::cellDoubleClicked, this, [this] { Modifier(""); });
  connect(BtnEdition, &QPushButton::clicked, this, &TFormASProvisionSalaries::Editer);
  connect(BtnSupprEcr, &QPushButton::clicked, this, &TFormASProvisionSalaries::SupprimerEcriture);
  connect(BtnFermer, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  // Leaving a rate writes it when it changed; once the window is closing, its close has posted it already.
  for (TEditMonnaie* t : {TauxCS, TauxCF})
    connect(t, &QLineEdit::editingFinished, this, [this] {
      if (FChargement || !isVisible()) return;
      ValiderTaux();
      ApresTaux();
    });
}

std::string TFormASProvisionSalaries::CodeLigne(int Ligne) const {
  return Grille->item(Ligne, 0)->data(Qt::UserRole).toString().toStdString();
}

std::string TFormASProvisionSalaries::CodeEnCours() const {
  const int l = Grille->currentRow();
  return l >= 0 && l < Grille->rowCount() && Grille->item(l, 0) != nullptr ? CodeLigne(l) : std::string();
}

// Looks for the same employee first, then falls back on the row number. If the last of five rows
// was deleted, Ligne is 4 and n is 4, so min(4, 3) selects the new last row. A negative Ligne,
// meaning no earlier selection, selects nothing.
void TFormASProvisionSalaries::Repositionner(const std::string& Code, int Ligne) {
  const int n = Grille->rowCount();
  if (n == 0) return;
  int cible = -1;
  for (int l = 0; l < n && cible < 0; ++l)
    if (CodeLigne(l) == Code) cible = l;
  if (cible < 0) {
    if (Ligne < 0) return;
    cible = std::min(Ligne, n - 1);
  }
  Grille->setCurrentCell(cible, 0);
}

void TFormASProvisionSalaries::TrtEcriture(bool GenererEcr) {
  TGenererEcritureAssistant gen;
  std::string message;
  if (!FProvision.PreparerEcriture(gen, false, message)) {
    KelMessageDlg::Afficher(message, mtInformation, mbOKSeul);
    // A refusal leaves before FModeModif is lowered, so the entry is still to be asked about.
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
  // The new employee is not in the grid yet, so the card is opened by the returned code and not by
  // the current row; Modifier then reloads the grid.
  Modifier(FProvision.AjouterSalarie(nom));
}

void TFormASProvisionSalaries::Modifier(const std::string& Code) {
  std::string code = Code;
  // An empty code stands for the current row, which is how the button, the menu and the double
  // click call this.
  if (code.empty() && Grille->currentRow() >= 0) code = CodeLigne(Grille->currentRow());
  if (code.empty()) return;
  const std::unique_ptr<TFormASSalariePaie> f = FicheSalarie();
  f->AfficherFeuille(code);
  // A card closed without changes must not erase a change recorded earlier.
  FModeModif = FModeModif || f->FModeModif;
  Charger();
}

void TFormASProvisionSalaries::Editer() {
  ApercuEditionTableau(this, FProvision.FctCode, FProvision.Edition());
}

void TFormASProvisionSalaries::SupprimerEcriture() {
  SupprimerGenerationAssistant(FProvision.CodeORI);
  // The reload also updates the buttons that depend on the entry's existence.
  Charger();
}

void TFormASProvisionSalaries::done(int Resultat) {
  // The rate being typed is posted first, so that its change is asked about whatever the way out.
  ValiderTaux();
  if (FModeModif) {
    const int r = KelMessageDlg::Afficher("Des modifications ont été apportées.\r\nVoulez-vous créer l'écriture ?", mtConfirmation, mbYesNoCancel);
    // Returning without calling the base done keeps the window open, with FModeModif still raised
    // for the next attempt.
    if (r == mrCancel) return;
    if (r == mrYes) TrtEcriture(true);
    // Also reached after "No", so the declined question does not come back.
    FModeModif = false;
  }
  TKELForm::done(Resultat);
}

}  // namespace kel
