// The standard entries and entry masks (see F_EcritureType.h).
#include "entries/windows/qt/F_EcritureType.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/U_UtilsGestion.h"
#include "dossier/UtilitairesSaisie.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/KELChaine.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "entries/windows/qt/OutilsFenetresQt.h"
#include "ui/qt/ChoixEnreg.h"

namespace kel {

using fenetresqt::Bouton;
using fenetresqt::Executer;

namespace {

// A cell with a chooser: its "..." button at the right edge opens it.
class TDelegueBoutonCellule : public QStyledItemDelegate {
public:
  // Clic receives the index of the cell whose button was clicked. The delegate knows nothing of
  // the columns: Ouvrir decides which ones get it and what the click does.
  TDelegueBoutonCellule(QObject* Parent, std::function<void(const QModelIndex&)> Clic)
      : QStyledItemDelegate(Parent), FClic(std::move(Clic)) {}
  // Painting and hit testing share this rectangle, so the button answers exactly where it is
  // drawn. For a cell 24 high whose right edge is 99, the side is 18 and the button covers 82 to
  // 99.
  static QRect Bouton(const QRect& Cellule) {
    const int cote = std::min(Cellule.height(), 18);
    return QRect(Cellule.right() - cote + 1, Cellule.top(), cote, Cellule.height());
  }
  void paint(QPainter* Peintre, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    // The cell is painted first, so the button covers the right end of a long text.
    QStyledItemDelegate::paint(Peintre, Option, Index);
    QStyleOptionButton bouton;
    bouton.rect = Bouton(Option.rect);
    bouton.text = "...";
    bouton.state = QStyle::State_Enabled | QStyle::State_Raised;
    const QWidget* w = Option.widget;
    (w ? w->style() : QApplication::style())->drawControl(QStyle::CE_PushButton, &bouton, Peintre, w);
  }
  bool editorEvent(QEvent* Event, QAbstractItemModel* Modele, const QStyleOptionViewItem& Option,
                   const QModelIndex& Index) override {
    if (Event->type() == QEvent::MouseButtonRelease) {
      const auto* m = static_cast<QMouseEvent*>(Event);
      // Only a left click released on the button is consumed; any other event goes on to the usual
      // handling of the cell.
      if (m->button() == Qt::LeftButton && Bouton(Option.rect).contains(m->position().toPoint())) {
        FClic(Index);
        return true;
      }
    }
    return QStyledItemDelegate::editorEvent(Event, Modele, Option, Index);
  }

private:
  std::function<void(const QModelIndex&)> FClic;
};

// The words of the direction column.
std::string LibelleSensLigneType(const std::string& Sens) {
  // Only the display uses these words, the field keeps its letter. A code other than the three is
  // shown as it stands.
  if (Sens == "A") return "Automatique";
  if (Sens == "C") return "Crédit";
  if (Sens == "D") return "Débit";
  return Sens;
}

bool LigneEnEdition(const TMemTable& T) { return T.State() == dsEdit || T.State() == dsInsert; }
// Lets the choosers write in the current line whatever its state: a line being inserted stays in
// insertion, any other one is put in edition.
void EditerLigneType(TMemTable& T) {
  if (!LigneEnEdition(T)) T.Edit();
}

// The key typed that opens a chooser: its search starts with it when it is a digit or a character from "A" to "z".
std::string DebutRechercheCellule(QChar c) {
  // A character outside the range, such as "é" or "+", gives an empty text, and the chooser then
  // opens without a search.
  return c.isDigit() || (c >= QChar('A') && c <= QChar('z')) ? QString(c).toStdString() : std::string();
}

// The characters an amount of a mask takes as typed ("." is typed as ",").
bool CaractereMontantMasque(QChar c) { return c.isDigit() || c == ',' || c == '-' || QString("#%&'(").contains(c); }

// The characters an account takes as typed at firm level.
bool CaractereCompteCabinet(QChar c) { return c.isDigit() || (c >= QChar('A') && c <= QChar('z')); }

}  // namespace

// ---- Formula -------------------------------------------------------------------------------------------------

TFormEcritureTypeSaisieFormule::TFormEcritureTypeSaisieFormule(QWidget* Parent) : TFicheMacro(Parent) {
  setObjectName("FormEcritureTypeSaisieFormule");
  setWindowTitle("Ecriture type - Formule");
  MemoFormule = new QPlainTextEdit(this);
  MemoFormule->setObjectName("MemoFormule");
  LabelAide = new QLabel("?", this);
  LabelAide->setObjectName("LabelAide");
  LabelAide->setToolTip(QString::fromStdString(AideFormuleEcritureType()));
  BitBtnOK = Bouton(this, "BitBtnOK", "&OK");
  BitBtnOK->setDefault(true);
  BitBtnAnnuler = Bouton(this, "BitBtnAnnuler", "A&nnuler");
  connect(BitBtnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });
  auto* boutons = new QHBoxLayout;
  boutons->addWidget(LabelAide);
  boutons->addStretch();
  boutons->addWidget(BitBtnOK);
  boutons->addWidget(BitBtnAnnuler);
  auto* l = new QVBoxLayout(this);
  l->addWidget(MemoFormule);
  l->addLayout(boutons);
  MemoFormule->installEventFilter(this);
  resize(420, 160);
  ApresCreation();
}

std::string TFormEcritureTypeSaisieFormule::Formule() const { return FormuleStockee(MemoFormule->toPlainText().toStdString()); }

void TFormEcritureTypeSaisieFormule::SetFormule(const std::string& Valeur) {
  // Points become commas, the decimal sign shown to the user, which also turns "..." into ",,,";
  // the second replacement puts the three points back. "1.5" is shown as "1,5" and "..." stays
  // "...". The two steps cannot be swapped.
  MemoFormule->setPlainText(QString::fromStdString(StringReplace(StringReplace(Valeur, ".", ",", rfReplaceAll), ",,,", "...", rfReplaceAll)));
  // SaisirFormule may have added the key just typed at the end of the text, so the cursor goes
  // after it and typing carries on from there.
  QTextCursor c = MemoFormule->textCursor();
  c.movePosition(QTextCursor::End);
  MemoFormule->setTextCursor(c);
}

