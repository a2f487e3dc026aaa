// The grouping and section windows and their print (see F_GestionRegSect.h).
#include "assets/maintenance/qt/F_GestionRegSect.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include "assets/maintenance/qt/OutilsMaintenanceQt.h"

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "reports/PiedDateHeurePage.h"
#include "foundation/log/U_KELException.h"
#include "data/memtable/MemTable.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/KELFormes.h"

namespace kel {

using namespace maintenanceqt;

namespace {

// Maintains the codes and labels of either the sections or the groupings, lets the user pick a
// code and prints a range of them. The TEditionRegSec value given at construction selects the
// table throughout, by way of NomsTable. In the main window at most one new row (FLigneNouvelle)
// and one relabelled row (FLigneModifiee) wait to be written, -1 meaning none; ValiderLigne writes
// them when the cursor leaves the row or before another action. Printing goes from Editer through
// the range dialog to the report, which reads the database and not the grid. Code that changes the
// grid sets FChargement, so that its handlers stay quiet.
enum { ColCode, ColLibelle };

// These names are joined into the SQL text, which cannot take them as parameters, so they come
// only from the literals below; codes and labels are passed as parameters.
struct TNomsTable {
  const char *Table, *Code, *Libelle;
};
// Every value other than ersSection gives the grouping table.
TNomsTable NomsTable(TEditionRegSec T) {
  return T == ersSection ? TNomsTable{"SECTION", "CODE_SEC", "LIB_SEC"} : TNomsTable{"REGROUPEMENT_IMMO", "CODE_REG", "LIB_REG"};
}

// The code column's editor: a blank typed becomes "_", a to z their capitals.
class TFiltreCodeImmo : public QObject {
public:
  using QObject::QObject;
  bool eventFilter(QObject* Objet, QEvent* Event) override {
    if (Event->type() != QEvent::KeyPress) return false;
    const QString t = static_cast<QKeyEvent*>(Event)->text();
    // Keys without a text, such as the arrows, and characters beyond ASCII go on to the line edit
    // unchanged.
    if (t.size() != 1 || t[0].unicode() > 127) return false;
    const char c = static_cast<char>(t[0].unicode());
    const char filtre = CaractereCode(c);
    // A character that needs no change is typed by the line edit itself; only a replaced one is
    // inserted here and its key swallowed.
    if (filtre == c) return false;
    // The cast relies on TDelegueCodeImmo, which installs this filter on line edits only. insert
    // also keeps to the maximum length set there.
    static_cast<QLineEdit*>(Objet)->insert(QString(QChar(filtre)));
    return true;
  }
};

class TDelegueCodeImmo : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    QWidget* editeur = QStyledItemDelegate::createEditor(Parent, Option, Index);
    if (auto* ligne = qobject_cast<QLineEdit*>(editeur)) {
      // The same lengths as the fields of the memory table in ChoisirCodeRegSect: 4 for the code
      // and 30 for the label.
      ligne->setMaxLength(Index.column() == ColCode ? 4 : 30);
      // The filter is a child of the editor, so it goes away with it and each new editor gets its
      // own.
      if (Index.column() == ColCode) ligne->installEventFilter(new TFiltreCodeImmo(ligne));
    }
    return editeur;
  }
};

}  // namespace

// ---- The print ------------------------------------------------------------------------------------------------

