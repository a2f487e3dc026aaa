// The state selection window (see U_FormSelectionEtat.h).
#include "booklet/screen/qt/U_FormSelectionEtat.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "booklet/screen/U_BibliothequeEnchainements.h"
#include "booklet/screen/U_ListesModeles.h"
#include "booklet/screen/qt/U_GroupeRadio.h"
#include "booklet/screen/qt/U_ImagesNoeud.h"
#include "data/U_KELQuery.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "reports/LiaisonExcel.h"
#include "ui/qt/Selection.h"

namespace kel {

namespace {

QString QS(const std::string& S) { return QString::fromStdString(S); }
// A state node's code, label and comment.
constexpr int RoleCodeEtat = Qt::UserRole, RoleLibelleEtat = Qt::UserRole + 1, RoleCommentaireEtat = Qt::UserRole + 2;

}  // namespace

// Builds the widgets, then connects them. The initial values are set before any connection exists,
// so building triggers no filling; Afficher and AfficherChoixUnique do that. Both tables are kept
// by reference and must outlive the window.
TFormSelectionEtat::TFormSelectionEtat(TMemTable& Standard, TMemTable& Perso, QWidget* Parent)
    : TFicheBDD(Parent), FStandard(Standard), FPerso(Perso) {
  setObjectName("FormSelectionEtat");
  setWindowTitle("Sélection état");
  auto* principal = new QVBoxLayout(this);
  auto* haut = new QHBoxLayout();
  RadioGroupOrigine = AjouterGroupeRadio(this, haut, "Origine", {"Base standard", "Base personnalisée"},
                                         QBoxLayout::LeftToRight);
  CheckBoxPresents = new QCheckBox("Afficher les états présents \ndans le modèle", this);
  haut->addWidget(CheckBoxPresents);
  principal->addLayout(haut);
  auto* filtres = new QHBoxLayout();
  const TFiltresFiscaux fiscaux = AjouterFiltresFiscaux(this, filtres, QBoxLayout::LeftToRight);
  RadioGroupImposition = fiscaux.Imposition;
  RadioGroupRegime = fiscaux.Regime;
  RadioGroupIntegration = fiscaux.Integration;
  principal->addLayout(filtres);
  auto* ligne = new QHBoxLayout();
  auto* labelTypes = new QLabel("Type de dossier (* = tous)", this);
  ligne->addWidget(labelTypes);
  EditTypesDossier = new QLineEdit("*", this);
  EditTypesDossier->setReadOnly(true);
  BtnTypesDossier = new QPushButton("...", this);
  ligne->addWidget(EditTypesDossier);
  ligne->addWidget(BtnTypesDossier);
  auto* labelAnnees = new QLabel("Nb années", this);
  ligne->addWidget(labelAnnees);
  ComboBoxNbAnnees = new QComboBox(this);
  ComboBoxNbAnnees->addItems({"1", "2", "3", "4", "5", "Tous"});
  // Index 5 is "Tous", which Filtre() turns into 0 years. Adding an item to this combo means
  // changing the 5 here and the one in Filtre().
  ComboBoxNbAnnees->setCurrentIndex(5);
  ligne->addWidget(ComboBoxNbAnnees);
  ligne->addWidget(new QLabel("Filtre", this));
  EditFiltre = new QLineEdit(this);
  ligne->addWidget(EditFiltre);
  principal->addLayout(ligne);
  auto* recherche = new QHBoxLayout();
  recherche->addWidget(new QLabel("Recherche", this));
  EditRecherche = new QLineEdit(this);
  recherche->addWidget(EditRecherche, 1);
  principal->addLayout(recherche);
  Grille = new QTableWidget(0, 3, this);
  Grille->setObjectName("Grille");
  Grille->setHorizontalHeaderLabels({"", "Code", "Libellé"});
  Grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grille->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grille->setSelectionMode(QAbstractItemView::SingleSelection);
  Grille->horizontalHeader()->setStretchLastSection(true);
  // Sends the grid's key presses through eventFilter first, where the space bar ticks the current
  // row.
  Grille->installEventFilter(this);
  PagesEtat = new QTabWidget(this);
  PagesEtat->addTab(Grille, "Etats");
  TreeViewEnch = new QTreeWidget(this);
  TreeViewEnch->setObjectName("TreeViewEnch");
  TreeViewEnch->setHeaderHidden(true);
  // A double click already toggles the tick (see the connection below); left on, it would fold or
  // unfold the chain at the same time.
  TreeViewEnch->setExpandsOnDoubleClick(false);
  PagesEtat->addTab(TreeViewEnch, "Enchaînements");
  ListeEtats = new QTableWidget(0, 2, this);
  ListeEtats->setObjectName("ListeEtats");
  ListeEtats->setHorizontalHeaderLabels({"Code>", "Libellé"});
  ListeEtats->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ListeEtats->setSelectionBehavior(QAbstractItemView::SelectRows);
  ListeEtats->setSelectionMode(QAbstractItemView::SingleSelection);
  ListeEtats->horizontalHeader()->setStretchLastSection(true);
  ListeEtats->setContextMenuPolicy(Qt::ActionsContextMenu);
  ActionEditeur = new QAction("Editeur...", ListeEtats);
  ListeEtats->addAction(ActionEditeur);
  PagesEtat->addTab(ListeEtats, "Etats");
  // Pages are addressed by position throughout: 0 the grid, 1 the chains tree, 2 the single
  // choice's list. The order of the addTab calls must therefore not change.
  PagesEtat->setTabVisible(2, false);
  principal->addWidget(PagesEtat, 1);
  MemoCommentaire = new QPlainTextEdit(this);
  MemoCommentaire->setReadOnly(true);
  MemoCommentaire->setMaximumHeight(70);
  principal->addWidget(MemoCommentaire);
  auto* bas = new QHBoxLayout();
  bas->addStretch();
  BitBtnOK = new QPushButton("&OK", this);
  BitBtnAnnuler = new QPushButton("A&nnuler", this);
  bas->addWidget(BitBtnOK);
  bas->addWidget(BitBtnAnnuler);
  principal->addLayout(bas);
  resize(700, 560);
  // What the single choice hides. A button group is no widget, so its frame is reached through the
  // parent of its first button. "Filtre", "Recherche" and the origin stay out of this list because
  // both modes use them.
  FPanneauFiltre = {RadioGroupImposition->button(0)->parentWidget(), RadioGroupRegime->button(0)->parentWidget(),
                    RadioGroupIntegration->button(0)->parentWidget(), labelTypes, EditTypesDossier, BtnTypesDossier,
                    labelAnnees, ComboBoxNbAnnees};

  // Shared by the filter widgets below: the mode decides which list is refilled, and nothing
  // happens while a showing is being prepared.
  const auto changer = [this] {
    if (FInitialisation) return;
    if (FChoixUnique) RemplirListe();
    else ChangerFiltreEtat();
  };
  for (QButtonGroup* g : {RadioGroupOrigine, RadioGroupImposition, RadioGroupRegime, RadioGroupIntegration})
    connect(g, &QButtonGroup::idClicked, this, changer);
  // The single choice's list shows the base chosen sorted on its first column.
  connect(RadioGroupOrigine, &QButtonGroup::idClicked, this, [this] {
    // Runs after changer, which was connected to the same signal first. The list is thus refilled
    // a second time, now sorted on the code with the titles to match.
    if (FChoixUnique && !FInitialisation) TrierListe(0);
  });
  connect(ComboBoxNbAnnees, &QComboBox::currentIndexChanged, this, changer);
  connect(EditFiltre, &QLineEdit::textChanged, this, changer);
  connect(CheckBoxPresents, &QCheckBox::toggled, this, changer);
  // textEdited reports the user's typing but not a setText from code, so a search starts from the
  // keyboard alone.
  connect(EditRecherche, &QLineEdit::textEdited, this, [this](const QString& T) { Rechercher(T.toStdString()); });
  connect(ListeEtats->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int C) { TrierListe(C); });
  connect(ListeEtats, &QTableWidget::currentCellChanged, this, [this](int L) {
    // Row L of the list is FListe[L]. While the rows are being rebuilt the current row can be -1,
    // hence the bounds test, which blanks the comment.
    MemoCommentaire->setPlainText(L >= 0 && static_cast<size_t>(L) < FListe.size() ? QS(FListe[static_cast<size_t>(L)].Commentaire)
                                                                                     : QString());
  });
  connect(ListeEtats, &QTableWidget::cellDoubleClicked, this, [this] { Valider(); });
  connect(ActionEditeur, &QAction::triggered, this, [this] { EditerEtat(); });
  connect(BtnTypesDossier, &QPushButton::clicked, this, [this] { ChoisirTypesDossier(); });
  connect(Grille, &QTableWidget::cellClicked, this, [this](int L, int C) {
    if (C == 0) Basculer(L);
  });
  connect(Grille, &QTableWidget::currentCellChanged, this, [this](int L) {
    MemoCommentaire->setPlainText(L >= 0 && static_cast<size_t>(L) < FEtats.size() ? QS(FEtats[static_cast<size_t>(L)].Commentaire)
                                                                                     : QString());
  });
  connect(PagesEtat, &QTabWidget::currentChanged, this, [this](int Page) {
    // The present-states box follows the grid page.
    CheckBoxPresents->setVisible(Page == 0 && !FChoixUnique);
    // The tree is built when its page is first looked at, not when the window opens.
    if (Page == 1) ChargerArbreEnchainements();
  });
  // itemChanged also fires for changes made by code. FRemplissageArbre mutes it while the tree is
  // filled or a chain passes its tick on, otherwise NoeudCoche would run again for those changes.
  connect(TreeViewEnch, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* N) {
    if (!FRemplissageArbre) NoeudCoche(N);
  });
  connect(TreeViewEnch, &QTreeWidget::itemDoubleClicked, this, [](QTreeWidgetItem* N) {
    // Disabled nodes are the states held at opening, so a double click leaves them ticked. On a
    // chain the new check state raises itemChanged, which brings NoeudCoche into play.
    if (N != nullptr && (N->flags() & Qt::ItemIsEnabled))
      N->setCheckState(0, N->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
  });
  connect(TreeViewEnch, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* N) {
    // A node without a parent is a chain, which carries no comment.
    MemoCommentaire->setPlainText(N != nullptr && N->parent() != nullptr ? N->data(0, RoleCommentaireEtat).toString() : QString());
  });
  connect(BitBtnOK, &QPushButton::clicked, this, [this] { Valider(); });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

