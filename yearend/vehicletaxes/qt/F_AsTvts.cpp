/*
 * Runs the company-vehicle tax window: a grid over the TVTS table, filtered by tab and radio
 * groups, from which the user opens the records, the settings, the computation, the prints, the
 * calculation forms and the year-end entry. FEtat holds the periods and account roots that these
 * actions share, so InitialiserPeriodes must have filled it first; showEvent sees to that. The
 * computation, the statements, the forms and the entry creation set the filters back and rebuild
 * the grid before they run. ModeModif records that vehicles or settings were opened, and done
 * turns it into a question on closing.
 */
#include "yearend/vehicletaxes/qt/F_AsTvts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>

#include <set>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

#include "assets/yearend/OutilsCloture.h"
#include "booklet/qt/U_FormModifEtatDetail.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/LancementProgrammes.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "reports/U_Composants.h"
#include "reports/U_ImpressionVRE.h"
#include "reports/ui/U_FenetreModification.h"
#include "reports/ui/U_FormPrev.h"
#include "reports/ui/U_Previsualisation.h"
#include "ui/qt/KELFormes.h"
#include "yearend/vehicletaxes/OutilsTVTS.h"
#include "yearend/vehicletaxes/TarifsTVTS.h"
#include "yearend/vehicletaxes/qt/F_AsCalculeTvts.h"
#include "yearend/vehicletaxes/qt/F_AsParamTvts.h"
#include "yearend/vehicletaxes/qt/F_AsSaisieTsvr.h"
#include "yearend/vehicletaxes/qt/F_AsSaisieTvts.h"
#include "yearend/vehicletaxes/qt/F_AsTarifTvts.h"
#include "yearend/vehicletaxes/qt/F_EditionAsTvtsCalcul.h"
#include "yearend/vehicletaxes/qt/F_EditionAsTvtsListe.h"
#include "yearend/vehicletaxes/qt/ModelesCerfaTVTS.h"
#include "ui/qt/ExecuterActionFenetre.h"

namespace kel {

namespace {

// The text must be UTF-8, because fromStdString decodes it as such.
QString Q(const std::string& S) { return QString::fromStdString(S); }
// Folds the ways a date can be absent into 0, the value RemplirGrille tests for. A null field
// gives 0, and so does a value under one whole day: 0.5 is a time without a date and returns 0,
// while 45000.25 comes back unchanged.
TDateTime DateChamp(const TField& F) {
  if (F.IsNull()) return 0;
  const TDateTime d = F.AsDateTime();
  return d < 1 ? 0 : d;
}

}  // namespace

// Builds the whole window in code. The widgets belong to their Qt parents, while the page-edit
// window and the two previews belong to the unique_ptr members. Nearly every action goes through
// ExecuterActionAvertie, so that a failure inside a slot does not escape into Qt's event loop.
TFormAsTvts::TFormAsTvts(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormAsTvts");
  auto* principal = new QVBoxLayout(this);
  TabControl = new QTabBar(this);
  TabControl->setObjectName("TabControl");
  TabControl->addTab(QString::fromUtf8("Taxe véhicule de tourisme"));
  TabControl->addTab(QString::fromUtf8("Taxe à l'essieu"));
  principal->addWidget(TabControl);
  DBGridTVTS = new QTableWidget(0, 10, this);
  DBGridTVTS->setObjectName("DBGridTVTS");
  DBGridTVTS->setHorizontalHeaderLabels({"Immatriculation", "Marque", QString::fromUtf8("Date début"), "Date Fin", "Puissance", "CO2",
                                         "Essieu", "Poids", "Organisme", "Kms"});
  // Cells are read-only: a vehicle is changed through the record window that GererVehicules opens.
  DBGridTVTS->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGridTVTS->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Without this policy Qt does not emit customContextMenuRequested, and the grid's popup menu
  // would not open.
  DBGridTVTS->setContextMenuPolicy(Qt::CustomContextMenu);
  principal->addWidget(DBGridTVTS);

  auto* filtres = new QGroupBox(QString::fromUtf8("Filtres écran"), this);
  auto* lf = new QHBoxLayout(filtres);
  // Builds one exclusive filter group. Ids follow the order of the items from 0, so checkedId is
  // the position that Filtres hands on: in the second group "Europ. WLTP" is 2. Reordering the
  // items changes what each id means to VehiculeDansFiltres. Boite, when given, receives the box
  // so that TabControlChange can show or hide it.
  const auto groupe = [&](const char* Nom, std::initializer_list<const char*> Items, QGroupBox** Boite) {
    auto* g = new QGroupBox(filtres);
    g->setObjectName(Nom);
    auto* l = new QVBoxLayout(g);
    auto* b = new QButtonGroup(g);
    b->setObjectName(Nom);
    int id = 0;
    for (const char* i : Items) {
      auto* r = new QRadioButton(QString::fromUtf8(i), g);
      b->addButton(r, id++);
      l->addWidget(r);
    }
    b->button(0)->setChecked(true);
    lf->addWidget(g);
    if (Boite) *Boite = g;
    // idClicked comes from a user's click and not from setChecked, so resetting the filters in
    // code does not rebuild the grid by itself.
    connect(b, &QButtonGroup::idClicked, this, [this] { ExecuterActionAvertie([this] { AppliquerFiltres(); }); });
    return b;
  };
  RadioGroupAffichage1 = groupe("RadioGroupAffichage1", {"Tous", "Loués", "Possédés"}, nullptr);
  RadioGroupAffichage2Tourisme =
      groupe("RadioGroupAffichage2Tourisme", {"Tous", "Européenne", "Europ. WLTP", "Nationale"}, &GroupBoxAffichage2Tourisme);
  RadioGroupAffichage2Marchandise = groupe("RadioGroupAffichage2Marchandise",
                                           {"Tous", "Véhicule isolé", "Ensemble", "Remorque"}, &GroupBoxAffichage2Marchandise);
  RadioGroupAffichage3 = groupe("RadioGroupAffichage3", {"Tous", "Salariés", "Entreprise"}, nullptr);
  principal->addWidget(filtres);

  PopupMenuGrille = new QMenu(this);
  MenuItemGestionVehicules = PopupMenuGrille->addAction(QString::fromUtf8("Gestion véhicules..."));
  MenuItemParametres = PopupMenuGrille->addAction(QString::fromUtf8("Paramètres..."));
  MenuItemCalculer = PopupMenuGrille->addAction("Calculer");
  // A scroll area reports the position in its viewport's coordinates, so it is the viewport that
  // maps it to the screen; mapping from the grid itself would shift the menu by the headers.
  connect(DBGridTVTS, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& P) { PopupMenuGrille->popup(DBGridTVTS->viewport()->mapToGlobal(P)); });
  connect(MenuItemGestionVehicules, &QAction::triggered, this, [this] { ExecuterActionAvertie([this] { GererVehicules(); }); });
  connect(DBGridTVTS, &QTableWidget::cellDoubleClicked, this, [this] { ExecuterActionAvertie([this] { GererVehicules(); }); });
  connect(MenuItemParametres, &QAction::triggered, this, [this] { ExecuterActionAvertie([this] { Parametres(); }); });
  connect(MenuItemCalculer, &QAction::triggered, this, [this] { ExecuterActionAvertie([this] { Calculer(); }); });