TFormEditionRegSect::TFormEditionRegSect(TEditionRegSec Table, QWidget* Parent) : TFicheBDDEdition(Parent), FTable(Table) {
  setObjectName("FormEditionRegSect");
  FctCode = "ISAI";
  EnteteAuto = false;
  FRapport.Name = "QuickRepRegSect";
  FRapport.ReportTitle = Table == ersSection ? "Edition des sections" : "Edition des regroupements";
  // FLigne moves on before the test. With 3 lines it goes from -1 to 0, 1 and 2, answering true
  // each time, and at 3 it answers false and the report ends.
  FRapport.OnNeedData = [this](TQuickRep&, bool& Encore) { Encore = ++FLigne < static_cast<int>(FLignes.size()); };
  // Starting again at -1 for each run lets the same report be previewed and then printed in full.
  FRapport.BeforePrint = [this](TQuickRep&) { FLigne = -1; };
  auto& entete = FRapport.AjouterBande(TQRBandType::rbPageHeader, "QRBandEntete");
  entete.Height = 24;
  auto& titre = entete.Ajouter<TQRLabel>("QRLabelTitre");
  titre.Caption = FRapport.ReportTitle;
  titre.Left = 0, titre.Top = 2, titre.Width = 190, titre.Height = 7;
  titre.Font.Taille = 14, titre.Font.Style = fsGras, titre.Alignment = taCentre;
  auto& dossier = entete.Ajouter<TQRExpr>("QRExprDossier");
  // An expression and not a fixed caption, so the dossier is read when the report asks for it and
  // not when this window is built.
  dossier.Expression = [] { return Format(" %s - %s", RepertoireDossierEnCours(), NomDossier()); };
  dossier.Left = 0, dossier.Top = 10, dossier.Width = 190, dossier.Height = 5;
  // The left positions 2 and 30 match those of the code and the label in the detail band, which
  // keeps the headings above their columns.
  for (const auto& [nom, texte, gauche] : {std::tuple{"QRLabelCode", "Code", 2.0}, std::tuple{"QRLabelLibelle", "Libellé", 30.0}}) {
    auto& l = entete.Ajouter<TQRLabel>(nom);
    l.Caption = texte;
    l.Left = gauche, l.Top = 18, l.Width = 60, l.Height = 5, l.Font.Style = fsGras;
  }
  auto& detail = FRapport.AjouterBande(TQRBandType::rbDetail, "QRBandDetail");
  detail.Height = 5;
  auto& code = detail.Ajouter<TQRExpr>("QRExprCode");
  // FLigne is a valid index only after OnNeedData has answered true; the same holds for the label
  // below.
  code.Expression = [this] { return FLignes[FLigne].first; };
  code.Left = 2, code.Width = 25, code.Height = 5;
  auto& libelle = detail.Ajouter<TQRExpr>("QRExprLibelle");
  libelle.Expression = [this] { return FLignes[FLigne].second; };
  libelle.Left = 30, libelle.Width = 150, libelle.Height = 5;
  auto& pied = FRapport.AjouterBande(TQRBandType::rbPageFooter, "QRBandPied");
  pied.Height = 8;
  auto& cabinet = pied.Ajouter<TQRExpr>("QRExprCabinet");
  cabinet.Expression = [] { return RaisonSocialeCabinet(); };
  cabinet.Left = 0, cabinet.Top = 2, cabinet.Width = 80, cabinet.Height = 5;
  PlacerDateHeurePage(pied, 90, 160, "- ", "Page - ", 116, 25);
  DefinirQuickRep(FRapport);
}

TFormEditionRegSect::~TFormEditionRegSect() = default;

bool TFormEditionRegSect::Preparer(const std::string& Debut, const std::string& Fin) {
  // Has to run before each preview or print, since the report only walks through FLignes. False
  // means that the range holds no code and there is nothing to print.
  FLignes = CodesAEditer(FTable, Debut, Fin);
  return !FLignes.empty();
}

// ---- The chooser and the print choice -------------------------------------------------------------------------

