// The work-in-progress settings window (see F_ASParamTravauxEnCours.h).
#include "yearend/workinprogress/qt/F_ASParamTravauxEnCours.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QVBoxLayout>

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "reports/ui/U_EditionTableau.h"
#include "yearend/framework/qt/ApercuEdition.h"
#include "yearend/framework/qt/GrilleLignesEnregistrees.h"
#include "yearend/workinprogress/TravauxEnCours.h"
#include "yearend/workinprogress/qt/ChoixCompteTEC.h"

namespace kel {

namespace {

// Shows the accounts of TEC_PARAM in a grid and writes them back one row at a time. Charger fills
// the rows, and the account cell of a stored row carries two hidden values: the code as stored,
// which decides between INSERT and UPDATE, and a signature of the row as shown, which spares an
// unchanged row. EnregistrerLigne is the gate: adding, printing and closing go through it and stop
// when it answers false. FChargement is raised while code itself fills rows or moves the cursor,
// and the hook on leaving a row is given its address.
const KELValSQL& JetTEC() { return KELValSQLJet::Instance(); }

}  // namespace

TFormASParamTravauxEnCours::TFormASParamTravauxEnCours(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormASParamTravauxEnCours");
  setWindowTitle(QStringLiteral("Paramétrage des comptes"));
  auto* colonne = new QVBoxLayout(this);
  Grille = new QTableWidget(0, NbColonnes, this);
  Grille->setObjectName("GrilleParamTEC");
  Grille->setHorizontalHeaderLabels({"Travaux en cours", "Variation", "Modalité", "Méthode"});
  Grille->horizontalHeader()->setStretchLastSection(true);
  colonne->addWidget(Grille);
  auto* boutons = new QHBoxLayout();
  BtnAjouter = new QPushButton(QStringLiteral("&Ajouter"), this);
  BtnSupprimer = new QPushButton(QStringLiteral("&Supprimer"), this);
  BtnEdition = new QPushButton(QStringLiteral("&Edition"), this);
  BtnRecup = new QPushButton(QStringLiteral("&Récup. Cpts"), this);
  BtnFermer = new QPushButton(QStringLiteral("&Fermer"), this);
  for (QPushButton* b : {BtnAjouter, BtnSupprimer, BtnEdition, BtnRecup}) boutons->addWidget(b);
  boutons->addStretch();
  boutons->addWidget(BtnFermer);
  colonne->addLayout(boutons);
  connect(BtnAjouter, &QPushButton::clicked, this, &TFormASParamTravauxEnCours::Ajouter);
  connect(BtnSupprimer, &QPushButton::clicked, this, &TFormASParamTravauxEnCours::Supprimer);
  connect(BtnEdition, &QPushButton::clicked, this, &TFormASParamTravauxEnCours::Editer);
  connect(BtnRecup, &QPushButton::clicked, this, &TFormASParamTravauxEnCours::Recuperer);
  connect(BtnFermer, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  // The flag goes in by address, so the hook can read its value when a row is left rather than the
  // one it has now.
  EnregistrerLigneQuittee(Grille, &FChargement, [this](int Ligne) { return EnregistrerLigne(Ligne); });
  // The "..." of the two account columns; the account of a stored row is changed by the chooser only.
  for (int c : {colCompte, colVariation})
    Grille->setItemDelegateForColumn(c, new TDelegueCompteTEC(Grille, colCompte, [this](int Ligne, int Colonne) {
                                       // The position was fixed when the editor opened, so the
                                       // cell is looked up afresh. Only its text changes here; the
                                       // row reaches the database through EnregistrerLigne.
                                       QTableWidgetItem* cellule = Grille->item(Ligne, Colonne);
                                       if (cellule == nullptr) return;
                                       std::string code = Trim(cellule->text().toStdString());
                                       if (ChoisirCompteTEC(Colonne == colCompte, code)) cellule->setText(QString::fromStdString(code));
                                     }));
  // The grid's menu: the buttons' commands.
  PopupMenuGrille = new QMenu(Grille);
  PopupMenuGrille->addAction("&Ajouter", this, &TFormASParamTravauxEnCours::Ajouter);
  PopupMenuGrille->addAction("&Supprimer", this, &TFormASParamTravauxEnCours::Supprimer);
  PopupMenuGrille->addAction("&Edition", this, &TFormASParamTravauxEnCours::Editer);
  Grille->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Grille, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& P) { PopupMenuGrille->popup(Grille->viewport()->mapToGlobal(P)); });
  resize(620, 340);
}