// The caller fills FSLEtats first. Grid ticks change it at once, while tree ticks wait for
// Valider; any other way out than "&OK" puts the list back as it was.
bool TFormSelectionEtat::Afficher() {
  FChoixUnique = false;
  PagesEtat->setTabVisible(0, true);
  PagesEtat->setTabVisible(1, true);
  PagesEtat->setTabVisible(2, false);
  for (QWidget* w : FPanneauFiltre) w->setVisible(true);
  FInitialisation = true;
  // The reference for the whole showing: entries found here are locked in the grid and in the
  // tree.
  FInitiaux = FSLEtats;
  // A filter key contains "|", so this value equals none of them and the next visit to the chains
  // page rebuilds the tree from the current entries.
  FFiltreEnchainement = "Sans filtre";
  PagesEtat->setCurrentIndex(0);
  RadioGroupOrigine->button(0)->setChecked(true);
  FInitialisation = false;
  const TStringList avant = FSLEtats;
  // setChecked does not emit idClicked, so the first filling has to be asked for here.
  ChangerFiltreEtat();
  if (exec() == QDialog::Accepted) return true;
  FSLEtats = avant;
  return false;
}

// FEtaCode is emptied first and set again in Valider alone, so a cancelled choice leaves it empty.
bool TFormSelectionEtat::AfficherChoixUnique() {
  FChoixUnique = true;
  FEtaCode.clear();
  FInitialisation = true;
  // The list's page is shown and made current before the other two are hidden, because hiding the
  // current page makes Qt move to another one.
  PagesEtat->setTabVisible(2, true);
  PagesEtat->setCurrentIndex(2);
  PagesEtat->setTabVisible(0, false);
  PagesEtat->setTabVisible(1, false);
  for (QWidget* w : FPanneauFiltre) w->setVisible(false);
  CheckBoxPresents->setVisible(false);
  RadioGroupOrigine->button(0)->setChecked(true);
  ActionEditeur->setVisible(DroitEditeur);
  FInitialisation = false;
  FTri = 0;
  // Sets the titles and fills the list; no separate call to RemplirListe is needed.
  TrierListe(0);
  return exec() == QDialog::Accepted;
}