bool ChoisirCodeRegSect(TEditionRegSec Table, std::string& Code) {
  // The rows are copied into a memory table for the chooser to run on, and the record it leaves
  // current is the answer. Code is changed only when the function returns true.
  const TNomsTable n = NomsTable(Table);
  const bool section = Table == ersSection;
  TMemTable codes;
  codes.FieldDefs().Add(n.Code, ftString, 4);
  codes.FieldDefs().Add(n.Libelle, ftString, 30);
  codes.Open();
  codes.FieldByName(n.Code).SetDisplayLabel(section ? "Code Section" : "Code Regroupement");
  codes.FieldByName(n.Libelle).SetDisplayLabel("Libellé");
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_IMMO", std::string("SELECT ") + n.Code + ", " + n.Libelle + " FROM " + n.Table + " ORDER BY " + n.Code);
  for (q->First(); !q->Eof(); q->Next()) {
    codes.Append();
    codes.FieldByName(n.Code).SetAsString(q->Fields()[0]->AsString());
    codes.FieldByName(n.Libelle).SetAsString(q->Fields()[1]->AsString());
    codes.Post();
  }
  // With no code stored the chooser is not shown, and the caller gets the same answer as for a
  // cancel.
  if (codes.IsEmpty()) return false;
  // After the copy the cursor is on the last record added. The chooser is meant to open on the
  // caller's code, or on the first record when that code is empty or unknown.
  if (!codes.Locate(n.Code, {Variant(Code)}, {})) codes.First();
  // The source and the chooser are declared after the table, so they are destroyed before the
  // records they point to.
  TDataSource source;
  source.SetDataSet(&codes);
  TChoixEnreg choix;
  choix.DataSource = &source;
  choix.Titre = section ? "Sélection" : "Sélection d'un code de regroupement";
  choix.NomChamp = section ? "Code Section" : "Code Regroupement";
  choix.PremierEnreg = false;
  if (!choix.Executer()) return false;
  Code = codes.FieldByName(n.Code).AsString();
  return true;
}

TFormChoixRegSect::TFormChoixRegSect(TEditionRegSec Table, QWidget* Parent) : TKELForm(Parent), FTable(Table) {
  const bool section = Table == ersSection;
  setObjectName("FormChoixRegSect");
  setWindowTitle(section ? "Choix des sections" : "Choix des regroupements");
  Groupe = new QGroupBox(section ? "Sections : " : "Regroupements : ", this);
  auto* g = new QGridLayout(Groupe);
  EditDebut = Edit(Groupe, "EditDebut", false);
  EditFin = Edit(Groupe, "EditFin", false);
  BtnDebut = Bouton(Groupe, "BtnDebut", "...");
  BtnFin = Bouton(Groupe, "BtnFin", "...");
  g->addWidget(new QLabel("Début", Groupe), 0, 0);
  g->addWidget(EditDebut, 0, 1);
  g->addWidget(BtnDebut, 0, 2);
  g->addWidget(new QLabel("Fin", Groupe), 1, 0);
  g->addWidget(EditFin, 1, 1);
  g->addWidget(BtnFin, 1, 2);
  BitBtnApercu = new QPushButton("&Aperçu", this);
  BitBtnApercu->setObjectName("BitBtnApercu");
  BitBtnApercu->setDefault(true);
  BitBtnImprimer = new TBoutonImprimer(this);
  BitBtnImprimer->setObjectName("BitBtnImprimer");
  BitBtnImprimer->setText("&Imprimer...");
  // Without this the print button would become the default as soon as it took the focus, and Enter
  // would print instead of showing the preview.
  BitBtnImprimer->setAutoDefault(false);
  BitBtnFermer = Bouton(this, "BitBtnFermer", "&Fermer");
  connect(BtnDebut, &QPushButton::clicked, this, [this] { Executer([this] { Choisir(EditDebut); }); });
  connect(BtnFin, &QPushButton::clicked, this, [this] { Executer([this] { Choisir(EditFin); }); });
  connect(BitBtnApercu, &QPushButton::clicked, this, [this] {
    Executer([this] { Apercu(); });
    done(mrOk);
  });
  BitBtnImprimer->AvantImpression = [this](TBoutonImprimer& Bouton, bool& Imprimer) {
    Executer([&] {
      // The lines are loaded at the moment of printing, from the range as it then stands. An empty
      // range cancels the print and closes the dialog with mrCancel; otherwise ApresImpression
      // closes it with mrOk.
      Imprimer = Edition().Preparer(Trim(EditDebut->text().toStdString()), Trim(EditFin->text().toStdString()));
      Bouton.QuickReport = &Edition().Rapport();
    });
    if (!Imprimer) done(mrCancel);
  };
  BitBtnImprimer->ApresImpression = [this](TBoutonImprimer&) { done(mrOk); };
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  boutons->addWidget(BitBtnApercu);
  boutons->addWidget(BitBtnImprimer);
  boutons->addWidget(BitBtnFermer);
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(Groupe);
  principal->addLayout(boutons);
}