// Appends one row at the end. Stockee separates a row read from TEC_PARAM from one just added: the
// latter gets an empty stored code and no signature, so EnregistrerLigne will insert it.
void TFormASParamTravauxEnCours::AjouterLigne(const std::string& Compte, const std::string& Variation, const std::string& Modalite,
                                              const std::string& Methode, bool Stockee) {
  const int l = Grille->rowCount();
  Grille->insertRow(l);
  auto* c = new QTableWidgetItem(QString::fromStdString(Compte));
  // This copy stays as it was while the visible text changes. If 331000 becomes 335000, it still
  // holds 331000, which the UPDATE needs to find the row.
  c->setData(Qt::UserRole, QString::fromStdString(Stockee ? Compte : ""));
  Grille->setItem(l, colCompte, c);
  Grille->setItem(l, colVariation, new QTableWidgetItem(QString::fromStdString(Variation)));
  auto* modalite = new QComboBox(Grille);
  modalite->setObjectName("ComboModalite");
  modalite->addItems({"", "Détaillée", "Globale"});
  modalite->setCurrentIndex(Modalite == "D" ? 1 : Modalite == "G" ? 2 : 0);
  Grille->setCellWidget(l, colModalite, modalite);
  auto* methode = new QComboBox(Grille);
  methode->setObjectName("ComboMethode");
  methode->addItems({"", "Réelle", "Simplifiée"});
  // A method counts only with a detailed modality: "D" with "S" selects entry 2, while "G" with
  // "R" selects the blank entry 0. An unknown letter also falls back to 0.
  methode->setCurrentIndex(Modalite != "D" ? 0 : Methode == "R" ? 1 : Methode == "S" ? 2 : 0);
  // The method is offered only while the modality is not global.
  methode->setEnabled(Modalite != "G");
  // Connected once both boxes hold their loaded values, so filling the row does not run it. With
  // the method box as context, the connection ends when that box is destroyed.
  connect(modalite, &QComboBox::currentIndexChanged, methode, [modalite, methode] {
    methode->setEnabled(modalite->currentIndex() != 2);
    if (modalite->currentIndex() == 2) methode->setCurrentIndex(0);
  });
  Grille->setCellWidget(l, colMethode, methode);
  // Taken last, because SignatureLigne reads the two boxes through the grid and they must already
  // be in place.
  if (Stockee) c->setData(RoleLigneAffichee, SignatureLigne(l));
}

// Joins the two trimmed codes and the two list positions: account 331000, variation 713310,
// detailed and simplified give "331000|713310|1|2". A missing box counts as -1.
QString TFormASParamTravauxEnCours::SignatureLigne(int Ligne) const {
  const auto texte = [this, Ligne](int C) { return Grille->item(Ligne, C) ? Grille->item(Ligne, C)->text().trimmed() : QString(); };
  const auto choix = [this, Ligne](int C) {
    auto* b = qobject_cast<QComboBox*>(Grille->cellWidget(Ligne, C));
    return b ? b->currentIndex() : -1;
  };
  return texte(colCompte) + "|" + texte(colVariation) + "|" + QString::number(choix(colModalite)) + "|" +
         QString::number(choix(colMethode));
}

// Rebuilds the grid from the table. Whatever was typed and not saved is dropped, which is also how
// Supprimer gets rid of a row never stored.
void TFormASParamTravauxEnCours::Charger() {
  FChargement = true;
  Grille->setRowCount(0);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT * FROM TEC_PARAM ORDER BY TEC_CPT");
  const auto texte = [&q](const char* C) { return q->FieldByName(C).IsNull() ? std::string() : Trim(q->FieldByName(C).AsString()); };
  for (q->First(); !q->Eof(); q->Next()) AjouterLigne(texte("TEC_CPT"), texte("TEC_VAR"), texte("TEC_MODALITE"), texte("TEC_METHODE"), true);
  FChargement = false;
}

// The load comes first because the offer depends on whether the grid is empty.
void TFormASParamTravauxEnCours::AfficherFeuille() {
  Charger();
  if (Grille->rowCount() == 0 &&
      KelMessageDlg::Afficher("Souhaitez-vous récupérer les comptes de travaux en cours depuis la compta ?", mtConfirmation, mbYesNo) == mrYes)
    Recuperer();
  ExecuterModal(*this);
}

