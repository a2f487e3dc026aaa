// The chart grid editor (see the header).
#include "accounting/qt/F_ModificationPCGrille.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

#include "accounting/Regroupements.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/DataModuleBDDCompta.h"
#include "foundation/Conversions.h"
#include "foundation/KELCodes.h"
#include "foundation/KelMessageDlg.h"
#include "accounting/qt/EditCompte.h"
#include "accounting/qt/F_AutreCompteHT.h"
#include "accounting/qt/F_ModifCompte.h"
#include "accounting/qt/OutilsComptesQt.h"
#include "foundation/startup/U_UtilsDivers.h"
#include "ui/qt/ElementsDialogue.h"
#include "ui/qt/KELFormes.h"
#include "vat/common/OutilsTVA.h"

namespace kel {

namespace {

// The check-box fields stored as a letter "O" or "N"; the others are Booleans.
bool CaseLettre(int Colonne) { return Colonne == gpcLettrable || Colonne == gpcAnalytique; }

// Looks at the first character alone: "607000" and "CDUPONT" give true, "411000" gives false, and
// an empty code gives false. The accounts it matches cannot have the gpcLetNonRAN box ticked:
// data() greys that cell and BasculerCase refuses the tick.
bool CommenceParGestionOuTiers(const std::string& Code) {
  return !Code.empty() && (Code[0] == '6' || Code[0] == '7' || Code[0] == 'C' || Code[0] == 'F');
}

// Returns one entry per record, in the order the query delivers them and with duplicates kept.
// Sorting or filtering has to be done in the SQL.
std::vector<std::string> LireColonne(const std::string& Alias, const std::string& Sql, const char* Champ) {
  std::vector<std::string> r;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Alias, Sql); !q->Eof(); q->Next())
    r.push_back(q->FieldByName(Champ).AsString());
  return r;
}

// Just an explicit Yes counts as agreement. Any other way of leaving the message gives false,
// which the callers treat as a refusal.
bool QuestionGrille(const std::string& Texte) { return KelMessageDlg::Afficher(Texte, mtInformation, mbYesNo) == mrYes; }

}  // namespace

// The rows of the tab as read from COMPTE (stored fields as text, Booleans "Vrai"/"Faux") with the calculated
// columns.
class TModelePCGrille : public QAbstractTableModel {
public:
  // The form is both the QObject parent, which deletes the model, and the source of the rules. The
  // model holds the rows but asks the form for cell text, blocking and writes.
  explicit TModelePCGrille(TFormModificationPCGrille& Form) : QAbstractTableModel(&Form), F(Form) {}

  int rowCount(const QModelIndex& = {}) const override { return static_cast<int>(Lignes.size()); }
  int columnCount(const QModelIndex& = {}) const override { return gpcNombreColonnes; }

  QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override {
    if (Orientation == Qt::Horizontal && Role == Qt::DisplayRole)
      return QString::fromUtf8(ColonnesGrillePC()[static_cast<size_t>(Section)].Titre);
    if (Orientation == Qt::Horizontal && Role == Qt::BackgroundRole && Section == gpcCode) return QColor(Qt::yellow);
    return QAbstractTableModel::headerData(Section, Orientation, Role);
  }

  QVariant data(const QModelIndex& Index, int Role) const override {
    const int l = Index.row(), c = Index.column();
    const TEditeurGrillePC editeur = ColonnesGrillePC()[static_cast<size_t>(c)].Editeur;
    if (Role == Qt::DisplayRole || Role == Qt::EditRole) {
      // A check-box column gives no text, so the cell shows the tick alone. Its state goes out
      // through Qt::CheckStateRole below.
      if (editeur == egCase) return {};
      return QString::fromStdString(F.TexteCellule(l, c));
    }
    if (Role == Qt::CheckStateRole && editeur == egCase) {
      const std::string t = F.TexteCellule(l, c);
      // Both storage forms count as ticked: "O" for the letter columns and "Vrai" for the
      // Booleans. Anything else, including the empty text of a missing field, shows as unticked.
      return (t == "O" || t == "Vrai") ? Qt::Checked : Qt::Unchecked;
    }
    if (Role == Qt::BackgroundRole) {
      // The order of the tests sets the priority: the code column stays yellow even where it is
      // blocked, and grey comes last.
      if (c == gpcCode) return CouleurQt(CouleurJaune());
      if (c == gpcMultiHT && !F.CelluleBloquee(l, c)) return QColor(Qt::white);
      // This greys a gpcLetNonRAN cell that is not blocked as such. The same condition in
      // BasculerCase refuses to tick it, so the two tests must be changed together.
      const bool grise = c == gpcLetNonRAN && (CommenceParGestionOuTiers(F.CodeLigne(l)) || F.TexteCellule(l, gpcLettrable) == "N");
      if (F.CelluleBloquee(l, c) || grise) return QColor(0xE0, 0xE0, 0xE0);
    }
    return {};
  }

  Qt::ItemFlags flags(const QModelIndex& Index) const override {
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const int c = Index.column();
    // A blocked cell stays enabled and selectable, so it can still be clicked and become current.
    // The label can be edited only while its check box above the grid is ticked, which is why
    // toggling that box reloads the model.
    if (F.CelluleBloquee(Index.row(), c) || c == gpcCode || (c == gpcLibelle && !F.CheckBoxAutorModifCpt->isChecked()))
      return f;
    switch (ColonnesGrillePC()[static_cast<size_t>(c)].Editeur) {
      case egCase: return f | Qt::ItemIsUserCheckable;
      case egTexte: case egListe: case egListeSaisie: return f | Qt::ItemIsEditable;
      // Button columns end here without an edit flag. They are worked by the clicks the form
      // handles in ClickCell and ButtonClick.
      default: return f;
    }
  }

  bool setData(const QModelIndex& Index, const QVariant& Valeur, int Role) override {
    bool fait = false;
    if (Role == Qt::CheckStateRole) {
      // The state passed by the view is not used. BasculerCase works out the new state from the
      // text held in the row.
      comptesqt::Executer([&] { F.BasculerCase(Index.row(), Index.column()); });
      fait = true;
    } else if (Role == Qt::EditRole) {
      comptesqt::Executer([&] { fait = F.SaisirCellule(Index.row(), Index.column(), Valeur.toString().toStdString()); });
    }
    // The whole row is announced as changed, even after a refused entry. The view then paints the
    // stored value again, along with the cells that depend on the edited one, such as gpcLetNonRAN
    // after a change of gpcLettrable.
    emit dataChanged(index(Index.row(), 0), index(Index.row(), gpcNombreColonnes - 1));
    return fait;
  }

