// The account-to-account transfer windows (see F_VirementsPaP.h).
#include "assets/maintenance/qt/F_VirementsPaP.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "assets/maintenance/Virements.h"
#include "assets/maintenance/qt/OutilsMaintenanceQt.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/KELFormes.h"

namespace kel {

using namespace maintenanceqt;

// Enter or leaving the destination field runs the account check. OK closes the window with mrOk
// when Valider succeeds; a refused transfer leaves it open with what was typed.
TFormVirementsPaP::TFormVirementsPaP(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormVirementsPaP");
  setWindowTitle(QString::fromUtf8("Virements de postes à postes"));
  EditNumero = Edit(this, "EditNumero", true);
  EditDesignation = Edit(this, "EditDesignation", true);
  EditCompteOrigine = Edit(this, "EditCompteOrigine", true);
  EditCompteDestination = Edit(this, "EditCompteDestination", false);
  EditCompteDestination->setMaxLength(12);
  BitBtnComptes = Bouton(this, "BitBtnComptes", "...");
  BitBtnOK = Bouton(this, "BitBtnOK", "&OK");
  BitBtnFermer = Bouton(this, "BitBtnFermer", "&Fermer");
  connect(EditCompteDestination, &QLineEdit::editingFinished, this, [this] { Executer([this] { ControlerDestination(); }); });
  connect(BitBtnOK, &QPushButton::clicked, this, [this] {
    Executer([this] {
      if (Valider()) done(mrOk);
    });
  });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  connect(BitBtnComptes, &QPushButton::clicked, this, [this] {
    Executer([this] {
      // Passed in and out: the text already typed positions the chooser, and the field is
      // rewritten when an account is chosen.
      std::string compte = EditCompteDestination->text().toStdString();
      if (ChoisirCompteImmobilisation(compte)) EditCompteDestination->setText(QString::fromStdString(compte));
      EditCompteDestination->setFocus();
    });
  });
  auto* destination = new QHBoxLayout;
  destination->addWidget(EditCompteDestination);
  destination->addWidget(BitBtnComptes);
  auto* champs = new QFormLayout;
  champs->addRow(QString::fromUtf8("N° immobilisation"), EditNumero);
  champs->addRow(QString::fromUtf8("Désignation"), EditDesignation);
  champs->addRow(QString::fromUtf8("Compte d'origine"), EditCompteOrigine);
  champs->addRow(QString::fromUtf8("Compte de destination"), destination);
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  boutons->addWidget(BitBtnOK);
  boutons->addWidget(BitBtnFermer);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(champs);
  principal->addLayout(boutons);
  ApresCreation();
}

// The origin shown is IM_CPT_VIR when it is not blank, otherwise IM_NPCI: with IM_CPT_VIR "2183"
// the field shows "2183"; with IM_CPT_VIR blank and IM_NPCI "2154" it shows "2154". An asset that
// is not found leaves the designation and the origin blank.
void TFormVirementsPaP::AfficherComptesVirement(const std::string& ImNum) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_IMMO", "SELECT IM_NUM, IM_LIB, IM_NPCI, IM_CPT_VIR FROM IMMOBILISATIONS WHERE IM_NUM = :NUM", false);
  q->ParamByName("NUM").SetAsString(ImNum);
  q->Open();
  // Kept for Valider, which saves the transfer under this number and not under the text of
  // EditNumero.
  FImmoEnCours = ImNum;
  const std::string cpt = q->Eof() ? std::string() : Trim(q->FieldByName("IM_CPT_VIR").AsString());
  EditNumero->setText(QString::fromStdString(ImNum));
  EditDesignation->setText(q->Eof() ? QString() : QString::fromStdString(q->FieldByName("IM_LIB").AsString()));
  // The condition groups as (cpt not empty or Eof), so without a row the empty cpt is shown and
  // IM_NPCI is not read.
  EditCompteOrigine->setText(QString::fromStdString(!cpt.empty() || q->Eof() ? cpt : q->FieldByName("IM_NPCI").AsString()));
  // The list reuses one editor for successive assets, so an account typed for the previous one
  // would otherwise still be there.
  EditCompteDestination->clear();
}

// The answer comes from FChangementDonnees, not from the modal result. The flag is cleared before
// the window runs because the same window may have saved a transfer earlier; Valider sets it
// again, so closing with Fermer returns false.
bool TFormVirementsPaP::AfficherSaisie(const std::string& ImNum) {
  AfficherComptesVirement(ImNum);
  FChangementDonnees = false;
  EditCompteDestination->setFocus();
  ExecuterModal(*this);
  return FChangementDonnees;
}

void TFormVirementsPaP::ControlerDestination() { QuitterCompteImmobilisation(*EditCompteDestination); }