// Answers true when the row may be left: saved, unchanged, blank or out of range. False means the
// check refused it, the message has been shown and nothing was written.
bool TFormASParamTravauxEnCours::EnregistrerLigne(int Ligne) {
  if (Ligne < 0 || Ligne >= Grille->rowCount()) return true;
  const std::string enCours = Grille->item(Ligne, colCompte)->data(Qt::UserRole).toString().toStdString();
  auto* modalite = qobject_cast<QComboBox*>(Grille->cellWidget(Ligne, colModalite));
  auto* methode = qobject_cast<QComboBox*>(Grille->cellWidget(Ligne, colMethode));
  TParamTEC p{Trim(Grille->item(Ligne, colCompte)->text().toStdString()), Trim(Grille->item(Ligne, colVariation)->text().toStdString()),
              modalite->currentIndex() == 1 ? "D" : modalite->currentIndex() == 2 ? "G" : "",
              methode->currentIndex() == 1 ? "R" : methode->currentIndex() == 2 ? "S" : ""};
  // An added row left empty goes without a word; a stored row left as shown is not written (a column nobody filled
  // stays empty).
  if (enCours.empty() && p.Compte.empty() && p.Variation.empty()) return true;
  // Compared before the check, so a stored row nobody touched brings up no warning.
  if (!enCours.empty() && Grille->item(Ligne, colCompte)->data(RoleLigneAffichee).toString() == SignatureLigne(Ligne)) return true;
  if (const TRefusTEC r = ControlerParamTEC(p, enCours)) {
    KelMessageDlg::Afficher(r.Message, mtWarning, mbOKSeul);
    return false;
  }
  const std::string valeurs = Format("TEC_VAR = %s, TEC_MODALITE = %s, TEC_METHODE = %s", JetTEC().Texte(p.Variation).c_str(),
                                     JetTEC().Texte(p.Modalite).c_str(), JetTEC().Texte(p.Methode).c_str());
  // An empty stored code means the row is not in the table yet. Otherwise the WHERE takes the
  // stored code, since TEC_CPT may itself be among the changes.
  if (enCours.empty())
    KELBdd::ExecuterSQL("DB_D_REVISION", Format("INSERT INTO TEC_PARAM (TEC_CPT, TEC_VAR, TEC_MODALITE, TEC_METHODE) VALUES (%s, %s, %s, %s)",
                                                JetTEC().Texte(p.Compte).c_str(), JetTEC().Texte(p.Variation).c_str(),
                                                JetTEC().Texte(p.Modalite).c_str(), JetTEC().Texte(p.Methode).c_str()));
  else
    KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE TEC_PARAM SET TEC_CPT = " + JetTEC().Texte(p.Compte) + ", " + valeurs +
                                             " WHERE TEC_CPT = " + JetTEC().Texte(enCours));
  // From here on the row counts as stored under its new code, so a second save updates it instead
  // of inserting it again.
  Grille->item(Ligne, colCompte)->setData(Qt::UserRole, QString::fromStdString(p.Compte));
  // Must precede the signature below, which records the position of this box.
  if (p.Methode.empty()) methode->setCurrentIndex(0);
  Grille->item(Ligne, colCompte)->setData(RoleLigneAffichee, SignatureLigne(Ligne));
  return true;
}

void TFormASParamTravauxEnCours::Ajouter() {
  if (Grille->currentRow() >= 0 && !EnregistrerLigne(Grille->currentRow())) return;
  // The flag covers the cursor move as well as the filling: the row being left has just been saved
  // above.
  FChargement = true;
  AjouterLigne("", "", "", "", false);
  Grille->setCurrentCell(Grille->rowCount() - 1, colCompte);
  FChargement = false;
}

void TFormASParamTravauxEnCours::Supprimer() {
  if (Grille->rowCount() == 0 || Grille->currentRow() < 0) {
    KelMessageDlg::Afficher("Aucun enregistrement à supprimer !", mtInformation, mbOKSeul);
    return;
  }
  if (KelMessageDlg::Afficher("La suppression de ce compte entraîne la suppression des saisies pour ce compte dans l'outil de révision.\rEtes-vous "
                              "sûr?",
                              mtConfirmation, mbYesNo) != mrYes)
    return;
  // The stored code is used, not the text of the cell, so a changed but unsaved code cannot direct
  // the deletion to another account.
  const std::string compte = Grille->item(Grille->currentRow(), colCompte)->data(Qt::UserRole).toString().toStdString();
  if (!compte.empty()) SupprimerCompteTEC(compte);
  Charger();
}

void TFormASParamTravauxEnCours::Recuperer() {
  if (const TRefusTEC r = RecupererComptesTEC()) KelMessageDlg::Afficher(r.Message, mtWarning, mbOKSeul);
  // Reloaded after a refusal too, so the grid shows what the table holds.
  Charger();
}

void TFormASParamTravauxEnCours::Editer() {
  // Nothing from the grid is passed to the print, so the pending row is saved first.
  if (Grille->currentRow() >= 0 && !EnregistrerLigne(Grille->currentRow())) return;
  if (KELBdd::CompterNbEnregTable("DB_D_REVISION", "TEC_PARAM") == 0) return;
  ApercuEditionTableau(this, "RTEC", EditionParamTEC());
}

void TFormASParamTravauxEnCours::done(int Resultat) {
  // Returning without the base call keeps the window open until the refused row is corrected or
  // removed.
  if (Grille->currentRow() >= 0 && !EnregistrerLigne(Grille->currentRow())) return;
  TKELForm::done(Resultat);
}

}  // namespace kel
