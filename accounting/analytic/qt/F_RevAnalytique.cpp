// The analytic revision window (see F_RevAnalytique.h).
#include "accounting/analytic/qt/F_RevAnalytique.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

#include "accounting/Analytique.h"
#include "accounting/analytic/qt/E_EditionSectionAna.h"
#include "accounting/analytic/qt/F_BalanceAna.h"
#include "accounting/analytic/qt/F_GrandLivreAna.h"
#include "accounting/analytic/qt/F_RechSectionAna.h"
#include "accounting/analytic/qt/F_RepartitionAnalytique.h"
#include "accounting/analytic/qt/F_SelectEditionCleRepart.h"
#include "accounting/analytic/qt/F_TransfertAna.h"
#include "accounting/analytic/qt/FrameSelectionSectionAna.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELCodes.h"
#include "foundation/KELFormater.h"
#include "foundation/KELRegistre.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "entries/forms/qt/F_ModifLibelle.h"
#include "entries/forms/qt/F_NoteEcriture.h"
#include "entries/forms/qt/F_RechercheSomme.h"
#include "entries/forms/qt/F_SelectionSomme.h"
#include "entries/forms/qt/F_VisuEcr.h"
#include "platformlink/U_Paniere.h"
#include "ui/TAttente.h"
#include "ui/qt/KELFormes.h"
#include "platformlink/qt/F_AjoutDocumentGED.h"