bool TFormEcritureTypeSaisieFormule::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == MemoFormule && Event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(Event);
    // Escape typed in the memo takes the path of the cancel button, so the window has a single way
    // of giving up.
    if (k->key() == Qt::Key_Escape) {
      BitBtnAnnuler->click();
      return true;
    }
  }
  return TFicheMacro::eventFilter(Objet, Event);
}

// ---- Standard entries ---------------------------------------------------------------------------------------------

TFormEcritureType::TFormEcritureType(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormEcritureType");
  setWindowTitle("Ecritures types");
  FTableEcritureType = KELBdd::CreerTable(AliasNiveau(FNivParam), "ECRITURE_TYPE", "PrimaryKey", false);
  FTableEcritureType->SetName("TableECRITURE_TYPE");
  FTableLigneType = KELBdd::CreerTable(AliasNiveau(FNivParam), "LIGNE_TYPE", "ET_ORDRE", false);
  FTableLigneType->SetName("TableLIGNE_TYPE");
  FSourceEcritureType.SetDataSet(FTableEcritureType.get());
  FSourceLigneType.SetDataSet(FTableLigneType.get());
  // The lines follow the current standard entry through ET_CODE: moving in FTableEcritureType is
  // enough to change the lines in the grid.
  FTableLigneType->SetMasterSource(&FSourceEcritureType);
  FTableLigneType->SetMasterFields("ET_CODE");
  // Hooked on the table and not on the buttons, so a line is put in its stored form whichever way
  // it gets posted.
  FTableLigneType->BeforePost = [this](TMemTable&) { AvantPostLigne(); };
  FTableLigneType->AfterPost = [this](TMemTable& T) {
    // A line posted without an account has no place in the standard entry: it goes once the post is over, or
    // before the next step that needs the lines as they are (a line added, the window closed).
    if (!Trim(T.FieldByName("LT_CPT").AsString()).empty()) return;
    // The line's code is kept because the table may be on another line by the time
    // SupprimerLigneSansCompte runs. The queued call waits for the event loop, as deleting here
    // would change the table in the middle of its own post.
    FLigneSansCompte = T.FieldByName("LT_CODE").AsInteger();
    FLigneSansComptePostee = true;
    QMetaObject::invokeMethod(this, [this] { SupprimerLigneSansCompte(); }, Qt::QueuedConnection);
  };
  // The lock depends on the current entry's code, so it is worked out again at each move.
  FTableEcritureType->AfterScroll = [this](TMemTable&) { AppliquerVerrou(); };

  DBEditCode = new TDBEdit(this);
  DBEditCode->setObjectName("DBEditCode");
  DBEditCode->CharCase = ecUpperCase;
  DBEditCode->Lien.SetDataSource(&FSourceEcritureType);
  DBEditCode->Lien.SetDataField("ET_CODE");
  DBEditLibelle = new TDBEdit(this);
  DBEditLibelle->setObjectName("DBEditLibelle");
  DBEditLibelle->Lien.SetDataSource(&FSourceEcritureType);
  DBEditLibelle->Lien.SetDataField("ET_LIB");
  GrilleLignes = new TDBGrid(this);
  GrilleLignes->setObjectName("GrilleLignes");
  GrilleLignes->Columns() = {{"LT_CPT", "Numéro de compte"}, {"LT_LIB", "Libellé"}, {"LT_COL", "Sens"},
                             {"LT_MONTANT", "Montant/Formule"}, {"LT_TVA_CODE", "Code TVA"}, {"LT_TVA_MONTANT", "TVA forcée"},
                             {"LT_QTE", "Quantité"}, {"LT_UNITE", "Unité"}};
  GrilleLignes->SetDataSource(&FSourceLigneType);
  GrilleLignes->installEventFilter(this);
  // Double clicks and the cells' editors.
  GrilleLignes->viewport()->installEventFilter(this);
  // The cell being left is what matters here: ColonneQuittee rewrites a mask's amount when the
  // cursor goes off it.
  connect(GrilleLignes->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex&, const QModelIndex& Precedent) { ColonneQuittee(Precedent); });
  FComptes.FieldDefs().Add("TMP_CPT", ftString, 13);
  FComptes.FieldDefs().Add("TMP_LIB", ftString, 60);
  MenuFormule = new QAction("Formule...", GrilleLignes);
  connect(MenuFormule, &QAction::triggered, this, [this] { Executer([this] { SaisirFormule(); }); });
  GrilleLignes->addAction(MenuFormule);
  GrilleLignes->setContextMenuPolicy(Qt::ActionsContextMenu);

  BitBtnTransfert = Bouton(this, "BitBtnTransfert", "Trf vers dossier");
  BitBtnSupprimer = Bouton(this, "BitBtnSupprimer", "&Supprimer...");
  BitBtnAjouter = Bouton(this, "BitBtnAjouter", "&Ajouter...");
  BitBtnChercher = Bouton(this, "BitBtnChercher", "&Chercher...");
  BitBtnPrecedent = Bouton(this, "BitBtnPrecedent", "<");
  BitBtnSuivant = Bouton(this, "BitBtnSuivant", ">");
  BitBtnAjouterLigne = Bouton(this, "BitBtnAjouterLigne", "A&jouter ligne");
  BitBtnSupprLigne = Bouton(this, "BitBtnSupprLigne", "Suppr. &ligne...");
  BitBtnMonter = Bouton(this, "BitBtnMonter", "^");
  BitBtnDescendre = Bouton(this, "BitBtnDescendre", "v");
  BitBtnFermer = Bouton(this, "BitBtnFermer", "&Fermer");
  connect(BitBtnTransfert, &QPushButton::clicked, this, [this] { Executer([this] { Transferer(); }); });
  connect(BitBtnSupprimer, &QPushButton::clicked, this, [this] { Executer([this] { Supprimer(); }); });
  connect(BitBtnAjouter, &QPushButton::clicked, this, [this] { Executer([this] { Ajouter(); }); });
  connect(BitBtnChercher, &QPushButton::clicked, this, [this] {
    Executer([this] {
      TChoixEnreg choix;
      choix.DataSource = &FSourceEcritureType;
      choix.NomChamp = "ET_CODE";
      choix.ChampRech = "ET_CODE";
      choix.Majuscule = ecUpperCase;
      choix.Executer();
    });
  });
  // ToutValider comes before the move, because changing the standard entry also changes the set of
  // lines under the grid.
  connect(BitBtnPrecedent, &QPushButton::clicked, this, [this] { Executer([this] { ToutValider(); FTableEcritureType->Prior(); }); });
  connect(BitBtnSuivant, &QPushButton::clicked, this, [this] { Executer([this] { ToutValider(); FTableEcritureType->Next(); }); });
  connect(BitBtnAjouterLigne, &QPushButton::clicked, this, [this] { Executer([this] { AjouterLigne(); }); });
  connect(BitBtnSupprLigne, &QPushButton::clicked, this, [this] { Executer([this] { SupprimerLigne(); }); });
  connect(BitBtnMonter, &QPushButton::clicked, this, [this] { Executer([this] { Deplacer(true); }); });
  connect(BitBtnDescendre, &QPushButton::clicked, this, [this] { Executer([this] { Deplacer(false); }); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrOk); });

  auto* entete = new QGridLayout;
  entete->addWidget(new QLabel("Code", this), 0, 0);
  entete->addWidget(DBEditCode, 0, 1);
  entete->addWidget(new QLabel(QString::fromUtf8("Libellé"), this), 1, 0);
  entete->addWidget(DBEditLibelle, 1, 1);
  auto* recherche = new QHBoxLayout;
  for (QPushButton* b : {BitBtnTransfert, BitBtnSupprimer, BitBtnAjouter, BitBtnChercher, BitBtnPrecedent, BitBtnSuivant})
    recherche->addWidget(b);
  auto* lignes = new QVBoxLayout;
  for (QPushButton* b : {BitBtnAjouterLigne, BitBtnSupprLigne, BitBtnMonter, BitBtnDescendre}) lignes->addWidget(b);
  lignes->addStretch();
  lignes->addWidget(BitBtnFermer);
  auto* centre = new QHBoxLayout;
  centre->addWidget(GrilleLignes, 1);
  centre->addLayout(lignes);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(entete);
  principal->addLayout(recherche);
  principal->addLayout(centre, 1);
  AjouterTable(*FTableEcritureType);
  AjouterTable(*FTableLigneType);
  AjouterDataSource(FSourceEcritureType);
  AjouterDataSource(FSourceLigneType);
  // Setting Fermer to false keeps the window open, which is how a mask without a label or a failed
  // copy holds it back.
  OnCloseQuery = [this](TKELFormAbstraite&, bool& Fermer) { FermerEtRecopier(Fermer); };
  ApresCreation();
}

