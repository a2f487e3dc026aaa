// The revision window's page "KEL GED": the store documents filed under the plan nodes the firm attaches to the
// revision cycles, filtered by the selected cycle, the exercise and a node of the plan tree; their link to the cycle
// and their annual-file inclusion, the entry they are attached to, the invoice viewer, and the document button's
// open, add and delete.
#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

#include "entries/forms/qt/F_VisuEcr.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "platformlink/U_Paniere.h"
#include "platformlink/U_ServicesGED.h"
#include "platformlink/qt/F_AjoutDocumentGED.h"
#include "revision/workspace/qt/F_Balance.h"
#include "revision/workspace/qt/F_GedLegendeCouleur.h"
#include "ui/TAttente.h"
#include "ui/U_GestionCouleurs.h"
#include "yearend/prepaid/ListeConstateAvance.h"

namespace kel {

namespace {

// Lists the store documents in a grid beside a tree of plan nodes. ChargerDocumentsGedPage reads
// them into DocumentsGed, FiltrerDocumentsGedPage keeps pointers to the retained ones in
// DocumentsGedAffiches, and TrierDocumentsGedPage sorts those and fills the grid, so row i shows
// entry i. As the pointers lead into DocumentsGed, a load must be followed by a new filter before
// they are used. The current row drives the document button, the annual-file button and the
// invoice viewer through ApresDeplacementGed.
constexpr int RolePlan = Qt::UserRole, RoleNbDoc = Qt::UserRole + 1, RoleChemin = Qt::UserRole + 2, RoleNom = Qt::UserRole + 3;

// Sorted on the plan path, the first document of a node after another node is set off by a green line: at the
// top of its row ascending, at the bottom descending.
class TDelegueRuptureGed : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The cell is painted first so that the line lies over it. Each cell draws its own stretch, and
  // together they cross the row; a cell without the role reads as 0 and has no line. Saving and
  // restoring the painter keeps the green pen out of the next cells.
  void paint(QPainter* Peintre, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    QStyledItemDelegate::paint(Peintre, Option, Index);
    const int rupture = Index.data(TFormBalance::RoleRuptureGed).toInt();
    if (rupture == 0) return;
    Peintre->save();
    Peintre->setPen(QPen(QColor(0, 128, 0), 1));
    const int y = rupture == 1 ? Option.rect.top() : Option.rect.bottom();
    Peintre->drawLine(Option.rect.left(), y, Option.rect.right(), y);
    Peintre->restore();
  }
};

QString QGed(const std::string& S) { return QString::fromStdString(S); }

// Runs its action each time the watched widget is resized.
class TSurRedimension : public QObject {
public:
  TSurRedimension(QObject* Parent, std::function<void()> Action) : QObject(Parent), FAction(std::move(Action)) {}
  // Runs before the widget handles the event, but its width is already the new one, which the
  // action relies on. The event then goes on its way.
  bool eventFilter(QObject* Objet, QEvent* Event) override {
    if (Event->type() == QEvent::Resize) FAction();
    return QObject::eventFilter(Objet, Event);
  }

private:
  std::function<void()> FAction;
};

// Indexed by column number: the order must stay that of the column constants, because the sort
// rebuilds each title from this table.
const char* const TitresGed[] = {"GED_CODE", "Cycle", "Auteur", "Ex.", "Date", "Document", "Plan de classement"};

// The column's sort and the column of a sort.
TTriGed TriColonne(int Colonne) {
  switch (Colonne) {
    case TFormBalance::colGedAuteur: return tgAuteur;
    case TFormBalance::colGedExercice: return tgExercice;
    case TFormBalance::colGedDate: return tgDate;
    case TFormBalance::colGedDocument: return tgNom;
    case TFormBalance::colGedPlan: return tgPlan;
    // Any other column sorts by cycle, the hidden code included.
    default: return tgCycle;
  }
}
// The reverse of TriColonne, used to mark the sorted title; a new sort must be added to both.
int ColonneTri(TTriGed Tri) {
  switch (Tri) {
    case tgAuteur: return TFormBalance::colGedAuteur;
    case tgExercice: return TFormBalance::colGedExercice;
    case tgDate: return TFormBalance::colGedDate;
    case tgNom: return TFormBalance::colGedDocument;
    case tgPlan: return TFormBalance::colGedPlan;
    default: return TFormBalance::colGedCycle;
  }
}

// A plan path as shown: its levels joined by "->".
std::string CheminAffiche(const std::string& Chemin) {
  // Tabs and backslashes both count as separators: Achats, a tab, then Factures reads
  // "Achats->Factures". The tree needs the raw path, which it splits on the tabs, so this form is
  // for display alone.
  std::string r;
  for (char c : Chemin) r += c == '\t' || c == '\\' ? std::string("->") : std::string(1, c);
  return r;
}

}  // namespace