  BitBtnParametre = new QPushButton(QString::fromUtf8("&Paramètres..."), this);
  BitBtnParametre->setObjectName("BitBtnParametre");
  BitBtnCalculer = new QPushButton("&Calculer...", this);
  BitBtnCalculer->setObjectName("BitBtnCalculer");
  BitBtnVisuEcr = new QPushButton(QString::fromUtf8("&Visu. écr..."), this);
  BitBtnVisuEcr->setObjectName("BitBtnVisuEcr");
  BitBtnVisuEcr->setToolTip(QString::fromUtf8("Visualiser l'écriture crée par l'assistant"));
  BitBtnSupprimerEcriture = new QPushButton(QString::fromUtf8("S&uppr. écr."), this);
  BitBtnSupprimerEcriture->setObjectName("BitBtnSupprimerEcriture");
  CBoutonListeEcritures = new QPushButton("&Ecriture", this);
  CBoutonListeEcritures->setObjectName("CBoutonListeEcritures");
  PopupMenuGeneration = new QMenu(this);
  MenuItemCreationEcr = PopupMenuGeneration->addAction(QString::fromUtf8("&Créer les écritures..."));
  MenuItemCreerExtraComptable = PopupMenuGeneration->addAction(QString::fromUtf8("Créer extra comptable..."));
  MenuItemRapprochementEcr = PopupMenuGeneration->addAction("&Rapprochement...");
  CBoutonListeEcritures->setMenu(PopupMenuGeneration);
  BitBtnEdition = new QPushButton("Editions...", this);
  BitBtnEdition->setObjectName("BitBtnEdition");
  PopupMenuEdition = new QMenu(this);
  Listedesvehicules = PopupMenuEdition->addAction(QString::fromUtf8("Liste des véhicules TVS"));
  Listedetaillee = PopupMenuEdition->addAction(QString::fromUtf8("Liste détaillée des véhicules TVS"));
  ListeVehMarch = PopupMenuEdition->addAction(QString::fromUtf8("Liste des véhicules marchandises"));
  ListeDetailsVehMarch = PopupMenuEdition->addAction(QString::fromUtf8("Liste détaillée des veh marchandises"));
  PopupMenuEdition->addSeparator();
  CalculTVTSpayer = PopupMenuEdition->addAction(QString::fromUtf8("TVS à payer"));
  Detaildesvehicules = PopupMenuEdition->addAction(QString::fromUtf8("Détail TVS à payer"));
  CalculTaxeEssieuApayer = PopupMenuEdition->addAction(QString::fromUtf8("Taxe à l'essieu à payer"));
  DetailTaxeEssieuApayer = PopupMenuEdition->addAction(QString::fromUtf8("Détail Taxe à l'essieu à payer"));
  PopupMenuEdition->addSeparator();
  CERFATVTS = PopupMenuEdition->addAction(QString::fromUtf8("Fiche d'aide au calcul 2857-2858 / N"));
  CERFATVTN1 = PopupMenuEdition->addAction(QString::fromUtf8("Fiche d'aide au calcul 2857-2858 / N+1"));
  EtatTaxeEssieuN = PopupMenuEdition->addAction(QString::fromUtf8("Fiche d'aide au calcul 2856 / N"));
  EtatTaxeEssieuN1 = PopupMenuEdition->addAction(QString::fromUtf8("Fiche d'aide au calcul 2856 / N + 1"));
  connect(CERFATVTS, &QAction::triggered, this, [this] { ExecuterActionAvertie([this] { CERFATVTSClick(); }); });
  connect(CERFATVTN1, &QAction::triggered, this, [this] { ExecuterActionAvertie([this] { CERFATVTN1Click(); }); });
  connect(EtatTaxeEssieuN, &QAction::triggered, this, [this] { ExecuterActionAvertie([this] { EtatTaxeEssieuNClick(); }); });
  connect(EtatTaxeEssieuN1, &QAction::triggered, this, [this] { ExecuterActionAvertie([this] { EtatTaxeEssieuN1Click(); }); });
  BitBtnEdition->setMenu(PopupMenuEdition);
  // The two previews of the forms share the page-edit window, whose closing asks.
  FModificationFDP = std::make_unique<TModificationFDP>();
  FModificationFDP->Feuille().FermeOp = foDemander;
  // Capturing Bouton by reference holds because the action runs before ExecuterActionAvertie
  // returns.
  FModificationFDP->Feuille().SurClickBoutons = [this](TCBouton& Bouton) {
    ExecuterActionAvertie([this, &Bouton] { ModificationFDPSurClickBoutons(Bouton); });
  };
  FPrevisualisation = std::make_unique<TPrevisualisation>();
  FPrevisualisationEssieux = std::make_unique<TPrevisualisation>();
  // Both previews hold a plain pointer to the one page-edit window. That window is declared before
  // them in the class, so it is destroyed after them and the pointer does not dangle.
  for (TPrevisualisation* p : {FPrevisualisation.get(), FPrevisualisationEssieux.get()}) {
    p->Pagination = false;
    TFormPrev& m = p->Moniteur();
    m.NumPremierEtatPagine = 0;
    m.ModeInteraction = false;
    m.AfficherMessage = false;
    m.FenetreFDP = FModificationFDP.get();
  }
  // Each preview has its own handler because the two forms number their fields from different page
  // sets, FPagesTVTS here and FPagesTE for the axle tax.
  FPrevisualisation->Moniteur().SurApresChargementEtat = [this](TFormPrev& M) { PrevisualisationSurApresChargementEtat(M); };
  FPrevisualisationEssieux->Moniteur().SurApresChargementEtat = [this](TFormPrev& M) {
    PrevisualisationEssieuxSurApresChargementEtat(M);
  };
  MontrerApercu = [](TPrevisualisation& P) {
    P.SetZoom(-1);
    P.SetWindowState(Qt::WindowMaximized);
    P.Previsualiser();
  };
  connect(Listedesvehicules, &QAction::triggered, this, [this] { ExecuterActionAvertie([this] { ImprimerListe(false, false); }); });
  connect(Listedetaillee, &QAction::triggered, this, [this] { ExecuterActionAvertie([this] { ImprimerListe(false, true); }); });
  connect(ListeVehMarch, &QAction::triggered, this, [this] { ExecuterActionAvertie([this] { ImprimerListe(true, false); }); });
  connect(ListeDetailsVehMarch, &QAction::triggered, this, [this] { ExecuterActionAvertie([this] { ImprimerListe(true, true); }); });
  connect(CalculTVTSpayer, &QAction::triggered, this, [this] { ExecuterActionAvertie([this] { ImprimerCalcul(false, false); }); });
  connect(Detaildesvehicules, &QAction::triggered, this, [this] { ExecuterActionAvertie([this] { ImprimerCalcul(false, true); }); });
  connect(CalculTaxeEssieuApayer, &QAction::triggered, this, [this] { ExecuterActionAvertie([this] { ImprimerCalcul(true, false); }); });
  connect(DetailTaxeEssieuApayer, &QAction::triggered, this, [this] { ExecuterActionAvertie([this] { ImprimerCalcul(true, true); }); });
  BitBtnFermer = new QPushButton("&Fermer", this);
  BitBtnFermer->setObjectName("BitBtnFermer");
  BitBtnVehicules = new QPushButton(QString::fromUtf8("&Véhicule de tourisme..."), this);
  BitBtnVehicules->setObjectName("BitBtnVehicules");
  BitBtnVehicules->setAutoDefault(false);
  connect(BitBtnVehicules, &QPushButton::clicked, this, [this] { ExecuterActionAvertie([this] { GererVehicules(); }); });
  // Push buttons in a Qt dialog are auto-default, so Enter pressed in the grid would otherwise
  // click one of them.
  for (QPushButton* b :
       {BitBtnParametre, BitBtnCalculer, BitBtnVisuEcr, BitBtnSupprimerEcriture, CBoutonListeEcritures, BitBtnEdition, BitBtnFermer})
    b->setAutoDefault(false);
  // Connected only now because adding the first tab already emits currentChanged, at a time when
  // the grid and the filter groups did not exist yet.
  connect(TabControl, &QTabBar::currentChanged, this, [this] { ExecuterActionAvertie([this] { TabControlChange(); }); });
  connect(BitBtnParametre, &QPushButton::clicked, this, [this] { ExecuterActionAvertie([this] { Parametres(); }); });
  connect(BitBtnCalculer, &QPushButton::clicked, this, [this] { ExecuterActionAvertie([this] { Calculer(); }); });
  connect(BitBtnVisuEcr, &QPushButton::clicked, this, [this] { ExecuterActionAvertie([this] { VisualiserEcriture(); }); });
  connect(BitBtnSupprimerEcriture, &QPushButton::clicked, this, [this] { ExecuterActionAvertie([this] { SupprimerEcriture(); }); });
  // Only this full creation clears ModeModif, and only when the run succeeded. The
  // extra-accounting and reconciliation actions below leave the flag as it is, so closing can
  // still ask.
  connect(MenuItemCreationEcr, &QAction::triggered, this, [this] {
    if (ExecuterActionAvertie([this] { CreerEcritures(true, true, false); })) ModeModif = false;
  });
  connect(MenuItemCreerExtraComptable, &QAction::triggered, this, [this] { ExecuterActionAvertie([this] { CreerEcritures(false, true, false); }); });
  connect(MenuItemRapprochementEcr, &QAction::triggered, this, [this] { ExecuterActionAvertie([this] { CreerEcritures(true, true, true); }); });
  // Goes through done, like Qt's own handling of Escape, so the question about creating the entry
  // is asked on either way out.
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  auto* boutons = new QHBoxLayout;
  for (QPushButton* b :
       {BitBtnVehicules, BitBtnParametre, BitBtnCalculer, CBoutonListeEcritures, BitBtnVisuEcr, BitBtnSupprimerEcriture, BitBtnEdition})
    boutons->addWidget(b);
  boutons->addStretch();
  boutons->addWidget(BitBtnFermer);
  principal->addLayout(boutons);
  LabelAccesFicheTechnique = new QLabel(QString::fromUtf8("<a href=\"fiche\">Accéder à la fiche de synthèse</a>"), this);
  LabelAccesFicheTechnique->setObjectName("LabelAccesFicheTechnique");
  principal->addWidget(LabelAccesFicheTechnique);
  connect(LabelAccesFicheTechnique, &QLabel::linkActivated, this, [] { OuvrirApercuDocumentPublic("LEDGORA_TVS 2025.PDF"); });
  resize(900, 520);
  ApresCreation();
}