// Any column other than 1 sorts on the code. The order comes from EtatsChoixUnique through FTri,
// not from the table widget, which keeps row r and FListe[r] the same state.
void TFormSelectionEtat::TrierListe(int Colonne) {
  FTri = Colonne == 1 ? 1 : 0;
  const QStringList titres = FTri == 0 ? QStringList{"Code>", "Libellé"} : QStringList{"Code", "Libellé>"};
  for (int c = 0; c < 2; ++c) {
    // The table takes ownership of the new title item and deletes the one it replaces.
    auto* t = new QTableWidgetItem(titres[c]);
    QFont police = t->font();
    police.setBold(c == FTri);
    t->setFont(police);
    ListeEtats->setHorizontalHeaderItem(c, t);
  }
  RemplirListe();
}

// Rebuilds FListe and the rows together, then makes the first row current. An earlier choice of
// row is not kept across a filter or sort change.
void TFormSelectionEtat::RemplirListe() {
  FListe = EtatsChoixUnique(FStandard, FPerso, RadioGroupOrigine->checkedId() == 1, EditFiltre->text().toStdString(), FTri == 1);
  ListeEtats->setRowCount(0);
  for (const TEtatSelectionnable& e : FListe) {
    const int r = ListeEtats->rowCount();
    ListeEtats->insertRow(r);
    ListeEtats->setItem(r, 0, new QTableWidgetItem(QS(e.Code)));
    ListeEtats->setItem(r, 1, new QTableWidgetItem(QS(e.Libelle)));
  }
  // The sorted column becomes the current one, in line with Rechercher.
  if (!FListe.empty()) ListeEtats->setCurrentCell(0, FTri);
  MemoCommentaire->setPlainText(FListe.empty() ? QString() : QS(FListe.front().Commentaire));
}

