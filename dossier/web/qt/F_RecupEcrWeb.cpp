// The web work recovery window (see F_RecupEcrWeb.h).
#include "dossier/web/qt/F_RecupEcrWeb.h"

#include "dossier/web/IntegrationWebFenetres.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

#include "accounting/qt/EditCompte.h"
#include "dossier/ReglagesDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELCodes.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "foundation/startup/U_UtilsDivers.h"
#include "platformlink/U_ServicesGED.h"
#include "ui/KELModal.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TFormHintFenetre.h"
#include "platformlink/qt/TFormVisuPanierePDF.h"

namespace kel {

namespace {

// Marks the first row of each entry: a black line is drawn along its top.
const int RoleDebutEcritureRecup = Qt::UserRole + 1;

// Draws the separation between entries. The marker is read from column 0 whatever the cell being
// painted, so each cell draws its own piece and together they form one line across the row.
class TDelegueRuptureRecup : public QStyledItemDelegate {
 public:
  explicit TDelegueRuptureRecup(QTableWidget* Grille) : QStyledItemDelegate(Grille), FGrille(Grille) {}
  void paint(QPainter* Peintre, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    // The cell is painted first; drawn earlier, the line would be covered by the cell's
    // background.
    QStyledItemDelegate::paint(Peintre, Option, Index);
    const QTableWidgetItem* premiere = FGrille->item(Index.row(), 0);
    if (premiere == nullptr || !premiere->data(RoleDebutEcritureRecup).toBool()) return;
    // The view uses the same painter for the following cells, so the black pen must not remain in
    // it.
    Peintre->save();
    Peintre->setPen(QPen(QColor(Qt::black), 1));
    Peintre->drawLine(Option.rect.topLeft(), Option.rect.topRight());
    Peintre->restore();
  }

 private:
  QTableWidget* FGrille;
};

// The bank grid's account column is typed in the chart's account edit (search by label, drop-down list). While
// that edit has the focus, Enter is its own and "&Intégrer" stops being the default button.
class TDelegueCompteBanque : public QStyledItemDelegate {
 public:
  // The button is taken as a reference to the form's pointer, because the form builds the bank
  // grid before it creates BitBtnOk. A copy of the pointer would keep the value from before the
  // creation.
  TDelegueCompteBanque(QPushButton*& Defaut, QObject* Parent) : QStyledItemDelegate(Parent), FDefaut(Defaut) {}
  QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    if (Index.column() != TFormRecupEcrWeb::ColonneCompteBanque)
      return QStyledItemDelegate::createEditor(Parent, Option, Index);
    auto* edit = new TEditCompte(Parent);
    edit->setObjectName("EditCompte");
    edit->SetRechercheParLib(true);
    edit->SetAffListeDeroulante(true);
    // The filter is how the delegate learns that the edit gains or loses the focus. The cast is
    // needed because createEditor is const while a filter must be a modifiable object.
    edit->installEventFilter(const_cast<TDelegueCompteBanque*>(this));
    return edit;
  }
  void setEditorData(QWidget* Editeur, const QModelIndex& Index) const override {
    // The cast tells the account edit from a default editor, so the other columns keep the
    // standard exchange of values. The same test is made in setModelData and destroyEditor.
    if (auto* edit = qobject_cast<TEditCompte*>(Editeur))
      edit->setText(Index.data(Qt::EditRole).toString());
    else
      QStyledItemDelegate::setEditorData(Editeur, Index);
  }
  void setModelData(QWidget* Editeur, QAbstractItemModel* Modele, const QModelIndex& Index) const override {
    if (auto* edit = qobject_cast<TEditCompte*>(Editeur))
      Modele->setData(Index, edit->text(), Qt::EditRole);
    else
      QStyledItemDelegate::setModelData(Editeur, Modele, Index);
  }
  void destroyEditor(QWidget* Editeur, const QModelIndex& Index) const override {
    // Gives Enter back to the button when the editor goes away, even if no focus-out passed
    // through the filter.
    if (qobject_cast<TEditCompte*>(Editeur) && FDefaut) FDefaut->setDefault(true);
    QStyledItemDelegate::destroyEditor(Editeur, Index);
  }

 protected:
  bool eventFilter(QObject* Objet, QEvent* Evenement) override {
    if (auto* edit = qobject_cast<TEditCompte*>(Objet)) {
      // From here on Enter validates the account typed; with the button still default, it could
      // start the integration in the middle of the entry.
      if (Evenement->type() == QEvent::FocusIn && FDefaut) FDefaut->setDefault(false);
      if (Evenement->type() == QEvent::FocusOut) {
        // A click in the drop-down list is a choice, not the end of the editing.
        if (edit->Liste() != nullptr && QApplication::focusWidget() == edit->Liste()) return false;
        // Reached only when the focus has really left the edit and its list. The early return
        // above also skips the base filter, which would otherwise commit and close the editor on
        // the loss of focus.
        if (FDefaut) FDefaut->setDefault(true);
      }
    }
    // The base filter still has to see the events: it is what handles Enter, Tab and Escape in an
    // editor and commits when the focus is lost.
    return QStyledItemDelegate::eventFilter(Objet, Evenement);
  }

 private:
  QPushButton*& FDefaut;
};

QString QRecup(const std::string& Texte) { return QString::fromStdString(Texte); }

// A zero amount gives an empty cell, so a line shows only its debit or its credit: 1234.5 reads
// "1234,50" and 0 reads "". The test is on the raw value, not on the rounded text.
QString MontantRecup(Currency Valeur) {
  return Valeur.Brut() == 0 ? QString() : QString::number(Valeur.EnDouble(), 'f', 2).replace('.', ',');
}
// Unlike MontantRecup, a zero is written out, as "0,00".
QString MontantBanque(double Valeur) { return QString::number(Valeur, 'f', 2).replace('.', ','); }

// The flags leave out ItemIsEditable, so a cell is read-only even in a grid whose edit triggers
// are on. RemplirBanque adds the flag back for the one column that is typed.
QTableWidgetItem* CelluleRecup(const QString& Texte, bool Droite = false) {
  auto* item = new QTableWidgetItem(Texte);
  item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  if (Droite) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return item;
}

QTableWidget* GrilleRecup(QWidget* Parent, const char* Nom, const QStringList& Colonnes) {
  auto* g = new QTableWidget(0, static_cast<int>(Colonnes.size()), Parent);
  g->setObjectName(Nom);
  g->setHorizontalHeaderLabels(Colonnes);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->verticalHeader()->hide();
  return g;
}

QPushButton* BoutonRecup(QWidget* Parent, const char* Nom, const char* Texte) {
  auto* b = new QPushButton(QString::fromUtf8(Texte), Parent);
  b->setObjectName(Nom);
  // In a dialog a push button becomes the default one while it has the focus. Turning that off
  // keeps Enter for "&Intégrer".
  b->setAutoDefault(false);
  return b;
}

QLineEdit* ValeurRecup(QWidget* Parent, const char* Nom) {
  auto* e = new QLineEdit(Parent);
  e->setObjectName(Nom);
  e->setReadOnly(true);
  return e;
}

}  // namespace