// Defined here, where the preview and page-edit types are complete. The header only
// forward-declares them, and a unique_ptr cannot delete an incomplete type.
TFormAsTvts::~TFormAsTvts() = default;

int TFormAsTvts::ShowModal() { return ExecuterModal(*this); }

// The order matters: the periods come first because the later actions read FEtat, then the button
// states, then the tab, which fills the grid. A step that throws skips the ones after it.
void TFormAsTvts::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  ExecuterActionAvertie([this] {
    BitBtnParametre->setVisible(AutoriserFonction("RPGO"));
    setWindowTitle(Q("Taxe sur les véhicules à payer au " + DateToStr(DateRevision())));
    InitialiserPeriodes();
    ActualiserBoutons();
    TabControlChange();
    CompleterClassesPolluants();
    // The first vehicle, on its first column, under the keyboard.
    DBGridTVTS->setFocus();
  });
}

// Replaces the whole of FEtat, periods and account roots together. That is also how a form run
// undoes the changes it made to the periods, so nothing that must last may be kept in FEtat alone.
void TFormAsTvts::InitialiserPeriodes() { FEtat = InitialiserPeriodesTVTS(false); }

// Tab 1 is the axle tax and shows axles and weight (columns 6 and 7); tab 0 shows power and CO2 (4
// and 5). The columns are switched before AppliquerFiltres because the width of the make column is
// computed from the visible ones.
void TFormAsTvts::TabControlChange() {
  const bool essieu = TabControl->currentIndex() == 1;
  GroupBoxAffichage2Tourisme->setVisible(!essieu);
  GroupBoxAffichage2Marchandise->setVisible(essieu);
  FiltresATous(true);
  BitBtnCalculer->setText("&Calculer...");
  BitBtnVehicules->setText(essieu ? QString::fromUtf8("&Véhicule de marchandises...") : QString::fromUtf8("&Véhicule de tourisme..."));
  DBGridTVTS->setColumnHidden(4, essieu);
  DBGridTVTS->setColumnHidden(5, essieu);
  DBGridTVTS->setColumnHidden(6, !essieu);
  DBGridTVTS->setColumnHidden(7, !essieu);
  AppliquerFiltres();
}