  // Call it once Lignes has its new content. A model reset makes the view ask for everything
  // again, flags included, and drops its current cell, which is why Filtrer chooses one
  // afterwards.
  void Recharger() {
    beginResetModel();
    endResetModel();
  }
  void LigneChangee(int Ligne) { emit dataChanged(index(Ligne, 0), index(Ligne, gpcNombreColonnes - 1)); }

  // One map per grid row, from field name or calculated column name to text. "CPT_CODE" must be
  // present in each map, as CodeLigne reads it with at(), while another missing key reads as empty
  // text in TexteCellule.
  std::vector<std::map<std::string, std::string>> Lignes;
  std::map<std::string, std::pair<std::string, std::string>> ModesImmo;  // code: economic and fiscal modes
  std::map<std::string, std::string> Masques;                           // ET_CODE: "code - label"

private:
  TFormModificationPCGrille& F;
};

namespace {

// The lists, the typed pre-tax account (digits only) and the quantity code (capitals) of the grid.
class TDelegatePCGrille : public QStyledItemDelegate {
public:
  TDelegatePCGrille(TFormModificationPCGrille& Form) : QStyledItemDelegate(&Form), F(Form) {}

  QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    const int c = Index.column();
    const TEditeurGrillePC editeur = ColonnesGrillePC()[static_cast<size_t>(c)].Editeur;
    if (editeur == egListe || editeur == egListeSaisie) {
      auto* combo = new QComboBox(Parent);
      combo->setObjectName("EditeurListe");
      // The choices are asked for again each time an editor opens, because they can depend on the
      // row: the collective accounts offered vary with the account code.
      for (const std::string& s : F.ChoixCellule(Index.row(), c)) combo->addItem(QString::fromStdString(s));
      if (editeur == egListeSaisie) {
        combo->setEditable(true);
        // The pattern also accepts an empty text, so the account can be removed. SaisirCellule
        // repeats the digits test for values that do not come through this editor.
        combo->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), combo));
      }
      return combo;
    }
    QWidget* w = QStyledItemDelegate::createEditor(Parent, Option, Index);
    // textEdited is sent for the user's typing and not for setText, so the change to capitals does
    // not call itself again. setText moves the cursor to the end, hence the saved position:
    // without it, typing in the middle of the code would jump.
    if (auto* edit = qobject_cast<QLineEdit*>(w); edit != nullptr && c == gpcQuantite)
      connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& t) {
        const int pos = edit->cursorPosition();
        edit->setText(t.toUpper());
        edit->setCursorPosition(pos);
      });
    return w;
  }

  void setEditorData(QWidget* Editor, const QModelIndex& Index) const override {
    if (auto* combo = qobject_cast<QComboBox*>(Editor)) {
      const QString t = Index.data(Qt::EditRole).toString();
      const int i = combo->findText(t);
      // The match is made on the displayed text, so the choices must be written exactly as the
      // cell shows them. In the typed list, a value that is not among the choices is put in the
      // edit line instead.
      if (i >= 0) combo->setCurrentIndex(i);
      else if (combo->isEditable()) combo->setEditText(t);
      return;
    }
    QStyledItemDelegate::setEditorData(Editor, Index);
  }

  void setModelData(QWidget* Editor, QAbstractItemModel* Model, const QModelIndex& Index) const override {
    if (auto* combo = qobject_cast<QComboBox*>(Editor)) {
      // The text is passed on, not the list index. It reaches SaisirCellule through the model's
      // setData, and the checks on the value are made there.
      Model->setData(Index, combo->currentText(), Qt::EditRole);
      return;
    }
    QStyledItemDelegate::setModelData(Editor, Model, Index);
  }

private:
  TFormModificationPCGrille& F;
};

}  // namespace

// ---- Fixed-asset defaults ----------------------------------------------------------------------------------

TFormModificationParamCompteImmo::TFormModificationParamCompteImmo(QWidget* Parent) : QDialog(Parent) {
  setObjectName("FormModificationParamCompteImmo");
  auto* l = new QVBoxLayout(this);
  PanelModificationParamCompteImmo = new QWidget(this);
  PanelModificationParamCompteImmo->setObjectName("PanelModificationParamCompteImmo");
  auto* lp = new QVBoxLayout(PanelModificationParamCompteImmo);
  lp->setContentsMargins(0, 0, 0, 0);
  // The frame can be null. The dialog then has just its two buttons, and each later use of FCadre
  // is guarded for that case.
  FCadre = CreerCadreCompteImmo(PanelModificationParamCompteImmo);
  if (FCadre) lp->addWidget(FCadre->Widget());
  l->addWidget(PanelModificationParamCompteImmo);
  l->addLayout(LigneOkAnnuler(this, BitBtnOK, BitBtnAnnuler, "A&nnuler", "BitBtnOK", "BitBtnAnnuler"));
  connect(BitBtnOK, &QPushButton::clicked, this, [this] {
    comptesqt::Executer([this] {
      // Taking the focus makes the field being typed in finish its entry before Valider reads the
      // frame. Enter or a shortcut can press the button without moving the focus. If Valider
      // throws, accept() is not reached.
      BitBtnOK->setFocus();
      if (FCadre) FCadre->Valider();
      accept();
    });
  });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, &QDialog::reject);
}

TFormModificationParamCompteImmo::~TFormModificationParamCompteImmo() = default;

// Call it before showing the dialog: it places the frame on the account and keeps the code that
// showEvent puts in the title.
void TFormModificationParamCompteImmo::SetCodeCompteImmo(const std::string& Code) {
  FCodeCompte = Code;
  if (FCadre) FCadre->Positionner(Code);
}

void TFormModificationParamCompteImmo::showEvent(QShowEvent* Event) {
  // The title is rebuilt at each showing because OuvrirParamImmo keeps one dialog and reuses it
  // for one account after another.
  setWindowTitle(QString::fromUtf8("Modification du compte n° ") + QString::fromStdString(FCodeCompte));
  QDialog::showEvent(Event);
}

