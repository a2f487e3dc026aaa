// The remuneration-payable categories window (see F_ASRemunAPayerCategories.h).
#include "yearend/payrollassistants/qt/F_ASRemunAPayerCategories.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QVBoxLayout>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "ui/qt/TFormAjoutEnreg.h"
#include "yearend/payrollassistants/ColonnesPaie.h"
#include "yearend/payrollassistants/RemunerationsAPayer.h"
#include "yearend/payrollassistants/qt/F_ParamComptesPaie.h"

namespace kel {

// Edits the REM_CATEG rows in a grid that stores a line as soon as one of its cells changes, so
// closing has nothing left to write. Charger and Ajouter fill the grid with FChargement raised,
// which keeps the itemChanged handler from storing half-built lines. The UserRole data of the code
// cell says whether the line already exists in the table, and both storing and deleting depend on
// it. Preparer is to be called before the window is shown, since the constructor loads nothing.
TFormASRemunAPayerCategories::TFormASRemunAPayerCategories(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormASRemunAPayerCategories");
  setWindowTitle(QStringLiteral("Gestion des catégories"));
  auto* colonne = new QVBoxLayout(this);
  Grille = new QTableWidget(0, 4, this);
  Grille->setObjectName("GrilleCategories");
  Grille->setHorizontalHeaderLabels({"Code", "Compte", "Libellé", "Soumis à Charges"});
  Grille->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
  colonne->addWidget(Grille);
  auto* boutons = new QHBoxLayout();
  BtnChercher = new QPushButton(QStringLiteral("&Chercher ..."), this);
  BtnChercher->setObjectName("BtnChercher");
  BtnAjouter = new QPushButton(QStringLiteral("&Ajouter"), this);
  BtnSupprimer = new QPushButton(QStringLiteral("&Supprimer"), this);
  BtnCompte = new QPushButton(QStringLiteral("..."), this);
  BtnCompte->setObjectName("BtnCompte");
  BtnCompte->setToolTip(QStringLiteral("Compte"));
  BtnFermer = new QPushButton(QStringLiteral("&Fermer"), this);
  boutons->addWidget(BtnChercher);
  boutons->addWidget(BtnAjouter);
  boutons->addWidget(BtnSupprimer);
  boutons->addWidget(BtnCompte);
  boutons->addStretch();
  boutons->addWidget(BtnFermer);
  colonne->addLayout(boutons);
  connect(BtnChercher, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Chercher(); }); });
  connect(BtnAjouter, &QPushButton::clicked, this, [this] { Ajouter(); });
  connect(BtnSupprimer, &QPushButton::clicked, this, &TFormASRemunAPayerCategories::Supprimer);
  connect(BtnCompte, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { ChoisirCompte(); }); });
  connect(BtnFermer, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  // The signal also comes from changes made in code, such as the setText in ChoisirCompte, which
  // is how a chosen account gets stored. Ticking column 3 arrives here too.
  connect(Grille, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* Item) {
    if (!FChargement) EnregistrerLigne(Item->row());
  });
  resize(560, 320);
}

bool TFormASRemunAPayerCategories::Preparer() {
  Charger();
  if (Grille->rowCount() > 0) return true;
  return Ajouter();
}

// Rebuilds the grid from the table, so lines added but not yet stored disappear, whatever was
// typed in them.
void TFormASRemunAPayerCategories::Charger() {
  FChargement = true;
  Grille->setRowCount(0);
  for (auto q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT REM_CODE_CATEG, REM_COMPTE, REM_LIBELLE, REM_SOUMIS FROM REM_CATEG ORDER BY REM_CODE_CATEG");
       !q->Eof(); q->Next()) {
    const int l = Grille->rowCount();
    Grille->insertRow(l);
    auto* code = new QTableWidgetItem(QString::fromStdString(TextePaie(*q, "REM_CODE_CATEG")));
    code->setFlags(code->flags() & ~Qt::ItemIsEditable);
    code->setData(Qt::UserRole, true);
    Grille->setItem(l, 0, code);
    Grille->setItem(l, 1, new QTableWidgetItem(QString::fromStdString(TextePaie(*q, "REM_COMPTE"))));
    Grille->setItem(l, 2, new QTableWidgetItem(QString::fromStdString(TextePaie(*q, "REM_LIBELLE"))));
    auto* soumis = new QTableWidgetItem();
    soumis->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    // A null flag shows as unticked.
    soumis->setCheckState(!q->FieldByName("REM_SOUMIS").IsNull() && q->FieldByName("REM_SOUMIS").AsBoolean() ? Qt::Checked : Qt::Unchecked);
    Grille->setItem(l, 3, soumis);
  }
  FChargement = false;
  BtnSupprimer->setEnabled(Grille->rowCount() > 0);
}