TFormChoixRegSect::~TFormChoixRegSect() = default;

TFormEditionRegSect& TFormChoixRegSect::Edition() {
  // Created on first use, then shared by the preview and the print. It has both a Qt parent and a
  // unique_ptr: the member is destroyed before the QObject base deletes its children, and a
  // deleted child leaves its parent's list, so it is deleted once.
  if (!FEdition) FEdition = std::make_unique<TFormEditionRegSect>(FTable, this);
  return *FEdition;
}

void TFormChoixRegSect::Preparer() {
  const TNomsTable n = NomsTable(FTable);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_IMMO", std::string("SELECT MIN(") + n.Code + "), MAX(" + n.Code + ") FROM " + n.Table);
  // MIN and MAX give one row even on an empty table, so the fields are read without testing for
  // the end. With the codes A1, B2 and C3 the range proposed is A1 to C3, the whole list.
  EditDebut->setText(QString::fromStdString(q->Fields()[0]->AsString()));
  EditFin->setText(QString::fromStdString(q->Fields()[1]->AsString()));
}

int TFormChoixRegSect::AfficherFeuille() {
  // Done at every opening, so a range typed the time before is replaced by the full one.
  Preparer();
  return ExecuterModal(*this);
}

void TFormChoixRegSect::Choisir(QLineEdit* Edit) {
  // The code already typed is where the chooser starts. On a cancel the text stays as typed, and
  // the focus returns to the field in both cases.
  std::string code = Trim(Edit->text().toStdString());
  if (ChoisirCodeRegSect(FTable, code)) Edit->setText(QString::fromStdString(code));
  Edit->setFocus();
}

bool TFormChoixRegSect::Apercu() {
  // The range is loaded first; without a line in it no preview opens.
  if (!Edition().Preparer(Trim(EditDebut->text().toStdString()), Trim(EditFin->text().toStdString()))) return false;
  Edition().PrevisualiserModal();
  return true;
}

// ---- The window ---------------------------------------------------------------------------------------------------