// Cancel, Escape and the window's close button all end here through reject(), so this one place
// undoes the frame's changes. accept() also comes through, with Accepted, and leaves them alone.
void TFormModificationParamCompteImmo::done(int Resultat) {
  if (Resultat != QDialog::Accepted && FCadre) FCadre->Annuler();
  QDialog::done(Resultat);
}

// ---- The grid window ---------------------------------------------------------------------------------------

TFormModificationPCGrille::TFormModificationPCGrille(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormModificationPCGrille");
  setWindowTitle("Modification plan comptable en grille");
  resize(1000, 560);
  auto* l = new QVBoxLayout(this);
  auto* haut = new QHBoxLayout;
  TabControlCompte = new QTabBar(this);
  TabControlCompte->setObjectName("TabControlCompte");
  // The order of the tabs matters: showEvent uses ogGeneraux as a tab index.
  for (const char* t : {"Généraux", "Clients", "Fournisseurs"}) TabControlCompte->addTab(QString::fromUtf8(t));
  haut->addWidget(TabControlCompte);
  EditRacineFiltre = new TEditRacine(this);
  EditRacineFiltre->setObjectName("EditRacineFiltre");
  EditRacineFiltre->setToolTip(QString::fromUtf8("Recherche rapide d'un compte (Ctrl+ F)"));
  haut->addWidget(EditRacineFiltre);
  XPBitBtnFiltrer = comptesqt::Bouton(this, "XPBitBtnFiltrer", "F&iltrer...");
  haut->addWidget(XPBitBtnFiltrer);
  CheckBoxAutorModifCpt = new QCheckBox(QString::fromUtf8("Autoriser la modification de l'intitulé du compte"), this);
  CheckBoxAutorModifCpt->setObjectName("CheckBoxAutorModifCpt");
  haut->addWidget(CheckBoxAutorModifCpt);
  haut->addStretch();
  l->addLayout(haut);

  DBAdvGridPlanComptable = new QTableView(this);
  DBAdvGridPlanComptable->setObjectName("DBAdvGridPlanComptable");
  FModele = new TModelePCGrille(*this);
  DBAdvGridPlanComptable->setModel(FModele);
  // The view does not take ownership of a delegate. The form does, as its QObject parent.
  DBAdvGridPlanComptable->setItemDelegate(new TDelegatePCGrille(*this));
  DBAdvGridPlanComptable->setSelectionBehavior(QAbstractItemView::SelectItems);
  DBAdvGridPlanComptable->setSelectionMode(QAbstractItemView::SingleSelection);
  DBAdvGridPlanComptable->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                                          QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
  DBAdvGridPlanComptable->verticalHeader()->setVisible(false);
  DBAdvGridPlanComptable->setContextMenuPolicy(Qt::CustomContextMenu);
  DBAdvGridPlanComptable->installEventFilter(this);
  l->addWidget(DBAdvGridPlanComptable);

  PopupMenu = new QMenu(this);
  MenuItemAppliquerSelection = PopupMenu->addAction(QString::fromUtf8("Appliquer à la sélection"));
  // Stays disabled until ClickCell finds a cell whose value may be copied to the other rows, and
  // Filtrer disables it again.
  MenuItemAppliquerSelection->setEnabled(false);

  auto* bas = new QHBoxLayout;
  bas->addStretch();
  BitBtnFermer = comptesqt::Bouton(this, "BitBtnFermer", "&Fermer");
  bas->addWidget(BitBtnFermer);
  l->addLayout(bas);

  connect(TabControlCompte, &QTabBar::currentChanged, this, [this] { comptesqt::Executer([this] { TabControlCompteChange(); }); });
  connect(XPBitBtnFiltrer, &QPushButton::clicked, this, [this] { comptesqt::Executer([this] { Filtrer(); }); });
  connect(EditRacineFiltre, &QLineEdit::returnPressed, this, [this] { comptesqt::Executer([this] { Filtrer(); }); });
  connect(CheckBoxAutorModifCpt, &QCheckBox::toggled, this, [this] { FModele->Recharger(); });
  connect(DBAdvGridPlanComptable, &QTableView::clicked, this, [this](const QModelIndex& i) {
    comptesqt::Executer([this, i] { ClickCell(i.row(), i.column()); });
  });
  // The depreciation cells are buttons: a double click presses them.
  connect(DBAdvGridPlanComptable, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
    comptesqt::Executer([this, i] { ButtonClick(i.row(), i.column()); });
  });
  connect(DBAdvGridPlanComptable, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    const QModelIndex i = DBAdvGridPlanComptable->indexAt(p);
    if (!i.isValid()) return;
    // The cell under the pointer is made current and passed through ClickCell before the menu
    // opens, so the menu acts on that cell and its entry is already enabled or disabled for it.
    DBAdvGridPlanComptable->setCurrentIndex(i);
    comptesqt::Executer([this, i] { ClickCell(i.row(), i.column()); });
    PopupMenu->popup(DBAdvGridPlanComptable->viewport()->mapToGlobal(p));
  });
  // This connection must come after setModel, which gives the view a new selection model. It keeps
  // the "before" states of LigneCourante in step with the current row when the user moves by
  // keyboard.
  connect(DBAdvGridPlanComptable->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& i) { LigneCourante(i.row()); });
  connect(MenuItemAppliquerSelection, &QAction::triggered, this,
          [this] { comptesqt::Executer([this] { MenuItemAppliquerSelectionClick(); }); });
  connect(BitBtnFermer, &QPushButton::clicked, this, &QDialog::accept);
}

TFormModificationPCGrille::~TFormModificationPCGrille() = default;

int TFormModificationPCGrille::NombreLignes() const { return FModele->rowCount(); }

std::string TFormModificationPCGrille::CodeLigne(int Ligne) const {
  if (Ligne < 0 || Ligne >= NombreLignes()) return {};
  return FModele->Lignes[static_cast<size_t>(Ligne)].at("CPT_CODE");
}

// Column 0 and positions outside the grid give an empty text. So does a field the row does not
// hold, for instance when LireLigne no longer found the account; the lookup adds nothing to the
// row.
std::string TFormModificationPCGrille::TexteCellule(int Ligne, int Colonne) const {
  if (Ligne < 0 || Ligne >= NombreLignes() || Colonne <= 0 || Colonne >= gpcNombreColonnes) return {};
  const auto& ligne = FModele->Lignes[static_cast<size_t>(Ligne)];
  const auto champ = ligne.find(ColonnesGrillePC()[static_cast<size_t>(Colonne)].Champ);
  return champ == ligne.end() ? std::string() : champ->second;
}