// Sets the groups back to their first item. With Marchandise false the goods category filter keeps
// its choice, while the two groups common to both tabs are still reset. The grid does not follow
// on its own: the caller must call AppliquerFiltres afterwards.
void TFormAsTvts::FiltresATous(bool Marchandise) {
  for (QButtonGroup* g : {RadioGroupAffichage1, RadioGroupAffichage2Tourisme, RadioGroupAffichage3}) g->button(0)->setChecked(true);
  if (Marchandise) RadioGroupAffichage2Marchandise->button(0)->setChecked(true);
}

TFiltresTVTS TFormAsTvts::Filtres() const {
  TFiltresTVTS f;
  f.Affichage1 = RadioGroupAffichage1->checkedId();
  f.Affichage2Tourisme = RadioGroupAffichage2Tourisme->checkedId();
  f.Affichage2Marchandise = RadioGroupAffichage2Marchandise->checkedId();
  f.Affichage3 = RadioGroupAffichage3->checkedId();
  return f;
}

void TFormAsTvts::AppliquerFiltres() {
  RemplirGrille();
  AjusterLargeurColonnes();
}

// Gives the make column what is left after the other visible columns, the scroll bar and a margin
// of about one menu line. With a grid of 800, 19 for the bar, 18 for the margin and 500 for the
// other columns, it gets 263. With 780 for the others the remainder is -17, and the floor of 50
// applies.
void TFormAsTvts::AjusterLargeurColonnes() {
  const int colonneMarque = 1;
  int autres = 0;
  for (int c = 0; c < DBGridTVTS->columnCount(); ++c)
    if (c != colonneMarque && !DBGridTVTS->isColumnHidden(c)) autres += DBGridTVTS->columnWidth(c);
  const int barre = DBGridTVTS->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, DBGridTVTS) + 2;
  const int menu = fontMetrics().height() + 2 * style()->pixelMetric(QStyle::PM_MenuBarVMargin, nullptr, this) + 2;
  DBGridTVTS->setColumnWidth(colonneMarque, std::max(50, DBGridTVTS->width() - barre - menu - autres));
}