TFormGestionCodesImmo::TFormGestionCodesImmo(TEditionRegSec Table, QWidget* Parent) : TFicheBDD(Parent), FTable(Table) {
  const bool section = Table == ersSection;
  setObjectName(section ? "FormGestionSection" : "FormGestionRegroupement");
  setWindowTitle(section ? "Sections immobilisations" : "Regroupements immobilisations");
  Grille = new QTableWidget(0, 2, this);
  Grille->setObjectName("DBGrid");
  Grille->setHorizontalHeaderLabels({section ? "Section" : "Regroupement", QString::fromUtf8("Libellé")});
  Grille->verticalHeader()->hide();
  Grille->horizontalHeader()->setStretchLastSection(true);
  Grille->setSelectionMode(QAbstractItemView::SingleSelection);
  Grille->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
  Grille->setItemDelegate(new TDelegueCodeImmo(Grille));
  connect(Grille, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* Item) {
    // A new row needs no mark here because FLigneNouvelle already has it waiting as a whole, and
    // the codes of stored rows are locked, so only labels are left to follow.
    if (FChargement || Item->row() == FLigneNouvelle || Item->column() != ColLibelle) return;
    // The label typed on a stored row waits to be posted, as the row being edited; another row waiting is
    // posted first.
    const int ligne = Item->row();
    if (FLigneModifiee >= 0 && FLigneModifiee != ligne) Executer([this] { ValiderLigne(FLigneModifiee); });
    FLigneModifiee = ligne;
  });
  // Leaving the row posts its pending edit; a refused new code brings the cursor back to it.
  connect(Grille, &QTableWidget::currentCellChanged, this, [this](int Ligne, int, int Precedente, int) {
    // Moving between the two cells of one row posts nothing, which leaves time to type the code
    // and then the label of a new row.
    if (FChargement || Ligne == Precedente || (Precedente != FLigneNouvelle && Precedente != FLigneModifiee)) return;
    Executer([this, Precedente] { ValiderLigne(Precedente); });
  });
  BitBtnAjouter = Bouton(this, "BitBtnAjouter", "&Ajouter");
  BitBtnSupprimer = Bouton(this, "BitBtnSupprimer", "&Supprimer");
  BitBtnAnnuler = Bouton(this, "BitBtnAnnuler", "A&nnuler");
  BitBtnChercher = Bouton(this, "BitBtnChercher", "&Chercher...");
  BitBtnEdition = Bouton(this, "BitBtnEdition", "&Edition");
  BitBtnFermer = Bouton(this, "BitBtnFermer", "&Fermer");
  connect(BitBtnAjouter, &QPushButton::clicked, this, [this] { Executer([this] { Ajouter(); }); });
  connect(BitBtnSupprimer, &QPushButton::clicked, this, [this] { Executer([this] { Supprimer(); }); });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { Executer([this] { Annuler(); }); });
  connect(BitBtnChercher, &QPushButton::clicked, this, [this] { Executer([this] { Chercher(); }); });
  connect(BitBtnEdition, &QPushButton::clicked, this, [this] { Executer([this] { Editer(); }); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrOk); });
  // Closing posts the pending row; a refused code or a failed write keeps the window open.
  OnCloseQuery = [this](TKELFormAbstraite&, bool& Fermer) {
    // With a row waiting, Fermer is already false when Valider runs, so a write that throws leaves
    // it false.
    Fermer = FLigneNouvelle < 0 && FLigneModifiee < 0;
    if (!Fermer) Executer([&] { Fermer = Valider(); });
  };
  auto* boutons = new QHBoxLayout;
  for (QPushButton* b : {BitBtnAjouter, BitBtnSupprimer, BitBtnAnnuler, BitBtnChercher, BitBtnEdition}) boutons->addWidget(b);
  boutons->addStretch();
  boutons->addWidget(BitBtnFermer);
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(Grille, 1);
  principal->addLayout(boutons);
  resize(480, 320);
  ApresCreation();
}

TFormGestionCodesImmo::~TFormGestionCodesImmo() {
  // The grid outlives this part of the window while the dialog is destroyed: its signals must not reach it.
  disconnect(Grille, nullptr, this, nullptr);
}

int TFormGestionCodesImmo::AfficherFeuille(const std::string& CodeAjout) {
  // Only kept here; showEvent loads the list and looks for this code once the window appears.
  FCodeAjout = Trim(CodeAjout);
  return ExecuterModal(*this);
}