// The data sources are members and are destroyed before the base class deletes the child widgets.
// The grid and the edits are detached first, or they would be left pointing at sources that no
// longer exist.
TFormEcritureType::~TFormEcritureType() {
  GrilleLignes->SetDataSource(nullptr);
  DBEditCode->Lien.SetDataSource(nullptr);
  DBEditLibelle->Lien.SetDataSource(nullptr);
  FTableLigneType->Close();
  FTableEcritureType->Close();
}

// To be called before the window is shown: it closes both tables and points them at the other
// database, and Ouvrir opens them again at the next display.
void TFormEcritureType::SetNivParam(TNiveauParametrage Valeur) {
  FNivParam = Valeur;
  const bool cabinet = Valeur == TNiveauParametrage::tnpCommun;
  setWindowTitle(cabinet ? "Ecritures types niveau cabinet" : "Ecritures types niveau dossier");
  BitBtnTransfert->setText(cabinet ? "Trf vers dossier" : "Trf vers cabinet");
  BitBtnTransfert->setToolTip(QString::fromUtf8(cabinet ? "Transférer cette écriture type au niveau dossier"
                                                        : "Transférer cette écriture type au niveau cabinet"));
  // At firm level the transfer is on offer to everyone; from a dossier it writes to the firm's
  // entries and needs the "CETG" right. Ouvrir applies the same rule when it sets the buttons up,
  // so the two conditions must stay alike.
  BitBtnTransfert->setVisible(cabinet || AutoriserFonction("CETG"));
  FTableLigneType->Close();
  FTableEcritureType->Close();
  FTableEcritureType->SetDatabaseName(AliasNiveau(Valeur));
  FTableLigneType->SetDatabaseName(AliasNiveau(Valeur));
}

int TFormEcritureType::ShowModal() {
  // The mode has to be set before the display, since Ouvrir reads it from showEvent to choose the
  // filter, the columns and the buttons.
  FEstMasqueSaisie = false;
  return ExecuterModal(*this);
}

// CodeMasque is both input and output: empty, it asks for a new mask and receives its code;
// otherwise it names the mask to open. It comes back empty when the mask was removed on closing
// for want of lines.
int TFormEcritureType::AfficherFeuilleMasques() {
  FEstMasqueSaisie = true;
  const int r = ExecuterModal(*this);
  FEstMasqueSaisie = false;
  return r;
}

void TFormEcritureType::ChargerComptes() {
  FComptes.Close();
  FComptes.Open();
  FComptes.FieldByName("TMP_CPT").SetDisplayLabel("Compte");
  FComptes.FieldByName("TMP_LIB").SetDisplayLabel("Intitulé");
  // At firm level the list stays empty, and OuvrirChoixColonne does not offer the account chooser
  // there: accounts are typed in the cell.
  if (FNivParam != TNiveauParametrage::tnpDossier) return;
  std::string requete = "SELECT CPT_CODE AS TMP_CPT, CPT_LIB AS TMP_LIB FROM COMPTE ";
  // A mask takes accounts of classes 2, 6 and 7 and a few of class 4; "*" stands for any ending.
  // "607000" is listed through "6*" and "471000" through "471*", while "411000" is not.
  if (FEstMasqueSaisie)
    requete += "WHERE CPT_CODE LIKE \"2*\" OR CPT_CODE LIKE \"6*\" OR CPT_CODE LIKE \"7*\" OR CPT_CODE LIKE \"467*\" OR "
               "CPT_CODE LIKE \"471*\" OR CPT_CODE LIKE \"472*\" OR CPT_CODE LIKE \"473*\" OR CPT_CODE LIKE \"474*\" OR "
               "CPT_CODE LIKE \"475*\" OR CPT_CODE LIKE \"4096*\" OR CPT_CODE LIKE \"4196*\" ";
  requete += "ORDER BY CPT_CODE";
  const auto ajouter = [this](const std::string& Compte, const std::string& Libelle) {
    FComptes.Append();
    FComptes.FieldByName("TMP_CPT").SetAsString(Compte);
    FComptes.FieldByName("TMP_LIB").SetAsString(Libelle);
    FComptes.Post();
  };
  const std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", requete);
  for (q->First(); !q->Eof(); q->Next()) ajouter(q->FieldByName("TMP_CPT").AsString(), q->FieldByName("TMP_LIB").AsString());
  // A standard entry's pseudo-accounts: the journal's VAT account, an account typed when it is applied.
  if (!FEstMasqueSaisie) {
    ajouter("CPT_TVA", "Numéro de compte de TVA");
    ajouter("?", "Numéro de compte à saisir");
  }
  FComptes.First();
}

