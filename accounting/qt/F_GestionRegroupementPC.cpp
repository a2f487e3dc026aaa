// The grouping codes' window and print (see F_GestionRegroupementPC.h).
#include "accounting/qt/F_GestionRegroupementPC.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <tuple>

#include "accounting/Regroupements.h"
#include "accounting/qt/PiedPageEdition.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/U_KELException.h"
#include "foundation/KelMessageDlg.h"
#include "accounting/qt/OutilsComptesQt.h"
#include "reports/QREtiquette.h"
#include "ui/qt/ChoixEnreg.h"

namespace kel {

namespace {

// The values index the grid's columns, so their order must match the header labels and the two
// columns given to the QTableWidget.
enum { ColRegCode, ColRegLibelle };

// The statements below put the result into their text without quotes of their own, so the literal
// must bring its delimiters. Codes and labels both go through here.
std::string LitteralReg(const std::string& Code) { return KELValSQLJet::Instance().Texte(Code); }



// The code column's editor: the keys through the code filter.
class TFiltreCode : public QObject {
public:
  using QObject::QObject;
  // Returning true swallows the key, false lets the editor handle it. Keys without a single
  // printable character, such as arrows, Tab or Ctrl combinations, pass untouched, and so does
  // Backspace, whose text is one character long.
  bool eventFilter(QObject* Objet, QEvent* Event) override {
    if (Event->type() != QEvent::KeyPress) return false;
    auto* touche = static_cast<QKeyEvent*>(Event);
    const QString t = touche->text();
    if (t.size() != 1 || !(t[0].isPrint() || touche->key() == Qt::Key_Backspace)) return false;
    if (touche->key() == Qt::Key_Backspace) return false;
    // Three outcomes: 0 rejects the key, the same character lets the normal typing go on, and a
    // different one is inserted here in place of the typed one. If 'a' came back as 'A', 'A' would
    // be inserted and the 'a' swallowed, otherwise both would appear.
    const char32_t c = FiltrerToucheRegroupement(t[0].unicode());
    if (c == 0) return true;
    if (c != static_cast<char32_t>(t[0].unicode())) {
      static_cast<QLineEdit*>(Objet)->insert(QString::fromUcs4(&c, 1));
      return true;
    }
    return false;
  }
};

// Limits what can be typed in the grid: 32 characters for a code, 50 for a label, with the key
// filter on the code column only.
class TDelegueRegroupement : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    QWidget* editeur = QStyledItemDelegate::createEditor(Parent, Option, Index);
    if (auto* ligne = qobject_cast<QLineEdit*>(editeur)) {
      ligne->setMaxLength(Index.column() == ColRegCode ? 32 : 50);
      // The filter is a child of the editor and is destroyed with it. It casts its target to
      // QLineEdit without checking, so it must only be installed on one, which the qobject_cast
      // ensures here.
      if (Index.column() == ColRegCode) ligne->installEventFilter(new TFiltreCode(ligne));
    }
    return editeur;
  }
};

}  // namespace

// ---- The print ------------------------------------------------------------------------------------------------