// Builds the page without reading any document; the load comes with EntrerPageDocuments. The
// entries of the context menu trigger the actions of BoutonGED, so opening, adding and deleting
// are done in one place whichever menu is used.
void TFormBalance::CreerPageDocuments() {
  TabSheetGed = new QWidget;
  TabSheetGed->setObjectName("TabSheetGed");
  auto* racine = new QVBoxLayout(TabSheetGed);
  auto* haut = new QHBoxLayout;
  auto* filtre = new QGroupBox("Filtrer les documents par exercices", TabSheetGed);
  filtre->setObjectName("RadioGroupGED");
  auto* lf = new QHBoxLayout(filtre);
  // The position of a choice is the filter number given to DocumentGedRetenu: 0 for N and N+1, 1
  // for N, 2 for all exercises.
  const char* libelles[] = {"N et N+1", "N", "Tous"};
  for (size_t i = 0; i < RadiosGED.size(); ++i) {
    RadiosGED[i] = new QRadioButton(libelles[i], filtre);
    lf->addWidget(RadiosGED[i]);
    connect(RadiosGED[i], &QRadioButton::clicked, this, [this] {
      if (Chargement) return;
      // The node selected in the tree, when shown, else every node.
      QTreeWidgetItem* n = !PanelTreeViewGed->isHidden() ? TreeViewGed->currentItem() : nullptr;
      // -2 asks for every node, whereas -1 marks a level of the tree that carries no plan node.
      FiltrerDocumentsGedPage(n != nullptr ? n->data(0, RolePlan).toInt() : -2);
    });
  }
  // Ticking by code does not emit clicked, so no filter runs here, before the grid exists.
  RadiosGED[0]->setChecked(true);
  haut->addWidget(filtre);
  BitBtnAffArbo = new QPushButton("A&rborescence", TabSheetGed);
  BitBtnAffArbo->setObjectName("BitBtnAffArbo");
  XPBitBtnRafraichir = new QPushButton("&Rafraichir", TabSheetGed);
  XPBitBtnRafraichir->setObjectName("XPBitBtnRafraichir");
  XPBitBtnAjoutDA = new QPushButton("Inclure au &D.A.", TabSheetGed);
  XPBitBtnAjoutDA->setObjectName("XPBitBtnAjoutDA");
  XPSpeedButtonVoirFactures = new QPushButton("Voir facture...", TabSheetGed);
  XPSpeedButtonVoirFactures->setObjectName("XPSpeedButtonVoirFacturesGed");
  XPSpeedButtonVoirFactures->setCheckable(true);
  BoutonGED = new TBoutonGED(TabSheetGed);
  BoutonGED->setObjectName("BoutonGED");
  BoutonGED->FctCode = "CREV";
  for (QWidget* w : std::initializer_list<QWidget*>{BitBtnAffArbo, XPBitBtnRafraichir, XPBitBtnAjoutDA, XPSpeedButtonVoirFactures, BoutonGED})
    haut->addWidget(w);
  haut->addStretch();
  ImageLegendeGED = new QPushButton(QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation), "", TabSheetGed);
  ImageLegendeGED->setObjectName("ImageLegendeGED");
  ImageLegendeGED->setFlat(true);
  ImageLegendeGED->setToolTip("Légende des couleurs");
  haut->addWidget(ImageLegendeGED);
  connect(ImageLegendeGED, &QPushButton::clicked, this, [this] { ImageLegendeGEDClick(); });
  racine->addLayout(haut);

  auto* separation = new QSplitter(Qt::Horizontal, TabSheetGed);
  PanelTreeViewGed = new QWidget(separation);
  PanelTreeViewGed->setObjectName("PanelTreeViewGed");
  auto* lt = new QVBoxLayout(PanelTreeViewGed);
  auto* titre = new QHBoxLayout;
  titre->addWidget(new QLabel("Plans de classement", PanelTreeViewGed));
  ImageFermer = new QPushButton(QApplication::style()->standardIcon(QStyle::SP_TitleBarCloseButton), "", PanelTreeViewGed);
  ImageFermer->setObjectName("ImageFermer");
  ImageFermer->setFlat(true);
  titre->addWidget(ImageFermer);
  lt->addLayout(titre);
  TreeViewGed = new QTreeWidget(PanelTreeViewGed);
  TreeViewGed->setObjectName("TreeViewGed");
  TreeViewGed->setHeaderHidden(true);
  lt->addWidget(TreeViewGed);
  DBGridGed = new QTableWidget(0, NbColonnesGed, separation);
  DBGridGed->setObjectName("DBGridGed");
  QStringList titres;
  for (const char* t : TitresGed) titres << QString::fromUtf8(t);
  DBGridGed->setHorizontalHeaderLabels(titres);
  DBGridGed->setColumnHidden(colGedCode, true);
  DBGridGed->setItemDelegate(new TDelegueRuptureGed(DBGridGed));
  DBGridGed->verticalHeader()->hide();
  DBGridGed->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGridGed->setSelectionMode(QAbstractItemView::SingleSelection);
  DBGridGed->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGridGed->setContextMenuPolicy(Qt::CustomContextMenu);
  // The last data column shown ("Plan de classement", else "Document") takes the grid's remaining width.
  DBGridGed->installEventFilter(new TSurRedimension(DBGridGed, [this] { PanelDbGridGedResize(); }));
  separation->addWidget(PanelTreeViewGed);
  separation->addWidget(DBGridGed);
  racine->addWidget(separation, 1);
  PageControlRevision->addTab(TabSheetGed, "KEL GED");
  // The plan tree shown at first: no plan column, no button to show it.
  DBGridGed->setColumnHidden(colGedPlan, true);
  BitBtnAffArbo->hide();

  PopupMenuGed = new QMenu(this);
  const auto entree = [this](QAction*& A, const char* Nom, const char* Libelle, std::function<void()> G) {
    A = PopupMenuGed->addAction(QString::fromUtf8(Libelle));
    A->setObjectName(Nom);
    connect(A, &QAction::triggered, this, [G = std::move(G)] { G(); });
  };
  entree(MenuItemOuvrirDocument, "MenuItemOuvrirDocument", "Ouvrir le document...", [this] { BoutonGED->MenuItemOuvrirDoc->trigger(); });
  entree(MenuItemAjouterDocument, "MenuItemAjouterDocument", "Ajouter un document...", [this] {
    BoutonGED->MenuItemAjouterDoc->trigger();
    XPBitBtnRafraichirClick();
  });
  entree(MenuItemSupprimerDocument, "MenuItemSupprimerDocument", "Supprimer le document...", [this] {
    // The invoice viewer is let go before the deletion, as it may be showing the very document
    // that goes.
    VoirFactures.reset();
    XPSpeedButtonVoirFactures->setChecked(false);
    BoutonGED->MenuItemSupprimerDoc->trigger();
    XPBitBtnRafraichirClick();
  });
  entree(MenuItemDocora, "MenuItemDocora", "Ouvrir KEL GED", [this] {
    BoutonGED->MenuItemOuvrirGED->trigger();
    XPBitBtnRafraichirClick();
  });
  PopupMenuGed->addSeparator();
  entree(MenuItemGEDAjouterDA, "MenuItemGEDAjouterDA", "Inclure au dossier annuel", [this] { XPBitBtnAjoutDAClick(); });
  entree(MenuItemGEDAjouterLienDoc, "MenuItemGEDAjouterLienDoc", "Ajouter le lien au cycle de révision",
         [this] { MenuItemGEDAjouterLienDocClick(); });
  entree(MenuItemVisuEcr, "MenuItemVisuEcr", "Visualiser l'écriture...", [this] { MenuItemVisuEcrClick(); });

  BoutonGED->SurAvantPopup = [this](int32_t& DaaId, int32_t& ArbogedID, std::string& ArbogedCh) {
    const TDocumentGed* d = DocumentGedCourant();
    DaaId = d != nullptr ? d->DaaId : -1;
    QTreeWidgetItem* n = TreeViewGed->currentItem();
    if (!PanelTreeViewGed->isHidden() && TreeViewGed->topLevelItemCount() > 0 && n != nullptr) {
      // The node is kept by its rank in the tree, 2 for the third one met, because a reload
      // rebuilds the tree and deletes its items. -1 stands for no node, and the search after the
      // reload then finds none.
      NumNoeudEnCours = 0;
      for (QTreeWidgetItemIterator i(TreeViewGed); *i != nullptr && *i != n; ++i) ++NumNoeudEnCours;
      ArbogedID = n->data(0, RolePlan).toInt();
      ArbogedCh = n->data(0, RoleChemin).toString().toStdString();
      BoutonGED->Criteres = FormaterCriteresGED("Cycle", d != nullptr ? d->Cycle : std::string());
    } else {
      NumNoeudEnCours = -1;
      ArbogedID = -1;
      ArbogedCh.clear();
    }
  };
  // Reloads the documents, then selects the node that has the rank noted before the menu opened.
  // Selecting it filters the grid through currentItemChanged.
  const auto apres = [this] {
    const int noeud = NumNoeudEnCours;
    ChargerDocumentsGedPage();
    int i = 0;
    for (QTreeWidgetItemIterator it(TreeViewGed); *it != nullptr; ++it, ++i)
      if (i == noeud) TreeViewGed->setCurrentItem(*it);
  };
  BoutonGED->SurApresAjouterDoc = [apres](const TStringList&) { apres(); };
  // A document deleted from the store leaves no link to it on the prepaid and accrued items.
  BoutonGED->SurApresSupprimerDoc = [apres](bool Supprime, int32_t DaaId) {
    // Nothing was deleted: the links and the list stay as they are.
    if (!Supprime) return;
    SupprimerLienDossierGedEnDoublon("", DaaId);
    apres();
  };

  connect(BitBtnAffArbo, &QPushButton::clicked, this, [this] { AfficherArborescence(true); });
  connect(ImageFermer, &QPushButton::clicked, this, [this] { AfficherArborescence(false); });
  connect(separation, &QSplitter::splitterMoved, this, [this](int Position, int) {
    // Dragged down to its smallest width, the tree goes.
    if (Position <= 40) AfficherArborescence(false);
  });
  connect(XPBitBtnRafraichir, &QPushButton::clicked, this, [this] { XPBitBtnRafraichirClick(); });
  connect(XPBitBtnAjoutDA, &QPushButton::clicked, this, [this] { XPBitBtnAjoutDAClick(); });
  connect(XPSpeedButtonVoirFactures, &QPushButton::clicked, this, [this](bool Enfonce) { XPSpeedButtonVoirFacturesClick(Enfonce); });
  // Also reached when the code selects a node, which is how a selection restored after a reload
  // filters the grid. ConstruireArbreGed blocks the signal while it rebuilds the tree.
  connect(TreeViewGed, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* N) {
    if (N != nullptr) FiltrerDocumentsGedPage(N->data(0, RolePlan).toInt());
  });
  connect(DBGridGed->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int C) { DBGridGedTitleClick(C); });
  connect(DBGridGed, &QTableWidget::currentCellChanged, this, [this] { ApresDeplacementGed(); });
  connect(DBGridGed, &QTableWidget::cellDoubleClicked, this, [this] {
    if (!BoutonGED->GedAutorisee() || TreeViewGed->topLevelItemCount() == 0 || DocumentGedCourant() == nullptr) return;
    // Opening the button's menu updates its actions for the current document, so it comes before
    // the test of the one to trigger.
    BoutonGED->PopupMenuGEDPopup();
    if (BoutonGED->MenuItemOuvrirDoc->isEnabled()) BoutonGED->MenuItemOuvrirDoc->trigger();
  });
  connect(DBGridGed, &QWidget::customContextMenuRequested, this, [this](const QPoint& P) {
    // The row under the pointer becomes current first, so that the menu acts on the row that was
    // clicked.
    if (const int l = DBGridGed->rowAt(P.y()); l >= 0) DBGridGed->setCurrentCell(l, colGedDocument);
    PopupMenuGedPopup();
    PopupMenuGed->popup(DBGridGed->viewport()->mapToGlobal(P));
  });
}