// The common test for painting, flags, choices, writes and Tab moves. The answer depends on the
// account code, on the row's gpcIntraComm box and on FContexte, so ChargerListes must have run
// first.
bool TFormModificationPCGrille::CelluleBloquee(int Ligne, int Colonne) const {
  if (Ligne < 0 || Colonne < 0) return true;
  if (Colonne == gpcMarqueur) return true;
  return ColonneBloqueePC(CodeLigne(Ligne), Colonne, TexteCellule(Ligne, gpcIntraComm) == "Vrai", FContexte);
}

void TFormModificationPCGrille::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  FCodeComptable.clear();
  EditRacineFiltre->clear();
  CheckBoxAutorModifCpt->setChecked(false);
  if (!FListeSynchro) FListeSynchro = std::make_unique<TCleValeur>();
  // The lists and the context must be loaded before the tab: the column widths and blocking use
  // FContexte, and LireLigne looks up the entry masks.
  ChargerListes();
  {
    // The signal is blocked so that the tab is not loaded twice. The direct call below is needed
    // anyway, because no signal would come if this tab were already the current one.
    const QSignalBlocker b(TabControlCompte);
    TabControlCompte->setCurrentIndex(ogGeneraux);
  }
  comptesqt::Executer([this] { TabControlCompteChange(); });
}

void TFormModificationPCGrille::hideEvent(QHideEvent* Event) {
  if (FListeSynchro && FListeSynchro->Count() > 0) {
    // The list is moved out before it is run, so FListeSynchro is null meanwhile: a second hide
    // would not send it again, and Poster adds nothing to it.
    const std::unique_ptr<TCleValeur> liste = std::move(FListeSynchro);
    comptesqt::Executer([&liste] { ExecuterSynchroComptesWeb(*liste); });
  }
  FListeSynchro.reset();
  TFicheBDD::hideEvent(Event);
}

void TFormModificationPCGrille::ChargerListes() {
  TRacinesTVA racines;
  ChargerRacinesParamTVA(racines.TTC, racines.Inv6, racines.Franchise);
  FContexte = ChargerContexteGrillePC();
  // The roots are set after the context is loaded because that assignment replaces the whole of
  // FContexte and would overwrite them.
  FContexte.Racines = racines;
  // Puts an empty entry first, so that the user can pick it to clear the field.
  const auto avecVide = [](std::vector<std::string> v) {
    v.insert(v.begin(), std::string());
    return v;
  };
  FPlansEch = avecVide(LireColonne("DB_C_COMPTA", "SELECT * FROM PLAN_ECHEANCIER", "PEC_CODE"));
  FClesRepartition = avecVide(LireColonne("DB_D_COMPTA", "SELECT CR_CODE FROM CLE_REPARTITION", "CR_CODE"));
  FCodesTVA = avecVide(LireColonne("DB_D_COMPTA", "SELECT TVA_CODE FROM TVA", "TVA_CODE"));
  FRegroupements = avecVide(LireColonne("DB_D_COMPTA", "SELECT REG_CODE FROM REGROUPEMENT", "REG_CODE"));
  FMasques = {std::string()};
  FModele->Masques.clear();
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
           "DB_D_COMPTA", "SELECT ET_CODE, ET_LIB, ET_MASQUE_SAISIE FROM ECRITURE_TYPE WHERE (ET_MASQUE_SAISIE = -1)");
       !q->Eof(); q->Next()) {
    const std::string code = q->FieldByName("ET_CODE").AsString();
    // The list and the Masques map hold the same text, for example "AC - Achats" for code "AC".
    // The editor finds the current choice by that text, and Poster gets the code back from it with
    // CodeMasqueAffiche.
    FMasques.push_back(code + " - " + q->FieldByName("ET_LIB").AsString());
    FModele->Masques[code] = FMasques.back();
  }
}

void TFormModificationPCGrille::AppliquerLargeurs() {
  for (int c = 0; c < gpcNombreColonnes; ++c) {
    const int largeur = LargeurColonnePC(c, Onglet(), FContexte);
    // A width of 0 means that the column is hidden on this tab. The flag is set both ways, so a
    // column hidden on the previous tab comes back, and Tab moves skip the hidden ones.
    DBAdvGridPlanComptable->setColumnHidden(c, largeur == 0);
    if (largeur > 0) DBAdvGridPlanComptable->setColumnWidth(c, largeur);
  }
}

void TFormModificationPCGrille::TabControlCompteChange() {
  // Cleared first, because Filtrer at the end of this method reads the field: a root typed for one
  // tab does not carry over to the next.
  EditRacineFiltre->clear();
  FComptesHT = {std::string()};
  FCollectifs = {std::string()};
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_CODE, CPT_COL FROM COMPTE ORDER BY CPT_CODE");
       !q->Eof(); q->Next()) {
    const std::string code = q->FieldByName("CPT_CODE").AsString();
    // An account goes into one of the two lists at most: collective accounts into FCollectifs, the
    // others into FComptesHT, and then only if they suit the tab. Poster checks pre-tax accounts
    // against FComptesHT, so the list must match the tab being shown.
    if (q->FieldByName("CPT_COL").AsBoolean()) {
      if (CollectifDeLOnglet(Onglet(), code)) FCollectifs.push_back(code);
    } else if (CompteHTDeLOnglet(Onglet(), code)) {
      FComptesHT.push_back(code);
    }
  }
  AppliquerLargeurs();
  Filtrer();
  DBAdvGridPlanComptable->setFocus();
}