void TFormGestionCodesImmo::Charger(const std::string& Selection) {
  const TNomsTable n = NomsTable(FTable);
  // Emptying and refilling the grid changes both its items and its current cell; the flag keeps
  // either handler from treating that as the user's work.
  FChargement = true;
  Grille->setRowCount(0);
  // The waiting rows are forgotten without being written, as their numbers mean nothing in the new
  // list. Callers that want to keep them post them first; Annuler relies on their loss.
  FLigneNouvelle = -1;
  FLigneModifiee = -1;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_IMMO", std::string("SELECT ") + n.Code + ", " + n.Libelle + " FROM " + n.Table + " ORDER BY " + n.Code);
  int ligne = 0, choisie = 0;
  for (q->First(); !q->Eof(); q->Next(), ++ligne) {
    const std::string code = q->Fields()[0]->AsString();
    Grille->insertRow(ligne);
    auto* itemCode = new QTableWidgetItem(QString::fromStdString(code));
    // The code of a stored row is what the UPDATE finds it by, so it cannot be edited.
    itemCode->setFlags(itemCode->flags() & ~Qt::ItemIsEditable);
    Grille->setItem(ligne, ColCode, itemCode);
    Grille->setItem(ligne, ColLibelle, new QTableWidgetItem(QString::fromStdString(q->Fields()[1]->AsString())));
    // A code that is not in the list leaves the cursor on the first row.
    if (code == Selection) choisie = ligne;
  }
  FChargement = false;
  if (Grille->rowCount() > 0) Grille->setCurrentCell(choisie, ColLibelle);
}

void TFormGestionCodesImmo::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  Executer([this] {
    Charger(FCodeAjout);
    if (FCodeAjout.empty()) return;
    for (int i = 0; i < Grille->rowCount(); ++i)
      if (Grille->item(i, ColCode)->text().toStdString() == FCodeAjout) return;
    // Charger has just cleared the waiting rows, so Valider has nothing to refuse and
    // FLigneNouvelle is a valid row afterwards. The code is filled in but not yet written: it is
    // checked like a typed one when the row is posted.
    Ajouter();
    FChargement = true;
    Grille->item(FLigneNouvelle, ColCode)->setText(QString::fromStdString(FCodeAjout));
    FChargement = false;
    // The code is there already, so the cursor goes to the label; staying on the same row does not
    // post it.
    Grille->setCurrentCell(FLigneNouvelle, ColLibelle);
  });
}

std::string TFormGestionCodesImmo::CodeCourant() const {
  const int ligne = Grille->currentRow();
  const QTableWidgetItem* item = ligne >= 0 ? Grille->item(ligne, ColCode) : nullptr;
  // Empty both when no row is current and when a new row has no code yet; Chercher refuses to go
  // on in either case.
  return item != nullptr ? Trim(item->text().toStdString()) : std::string();
}

void TFormGestionCodesImmo::Ajouter() {
  // Waiting rows are written first. A refused new row stops here, so there are never two new rows
  // at once.
  if (!Valider()) return;
  FChargement = true;
  // The new row goes to the end, which leaves the numbers of the other rows unchanged; it takes
  // its place in code order at the next load.
  const int ligne = Grille->rowCount();
  Grille->insertRow(ligne);
  Grille->setItem(ligne, ColCode, new QTableWidgetItem());
  Grille->setItem(ligne, ColLibelle, new QTableWidgetItem());
  FLigneNouvelle = ligne;
  // Cleared before the cursor moves. The row being left was posted by Valider above, so
  // currentCellChanged finds nothing to write for it.
  FChargement = false;
  Grille->setCurrentCell(ligne, ColCode);
  Grille->setFocus();
}

bool TFormGestionCodesImmo::Valider() {
  // A relabelled row is only updated, which either succeeds or throws, so its result is not looked
  // at; only a new code can be refused.
  if (FLigneModifiee >= 0) ValiderLigne(FLigneModifiee);
  return FLigneNouvelle < 0 || ValiderLigne(FLigneNouvelle);
}