// The load comes before the warning, because it fills PlansGedAutorisesCharges, which the test
// reads. The test covers all the cycles ("*"): a selected cycle without a plan does not warn if
// another has one.
void TFormBalance::EntrerPageDocuments() {
  FrameOutilsRevGrandLivre->FermerTables();
  ActiverFiltres(false);
  ChargerDocumentsGedPage();
  if (ListerPlansCycle("*", PlansGedAutorisesCharges).empty())
    Avertir("Attention: Pour utiliser la GED dans cet onglet vous devez paramètrer les plans de classement par cycle.\n"
            "Menu: Fichier -> Paramétrage -> Docora -> Cycles.");
}

void TFormBalance::ChargerDocumentsGedPage() {
  PlansGedAutorisesCharges = PlansGedAutorises();
  // A store out of reach leaves the list as it was. The store is read inside the wait window.
  TAttente attente("AttenteGed");
  attente.SetPosition(0);
  attente.SetTexte("Chargement en cours...");
  // The progress callback sets the maximum only when the number of documents differs from the one
  // already known, then moves the position.
  attente.SurTraitement = [this](TAttente* A) {
    ChargerDocumentsGed(DocumentsGed, [A](int32_t Position, int32_t Nombre) {
      if (A == nullptr) return;
      if (A->ValeurMax() != Nombre) A->SetValeurMax(Nombre);
      A->SetPosition(Position);
    });
  };
  try {
    attente.Executer();
  } catch (const EAbort&) {
    // Reported by the wait window; the page shows what it held.
  }
  // Needed after an interrupted load as well: the displayed pointers and the tree are rebuilt from
  // DocumentsGed as it now stands.
  FiltrerDocumentsCycle();
}