void TFormModificationPCGrille::Filtrer() {
  std::unique_ptr<TKELTable> t = KELBdd::CreerTable("DB_D_COMPTA", "COMPTE", "PrimaryKey", true, mcComplet);
  t->SetFilter(FiltreCategoriePC(CategorieOnglet(Onglet()), Trim(EditRacineFiltre->Texte())));
  t->SetFiltered(true);
  // The modes are loaded in one query before the rows, because LireLigne takes them from this map
  // and does not read PARAM_COMPTE_IMMO itself.
  FModele->ModesImmo.clear();
  for (std::unique_ptr<TKELQuery> q =
           KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_CODE, PCI_ECO_MODE, PCI_FIS_MODE FROM PARAM_COMPTE_IMMO");
       !q->Eof(); q->Next())
    FModele->ModesImmo[q->FieldByName("CPT_CODE").AsString()] = {q->FieldByName("PCI_ECO_MODE").AsString(),
                                                                 q->FieldByName("PCI_FIS_MODE").AsString()};
  FModele->Lignes.clear();
  for (t->First(); !t->Eof(); t->Next()) {
    // The row starts with its code alone, which is the key LireLigne needs to read the rest from
    // the database.
    FModele->Lignes.push_back({{"CPT_CODE", t->FieldByName("CPT_CODE").AsString()}});
    LireLigne(NombreLignes() - 1);
  }
  FModele->Recharger();
  // Row numbers from before the reload may now mean other accounts, so the remembered click is
  // dropped and the menu waits for a new one.
  FLigneSaisie = -1;
  MenuItemAppliquerSelection->setEnabled(false);
  if (NombreLignes() > 0) {
    DBAdvGridPlanComptable->setCurrentIndex(FModele->index(0, gpcRegroupement));
    LigneCourante(0);
  }
}

// Reads one account again from the database and rebuilds its calculated columns. The row must
// exist, as the index is not checked here. It does not tell the view: the caller follows with
// LigneChangee or Recharger.
void TFormModificationPCGrille::LireLigne(int Ligne) {
  auto& ligne = FModele->Lignes[static_cast<size_t>(Ligne)];
  const std::string code = ligne.at("CPT_CODE");
  TParams params;
  params.CreateParam(ftUnknown, "C").SetValue(Variant(code));
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_COMPTA", TKELQuery::SubstituerParametres("SELECT * FROM COMPTE WHERE CPT_CODE = :C", params));
  // An account that is no longer in COMPTE leaves the row as it was.
  if (q->Eof()) return;
  for (int c = gpcCode; c < gpcNombreColonnes; ++c) {
    const char* champ = ColonnesGrillePC()[static_cast<size_t>(c)].Champ;
    const TField* f = q->FindField(champ);
    // Calculated columns have no field in COMPTE. They are skipped here and filled in below.
    if (f == nullptr) continue;
    // The words "Vrai" and "Faux" are compared literally across the form and in Poster, so they
    // must not be translated or changed in one place alone.
    ligne[champ] = f->DataType() == ftBoolean ? (f->AsBoolean() ? "Vrai" : "Faux") : f->AsString();
  }
  // These are read by name because other code needs them whatever the grid shows: the first two
  // decide whether BasculerCase and VerifierRetraitChampLibre refuse or ask, and the third gives
  // the mask.
  for (const char* champ : {"CPT_DER_LET", "CPT_ACT", "CPT_ECR_TYPE"}) ligne[champ] = q->FieldByName(champ).AsString();
  ligne["JNL_CENTRA"] = JournalCentraAffiche(ligne["CPT_JNL_CENTR"]);
  const auto masque = FModele->Masques.find(ligne["CPT_ECR_TYPE"]);
  ligne["MASQUE_ECR_TYPE"] = ligne["CPT_ECR_TYPE"].empty() || masque == FModele->Masques.end() ? std::string() : masque->second;
  ligne["MULTI_HT"] = "...";
  // The summary is ticked as soon as one of the two is on: "Vrai" and "Faux" give "Vrai", and just
  // "Faux" with "Faux" gives "Faux".
  ligne["CHAMPS_LIBRES"] = ligne["CPT_CH_LIBRE1"] == "Vrai" || ligne["CPT_CH_LIBRE2"] == "Vrai" ? "Vrai" : "Faux";
  // The modes come from the map as Filtrer last loaded it. Rereading the row is therefore not
  // enough after a change of mode, and OuvrirParamImmo and the menu action call Filtrer instead.
  // An account without a record is passed on as an empty mode.
  const auto immo = FModele->ModesImmo.find(code);
  ligne["PCI_MODE_ECO"] = ModeAmortissementAffiche(immo == FModele->ModesImmo.end() ? std::string() : immo->second.first);
  ligne["PCI_MODE_FIS"] = ModeAmortissementAffiche(immo == FModele->ModesImmo.end() ? std::string() : immo->second.second);
}

// Notes the states before any change. The removal checks compare with them, so that the user is
// asked to confirm a deletion only when the option was on beforehand.
void TFormModificationPCGrille::LigneCourante(int Ligne) {
  if (Ligne < 0 || Ligne >= NombreLignes()) return;
  FAnalytiqueActive = TexteCellule(Ligne, gpcAnalytique) == "O";
  FChamp1AvModif = TexteCellule(Ligne, gpcChampLibre1) == "Vrai";
  FChamp2AvModif = TexteCellule(Ligne, gpcChampLibre2) == "Vrai";
}

// Common path for writing to COMPTE from the grid. Values come in the grid's text form, keyed by
// field name, and several can go in one Post. The method uses its own table object, and an account
// that is not found is left without a write or a message.
void TFormModificationPCGrille::Poster(int Ligne, const std::vector<std::pair<std::string, std::string>>& Champs) {
  const std::string code = CodeLigne(Ligne);
  std::unique_ptr<TKELTable> t = KELBdd::CreerTable("DB_D_COMPTA", "COMPTE", "PrimaryKey", true, mcComplet);
  if (!t->FindKey({Variant(code)})) return;
  t->Edit();
  try {
    for (const auto& [champ, valeur] : Champs) {
      if (champ == "MASQUE_ECR_TYPE") {
        t->FieldByName("CPT_ECR_TYPE").SetAsString(CodeMasqueAffiche(valeur));
        continue;
      }
      TField& f = t->FieldByName(champ);
      if (f.DataType() == ftBoolean) f.SetAsBoolean(valeur == "Vrai");
      else if (valeur.empty()) f.Clear();
      else f.SetAsString(valeur);
    }
    // The test reads the record being posted, so it covers a pre-tax account that was already
    // there as well as one just entered. One outside the tab's list is reported and cleared, and
    // the rest of the record is still posted.
    const std::string ht = t->FieldByName("CPT_COMPTE_REF").AsString();
    if (!ht.empty() && std::find(FComptesHT.begin(), FComptesHT.end(), ht) == FComptesHT.end()) {
      KelMessageDlg::Afficher("Attention, le compte saisi ne fait pas partie des comptes HT !", mtWarning, mbOKSeul);
      t->FieldByName("CPT_COMPTE_REF").Clear();
    }
    t->Post();
  } catch (...) {
    // The edit is cancelled and the row read again, so the grid goes back to the stored values
    // before the error moves on to the caller.
    t->Cancel();
    LireLigne(Ligne);
    throw;
  }
  FCodeComptable = code;
  // The request is built after the Post, while the table is still on the record, so it carries the
  // stored values. It waits in the list until hideEvent sends it.
  if (FListeSynchro && DossierWebConnecte(false)) FListeSynchro->Ajouter(code, RequeteSynchroCompteWeb(*t));
  LireLigne(Ligne);
  FModele->LigneChangee(Ligne);
}