// Creates the pages and connects their signals but loads no data: FormShow fills the widgets when
// the window is about to be shown. The handlers read FLogique and the widgets directly, so the
// logic object must outlive the window. CollecterControles and ApresCreation come last, once the
// controls exist.
TFormRecupEcrWeb::TFormRecupEcrWeb(TRecupEcrWeb& Logique, QWidget* Parent) : TFicheBDD(Parent), FLogique(Logique) {
  setObjectName("FormRecupEcrWeb");
  setWindowTitle(TRecupEcrWeb::Caption);
  SetRacineBaseRegistre("Software\\VELTA-ROMIS\\Global\\Fenetres");
  setMinimumSize(800, 600);

  // ---- Top panel ----
  PanelHaut = new QWidget(this);
  PanelHaut->setObjectName("PanelHaut");
  auto* marqueImport = new QLabel(PanelHaut);
  marqueImport->setFixedSize(14, 14);
  marqueImport->setStyleSheet("background-color: rgb(227,204,255);");
  auto* libelleImport = new QLabel("Les écritures i-Praxova importées seront de cette couleur.", PanelHaut);
  LabelDesequilibre = new QLabel(
      "Présence d'écriture(s) déséquilibrée(s). Ces écritures ne seront pas intégrées.\nA l'intégration le client va "
      "être prévenu qu'une analyse du dossier i-Praxova doit être effectuée.",
      PanelHaut);
  LabelDesequilibre->setObjectName("LabelDesequilibre");
  auto* marqueDesequilibre = new QLabel(PanelHaut);
  marqueDesequilibre->setObjectName("MarqueDesequilibre");
  marqueDesequilibre->setFixedSize(14, 14);
  marqueDesequilibre->setStyleSheet("background-color: rgb(255,128,128);");
  auto* haut = new QVBoxLayout(PanelHaut);
  haut->setContentsMargins(4, 2, 4, 2);
  auto* ligneImport = new QHBoxLayout;
  ligneImport->addWidget(marqueImport);
  ligneImport->addWidget(libelleImport);
  ligneImport->addStretch();
  auto* ligneDesequilibre = new QHBoxLayout;
  ligneDesequilibre->addWidget(marqueDesequilibre);
  ligneDesequilibre->addWidget(LabelDesequilibre);
  ligneDesequilibre->addStretch();
  haut->addLayout(ligneImport);
  haut->addLayout(ligneDesequilibre);

  PageControl = new QTabWidget(this);
  PageControl->setObjectName("PageControl");

  // ---- Journals ----
  TabJournaux = new QWidget;
  TabJournaux->setObjectName("TabJournaux");
  TabControlJNL = new QTabBar(TabJournaux);
  TabControlJNL->setObjectName("TabControlJNL");
  LabelJournalBloque = new QLabel("Attention le journal en cours est bloqué !", TabJournaux);
  LabelJournalBloque->setObjectName("LabelJournalBloque");
  LabelJournalBloque->setStyleSheet("color: red;");
  LabelJournalBloque->hide();
  DBGridLIGNE_ECRITURE = GrilleRecup(
      TabJournaux, "DBGridLIGNE_ECRITURE",
      {"", "Date", "Pièce", "Compte", "Code TVA", "Libellé", "Lettrage", "Ext.", "Débit", "Crédit", "G.", "N."});
  DBGridLIGNE_ECRITURE->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // The label takes what the other columns leave.
  DBGridLIGNE_ECRITURE->horizontalHeader()->setSectionResizeMode(5, QHeaderView::Stretch);
  {
    // A width of 0 marks the column that stretches, here the label in column 5, and is skipped
    // below. These widths, the titles above and the cells built in RemplirLignes share the same
    // twelve positions, so a column added to one must be added to the others.
    const int largeurs[] = {24, 80, 80, 90, 64, 0, 60, 36, 84, 84, 28, 28};
    for (int c = 0; c < 12; ++c)
      if (largeurs[c] > 0) DBGridLIGNE_ECRITURE->setColumnWidth(c, largeurs[c]);
  }
  // The grid does not take ownership of a delegate through this call; the delegate is freed with
  // the grid because the grid is its parent.
  DBGridLIGNE_ECRITURE->setItemDelegate(new TDelegueRuptureRecup(DBGridLIGNE_ECRITURE));
  DBGridLIGNE_ECRITURE->setContextMenuPolicy(Qt::CustomContextMenu);
  // Sends the grid's keys through eventFilter first, where Space, the arrows and the menu's keys
  // act on whole entries.
  DBGridLIGNE_ECRITURE->installEventFilter(this);
  PanelAnalytique = new QWidget(TabJournaux);
  PanelAnalytique->setObjectName("PanelAnalytique");
  DBGridAnalytique = GrilleRecup(PanelAnalytique, "DBGridAnalytique",
                                 {"Niveau 1", "Niveau 2", "Niveau 3", "Libellé de la section", "Montant"});
  auto* analytique = new QVBoxLayout(PanelAnalytique);
  analytique->setContentsMargins(0, 0, 0, 0);
  analytique->addWidget(new QLabel("Analytique", PanelAnalytique));
  analytique->addWidget(DBGridAnalytique);
  PanelAnalytique->setMaximumHeight(140);
  // Stays hidden until LigneCourante finds analytic lines for the current row.
  PanelAnalytique->hide();
  PanelBoutonsEcritures = new QWidget(TabJournaux);
  XPBitBtnSelectJnl = BoutonRecup(PanelBoutonsEcritures, "XPBitBtnSelectJnl", "&Sélect. journal");
  XPBitBtnDeselectJnl = BoutonRecup(PanelBoutonsEcritures, "XPBitBtnDeselectJnl", "&Désélect. journal");
  XPBitBtnDeselectTout = BoutonRecup(PanelBoutonsEcritures, "XPBitBtnDeselectTout", "Désélect. &tout");
  XPBitBtnTacheClient = BoutonRecup(PanelBoutonsEcritures, "XPBitBtnTacheClient", "&Tâche client...");
  auto* boutonsEcritures = new QHBoxLayout(PanelBoutonsEcritures);
  boutonsEcritures->setContentsMargins(0, 0, 0, 0);
  for (QPushButton* b : {XPBitBtnSelectJnl, XPBitBtnDeselectJnl, XPBitBtnDeselectTout, XPBitBtnTacheClient})
    boutonsEcritures->addWidget(b);
  boutonsEcritures->addStretch();
  auto* journaux = new QVBoxLayout(TabJournaux);
  auto* enteteJournaux = new QHBoxLayout;
  enteteJournaux->addWidget(TabControlJNL);
  enteteJournaux->addStretch();
  enteteJournaux->addWidget(LabelJournalBloque);
  journaux->addLayout(enteteJournaux);
  journaux->addWidget(DBGridLIGNE_ECRITURE);
  journaux->addWidget(PanelAnalytique);
  journaux->addWidget(PanelBoutonsEcritures);
  PopupMenuLigneEcriture = new QMenu(this);
  MenuItemVisuIVarko = PopupMenuLigneEcriture->addAction("Visualiser le document I-Varko");
  MenuItemVisuIVarko->setShortcut(QKeySequence("Ctrl+D"));
  MenuItemSupprimerLienIVarko = PopupMenuLigneEcriture->addAction("Supprimer le lien avec I-Varko...");
  MenuItemSupprimerLienIVarko->setShortcut(QKeySequence("Ctrl+S"));
  MenuItemRemettreLienIVarko = PopupMenuLigneEcriture->addAction("Rétablir le lien avec I-Varko...");
  PopupMenuLigneEcriture->addSeparator();
  MenuItemNoteEcr = PopupMenuLigneEcriture->addAction("Visualiser la note d'écriture...");
  MenuItemSupprTache = PopupMenuLigneEcriture->addAction("Supprimer la tâche associée...");

  // ---- Account changes ----
  TabComptes = new QWidget;
  TabComptes->setObjectName("TabComptes");
  TreeViewSynchro = new QTreeWidget(TabComptes);
  TreeViewSynchro->setObjectName("TreeViewSynchro");
  TreeViewSynchro->setHeaderHidden(true);
  TreeViewSynchro->setContextMenuPolicy(Qt::CustomContextMenu);
  PanelCompte = new QWidget(TabComptes);
  PanelCompte->setObjectName("PanelCompte");
  EditCode = ValeurRecup(PanelCompte, "EditCode");
  EditLib = ValeurRecup(PanelCompte, "EditLib");
  EditTva = ValeurRecup(PanelCompte, "EditTva");
  EditCompteRef = ValeurRecup(PanelCompte, "EditCompteRef");
  EditRegroup = ValeurRecup(PanelCompte, "EditRegroup");
  EditCentralisation = ValeurRecup(PanelCompte, "EditCentralisation");
  EditLettrable = ValeurRecup(PanelCompte, "EditLettrable");
  EditNiveauRelance = ValeurRecup(PanelCompte, "EditNiveauRelance");
  LabelNiveauRelance = new QLabel("Niveau de relance :", PanelCompte);
  auto* compte = new QFormLayout(PanelCompte);
  compte->addRow("Code : ", EditCode);
  compte->addRow("Libellé :", EditLib);
  compte->addRow("Code TVA : ", EditTva);
  compte->addRow("Compte HT associé : ", EditCompteRef);
  compte->addRow("Reg :", EditRegroup);
  compte->addRow("Centralisation :", EditCentralisation);
  compte->addRow("Lettrable :", EditLettrable);
  compte->addRow(LabelNiveauRelance, EditNiveauRelance);
  auto* legende = new QLabel("Donnée modifiée par le client", PanelCompte);
  legende->setStyleSheet(QString("background-color: %1;").arg(CouleurQt(CouleurVerte()).name()));
  compte->addRow(legende);
  PanelCompte->hide();
  PanelBoutonsOperations = new QWidget(TabComptes);
  XPBitBtnOperations = BoutonRecup(PanelBoutonsOperations, "XPBitBtnOperations", "&Opérations...");
  XPBitBtnNote = BoutonRecup(PanelBoutonsOperations, "XPBitBtnNote", "&Note...");
  auto* boutonsOperations = new QHBoxLayout(PanelBoutonsOperations);
  boutonsOperations->setContentsMargins(0, 0, 0, 0);
  boutonsOperations->addWidget(XPBitBtnOperations);
  boutonsOperations->addWidget(XPBitBtnNote);
  boutonsOperations->addStretch();
  PopupMenuOpSynchro = new QMenu(this);
  MenuItemRecupererTout = PopupMenuOpSynchro->addAction("Récupérer toutes ces opérations");
  MenuItemExclureTout = PopupMenuOpSynchro->addAction("Exclure toutes ces opérations");
  MenuItemRecupererUne = PopupMenuOpSynchro->addAction("Récupérer cette opération");
  MenuItemExclureUne = PopupMenuOpSynchro->addAction("Exclure cette opération");
  auto* comptes = new QVBoxLayout(TabComptes);
  auto* compteCorps = new QHBoxLayout;
  compteCorps->addWidget(TreeViewSynchro, 1);
  compteCorps->addWidget(PanelCompte);
  comptes->addLayout(compteCorps);
  comptes->addWidget(PanelBoutonsOperations);

  // ---- Bank ----
  TabBanque = new QWidget;
  TabBanque->setObjectName("TabBanque");
  DBAdvGridKelBanqueInfo = GrilleRecup(
      TabBanque, "DBAdvGridKelBanqueInfo",
      {"Date", "Piece", "Libellé", "Dépense", "Recette", "Libellé complémentaire", "Compte", "P", "", "", ""});
  // Columns 8 to 10 hold the note, the KEL_VENTILE state and the line code. They are filled like
  // the others but not shown.
  for (int c = 8; c < 11; ++c) DBAdvGridKelBanqueInfo->setColumnHidden(c, true);
  DBAdvGridKelBanqueInfo->setItemDelegate(new TDelegueCompteBanque(BitBtnOk, DBAdvGridKelBanqueInfo));
  // The triggers open the whole grid to editing; the flags set on each cell by RemplirBanque are
  // what restrict it to the account column.
  DBAdvGridKelBanqueInfo->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                          QAbstractItemView::AnyKeyPressed);
  XPBitBtnNePasRecuperer = BoutonRecup(TabBanque, "XPBitBtnNePasRecuperer", "Retransmettre");
  auto* banque = new QVBoxLayout(TabBanque);
  banque->addWidget(DBAdvGridKelBanqueInfo);
  auto* boutonsBanque = new QHBoxLayout;
  boutonsBanque->addWidget(XPBitBtnNePasRecuperer);
  boutonsBanque->addStretch();
  banque->addLayout(boutonsBanque);

  // ---- Deletions ----
  TabSuppression = new QWidget;
  TabSuppression->setObjectName("TabSuppression");
  DBGridSupEcr = GrilleRecup(
      TabSuppression, "DBGridSupEcr",
      {"", "Journal", "Date", "Pièce", "Compte", "Code TVA", "Libellé", "Lettrage", "Ext.", "G.", "Débit", "Crédit"});
  DBGridSupEcr->setSelectionMode(QAbstractItemView::SingleSelection);
  DBGridSupEcr->horizontalHeader()->setSectionResizeMode(6, QHeaderView::Stretch);
  {
    // Same convention as in the journal grid: 0 marks the stretched label, here in column 6.
    const int largeurs[] = {24, 50, 80, 70, 90, 64, 0, 60, 36, 28, 84, 84};
    for (int c = 0; c < 12; ++c)
      if (largeurs[c] > 0) DBGridSupEcr->setColumnWidth(c, largeurs[c]);
  }
  DBGridSupEcr->setItemDelegate(new TDelegueRuptureRecup(DBGridSupEcr));
  DBGridSupEcr->installEventFilter(this);
  auto* suppression = new QVBoxLayout(TabSuppression);
  suppression->addWidget(DBGridSupEcr);

  // ---- Other operations ----
  TabAutres = new QWidget;
  TabAutres->setObjectName("TabAutres");
  MemoAutres = new QPlainTextEdit(TabAutres);
  MemoAutres->setObjectName("MemoAutres");
  MemoAutres->setReadOnly(true);
  PanelRelance = new QWidget(TabAutres);
  PanelRelance->setObjectName("PanelRelance");
  CheckRelance = new QCheckBox("Récupérer les textes de relances", PanelRelance);
  CheckRelance->setObjectName("CheckRelance");
  auto* relance = new QHBoxLayout(PanelRelance);
  relance->addWidget(CheckRelance);
  auto* autres = new QVBoxLayout(TabAutres);
  autres->addWidget(MemoAutres);
  autres->addWidget(PanelRelance);

  // The pages were created without a parent and belong to the tab widget from here on. The rest of
  // the code finds them by widget and not by number, so their order here is free.
  PageControl->addTab(TabJournaux, "Liste des journaux");
  PageControl->addTab(TabComptes, "Modifications de compte");
  PageControl->addTab(TabBanque, "KELBanque");
  PageControl->addTab(TabSuppression, "Suppression d'écriture");
  PageControl->addTab(TabAutres, "Autres opérations");

  BitBtnOk = new QPushButton("&Intégrer", this);
  BitBtnOk->setObjectName("BitBtnOk");
  BitBtnOk->setDefault(true);
  BitBtnFermer = new QPushButton("&Fermer", this);
  BitBtnFermer->setObjectName("BitBtnFermer");
  BitBtnFermer->setAutoDefault(false);
  auto* bas = new QHBoxLayout;
  bas->addStretch();
  bas->addWidget(BitBtnOk);
  bas->addWidget(BitBtnFermer);
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(PanelHaut);
  principal->addWidget(PageControl, 1);
  principal->addLayout(bas);

  // ---- Events ----
  connect(TabControlJNL, &QTabBar::currentChanged, this, [this] { Proteger([this] { TabControlJNLChange(); }); });
  // Filling the grid also moves the current cell, while rows and lines may not match yet.
  // RemplirLignes calls LigneCourante itself once it has finished.
  connect(DBGridLIGNE_ECRITURE, &QTableWidget::currentCellChanged, this, [this](int Ligne) {
    if (!FRemplissage) LigneCourante(Ligne);
  });
  connect(DBGridLIGNE_ECRITURE, &QTableWidget::cellDoubleClicked, this,
          [this] { Proteger([this] { BasculerSelection(); }); });
  connect(DBGridLIGNE_ECRITURE, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupLigneEcriture(p); });
  // After a pass over the journal the current row is shown again: its colours, and "&Tâche client..." offered
  // only for an entry that is not selected.
  connect(XPBitBtnSelectJnl, &QPushButton::clicked, this, [this] {
    Proteger([this] {
      FLogique.SelectionnerJournalAvecMessage();
      LigneCourante(DBGridLIGNE_ECRITURE->currentRow());
    });
  });
  connect(XPBitBtnDeselectJnl, &QPushButton::clicked, this, [this] {
    FLogique.DeselectionnerJournal();
    LigneCourante(DBGridLIGNE_ECRITURE->currentRow());
  });
  connect(XPBitBtnDeselectTout, &QPushButton::clicked, this, [this] {
    FLogique.DeselectionnerTout();
    PeindreLignes();
    if (DBGridLIGNE_ECRITURE->rowCount() > 0) {
      DBGridLIGNE_ECRITURE->setCurrentCell(0, 1);
      // Called directly as well, because no signal comes when cell (0, 1) was already the current
      // one.
      LigneCourante(0);
    }
  });
  connect(XPBitBtnTacheClient, &QPushButton::clicked, this, [this] { Proteger([this] { TacheClient(); }); });
  // The same action as the journal page's button: TacheClient looks at the page shown and, from
  // this one, passes 0 instead of an entry code.
  connect(XPBitBtnNote, &QPushButton::clicked, this, [this] { Proteger([this] { TacheClient(); }); });
  // Gives the line under the current row, or null when there is none. The pointer leads into the
  // logic's own list, so it must be used at once and not kept across a loading of another journal.
  auto ligneMenu = [this]() -> const TLigneEcrWeb* {
    const int r = DBGridLIGNE_ECRITURE->currentRow();
    return r >= 0 && r < static_cast<int>(FLogique.Lignes().size()) ? &FLogique.Lignes()[static_cast<size_t>(r)]
                                                                    : nullptr;
  };
  connect(MenuItemVisuIVarko, &QAction::triggered, this, [this, ligneMenu] {
    Proteger([&] {
      if (const TLigneEcrWeb* l = ligneMenu()) {
        const std::string fichier = FLogique.ExtraireDocumentIVarko(*l);
        // An empty name means that there is no file to open.
        if (!fichier.empty()) QDesktopServices::openUrl(QUrl::fromLocalFile(QRecup(fichier)));
      }
    });
  });
  connect(MenuItemSupprimerLienIVarko, &QAction::triggered, this, [this, ligneMenu] {
    if (const TLigneEcrWeb* l = ligneMenu()) FLogique.SupprimerLienIVarko(l->ECR_CODE);
    PeindreLignes();
  });
  connect(MenuItemRemettreLienIVarko, &QAction::triggered, this, [this, ligneMenu] {
    if (const TLigneEcrWeb* l = ligneMenu()) FLogique.RetablirLienIVarko(l->ECR_CODE);
    PeindreLignes();
  });
  connect(MenuItemNoteEcr, &QAction::triggered, this, [this, ligneMenu] {
    // The note opens at FPositionNote, the screen point recorded when the menu was last opened.
    if (const TLigneEcrWeb* l = ligneMenu())
      AfficherFenetreInformation(DBGridLIGNE_ECRITURE, FPositionNote.x(), FPositionNote.y(),
                                 TRecupEcrWeb::TexteNote(l->ECR_NOTE), "Note d'écriture");
  });
  connect(MenuItemSupprTache, &QAction::triggered, this, [this] {
    Proteger([this] {
      FLogique.SupprimerTache(FEcrSelect);
      PeindreLignes();
    });
  });
  connect(TreeViewSynchro, &QTreeWidget::currentItemChanged, this, [this] {
    // RemplirArbre clears and selects items while it works; reacting then would read operations
    // through a half-built tree. Its callers refresh the account panel afterwards.
    if (!FRemplissage) Proteger([this] { TreeViewSynchroChange(); });
  });
  connect(TreeViewSynchro, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    // The items are enabled for the current node before the menu appears, as they keep the state
    // of the last opening.
    PopupOpSynchro();
    PopupMenuOpSynchro->popup(TreeViewSynchro->viewport()->mapToGlobal(p));
  });
  connect(XPBitBtnOperations, &QPushButton::clicked, this, [this] {
    PopupOpSynchro();
    PopupMenuOpSynchro->popup(XPBitBtnOperations->mapToGlobal(QPoint(0, XPBitBtnOperations->height())));
  });
  // Turns the current node into positions and hands them to the command: the third child of the
  // second group gives groupe 1 and op 2, a group node gives op 0, which the whole-group commands
  // ignore. The positions are worked out first because RemplirArbre deletes every item, noeud
  // included. The panel is refreshed by hand, since the filling silences the tree's signal.
  auto operation = [this](auto Commande) {
    QTreeWidgetItem* noeud = TreeViewSynchro->currentItem();
    if (noeud == nullptr) return;
    QTreeWidgetItem* racine = noeud->parent() ? noeud->parent() : noeud;
    const size_t groupe = static_cast<size_t>(TreeViewSynchro->indexOfTopLevelItem(racine));
    const size_t op = noeud->parent() ? static_cast<size_t>(racine->indexOfChild(noeud)) : 0;
    Commande(groupe, op);
    RemplirArbre();
    TreeViewSynchroChange();
  };
  connect(MenuItemRecupererTout, &QAction::triggered, this,
          [this, operation] { operation([this](size_t g, size_t) { FLogique.RecupererTout(g); }); });
  connect(MenuItemExclureTout, &QAction::triggered, this,
          [this, operation] { operation([this](size_t g, size_t) { FLogique.ExclureTout(g); }); });
  connect(MenuItemRecupererUne, &QAction::triggered, this,
          [this, operation] { operation([this](size_t g, size_t o) { FLogique.RecupererUne(g, o); }); });
  connect(MenuItemExclureUne, &QAction::triggered, this,
          [this, operation] { operation([this](size_t g, size_t o) { FLogique.ExclureUne(g, o); }); });
  connect(DBAdvGridKelBanqueInfo, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
    // The signal also comes for changes made by the program; without this test, filling the grid
    // would validate each account as if it had been typed.
    if (!FRemplissage) Proteger([&] { BanqueCelluleModifiee(i); });
  });
  connect(DBAdvGridKelBanqueInfo, &QTableWidget::cellDoubleClicked, this,
          [this](int r, int c) { Proteger([&] { BanqueDoubleClic(r, c); }); });
  connect(XPBitBtnNePasRecuperer, &QPushButton::clicked, this, [this] {
    Proteger([this] {
      FLogique.Retransmettre();
      RemplirBanque();
      // The page goes away once no bank operation is left to handle.
      PageControl->setTabVisible(PageControl->indexOf(TabBanque), !FLogique.OperationsBanque().empty());
    });
  });
  connect(DBGridSupEcr, &QTableWidget::currentCellChanged, this, [this](int Ligne) {
    // A row of -1 is reported when the table loses its current cell, hence the lower bound.
    if (FRemplissage || Ligne < 0 || Ligne >= static_cast<int>(FLogique.Suppressions().size())) return;
    const int32_t ecr = FLogique.Suppressions()[static_cast<size_t>(Ligne)].ECR_CODE;
    // Moving between two lines of the same entry changes no colour, so the repaint is saved for a
    // change of entry.
    if (ecr != FEcrCodeSupSelect) {
      FEcrCodeSupSelect = ecr;
      PeindreSuppressions();
    }
    DBGridSupEcr->setToolTip(QRecup(FLogique.AfficherEtatSuppression(ecr)));
  });
  connect(DBGridSupEcr, &QTableWidget::cellDoubleClicked, this, [this] {
    if (FLogique.Suppressions().empty()) return;
    // The call passes true for a double click, where the Space key in eventFilter passes false.
    // The rows are repainted only when it returns true.
    if (FLogique.BasculerSuppression(FEcrCodeSupSelect, true)) PeindreSuppressions();
  });
  // The box the user ticks or unticks: its panel stays, so that it can be ticked again.
  connect(CheckRelance, &QCheckBox::toggled, this, [this](bool c) { FLogique.CocherRecupTextRelance(c); });
  connect(PageControl, &QTabWidget::currentChanged, this, [this] { Proteger([this] { PageControlChange(); }); });
  connect(BitBtnOk, &QPushButton::clicked, this, [this] { Proteger([this] { BitBtnOkClick(); }); });
  // Leaves without calling Valider, and ShowModal then returns false.
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { reject(); });
  resize(900, 640);
  CollecterControles();
  ApresCreation();
}