// Null when no row is current. The document belongs to DocumentsGed, so the pointer is to be used
// at once and not kept across a load.
const TDocumentGed* TFormBalance::DocumentGedCourant() const {
  const int l = DBGridGed->currentRow();
  return l >= 0 && l < static_cast<int>(DocumentsGedAffiches.size()) ? DocumentsGedAffiches[static_cast<size_t>(l)] : nullptr;
}

// Filters twice when the tree is shown. The first pass keeps every node, so that the tree can
// count its documents; the second narrows the grid to the current node. With 10 documents in the
// cycle, 3 of them on that node, the tree counts over the 10 and the grid ends with 3 rows.
void TFormBalance::FiltrerDocumentsCycle() {
  FiltrerDocumentsGedPage(-2);
  if (!PanelTreeViewGed->isHidden()) {
    ConstruireArbreGed();
    if (QTreeWidgetItem* n = TreeViewGed->currentItem()) FiltrerDocumentsGedPage(n->data(0, RolePlan).toInt());
  }
}

void TFormBalance::FiltrerDocumentsGedPage(int32_t ArbogedId) {
  int filtre = 0;
  for (size_t i = 0; i < RadiosGED.size(); ++i)
    if (RadiosGED[i]->isChecked()) filtre = static_cast<int>(i);
  // Without a selected cycle the filter takes "*", the mark for all cycles.
  const std::string cycle = CycleSelectionne().empty() ? "*" : CycleSelectionne();
  DocumentsGedAffiches.clear();
  for (const TDocumentGed& d : DocumentsGed)
    if (DocumentGedRetenu(d, cycle, filtre, ArbogedId)) DocumentsGedAffiches.push_back(&d);
  // The sort last chosen is applied again, so changing a filter does not lose it.
  TrierDocumentsGedPage(TriGed, TriGedDescendant);
}