std::vector<std::string> TFormModificationPCGrille::ChoixCellule(int Ligne, int Colonne) const {
  if (CelluleBloquee(Ligne, Colonne)) return {};
  const auto avecVide = [](const std::vector<std::string>& v) {
    std::vector<std::string> r{std::string()};
    r.insert(r.end(), v.begin(), v.end());
    return r;
  };
  switch (Colonne) {
    case gpcRegroupement: return FRegroupements;
    case gpcJournalCentra:
    case gpcJnlCentr: return ChoixJournalCentra();
    case gpcCollectif: {
      // FCollectifs begins with the empty entry set by TabControlCompteChange. It is taken off
      // before the choices are narrowed to this account, and avecVide puts one back. The +1 relies
      // on that first entry being there.
      const std::vector<std::string> collectifs(FCollectifs.begin() + 1, FCollectifs.end());
      return avecVide(CollectifsProposes(CodeLigne(Ligne), collectifs));
    }
    case gpcPlanEch: return FPlansEch;
    case gpcCompteHT: return FComptesHT;
    case gpcCodeTVA: return FCodesTVA;
    case gpcCA3: return avecVide(LignesCA3Grille());
    case gpcCA12: return avecVide(LignesCA12Grille());
    // There is no empty entry here, so a choice from this list cannot clear the type.
    case gpcTypeTVA: return {"D", "E"};
    case gpcMasque: return FMasques;
    case gpcCleRepartition: return FClesRepartition;
    default: return {};
  }
}

// Returns true when the value was handed to Poster or was already in the cell, and false when the
// entry is refused. The blocking rules are tested again here, so they hold for a call that does
// not come from the grid's editors.
bool TFormModificationPCGrille::SaisirCellule(int Ligne, int Colonne, const std::string& Valeur) {
  if (Ligne < 0 || Ligne >= NombreLignes() || CelluleBloquee(Ligne, Colonne) || Colonne == gpcCode) return false;
  if (Colonne == gpcLibelle && !CheckBoxAutorModifCpt->isChecked()) return false;
  const std::string code = CodeLigne(Ligne);
  switch (Colonne) {
    case gpcRadical:
      if (!Valeur.empty() && Valeur != TexteCellule(Ligne, Colonne)) {
        // An empty question means that there is nothing to confirm. It is asked only for a new,
        // non-empty value, and No leaves the cell as it was.
        const std::string q = QuestionRadicalIncompatible(code, Valeur);
        if (!q.empty() && !QuestionGrille(q)) return false;
      }
      break;
    case gpcJournalCentra:
    case gpcJnlCentr:
      // Both columns write the same field, and JournalCentraStocke turns the displayed text into
      // what is stored. They return here because the general path below would store the text as
      // typed.
      Poster(Ligne, {{"CPT_JNL_CENTR", JournalCentraStocke(Valeur)}});
      return true;
    case gpcRegroupement:
      if (!Valeur.empty() && std::find(FRegroupements.begin(), FRegroupements.end(), Valeur) == FRegroupements.end()) {
        KelMessageDlg::Afficher("Attention, le code regroupement saisi n'existe pas !", mtInformation, mbOKSeul);
        return false;
      }
      break;
    case gpcCompteHT:
      // An empty value passes, "6071" passes and "607A" is refused. Whether the account belongs to
      // the tab's pre-tax accounts is checked later, in Poster.
      if (Valeur.find_first_not_of("0123456789") != std::string::npos) return false;
      break;
    case gpcLibelle:
      if (Trim(Valeur).empty()) return false;  // the label is required
      break;
    default: break;
  }
  // An unchanged value causes no write, and so adds nothing to the list for the web.
  if (Valeur == TexteCellule(Ligne, Colonne)) return true;
  Poster(Ligne, {{ColonnesGrillePC()[static_cast<size_t>(Colonne)].Champ, Valeur}});
  return true;
}

void TFormModificationPCGrille::BasculerCase(int Ligne, int Colonne) {
  if (Ligne < 0 || Ligne >= NombreLignes() || CelluleBloquee(Ligne, Colonne)) return;
  const std::string code = CodeLigne(Ligne);
  const std::string avant = TexteCellule(Ligne, Colonne);
  const bool coche = avant == "O" || avant == "Vrai";
  const std::string champ = ColonnesGrillePC()[static_cast<size_t>(Colonne)].Champ;
  // Gives the new state in the column's own form: unticking gpcLettrable stores "N", while
  // unticking a Boolean column stores "Faux".
  const auto valeur = [Colonne](bool c) { return std::string(CaseLettre(Colonne) ? (c ? "O" : "N") : (c ? "Vrai" : "Faux")); };
  switch (Colonne) {
    case gpcLettrable:
      // Ticking is not held back. Unticking is refused while CPT_DER_LET is not blank, and nothing
      // is written.
      if (coche && !Trim(FModele->Lignes[static_cast<size_t>(Ligne)]["CPT_DER_LET"]).empty()) {
        KelMessageDlg::Afficher("Opération impossible : des écritures de ce compte sont lettrées !", mtWarning, mbOKSeul);
        return;
      }
      break;
    case gpcLetNonRAN:
      // For these accounts the box can be cleared but not set: a tick left from earlier is
      // removed, and a click on an empty box does nothing.
      if (CommenceParGestionOuTiers(code) || TexteCellule(Ligne, gpcLettrable) == "N") {
        if (coche) Poster(Ligne, {{champ, "Faux"}});
        return;
      }
      break;
    case gpcChampsLibres:
      // The summary has no field of its own, so its click works on the two free fields together
      // and does not reach the Poster call below.
      if (TexteCellule(Ligne, gpcChampsLibres) == "Vrai") DesactiverChampsLibres(Ligne);
      else ActiverChampsLibres(Ligne);
      return;
    default: break;
  }
  // Ticked, the row keeps the state it had when it became current: unticked again, a row that was not analytic
  // has nothing to remove.
  if (Colonne == gpcAnalytique && !coche) {
    Poster(Ligne, {{champ, "O"}});
    return;
  }
  Poster(Ligne, {{champ, valeur(!coche)}});
  // The checks run after the Post because they read the new state from the row. If the user
  // answers No, they post the old value back.
  if (Colonne == gpcAnalytique) VerifierRetraitAnalytique(Ligne);
  else if (Colonne == gpcChampLibre1 || Colonne == gpcChampLibre2) VerifierRetraitChampLibre(Ligne, Colonne == gpcChampLibre1);
}