// Keeps the make column filling the grid as the window changes size; Qt would leave the column
// widths as they were.
void TFormAsTvts::resizeEvent(QResizeEvent* Event) {
  TFicheBDD::resizeEvent(Event);
  AjusterLargeurColonnes();
}

// Works in two passes: the filters first select vehicle codes from VehiculesTVTS, then the table
// is read in code order and only the rows with those codes are shown. Filters and tab are thus
// judged on the vehicle records, while the cells come straight from the fields.
void TFormAsTvts::RemplirGrille() {
  const bool essieu = TabControl->currentIndex() == 1;
  DBGridTVTS->setRowCount(0);
  const TFiltresTVTS filtres = Filtres();
  std::set<int32_t> affiches;
  for (const TFicheVehiculeTVTS& v : VehiculesTVTS(essieu))
    if (VehiculeDansFiltres(v, essieu, filtres)) affiches.insert(v.Code);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT * FROM TVTS ORDER BY TVTS_CODE");
  for (; !q->Eof(); q->Next()) {
    if (affiches.count(q->FieldByName("TVTS_CODE").AsInteger()) == 0) continue;
    // The earliest entry and the latest exit of the five pairs.
    TDateTime debut = DateChamp(q->FieldByName("TVTS_ENT1")), fin = DateChamp(q->FieldByName("TVTS_SOR1"));
    // An empty date is 0 and must be skipped, or it would count as the earliest entry. With
    // entries 45000, empty and 44900, debut becomes 44900; with exits 45100 and empty, fin stays
    // 45100.
    for (int i = 2; i <= 5; ++i) {
      const TDateTime e = DateChamp(q->FieldByName(Format("TVTS_ENT%d", i)));
      const TDateTime s = DateChamp(q->FieldByName(Format("TVTS_SOR%d", i)));
      if (e != 0 && e < debut) debut = e;
      if (s != 0 && s > fin) fin = s;
    }
    const int r = DBGridTVTS->rowCount();
    DBGridTVTS->insertRow(r);
    const auto texte = [&](int Colonne, const QString& T) { DBGridTVTS->setItem(r, Colonne, new QTableWidgetItem(T)); };
    const auto champ = [&](const char* C) { return Q(q->FieldByName(C).AsString()); };
    texte(0, champ("TVTS_IMMAT"));
    // The code travels with the row in column 0, where GererVehicules reads it back. The item has
    // to exist first, so this follows the call that creates it.
    DBGridTVTS->item(r, 0)->setData(Qt::UserRole, q->FieldByName("TVTS_CODE").AsInteger());
    texte(1, champ("TVTS_MARQUE"));
    texte(2, debut == 0 ? QString() : Q(DateToStr(debut)));
    texte(3, fin == 0 ? QString() : Q(DateToStr(fin)));
    texte(4, champ("TVTS_PUISSANCE"));
    texte(5, champ("TVTS_CO2"));
    texte(6, champ("TVTS_ESSIEUX"));
    texte(7, champ("TVTS_POIDS"));
    texte(8, champ("TVTS_ORGANISME"));
    texte(9, champ("TVTS_KMS"));
  }
  // A filled grid always gets a current row, the first; an empty one has none, and GererVehicules
  // then passes code 0.
  if (DBGridTVTS->rowCount() > 0) DBGridTVTS->setCurrentCell(0, 0);
}