// Remembers the sort, orders the displayed pointers and refills the grid in the same order, which
// DocumentGedCourant relies on to go from a row to its document.
void TFormBalance::TrierDocumentsGedPage(TTriGed Tri, bool Descendant) {
  TriGed = Tri;
  TriGedDescendant = Descendant;
  TrierDocumentsGed(DocumentsGedAffiches, Tri, Descendant);
  for (int c = 0; c < NbColonnesGed; ++c) {
    QTableWidgetItem* h = DBGridGed->horizontalHeaderItem(c);
    if (h == nullptr) continue;
    const bool trie = c == ColonneTri(Tri);
    h->setText(QString::fromUtf8(TitresGed[c]) + (trie ? (Descendant ? " <" : " >") : ""));
    QFont f = h->font();
    f.setBold(trie);
    h->setFont(f);
  }
  // Filling the grid would otherwise report moves of the current cell on half-filled rows. That is
  // why ApresDeplacementGed is called by hand at the end, where it also covers an empty list.
  const QSignalBlocker b(DBGridGed);
  DBGridGed->setRowCount(static_cast<int>(DocumentsGedAffiches.size()));
  for (int l = 0; l < DBGridGed->rowCount(); ++l) {
    const TDocumentGed& d = *DocumentsGedAffiches[static_cast<size_t>(l)];
    const std::string couleur = CouleurRangExercice(d.Exercice);
    // Breaks are marked only when sorting on the plan: 1 puts the line at the top of the row, 2 at
    // the bottom, and with any other sort the cells carry no mark.
    const int rupture = Tri == tgPlan && d.RuptureCH ? (Descendant ? 2 : 1) : 0;
    const auto cellule = [&](int C, const std::string& Texte) {
      auto* i = new QTableWidgetItem(QGed(Texte));
      // Without a colour name the cell keeps the grid's normal background.
      if (!couleur.empty()) i->setBackground(CouleurQt(TGestionCouleur::StringToColorVR(couleur)));
      if (rupture != 0) i->setData(RoleRuptureGed, rupture);
      DBGridGed->setItem(l, C, i);
      return i;
    };
    cellule(colGedCode, std::to_string(d.GedCode));
    QTableWidgetItem* cycle = cellule(colGedCycle, d.Cycle);
    cycle->setTextAlignment(Qt::AlignCenter);
    QFont f = cycle->font();
    f.setBold(true);
    cycle->setFont(f);
    cellule(colGedAuteur, d.ColCode);
    cellule(colGedExercice, d.ExoCode);
    cellule(colGedDate, d.DateCreation > 0 ? DateToStr(d.DateCreation) : std::string());
    cellule(colGedDocument, d.DocNom);
    cellule(colGedPlan, CheminAffiche(d.ArbogedCh));
  }
  // A visible column is chosen, as the code column is hidden.
  if (DBGridGed->rowCount() > 0) DBGridGed->setCurrentCell(0, colGedDocument);
  ApresDeplacementGed();
}