void TFormSelectionEtat::EditerEtat() {
  const int r = ListeEtats->currentRow();
  // The right is tested again here as well as in the menu entry's visibility, so triggering the
  // action by another route opens nothing without it.
  if (!DroitEditeur || r < 0 || static_cast<size_t>(r) >= FListe.size()) return;
  OuvrirEditeurEtat(FListe[static_cast<size_t>(r)].Code, false,
                    Millesime > 0 ? std::to_string(Millesime) : std::string());
}

// Reads the widgets as they stand. The radio ids are item positions, so 0 means "Tous" for the
// three tax filters, and 1 means "Base personnalisée" for the origin.
TFiltreSelectionEtat TFormSelectionEtat::Filtre() const {
  TFiltreSelectionEtat f;
  f.BasePerso = RadioGroupOrigine->checkedId() == 1;
  f.Imposition = RadioGroupImposition->checkedId();
  f.Regime = RadioGroupRegime->checkedId();
  f.Integration = RadioGroupIntegration->checkedId();
  // Positions 0 to 4 give 1 to 5 years: the item "3" at position 2 gives 3. "Tous" at position 5
  // gives 0.
  f.NbAnnees = ComboBoxNbAnnees->currentIndex() < 5 ? ComboBoxNbAnnees->currentIndex() + 1 : 0;
  f.Presents = CheckBoxPresents->isChecked();
  f.TypesDossier = EditTypesDossier->text().toStdString();
  f.Texte = EditFiltre->text().toStdString();
  return f;
}