void TFormModificationPCGrille::VerifierRetraitAnalytique(int Ligne) {
  const std::string code = CodeLigne(Ligne);
  // Nothing is asked if the account is still analytic, if it was not analytic when the row became
  // current, or if the column is blocked for it.
  if (TexteCellule(Ligne, gpcAnalytique) == "O" || !FAnalytiqueActive ||
      ColonneBloqueePC(code, gpcAnalytique, false, FContexte))
    return;
  if (QuestionGrille("ATTENTION ! Vous venez de retirer un compte de la gestion analytique.\r\nCette opération va supprimer la "
               "saisie analytique sur ce compte.\r\nVoulez vous continuer ?")) {
    SupprimerAnalytiqueComptes({code});
    FAnalytiqueActive = false;
  } else {
    Poster(Ligne, {{"CPT_ANA", "O"}});
  }
}

void TFormModificationPCGrille::VerifierRetraitChampLibre(int Ligne, bool Champ1) {
  // For an account whose CPT_ACT is not "O", the box is simply unticked, with no question and no
  // deletion.
  if (FModele->Lignes[static_cast<size_t>(Ligne)]["CPT_ACT"] != "O") return;
  const bool avant = Champ1 ? FChamp1AvModif : FChamp2AvModif;
  const int colonne = Champ1 ? gpcChampLibre1 : gpcChampLibre2;
  if (!avant || TexteCellule(Ligne, colonne) == "Vrai") return;
  const std::string n = Champ1 ? "1" : "2";
  if (QuestionGrille("ATTENTION ! Vous allez désactiver la gestion du champ libre " + n +
               " pour ce compte. \r\nCette opération va entraîner la suppression toute la saisie dans le champ libre " + n +
               " sur ce compte.\r\nVoulez-vous continuer ?")) {
    ViderChampLibreCompte(CodeLigne(Ligne), Champ1 ? 1 : 2);
    (Champ1 ? FChamp1AvModif : FChamp2AvModif) = false;
  } else {
    Poster(Ligne, {{Champ1 ? "CPT_CH_LIBRE1" : "CPT_CH_LIBRE2", "Vrai"}});
  }
}

void TFormModificationPCGrille::DesactiverChampsLibres(int Ligne) {
  if (!QuestionGrille("ATTENTION ! Vous allez désactiver la gestion des champs libres pour ce compte. \r\nCette opération va "
                "entraîner la suppression toute la saisie dans les champs libres sur ce compte.\r\nVoulez-vous continuer ?"))
    return;
  // The two contents are emptied first, then both boxes are cleared in a single Post. The "before"
  // states are set to false last, so a later check does not ask about content already removed.
  ViderChampLibreCompte(CodeLigne(Ligne), 1);
  ViderChampLibreCompte(CodeLigne(Ligne), 2);
  Poster(Ligne, {{"CPT_CH_LIBRE1", "Faux"}, {"CPT_CH_LIBRE2", "Faux"}});
  FChamp1AvModif = FChamp2AvModif = false;
}

void TFormModificationPCGrille::ActiverChampsLibres(int Ligne) {
  // A blocked field is passed over and one already on is not written again. With the first on and
  // the second off, a single Post is made.
  for (const int c : {gpcChampLibre1, gpcChampLibre2})
    if (!CelluleBloquee(Ligne, c) && TexteCellule(Ligne, c) != "Vrai") Poster(Ligne, {{ColonnesGrillePC()[c].Champ, "Vrai"}});
  // The fields just switched on become the "before" state, so unticking one of them afterwards
  // does lead to the question in VerifierRetraitChampLibre.
  LigneCourante(Ligne);
}

void TFormModificationPCGrille::ClickCell(int Ligne, int Colonne) {
  if (Ligne < 0 || Ligne >= NombreLignes()) return;
  // The cell is remembered for the menu action, which runs later and without a position of its
  // own.
  FLigneSaisie = Ligne;
  FColonneClic = Colonne;
  LigneCourante(Ligne);
  const bool bloquee = CelluleBloquee(Ligne, Colonne);
  MenuItemAppliquerSelection->setEnabled(!(Colonne == gpcCode || Colonne == gpcLibelle || bloquee || Colonne == gpcMultiHT));
  if (Colonne == gpcCode || Colonne == gpcLibelle || bloquee) FCodeComptable = Trim(TexteCellule(Ligne, Colonne));
  if (bloquee) return;
  if (Colonne == gpcMultiHT) OuvrirMultiHT(Ligne);
}

void TFormModificationPCGrille::ButtonClick(int Ligne, int Colonne) {
  if (Ligne < 0 || Ligne >= NombreLignes() || CelluleBloquee(Ligne, Colonne)) return;
  // The two depreciation columns open the same dialog, as it holds both modes of the account.
  if (Colonne == gpcModeEco || Colonne == gpcModeFis) OuvrirParamImmo(Ligne);
}