void TFormBalance::ImageLegendeGEDClick() {
  TFormGedLegendeCouleur legende(this);
  ExecuterModal(legende);
}

void TFormBalance::DBGridGedTitleClick(int Colonne) {
  const TTriGed tri = TriColonne(Colonne);
  // A first click on a title sorts ascending, a second on the same title descending, a third
  // ascending again.
  TrierDocumentsGedPage(tri, tri == TriGed && !TriGedDescendant);
}

// Builds the tree for the selected cycle, then counts the documents of each node.
// DocumentsGedAffiches must have been filtered on every node beforehand, as FiltrerDocumentsCycle
// does, or the other nodes would count 0.
void TFormBalance::ConstruireArbreGed() {
  const std::string cycle = CycleSelectionne().empty() ? "*" : CycleSelectionne();
  // Held to the end of the method: neither the clearing nor the final selection filters the grid,
  // which the caller does itself afterwards.
  const QSignalBlocker b(TreeViewGed);
  TreeViewGed->clear();
  QStyle* s = QApplication::style();
  for (const TPlanCycleGed& p : ListerPlansCycle(cycle, PlansGedAutorisesCharges)) {
    // One node per level of the path; the last carries the plan node.
    QTreeWidgetItem* parent = nullptr;
    const QStringList niveaux = QGed(p.Chemin).split('\t');
    for (int n = 0; n < niveaux.size(); ++n) {
      QTreeWidgetItem* trouve = nullptr;
      const int nb = parent != nullptr ? parent->childCount() : TreeViewGed->topLevelItemCount();
      for (int i = 0; i < nb && trouve == nullptr; ++i) {
        QTreeWidgetItem* c = parent != nullptr ? parent->child(i) : TreeViewGed->topLevelItem(i);
        // Paths that begin alike share their first nodes: A/B and A/C give one node A with two
        // children. The comparison uses the bare name kept under RoleNom, since the text shown may
        // carry a count.
        if (c->data(0, RoleNom).toString() == niveaux[n]) trouve = c;
      }
      if (trouve == nullptr) {
        trouve = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(TreeViewGed);
        trouve->setText(0, niveaux[n]);
        trouve->setData(0, RoleNom, niveaux[n]);
        // -1 until a path ends on this node: a level that is merely passed through has no plan
        // node and keeps the folder icon.
        trouve->setData(0, RolePlan, -1);
        trouve->setIcon(0, s->standardIcon(QStyle::SP_DirIcon));
      }
      parent = trouve;
    }
    if (parent == nullptr) continue;
    parent->setData(0, RolePlan, p.Id);
    parent->setData(0, RoleChemin, QGed(p.Chemin));
    parent->setIcon(0, s->standardIcon(QStyle::SP_FileDialogContentsView));
  }
  // The documents of the filtered list counted on their node.
  for (QTreeWidgetItemIterator i(TreeViewGed); *i != nullptr; ++i) {
    int nb = 0;
    // A node without a plan is not counted and shows its bare name; one with 3 documents shows its
    // name followed by "(3)".
    const int id = (*i)->data(0, RolePlan).toInt();
    if (id >= 0)
      for (const TDocumentGed* d : DocumentsGedAffiches)
        if (d->ArbogedId == id) ++nb;
    (*i)->setData(0, RoleNbDoc, nb);
    const QString nom = (*i)->data(0, RoleNom).toString();
    (*i)->setText(0, nb > 0 ? QGed(Format("%s (%d)", nom.toStdString(), nb)) : nom);
  }
  TreeViewGed->expandAll();
  if (TreeViewGed->topLevelItemCount() > 0) TreeViewGed->setCurrentItem(TreeViewGed->topLevelItem(0));
}

// Swaps the tree and the plan column, which are never shown together. The panel is shown or hidden
// first because FiltrerDocumentsCycle looks at its state to decide whether to build the tree.
void TFormBalance::AfficherArborescence(bool Visible) {
  PanelTreeViewGed->setVisible(Visible);
  DBGridGed->setColumnHidden(colGedPlan, Visible);
  BitBtnAffArbo->setVisible(!Visible);
  // Without the tree the list is sorted on the plan, and the green lines then separate the nodes;
  // with it the sort returns to the cycle.
  TriGed = Visible ? tgCycle : tgPlan;
  TriGedDescendant = false;
  FiltrerDocumentsCycle();
  if (Visible) {
    // The tree comes back 240 wide, the grid takes the rest.
    if (auto* separation = qobject_cast<QSplitter*>(PanelTreeViewGed->parentWidget())) {
      // The handle is taken off before sharing: 1000 wide with a handle of 5 leaves 995, that is
      // 240 and 755. A splitter narrower than the tree gives the grid 0 rather than a negative
      // size.
      const int total = separation->width() - separation->handleWidth();
      separation->setSizes({240, std::max(total - 240, 0)});
    }
  } else {
    DBGridGed->setColumnWidth(colGedDocument, 250);
    DBGridGed->setColumnWidth(colGedPlan, 200);
  }
  PanelDbGridGedResize();
}