// Wraps the actions started by signals and keys: an exception must not travel through Qt's event
// dispatch, so it ends here and goes to the program's handler. The rest of the action is
// abandoned, while the window stays open. Only exceptions derived from std::exception are caught.
void TFormRecupEcrWeb::Proteger(const std::function<void()>& Action) {
  try {
    Action();
  } catch (const std::exception& e) {
    TCustomExceptionsNonGerees::Traiter(nullptr, e);
  }
}

// Compares widgets instead of tab numbers, so hidden or reordered tabs do not matter. Anything
// that is not one of the first four pages counts as Autres.
TPageRecupEcrWeb TFormRecupEcrWeb::PageCourante() const {
  QWidget* page = PageControl->currentWidget();
  if (page == TabJournaux) return TPageRecupEcrWeb::Journaux;
  if (page == TabComptes) return TPageRecupEcrWeb::Comptes;
  if (page == TabBanque) return TPageRecupEcrWeb::Banque;
  if (page == TabSuppression) return TPageRecupEcrWeb::Suppression;
  return TPageRecupEcrWeb::Autres;
}

// Gives one code per row, in display order and with repetitions: an entry of three lines appears
// three times. A position in the result is therefore a row number, which is what the search for a
// neighbouring entry works on.
std::vector<int32_t> TFormRecupEcrWeb::EcrituresAffichees() const {
  std::vector<int32_t> e;
  for (const TLigneEcrWeb& l : FLogique.Lignes()) e.push_back(l.ECR_CODE);
  return e;
}