void TFormEcritureType::Ouvrir() {
  ChargerComptes();
  // Standard entries and masks share one table, told apart by ET_MASQUE_SAISIE. The filter is set
  // at each display because the same window can serve both.
  FTableEcritureType->SetFilter(FEstMasqueSaisie ? "ET_MASQUE_SAISIE = 1" : "ET_MASQUE_SAISIE <> 1");
  FTableEcritureType->SetFiltered(true);
  if (!FTableEcritureType->Active()) FTableEcritureType->Open();
  if (!FTableLigneType->Active()) FTableLigneType->Open();
  // The direction shown by its word, a formula on one line.
  FTableLigneType->FieldByName("LT_COL").OnGetText = [](TField& F, std::string& Texte, bool Affichage) {
    // Affichage is false when the raw value is asked for, so the stored letter is what gets edited
    // while the grid shows the word.
    Texte = F.AsString();
    if (Affichage) Texte = LibelleSensLigneType(Texte);
  };
  FTableLigneType->FieldByName("LT_MONTANT").OnGetText = [](TField& F, std::string& Texte, bool Affichage) {
    Texte = F.AsString();
    // The pair "\r\n" is replaced before the single characters, so that a line break gives one
    // space and not two.
    if (Affichage) Texte = StringReplace(StringReplace(StringReplace(Texte, "\r\n", " ", rfReplaceAll), "\n", " ", rfReplaceAll),
                                         "\r", " ", rfReplaceAll);
  };
  const bool masque = FEstMasqueSaisie;
  // A mask is worked on alone, without its code or the buttons that move between entries, add,
  // delete or transfer them.
  for (QWidget* w : std::initializer_list<QWidget*>{DBEditCode, BitBtnTransfert, BitBtnSupprimer, BitBtnAjouter, BitBtnChercher,
                                                   BitBtnPrecedent, BitBtnSuivant})
    w->setVisible(!masque && (w != BitBtnTransfert || FNivParam == TNiveauParametrage::tnpCommun || AutoriserFonction("CETG")));
  MenuFormule->setVisible(!masque);
  std::vector<TColumn>& c = GrilleLignes->Columns();
  // The quantity and its unit need both the mask mode and the dossier's handling of quantities.
  const bool quantites = masque && GestionQuantitesActive();
  for (TColumn& col : c) {
    if (col.FieldName == "LT_COL") col.Visible = !masque;
    if (col.FieldName == "LT_TVA_CODE" || col.FieldName == "LT_TVA_MONTANT") col.Visible = masque;
    if (col.FieldName == "LT_QTE" || col.FieldName == "LT_UNITE") col.Visible = quantites;
    if (col.FieldName == "LT_MONTANT") {
      col.Titre = masque ? "Montant HT" : "Montant/Formule";
      col.Largeur = masque ? 89 : 150;
    }
    if (col.FieldName == "LT_LIB") col.Largeur = masque ? 115 : 200;
  }
  GrilleLignes->AppliquerColonnes();
  // The "..." buttons of the cells that have a chooser: the account (dossier level), the VAT code, the formula.
  if (!FDelegueBouton)
    FDelegueBouton = new TDelegueBoutonCellule(GrilleLignes, [this](const QModelIndex& Index) {
      TField* f = GrilleLignes->Modele()->ChampColonne(Index.column());
      if (f == nullptr) return;
      // The clicked cell becomes the current one first, because the choosers write in the table's
      // current line.
      GrilleLignes->setCurrentIndex(Index);
      const std::string champ = f->FieldName();
      Executer([&] { OuvrirChoixColonne(champ); });
    });
  // Delegates are set by position among the displayed columns, so this must come after
  // AppliquerColonnes. Hiding the direction column moves the amount from position 3 to 2, and the
  // null delegate takes the button off a column that had it in the other mode.
  const std::vector<TColumn> affichees = GrilleLignes->Modele()->ColonnesAffichees();
  for (size_t i = 0; i < affichees.size(); ++i) {
    const std::string& champ = affichees[i].FieldName;
    // These conditions match those of OuvrirChoixColonne; a button on a column that method does
    // not handle would do nothing.
    const bool bouton = (champ == "LT_CPT" && FNivParam == TNiveauParametrage::tnpDossier) || champ == "LT_TVA_CODE" ||
                        (champ == "LT_MONTANT" && !masque);
    GrilleLignes->setItemDelegateForColumn(static_cast<int>(i), bouton ? FDelegueBouton : nullptr);
  }
  if (masque) {
    setWindowTitle("Masque de saisie");
    if (!CodeMasque.empty()) {
      FTableEcritureType->SetFiltered(false);
      // The mask is looked up with the filter off. A code that is not in the table ends the
      // opening with an exception, which the Executer call in showEvent receives.
      if (!FTableEcritureType->FindKey({Variant(CodeMasque)})) throw EGestion("Code masque non trouvé.");
      GrilleLignes->setFocus();
    } else {
      // The new mask is posted at once, before its label is typed, so that its lines have a record
      // to belong to. If it is still without lines on closing, FermetureMasque deletes it.
      CodeMasque = ProchainCodeMasque(AliasNiveau(FNivParam));
      FTableEcritureType->Append();
      FTableEcritureType->FieldByName("ET_CODE").SetAsString(CodeMasque);
      FTableEcritureType->FieldByName("ET_MASQUE_SAISIE").SetAsBoolean(true);
      FTableEcritureType->Post();
      FTableEcritureType->SetFiltered(false);
      FTableEcritureType->FindKey({Variant(CodeMasque)});
      DBEditLibelle->setFocus();
    }
    return;
  }
  if (FTableEcritureType->IsEmpty()) {
    // Queued because this runs inside showEvent: the code of the first entry is asked for once the
    // window has finished opening. Giving up leaves an empty window, while a reserved code at
    // dossier level cancels the entry and closes the window.
    QMetaObject::invokeMethod(this, [this] {
      Executer([this] {
        if (!AjouterPremierEnreg(*FTableEcritureType, DBEditCode, false)) return;
        if (FNivParam == TNiveauParametrage::tnpDossier &&
            CodeEcritureTypeReserve(FTableEcritureType->FieldByName("ET_CODE").AsString())) {
          KelMessageDlg::Afficher(MessageCodeTVAReserve, mtWarning, mbOKSeul);
          FTableEcritureType->Cancel();
          close();
        }
      });
    }, Qt::QueuedConnection);
  }
  BitBtnChercher->setFocus();
}