TFormEditionRegroupementPC::TFormEditionRegroupementPC(QWidget* Parent) : TFicheBDDEdition(Parent) {
  // The layout is built once. Captions that depend on the dossier, and the data set, are left to
  // Preparer, which must therefore run before each preview.
  setObjectName("FormEditionRegroupementPC");
  FRapport.Name = "QuickRep";
  auto& entete = FRapport.AjouterBande(TQRBandType::rbPageHeader, "EntetePage");
  entete.Height = 24;
  FTitre = &qr::Etiquette(entete, "QRLabelTitre", 60, 2, 90, 7, "", taCentre, 14);
  FTitre->Font.Style = fsGras;
  FDossier = &entete.Ajouter<TQRLabel>("QRLabelNomDossier");
  FDossier->Left = 0, FDossier->Top = 10, FDossier->Width = 190, FDossier->Height = 5;
  // The left positions 2 and 50 are repeated by the detail fields below, so that titles and values
  // line up; move both together. A title starts at 18 and is 5 high, ending at 23 inside the
  // band's 24.
  for (const auto& [nom, texte, gauche] : {std::tuple{"QRLabelCode", "Code", 2.0}, std::tuple{"QRLabelLibelle", "Libellé", 50.0}}) {
    auto& titre = entete.Ajouter<TQRLabel>(nom);
    titre.Caption = texte;
    titre.Left = gauche, titre.Top = 18, titre.Width = 45, titre.Height = 5;
    titre.Font.Style = fsGras;
  }
  auto& detail = FRapport.AjouterBande(TQRBandType::rbDetail, "Detail");
  detail.Height = 5;
  auto& code = detail.Ajouter<TQRDBText>("QRDBTextCode");
  code.DataField = "REG_CODE";
  code.Left = 2, code.Width = 45, code.Height = 5;
  auto& libelle = detail.Ajouter<TQRDBText>("QRDBTextLibelle");
  libelle.DataField = "REG_LIBELLE";
  libelle.Left = 50, libelle.Width = 130, libelle.Height = 5;
  FCabinet = &comptesqt::PiedPageComptes(FRapport, "", 118, 20, "Page : ");
  DefinirQuickRep(FRapport);
}

TFormEditionRegroupementPC::~TFormEditionRegroupementPC() = default;

// Returns false, after a message, when there is no code to print; the caller must then not open
// the preview.
bool TFormEditionRegroupementPC::Preparer() {
  // The query is kept in a member because the report and its fields hold plain pointers to it: it
  // has to live as long as the preview. Each call replaces it, hence the rebinding of every data
  // field below.
  FRequete = KELBdd::CreerRequete("DB_D_COMPTA", RequeteEditionRegroupements());
  if (FRequete->IsEmpty()) {
    KelMessageDlg::Afficher("Il n'y a aucune donnée à éditer !", mtWarning, mbOKSeul);
    return false;
  }
  FRapport.DataSet = FRequete.get();
  for (const auto& bande : FRapport.Bandes())
    for (const auto& e : bande->Elements())
      if (auto* champ = dynamic_cast<TQRDBText*>(e.get())) champ->DataSet = FRequete.get();
  FRapport.ReportTitle = "Edition des regroupements";
  FTitre->Caption = FRapport.ReportTitle;
  // Read again at each call because the same print window is reused from one print to the next.
  FDossier->Caption = Format(" %s - %s", RepertoireDossierEnCours(), NomDossier());
  FCabinet->Caption = RaisonSocialeCabinet();
  return true;
}

// ---- The window ---------------------------------------------------------------------------------------------------