// Must be called again after anything that adds or removes vehicles or the entry. The vehicle
// count covers the whole table, not the current tab or filters, so Calculer can be enabled over an
// empty grid and makes its own check.
void TFormAsTvts::ActualiserBoutons() {
  const bool vehicules = KELBdd::CompterNbEnregTable("DB_D_REVISION", "TVTS") > 0;
  BitBtnCalculer->setEnabled(vehicules);
  MenuItemCalculer->setEnabled(vehicules);
  // The prints need a vehicle as well.
  BitBtnEdition->setEnabled(vehicules);
  const bool ecriture = EcritureTVTS() > 0;
  BitBtnSupprimerEcriture->setEnabled(ecriture);
  BitBtnVisuEcr->setEnabled(ecriture);
}

// The empty-grid test comes before the filters are reset, so a filter that hides all the vehicles
// also ends here with the message. The computation then runs before the result window is built,
// and that window receives the account roots of both taxes whichever tab is shown.
void TFormAsTvts::Calculer() {
  // The vehicles of the tab, as its filters show them.
  if (DBGridTVTS->rowCount() == 0) {
    KelMessageDlg::Afficher("Pas de véhicule pour la période!", mtInformation, mbOKSeul);
    return;
  }
  // The computation covers every vehicle: the passenger-side filters go back to "Tous".
  FiltresATous(false);
  AppliquerFiltres();
  LancerCalculTVTS(FEtat.Periodes, true);
  TFormAsCalculeTvts f(this);
  f.SetComptesRacineMarchandises(FEtat.Racines.Marchandises);
  f.SetComptesRacineTourisme(FEtat.Racines.Tourisme);
  f.ShowModal();
}

void TFormAsTvts::GererVehicules() {
  const int ligne = DBGridTVTS->currentRow();
  // Read before the record window opens, since the rebuild below destroys the items. 0 stands for
  // no current row.
  const int32_t code = ligne >= 0 && DBGridTVTS->item(ligne, 0) ? DBGridTVTS->item(ligne, 0)->data(Qt::UserRole).toInt() : 0;
  if (TabControl->currentIndex() == 1) {
    TFormAsSaisieTsvr f(this);
    f.Vehicule = code;
    f.AfficherFeuille();
  } else {
    TFormAsSaisieTvts f(this);
    f.Vehicule = code;
    f.AfficherFeuille();
  }
  // The grid refreshed stays on the vehicle the user was on, when it is still there.
  const int colonne = std::max(0, DBGridTVTS->currentColumn());
  // RemplirGrille is called directly, so the filters chosen by the user stay in place.
  RemplirGrille();
  // Looks the code up again because the row number may have changed. If the vehicle was deleted or
  // no longer passes the filters, the grid stays on the first row, where RemplirGrille left it.
  for (int r = 0; r < DBGridTVTS->rowCount(); ++r)
    if (DBGridTVTS->item(r, 0) && DBGridTVTS->item(r, 0)->data(Qt::UserRole).toInt() == code && code != 0) {
      DBGridTVTS->setCurrentCell(r, colonne);
      break;
    }
  ActualiserBoutons();
  // Set whenever the record window has been opened, whether or not something was changed in it.
  ModeModif = true;
}

bool TFormAsTvts::ExisteVehiculeMarchandise() {
  return !KELBdd::CreerRequete("DB_D_REVISION", "SELECT * FROM TVTS WHERE (TVTS_MARCHANDISE = " + tvts::LitBool(true) + ")")->Eof();
}

// Returns without a message when there is nothing to list. The goods list is a class derived from
// the passenger one, so both are filled and previewed through the same pointer; when Charger
// returns false no preview opens.
void TFormAsTvts::ImprimerListe(bool Marchandise, bool Detaillee) {
  if (KELBdd::CompterNbEnregTable("DB_D_REVISION", "TVTS") == 0) return;
  if (Marchandise && !ExisteVehiculeMarchandise()) return;
  std::unique_ptr<TFormEditionAsTvtsListe> f =
      Marchandise ? std::make_unique<TFormEditionAsTsvrListe>(this) : std::make_unique<TFormEditionAsTvtsListe>(this);
  f->FListDetaillee = Detaillee;
  if (f->Charger()) f->PrevisualiserModal();
}