// ---- Showing --------------------------------------------------------------------------------------------

void TFormRecupEcrWeb::FormShow() {
  // Adding and removing tabs makes the bar report a change of journal; the flag stops
  // TabControlJNLChange from loading one at each step.
  FRemplissage = true;
  while (TabControlJNL->count() > 0) TabControlJNL->removeTab(0);
  for (const auto& [code, type] : FLogique.Journaux()) TabControlJNL->addTab(QRecup(code));
  FRemplissage = false;
  MemoAutres->setPlainText(QRecup(FLogique.TexteAutresOperations()));
  CheckRelance->setChecked(FLogique.RecupTextRelance());
  PanelRelance->setVisible(FLogique.PanneauRelanceVisible());
  RemplirArbre();
  RemplirBanque();
  RemplirSuppressions();

  // A page is shown only when it has something to review; TabAutres is never hidden here, so at
  // least one page remains.
  const bool journaux = TabControlJNL->count() > 0;
  const bool comptes = NbOperationsWebEnAttente("CPLC") > 0;
  const bool banque = !FLogique.OperationsBanque().empty();
  PageControl->setTabVisible(PageControl->indexOf(TabJournaux), journaux);
  PageControl->setTabVisible(PageControl->indexOf(TabComptes), comptes);
  PageControl->setTabVisible(PageControl->indexOf(TabBanque), banque);
  PageControl->setTabVisible(PageControl->indexOf(TabSuppression), FLogique.OngletSuppressionVisible());
  // The first page with content wins, in the order journals, accounts, bank, deletions. With no
  // journal and no account change but two bank operations, the window opens on the bank page; with
  // nothing at all it opens on TabAutres.
  QWidget* active = TabAutres;
  if (journaux)
    active = TabJournaux;
  else if (comptes)
    active = TabComptes;
  else if (banque)
    active = TabBanque;
  else if (FLogique.OngletSuppressionVisible())
    active = TabSuppression;
  PageControl->setCurrentWidget(active);
  if (journaux) {
    // The first tab already became current while the signals were being ignored, so this call may
    // report nothing. That is why the journal loaded in the logic is compared explicitly with the
    // first one.
    TabControlJNL->setCurrentIndex(0);
    // The loading left the first journal current: its lines are shown as they are.
    if (FLogique.JournalCourant() != FLogique.Journaux().front().first) TabControlJNLChange();
    RemplirLignes();
  }
  // Called by hand because setCurrentWidget is silent when the page was already the current one,
  // and the button panels would then keep their former state.
  PageControlChange();
  const bool desequilibre = !FLogique.ListeEcrDesequilibree().empty();
  LabelDesequilibre->setVisible(desequilibre);
  if (auto* marque = PanelHaut->findChild<QLabel*>("MarqueDesequilibre")) marque->setVisible(desequilibre);
  // The height follows the number of legend lines: 60 with the warning about unbalanced entries,
  // 30 with the import colour alone.
  PanelHaut->setFixedHeight(desequilibre ? 60 : 30);
}