TFormGestionRegroupementPC::TFormGestionRegroupementPC(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormGestionRegroupementPC");
  setWindowTitle("Codes regroupements");
  Grille = new QTableWidget(0, 2, this);
  Grille->setObjectName("DBGrid");
  Grille->setHorizontalHeaderLabels({"Regroupement", QString::fromUtf8("Libellé")});
  Grille->verticalHeader()->hide();
  Grille->setColumnWidth(ColRegCode, 140);
  Grille->horizontalHeader()->setStretchLastSection(true);
  Grille->setSelectionMode(QAbstractItemView::SingleSelection);
  Grille->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
  Grille->setItemDelegate(new TDelegueRegroupement(Grille));
  // itemChanged is also raised by changes made in code, which FChargement masks. Edits in the
  // unsaved row are ignored here because that row is written as a whole by ValiderLigne; a label
  // changed in a saved row is written at once.
  connect(Grille, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* Item) {
    if (FChargement || Item->row() == FLigneNouvelle) return;
    if (Item->column() == ColRegLibelle) comptesqt::Executer([this, Item] { ValiderLigne(Item->row()); });
  });
  // Leaving a new row for another one posts it; a refused code keeps the new row current.
  connect(Grille, &QTableWidget::currentCellChanged, this, [this](int Ligne, int, int Precedente, int) {
    // Moving between the two columns of the new row does not post it, and a negative previous row
    // means there was no current cell to leave. FChargement covers rows being rebuilt or removed
    // by the code.
    if (FChargement || Precedente < 0 || Precedente != FLigneNouvelle || Ligne == Precedente) return;
    comptesqt::Executer([this] { ValiderLigne(FLigneNouvelle); });
  });

  BitBtnChercher = comptesqt::Bouton(this, "BitBtnChercher", "&Chercher...");
  BitBtnSupprimer = comptesqt::Bouton(this, "BitBtnSupprimer", "&Supprimer");
  BitBtnFermer = comptesqt::Bouton(this, "BitBtnFermer", "&Fermer");
  BitBtnAjouter = comptesqt::Bouton(this, "BitBtnAjouter", "&Ajouter");
  BitBtnEdition = comptesqt::Bouton(this, "BitBtnEdition", "&Edition");
  BitBtnRecuperation = comptesqt::Bouton(this, "BitBtnRecuperation", "&Récupération");
  BitBtnRecuperation->hide();
  connect(BitBtnChercher, &QPushButton::clicked, this, [this] { comptesqt::Executer([this] { Chercher(); }); });
  connect(BitBtnSupprimer, &QPushButton::clicked, this, [this] { comptesqt::Executer([this] { Supprimer(); }); });
  connect(BitBtnAjouter, &QPushButton::clicked, this, [this] { comptesqt::Executer([this] { Ajouter(); }); });
  connect(BitBtnEdition, &QPushButton::clicked, this, [this] { comptesqt::Executer([this] { Editer(); }); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrOk); });
  // The close goes through ConfirmerFermeture, so a new row that is refused keeps the window open.
  OnCloseQuery = [this](TKELFormAbstraite&, bool& Fermer) { Fermer = ConfirmerFermeture(); };

  auto* boutons = new QHBoxLayout;
  for (QPushButton* b : {BitBtnAjouter, BitBtnSupprimer, BitBtnChercher, BitBtnEdition, BitBtnRecuperation}) boutons->addWidget(b);
  boutons->addStretch();
  boutons->addWidget(BitBtnFermer);
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(Grille, 1);
  principal->addLayout(boutons);
  resize(520, 340);
  ApresCreation();
}

TFormGestionRegroupementPC::~TFormGestionRegroupementPC() = default;

int TFormGestionRegroupementPC::ShowModal() { return ExecuterModal(*this); }

// FLigneNouvelle is -1 when no row is pending, so without the test on Ligne a missing current row
// (-1) would pass for a new one.
bool TFormGestionRegroupementPC::LigneNouvelle(int Ligne) const { return Ligne >= 0 && Ligne == FLigneNouvelle; }

// Rebuilds the grid from the database and forgets any unsaved row, so callers that want to keep
// one must post it first. The row of Selection becomes current; with codes A, B, C, "B" gives row
// 1, while an empty or unknown code leaves row 0.
void TFormGestionRegroupementPC::Charger(const std::string& Selection) {
  FChargement = true;
  Grille->setRowCount(0);
  FLigneNouvelle = -1;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", RequeteEditionRegroupements());
  int ligne = 0, choisie = 0;
  for (q->First(); !q->Eof(); q->Next(), ++ligne) {
    const std::string code = q->FieldByName("REG_CODE").AsString();
    Grille->insertRow(ligne);
    auto* itemCode = new QTableWidgetItem(QString::fromStdString(code));
    // A saved code is the key of the UPDATE and DELETE statements, so it can no longer be edited;
    // only its label can.
    itemCode->setFlags(itemCode->flags() & ~Qt::ItemIsEditable);
    Grille->setItem(ligne, ColRegCode, itemCode);
    Grille->setItem(ligne, ColRegLibelle, new QTableWidgetItem(QString::fromStdString(q->FieldByName("REG_LIBELLE").AsString())));
    if (code == Selection) choisie = ligne;
  }
  FChargement = false;
  if (Grille->rowCount() > 0) Grille->setCurrentCell(choisie, ColRegLibelle);
  MettreAJourBoutons();
}