void TFormEcritureType::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  // An unlocking lasts for one display: the next one starts locked again.
  FDeverrouille = false;
  Executer([this] { Ouvrir(); });
  // Called directly as well as from AfterScroll, because the opening may leave the table where it
  // was, with no move to trigger it.
  AppliquerVerrou();
}

// Turns off everything that would change one of the firm's VAT entries, and turns it on for any
// other entry. The table's state is tested before the code is read, so a closed or empty table
// counts as unlocked.
void TFormEcritureType::AppliquerVerrou() {
  const bool verrou = !FDeverrouille && FTableEcritureType->Active() && !FTableEcritureType->IsEmpty() &&
                      EstEcritureTypeTVACabinet(FNivParam, FTableEcritureType->FieldByName("ET_CODE").AsString());
  for (QWidget* w : std::initializer_list<QWidget*>{DBEditCode, DBEditLibelle, BitBtnSupprimer, BitBtnMonter, BitBtnDescendre,
                                                   BitBtnSupprLigne, BitBtnAjouterLigne, GrilleLignes})
    w->setEnabled(!verrou);
}

void TFormEcritureType::KeyDown(QKeyEvent* Event) {
  // ToucheDeverrouillage gives a Windows key code, where F1 is 112, and the difference is carried
  // over to Qt's own numbering: 114 gives F1 + 2, that is F3.
  if ((Event->modifiers() & Qt::ControlModifier) && Event->key() == Qt::Key_F1 + (ToucheDeverrouillage() - 112)) {
    FDeverrouille = true;
    AppliquerVerrou();
    Event->accept();
    return;
  }
  TFicheBDD::KeyDown(Event);
}

void TFormEcritureType::Ajouter() {
  ToutValider();
  // A false result means that no entry was added, and there is then nothing to check or to mark.
  if (!TFicheBDD::Ajouter(FTableEcritureType.get(), DBEditCode, false)) return;
  if (FNivParam == TNiveauParametrage::tnpDossier && CodeEcritureTypeReserve(FTableEcritureType->FieldByName("ET_CODE").AsString())) {
    KelMessageDlg::Afficher(MessageCodeTVAReserve, mtWarning, mbOKSeul);
    FTableEcritureType->Cancel();
    return;
  }
  // Marks the entry as a standard one, so that it passes the filter set by Ouvrir and does not
  // turn up among the masks.
  FTableEcritureType->FieldByName("ET_MASQUE_SAISIE").SetAsBoolean(false);
}

void TFormEcritureType::Supprimer() {
  if (EstEcritureTypeTVACabinet(FNivParam, FTableEcritureType->FieldByName("ET_CODE").AsString())) {
    KelMessageDlg::Afficher(MessageSuppressionEcritureTVA, mtWarning, mbOKSeul);
    return;
  }
  // The code is read before the deletion, because the table then stands on another entry and the
  // lines to remove could no longer be named.
  const std::string code = FTableEcritureType->FieldByName("ET_CODE").AsString();
  if (!TFicheBDD::Supprimer(*FTableEcritureType, "")) return;
  KELBdd::ExecuterSQL(AliasNiveau(FNivParam), "DELETE FROM LIGNE_TYPE WHERE ET_CODE = " + KELValSQLJet::Instance().Texte(code));
  // The SQL statement removed the lines without going through the open tables, which must be read
  // again to show it.
  KELBdd::RafraichirTables({FTableEcritureType.get(), FTableLigneType.get()});
  if (FTableEcritureType->IsEmpty()) close();
}

// Called by the queued call of AfterPost and, without waiting for it, by AjouterLigne and the
// closing. Whichever comes first does the work and clears FLigneSansComptePostee, so the later
// call finds nothing to do.
void TFormEcritureType::SupprimerLigneSansCompte() {
  if (!FLigneSansComptePostee) return;
  const int32_t code = FLigneSansCompte;
  TKELTable& t = *FTableLigneType;
  // While a line is being edited the flag is left set, so that the removal is put off to a later
  // call and not lost.
  if (!t.Active() || t.IsEmpty() || LigneEnEdition(t)) return;
  FLigneSansComptePostee = false;
  // When the line is no longer the current one it is searched for by its code, and a failed search
  // means there is nothing left to remove.
  if (code > 0 && t.FieldByName("LT_CODE").AsInteger() != code && !t.Locate("LT_CODE", {Variant(code)}, 0)) return;
  // The account is looked at again because it may have been filled in since the post.
  if (Trim(t.FieldByName("LT_CPT").AsString()).empty()) t.Delete();
}