// Fills the window before it is shown. The result is true only after BitBtnOkClick has accepted;
// closing in another way gives false.
bool TFormRecupEcrWeb::ShowModal() {
  FormShow();
  TFormeModaleQt forme(*this);
  return KELModal::Executer(forme) == QDialog::Accepted;
}

// Hides the account panel first in every case; on the accounts page TreeViewSynchroChange shows it
// again if the current node calls for it.
void TFormRecupEcrWeb::PageControlChange() {
  const TPageRecupEcrWeb page = PageCourante();
  PanelCompte->hide();
  PanelBoutonsEcritures->setVisible(page == TPageRecupEcrWeb::Journaux);
  if (page == TPageRecupEcrWeb::Comptes) {
    // An empty tree is disabled, and the buttons below it are hidden with it, since they would
    // have no operation to act on.
    TreeViewSynchro->setEnabled(TreeViewSynchro->topLevelItemCount() > 0);
    PanelBoutonsOperations->setVisible(TreeViewSynchro->isEnabled());
    TreeViewSynchroChange();
  } else {
    PanelBoutonsOperations->hide();
  }
}

// ---- Entry lines ----------------------------------------------------------------------------------------

void TFormRecupEcrWeb::TabControlJNLChange() {
  const int i = TabControlJNL->currentIndex();
  if (FRemplissage || i < 0) return;
  // The tab's text serves as the key of the journal, so it must remain the bare code that FormShow
  // put there.
  FLogique.ChargerEcrituresJournal(TabControlJNL->tabText(i).toStdString());
  RemplirLignes();
}

// Reloads the current journal each time the window is activated. The grid is filled again from the
// start, so its current row goes back to the first one.
void TFormRecupEcrWeb::Activate() {
  TFicheBDD::Activate();
  if (TabControlJNL->currentIndex() >= 0) Proteger([this] { TabControlJNLChange(); });
}

// Rebuilds the grid from the lines in the logic, one row per line in the same order. The other
// methods use a row number directly as an index into Lignes(), so this has to run after each
// loading and before the user can act on the grid.
void TFormRecupEcrWeb::RemplirLignes() {
  FRemplissage = true;
  // Prevents a redraw for each cell; it must be turned on again below or the grid would stay
  // frozen on the screen.
  DBGridLIGNE_ECRITURE->setUpdatesEnabled(false);
  const std::vector<TLigneEcrWeb>& lignes = FLogique.Lignes();
  DBGridLIGNE_ECRITURE->clearContents();
  DBGridLIGNE_ECRITURE->setRowCount(static_cast<int>(lignes.size()));
  for (int r = 0; r < static_cast<int>(lignes.size()); ++r) {
    const TLigneEcrWeb& l = lignes[static_cast<size_t>(r)];
    // Columns 0 and 10 are left blank on purpose: PeindreLignes writes their marks, which change
    // with the selection while the other cells do not.
    const QString cellules[] = {QString(),
                                QRecup(l.LE_DATE_AFF()),
                                QRecup(l.LE_PIECE),
                                QRecup(l.CPT_CODE),
                                QRecup(l.TVA_CODE),
                                QRecup(l.LE_LIB),
                                QRecup(l.LE_LET_AFF()),
                                l.ECR_EXT && l.LE_DATE > 0 ? "✓" : "",
                                MontantRecup(l.LE_DEB_PIV),
                                MontantRecup(l.LE_CRE_PIV),
                                QString(),
                                l.LE_DATE > 0 && TRecupEcrWeb::NoteNonVide(l.ECR_NOTE) ? "✎" : ""};
    for (int c = 0; c < 12; ++c) DBGridLIGNE_ECRITURE->setItem(r, c, CelluleRecup(cellules[c], c == 8 || c == 9));
    // A line without a valid date keeps its plain text: no break line, marker or colour.
    DBGridLIGNE_ECRITURE->item(r, 0)->setData(RoleDebutEcritureRecup,
                                              l.LE_DATE > 0 && FLogique.ListeRuptureTrait().count(l.LE_CODE) > 0);
  }
  // A blocking date above 0 means that the journal is blocked; the tooltip then gives the details.
  const bool bloque = FLogique.DateBlocageCourante() > 0;
  LabelJournalBloque->setVisible(bloque);
  LabelJournalBloque->setToolTip(QRecup(FLogique.IndiceBlocage()));
  DBGridLIGNE_ECRITURE->setUpdatesEnabled(true);
  FRemplissage = false;
  if (!lignes.empty()) {
    DBGridLIGNE_ECRITURE->setCurrentCell(0, 1);
    // Needed even after setCurrentCell: if row 0 was already current, no signal comes, although
    // the line it shows is a new one.
    LigneCourante(0);
  } else {
    // With no lines there is no current entry, and the code of the former journal must not remain
    // in use.
    FEcrSelect = 0;
    PeindreLignes();
  }
}

// Applies the state of the entries to the existing cells without rebuilding them. Colours go by
// entry and not by row, so all the dated lines of the current entry light up together. It has to
// run after each change to the selection, the tasks or the document links, as the cells keep their
// last colours and marks.
void TFormRecupEcrWeb::PeindreLignes() {
  const std::vector<TLigneEcrWeb>& lignes = FLogique.Lignes();
  const QColor selection = palette().color(QPalette::Highlight);
  const QColor inactif = palette().color(QPalette::Mid);
  const QColor rouge = CouleurQt(CouleurRouge());
  for (int r = 0; r < static_cast<int>(lignes.size()) && r < DBGridLIGNE_ECRITURE->rowCount(); ++r) {
    const TLigneEcrWeb& l = lignes[static_cast<size_t>(r)];
    if (l.LE_DATE <= 0) continue;
    const bool choisie = FLogique.ListeEcr.count(l.ECR_CODE) > 0;
    // A default brush puts the normal look back, which is how a row loses the colour of an earlier
    // state.
    QBrush fond;
    QBrush texte;
    // The three tests run from weakest to strongest, each replacing the one before. An entry both
    // selected and current gets the highlight colour; if it is also unbalanced its background
    // turns red, while its text stays white.
    if (choisie) fond = inactif, texte = QBrush(Qt::white);
    if (l.ECR_CODE == FEcrSelect) fond = selection, texte = QBrush(Qt::white);
    if (FLogique.ListeEcrDesequilibree().count(l.ECR_CODE)) fond = rouge;
    for (int c = 0; c < DBGridLIGNE_ECRITURE->columnCount(); ++c) {
      QTableWidgetItem* item = DBGridLIGNE_ECRITURE->item(r, c);
      if (item == nullptr) continue;
      item->setBackground(fond);
      item->setForeground(texte);
    }
    // The check mark hides the "T" of an entry that also has a task; the "T" comes back when the
    // entry is deselected.
    DBGridLIGNE_ECRITURE->item(r, 0)->setText(choisie ? "✓" : FLogique.ListeEcrTache().count(l.ECR_CODE) ? "T" : "");
    // The mark depends on the same TMP_GED value as the menu items in ActiverMenuLigneEcriture, so
    // the two tests must change together. A link listed for removal gets its own sign instead of
    // vanishing, which shows that it can still be restored.
    DBGridLIGNE_ECRITURE->item(r, 10)->setText(l.TMP_GED == 2 ? (FLogique.ListeSupIVarko.count(l.ECR_CODE) ? "⊘" : "▤")
                                                              : "");
  }
}