void TFormGestionRegroupementPC::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  FDonneeModifie = false;
  const std::string code = Trim(FCodeAjout);
  Charger(code);
  // A requested code that does not exist yet is offered as a new row, already filled in, with the
  // cursor on the label. Nothing is written until that row is posted.
  if (!code.empty() && !CodeRegroupementExiste(code)) {
    Ajouter();
    FChargement = true;
    Grille->item(FLigneNouvelle, ColRegCode)->setText(QString::fromStdString(code));
    FChargement = false;
    Grille->setCurrentCell(FLigneNouvelle, ColRegLibelle);
  }
}

// Gives the trimmed code of the current row, or an empty string when there is no current row or no
// item in it.
std::string TFormGestionRegroupementPC::CodeReg() const {
  const int ligne = Grille->currentRow();
  const QTableWidgetItem* item = ligne >= 0 ? Grille->item(ligne, ColRegCode) : nullptr;
  return item != nullptr ? Trim(item->text().toStdString()) : std::string();
}

void TFormGestionRegroupementPC::MettreAJourBoutons() { BitBtnSupprimer->setEnabled(Grille->rowCount() > 0); }

void TFormGestionRegroupementPC::Ajouter() {
  // Only one unsaved row can exist at a time: FLigneNouvelle holds a single index, so the pending
  // row is posted first and a refusal cancels the addition.
  if (FLigneNouvelle >= 0 && !Valider()) return;
  FChargement = true;
  const int ligne = Grille->rowCount();
  Grille->insertRow(ligne);
  Grille->setItem(ligne, ColRegCode, new QTableWidgetItem());
  Grille->setItem(ligne, ColRegLibelle, new QTableWidgetItem());
  // Set before the current cell moves, so that the move is seen as entering the new row and not as
  // leaving it.
  FLigneNouvelle = ligne;
  FChargement = false;
  Grille->setCurrentCell(ligne, ColRegCode);
  Grille->setFocus();
  MettreAJourBoutons();
}

bool TFormGestionRegroupementPC::Valider() {
  // The pending row has priority over the current one, wherever the cursor stands.
  return ValiderLigne(FLigneNouvelle >= 0 ? FLigneNouvelle : Grille->currentRow());
}

// Inserts the row if it is the pending one, otherwise updates its label. False means the user was
// told why and the cursor was put back on the code.
bool TFormGestionRegroupementPC::ValiderLigne(int ligne) {
  // No row to post counts as success: in an empty grid the current row is -1 and the caller may go
  // on.
  if (ligne < 0 || ligne >= Grille->rowCount()) return true;
  const std::string code = Trim(Grille->item(ligne, ColRegCode)->text().toStdString());
  const std::string libelle = Grille->item(ligne, ColRegLibelle)->text().toStdString();
  if (code.empty()) {
    KelMessageDlg::Afficher("Opération annulée, la saisie d'un code regroupement est obligatoire", mtInformation, mbOKSeul);
    Grille->setCurrentCell(ligne, ColRegCode);
    return false;
  }
  if (ligne == FLigneNouvelle) {
    // Only a new row needs the duplicate check, since saved codes are read-only.
    if (CodeRegroupementExiste(code)) {
      KelMessageDlg::Afficher("Code déjà existant, veuillez modifier votre saisie.", mtWarning, mbOKSeul);
      Grille->setCurrentCell(ligne, ColRegCode);
      return false;
    }
    KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO REGROUPEMENT (REG_CODE, REG_LIBELLE) VALUES (%s, %s)",
                                              LitteralReg(code), LitteralReg(libelle)));
    // Cleared only once the INSERT has returned: if it throws, the row is still pending and can be
    // posted again.
    FLigneNouvelle = -1;
    FChargement = true;
    // setFlags raises itemChanged, hence the FChargement guard around it.
    Grille->item(ligne, ColRegCode)->setFlags(Grille->item(ligne, ColRegCode)->flags() & ~Qt::ItemIsEditable);
    FChargement = false;
  } else {
    KELBdd::ExecuterSQL("DB_D_COMPTA", Format("UPDATE REGROUPEMENT SET REG_LIBELLE = %s WHERE REG_CODE = %s",
                                              LitteralReg(libelle), LitteralReg(code)));
  }
  FDonneeModifie = true;
  MettreAJourBoutons();
  return true;
}