// One LIKE condition is built per root, and the roots are bound as parameters: {"20", "21"} gives
// "CPT_CODE LIKE :R0 OR CPT_CODE LIKE :R1" with "20%" and "21%". Racines must hold at least one
// root, or the WHERE would have no condition. Compte is left unchanged when the result is false.
bool ChoisirCompteRacines(const std::vector<std::string>& Racines, std::string& Compte, const std::string& Titre,
                          const std::string& NomChamp) {
  std::string requete = "SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE ";
  for (size_t i = 0; i < Racines.size(); ++i) requete += (i ? " OR " : "") + Format("CPT_CODE LIKE :R%d", static_cast<int>(i));
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", requete + " ORDER BY CPT_CODE", false);
  for (size_t i = 0; i < Racines.size(); ++i)
    q->ParamByName(Format("R%d", static_cast<int>(i))).SetAsString(Trim(Racines[i]) + "%");
  q->Open();
  if (q->IsEmpty()) return false;
  q->FieldByName("CPT_CODE").SetDisplayLabel(NomChamp);
  q->FieldByName("CPT_LIB").SetDisplayLabel("Libellé");
  // The result is not tested: a Compte that is blank or outside the roots does not stop the
  // chooser from opening.
  q->Locate("CPT_CODE", {Variant(Trim(Compte))}, {});
  if (!ChoisirEnreg(*q, Titre, NomChamp, "CPT_CODE", ecNormal, 12, false)) return false;
  // The chooser works on q itself, so the chosen account is read from the row where it left the
  // cursor.
  Compte = q->FieldByName("CPT_CODE").AsString();
  return true;
}

bool ChoisirCompteImmobilisation(std::string& Compte) { return ChoisirCompteRacines({"2"}, Compte, "Sélection", "Numéro"); }

// Runs from the field's own editingFinished signal. Neither setText nor clear emits that signal,
// so rewriting the field here does not start the check again.
void QuitterCompteImmobilisation(QLineEdit& Edit, const std::string& Categorie) {
  const std::string compte = ControlerCompteDestination(Edit.text().toStdString());
  if (CreerCompteAbsent(compte, Categorie)) {
    Edit.setText(QString::fromStdString(compte));
    return;
  }
  Edit.clear();
  Edit.setFocus();
}

// On a refusal the focus returns to the destination and FChangementDonnees keeps its value, so
// AfficherSaisie does not report a save that did not happen.
bool TFormVirementsPaP::Valider() {
  if (!EnregistrerVirement(FImmoEnCours, EditCompteDestination->text().toStdString())) {
    EditCompteDestination->setFocus();
    return false;
  }
  FChangementDonnees = true;
  return true;
}

// ---- The list of transferred assets -----------------------------------------------------------------------------

TFormNavigationVirPaP::TFormNavigationVirPaP(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormNavigationVirPaP");
  setWindowTitle(QString::fromUtf8("Virements de postes à postes"));
  EditRecherche = Edit(this, "EditRecherche", false);
  EditRecherche->setMaxLength(6);
  Grille = new QTableWidget(0, 4, this);
  Grille->setObjectName("DBGrid");
  Grille->setHorizontalHeaderLabels({"IM_NUM", QString::fromUtf8("Libellé"), "IM_CPT_VIR", "IM_NPCI"});
  Grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grille->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grille->setSelectionMode(QAbstractItemView::SingleSelection);
  Grille->verticalHeader()->hide();
  Grille->horizontalHeader()->setStretchLastSection(true);
  // Key presses reach the table itself, so the Space key is caught here, whereas mouse events go
  // to the viewport, which has its own filter below.
  Grille->installEventFilter(this);
  BitBtnChercher = Bouton(this, "BitBtnChercher", "&Chercher...");
  BitBtnFermer = Bouton(this, "BitBtnFermer", "&Fermer");
  connect(BitBtnChercher, &QPushButton::clicked, this, [this] { Executer([this] { Chercher(); }); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrOk); });
  // Anywhere on the grid, as a double click on the current row.
  Grille->viewport()->installEventFilter(new TDoubleClicGrille(Grille, [this] { Executer([this] { OuvrirSaisie(); }); }));
  // textEdited is emitted for typing and not for setText, so putting the text in capitals does not
  // call this handler again.
  connect(EditRecherche, &QLineEdit::textEdited, this, [this](const QString& Texte) {
    const QString numero = Texte.toUpper();
    if (numero != Texte) EditRecherche->setText(numero);
    // The number must match in full, and without a match the first row becomes current. If "A12"
    // is on row 4 and neither "A" nor "A1" is listed, typing it stays on row 0 for two keys, then
    // jumps to row 4.
    int ligne = 0;
    for (int i = 0; i < Grille->rowCount(); ++i)
      if (Grille->item(i, 0)->text() == numero) ligne = i;
    if (Grille->rowCount() > 0) Grille->setCurrentCell(ligne, 0);
  });
  auto* boutons = new QHBoxLayout;
  auto* recherche = new QLabel(QString::fromUtf8("Recherche d'un numéro"), this);
  recherche->setBuddy(EditRecherche);
  boutons->addWidget(recherche);
  boutons->addWidget(EditRecherche);
  boutons->addWidget(BitBtnChercher);
  boutons->addStretch();
  boutons->addWidget(BitBtnFermer);
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(Grille, 1);
  principal->addLayout(boutons);
  resize(560, 340);
  ApresCreation();
}