// Makes a row the current one for the whole page: its entry's colours, the task button and the
// analytic lines. It is also called for a row that is already current, to refresh them after the
// state of its entry has changed.
void TFormRecupEcrWeb::LigneCourante(int Ligne) {
  const std::vector<TLigneEcrWeb>& lignes = FLogique.Lignes();
  if (Ligne < 0 || Ligne >= static_cast<int>(lignes.size())) return;
  const TLigneEcrWeb& l = lignes[static_cast<size_t>(Ligne)];
  // Set before the painting, which reads it to find the rows to highlight.
  FEcrSelect = l.ECR_CODE;
  PeindreLignes();
  XPBitBtnTacheClient->setVisible(FLogique.TacheClientVisible(l.ECR_CODE));
  // Looked up by line and not by entry: two lines of the same entry can show different analytic
  // details.
  const std::vector<TLigneAnalytiqueWeb> ana = FLogique.AnalytiqueLigne(l.LE_CODE);
  DBGridAnalytique->setRowCount(static_cast<int>(ana.size()));
  for (int r = 0; r < static_cast<int>(ana.size()); ++r) {
    const TLigneAnalytiqueWeb& a = ana[static_cast<size_t>(r)];
    const QString cellules[] = {QRecup(a.ANA_N1), QRecup(a.ANA_N2), QRecup(a.ANA_N3), QRecup(a.SEC_LIB),
                                MontantRecup(a.ANA_MONTANT)};
    for (int c = 0; c < 5; ++c) DBGridAnalytique->setItem(r, c, CelluleRecup(cellules[c], c == 4));
  }
  // The panel takes room from the grid only for a line that has analytic details.
  PanelAnalytique->setVisible(!ana.empty());
}

// Toggles the entries of the selected rows, or that of the current row when at most one row is
// selected. Several lines of one entry send its code several times; the list goes to
// BasculerSelectionEcriture as it is.
void TFormRecupEcrWeb::BasculerSelection() {
  const std::vector<TLigneEcrWeb>& lignes = FLogique.Lignes();
  if (lignes.empty()) return;
  std::vector<int32_t> ecritures;
  const QModelIndexList choisies = DBGridLIGNE_ECRITURE->selectionModel()->selectedRows();
  if (choisies.size() > 1) {
    std::vector<int> rangs;
    for (const QModelIndex& i : choisies) rangs.push_back(i.row());
    // The selection model does not promise any order; sorting hands the entries over as displayed,
    // so rows picked as 4, 2, 3 are sent as 2, 3, 4.
    std::sort(rangs.begin(), rangs.end());
    for (int r : rangs) ecritures.push_back(lignes[static_cast<size_t>(r)].ECR_CODE);
  } else if (DBGridLIGNE_ECRITURE->currentRow() >= 0) {
    ecritures.push_back(lignes[static_cast<size_t>(DBGridLIGNE_ECRITURE->currentRow())].ECR_CODE);
  }
  FLogique.BasculerSelectionEcriture(ecritures);
  // Kept so that a multiple selection shrinks to the row the user was on. LigneCourante then
  // refreshes that row, which has not changed and so sends no signal.
  const int courante = DBGridLIGNE_ECRITURE->currentRow();
  DBGridLIGNE_ECRITURE->clearSelection();
  DBGridLIGNE_ECRITURE->selectRow(courante);
  LigneCourante(courante);
}

// A negative row means that there is no entry to go to, and the grid stays where it is. The column
// is at least 1, which keeps the current cell out of the mark column.
void TFormRecupEcrWeb::AllerEcriture(int Ligne) {
  if (Ligne < 0) return;
  DBGridLIGNE_ECRITURE->clearSelection();
  DBGridLIGNE_ECRITURE->setCurrentCell(Ligne, std::max(1, DBGridLIGNE_ECRITURE->currentColumn()));
}

void TFormRecupEcrWeb::TacheClient() {
  const TPageRecupEcrWeb page = PageCourante();
  FLogique.TacheClient(page, page == TPageRecupEcrWeb::Journaux ? FEcrSelect : 0);
  // The "T" mark may have to appear once the task has been dealt with.
  PeindreLignes();
}

// Sets the menu for the current row, and has to be called before the menu or one of its keys is
// used. With no current line everything is disabled. Removing and restoring the document link are
// never offered together: an entry already in ListeSupIVarko gets only the second.
void TFormRecupEcrWeb::ActiverMenuLigneEcriture() {
  const int r = DBGridLIGNE_ECRITURE->currentRow();
  const std::vector<TLigneEcrWeb>& lignes = FLogique.Lignes();
  const TLigneEcrWeb* l = r >= 0 && r < static_cast<int>(lignes.size()) ? &lignes[static_cast<size_t>(r)] : nullptr;
  const bool document = l != nullptr && l->TMP_GED == 2;
  MenuItemVisuIVarko->setEnabled(document);
  MenuItemSupprimerLienIVarko->setEnabled(document);
  MenuItemRemettreLienIVarko->setEnabled(document);
  MenuItemSupprimerLienIVarko->setVisible(document && !FLogique.ListeSupIVarko.count(l->ECR_CODE));
  // Reads the visibility just given to the other item, so the two lines must stay in this order.
  MenuItemRemettreLienIVarko->setVisible(document && !MenuItemSupprimerLienIVarko->isVisible());
  MenuItemNoteEcr->setEnabled(l != nullptr && TRecupEcrWeb::NoteNonVide(l->ECR_NOTE));
  MenuItemSupprTache->setEnabled(l != nullptr && FLogique.ListeEcrTache().count(l->ECR_CODE));
}

void TFormRecupEcrWeb::PopupLigneEcriture(const QPoint& Position) {
  ActiverMenuLigneEcriture();
  // Kept in screen coordinates for the note window, which opens after the menu has closed.
  FPositionNote = DBGridLIGNE_ECRITURE->viewport()->mapToGlobal(Position);
  PopupMenuLigneEcriture->popup(FPositionNote);
}

// Gives both grids their keyboard handling by entry. Returning true consumes the key, so the grid
// does not also move by one row; keys that are not dealt with go on to the base class.
bool TFormRecupEcrWeb::eventFilter(QObject* Objet, QEvent* Evenement) {
  if (Evenement->type() != QEvent::KeyPress) return TFicheBDD::eventFilter(Objet, Evenement);
  auto* touche = static_cast<QKeyEvent*>(Evenement);
  if (Objet == DBGridLIGNE_ECRITURE) {
    const std::vector<int32_t> ecritures = EcrituresAffichees();
    const int ligne = DBGridLIGNE_ECRITURE->currentRow();
    if (touche->key() == Qt::Key_Space) {
      Proteger([this] { BasculerSelection(); });
      // After toggling, Space goes on to the following entry, so that repeated presses work down
      // the journal. The row is read again because the toggling may have moved the selection.
      AllerEcriture(TRecupEcrWeb::EcritureVoisine(ecritures, DBGridLIGNE_ECRITURE->currentRow(), false));
      return true;
    }
    // The pop-up menu's keys are the grid's: they run for the current row when its item is offered.
    if (touche->modifiers() == Qt::ControlModifier && (touche->key() == Qt::Key_D || touche->key() == Qt::Key_S)) {
      // The items still have the state of the last menu opening, perhaps for another row, so they
      // are brought up to date before being tested.
      ActiverMenuLigneEcriture();
      QAction* item = touche->key() == Qt::Key_D ? MenuItemVisuIVarko : MenuItemSupprimerLienIVarko;
      if (item->isEnabled() && item->isVisible()) item->trigger();
      // The key is consumed even when its item is not offered.
      return true;
    }
    // The arrows jump by entry only without a modifier and with the setting on; Shift with an
    // arrow still reaches the grid and extends the selection.
    if ((touche->key() == Qt::Key_Up || touche->key() == Qt::Key_Down) && touche->modifiers() == Qt::NoModifier &&
        FLogique.DeplacerParEcriture()) {
      AllerEcriture(TRecupEcrWeb::EcritureVoisine(ecritures, ligne, touche->key() == Qt::Key_Up));
      return true;
    }
  } else if (Objet == DBGridSupEcr) {
    if (touche->key() == Qt::Key_Space) {
      if (FLogique.BasculerSuppression(FEcrCodeSupSelect, false)) PeindreSuppressions();
      // Moves on to the next entry whether or not the toggling was accepted.
      SuppressionVoisine(false);
      return true;
    }
    // Here the arrows go by entry in all cases; no setting is consulted, unlike in the journal
    // grid.
    if (touche->key() == Qt::Key_Up || touche->key() == Qt::Key_Down) {
      SuppressionVoisine(touche->key() == Qt::Key_Up);
      return true;
    }
    // No row of the deletion table can be deleted.
    if (touche->key() == Qt::Key_Delete) return true;
  }
  return TFicheBDD::eventFilter(Objet, Evenement);
}