// The ticks are read back from FSLEtats and not from the old rows, so a state ticked and then
// filtered out stays selected and shows "Y" when it returns.
void TFormSelectionEtat::ChangerFiltreEtat() {
  const TFiltreSelectionEtat f = Filtre();
  std::string avertissement;
  FEtats = EtatsSelectionnables(FStandard, FPerso, f, avertissement);
  if (!avertissement.empty()) KelMessageDlg::Afficher(avertissement, mtWarning, mbOKSeul);
  Grille->setRowCount(0);
  for (const TEtatSelectionnable& e : FEtats) {
    const int r = Grille->rowCount();
    Grille->insertRow(r);
    // The tick is plain text, "Y" or "N"; Basculer rewrites this cell when the state is toggled.
    auto* coche = new QTableWidgetItem(EntreeContientEtat(FSLEtats, e.Code, e.Libelle) ? "Y" : "N");
    // A state the model held when the window opened stays ticked.
    if (EntreeContientEtat(FInitiaux, e.Code, e.Libelle)) coche->setFlags(coche->flags() & ~Qt::ItemIsEnabled);
    Grille->setItem(r, 0, coche);
    Grille->setItem(r, 1, new QTableWidgetItem(QS(e.Code)));
    Grille->setItem(r, 2, new QTableWidgetItem(QS(e.Libelle)));
  }
  Grille->setVisible(!FEtats.empty());
  if (!FEtats.empty()) Grille->setCurrentCell(0, 1);
  MemoCommentaire->setPlainText(FEtats.empty() ? QString() : QS(FEtats.front().Commentaire));
  // With another page showing, the tree is left alone: opening its page compares the filters and
  // rebuilds it if they differ.
  if (PagesEtat->currentIndex() == 1) ChargerArbreEnchainements();
}

void TFormSelectionEtat::ChargerArbreEnchainements() {
  const TFiltreSelectionEtat f = Filtre();
  // With the standard base, "Tous" everywhere, "*" and no text, the key is "0|0|0|0|0|*|". The
  // present-states box is not part of it, so toggling that box does not rebuild the tree.
  const std::string cle = std::to_string(f.BasePerso) + "|" + std::to_string(f.Imposition) + "|" + std::to_string(f.Regime) + "|" +
                          std::to_string(f.Integration) + "|" + std::to_string(f.NbAnnees) + "|" + f.TypesDossier + "|" + f.Texte;
  // Leaving the page and coming back with the same filters keeps the ticks made there, which live
  // in the tree's nodes until Valider. A rebuild starts again from FSLEtats.
  if (cle == FFiltreEnchainement) return;
  FFiltreEnchainement = cle;
  FRemplissageArbre = true;
  TreeViewEnch->clear();
  for (const TEnchainementSelection& e : EnchainementsSelectionnables(FStandard, FPerso, f)) {
    auto* chaine = new QTreeWidgetItem(TreeViewEnch, {QS(e.Libelle)});
    chaine->setFlags(chaine->flags() | Qt::ItemIsUserCheckable);
    // A chain starts unticked even when its states are ticked; its box is a command to its states,
    // not a summary of them.
    chaine->setCheckState(0, Qt::Unchecked);
    chaine->setIcon(0, IconeNoeud(inEnchainement, *TreeViewEnch));
    for (const TEtatSelectionnable& t : e.Etats) {
      auto* n = new QTreeWidgetItem(chaine, {QS(t.Libelle)});
      // The node displays the label alone, so the code and comment travel with it as data for
      // NoeudCoche, Valider and the comment box.
      n->setData(0, RoleCodeEtat, QS(t.Code));
      n->setData(0, RoleLibelleEtat, QS(t.Libelle));
      n->setData(0, RoleCommentaireEtat, QS(t.Commentaire));
      n->setFlags(n->flags() | Qt::ItemIsUserCheckable);
      const bool coche = EntreeContientEtat(FSLEtats, t.Code, t.Libelle);
      n->setCheckState(0, coche ? Qt::Checked : Qt::Unchecked);
      // The images of the tree as it is built: ticked or not, transmissible or not.
      n->setIcon(0, IconeNoeud(coche ? (t.Edi ? inEDISelectionne : inSelectionne) : (t.Edi ? inEtatEDI : inEtat), *TreeViewEnch));
      // Disabling stops the user's clicks but not setCheckState from code, which is why NoeudCoche
      // tests FInitiaux itself.
      if (EntreeContientEtat(FInitiaux, t.Code, t.Libelle)) n->setFlags(n->flags() & ~Qt::ItemIsEnabled);
    }
  }
  TreeViewEnch->expandAll();
  FRemplissageArbre = false;
}