void TFormEcritureType::AjouterLigne() {
  ToutValider();
  // Run now and not from the queue, so that the line without an account does not count in the
  // order numbers worked out below.
  SupprimerLigneSansCompte();
  int32_t ordre = 0;
  // The new line goes after the highest number in use, gaps included: 0, 1 and 4 give 5, and an
  // entry without lines starts at 0.
  for (FTableLigneType->First(); !FTableLigneType->Eof(); FTableLigneType->Next())
    ordre = std::max(ordre, FTableLigneType->FieldByName("LT_ORDRE").AsInteger() + 1);
  FTableLigneType->Append();
  FTableLigneType->FieldByName("ET_CODE").SetAsString(FTableEcritureType->FieldByName("ET_CODE").AsString());
  FTableLigneType->FieldByName("LT_ORDRE").SetAsInteger(ordre);
  GrilleLignes->setFocus();
  GrilleLignes->setCurrentIndex(GrilleLignes->Modele()->index(std::max(0, FTableLigneType->IndexLigneCourante()), 0));
}

void TFormEcritureType::SupprimerLigne() {
  // A first line still being typed can be dropped, even though the table may count as empty until
  // it is posted.
  if (FTableLigneType->IsEmpty() && FTableLigneType->State() != dsInsert) return;
  TFicheBDD::Supprimer(*FTableLigneType, "");
}

void TFormEcritureType::Deplacer(bool Monter) {
  ToutValider();
  // The line trades its place in LT_ORDRE, the direction being -1 for up and 1 for down.
  DeplacerOrdreEnreg(*FTableLigneType, "LT_CODE", "LT_ORDRE", Monter ? -1 : 1);
}

void TFormEcritureType::AvantPostLigne() {
  TKELTable& t = *FTableLigneType;
  t.FieldByName("LT_CPT").SetAsString(CompteLigneType(t.FieldByName("LT_CPT").AsString()));
  t.FieldByName("LT_COL").SetAsString(SensLigneType(t.FieldByName("LT_COL").AsString()));
  // A mask's amount is stored as the number it holds, however the line is left.
  if (FEstMasqueSaisie) RecrireMontantMasque();
}

void TFormEcritureType::RecrireMontantMasque() {
  TField& f = FTableLigneType->FieldByName("LT_MONTANT");
  const std::string texte = f.AsString();
  // An empty amount stays empty and does not become a zero.
  if (Trim(texte).empty()) return;
  const std::string montant = MontantMasque(texte);
  // Writing only on a difference keeps a line from being changed when its amount already has the
  // stored form. This runs twice on the same value, on leaving the cell and on posting.
  if (montant != texte) f.SetAsString(montant);
}

void TFormEcritureType::ColonneQuittee(const QModelIndex& Precedent) {
  // Outside edition there is nothing new to rewrite, and writing the field would need the line to
  // be in edition; so moving across the cells changes nothing.
  if (!FEstMasqueSaisie || !Precedent.isValid() || !FTableLigneType->Active() || !LigneEnEdition(*FTableLigneType)) return;
  TField* f = GrilleLignes->Modele()->ChampColonne(Precedent.column());
  if (f != nullptr && f->FieldName() == "LT_MONTANT") Executer([this] { RecrireMontantMasque(); });
}

// Gives the position among the displayed columns, as the grid's indexes expect. A hidden column
// gives -1, such as LT_COL in a mask, and AllerColonne then leaves the cursor where it is.
int TFormEcritureType::IndexColonne(const std::string& Champ) const {
  const std::vector<TColumn> colonnes = GrilleLignes->Modele()->ColonnesAffichees();
  for (size_t i = 0; i < colonnes.size(); ++i)
    if (colonnes[i].FieldName == Champ) return static_cast<int>(i);
  return -1;
}

void TFormEcritureType::AllerColonne(int Ligne, const std::string& Champ) {
  const int c = IndexColonne(Champ);
  if (c < 0 || Ligne < 0) return;
  GrilleLignes->setFocus();
  GrilleLignes->setCurrentIndex(GrilleLignes->Modele()->index(Ligne, c));
}

// Debut is the key that opened the chooser. Without one, the list opens on the account already in
// the cell; with one, the search starts from it.
void TFormEcritureType::ChoisirCompte(const std::string& Debut) {
  TKELTable& t = *FTableLigneType;
  if (!t.Active() || (t.IsEmpty() && t.State() != dsInsert)) return;
  const std::string compte = Trim(t.FieldByName("LT_CPT").AsString());
  bool premier = true;
  if (Debut.empty() && !compte.empty()) {
    // Locate puts the list on the account, and PremierEnreg must then be false or the chooser
    // would go back to the first row. An unknown account is reported, and the list opens at its
    // start.
    premier = !FComptes.Locate("TMP_CPT", {Variant(compte)}, 0);
    if (premier) KelMessageDlg::Afficher("Compte non trouvé.", mtWarning, mbOKSeul);
  }
  if (!ChoisirLigne(FComptes, "TMP_CPT", {.NomChamp = "Compte", .Majuscule = ecUpperCase, .Depart = Debut, .PremierEnreg = premier}))
    return;
  const int ligne = GrilleLignes->currentIndex().row();
  // The line is put in edition after the choice, so giving up in the chooser leaves it as it was.
  EditerLigneType(t);
  t.FieldByName("LT_CPT").SetAsString(FComptes.FieldByName("TMP_CPT").AsString());
  AllerColonne(ligne, "LT_LIB");
}

void TFormEcritureType::ChoisirCodeTVA(const std::string& Debut) {
  TKELTable& t = *FTableLigneType;
  if (!t.Active() || (t.IsEmpty() && t.State() != dsInsert)) return;
  const std::unique_ptr<TKELQuery> q = ChoisirLigneRequete("DB_D_COMPTA", "SELECT TVA_CODE, TVA_LIB FROM TVA ORDER BY TVA_CODE",
                                                           "TVA_CODE", {.NomChamp = "Code TVA", .Majuscule = ecUpperCase, .Depart = Debut,
                                                                        .Titres = {{"TVA_CODE", "Code TVA"}, {"TVA_LIB", "Libellé"}}});
  if (!q) return;
  EditerLigneType(t);
  t.FieldByName("LT_TVA_CODE").SetAsString(q->FieldByName("TVA_CODE").AsString());
}