// ---- Chart-of-accounts operations -----------------------------------------------------------------------

void TFormRecupEcrWeb::RemplirArbre() {
  // Clearing the tree and choosing its current item both send change signals, which must wait
  // until the tree matches the operations again.
  FRemplissage = true;
  QTreeWidgetItem* courant = TreeViewSynchro->currentItem();
  const int groupeCourant =
      courant ? TreeViewSynchro->indexOfTopLevelItem(courant->parent() ? courant->parent() : courant) : -1;
  // The selection is remembered as positions because clear() deletes the items. -1 stands for a
  // group node, or for no selection at all.
  const int opCourante = courant && courant->parent() ? courant->parent()->indexOfChild(courant) : -1;
  TreeViewSynchro->clear();
  for (const TGroupeOperationsSynchro& g : FLogique.Operations()) {
    auto* racine = new QTreeWidgetItem(TreeViewSynchro, QStringList{QRecup(g.Caption)});
    // Without ItemIsUserCheckable the box is displayed but cannot be clicked: inclusion changes
    // only through the menu, which calls the logic and then rebuilds the tree.
    racine->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    racine->setData(0, Qt::CheckStateRole, g.Inclus ? Qt::Checked : Qt::Unchecked);
    for (const TOperationSynchro& op : g.Operations) {
      auto* enfant = new QTreeWidgetItem(racine, QStringList{QRecup(op.Caption)});
      enfant->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
      enfant->setData(0, Qt::CheckStateRole, op.Incluse ? Qt::Checked : Qt::Unchecked);
    }
    racine->setExpanded(true);
  }
  QTreeWidgetItem* aSelectionner = nullptr;
  // Goes back as near as possible to the former node: with group 1 and operation 2 remembered,
  // that operation is chosen if it still exists, else group 1 itself. If the group is gone the
  // first one is taken, and an empty tree gets no current item.
  if (groupeCourant >= 0 && groupeCourant < TreeViewSynchro->topLevelItemCount()) {
    aSelectionner = TreeViewSynchro->topLevelItem(groupeCourant);
    if (opCourante >= 0 && opCourante < aSelectionner->childCount()) aSelectionner = aSelectionner->child(opCourante);
  } else if (TreeViewSynchro->topLevelItemCount() > 0) {
    aSelectionner = TreeViewSynchro->topLevelItem(0);
  }
  TreeViewSynchro->setCurrentItem(aSelectionner);
  FRemplissage = false;
}

void TFormRecupEcrWeb::TreeViewSynchroChange() {
  QTreeWidgetItem* noeud = TreeViewSynchro->currentItem();
  // A group node stands for several operations, so there is no single account to show.
  if (noeud == nullptr || noeud->parent() == nullptr) {
    PanelCompte->hide();
    return;
  }
  // The positions in the tree are used as indexes into Operations(). This holds because
  // RemplirArbre creates the nodes in that order, so the tree must be rebuilt whenever the
  // operations change.
  const size_t g = static_cast<size_t>(TreeViewSynchro->indexOfTopLevelItem(noeud->parent()));
  const size_t o = static_cast<size_t>(noeud->parent()->indexOfChild(noeud));
  const std::string texte = FLogique.Operations()[g].Operations[o].SE_COMMENTAIRE;
  // Operations that do not concern an account have nothing to compare.
  if (!TRecupEcrWeb::OperationSurCompte(texte)) {
    PanelCompte->hide();
    return;
  }
  const TCompteWebCompare c = FLogique.AfficherCompteWeb(texte);
  const QString vert = QString("background-color: %1;").arg(CouleurQt(CouleurVerte()).name());
  // Writes a value and its background, green when the client changed it. The white is set
  // explicitly, because the same edits serve for one account after another and would keep an
  // earlier green.
  auto remplir = [&](QLineEdit* e, const std::string& v, bool Modifie) {
    e->setText(QRecup(v));
    e->setStyleSheet(Modifie ? vert : "background-color: white;");
  };
  remplir(EditCode, c.CPT_CODE, false);
  // Comes after remplir, which has just set this field to white.
  EditCode->setStyleSheet("background-color: yellow;");
  // Without a local account there is nothing to compare with, so LocalTrouve keeps the fields
  // white whatever the change flags say.
  remplir(EditLib, c.CPT_LIB, c.LocalTrouve && c.LibModifie);
  remplir(EditTva, c.TVA_CODE, c.LocalTrouve && c.TvaModifie);
  remplir(EditCompteRef, c.CPT_COMPTE_REF, c.LocalTrouve && c.CompteRefModifie);
  remplir(EditRegroup, c.CPT_REGROUP_EC, c.LocalTrouve && c.RegroupModifie);
  remplir(EditCentralisation, c.Centralisation, c.LocalTrouve && c.CentralisationModifie);
  remplir(EditLettrable, c.Trouve ? c.Lettrable : "", c.LocalTrouve && c.LettrableModifie);
  remplir(EditNiveauRelance, c.CPT_NIV_REL, c.LocalTrouve && c.NiveauRelanceModifie);
  EditNiveauRelance->setVisible(c.NiveauRelanceVisible);
  LabelNiveauRelance->setVisible(c.NiveauRelanceVisible);
  PanelCompte->show();
}

// Enables exactly one command for the current node, by its level and its state: an included group
// can only be excluded as a whole, an excluded operation only recovered by itself. Without a node
// all four are disabled. The state is read from the node's box, which RemplirArbre copies from the
// logic.
void TFormRecupEcrWeb::PopupOpSynchro() {
  QTreeWidgetItem* noeud = TreeViewSynchro->currentItem();
  const bool inclus = noeud != nullptr && noeud->data(0, Qt::CheckStateRole).toInt() == Qt::Checked;
  const bool racine = noeud != nullptr && noeud->parent() == nullptr;
  MenuItemRecupererTout->setEnabled(noeud && racine && !inclus);
  MenuItemExclureTout->setEnabled(noeud && racine && inclus);
  MenuItemRecupererUne->setEnabled(noeud && !racine && !inclus);
  MenuItemExclureUne->setEnabled(noeud && !racine && inclus);
}

// ---- Bank lines -----------------------------------------------------------------------------------------

void TFormRecupEcrWeb::RemplirBanque() {
  // Placing cells sends itemChanged, which would otherwise be taken for an account typed by the
  // user.
  FRemplissage = true;
  const std::vector<TLigneBanqueRecup> lignes = FLogique.LignesBanque();
  DBAdvGridKelBanqueInfo->clearContents();
  DBAdvGridKelBanqueInfo->setRowCount(static_cast<int>(lignes.size()));
  const QColor selection = palette().color(QPalette::Highlight);
  for (int r = 0; r < static_cast<int>(lignes.size()); ++r) {
    const TLigneBanqueRecup& l = lignes[static_cast<size_t>(r)];
    const QString ged = EstLienPaniere(l.KEL_LI_GED) ? "▤" : EstLienGED(l.KEL_LI_GED) ? "🗎" : "";
    // A line without a date is a heading: its date and amounts are left blank and it is painted in
    // the highlight colour.
    const bool entete = l.KEL_DATE <= 0;
    const QString cellules[] = {entete ? QString() : QRecup(DateToStr(l.KEL_DATE)),
                                QRecup(l.KEL_PIECE),
                                QRecup(l.KEL_LIB),
                                entete ? QString() : MontantBanque(l.KEL_DEB),
                                entete ? QString() : MontantBanque(l.KEL_CRE),
                                QRecup(l.KEL_LIBCPLT),
                                QRecup(l.KEL_CPT),
                                ged,
                                QRecup(l.KEL_NOTE),
                                l.KEL_VENTILE ? "Vrai" : "Faux",
                                QString::number(l.KEL_LI_CODE)};
    for (int c = 0; c < 11; ++c) {
      QTableWidgetItem* item = CelluleRecup(cellules[c], c == 3 || c == 4);
      // Every cell carries the code of its line, so that an edited cell can be traced to its line
      // without relying on the row number.
      item->setData(Qt::UserRole, l.TMP_KEL_CODE);
      // The account can be typed only on a line that is not KEL_VENTILE; the other cells remain
      // read-only as CelluleRecup made them.
      if (c == ColonneCompteBanque && !l.KEL_VENTILE) item->setFlags(item->flags() | Qt::ItemIsEditable);
      if (c == 5 || c == 8) item->setToolTip(cellules[c]);
      if (entete) {
        item->setBackground(selection);
        item->setForeground(Qt::white);
      } else if (l.KEL_VENTILE && cellules[c] != "0") {
        // Green marks the KEL_VENTILE lines. A cell reading exactly "0" keeps the normal colour,
        // but a zero amount reads "0,00" and turns green.
        item->setForeground(QColor(0, 128, 0));
      }
      DBAdvGridKelBanqueInfo->setItem(r, c, item);
    }
  }
  if (!lignes.empty()) DBAdvGridKelBanqueInfo->setCurrentCell(0, 0);
  FRemplissage = false;
}