// The computation comes before Charger so that the statement is built on fresh figures. The amount
// already booked is looked up under the account roots of the tax being printed, goods or
// passenger.
void TFormAsTvts::ImprimerCalcul(bool Essieu, bool Detail) {
  if (KELBdd::CompterNbEnregTable("DB_D_REVISION", "TVTS") == 0) return;
  // The statements cover every vehicle: the passenger-side filters go back to "Tous".
  FiltresATous(false);
  AppliquerFiltres();
  LancerCalculTVTS(FEtat.Periodes, true);
  TFormEditionAsTvtsCalcul f(this, Essieu);
  f.FAffDetail = Detail;
  f.FDejaPayer = DejaComptabiliseTVTS(Essieu ? FEtat.Racines.Marchandises : FEtat.Racines.Tourisme);
  if (f.Charger()) f.PrevisualiserModal();
}

void TFormAsTvts::CERFATVTSClick() { ApercuCerfa(false); }
void TFormAsTvts::EtatTaxeEssieuNClick() { ApercuCerfa(true); }
void TFormAsTvts::CERFATVTN1Click() { ApercuCerfaN1(false); }
void TFormAsTvts::EtatTaxeEssieuN1Click() { ApercuCerfaN1(true); }

// Common path of the four form actions. It changes FEtat.Periodes for the run and restores it at
// the end, on an exception too. The pages and the year stay in members because the preview's load
// handlers and the page-edit buttons read them later.
void TFormAsTvts::ApercuCerfa(bool Essieu) {
  // Clears CerfaNp1 on every way out, early returns and exceptions included; a flag left set would
  // make the next year N run keep the period end it finds.
  struct TFinDeRun {
    bool& Np1;
    ~TFinDeRun() { Np1 = false; }
  } fin{CerfaNp1};
  if (KELBdd::CompterNbEnregTable("DB_D_REVISION", "TVTS") == 0) return;
  if (Essieu && !ExisteVehiculeMarchandise()) return;
  FiltresATous(false);
  AppliquerFiltres();
  TPeriodesTVTS& per = FEtat.Periodes;
  // Year N is the calendar year in which the exercise starts: one running from 1 July 2024 to 30
  // June 2025 gives 2024. An N+1 run keeps the end that ApercuCerfaN1 has already shifted.
  if (!CerfaNp1) per.Fin1 = tvts::TrenteEtUnDecembre(tvts::AnneeDe(DebutExercice()));
  per.DateRevTravail = per.Fin1;
  try {
    LancerCalculTVTS(per, true);
    // Without computed rows no preview is shown, but the periods are still restored below.
    if (KELBdd::CompterNbEnregTable(DataModuleBDDCommun().DatabaseTEMP(), "TMP_TVTS") > 0) {
      CreerEntetesCerfa(Essieu);
      // Kept now because the periods are reset when the run ends, while the page-edit buttons
      // still need the form's year.
      FAnneeCerfa = tvts::AnneeDe(per.Fin1);
      const TDateTime debut = EncodeDate(static_cast<uint16_t>(FAnneeCerfa), 1, 1);
      const std::string repertoire = RepertoireModelesCerfaTVTS(Essieu, ParametrageCommun().RepEtat);
      std::vector<TDocumentCerfa> documents;
      if (Essieu) {
        FPagesTE = RemplirCerfaTE(debut);
        documents = DocumentsCerfaTE(FPagesTE, repertoire);
      } else {
        FPagesTVTS = RemplirCerfaTVTS(debut);
        documents = DocumentsCerfaTVTS(FPagesTVTS, repertoire);
      }
      TPrevisualisation& p = Essieu ? *FPrevisualisationEssieux : *FPrevisualisation;
      // The preview objects live as long as the window, so the pages of an earlier run are emptied
      // first; otherwise the new ones would be added behind them and the page numbers would no
      // longer match.
      p.ViderListeEtats();
      p.ListeEtats().clear();
      p.NomEtats().clear();
      for (const TDocumentCerfa& d : documents) p.AjouterEtat(d.Libelle, TexteDocumentCerfaTVTS(d));
      MontrerApercu(p);
    }
  } catch (...) {
    // The periods are put back before the exception goes on to the caller, so a failed run does
    // not leave the next computation on the form's dates.
    InitialiserPeriodes();
    throw;
  }
  InitialiserPeriodes();
}

// Shifts the periods one step before running the common path. With a second period, that one
// becomes the first and the third becomes the second. Without one, the year after Fin1 is taken
// whole: a Fin1 in 2024 gives a first period starting on 1 January 2025.
void TFormAsTvts::ApercuCerfaN1(bool Essieu) {
  TPeriodesTVTS& per = FEtat.Periodes;
  int32_t annee;
  if (per.Deb2 != 0) {
    per.Deb1 = per.Deb2;
    annee = tvts::AnneeDe(per.Fin2);
  } else {
    annee = tvts::AnneeDe(per.Fin1) + 1;
    per.Deb1 = EncodeDate(static_cast<uint16_t>(annee), 1, 1);
  }
  per.Fin1 = tvts::TrenteEtUnDecembre(annee);
  per.Deb2 = per.Deb3;
  per.Fin2 = per.Fin3;
  // Tells ApercuCerfa to keep the shifted Fin1 instead of computing year N's; ApercuCerfa clears
  // it again.
  CerfaNp1 = true;
  ApercuCerfa(Essieu);
  // Needed even though ApercuCerfa restores the periods itself, because its early returns for a
  // missing vehicle leave before that point and the shift would remain.
  InitialiserPeriodes();
}