// The result tells whether the column has a chooser, not whether a value was chosen: eventFilter
// uses it to consume the key or the double click, even when the user gave up.
bool TFormEcritureType::OuvrirChoixColonne(const std::string& Colonne) {
  if (Colonne == "LT_CPT" && FNivParam == TNiveauParametrage::tnpDossier) ChoisirCompte(std::string());
  else if (Colonne == "LT_TVA_CODE") ChoisirCodeTVA(std::string());
  else if (Colonne == "LT_MONTANT" && !FEstMasqueSaisie) SaisirFormule();
  else return false;
  return true;
}

// Returns true when the move has been made here; false leaves the key to the grid. The LT_COL
// cases concern standard entries, as a mask hides that column.
bool TFormEcritureType::ToucheTab(bool Arriere, const std::string& Colonne) {
  TKELTable& t = *FTableLigneType;
  const int ligne = GrilleLignes->currentIndex().row();
  if (!Arriere && Colonne == "LT_COL") {
    AllerColonne(ligne, "LT_MONTANT");
    return true;
  }
  if (Arriere && Colonne == "LT_COL") {
    AllerColonne(ligne, "LT_LIB");
    return true;
  }
  // On the last line of a standard entry, Tab after the formula leaves the grid for the search
  // button.
  if (!Arriere && Colonne == "LT_MONTANT" && !FEstMasqueSaisie && ligne + 1 >= GrilleLignes->Modele()->rowCount()) {
    ToutValider();
    BitBtnChercher->setFocus(Qt::TabFocusReason);
    return true;
  }
  if (Arriere && Colonne == "LT_CPT") {
    // Going back from the account of the first line leaves the grid for the label; from any other
    // line it goes up to the previous line's amount, where a standard entry opens the formula
    // window.
    if (ligne <= 0) {
      DBEditLibelle->setFocus(Qt::BacktabFocusReason);
      return true;
    }
    // The line is posted before the cursor goes up, which also runs the checks of BeforePost and
    // AfterPost on it.
    if (LigneEnEdition(t)) t.Post();
    AllerColonne(ligne - 1, "LT_MONTANT");
    if (!FEstMasqueSaisie) SaisirFormule();
    return true;
  }
  return false;
}

std::string TFormEcritureType::ColonneGrille() const {
  TField* f = GrilleLignes->SelectedField();
  return f == nullptr ? std::string() : f->FieldName();
}

void TFormEcritureType::SaisirFormule(const QString& Caractere) {
  if (FEstMasqueSaisie || !FTableLigneType->Active()) return;
  if (FTableLigneType->IsEmpty() && FTableLigneType->State() != dsInsert) return;
  TFormEcritureTypeSaisieFormule formule(this);
  // The key that opened the window is added after the stored formula: "100" and the key "+" open
  // on "100+".
  formule.SetFormule(KELMemo::Formater(FTableLigneType->FieldByName("LT_MONTANT").AsString()) + Caractere.toStdString());
  if (ExecuterModal(formule) != mrOk) return;
  if (FTableLigneType->State() != dsEdit && FTableLigneType->State() != dsInsert) FTableLigneType->Edit();
  FTableLigneType->FieldByName("LT_MONTANT").SetAsString(formule.Formule());
  // The line is posted at once. If it has no account yet, AfterPost marks it for removal, so the
  // account has to come before the formula.
  FTableLigneType->Post();
}

void TFormEcritureType::Transferer() {
  ToutValider();
  // An entry without lines is not transferred, and no question is asked.
  if (FTableLigneType->IsEmpty()) return;
  const std::string code = FTableEcritureType->FieldByName("ET_CODE").AsString();
  const bool versCabinet = FNivParam == TNiveauParametrage::tnpDossier;
  const std::string cible = AliasNiveau(versCabinet ? TNiveauParametrage::tnpCommun : TNiveauParametrage::tnpDossier);
  const std::string niveau = versCabinet ? "cabinet" : "dossier";
  const std::string question =
      EcritureTypeExiste(cible, code)
          ? "ATTENTION: Cette écriture type est déjà présente au niveau " + niveau + ". \nVoulez-vous continuer et la remplacer ?"
          : "Voulez-vous copier cette écriture type au niveau " + niveau + " ?";
  if (KelMessageDlg::Afficher(question, mtConfirmation, mbYesNo) != mrYes) return;
  TransfererEcritureType(code, AliasNiveau(FNivParam), cible);
}

bool TFormEcritureType::FermetureMasque() {
  ToutValider();
  // Comes before the count of lines, so that a mask whose single line has no account is treated as
  // empty and deleted.
  SupprimerLigneSansCompte();
  if (!FTableEcritureType->Active() || FTableEcritureType->IsEmpty()) return true;
  if (FTableLigneType->IsEmpty()) {
    const std::string code = FTableEcritureType->FieldByName("ET_CODE").AsString();
    FTableEcritureType->Delete();
    // The caller reads CodeMasque after the display and must not receive the code of a mask that
    // has just been deleted.
    if (code == CodeMasque) CodeMasque.clear();
    return true;
  }
  // Asked only of a mask that has lines: an abandoned one was deleted above without asking for a
  // label.
  if (Trim(FTableEcritureType->FieldByName("ET_LIB").AsString()).empty()) {
    KelMessageDlg::Afficher("Vous devez renseigner un libellé !", mtWarning, mbOKSeul);
    DBEditLibelle->setFocus();
    return false;
  }
  return true;
}

void TFormEcritureType::FermerEtRecopier(bool& Fermer) {
  try {
    if (FEstMasqueSaisie && !FermetureMasque()) {
      Fermer = false;
      return;
    }
    // A standard entry has not gone through FermetureMasque, so its pending input and its line
    // without an account are settled here, before the copy that reads the tables.
    ToutValider();
    SupprimerLigneSansCompte();
    if (FNivParam == TNiveauParametrage::tnpDossier && DossierWebConnecte(false))
      RecopierEcrituresTypesWeb(DataModuleBDDCompta().MySQLDataBaseDB_D_COMPTA());
  } catch (const EGestion& e) {
    // A refused post or a failed copy that comes as an EGestion is shown and keeps the window
    // open, so the user can correct the input or try again.
    KelMessageDlg::Afficher(e.Message(), mtWarning, mbOKSeul);
    Fermer = false;
  }
}