void TFormModificationPCGrille::MenuItemAppliquerSelectionClick() {
  const int ligne = FLigneSaisie, colonne = FColonneClic;
  if (ligne < 0 || ligne >= NombreLignes() || colonne <= gpcLibelle || colonne == gpcMultiHT || CelluleBloquee(ligne, colonne))
    return;
  const std::string valeur = Trim(TexteCellule(ligne, colonne));
  std::vector<int> lignes;
  // The rows are chosen before anything is written, because blocking depends on the content of the
  // row, which Poster reads again. They are all the unblocked rows of the grid, the clicked one
  // included.
  for (int l = 0; l < NombreLignes(); ++l)
    if (!CelluleBloquee(l, colonne)) lignes.push_back(l);
  if (colonne == gpcModeEco || colonne == gpcModeFis) {
    std::vector<std::string> codes;
    for (int l : lignes) codes.push_back(CodeLigne(l));
    // The modes are not fields of COMPTE, so they are copied by account code and not through
    // Poster. The grid is then reloaded in full, as that is what refreshes the modes shown.
    if (!CopierModeAmortissement(CodeLigne(ligne), colonne == gpcModeEco ? "ECO" : "FIS", codes)) return;
    Filtrer();
    return;
  }
  if (!QuestionGrille(QuestionAppliquerSelection(colonne, valeur))) return;
  const std::string champ = ColonnesGrillePC()[static_cast<size_t>(colonne)].Champ;
  const bool retraitAna = colonne == gpcAnalytique && valeur == "N";
  std::vector<std::string> lot;
  for (int l : lignes) {
    // The free fields' summary is calculated: it has no field of its own to store.
    if (colonne == gpcChampsLibres) continue;
    if (colonne == gpcJournalCentra) {
      // The stored value is the first character of the displayed text. An empty cell is not copied
      // to the other rows.
      if (!valeur.empty()) Poster(l, {{"CPT_JNL_CENTR", valeur.substr(0, 1)}});
      continue;
    }
    if (retraitAna) {
      // The empty text makes Poster clear CR_CODE in the same Post that turns the analytic option
      // off.
      Poster(l, {{champ, valeur}, {"CR_CODE", ""}});
      lot.push_back(CodeLigne(l));
      // The deletions go in groups of ten accounts. With 23 rows, two groups are handled inside
      // the loop and the last three by the call after it.
      if (lot.size() == 10) {
        SupprimerAnalytiqueComptes(lot);
        lot.clear();
      }
    } else {
      Poster(l, {{champ, valeur}});
    }
  }
  if (!lot.empty()) SupprimerAnalytiqueComptes(lot);
  // Poster writes through its own table objects, so the shared COMPTE table has to be refreshed to
  // show the new values.
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
}

void TFormModificationPCGrille::OuvrirMultiHT(int Ligne) {
  const std::string code = CodeLigne(Ligne);
  TKELTable* comptes = DataModuleBDDCompta().TableCOMPTE();
  const bool present = comptes != nullptr && comptes->Active() && comptes->FindKey({Variant(code)});
  // If the shared table is null, closed or without this account, the dialog starts with the
  // automatic option on, and nothing is written back afterwards.
  const bool autoHT = !present || comptes->FieldByName("CPT_HT_AUTO").AsBoolean();
  TFormAutreCompteHT f(this);
  f.AfficherFeuille(code, TexteCellule(Ligne, gpcLibelle), false, std::string(), autoHT);
  // The account is looked up again because the shared table may have moved to another record while
  // the dialog was open.
  if (present && f.CptHtAuto() != autoHT && comptes->FindKey({Variant(code)})) {
    // If the shared record is already being edited, the value joins that edit and the Post is left
    // to whoever began it.
    const bool enEdition = comptes->State() == dsEdit;
    if (!enEdition) comptes->Edit();
    comptes->FieldByName("CPT_HT_AUTO").SetAsBoolean(f.CptHtAuto());
    if (!enEdition) comptes->Post();
  }
}

void TFormModificationPCGrille::OuvrirParamImmo(int Ligne) {
  if (FFormImmo == nullptr) FFormImmo = new TFormModificationParamCompteImmo(this);
  const std::string code = CodeLigne(Ligne);
  FFormImmo->SetCodeCompteImmo(code);
  if (ExecuterModal(*FFormImmo) != QDialog::Accepted) return;
  // The column is kept before Filtrer, which makes a cell of the first row current. The account is
  // then found again by its code, with row 0 as the fallback if it is no longer listed.
  const int colonne = DBAdvGridPlanComptable->currentIndex().column();
  Filtrer();
  int trouve = 0;
  for (int l = 0; l < NombreLignes(); ++l)
    if (CodeLigne(l) == code) trouve = l;
  if (NombreLignes() > 0) DBAdvGridPlanComptable->setCurrentIndex(FModele->index(trouve, std::max(colonne, 0)));
}

bool TFormModificationPCGrille::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == DBAdvGridPlanComptable && Event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(Event);
    // The arrows read the shown rows again first: what changed elsewhere since shows before the move.
    if ((k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) && NombreLignes() > 0) {
      QTableView* g = DBAdvGridPlanComptable;
      const int haut = std::max(0, g->rowAt(0));
      const int bas = g->rowAt(g->viewport()->height() - 1);
      // rowAt gives -1 when the rows end above the bottom of the view, and the last row is then
      // used. One more row is added because Down may bring it into view. With rows 10 to 24 shown
      // out of 50, rows 10 to 25 are read; with 5 rows in a tall view, the limit is row 4.
      const int fin = std::min(NombreLignes() - 1, (bas < 0 ? NombreLignes() - 1 : bas) + 1);
      comptesqt::Executer([&] {
        for (int l = haut; l <= fin; ++l) {
          LireLigne(l);
          FModele->LigneChangee(l);
        }
      });
    }
    if (k->key() == Qt::Key_Tab && k->modifiers() == Qt::NoModifier) {
      const QModelIndex i = DBAdvGridPlanComptable->currentIndex();
      if (i.isValid()) {
        // The search passes over blocked and hidden cells. When it finds no target, the current
        // cell stays where it is.
        const auto cible = CelluleTabulation(i.row(), i.column(), NombreLignes(), [this](int l, int c) {
          return !CelluleBloquee(l, c) && !DBAdvGridPlanComptable->isColumnHidden(c);
        });
        if (cible) DBAdvGridPlanComptable->setCurrentIndex(FModele->index(cible->Ligne, cible->Colonne));
      }
      // Tab is taken here in each case, so it does not move the focus out of the grid. The arrow
      // keys are passed on, and the table then makes the move itself.
      return true;
    }
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

}  // namespace kel