// Stores the whole line, not just the changed cell. Column 3 is the last one both fillers set, so
// finding it there means columns 1 and 2 exist and can be read without a test.
bool TFormASRemunAPayerCategories::EnregistrerLigne(int Ligne) {
  QTableWidgetItem* code = Grille->item(Ligne, 0);
  if (code == nullptr || Grille->item(Ligne, 3) == nullptr) return false;
  std::string message;
  // The fifth argument is true for a line not stored yet. On refusal the typed values stay in the
  // grid and the UserRole stays as it was, so the next change of a cell tries again.
  if (!EnregistrerCategorieRAP(code->text().toStdString(), Grille->item(Ligne, 1)->text().toStdString(), Grille->item(Ligne, 2)->text().toStdString(),
                               Grille->item(Ligne, 3)->checkState() == Qt::Checked, !code->data(Qt::UserRole).toBool(), message)) {
    if (!message.empty()) KelMessageDlg::Afficher(message, mtWarning, mbOKSeul);
    Grille->setCurrentCell(Ligne, 1);
    return false;
  }
  // Going from false to true raises itemChanged once more, so a new line runs through
  // EnregistrerLigne a second time, now as an existing one. That nested call sets true over true,
  // which Qt does not signal, and the recursion ends there.
  code->setData(Qt::UserRole, true);
  return true;
}

// Adds a line to the grid alone; the table gets it when a later cell change passes
// EnregistrerLigne. False means a cancelled dialog or a duplicate code.
bool TFormASRemunAPayerCategories::Ajouter() {
  TFormAjoutEnreg f(this);
  f.LabelClePrimaire->setText(QStringLiteral("Code"));
  f.MaskEditClePrimaire->setMaxLength(12);
  if (ExecuterModal(f) != QDialog::Accepted) {
    if (Grille->rowCount() == 0) done(QDialog::Rejected);
    return false;
  }
  const std::string code = f.CodeSaisi();
  // Compares with the grid rather than the table, so a line still waiting to be stored counts as a
  // duplicate too. The match is exact, case included.
  for (int l = 0; l < Grille->rowCount(); ++l)
    if (Grille->item(l, 0)->text().toStdString() == code) {
      KelMessageDlg::Afficher("Code déjà existant !", mtWarning, mbOKSeul);
      Grille->setCurrentCell(l, 1);
      return false;
    }
  FChargement = true;
  const int l = Grille->rowCount();
  Grille->insertRow(l);
  auto* item = new QTableWidgetItem(QString::fromStdString(code));
  item->setFlags(item->flags() & ~Qt::ItemIsEditable);
  item->setData(Qt::UserRole, false);
  Grille->setItem(l, 0, item);
  Grille->setItem(l, 1, new QTableWidgetItem());
  Grille->setItem(l, 2, new QTableWidgetItem());
  auto* soumis = new QTableWidgetItem();
  soumis->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  soumis->setCheckState(Qt::Unchecked);
  Grille->setItem(l, 3, soumis);
  Grille->setCurrentCell(l, 1);
  FChargement = false;
  BtnSupprimer->setEnabled(true);
  return true;
}

// The QLineEdit is a temporary carrier for the chooser. Picking the account already shown changes
// nothing in the cell and so stores nothing.
void TFormASRemunAPayerCategories::ChoisirCompte() {
  const int l = Grille->currentRow();
  if (l < 0 || Grille->item(l, 1) == nullptr) return;
  QLineEdit compte(Grille->item(l, 1)->text());
  if (ChoisirComptePaie(compte, "64")) Grille->item(l, 1)->setText(compte.text());
}

// The query reads the table, so a line not stored yet is not in its result. The grid keeps its
// content; just the current cell moves.
void TFormASRemunAPayerCategories::Chercher() {
  const int l = Grille->currentRow();
  TKELQuery requete;
  requete.SetDatabaseName("DB_D_REVISION");
  requete.SetSQL("SELECT REM_CODE_CATEG, REM_LIBELLE FROM REM_CATEG ORDER BY REM_CODE_CATEG");
  requete.Open();
  requete.Fields()[1]->SetDisplayLabel("Libellé");
  QLineEdit code(l >= 0 && Grille->item(l, 0) != nullptr ? Grille->item(l, 0)->text() : QString());
  if (!ChoisirCodeDansEdit(requete, code, "Sélection", "Code", ecUpperCase, 12)) return;
  for (int i = 0; i < Grille->rowCount(); ++i)
    if (Grille->item(i, 0)->text() == code.text()) Grille->setCurrentCell(i, 1);
}

// A line not stored yet goes without a question, since the reload by Charger is enough to drop it.
// Other unstored lines go with it.
void TFormASRemunAPayerCategories::Supprimer() {
  const int l = Grille->currentRow();
  if (l < 0) return;
  const std::string code = Grille->item(l, 0)->text().toStdString();
  if (Grille->item(l, 0)->data(Qt::UserRole).toBool()) {
    const bool utilisee = LignesCategorieRAP(code) > 0;
    if (KelMessageDlg::Afficher(utilisee ? "Cette catégorie est utilisée, voulez-vous la supprimer ainsi que les lignes y étant rattachées ?"
                                         : "Etes-vous sûr ?",
                                mtConfirmation, mbYesNo) != mrYes)
      return;
    SupprimerCategorieRAP(code);
  }
  Charger();
  if (Grille->rowCount() == 0) done(QDialog::Accepted);
}

}  // namespace kel