// The last visible column takes what the others leave, less a margin of 40: for a grid 900 wide
// with 360 of other columns, it gets 500. It never goes below 40, even when the others fill the
// grid.
void TFormBalance::PanelDbGridGedResize() {
  const int derniere = DBGridGed->isColumnHidden(colGedPlan) ? colGedDocument : colGedPlan;
  int autres = 0;
  for (int c = colGedCycle; c < derniere; ++c)
    if (!DBGridGed->isColumnHidden(c)) autres += DBGridGed->columnWidth(c);
  DBGridGed->setColumnWidth(derniere, std::max(DBGridGed->width() - autres - 40, 40));
}

// Notes the rank of the current node, as the tree is rebuilt by the load, and selects the node
// found at the same rank afterwards. With no current node the rank stays -1 and nothing is
// selected.
void TFormBalance::XPBitBtnRafraichirClick() {
  int noeud = -1, i = 0;
  for (QTreeWidgetItemIterator it(TreeViewGed); *it != nullptr; ++it, ++i)
    if (*it == TreeViewGed->currentItem()) noeud = i;
  ChargerDocumentsGedPage();
  i = 0;
  for (QTreeWidgetItemIterator it(TreeViewGed); *it != nullptr; ++it, ++i)
    if (i == noeud) TreeViewGed->setCurrentItem(*it);
}

// The meeting point of all that depends on the current document. Without one, the button receives
// -1 and the viewer, if open, receives 0.
void TFormBalance::ApresDeplacementGed() {
  ActualiserBoutonAjoutDA();
  const TDocumentGed* d = DocumentGedCourant();
  BoutonGED->SetDaaId(d != nullptr ? d->DaaId : -1);
  if (VoirFactures) VoirFactures->ModeVisualisateur(true, d != nullptr && d->DaaId > 0 ? d->DaaId : 0);
}

void TFormBalance::ActualiserBoutonAjoutDA() {
  // Can be called without the right to include documents, or before the page has its button;
  // nothing is done then.
  if (!BtnAjoutDA_Autorise || XPBitBtnAjoutDA == nullptr) return;
  const TDocumentGed* d = DocumentGedCourant();
  const std::string cycle = CycleSelectionne().empty() ? "*" : CycleSelectionne();
  XPBitBtnAjoutDA->setEnabled(d != nullptr && cycle != "*");
  bool inclus = false;
  // The order of the tests counts: inclus is read only once the call has found a link and filled
  // it. A document linked but not included still offers "Inclure".
  const bool retirer = d != nullptr && LienDocumentGedCycle(d->DaaId, cycle, &inclus) != 0 && inclus;
  XPBitBtnAjoutDA->setText(retirer ? "Retirer du &D.A." : "Inclure au &D.A.");
  XPBitBtnAjoutDA->setToolTip(retirer ? "Retirer le document GED du dossier annuel" : "Inclure le document GED au dossier annuel");
}

void TFormBalance::XPBitBtnAjoutDAClick() {
  if (!BtnAjoutDA_Autorise) return;
  const TDocumentGed* d = DocumentGedCourant();
  const std::string cycle = CycleSelectionne();
  if (d == nullptr || cycle.empty() || cycle == "*") return;
  // Looked up before the switch, which may create the link. An existing link already has its node
  // in the cycle tree, and only its image is updated; a new one needs a node.
  const bool existait = LienDocumentGedCycle(d->DaaId, cycle) != 0;
  const int32_t code = BasculerDocumentGedDA(*d, cycle);
  if (existait) ImageNoeudDocumentCycle(NoeudDocumentCycle(code), LireDocumentCycle(code));
  else AjouterNoeudDocumentCycle(LireDocumentCycle(code));
  ActualiserBoutonAjoutDA();
}