void TFormSelectionEtat::NoeudCoche(QTreeWidgetItem* Noeud) {
  // Ticking a state changes neither its chain nor FSLEtats.
  if (Noeud == nullptr || Noeud->parent() != nullptr) return;
  // A chain ticks or unticks its states; the model's own stay ticked.
  FRemplissageArbre = true;
  const bool coche = Noeud->checkState(0) == Qt::Checked;
  for (int i = 0; i < Noeud->childCount(); ++i) {
    QTreeWidgetItem* n = Noeud->child(i);
    const bool initial = EntreeContientEtat(FInitiaux, n->data(0, RoleCodeEtat).toString().toStdString(),
                                            n->data(0, RoleLibelleEtat).toString().toStdString());
    // Take a chain of A, held at opening, and B: ticking it ticks both, unticking it clears B and
    // leaves A ticked.
    n->setCheckState(0, coche || initial ? Qt::Checked : Qt::Unchecked);
  }
  FRemplissageArbre = false;
}

// Searches what is showing: the single choice's list, the grid or the tree. Each search starts
// from the top, and without a match the current item does not move.
void TFormSelectionEtat::Rechercher(const std::string& Texte) {
  const QString t = QS(Texte);
  if (FChoixUnique) {
    const int32_t i = ChercherEtatChoixUnique(FListe, Texte, FTri == 1);
    // FListe and the rows share their positions, so the index found is the row; an index outside
    // the rows counts as no match.
    if (i >= 0 && i < ListeEtats->rowCount()) ListeEtats->setCurrentCell(i, FTri);
    return;
  }
  if (PagesEtat->currentIndex() == 0) {
    // Goes row by row, code before label. Column 0 is skipped, or typing "y" would stop at a
    // ticked row. An empty text is contained in any cell and so leads to the first row's code.
    for (int r = 0; r < Grille->rowCount(); ++r)
      for (int c = 1; c < Grille->columnCount(); ++c)
        if (Grille->item(r, c)->text().contains(t, Qt::CaseInsensitive)) return Grille->setCurrentCell(r, c);
    return;
  }
  // Compares state labels alone: chain titles and codes are not searched here.
  for (int i = 0; i < TreeViewEnch->topLevelItemCount(); ++i)
    for (int k = 0; k < TreeViewEnch->topLevelItem(i)->childCount(); ++k)
      if (QTreeWidgetItem* n = TreeViewEnch->topLevelItem(i)->child(k); n->text(0).toUpper().contains(t.toUpper()))
        return TreeViewEnch->setCurrentItem(n);
}