bool TFormGestionCodesImmo::ValiderLigne(int ligne) {
  const TNomsTable n = NomsTable(FTable);
  // Row -1 does arrive here: after a load the cursor comes from no cell, and with nothing waiting
  // FLigneNouvelle and FLigneModifiee are -1 too, so the test in currentCellChanged lets it
  // through.
  if (ligne < 0 || ligne >= Grille->rowCount()) return true;
  const std::string code = Trim(Grille->item(ligne, ColCode)->text().toStdString());
  const std::string libelle = Grille->item(ligne, ColLibelle)->text().toStdString();
  std::unique_ptr<TKELQuery> q;
  if (ligne == FLigneNouvelle) {
    // Only a new code is checked; a stored row keeps its code and just changes its label. On a
    // refusal the cursor goes back to the code and the row goes on waiting.
    if (!ControlerNouveauCode(FTable, code)) {
      Grille->setCurrentCell(ligne, ColCode);
      return false;
    }
    q = KELBdd::CreerRequete("DB_D_IMMO", std::string("INSERT INTO ") + n.Table + " (" + n.Code + ", " + n.Libelle +
                                              ") VALUES (:CODE, :LIB)", false);
    FLigneNouvelle = -1;
    FChargement = true;
    // Locked like the codes that Charger loads, because later changes to this label go through the
    // UPDATE, which looks the row up by its code.
    Grille->item(ligne, ColCode)->setFlags(Grille->item(ligne, ColCode)->flags() & ~Qt::ItemIsEditable);
    FChargement = false;
  } else {
    q = KELBdd::CreerRequete("DB_D_IMMO", std::string("UPDATE ") + n.Table + " SET " + n.Libelle + " = :LIB WHERE " +
                                              n.Code + " = :CODE", false);
  }
  // Both statements use the same two parameter names, so the values are set once for either of
  // them.
  q->ParamByName("CODE").SetAsString(code);
  q->ParamByName("LIB").SetAsString(libelle);
  q->ExecSQL();
  // Written: the label no longer waits (a failed write leaves it waiting, as typed).
  if (ligne == FLigneModifiee) FLigneModifiee = -1;
  return true;
}

void TFormGestionCodesImmo::Supprimer() {
  const int ligne = Grille->currentRow();
  if (ligne < 0) return;
  if (ligne == FLigneNouvelle) {
    // The row was never stored, so it leaves the grid without a question or a query. Removing it
    // moves the current cell, and without the flag currentCellChanged would try to insert the very
    // row being removed.
    FChargement = true;
    Grille->removeRow(ligne);
    FChargement = false;
    FLigneNouvelle = -1;
    return;
  }
  // A label waiting on another row is posted before the list is read again.
  if (FLigneModifiee >= 0 && FLigneModifiee != ligne) ValiderLigne(FLigneModifiee);
  // The question is asked inside SupprimerCode. On a refusal the list is left alone, and a label
  // waiting on this row goes on waiting.
  if (SupprimerCode(FTable, CodeCourant(), QuestionMessage)) Charger();
}

void TFormGestionCodesImmo::Annuler() {
  if (FLigneNouvelle >= 0) {
    Supprimer();
    return;
  }
  // A label typed but not yet stored: the stored one again.
  Charger(CodeCourant());
}

void TFormGestionCodesImmo::Chercher() {
  std::string code = CodeCourant();
  if (code.empty()) {
    KelMessageDlg::Afficher(FTable == ersSection ? "Opération annulée, la saisie d'un code section est obligatoire"
                                                 : "Opération annulée, la saisie d'un code Regroupement est obligatoire",
                            mtInformation, mbOKSeul);
    return;
  }
  // The chooser lists what is stored, and Charger forgets waiting rows, so both need the edits
  // written beforehand.
  if (!Valider()) return;
  if (ChoisirCodeRegSect(FTable, code)) Charger(code);
}

bool TFormGestionCodesImmo::Editer() {
  // The report reads the table and not the grid, so a row still waiting would be absent from it or
  // printed with its old label.
  if (!Valider()) return false;
  if (Grille->rowCount() == 0) {
    KelMessageDlg::Afficher("Il n'y a aucune donnée à éditer !", mtWarning, mbOKSeul);
    return false;
  }
  // One dialog serves every print from this window; true only tells that it was shown, not that
  // anything was printed.
  if (!FChoix) FChoix = std::make_unique<TFormChoixRegSect>(FTable, this);
  FChoix->AfficherFeuille();
  return true;
}

}  // namespace kel