TFormNavigationVirPaP::~TFormNavigationVirPaP() = default;

// Created at the first use, then kept. The window is both a Qt child and held by FSaisie; the
// member is destroyed before the QWidget base deletes its children, so it is deleted once.
TFormVirementsPaP& TFormNavigationVirPaP::Saisie() {
  if (!FSaisie) FSaisie = std::make_unique<TFormVirementsPaP>(this);
  return *FSaisie;
}

void TFormNavigationVirPaP::Charger() {
  // Read before the rows are removed, since emptying the grid loses the current row. The position
  // is kept, not the asset: from row 5, a reload that yields 4 rows ends on row 3.
  const int courante = std::max(0, Grille->currentRow());
  Grille->setRowCount(0);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_IMMO", "SELECT IM_NUM, IM_LIB, IM_CPT_VIR, IM_NPCI FROM IMMOBILISATIONS WHERE IM_CPT_VIR IS NOT NULL AND "
                   "IM_CPT_VIR <> '' ORDER BY IM_NUM");
  int ligne = 0;
  for (q->First(); !q->Eof(); q->Next(), ++ligne) {
    Grille->insertRow(ligne);
    // The SELECT order must stay that of the grid columns: column 0 is read back as the asset
    // number by the search, OuvrirSaisie and Chercher. The table takes ownership of the items.
    for (int c = 0; c < 4; ++c)
      Grille->setItem(ligne, c, new QTableWidgetItem(QString::fromStdString(q->Fields()[c]->AsString())));
  }
  if (Grille->rowCount() > 0) Grille->setCurrentCell(std::min(courante, Grille->rowCount() - 1), 0);
}

// Reached by a double click or the Space key. The current row is -1 on an empty grid, hence the
// test before item() is used.
void TFormNavigationVirPaP::OuvrirSaisie() {
  const int ligne = Grille->currentRow();
  if (ligne < 0) return;
  if (Saisie().AfficherNavigation(Grille->item(ligne, 0)->text().toStdString())) Charger();
}

// The chooser runs on an in-memory copy of the grid's rows, so it offers the numbers listed at
// that moment without querying the database again.
void TFormNavigationVirPaP::Chercher() {
  if (Grille->rowCount() == 0) return;
  TMemTable immos;
  immos.FieldDefs().Add("IM_NUM", ftString, 16);
  immos.FieldDefs().Add("IM_LIB", ftString, 30);
  immos.Open();
  immos.FieldByName("IM_NUM").SetDisplayLabel(QString::fromUtf8("Numéro").toStdString());
  immos.FieldByName("IM_LIB").SetDisplayLabel(QString::fromUtf8("Libellé").toStdString());
  for (int l = 0; l < Grille->rowCount(); ++l) {
    immos.Append();
    immos.FieldByName("IM_NUM").SetAsString(Grille->item(l, 0)->text().toStdString());
    immos.FieldByName("IM_LIB").SetAsString(Grille->item(l, 1)->text().toStdString());
    immos.Post();
  }
  if (Grille->currentRow() >= 0)
    immos.Locate("IM_NUM", {Variant(Grille->item(Grille->currentRow(), 0)->text().toStdString())}, {});
  // When nothing is chosen, the grid keeps its current row. Otherwise immos stands on the chosen
  // record, whose number is looked up in the grid.
  if (!ChoisirLigne(immos, "IM_NUM", {.NomChamp = "Numéro", .PremierEnreg = false})) return;
  for (int l = 0; l < Grille->rowCount(); ++l)
    if (Grille->item(l, 0)->text().toStdString() == immos.FieldByName("IM_NUM").AsString()) Grille->setCurrentCell(l, 0);
}

// Qt also sends this event when a minimized window is restored, so the list is reloaded then too;
// Charger keeps the row position.
void TFormNavigationVirPaP::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  Executer([this] { Charger(); });
}

// Returning true consumes the Space key, so the table does not also handle it. Other events go on
// to the base class.
bool TFormNavigationVirPaP::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == Grille && Event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Space) {
    Executer([this] { OuvrirSaisie(); });
    return true;
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

}  // namespace kel