// Reached from "&OK" and from a double click in the single choice's list. The grid's ticks are
// already in FSLEtats, so the tree's remain to be added, whichever page is showing.
void TFormSelectionEtat::Valider() {
  if (FChoixUnique) {
    const int r = ListeEtats->currentRow();
    // With an empty list the window is still accepted, with an empty code; the caller has to allow
    // for that.
    FEtaCode = r >= 0 && static_cast<size_t>(r) < FListe.size() ? FListe[static_cast<size_t>(r)].Code : std::string();
    done(QDialog::Accepted);
    return;
  }
  // The tree's ticked states not held yet, in tree order.
  for (int i = 0; i < TreeViewEnch->topLevelItemCount(); ++i)
    for (int k = 0; k < TreeViewEnch->topLevelItem(i)->childCount(); ++k) {
      QTreeWidgetItem* n = TreeViewEnch->topLevelItem(i)->child(k);
      // Unticked nodes are passed over, so the tree adds entries and never removes one ticked in
      // the grid.
      if (n->checkState(0) == Qt::Checked)
        CocherEtatSelection(FSLEtats, n->data(0, RoleCodeEtat).toString().toStdString(),
                            n->data(0, RoleLibelleEtat).toString().toStdString(), true);
    }
  done(QDialog::Accepted);
}

// Used by the click on the first column and by the space bar. Row and FEtats share their
// positions; -1, when no row is current, is turned away.
void TFormSelectionEtat::Basculer(int Ligne) {
  if (Ligne < 0 || static_cast<size_t>(Ligne) >= FEtats.size()) return;
  const TEtatSelectionnable& e = FEtats[static_cast<size_t>(Ligne)];
  if (EntreeContientEtat(FInitiaux, e.Code, e.Libelle)) return;
  const bool coche = !EntreeContientEtat(FSLEtats, e.Code, e.Libelle);
  // Written to the entries straight away; Afficher restores its copy if the window is cancelled.
  CocherEtatSelection(FSLEtats, e.Code, e.Libelle, coche);
  Grille->item(Ligne, 0)->setText(coche ? "Y" : "N");
}

void TFormSelectionEtat::ChoisirTypesDossier() {
  TKELQuery requete;
  requete.SetDatabaseName("DB_C_COMMUN");
  requete.SetSQL("SELECT PR_CODE, PR_LIB FROM PLAN_REFERENCE ORDER BY PR_CODE");
  requete.Open();
  int total = 0;
  // Counts the types by walking the rows, for the comparison with the number ticked further down.
  // The query then goes back to its first row before the selection window uses it.
  for (requete.First(); !requete.Eof(); requete.Next()) ++total;
  requete.First();
  TDataSource source;
  // The source and the selection window point to the local query, so they are declared after it
  // and destroyed before it.
  source.SetDataSet(&requete);
  TSelectionMultiEnreg selection;
  selection.DataSource = &source;
  selection.TitreFenetre = "Séléction du type de dossier";
  selection.TitreRecherche = "Code du dossier";
  selection.ListeCoche = CodesTypesDossier(EditTypesDossier->text().toStdString());
  // Cancelling leaves the field and the lists untouched.
  if (!selection.Executer()) return;
  std::string texte;
  for (const std::string& c : selection.ListeCoche) texte += (texte.empty() ? "" : ";") + c;
  // Nothing ticked and everything ticked both mean no restriction. With 4 types, ticking 0 or 4
  // gives "*", while ticking A and B gives "A;B".
  const bool tous = selection.ListeCoche.empty() || static_cast<int>(selection.ListeCoche.size()) == total;
  EditTypesDossier->setText(tous ? QString("*") : QS(texte));
  // No signal of the types field is connected, so the refill is called by hand. The grid's version
  // is the right one, since the button is hidden in the single choice.
  ChangerFiltreEtat();
}

// Returning true ends the key press here, so the table does not also apply its own handling of the
// space bar. Other events go on to the base class.
bool TFormSelectionEtat::eventFilter(QObject* Objet, QEvent* Evenement) {
  if (Objet == Grille && Evenement->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(Evenement)->key() == Qt::Key_Space) {
    Basculer(Grille->currentRow());
    return true;
  }
  return TFicheBDD::eventFilter(Objet, Evenement);
}

}  // namespace kel