void TFormGestionRegroupementPC::Supprimer() {
  const int ligne = Grille->currentRow();
  if (ligne < 0) return;
  if (LigneNouvelle(ligne)) {
    // A row not saved yet: its insertion is abandoned.
    FChargement = true;
    // Removing the current row changes the current cell; without FChargement that would look like
    // leaving the new row and would try to post it.
    Grille->removeRow(ligne);
    FChargement = false;
    FLigneNouvelle = -1;
    FDonneeModifie = true;
    MettreAJourBoutons();
    return;
  }
  const std::string code = CodeReg();
  // The two questions differ: No to the first abandons the deletion, while No to the second keeps
  // the accounts' assignments but still deletes the code.
  if (ComptesLiesRegroupement(code)) {
    if (KelMessageDlg::Afficher("Des comptes sont liés à ce code regroupement.\r\nVoulez-vous continuer ?", mtWarning,
                                mbYesNo) != mrYes)
      return;
    if (KelMessageDlg::Afficher("Voulez-vous supprimer les affectations de ce code ?", mtConfirmation, mbYesNo) == mrYes)
      SupprimerAffectationsRegroupement(code);
  }
  KELBdd::ExecuterSQL("DB_D_COMPTA", "DELETE FROM REGROUPEMENT WHERE REG_CODE = " + LitteralReg(code));
  FDonneeModifie = true;
  Charger();
}

void TFormGestionRegroupementPC::Chercher() {
  // The pending row is posted first because Charger, run on the chosen code, would drop it.
  if (FLigneNouvelle >= 0 && !Valider()) return;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", RequeteEditionRegroupements());
  q->FieldByName("REG_CODE").SetDisplayLabel("Regroupement");
  q->FieldByName("REG_LIBELLE").SetDisplayLabel("Libellé");
  TDataSource source;
  source.SetDataSet(q.get());
  TChoixEnreg choix;
  choix.DataSource = &source;
  choix.Titre = "Sélection";
  // Must stay the display label given to REG_CODE above.
  choix.NomChamp = "Regroupement";
  // The choice is read from the query's current record, then the grid is reloaded on that code.
  if (choix.Executer() && !q->IsEmpty()) Charger(q->FieldByName("REG_CODE").AsString());
}

bool TFormGestionRegroupementPC::Editer() {
  // The print reads the database, so a row still pending would be missing from it.
  if (FLigneNouvelle >= 0 && !Valider()) return false;
  // Created at the first print, then reused.
  if (!FEdition) FEdition = std::make_unique<TFormEditionRegroupementPC>(this);
  if (!FEdition->Preparer()) return false;
  FEdition->PrevisualiserModal();
  return true;
}

// Decides whether the window may close, posting the pending row on the way, then calls
// RecopierRegroupementsWeb with the flag telling whether anything changed since the window was
// shown.
bool TFormGestionRegroupementPC::ConfirmerFermeture() {
  bool valide = true;
  if (FLigneNouvelle >= 0 || (Grille->currentRow() >= 0 && CodeReg().empty())) {
    // Set to false beforehand so that a Valider that does not complete counts as a refusal and the
    // window stays open.
    valide = false;
    comptesqt::Executer([&] { valide = Valider(); });
  }
  if (!valide) return false;
  comptesqt::Executer([this] { RecopierRegroupementsWeb(FDonneeModifie); });
  return true;
}

}  // namespace kel