bool TFormEcritureType::eventFilter(QObject* Objet, QEvent* Event) {
  QWidget* viewport = GrilleLignes->viewport();
  // A cell's editor: its keys pass the column's rule too.
  if (Event->type() == QEvent::ChildPolished && Objet == viewport) {
    // The filter waits for ChildPolished because at ChildAdded the child may not be fully built
    // yet, and the cast to QLineEdit would then fail.
    if (auto* e = qobject_cast<QLineEdit*>(static_cast<QChildEvent*>(Event)->child())) e->installEventFilter(this);
    return TFicheBDD::eventFilter(Objet, Event);
  }
  if (Event->type() == QEvent::MouseButtonDblClick && Objet == viewport) {
    const QModelIndex i = GrilleLignes->indexAt(static_cast<QMouseEvent*>(Event)->position().toPoint());
    TField* f = i.isValid() ? GrilleLignes->Modele()->ChampColonne(i.column()) : nullptr;
    if (f == nullptr) return TFicheBDD::eventFilter(Objet, Event);
    GrilleLignes->setCurrentIndex(i);
    bool traite = false;
    Executer([&] { traite = OuvrirChoixColonne(f->FieldName()); });
    return traite || TFicheBDD::eventFilter(Objet, Event);
  }
  // From here on the event is a key, typed either on the grid itself or in a cell's editor, which
  // is a child of the viewport.
  if (Event->type() != QEvent::KeyPress || (Objet != GrilleLignes && Objet->parent() != viewport))
    return TFicheBDD::eventFilter(Objet, Event);
  auto* k = static_cast<QKeyEvent*>(Event);
  const bool editeur = Objet != GrilleLignes;
  const std::string colonne = ColonneGrille();
  const QString texte = k->text();
  // A single printable character without Ctrl or Alt: arrows, Enter and shortcuts such as Ctrl+C
  // do not count as typing and escape the column rules.
  const bool caractere = texte.size() == 1 && texte[0].isPrint() && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
  const bool entree = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
  bool traite = false;
  Executer([&] {
    if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
      // Shift+Tab can arrive as Backtab or as Tab with Shift held, and both mean going back.
      const bool arriere = k->key() == Qt::Key_Backtab || (k->modifiers() & Qt::ShiftModifier);
      // The editor's value goes in first, as the grid's own Tab would do.
      if (editeur && ((arriere && colonne == "LT_CPT") || colonne == "LT_COL")) GrilleLignes->setFocus();
      // In an editor only two cases are taken over, going back from the account and both
      // directions on LT_COL; elsewhere Tab keeps its usual effect. On the grid itself, ToucheTab
      // is asked each time.
      traite = (!editeur || (arriere && colonne == "LT_CPT") || colonne == "LT_COL") && ToucheTab(arriere, colonne);
      return;
    }
    if ((colonne == "LT_MONTANT" || colonne == "LT_TVA_MONTANT") && FEstMasqueSaisie) {
      if (!caractere) return;
      const QChar c = texte[0];
      if (c == '.') {
        // "." is typed as "," in the cell's editor (opened on it when it is not).
        if (auto* e = qobject_cast<QLineEdit*>(Objet)) e->insert(",");
        else {
          // Opening the editor gives it the focus, and that is how it is found again to receive
          // the comma.
          GrilleLignes->edit(GrilleLignes->currentIndex());
          if (auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget())) e->insert(",");
        }
        traite = true;
        return;
      }
      // A character that an amount cannot hold is swallowed here, in the grid as in the editor;
      // the others go on and are typed as usual.
      traite = !CaractereMontantMasque(c);
      return;
    }
    // At firm level there is no account list to choose from, so accepted characters go on to the
    // cell and the others are swallowed. Leaving here also keeps the key from reaching the chooser
    // further down.
    if (colonne == "LT_CPT" && FNivParam == TNiveauParametrage::tnpCommun) {
      traite = caractere && !CaractereCompteCabinet(texte[0]);
      return;
    }
    // The rules below replace typing on the grid, by a direct value or by a chooser; an editor
    // that is already open keeps its keys.
    if (editeur) return;
    if (colonne == "LT_COL" && caractere) {
      const QChar c = texte[0].toUpper();
      // One key is enough and its case does not matter: "c" stores "C", which the grid shows as
      // "Crédit". Any other character is swallowed, so that no editor opens on the word.
      if (c == 'A' || c == 'C' || c == 'D') {
        EditerLigneType(*FTableLigneType);
        FTableLigneType->FieldByName("LT_COL").SetAsString(std::string(1, static_cast<char>(c.unicode())));
      }
      traite = true;
    } else if (colonne == "LT_MONTANT" && (caractere || entree)) {
      // Enter opens the formula as it is; a character opens it with that character added at the
      // end.
      SaisirFormule(caractere ? texte : QString());
      traite = true;
    } else if (colonne == "LT_UNITE" && caractere) {
      const QChar c = texte[0];
      // The unit is one letter in capitals: "k" replaces the cell's content with "K", while a
      // digit or a sign is swallowed.
      if (c.isLetter()) {
        EditerLigneType(*FTableLigneType);
        FTableLigneType->FieldByName("LT_UNITE").SetAsString(QString(c.toUpper()).toStdString());
      }
      traite = true;
    } else if ((colonne == "LT_CPT" || colonne == "LT_TVA_CODE") && caractere) {
      // A key on an empty cell opens the chooser searching from it; a filled cell is changed by the chooser only.
      if (Trim(FTableLigneType->FieldByName(colonne).AsString()).empty()) {
        if (colonne == "LT_CPT") ChoisirCompte(DebutRechercheCellule(texte[0]));
        else ChoisirCodeTVA(DebutRechercheCellule(texte[0]));
      }
      traite = true;
    } else if (entree) {
      // Enter opens the chooser of the account or of the VAT code; on a column without one the
      // result is false and the base class gets the key.
      traite = OuvrirChoixColonne(colonne);
    }
  });
  // A key not handled above, or an action cut short by an error before it set traite, is passed on
  // to the base class.
  return traite || TFicheBDD::eventFilter(Objet, Event);
}

}  // namespace kel