// FAnneeCerfa is the year of the last form filled, and 0 until there has been one.
void TFormAsTvts::ModificationFDPSurClickBoutons(TCBouton& Composant) {
  ExecuterActionChamp(*FModificationFDP, Composant.Instructions, FAnneeCerfa, FinExercice());
}

// The number of the loaded state serves both as index in the print list and as page number for the
// numbering, so the pages must have been added in form order. An index out of range or an entry
// without a loaded state is left alone.
void TFormAsTvts::PrevisualisationSurApresChargementEtat(TFormPrev& Moniteur) {
  const int n = Moniteur.NumeroEtat();
  TListeImpressionVRE& liste = Moniteur.ListeImpressionVRE();
  if (n >= 0 && n < liste.Count() && liste.Elements(n).IVRE != nullptr) NumeroterChampsCerfaTVTS(*liste.Elements(n).IVRE, n, FPagesTVTS);
}

void TFormAsTvts::PrevisualisationEssieuxSurApresChargementEtat(TFormPrev& Moniteur) {
  const int n = Moniteur.NumeroEtat();
  TListeImpressionVRE& liste = Moniteur.ListeImpressionVRE();
  if (n >= 0 && n < liste.Count() && liste.Elements(n).IVRE != nullptr) NumeroterChampsCerfaTE(*liste.Elements(n).IVRE, n, FPagesTE);
}

void TFormAsTvts::Parametres() {
  TFormAsParamTvts f(this);
  // Capturing the local window by reference is valid because ShowModal returns before f goes out
  // of scope. The tariff window takes f as parent and so opens above it.
  f.OuvrirTarifs = [&f] {
    TFormAsTarifTvts t(&f);
    t.ShowModal();
  };
  f.ShowModal();
  ModeModif = true;
  // The charge accounts may have been changed in the settings, so the roots are read again; the
  // periods are left untouched.
  FEtat.Racines = PreparerAnalyseComptesChargeTVTS();
}

// The three menu choices differ only in these flags: creation is true, true, false;
// extra-accounting only is false, true, false; reconciliation is true, true, true.
void TFormAsTvts::CreerEcritures(bool Ecritures, bool Extra, bool Rapprochement) {
  TOptionsGenerationTVTS o;
  o.Ecritures = Ecritures;
  o.ExtraComptables = Extra;
  o.Rapprochement = Rapprochement;
  // Refreshes the buttons and periods however the run ends. The destructor may be running while an
  // exception unwinds, and one leaving it would terminate the program, hence the catch inside.
  struct TApres {
    TFormAsTvts& F;
    ~TApres() {
      try {
        F.ActualiserBoutons();
        F.InitialiserPeriodes();
      } catch (const std::exception&) {
        // The failure of the run is the one shown.
      }
    }
  } apres{*this};
  // The entries cover every vehicle: the passenger-side filters go back to "Tous".
  FiltresATous(false);
  AppliquerFiltres();
  GenererEcrituresTVTS(o);
}

// Reads the entry's code again instead of relying on the button state; a code of 0 or less means
// there is no entry and nothing opens.
void TFormAsTvts::VisualiserEcriture() {
  const int32_t code = EcritureTVTS();
  if (code > 0) VisualiserEcritureORI(code);
}

// Deletes only after a Yes, and confirms only when SupprimerGenerationAssistant returns true. The
// buttons are refreshed on every path, including a refusal.
void TFormAsTvts::SupprimerEcriture() {
  if (EcritureTVTS() <= 0) {
    KelMessageDlg::Afficher("Il n'y a aucune écriture à supprimer !", mtWarning, mbOKSeul);
  } else if (KelMessageDlg::Afficher("Etes-vous sûr de vouloir supprimer cette écriture !", mtConfirmation, mbYesNo) == mrYes) {
    if (SupprimerGenerationAssistant(coTVTS)) KelMessageDlg::Afficher("L'écriture a été supprimée !", mtInformation, mbOKSeul);
  }
  ActualiserBoutons();
}

// Cancel keeps the window open. Yes closes it only if the entry was created; after a failure the
// window stays and ModeModif is still set, so the next attempt asks again. No closes without
// creating anything.
void TFormAsTvts::done(int Resultat) {
  if (ModeModif) {
    const int r = KelMessageDlg::Afficher("Des modifications ont été apportées.\r\nVoulez-vous créer l'écriture ?", mtConfirmation,
                                          mbYesNoCancel);
    if (r == mrCancel) return;
    if (r == mrYes && !ExecuterActionAvertie([this] { CreerEcritures(true, true, false); })) return;
    ModeModif = false;
  }
  TFicheBDD::done(Resultat);
}

}  // namespace kel