namespace kel {

namespace {

QString QR(const std::string& Texte) { return QString::fromStdString(Texte); }
// Holds the function that opens the entry form, empty until DefinirSaisieEcrituresRevAna sets it.
// A static inside the function is built at first use, so it can be set from other static
// initialisation without an order problem.
TSaisieEcrituresRevAna& SaisieEcritures() {
  static TSaisieEcrituresRevAna saisie;
  return saisie;
}
TNotesCompteRevAna& NotesCompte() {
  static TNotesCompteRevAna notes;
  return notes;
}

// Where the window's size is kept: AfficherFeuille reads it, done writes it.
constexpr const char* CleFenetre = "Software\\VELTA-ROMIS\\Global\\Fenetres\\Revision Analytique";

// What a column shows and sorts on.
std::string TexteColonne(const TSectionRevAna& s, int Colonne) {
  const auto m = [](Currency v) { return KELFormater::Nombre(v, ktcMonnetaire); };
  switch (Colonne) {
    case TFormRevAna::colN1: return s.N1;
    case TFormRevAna::colN2: return s.N2;
    case TFormRevAna::colN3: return s.N3;
    case TFormRevAna::colLib: return s.Lib;
    // One tick for a revised section, two when a supervisor code is there as well. A section not
    // revised shows nothing, whatever its supervisor field holds.
    case TFormRevAna::colRev: return s.Rev == "X" ? (s.Superv.empty() ? "\u2714" : "\u2714\u2714") : "";
    case TFormRevAna::colCollab: return s.CodeCollab;
    case TFormRevAna::colSuperv: return s.Superv;
    case TFormRevAna::colDebit: return m(s.Debit);
    case TFormRevAna::colCredit: return m(s.Credit);
    case TFormRevAna::colSolde: return m(s.Solde);
    case TFormRevAna::colSoldeNm1: return m(s.SoldeNm1);
    case TFormRevAna::colSoldeNm2: return m(s.SoldeNm2);
    case TFormRevAna::colSoldeNp1: return m(s.SoldeNp1);
    default: return "";
  }
}

// Amounts are compared as numbers, since their text would put "1000" before "200". The other
// columns, the revision mark apart, are compared on the text they show.
bool AvantColonne(const TSectionRevAna& a, const TSectionRevAna& b, int Colonne) {
  // The order of these arrays must be that of the columns from colDebit to colSoldeNp1, because
  // the column number minus colDebit is the index: colCredit gives 1, hence Credit.
  const std::array<Currency, 6> ma = {a.Debit, a.Credit, a.Solde, a.SoldeNm1, a.SoldeNm2, a.SoldeNp1},
                                mb = {b.Debit, b.Credit, b.Solde, b.SoldeNm1, b.SoldeNm2, b.SoldeNp1};
  if (Colonne >= TFormRevAna::colDebit && Colonne <= TFormRevAna::colSoldeNp1) {
    const size_t k = static_cast<size_t>(Colonne - TFormRevAna::colDebit);
    return ma[k] < mb[k];
  }
  // Compares the stored mark, not the ticks shown: sections without it come first, and revised
  // ones rank equal whether supervised or not, which leaves them in their previous order.
  if (Colonne == TFormRevAna::colRev) return a.Rev < b.Rev;
  return TexteColonne(a, Colonne) < TexteColonne(b, Colonne);
}

}  // namespace

// Replaces any function set before. The window looks again at each showing, so setting it before
// the window opens is enough for its menu entry and button to appear.
void DefinirSaisieEcrituresRevAna(TSaisieEcrituresRevAna Saisie) { SaisieEcritures() = std::move(Saisie); }
bool SaisieEcrituresRevAnaInstallee() { return static_cast<bool>(SaisieEcritures()); }
void DefinirNotesCompteRevAna(TNotesCompteRevAna Notes) { NotesCompte() = std::move(Notes); }
bool NotesCompteRevAnaInstallees() { return static_cast<bool>(NotesCompte()); }

// Builds the two pages and wires them; no data is read here. AfficherFeuille loads the sections
// and FormShow adapts the columns to the dossier.
TFormRevAna::TFormRevAna(QWidget* Parent) : QDialog(Parent) {
  setObjectName("FormRevAna");
  auto* principal = new QVBoxLayout(this);
  PageControl = new QTabWidget(this);
  TabSheetBalance = new QWidget(PageControl);
  TabSheetGrandLivre = new QWidget(PageControl);
  PageControl->addTab(TabSheetBalance, "Mode balance");
  PageControl->addTab(TabSheetGrandLivre, "Mode grand-livre");
  principal->addWidget(PageControl);

  auto* page = new QVBoxLayout(TabSheetBalance);
  auto* avancement = new QHBoxLayout;
  KelProgressBarRevision = new QProgressBar(TabSheetBalance);
  KelProgressBarSuperv = new QProgressBar(TabSheetBalance);
  LabelPourcentRevision = new QLabel("(0%)", TabSheetBalance);
  LabelPourcentSuperv = new QLabel("(0%)", TabSheetBalance);
  for (QProgressBar* b : {KelProgressBarRevision, KelProgressBarSuperv}) {
    b->setTextVisible(true);
    // A 0 to 0 range makes a Qt bar run as busy; MettreAJourAvancement sets the real range once
    // the sections are known.
    b->setRange(0, 0);
  }
  avancement->addWidget(KelProgressBarRevision);
  avancement->addWidget(LabelPourcentRevision);
  avancement->addWidget(KelProgressBarSuperv);
  avancement->addWidget(LabelPourcentSuperv);
  BitBtnTransfert = new QPushButton("Transfert de section...", TabSheetBalance);
  avancement->addWidget(BitBtnTransfert);
  page->addLayout(avancement);
  DBAdvGridSection = new QTableWidget(0, NbColonnes, TabSheetBalance);
  DBAdvGridSection->setObjectName("DBAdvGridSection");
  DBAdvGridSection->setHorizontalHeaderLabels({"", "Niveau 1", "Niveau 2", "Niveau 3", "Libellé section", "Rv.",
                                               "Collab.", "Superv.", "Débit", "Crédit", "Solde N", "Solde N-1",
                                               "Solde N-2", "Solde N+1", "TMP_CODE"});
  DBAdvGridSection->setColumnHidden(colCode, true);
  DBAdvGridSection->setColumnWidth(colIndicateur, 12);
  DBAdvGridSection->setColumnWidth(colRev, 20);
  DBAdvGridSection->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBAdvGridSection->setSelectionMode(QAbstractItemView::SingleSelection);
  DBAdvGridSection->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBAdvGridSection->setContextMenuPolicy(Qt::CustomContextMenu);
  // The window sees the grid's keys first, which is how R, S and Enter act on the section instead
  // of going to the table's own key handling.
  DBAdvGridSection->installEventFilter(this);
  page->addWidget(DBAdvGridSection);

  PopupMenuSection = new QMenu(this);
  ActionRevision = PopupMenuSection->addAction("Basculer visa de révision (R ou Maj+R)");
  ActionSupervision = PopupMenuSection->addAction("Basculer visa de supervision (S ou Maj+S)");
  ActionModeGrandLivre = PopupMenuSection->addAction("Révision mode grand-livre");
  PopupMenuSection->addSeparator();
  ActionEditionBalance = PopupMenuSection->addAction("Edition de la balance analytique...");
  ActionEditionGrandLivre = PopupMenuSection->addAction("Edition du grand-livre analytique...");
  PopupMenuSection->addSeparator();
  ActionSaisieEcritures = PopupMenuSection->addAction("Saisie des écritures...");
  ActionSaisieEcritures->setVisible(SaisieEcrituresRevAnaInstallee());
  ActionVentilation = PopupMenuSection->addAction("Modifier la ventilation de la section...");
  // A table gives this point in the coordinates of its viewport, hence the mapping through the
  // viewport and not through the table.
  connect(DBAdvGridSection, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenuSection->popup(DBAdvGridSection->viewport()->mapToGlobal(p)); });
  // The menu has one entry for both directions, so it asks for the opposite of the section's
  // present state; the keys choose with Shift instead.
  connect(ActionRevision, &QAction::triggered, this, [this] {
    const int l = LigneCourante();
    if (l >= 0) BasculerRevision(Liste.Sections[static_cast<size_t>(l)].Rev != "X");
  });
  connect(ActionSupervision, &QAction::triggered, this, [this] {
    const int l = LigneCourante();
    if (l >= 0) BasculerSupervision(Liste.Sections[static_cast<size_t>(l)].Superv.empty());
  });
  connect(ActionEditionBalance, &QAction::triggered, this, [this] { EditionBalance(); });
  connect(ActionEditionGrandLivre, &QAction::triggered, this, [this] { EditionGrandLivre(); });
  connect(ActionVentilation, &QAction::triggered, this, [this] { ModifierVentilation(); });
  connect(ActionSaisieEcritures, &QAction::triggered, this, [this] { OuvrirSaisieEcritures(); });
  connect(BitBtnTransfert, &QPushButton::clicked, this, [this] { TransfertSection(); });
  connect(DBAdvGridSection->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int Colonne) { TrierColonne(Colonne); });

  // The ledger page.
  auto* gl = new QVBoxLayout(TabSheetGrandLivre);
  auto* entete = new QHBoxLayout;
  for (QLabel*& l : LabelsCodes) {
    l = new QLabel(TabSheetGrandLivre);
    entete->addWidget(l);
  }
  LabelLibelleSection = new QLabel(TabSheetGrandLivre);
  entete->addWidget(LabelLibelleSection, 1);
  // Creates one navigation button into the member passed by reference. Sens is the move
  // NaviguerSection understands: -2 first, -1 previous, 1 next, 2 last.
  const auto navigation = [&](QPushButton*& b, const char* Texte, const char* Nom, const char* Aide, int Sens) {
    b = new QPushButton(Texte, TabSheetGrandLivre);
    b->setObjectName(Nom);
    b->setToolTip(QString::fromUtf8(Aide));
    b->setFixedWidth(28);
    entete->addWidget(b);
    connect(b, &QPushButton::clicked, this, [this, Sens] { NaviguerSection(Sens); });
  };
  navigation(BitBtnSectionPremiere, "|<", "BitBtnSectionPremiere", "Première section", -2);
  navigation(BitBtnSectionPrecedente, "<", "BitBtnSectionPrecedente", "Section précédente", -1);
  navigation(BitBtnSectionSuivante, ">", "BitBtnSectionSuivante", "Section suivante", 1);
  navigation(BitBtnSectionDerniere, ">|", "BitBtnSectionDerniere", "Dernière section", 2);
  entete->addWidget(new QLabel("Période", TabSheetGrandLivre));
  ComboBoxPeriode = new QComboBox(TabSheetGrandLivre);
  ComboBoxPeriode->setObjectName("ComboBoxPeriode");
  entete->addWidget(ComboBoxPeriode);
  gl->addLayout(entete);
  // One title row and five periods, by a caption and three amounts; AfficherSoldesPeriodes fills
  // it by position.
  StringGridSoldes = new QTableWidget(6, 4, TabSheetGrandLivre);
  StringGridSoldes->setObjectName("StringGridSoldes");
  StringGridSoldes->horizontalHeader()->hide();
  StringGridSoldes->verticalHeader()->hide();
  StringGridSoldes->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGridSoldes->setMaximumHeight(150);
  gl->addWidget(StringGridSoldes);
  DBGridMouvement = new QTableWidget(0, NbColonnesGL, TabSheetGrandLivre);
  DBGridMouvement->setObjectName("DBGridMouvement");
  // The ">" marks the date column as the ascending sort in force at opening;
  // AppliquerTriMouvements rewrites these titles, so its list must stay in step with this one.
  DBGridMouvement->setHorizontalHeaderLabels({"Date >", "Journal", "Pièce", "Facture", "Compte", "Libellé", "Débit",
                                              "Crédit", "G.", "Solde cumulé", "Devise", "Taux", "Débit org.",
                                              "Crédit org."});
  DBGridMouvement->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGridMouvement->setSelectionMode(QAbstractItemView::SingleSelection);
  DBGridMouvement->setEditTriggers(QAbstractItemView::NoEditTriggers);
  gl->addWidget(DBGridMouvement, 1);
  CheckBoxAvance = new QCheckBox("Avancé", TabSheetGrandLivre);
  CheckBoxAvance->setObjectName("CheckBoxAvance");
  gl->addWidget(CheckBoxAvance);
  PanelAvance = new QWidget(TabSheetGrandLivre);
  auto* avance = new QHBoxLayout(PanelAvance);
  avance->setContentsMargins(0, 0, 0, 0);
  const auto grilleAvance = [&](QTableWidget*& g, const char* Nom, const char* Titre, const QStringList& Colonnes) {
    auto* boite = new QVBoxLayout;
    boite->addWidget(new QLabel(QString::fromUtf8(Titre), PanelAvance));
    g = new QTableWidget(0, static_cast<int>(Colonnes.size()), PanelAvance);
    g->setObjectName(Nom);
    g->setHorizontalHeaderLabels(Colonnes);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    boite->addWidget(g);
    // The entry's lines get three fifths of the width and the split two. The name is compared as a
    // std::string, as comparing two char pointers would compare addresses.
    avance->addLayout(boite, Nom == std::string("DBGridEcriture") ? 3 : 2);
  };
  grilleAvance(DBGridEcriture, "DBGridEcriture", "Ecriture comptable",
               {"Date", "Journal", "Pièce", "Facture", "Compte", "Libellé", "Débit", "Crédit", "Devise", "Débit org.",
                "Crédit org."});
  grilleAvance(DBGridVentilAna, "DBGridVentilAna", "Ventilation analytique de la ligne d'écriture",
               {"Niveau 1", "Niveau 2", "Niveau 3", "Libellé", "Montant"});
  PanelAvance->hide();
  gl->addWidget(PanelAvance, 1);
  // Clearing CodeEcriture makes ChargerLignesEcriture read the lines again even if the same entry
  // was shown before the panel was closed.
  connect(CheckBoxAvance, &QCheckBox::toggled, this, [this](bool Coche) {
    PanelAvance->setVisible(Coche);
    if (Coche) {
      CodeEcriture = 0;
      ChargerLignesEcriture();
    }
  });
  connect(DBGridEcriture, &QTableWidget::currentCellChanged, this, [this] { RemplirVentilation(); });
  connect(DBGridMouvement, &QTableWidget::currentCellChanged, this, [this] { ApresDeplacementMouvement(); });
  // The double click follows the button's state, so the entry can't be opened this way where the
  // button is greyed.
  connect(DBGridMouvement, &QTableWidget::cellDoubleClicked, this, [this] {
    if (BitBtnVisuEcr->isEnabled()) VoirEcritureMouvement();
  });
  auto* actions = new QHBoxLayout;
  BitBtnVoirFacture = new QPushButton("Voir facture...", TabSheetGrandLivre);
  BitBtnVoirFacture->setObjectName("BitBtnVoirFacture");
  // The button stays down while the document navigator is open; toggled, and not clicked, drives
  // it so that done can close the navigator by releasing the button.
  BitBtnVoirFacture->setCheckable(true);
  BoutonGED = new TBoutonGED(TabSheetGrandLivre);
  BoutonGED->FctCode = "CREV";
  BoutonGED->Menus = {lmOuvrirDoc};
  BoutonGED->ExerciceGED = tegN;
  BitBtnVisuEcr = new QPushButton("Vis&u ecr...", TabSheetGrandLivre);
  BitBtnVisuEcr->setToolTip("Visualisation de l'écriture correspondant à l'imputation sélectionnée (Alt+U)");
  BitBtnModifLib = new QPushButton("Modif li&b...", TabSheetGrandLivre);
  BitBtnRechEcriture = new QPushButton("Rec&h. ecriture...", TabSheetGrandLivre);
  actions->addWidget(BitBtnVoirFacture);
  actions->addWidget(BoutonGED);
  actions->addWidget(BitBtnVisuEcr);
  BitBtnTrfNotes = new QPushButton("Trf &notes...", TabSheetGrandLivre);
  BitBtnNotes = new QPushButton("N&otes...", TabSheetGrandLivre);
  PopupMenuNotes = new QMenu(this);
  ActionNotesCompte = PopupMenuNotes->addAction("Notes de compte...");
  ActionNotesPiece = PopupMenuNotes->addAction("Notes de pièce...");
  BitBtnNotes->setMenu(PopupMenuNotes);
  BitBtnEditionGL = new QPushButton("Edition GL...", TabSheetGrandLivre);
  BitBtnSaisieEcr = new QPushButton("S&aisie ecr...", TabSheetGrandLivre);
  BitBtnTransfertImputation = new QPushButton("&Trsf. d'imput.", TabSheetGrandLivre);
  BitBtnTransfertImputation->setToolTip("Transfert d'imputation analytique");
  BitBtnReviserSection = new QPushButton("Réviser section", TabSheetGrandLivre);
  BitBtnSuperviser = new QPushButton("Superviser", TabSheetGrandLivre);
  for (QPushButton* b : {BitBtnSaisieEcr, BitBtnModifLib, BitBtnNotes, BitBtnEditionGL, BitBtnTrfNotes,
                         BitBtnTransfertImputation, BitBtnReviserSection, BitBtnRechEcriture, BitBtnSuperviser})
    actions->addWidget(b);
  connect(BitBtnVisuEcr, &QPushButton::clicked, this, [this] { VoirEcritureMouvement(); });
  connect(BitBtnModifLib, &QPushButton::clicked, this, [this] { ModifierLibelle(); });
  connect(BitBtnRechEcriture, &QPushButton::clicked, this, [this] { RechercherEcriture(); });
  connect(BitBtnVoirFacture, &QPushButton::toggled, this, [this](bool Enfonce) { VoirFacture(Enfonce); });
  actions->addStretch();
  gl->addLayout(actions);
  // activated fires on a choice by the user alone. Filling the list or going back to N by code
  // starts no reading, so the callers refresh the page themselves.
  connect(ComboBoxPeriode, &QComboBox::activated, this, [this] { RafraichirModeGL(); });
  connect(DBGridMouvement->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int Colonne) { TrierMouvements(Colonne); });
  connect(BitBtnTransfertImputation, &QPushButton::clicked, this, [this] { TransfertImputation(); });
  connect(BitBtnTrfNotes, &QPushButton::clicked, this, [this] { TransfererNotes(); });
  connect(ActionNotesCompte, &QAction::triggered, this, [this] { OuvrirNotesCompte(); });
  connect(ActionNotesPiece, &QAction::triggered, this, [this] { OuvrirNotePiece(); });
  connect(BitBtnEditionGL, &QPushButton::clicked, this, [this] { EditionGrandLivre(); });
  connect(BitBtnSaisieEcr, &QPushButton::clicked, this, [this] {
    // Back on the kept section's postings of N; the list page when the entries emptied it.
    if (OuvrirSaisieEcritures()) AfficherModeGrandLivre();
    else PageControl->setCurrentIndex(0);
  });
  // Marking moves the selection to the next section, so the refresh that follows shows that
  // section's ledger: one can work through the list without leaving the page. On the last row, or
  // when supervision is refused, the same section is shown again.
  const auto marque = [this](bool Supervision) {
    const int l = LigneCourante();
    if (l < 0) return;
    const TSectionRevAna& s = Liste.Sections[static_cast<size_t>(l)];
    if (Supervision) BasculerSupervision(s.Superv.empty());
    else BasculerRevision(s.Rev != "X");
    RafraichirModeGL();
  };
  connect(BitBtnReviserSection, &QPushButton::clicked, this, [marque] { marque(false); });
  connect(BitBtnSuperviser, &QPushButton::clicked, this, [marque] { marque(true); });
  connect(ActionModeGrandLivre, &QAction::triggered, this, [this] { AfficherModeGrandLivre(); });
  connect(DBAdvGridSection, &QTableWidget::cellDoubleClicked, this, [this] { AfficherModeGrandLivre(); });
  // Connected after the tabs were added, since adding the first one already changes the current
  // page and BitBtnPositionnement is created further down. Going to page 1 loads the ledger;
  // leaving it unticks the advanced panel.
  connect(PageControl, &QTabWidget::currentChanged, this, [this](int Page) {
    BitBtnPositionnement->setVisible(Page == 0);
    if (Page == 1) RafraichirModeGL();
    else CheckBoxAvance->setChecked(false);
  });

  auto* bas = new QHBoxLayout;
  BitBtnEditions = new QPushButton("Editions...", this);
  PopupMenuEditions = new QMenu(this);
  ActionEditionSections = PopupMenuEditions->addAction("Edition des sections");
  ActionEditionCles = PopupMenuEditions->addAction("Edition des clés de répartition");
  BitBtnEditions->setMenu(PopupMenuEditions);
  // The edition window is created at the first request and kept for the next ones; the kind of
  // dossier decides which of the two is used.
  connect(ActionEditionSections, &QAction::triggered, this, [this] {
    if (AnalytiqueHierarchique()) {
      if (!FEditionSections) FEditionSections = std::make_unique<TFormEditionSectionAna>();
      FEditionSections->LancerEdition(diPrevu);
    } else {
      if (!FEditionSectionsNonHierarchique)
        FEditionSectionsNonHierarchique = std::make_unique<TFormEditionSectionAnaNonHierarchique>();
      FEditionSectionsNonHierarchique->LancerEdition(diPrevu);
    }
  });
  connect(ActionEditionCles, &QAction::triggered, this, [this] {
    if (!FEditionCles) FEditionCles = std::make_unique<TFormEditionCleRepart>();
    // The selection dialog borrows the edition window, which belongs to this form and so outlives
    // it.
    TFormSelectEditionCleRepart selection(*FEditionCles, this);
    ExecuterModal(selection);
  });
  BitBtnPositionnement = new QPushButton("Positionnement...", this);
  BitBtnFermer = new QPushButton("&Fermer", this);
  bas->addWidget(BitBtnEditions);
  bas->addStretch();
  bas->addWidget(BitBtnPositionnement);
  bas->addWidget(BitBtnFermer);
  principal->addLayout(bas);
  connect(BitBtnPositionnement, &QPushButton::clicked, this, [this] { Positionnement(); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

TFormRevAna::~TFormRevAna() = default;

// Loads everything the window shows, then runs it. DateFinN and FAnterieures must be set before
// ChargerSections, which computes with them, and the level labels and count before FormShow, which
// names and hides columns with them.
int TFormRevAna::AfficherFeuille() {
  DateFinN = DateFinRevisionAna();
  TRegistre registre;
  registre.SetChemin(CleFenetre);
  registre.Charger();
  resize(registre.Champ("Width", 1020).GetAsInteger(), registre.Champ("Height", 610).GetAsInteger());
  PageControl->setCurrentIndex(0);
  AnaHierarchique = AnalytiqueHierarchique();
  LibNiv1 = LibelleNiveauAna(1), LibNiv2 = LibelleNiveauAna(2), LibNiv3 = LibelleNiveauAna(3);
  // At least one level, so that the first code column is shown even when the dossier's count is 0.
  NivAna = std::max(1, NombreNiveauxAna());
  // Selects the opening text of the wait window for the first load; ChargerSections lowers it, and
  // later loads speak of a refresh.
  FEnOuverture = true;
  FAnterieures = ChargerSoldesAnterieursAna();
  // Level 1 ascending stands for the order in which the sections are read, so ChargerSections does
  // no sorting in that case.
  FColonneTri = colN1, FTriDescendant = false;
  ChargerSections();
  ComboBoxPeriode->clear();
  // The exercise's distance is stored as the item's data. Past exercises without a start date are
  // left out, so the position in the list is not to be taken for that distance.
  ComboBoxPeriode->addItem("N", 0);
  for (int k = 1; k <= 9; ++k)
    if (DebutExerciceNMoins(k) != 0) ComboBoxPeriode->addItem(QString("N-%1").arg(k), k);
  // The namespace is spelt out because the member of the same name hides the function.
  MultiDevise = kel::MultiDevise();
  // The document button where the store may be used; the navigator besides, but not for a company's access.
  BoutonGED->setVisible(BoutonGED->GedAutorisee());
  BitBtnVoirFacture->setVisible(BoutonGED->GedAutorisee() && !DataModuleBDDCommun().ModeAccesClient());
  return ExecuterModal(*this);
}

void TFormRevAna::showEvent(QShowEvent* Evenement) {
  QDialog::showEvent(Evenement);
  FormShow();
}

// Adapts titles and columns to the dossier at each showing, after AfficherFeuille has loaded the
// data.
void TFormRevAna::FormShow() {
  setWindowTitle(QR("Révision analytique - " + RepertoireDossierEnCours() + " " + NomDossier() + " - Exercice du " +
                    DateToStr(DebutExercice()) + " au " + DateToStr(DateFinN)));
  const std::string libelles[] = {LibNiv1, LibNiv2, LibNiv3};
  for (int n = 0; n < 3; ++n) {
    DBAdvGridSection->horizontalHeaderItem(colN1 + n)->setText(QR(libelles[n]));
    // Hides the levels the dossier doesn't have: with NivAna at 2, n = 2 is hidden. The split grid
    // gets the same treatment below.
    DBAdvGridSection->setColumnHidden(colN1 + n, n >= NivAna);
  }
  DBGridMouvement->setColumnHidden(glFacture, !NumerotationFactureActive());
  DBGridEcriture->setColumnHidden(ecFacture, !NumerotationFactureActive());
  for (int n = 0; n < 3; ++n) {
    DBGridVentilAna->horizontalHeaderItem(n)->setText(QR(libelles[n]));
    DBGridVentilAna->setColumnHidden(n, n >= NivAna);
  }
  // Checked again here because the entry form may have been installed since the constructor ran.
  ActionSaisieEcritures->setVisible(SaisieEcrituresRevAnaInstallee());
  BitBtnSaisieEcr->setVisible(SaisieEcrituresRevAnaInstallee());
  MettreAJourAvancement();
  if (DBAdvGridSection->rowCount() > 0 && LigneCourante() < 0) DBAdvGridSection->selectRow(0);
}

// Reads the sections again and returns to the one that was selected, found by its codes as its row
// may have changed. Liste is replaced, so references and indexes taken before the call no longer
// hold: callers copy the section first.
void TFormRevAna::ChargerSections() {
  std::string n1, n2, n3;
  if (const int l = LigneCourante(); l >= 0) {
    const TSectionRevAna& s = Liste.Sections[static_cast<size_t>(l)];
    n1 = s.N1, n2 = s.N2, n3 = s.N3;
  }
  TAttente attente("AttenteOuverture");
  attente.SetTitre("Patientez...");
  attente.SetTexte(FEnOuverture ? "Récupération des sections mouvementées" : "Actualisation des sections mouvementées");
  FEnOuverture = false;
  attente.SurTraitement = [this](TAttente*) { Liste = ChargerSectionsRevAna(DateFinN, FAnterieures); };
  attente.Executer();
  if (FColonneTri != colN1 || FTriDescendant) {
    // The sort chosen stays across reloads.
    const int c = FColonneTri;
    const bool d = FTriDescendant;
    // Descending order swaps the two arguments rather than negating the result: equal sections
    // must compare false both ways for the sort to be valid, and they keep their order.
    std::stable_sort(Liste.Sections.begin(), Liste.Sections.end(), [c, d](const TSectionRevAna& a, const TSectionRevAna& b) {
      return d ? AvantColonne(b, a, c) : AvantColonne(a, b, c);
    });
  }
  RemplirGrille();
  // With no section selected before, or with one that has left the list, -1 falls back to the
  // first row.
  const int l = n1.empty() ? -1 : LigneSection(n1, n2, n3);
  if (DBAdvGridSection->rowCount() > 0) DBAdvGridSection->selectRow(std::max(0, l));
  ActiverCommandes();
  MettreAJourAvancement();
}

// Row r shows Liste.Sections[r], and the methods that act on the selection rest on that match: a
// change in the list's order must be followed by this call. setItem gives the item to the grid,
// which deletes the one it replaces.
void TFormRevAna::RemplirGrille() {
  DBAdvGridSection->setRowCount(static_cast<int>(Liste.Sections.size()));
  for (int r = 0; r < DBAdvGridSection->rowCount(); ++r) {
    const TSectionRevAna& s = Liste.Sections[static_cast<size_t>(r)];
    for (int c = colN1; c < colCode; ++c) {
      auto* item = new QTableWidgetItem(QR(TexteColonne(s, c)));
      if (c >= colDebit) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      if (c == colRev) item->setTextAlignment(Qt::AlignCenter);
      DBAdvGridSection->setItem(r, c, item);
    }
  }
}

// The index of the selected section in Liste, or -1 without a selection. The upper bound guards
// the moments when the grid still has more rows than the list.
int TFormRevAna::LigneCourante() const {
  const int l = DBAdvGridSection->currentRow();
  return l >= 0 && l < static_cast<int>(Liste.Sections.size()) ? l : -1;
}

// With no section, the commands that act on one are off and the ledger page can't be reached; the
// editions stay available.
void TFormRevAna::ActiverCommandes() {
  const bool ligne = !Liste.Sections.empty();
  for (QAction* a : {ActionRevision, ActionSupervision, ActionVentilation, ActionModeGrandLivre}) a->setEnabled(ligne);
  PageControl->setTabEnabled(1, ligne);
  BitBtnPositionnement->setEnabled(ligne);
  BitBtnTransfert->setEnabled(ligne);
}

void TFormRevAna::MettreAJourAvancement() {
  const int total = static_cast<int>(Liste.Sections.size());
  const struct {
    QProgressBar* Barre;
    QLabel* Pourcentage;
    int Nombre;
    bool Supervision;
  } barres[] = {{KelProgressBarRevision, LabelPourcentRevision, Liste.NbRev, false},
                {KelProgressBarSuperv, LabelPourcentSuperv, Liste.NbSuperv, true}};
  for (const auto& b : barres) {
    // A bar of no section stays empty rather than busy.
    b.Barre->setRange(0, std::max(1, total));
    // A Qt bar ignores a value outside its range, so the count is capped. With no section the
    // range is 0 to 1 and the value 0.
    b.Barre->setValue(std::min(b.Nombre, std::max(1, total)));
    b.Barre->setFormat(QR(TexteAvancementAna(b.Nombre, total, b.Supervision)));
    b.Pourcentage->setText(QR(PourcentageAvancementAna(b.Nombre, total)));
  }
}

// Rewrites the three mark columns of the row and goes down one, so pressing R repeatedly marks
// successive sections. The list is not sorted again, even when it is sorted on a mark, so the rows
// keep their places during the work.
void TFormRevAna::SuivanteApresMarque(int Ligne) {
  const TSectionRevAna& s = Liste.Sections[static_cast<size_t>(Ligne)];
  for (int c = colRev; c <= colSuperv; ++c) DBAdvGridSection->item(Ligne, c)->setText(QR(TexteColonne(s, c)));
  if (Ligne + 1 < DBAdvGridSection->rowCount()) DBAdvGridSection->selectRow(Ligne + 1);
  MettreAJourAvancement();
}

// Marquer is the state wanted, not a toggle. BasculerRevisionAna works on Liste itself, from which
// the row and the progress bars are then redrawn.
void TFormRevAna::BasculerRevision(bool Marquer) {
  const int l = LigneCourante();
  if (l < 0) return;
  BasculerRevisionAna(Liste, static_cast<size_t>(l), Marquer, CodeCollaborateur());
  SuivanteApresMarque(l);
}

void TFormRevAna::BasculerSupervision(bool Marquer) {
  const int l = LigneCourante();
  if (l < 0) return;
  // A false return means the section has not been revised; the selection then stays on it.
  if (!BasculerSupervisionAna(Liste, static_cast<size_t>(l), Marquer, CodeCollaborateur())) {
    KelMessageDlg::Afficher("La section n'a pas été révisée !", mtInformation, mbOKSeul);
    return;
  }
  SuivanteApresMarque(l);
}

// Finds the first section, in the order shown, that fits the levels given. An empty level 2
// accepts any, and level 3 counts only with level 2: ("A", "", "X") stops at the first section of
// A. Returns -1 when none fits.
int TFormRevAna::PositionnerSection(const std::string& N1, const std::string& N2, const std::string& N3) const {
  const std::string t1 = Trim(N1), t2 = Trim(N2), t3 = Trim(N3);
  for (size_t i = 0; i < Liste.Sections.size(); ++i) {
    const TSectionRevAna& s = Liste.Sections[i];
    if (Trim(s.N1) != t1) continue;
    if (!t2.empty() && Trim(s.N2) != t2) continue;
    if (!t2.empty() && !t3.empty() && Trim(s.N3) != t3) continue;
    return static_cast<int>(i);
  }
  return -1;
}

// Unlike PositionnerSection, all three codes must match, through the same key function on both
// sides; an empty code matches an empty code and is not a wildcard.
int TFormRevAna::LigneSection(const std::string& N1, const std::string& N2, const std::string& N3) const {
  const std::string cle = CleSectionRevAna(N1, N2, N3);
  for (size_t i = 0; i < Liste.Sections.size(); ++i) {
    const TSectionRevAna& s = Liste.Sections[i];
    if (CleSectionRevAna(s.N1, s.N2, s.N3) == cle) return static_cast<int>(i);
  }
  return -1;
}

void TFormRevAna::TransfertSection() {
  const int l = LigneCourante();
  if (l < 0) return;
  // A copy, because ChargerSections below replaces the list this section comes from.
  const TSectionRevAna s = Liste.Sections[static_cast<size_t>(l)];
  TFormTransfertAna f(this);
  f.FModeTranfert = mtSection;
  f.FNbNivAna = NivAna;
  f.FSectionNiv1 = s.N1, f.FSectionNiv2 = s.N2, f.FSectionNiv3 = s.N3;
  f.FLibSectNiv1 = LibNiv1, f.FLibSectNiv2 = LibNiv2, f.FLibSectNiv3 = LibNiv3;
  if (f.AfficherFeuille() != mrOk) return;
  ChargerSections();
  // On the destination when it is listed, else on the first row.
  const int d = LigneSection(f.FRetourNiv1, f.FRetourNiv2, f.FRetourNiv3);
  if (DBAdvGridSection->rowCount() > 0) DBAdvGridSection->selectRow(std::max(0, d));
}

void TFormRevAna::ModifierVentilation() {
  const int l = LigneCourante();
  if (l < 0) return;
  // Tested here as well as in the redistribution window, so that window isn't even built for a
  // published dossier.
  if (DossierWebConnecte(true)) {
    KelMessageDlg::Afficher("Impossible de modifier l'analytique sur un dossier publié sur i-Praxova !", mtWarning,
                            mbOKSeul);
    return;
  }
  const TSectionRevAna& s = Liste.Sections[static_cast<size_t>(l)];
  TFormRepartitionAnalytique f(this);
  // Makes the window close with mrOk once its recap has been shown, even if the recap was
  // cancelled; the sections are then read again.
  f.RevAna = true;
  f.Niv1 = s.N1, f.Niv2 = s.N2, f.Niv3 = s.N3;
  if (f.AfficherFeuille() == mrOk) ChargerSections();
  // Goes to the first row in every case, a cancel included, since the section's postings may have
  // moved elsewhere.
  if (DBAdvGridSection->rowCount() > 0) DBAdvGridSection->selectRow(0);
}

// Opens the search without starting codes and selects the section chosen. The codes are read
// whatever the outcome, but used on OK alone.
void TFormRevAna::Positionnement() {
  std::string n1, n2, n3;
  bool choisi = false;
  if (!AnaHierarchique) {
    TRechSectionAnaNonHierarchique r;
    choisi = r.Executer();
    n1 = r.N1, n2 = r.N2, n3 = r.N3;
  } else {
    TRechSectionAna r;
    choisi = r.Executer();
    n1 = r.N1, n2 = r.N2, n3 = r.N3;
  }
  if (!choisi) return;
  // A full hierarchical choice is looked for as it stands; a partial one on its first levels.
  const bool exacte = AnaHierarchique && !Trim(n3).empty();
  // A choice of "A", "B" and no third code goes to the first section under A/B. When nothing is
  // found, a message comes for the exact search alone; a partial one leaves the selection where it
  // was.
  const int l = exacte ? LigneSection(n1, n2, n3) : PositionnerSection(n1, n2, n3);
  if (l >= 0) DBAdvGridSection->selectRow(l);
  else if (exacte) KelMessageDlg::Afficher("La section n'existe pas !", mtError, mbOKSeul);
}

std::string TFormRevAna::SectionDuGrandLivre() const {
  // From the ledger page, the editions start on the section it shows.
  const int l = LigneCourante();
  if (PageControl->currentIndex() != 1 || l < 0) return std::string();
  const TSectionRevAna& s = Liste.Sections[static_cast<size_t>(l)];
  // The three codes are joined even when the last ones are empty: "A", "B" and "" give "A/B/".
  // From the list page the result is empty.
  return s.N1 + "/" + s.N2 + "/" + s.N3;
}

void TFormRevAna::EditionBalance() {
  // The window is kept between two openings, so its section is set again each time: an empty value
  // clears the one left by an earlier opening from the ledger.
  if (!FBalance) FBalance = std::make_unique<TFormBalanceAna>(this);
  FBalance->FrameSelectionSectionAna->SectionsAnalytique = SectionDuGrandLivre();
  FBalance->AfficherFeuille(DebutExercice(), DateFinN);
}

void TFormRevAna::EditionGrandLivre() {
  if (!FGrandLivre) FGrandLivre = std::make_unique<TFormGrandLivreAna>(this);
  FGrandLivre->FrameSection->SectionsAnalytique = SectionDuGrandLivre();
  FGrandLivre->AfficherFeuille(DebutExercice(), DateFinN, "");
}

// True means the section current at the call is still listed and selected, which is what the
// ledger page needs in order to refresh. Without an entry form installed, it just tells whether a
// section is selected.
bool TFormRevAna::OuvrirSaisieEcritures() {
  if (!SaisieEcrituresRevAnaInstallee()) return LigneCourante() >= 0;
  const int l = LigneCourante();
  // Copied before the form opens, as the list is read again afterwards; an empty section stands in
  // when none is selected.
  const TSectionRevAna s = l >= 0 ? Liste.Sections[static_cast<size_t>(l)] : TSectionRevAna{};
  // An EAbort passes in silence and any other exception is shown; in both cases the method goes on
  // to the reload.
  try {
    SaisieEcritures()(JournalRevision());
  } catch (const EAbort&) {
  } catch (const std::exception& e) {
    // A form that failed leaves the list to be read again all the same: entries may have been saved before.
    KelMessageDlg::Afficher(e.what(), mtError, mbOKSeul);
  }
  ChargerSections();
  // The entries keyed may have emptied the section: the list no longer has it.
  if (l < 0) return false;
  const int ligne = LigneSection(s.N1, s.N2, s.N3);
  if (ligne < 0) {
    KelMessageDlg::Afficher("La section n'existe pas !", mtError, mbOKSeul);
    return false;
  }
  DBAdvGridSection->selectRow(ligne);
  return true;
}

// Sorts Liste itself and redraws, so rows and indexes still match. A second click on a column
// reverses it, another column starts ascending: Débit, Débit, Crédit gives ascending, descending,
// ascending.
void TFormRevAna::TrierColonne(int Colonne) {
  if (Colonne <= colIndicateur || Colonne >= colCode) return;
  FTriDescendant = Colonne == FColonneTri ? !FTriDescendant : false;
  FColonneTri = Colonne;
  const bool d = FTriDescendant;
  std::stable_sort(Liste.Sections.begin(), Liste.Sections.end(), [Colonne, d](const TSectionRevAna& a, const TSectionRevAna& b) {
    return d ? AvantColonne(b, a, Colonne) : AvantColonne(a, b, Colonne);
  });
  for (int c = colN1; c < colCode; ++c) {
    QFont f = DBAdvGridSection->horizontalHeaderItem(c)->font();
    f.setBold(c == Colonne);
    DBAdvGridSection->horizontalHeaderItem(c)->setFont(f);
  }
  DBAdvGridSection->setColumnWidth(colRev, Colonne == colRev ? 50 : 20);
  RemplirGrille();
  // Starts again from the top after a sort, whereas ChargerSections goes back to the section that
  // was selected.
  if (DBAdvGridSection->rowCount() > 0) DBAdvGridSection->selectRow(0);
}

// R and S set the mark, Shift with them removes it. Returning true ends the key there: the table
// doesn't search for a row by letter and Enter doesn't reach a default button of the dialog.
bool TFormRevAna::eventFilter(QObject* Objet, QEvent* Evenement) {
  if (Objet == DBAdvGridSection && Evenement->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(Evenement);
    const bool maj = k->modifiers() & Qt::ShiftModifier;
    if (k->key() == Qt::Key_R) {
      BasculerRevision(!maj);
      return true;
    }
    if (k->key() == Qt::Key_S) {
      BasculerSupervision(!maj);
      return true;
    }
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      AfficherModeGrandLivre();
      return true;
    }
  }
  return QDialog::eventFilter(Objet, Evenement);
}

// Ctrl+T and F10 act from the balance page alone, F3 from both. Escape must be caught before
// QDialog, which would close the window from the ledger page too.
void TFormRevAna::keyPressEvent(QKeyEvent* Evenement) {
  if (Evenement->key() == Qt::Key_T && (Evenement->modifiers() & Qt::ControlModifier) &&
      PageControl->currentIndex() == 0) {
    TransfertSection();
    return;
  }
  if (Evenement->key() == Qt::Key_F10 && PageControl->currentIndex() == 0) {
    OuvrirSaisieEcritures();
    return;
  }
  if (Evenement->key() == Qt::Key_F3) {
    EditionGrandLivre();
    return;
  }
  if (Evenement->key() == Qt::Key_Escape) {
    // Back from the ledger page; from the balance page, closed.
    if (PageControl->currentIndex() == 1) PageControl->setCurrentIndex(0);
    else done(mrCancel);
    return;
  }
  QDialog::keyPressEvent(Evenement);
}

// Every way of closing a QDialog ends here, the title bar included, so the size is saved in all
// cases. Releasing the invoice button first closes the navigator through VoirFacture.
void TFormRevAna::done(int Resultat) {
  BitBtnVoirFacture->setChecked(false);
  TRegistre registre;
  registre.SetChemin(CleFenetre);
  registre.Charger();
  registre.Champ("Width", 1020).SetAsInteger(width());
  registre.Champ("Height", 610).SetAsInteger(height());
  registre.Enregistrer();
  QDialog::done(Resultat);
}

// Opens the ledger on the current exercise. Changing page triggers the reading through
// currentChanged; when the page is already shown no signal comes, so it is refreshed directly.
void TFormRevAna::AfficherModeGrandLivre() {
  if (LigneCourante() < 0) return;
  ComboBoxPeriode->setCurrentIndex(0);
  if (PageControl->currentIndex() == 1) RafraichirModeGL();
  else PageControl->setCurrentIndex(1);
}

// The index in Mouvements of the selected posting, or -1. As on the section grid, row r shows
// element r.
int TFormRevAna::MouvementCourant() const {
  const int l = DBGridMouvement->currentRow();
  return l >= 0 && l < static_cast<int>(Mouvements.size()) ? l : -1;
}

// Reads the ledger of the selected section again. The steps depend on one another: the sort
// precedes the running balance, which adds up in row order, and both precede the filling of the
// grid.
void TFormRevAna::RafraichirModeGL() {
  const int l = LigneCourante();
  // Emptied first, so that with no section selected the grid and its buttons end up empty and off
  // rather than showing the previous section.
  Mouvements.clear();
  if (l >= 0) {
    const TSectionRevAna& s = Liste.Sections[static_cast<size_t>(l)];
    const std::string codes[] = {s.N1, s.N2, s.N3}, libelles[] = {LibNiv1, LibNiv2, LibNiv3};
    for (int n = 0; n < 3; ++n) {
      LabelsCodes[n]->setText(QR(libelles[n] + " : " + codes[n]));
      LabelsCodes[n]->setVisible(n < NivAna);
    }
    LabelLibelleSection->setText(QR(s.Lib + (s.Rev == "X" ? "  \u2714" : "")));
    // The item's data, and not its position, is the number of exercises back; 0 is the current
    // one.
    Periode = ComboBoxPeriode->currentIndex() < 0 ? 0 : ComboBoxPeriode->currentData().toInt();
    Mouvements = ChargerMouvementsRevAna(s.N1, s.N2, s.N3, Periode, DateFinN);
  }
  for (int c = glDevise; c <= glCreditOrg; ++c) DBGridMouvement->setColumnHidden(c, !MultiDevise);
  for (int c : {ecDevise, ecDebitOrg, ecCreditOrg}) DBGridEcriture->setColumnHidden(c, !MultiDevise);
  // The entry's lines are read again: an action may have changed them.
  CodeEcriture = 0;
  // The rows walked in the grid's order: the running balance follows the sort chosen.
  if (ChampTri != glDate || TriDescendantGL) AppliquerTriMouvements();
  CalculerSoldesMouvementsRevAna(Mouvements);
  RemplirMouvements();
  // The actions are open for the current exercise with at least one posting; an earlier exercise
  // can be consulted only.
  ActiverBoutonsModeGL(!Mouvements.empty() && Periode == 0);
  AfficherSoldesPeriodes();
  // Called explicitly because the grid sends no signal when its current cell stays the same,
  // although the posting under it has changed.
  ApresDeplacementMouvement();
}

void TFormRevAna::RemplirMouvements() {
  const auto m = [](Currency v) { return QR(KELFormater::Nombre(v, ktcMonnetaire)); };
  const char monnaie = MonnaieDossier();
  DBGridMouvement->setRowCount(static_cast<int>(Mouvements.size()));
  for (int r = 0; r < DBGridMouvement->rowCount(); ++r) {
    const TMouvementRevAna& v = Mouvements[static_cast<size_t>(r)];
    // One text for each column, in the order of the gl constants: the loop below pairs them by
    // position. A rate of 0 is left blank.
    const QString textes[] = {QR(DateToStr(v.Date)), QR(v.Jnl), QR(v.Piece), QR(v.Facture), QR(v.Cpt), QR(v.Lib),
                              m(v.DebPiv), m(v.CrePiv), v.Ged ? "*" : "", m(v.Solde), QR(v.Monnaie),
                              v.Taux != 0 ? QString::number(v.Taux, 'f', 5) : "", m(v.DebOrg), m(v.CreOrg)};
    for (int c = 0; c < NbColonnesGL; ++c) {
      auto* item = new QTableWidgetItem(textes[c]);
      if ((c >= glDebit && c <= glCredit) || c == glSolde || c >= glTaux)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      if (c == glDevise) {
        // A posting in another currency than the dossier's stands out.
        item->setTextAlignment(Qt::AlignCenter);
        // The dossier's currency is a single character, turned into a string to be compared with
        // the posting's trimmed code.
        item->setForeground(Trim(v.Monnaie) == std::string(1, monnaie) ? QColor(Qt::darkGreen) : QColor(Qt::red));
      }
      DBGridMouvement->setItem(r, c, item);
    }
  }
  // The first posting is selected by default; RafraichirSurMouvement then moves to the one wanted.
  if (DBGridMouvement->rowCount() > 0) DBGridMouvement->selectRow(0);
}

void TFormRevAna::AfficherSoldesPeriodes() {
  const auto texte = [this](int r, int c, const QString& t) {
    auto* item = new QTableWidgetItem(t);
    if (r > 0 && c > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    StringGridSoldes->setItem(r, c, item);
  };
  const char* const titres[] = {"Période", "Débit", "Crédit", "Solde"};
  for (int c = 0; c < 4; ++c) texte(0, c, titres[c]);
  for (int r = 1; r <= 5; ++r) {
    // Row 1 is the current exercise, shown as "N" or as the revision's end date when that differs
    // from the exercise's end. The next rows count back: r = 3 gives "N-2".
    texte(r, 0, r == 1 ? (DateFinN != FinExercice() ? QR(DateToStr(DateFinN)) : "N") : QString("N-%1").arg(r - 1));
    // The zeros keep the table complete when no section is selected, as the method then stops
    // before reading balances.
    for (int c = 1; c < 4; ++c) texte(r, c, "0");
  }
  const int l = LigneCourante();
  if (l < 0) return;
  const auto soldes = SoldesPeriodesRevAna(Liste.Sections[static_cast<size_t>(l)], FAnterieures);
  // Shifted by one both ways to skip the titles: soldes[2][0], the debit of N-2, goes to row 3,
  // column 1.
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 3; ++c)
      texte(r + 1, c + 1, QR(KELFormater::Nombre(soldes[static_cast<size_t>(r)][static_cast<size_t>(c)], ktcMonnetaire)));
}

void TFormRevAna::ActiverBoutonsModeGL(bool Actif) {
  for (QPushButton* b : {BitBtnSaisieEcr, BitBtnTrfNotes, BitBtnNotes, BitBtnEditionGL, BitBtnTransfertImputation,
                         BitBtnReviserSection, BitBtnSuperviser, BitBtnVisuEcr, BitBtnModifLib, BitBtnRechEcriture})
    b->setEnabled(Actif);
  ActionNotesPiece->setEnabled(Actif);
  // Account notes need, besides an active page, the function installed by
  // DefinirNotesCompteRevAna.
  ActionNotesCompte->setEnabled(Actif && NotesCompteRevAnaInstallees());
  CheckBoxAvance->setEnabled(Actif);
  if (!Actif) {
    BitBtnVoirFacture->setEnabled(false);
    BoutonGED->SetEnabled(false);
    // Unticking the box also hides the panel, through its toggled handler.
    CheckBoxAvance->setChecked(false);
  }
  // A past exercise or no posting: the grid greyed.
  DBGridMouvement->setStyleSheet(Actif ? QString() : QString("QTableWidget { background-color: #E2E2E2; }"));
}

void TFormRevAna::TrierMouvements(int Colonne) {
  // The document mark and the running balance are no sort keys; a click on their titles does
  // nothing.
  if (Colonne < 0 || Colonne >= NbColonnesGL || Colonne == glGed || Colonne == glSolde) return;
  // The same column reverses the direction, a new one starts ascending, as on the section grid.
  TriDescendantGL = Colonne == ChampTri ? !TriDescendantGL : false;
  ChampTri = Colonne;
  AppliquerTriMouvements();
  RemplirMouvements();
}

void TFormRevAna::AppliquerTriMouvements() {
  const int Colonne = ChampTri;
  const bool d = TriDescendantGL;
  // Puts every column in one comparable form: numbers and dates in the first half, text in the
  // second, the other half being constant. Text columns sort as text, so piece "10" comes before
  // "9". The default case is the currency.
  const auto cle = [Colonne](const TMouvementRevAna& m) -> std::pair<double, std::string> {
    switch (Colonne) {
      case glDate: return {m.Date, ""};
      case glDebit: return {m.DebPiv.EnDouble(), ""};
      case glCredit: return {m.CrePiv.EnDouble(), ""};
      case glDebitOrg: return {m.DebOrg.EnDouble(), ""};
      case glCreditOrg: return {m.CreOrg.EnDouble(), ""};
      case glTaux: return {m.Taux, ""};
      case glJournal: return {0, m.Jnl};
      case glPiece: return {0, m.Piece};
      case glFacture: return {0, m.Facture};
      case glCompte: return {0, m.Cpt};
      case glLibelle: return {0, m.Lib};
      default: return {0, m.Monnaie};
    }
  };
  std::stable_sort(Mouvements.begin(), Mouvements.end(), [&](const TMouvementRevAna& a, const TMouvementRevAna& b) {
    // The arguments are swapped for the descending order, so equal keys still compare false and
    // postings with the same key keep their order.
    return d ? cle(b) < cle(a) : cle(a) < cle(b);
  });
  const char* const titres[] = {"Date", "Journal", "Pièce", "Facture", "Compte", "Libellé", "Débit", "Crédit", "G.",
                                "Solde cumulé", "Devise", "Taux", "Débit org.", "Crédit org."};
  for (int c = 0; c < NbColonnesGL; ++c) {
    QTableWidgetItem* titre = DBGridMouvement->horizontalHeaderItem(c);
    // Each title is rebuilt from the plain name, so the mark of the former sort column goes away
    // and marks don't pile up.
    titre->setText(QString(titres[c]) + (c == Colonne ? (d ? " <" : " >") : ""));
    QFont f = titre->font();
    f.setBold(c == Colonne);
    titre->setFont(f);
  }
}

void TFormRevAna::TransfertImputation() {
  const int l = LigneCourante(), m = MouvementCourant();
  if (l < 0 || m < 0) return;
  // Section and fields are copied, as the reload after the transfer replaces the list.
  const TSectionRevAna s = Liste.Sections[static_cast<size_t>(l)];
  TFormTransfertAna f(this);
  f.FModeTranfert = mtMouvement;
  // The transfer of a posting is identified by the code of its entry line; the section codes tell
  // which part of it is moved.
  f.FCodeEcriture = Mouvements[static_cast<size_t>(m)].ECode;
  f.FNbNivAna = NivAna;
  f.FSectionNiv1 = s.N1, f.FSectionNiv2 = s.N2, f.FSectionNiv3 = s.N3;
  f.FLibSectNiv1 = LibNiv1, f.FLibSectNiv2 = LibNiv2, f.FLibSectNiv3 = LibNiv3;
  if (f.AfficherFeuille() != mrOk) return;
  ChargerSections();
  // Back on the origin while it keeps postings, else on the destination.
  int ligne = LigneSection(s.N1, s.N2, s.N3);
  // The origin is missing from the list once its last posting has gone; the section chosen in the
  // transfer window is then tried.
  if (ligne < 0) ligne = LigneSection(f.FRetourNiv1, f.FRetourNiv2, f.FRetourNiv3);
  if (ligne < 0) {
    KelMessageDlg::Afficher("La section n'existe pas !", mtError, mbOKSeul);
    return;
  }
  DBAdvGridSection->selectRow(ligne);
  RafraichirModeGL();
}

void TFormRevAna::TransfererNotes() {
  const int m = MouvementCourant();
  if (m < 0) return;
  // The message below comes after the call has returned, so an exception during the transfer
  // doesn't announce a success.
  TransfererNoteCalculeeRevAna(Mouvements[static_cast<size_t>(m)], CodeCollaborateur());
  KelMessageDlg::Afficher("Transfert terminé !", mtInformation, mbOKSeul);
}

void TFormRevAna::OuvrirNotesCompte() {
  const int m = MouvementCourant();
  if (m < 0 || !NotesCompteRevAnaInstallees()) return;
  // Copied, because the refresh after the notes are closed empties and reloads Mouvements while
  // the posting's code is still needed.
  const TMouvementRevAna v = Mouvements[static_cast<size_t>(m)];
  NotesCompte()(v.Cpt, Periode);
  RafraichirSurMouvement(v.ECode);
}

void TFormRevAna::OuvrirNotePiece() {
  const int m = MouvementCourant();
  if (m < 0) return;
  const TMouvementRevAna& v = Mouvements[static_cast<size_t>(m)];
  const bool piece = v.JnlType == "P";
  // In a journal of type "P" the note is opened on the entry's code, elsewhere on the line's, and
  // the flag passed beside it says which of the two it is.
  OuvrirNoteEcriture(piece ? v.EcCode : v.ECode, piece, false, nullptr, false, v.Cpt);
}

// Brings what depends on the selected posting up to date: the invoice and document buttons and,
// when the panel is open, the entry's lines. Without a posting the buttons are off and the
// document number is -1.
void TFormRevAna::ApresDeplacementMouvement() {
  const int m = MouvementCourant();
  const TMouvementRevAna* v = m >= 0 ? &Mouvements[static_cast<size_t>(m)] : nullptr;
  BitBtnVoirFacture->setEnabled(v && v->Ged);
  BoutonGED->SetEnabled(v && v->Ged);
  // A slip journal's document belongs to its line, any other's to the entry.
  BoutonGED->SetDaaId(v ? NumeroDocumentGED(v->JnlType == "B" ? v->EGed : v->EcGed) : -1);
  if (CheckBoxAvance->isChecked()) ChargerLignesEcriture();
}

// Fills the advanced panel for the selected posting. CodeEcriture remembers the entry already
// loaded: moving between two postings of one entry just changes the line selected, and setting it
// to 0 elsewhere forces a new reading.
void TFormRevAna::ChargerLignesEcriture() {
  const int m = MouvementCourant();
  if (m < 0) {
    CodeEcriture = 0;
    LignesEcriture.clear();
    DBGridEcriture->setRowCount(0);
    RemplirVentilation();
    return;
  }
  const TMouvementRevAna& v = Mouvements[static_cast<size_t>(m)];
  if (v.EcCode != CodeEcriture) {
    CodeEcriture = v.EcCode;
    LignesEcriture = ChargerLignesEcritureRevAna(CodeEcriture);
    const auto montant = [](Currency c) { return QR(KELFormater::Nombre(c, ktcMonnetaire)); };
    // Resizing the grid can move its current cell, and the handler would then read a split for
    // lines still being filled. The signals stay off until the table is complete.
    const QSignalBlocker blocage(DBGridEcriture);
    DBGridEcriture->setRowCount(static_cast<int>(LignesEcriture.size()));
    for (int r = 0; r < DBGridEcriture->rowCount(); ++r) {
      const TLigneEcritureRevAna& l = LignesEcriture[static_cast<size_t>(r)];
      // The day comes from the line, the month and year from the posting; the two-digit format
      // turns day 5 of month 3 into "05/03/".
      const QString textes[] = {QR(Format("%02.02d/%02.02d/%02.02d", l.Jour, v.Mois, v.Annee)), QR(v.Jnl), QR(l.Piece),
                                QR(l.Facture), QR(l.Cpt), QR(l.Lib), montant(l.DebPiv), montant(l.CrePiv),
                                QR(v.Monnaie), montant(l.DebOrg), montant(l.CreOrg)};
      for (int c = 0; c < NbColonnesEcr; ++c) {
        auto* item = new QTableWidgetItem(textes[c]);
        if (c == ecDebit || c == ecCredit || c == ecDebitOrg || c == ecCreditOrg)
          item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (c == ecDevise) item->setTextAlignment(Qt::AlignCenter);
        DBGridEcriture->setItem(r, c, item);
      }
    }
  }
  // The entry shown on the posting's own line, its split beside it.
  int ligne = 0;
  // If no line bears the posting's code, the first one is selected.
  for (size_t i = 0; i < LignesEcriture.size(); ++i)
    if (LignesEcriture[i].LeCode == v.ECode) ligne = static_cast<int>(i);
  {
    // The selection is made without a signal, since RemplirVentilation is called just after: the
    // split is read once, and also when the row hasn't changed.
    const QSignalBlocker blocage(DBGridEcriture);
    if (DBGridEcriture->rowCount() > 0) DBGridEcriture->selectRow(ligne);
  }
  RemplirVentilation();
}

// Reads the split of the line selected in the entry grid. Without a valid line the list is empty,
// which clears the table rather than leaving the split of another line.
void TFormRevAna::RemplirVentilation() {
  const int r = DBGridEcriture->currentRow();
  const bool ligne = r >= 0 && r < static_cast<int>(LignesEcriture.size());
  Ventilation = ligne ? ChargerVentilationLigneRevAna(LignesEcriture[static_cast<size_t>(r)].LeCode)
                      : std::vector<TVentilationRevAna>{};
  DBGridVentilAna->setRowCount(static_cast<int>(Ventilation.size()));
  for (int i = 0; i < DBGridVentilAna->rowCount(); ++i) {
    const TVentilationRevAna& v = Ventilation[static_cast<size_t>(i)];
    const QString textes[] = {QR(v.N1), QR(v.N2), QR(v.N3), QR(v.Lib), QR(KELFormater::Nombre(v.Montant, ktcMonnetaire))};
    for (int c = 0; c < 5; ++c) {
      auto* item = new QTableWidgetItem(textes[c]);
      if (c == 4) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      DBGridVentilAna->setItem(i, c, item);
    }
  }
}

// Used after a reload to get back to a section. When it has gone, the message is shown and the
// window returns to the list page, and false tells the caller not to refresh the ledger.
bool TFormRevAna::RetrouverSection(const std::string& N1, const std::string& N2, const std::string& N3) {
  const int ligne = LigneSection(N1, N2, N3);
  if (ligne < 0) {
    KelMessageDlg::Afficher("La section n'existe pas !", mtError, mbOKSeul);
    PageControl->setCurrentIndex(0);
    return false;
  }
  DBAdvGridSection->selectRow(ligne);
  return true;
}

// Reloads the ledger and goes back to the posting with this code. If it is no longer there, the
// first row chosen by RemplirMouvements stays selected.
void TFormRevAna::RafraichirSurMouvement(int ECode) {
  RafraichirModeGL();
  for (size_t i = 0; i < Mouvements.size(); ++i)
    if (Mouvements[i].ECode == ECode) {
      DBGridMouvement->selectRow(static_cast<int>(i));
      break;
    }
}

void TFormRevAna::VoirEcritureMouvement() {
  const int l = LigneCourante(), m = MouvementCourant();
  if (l < 0 || m < 0) return;
  // Section and posting are copied, as both lists are read again once the viewer has closed.
  const TSectionRevAna s = Liste.Sections[static_cast<size_t>(l)];
  const TMouvementRevAna v = Mouvements[static_cast<size_t>(m)];
  {
    // The reviewer may correct or delete the entry there, when the rights allow it.
    TFormVisuEcr visu(this);
    visu.SetGestion(true);
    visu.AfficherEcriture(v.EcCode, v.ECode);
    // The viewer closes without a result: it tells whether the entry was corrected or deleted.
    if (!visu.ModificationPossible()) return;
  }
  ChargerSections();
  if (RetrouverSection(s.N1, s.N2, s.N3)) RafraichirSurMouvement(v.ECode);
}

void TFormRevAna::ModifierLibelle() {
  const int m = MouvementCourant();
  if (m < 0) return;
  const TMouvementRevAna v = Mouvements[static_cast<size_t>(m)];
  TFormModifLibelle f(this);
  // The window receives one line code, that of the selected posting, with its present label as the
  // default text.
  f.ListeLeCodeSelect = {v.ECode};
  f.SetLibDefaut(v.Lib);
  // A slip journal's lines are changed one by one.
  f.SetCocheToutesLgnEcrDispo(v.JnlType != "B");
  f.AfficherFeuille();
  // Refreshes whatever the window's outcome, and the ledger alone: the list of sections is not
  // read again here.
  RafraichirSurMouvement(v.ECode);
}

void TFormRevAna::RechercherEcriture() {
  const int l = LigneCourante(), m = MouvementCourant();
  if (l < 0) return;
  const TSectionRevAna s = Liste.Sections[static_cast<size_t>(l)];
  // The search window is kept from one use to the next, which lets its currency choice carry over
  // to the amount computed below.
  if (!FRechercheSomme) FRechercheSomme = std::make_unique<TFormSelectionSomme>(this);
  Currency montant;
  if (m >= 0) {
    const TMouvementRevAna& v = Mouvements[static_cast<size_t>(m)];
    // The currency the search window was last left on decides which amount is looked for.
    montant = FRechercheSomme->RadioButtonEuro->isChecked() ? v.DebPiv - v.CrePiv : v.DebOrg - v.CreOrg;
  }
  FRechercheSomme->SetSomme(montant);
  FRechercheSomme->Lettrage = true;
  FRechercheSomme->Revision = true;
  FRechercheSomme->AfficherFeuille();
  // The search may have led to changes in the entries, so the sections are read again and the
  // ledger is refreshed if this one is still listed.
  ChargerSections();
  if (RetrouverSection(s.N1, s.N2, s.N3)) RafraichirModeGL();
}

void TFormRevAna::VoirFacture(bool Enfonce) {
  if (!Enfonce) {
    // Destroys the navigator when the button comes up, including when done releases it at closing.
    VoirFactures.reset();
    return;
  }
  try {
    VoirFactures = std::make_unique<TPaniere>(false, -1);
  } catch (const std::exception& e) {
    // The button is released without a signal, as otherwise toggled would call this method again
    // from within the failure. It then shows that no navigator is open.
    const QSignalBlocker blocage(BitBtnVoirFacture);
    BitBtnVoirFacture->setChecked(false);
    KelMessageDlg::Afficher(e.what(), mtError, mbOKSeul);
    return;
  }
  VoirFactures->AfficherBarreFermer(true);
  VoirFactures->PremierPlan(true);
  // Without a document the number is -1; it is brought up to 0 for the navigator.
  VoirFactures->ModeVisualisateur(true, std::max(0, BoutonGED->DaaId()));
}

// Moves the selection by Sens and stops at the ends: with 5 sections and the last one selected
// (row 4), "next" gives 4 again and nothing is reloaded.
void TFormRevAna::NaviguerSection(int Sens) {
  const int n = DBAdvGridSection->rowCount();
  if (n == 0) return;
  const int l = std::max(0, LigneCourante());
  const int cible = Sens == -2 ? 0 : Sens == 2 ? n - 1 : std::clamp(l + Sens, 0, n - 1);
  // Without a selection l is only assumed to be 0, so row 0 must still be selected even though the
  // target equals it.
  if (cible == l && LigneCourante() >= 0) return;
  DBAdvGridSection->selectRow(cible);
  // Selecting a section row doesn't load its postings by itself, so the ledger page has to be
  // refreshed here.
  if (PageControl->currentIndex() == 1) RafraichirModeGL();
}

}  // namespace kel