void TFormBalance::MenuItemGEDAjouterLienDocClick() {
  const TDocumentGed* d = DocumentGedCourant();
  const std::string cycle = CycleSelectionne();
  if (d == nullptr || cycle.empty() || cycle == "*") return;
  // The node is found through the link, so it is looked up before the switch that may remove that
  // link.
  QTreeWidgetItem* noeud = NoeudDocumentCycle(LienDocumentGedCycle(d->DaaId, cycle));
  bool ajoute = false;
  const int32_t code = BasculerLienDocumentGed(*d, cycle, ajoute);
  if (ajoute) {
    AjouterNoeudDocumentCycle(LireDocumentCycle(code));
  } else if (noeud != nullptr) {
    // The selection moves to the item above before the node is deleted, so that it lands on a
    // chosen item. Deleting the item takes it out of the tree.
    if (TreeViewORI->currentItem() == noeud) TreeViewORI->setCurrentItem(TreeViewORI->itemAbove(noeud));
    delete noeud;
  }
  ActualiserBoutonAjoutDA();
}

void TFormBalance::PopupMenuGedPopup() {
  const TDocumentGed* d = DocumentGedCourant();
  // The two entries about the cycle are shown only when the grid has the focus and a current
  // document.
  const bool ligne = DBGridGed->hasFocus() && d != nullptr;
  const std::string cycle = CycleSelectionne().empty() ? "*" : CycleSelectionne();
  for (QAction* a : {MenuItemGEDAjouterDA, MenuItemGEDAjouterLienDoc}) {
    a->setVisible(ligne);
    // Follows the annual-file button, which is enabled when there are a document and a selected
    // cycle.
    a->setEnabled(XPBitBtnAjoutDA->isEnabled());
  }
  bool inclus = false;
  const bool lie = d != nullptr && d->DaaId > 0 && LienDocumentGedCycle(d->DaaId, cycle, &inclus) != 0;
  MenuItemGEDAjouterDA->setText(lie && inclus ? "Retirer du dossier annuel" : "Inclure au dossier annuel");
  MenuItemGEDAjouterLienDoc->setText(QString::fromUtf8(lie ? "Supprimer le lien avec le cycle de révision"
                                                           : "Ajouter le lien au cycle de révision"));
  if (BoutonGED->GedAutorisee() && TreeViewGed->topLevelItemCount() > 0) {
    // The button's menu is updated first, then its states are copied: an action hidden there is
    // disabled here. Without any plan node, only opening the GED stays possible, subject to its
    // own authorisation.
    BoutonGED->PopupMenuGEDPopup();
    const auto comme = [](QAction* Page, QAction* Bouton) { Page->setEnabled(Bouton->isVisible() && Bouton->isEnabled()); };
    comme(MenuItemOuvrirDocument, BoutonGED->MenuItemOuvrirDoc);
    comme(MenuItemAjouterDocument, BoutonGED->MenuItemAjouterDoc);
    comme(MenuItemSupprimerDocument, BoutonGED->MenuItemSupprimerDoc);
    MenuItemDocora->setEnabled(true);
  } else {
    MenuItemOuvrirDocument->setEnabled(false);
    MenuItemAjouterDocument->setEnabled(false);
    MenuItemSupprimerDocument->setEnabled(false);
    MenuItemDocora->setEnabled(BoutonGED->GedAutorisee());
  }
  MenuItemVisuEcr->setEnabled(d != nullptr && d->DaaId > 0);
}

void TFormBalance::MenuItemVisuEcrClick() {
  const TDocumentGed* d = DocumentGedCourant();
  if (d == nullptr || d->DaaId <= 0) return;
  const int32_t ecriture = EcritureDocumentGED(d->DaaId);
  // 0 means that no entry was found for the document; the user is told and the viewer is not
  // opened.
  if (ecriture == 0) {
    Avertir("L'écriture pour ce document n'a pas été trouvée !");
    return;
  }
  TFormVisuEcr visu(this);
  visu.AfficherEcriture(ecriture);
}

void TFormBalance::XPSpeedButtonVoirFacturesClick(bool Enfonce) {
  if (!Enfonce) {
    // Releasing the viewer is enough: ApresDeplacementGed tests the pointer and stops sending it
    // documents.
    VoirFactures.reset();
    return;
  }
  try {
    VoirFactures = std::make_shared<TPaniere>(false, -1);
  } catch (const std::exception& e) {
    // The viewer could not be created: the button is raised again, so that its state agrees with
    // the absence of a viewer.
    const QSignalBlocker b(XPSpeedButtonVoirFactures);
    XPSpeedButtonVoirFactures->setChecked(false);
    KelMessageDlg::Afficher(e.what(), mtError, mbOKSeul);
    return;
  }
  VoirFactures->AfficherBarreFermer(true);
  VoirFactures->PremierPlan(true);
  // Gives the new viewer the current document at once, instead of waiting for the next move in the
  // grid.
  ApresDeplacementGed();
}

}  // namespace kel