// Validates an account typed in the grid. The logic may keep another value than the one typed, so
// the line is looked up again by its code and the cell is rewritten from it.
void TFormRecupEcrWeb::BanqueCelluleModifiee(QTableWidgetItem* Item) {
  if (Item->column() != ColonneCompteBanque) return;
  const int ligne = Item->row();
  const int32_t code = Item->data(Qt::UserRole).toInt();
  FLogique.ValiderCompteBanque(code, Item->text().toStdString());
  // The cell shows what the table holds: the account accepted, or the former one. The item is changed in
  // place: the grid is inside its editor's commit.
  for (const TLigneBanqueRecup& l : FLogique.LignesBanque())
    if (l.TMP_KEL_CODE == code) {
      // The setText below sends itemChanged again; without the flag, this method would call
      // itself.
      FRemplissage = true;
      DBAdvGridKelBanqueInfo->item(ligne, ColonneCompteBanque)->setText(QRecup(l.KEL_CPT));
      FRemplissage = false;
    }
}

void TFormRecupEcrWeb::BanqueDoubleClic(int Ligne, int Colonne) {
  // A double click elsewhere is not for this method; in the account column it opens the editor.
  if (Colonne != ColonneDocBanque) return;
  const std::vector<TLigneBanqueRecup> lignes = FLogique.LignesBanque();
  if (Ligne < 0 || Ligne >= static_cast<int>(lignes.size())) return;
  const std::string ref = lignes[static_cast<size_t>(Ligne)].KEL_LI_GED;
  if (EstLienPaniere(ref)) {
    auto* visu = new TFormVisuPanierePDF(this);
    // The viewer frees itself when closed, since no pointer to it is kept here; if this window
    // goes first, the viewer goes with it as its child.
    visu->setAttribute(Qt::WA_DeleteOnClose);
    visu->SetDocIDAVisu(NumeroDocumentPaniere(ref));
    visu->AfficherFeuille({tTous}, nullptr, maVisualiserDoc, false);
  } else if (EstLienGED(ref)) {
    OuvrirDocumentGED(IdDocumentLienGED(ref));
  }
}

// ---- Deletions ------------------------------------------------------------------------------------------

void TFormRecupEcrWeb::RemplirSuppressions() {
  // Same protection as in the other grids: the current cell may change while the rows are being
  // replaced.
  FRemplissage = true;
  const std::vector<TLigneSupEcr>& lignes = FLogique.Suppressions();
  DBGridSupEcr->clearContents();
  DBGridSupEcr->setRowCount(static_cast<int>(lignes.size()));
  for (int r = 0; r < static_cast<int>(lignes.size()); ++r) {
    const TLigneSupEcr& l = lignes[static_cast<size_t>(r)];
    const QString cellules[] = {QString(),
                                QRecup(l.JNL_CODE),
                                l.DateEcr > 0 ? QRecup(DateToStr(l.DateEcr)) : QString(),
                                QRecup(l.LE_PIECE),
                                QRecup(l.CPT_CODE),
                                QRecup(l.TVA_CODE),
                                QRecup(l.LE_LIB),
                                QRecup(l.LE_LET_AFF),
                                l.ECR_EXT ? "✓" : "",
                                l.REF_GED.empty() ? "" : "🗎",
                                MontantRecup(l.LE_DEB_PIV),
                                MontantRecup(l.LE_CRE_PIV)};
    // Columns 10 and 11 are the debit and the credit, aligned to the right.
    for (int c = 0; c < 12; ++c) DBGridSupEcr->setItem(r, c, CelluleRecup(cellules[c], c >= 10));
    // The first line of each entry is already marked in the data here, whereas the journal grid
    // looks it up in ListeRuptureTrait.
    DBGridSupEcr->item(r, 0)->setData(RoleDebutEcritureRecup, l.DebutEcr);
  }
  FRemplissage = false;
  if (!lignes.empty()) {
    // Set before the current cell moves, so the change handler finds the same entry and does not
    // repaint; the single painting is done at the end.
    FEcrCodeSupSelect = lignes.front().ECR_CODE;
    DBGridSupEcr->setCurrentCell(0, 1);
    DBGridSupEcr->setToolTip(QRecup(FLogique.AfficherEtatSuppression(FEcrCodeSupSelect)));
  }
  PeindreSuppressions();
}

// Colours the rows by entry, with the first matching state winning: current, then in error, then
// ticked. Unlike in the journal grid, the current entry keeps the highlight colour even when it is
// in error, so its red shows only once the user moves to another one.
void TFormRecupEcrWeb::PeindreSuppressions() {
  const std::vector<TLigneSupEcr>& lignes = FLogique.Suppressions();
  const QColor selection = palette().color(QPalette::Highlight);
  const QColor inactif = palette().color(QPalette::Mid);
  const QColor rouge = CouleurQt(CouleurRouge());
  for (int r = 0; r < static_cast<int>(lignes.size()) && r < DBGridSupEcr->rowCount(); ++r) {
    const TLigneSupEcr& l = lignes[static_cast<size_t>(r)];
    const bool cochee = FLogique.ListeSupEcrCoche.count(l.ECR_CODE) > 0;
    QBrush fond, texte;
    if (l.ECR_CODE == FEcrCodeSupSelect)
      fond = selection, texte = QBrush(Qt::white);
    else if (l.ErreurEcriture != 0)
      fond = rouge;
    else if (cochee)
      fond = inactif, texte = QBrush(Qt::white);
    for (int c = 0; c < DBGridSupEcr->columnCount(); ++c) {
      DBGridSupEcr->item(r, c)->setBackground(fond);
      DBGridSupEcr->item(r, c)->setForeground(texte);
    }
    DBGridSupEcr->item(r, 0)->setText(cochee ? "✓" : "");
    // Must follow the loop, which has just given the whole row its text colour; the red keeps the
    // tick apart from the white text of a ticked row.
    if (cochee) DBGridSupEcr->item(r, 0)->setForeground(Qt::red);
  }
  // The state of the current entry can change with a tick, so its tooltip is renewed with the
  // colours.
  DBGridSupEcr->setToolTip(QRecup(FLogique.AfficherEtatSuppression(FEcrCodeSupSelect)));
}

// Moves to the neighbouring entry, upwards when Avant is true. The list holds one code per row, so
// the result is directly a row number; a negative one leaves the grid where it is. Moving the
// current cell triggers the handler that updates FEcrCodeSupSelect and the colours.
void TFormRecupEcrWeb::SuppressionVoisine(bool Avant) {
  std::vector<int32_t> ecritures;
  for (const TLigneSupEcr& l : FLogique.Suppressions()) ecritures.push_back(l.ECR_CODE);
  const int ligne = TRecupEcrWeb::EcritureVoisine(ecritures, DBGridSupEcr->currentRow(), Avant);
  if (ligne >= 0) DBGridSupEcr->setCurrentCell(ligne, std::max(1, DBGridSupEcr->currentColumn()));
}

// ---- "&Intégrer" ----------------------------------------------------------------------------------------

void TFormRecupEcrWeb::BitBtnOkClick() {
  // When Valider returns false the window stays open with the choices made so far, and the user
  // can correct them and try again.
  if (FLogique.Valider()) accept();
}

// Registers two entry points: the first reviews a given logic object in a window that lives only
// for the call and reports whether it was accepted; the second forwards to
// FenetreRecupEcrWebRevue.
void InstallerFenetreRecupEcrWeb() {
  DefinirFenetreRevueRecupEcrWeb([](TRecupEcrWeb& Logique) {
    TFormRecupEcrWeb fenetre(Logique);
    return fenetre.ShowModal();
  });
  DefinirFenetreRecupEcrWeb([] { return FenetreRecupEcrWebRevue(); });
}

}  // namespace kel
