// The gross VAT entry (see F_SaisieTVABrute.h).
#include "vat/qt/F_SaisieTVABrute.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <cmath>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "data/memtable/MemTable.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "foundation/log/EGestion.h"
#include "ui/TAttente.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TKELCreerFiches.h"
#include "vat/qt/F_GestionCADebit.h"
#include "vat/qt/F_GestionDUSTVAMoisEnCours.h"
#include "vat/qt/F_GestionEncaisDecaisTVA.h"
#include "vat/qt/F_GestionRegulTVAMoisEnCours.h"
#include "vat/qt/F_VisuCptANTVADed.h"
#include "vat/qt/OutilsTVAQt.h"
#include "vat/cashbasis/GestionEncDecTVA.h"
#include "vat/common/OutilsTVA.h"
#include "vat/returns/GenerationDeclarationTVA.h"

namespace kel {

using tvaqt::Executer;
using tvaqt::Q8;

namespace {

// Stays null until the opener installed at the end of the file hands it to the form registry. The
// methods work through this and don't use it, so the class does not depend on being the registered
// instance.
TFormSaisieTVABrute* FormSaisieTVABrute = nullptr;

// Runs Travail in a wait window ("Patientez", "Traitement en cours..."). A management error of the work (the
// return not found) is raised again once the window has closed, so that the caller meets it with its message
// rather than as the wait window's silent abort.
void SousAttente(const std::function<void(TAttente&)>& Travail) {
  TAttente attente("Attente");
  // Carries the error past the wait window: it is filled inside SurTraitement and looked at once
  // attente.Executer() has returned. A null pointer there means that no management error was
  // raised. Exceptions other than EGestion are not kept here and go on to TAttente.
  std::exception_ptr erreur;
  attente.SurTraitement = [&](TAttente*) {
    try {
      Travail(attente);
    } catch (const EGestion&) {
      erreur = std::current_exception();
    }
  };
  attente.Executer();
  if (erreur) std::rethrow_exception(erreur);
}

// Shared by CodeCerfaOnglet and CalculerPositionTVABrute, so that a return which can't be found
// gives the same message whichever of them meets it first.
constexpr const char* CerfaBruteIntrouvable = "Une erreur est survenue, le cerfa n'a pas été retrouvé !";

// Both formatters keep the same signature, because the position grid picks one of them with a
// conditional expression: the two "A déclarer" rows take the format without cents, the other rows
// this one.
QString TexteMontantBrute(Currency M) { return Q8(KELFormater::Nombre(M, ktcMonnetaire)); }
QString TexteEntierBrute(Currency M) { return Q8(KELFormater::Nombre(M, ktcMonnetaireSansCts)); }

QLabel* LabelMontantBrute(QWidget* Parent, const char* Nom) {
  auto* l = new QLabel(Parent);
  l->setObjectName(Nom);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  l->setMinimumWidth(110);
  return l;
}

QPushButton* BoutonDetailBrute(QWidget* Parent, const char* Nom) {
  auto* b = new QPushButton("...", Parent);
  b->setObjectName(Nom);
  // In a dialog a push button is auto-default and takes Enter when it has the focus. Turning this
  // off leaves Enter to BitBtnContinuer, the window's default button.
  b->setAutoDefault(false);
  b->setMaximumWidth(32);
  return b;
}

}  // namespace

// Builds the widgets and their connections; the periods and amounts are loaded by Preparer at each
// opening, since the same instance can serve several returns. The widgets belong to their Qt
// parents, which is why the destructor has nothing to delete.
TFormSaisieTVABrute::TFormSaisieTVABrute(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormSaisieTVABrute");
  setWindowTitle("Saisie TVA brute");
  TabControlPeriode = new QTabBar(this);
  TabControlPeriode->setObjectName("TabControlPeriode");
  PageControl = new QStackedWidget(this);

  // The carried tab: the two month grids on the opening return, their totals and the opening balances.
  TabSheetReportEx = new QWidget(PageControl);
  TabSheetReportEx->setObjectName("TabSheetReportEx");
  // These are the same window classes that BitBtnDCClick and BitBtnREGClick open modally, here
  // kept for the life of the tab as part of its layout.
  GrilleDC = new TFormGestionDUSTVAMoisEnCours(TabSheetReportEx);
  GrilleREG = new TFormGestionRegulTVAMoisEnCours(TabSheetReportEx);
  // Sitting in the tab, a grid's window must not close itself on Escape: the key closes this window instead.
  for (TFicheBDD* g : std::initializer_list<TFicheBDD*>{GrilleDC, GrilleREG}) {
    // A window class stays a top-level window even when it has a parent. Resetting its flags to a
    // plain widget lets the tab's layout hold it.
    g->setWindowFlags(Qt::Widget);
    g->installEventFilter(this);
  }
  GrilleDC->ReportEx = GrilleREG->ReportEx = true;
  // Each callback reads again just the copy its own grid changed, then computes the totals from
  // both. The copies must be refreshed here because the month tab's position is computed from them
  // too.
  GrilleDC->ApresModification = [this] {
    FDus = LireDusTVA();
    CalculerReport();
  };
  GrilleREG->ApresModification = [this] {
    FReguls = LireRegulTVA();
    CalculerReport();
  };
  LabelMonnaieTotalDUSHT = LabelMontantBrute(TabSheetReportEx, "LabelMonnaieTotalDUSHT");
  LabelMonnaieDUSTVA = LabelMontantBrute(TabSheetReportEx, "LabelMonnaieDUSTVA");
  LabelTotalGeneralHT = LabelMontantBrute(TabSheetReportEx, "LabelTotalGeneralHT");
  LabelTotalGeneralTVA = LabelMontantBrute(TabSheetReportEx, "LabelTotalGeneralTVA");
  LabelANouveauHT = LabelMontantBrute(TabSheetReportEx, "LabelANouveauHT");
  LabelANouveauTVA = LabelMontantBrute(TabSheetReportEx, "LabelANouveauTVA");
  LabelEcart = LabelMontantBrute(TabSheetReportEx, "LabelEcart");
  BitBtnVisuANouveau = BoutonDetailBrute(TabSheetReportEx, "BitBtnVisuANouveau");
  connect(BitBtnVisuANouveau, &QPushButton::clicked, this, [this] { BitBtnVisuANouveauClick(); });
  {
    auto* page = new QVBoxLayout(TabSheetReportEx);
    page->addWidget(new QLabel("DUS clients encaissement TTC", TabSheetReportEx));
    page->addWidget(GrilleDC, 1);
    page->addWidget(new QLabel("Corrections HT", TabSheetReportEx));
    page->addWidget(GrilleREG, 1);
    auto* totaux = new QGridLayout;
    // Places one totals row: title, HT, TVA, then an optional detail button. HT may be null, as
    // for "Ecart", which has a TVA amount and leaves column 1 empty.
    const auto ligne = [&](int Ligne, const char* Titre, QLabel* HT, QLabel* TVA, QWidget* Bouton = nullptr) {
      totaux->addWidget(new QLabel(QString::fromUtf8(Titre), TabSheetReportEx), Ligne, 0);
      if (HT) totaux->addWidget(HT, Ligne, 1);
      totaux->addWidget(TVA, Ligne, 2);
      if (Bouton) totaux->addWidget(Bouton, Ligne, 3);
    };
    ligne(0, "Total HT - TVA", LabelMonnaieTotalDUSHT, LabelMonnaieDUSTVA);
    ligne(1, "Total général (DUS clients + régularisations)", LabelTotalGeneralHT, LabelTotalGeneralTVA);
    ligne(2, "À nouveau", LabelANouveauHT, LabelANouveauTVA, BitBtnVisuANouveau);
    ligne(3, "Ecart", nullptr, LabelEcart);
    page->addLayout(totaux);
  }

  // The month tab: the position and the month's windows.
  TabSheetExEnCours = new QWidget(PageControl);
  TabSheetExEnCours->setObjectName("TabSheetExEnCours");
  GrillePosition = new QTableWidget(lNombreLignes, 5, TabSheetExEnCours);
  GrillePosition->setObjectName("GrillePosition");
  GrillePosition->setHorizontalHeaderLabels({"", "", "TTC", "HT", "TVA"});
  GrillePosition->verticalHeader()->hide();
  GrillePosition->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GrillePosition->setSelectionMode(QAbstractItemView::NoSelection);
  const struct {
    int Ligne;
    const char* Titre;
    const char* Signe;
  } lignes[] = {{lTitreBrute, "TVA BRUTE", ""},
                {lReportDus, "Exercice précédent / Dus client encaissement", "(+)"},
                {lCorrectionsHorsRegul, "Corrections (hors réguls)", "(+)"},
                {lCADebits, "Chiffre d'affaires / débits", "(+)"},
                {lCAEncaiss, "Chiffre d'affaires / encais.", "(+)"},
                {lDusFinMois, "Fin du mois en cours / Dus clients", "(-)"},
                {lCumulCorrections, "Cumul des corrections ", "(+)"},
                {lTotal, "Total", "(=)"},
                {lDejaDeclare, "Déjà déclaré", "(-)"},
                {lADeclarer, "A déclarer", "(+)"},
                {lTitreDeductible, "TVA DEDUCTIBLE", ""},
                {lAchatsDebits, "Achats / débits", "(+)"},
                {lAchatsEncaiss, "Achats / encais.", "(+)"},
                {lTotalAchats, "Total", "(=)"},
                {lDejaDeclareAchats, "Déjà déclaré", "(-)"},
                {lADeclarerAchats, "A déclarer", "(+)"}};
  for (const auto& l : lignes) {
    GrillePosition->setItem(l.Ligne, 0, new QTableWidgetItem(QString::fromUtf8(l.Titre)));
    GrillePosition->setItem(l.Ligne, 1, new QTableWidgetItem(l.Signe));
    // The amount cells need an item from the start: QTableWidget::item returns null for a cell
    // that was never set, and CalculerPositionTVABrute writes through that pointer without testing
    // it. A row added to the position must therefore be added to this list as well.
    for (int c = 2; c < 5; ++c) {
      auto* i = new QTableWidgetItem;
      i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      GrillePosition->setItem(l.Ligne, c, i);
    }
  }
  for (int l : {lTitreBrute, lTitreDeductible}) {
    QFont f = GrillePosition->item(l, 0)->font();
    f.setBold(true);
    GrillePosition->item(l, 0)->setFont(f);
  }
  GrillePosition->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  XPBitBtnDEBIT = BoutonDetailBrute(TabSheetExEnCours, "XPBitBtnDEBIT");
  XPBitBtnENCAIS = BoutonDetailBrute(TabSheetExEnCours, "XPBitBtnENCAIS");
  BitBtnDC = BoutonDetailBrute(TabSheetExEnCours, "BitBtnDC");
  BitBtnREG = BoutonDetailBrute(TabSheetExEnCours, "BitBtnREG");
  XPBitBtnFrsDEBIT = BoutonDetailBrute(TabSheetExEnCours, "XPBitBtnFrsDEBIT");
  XPBitBtnFournENCAIS = BoutonDetailBrute(TabSheetExEnCours, "XPBitBtnFournENCAIS");
  CheckBoxCAEncaiss = new QCheckBox(TabSheetExEnCours);
  CheckBoxCAEncaiss->setObjectName("CheckBoxCAEncaiss");
  CheckBoxCAEncaiss->setChecked(true);
  CheckBoxFournEncaiss = new QCheckBox(TabSheetExEnCours);
  CheckBoxFournEncaiss->setObjectName("CheckBoxFournEncaiss");
  CheckBoxFournEncaiss->setChecked(true);
  connect(BitBtnDC, &QPushButton::clicked, this, [this] { BitBtnDCClick(); });
  connect(BitBtnREG, &QPushButton::clicked, this, [this] { BitBtnREGClick(); });
  connect(XPBitBtnENCAIS, &QPushButton::clicked, this, [this] { XPBitBtnENCAISClick(false); });
  connect(XPBitBtnFournENCAIS, &QPushButton::clicked, this, [this] { XPBitBtnENCAISClick(true); });
  connect(XPBitBtnDEBIT, &QPushButton::clicked, this, [this] { XPBitBtnDEBITClick(false); });
  connect(XPBitBtnFrsDEBIT, &QPushButton::clicked, this, [this] { XPBitBtnDEBITClick(true); });
  // Connected to clicked and not toggled: setChecked from code emits toggled but not clicked, so
  // ChangerOnglet can set a box without side effects and calls OptionCliquee itself when it wants
  // the processing.
  connect(CheckBoxCAEncaiss, &QCheckBox::clicked, this, [this] { OptionCliquee(TTypeTVAEncaissDecaiss::tedEncaissement); });
  connect(CheckBoxFournEncaiss, &QCheckBox::clicked, this,
          [this] { OptionCliquee(TTypeTVAEncaissDecaiss::tedDecaissement); });
  {
    auto* page = new QHBoxLayout(TabSheetExEnCours);
    page->addWidget(GrillePosition, 1);
    auto* boutons = new QGridLayout;
    // Uses the position's row numbers as layout rows, so the buttons follow the order of the grid;
    // row numbers without a button take no widget. The titles are read from the grid, which must
    // be filled before this runs.
    const auto bouton = [&](int Ligne, QWidget* B, QWidget* Case = nullptr) {
      boutons->addWidget(new QLabel(GrillePosition->item(Ligne, 0)->text(), TabSheetExEnCours), Ligne, 0);
      boutons->addWidget(B, Ligne, 1);
      if (Case) boutons->addWidget(Case, Ligne, 2);
    };
    bouton(lCADebits, XPBitBtnDEBIT, CheckBoxCAEncaiss);
    bouton(lCAEncaiss, XPBitBtnENCAIS);
    bouton(lDusFinMois, BitBtnDC);
    bouton(lCumulCorrections, BitBtnREG);
    bouton(lAchatsDebits, XPBitBtnFrsDEBIT, CheckBoxFournEncaiss);
    bouton(lAchatsEncaiss, XPBitBtnFournENCAIS);
    // The row after the last one takes the spare height, which keeps the buttons together at the
    // top.
    boutons->setRowStretch(lNombreLignes, 1);
    page->addLayout(boutons);
  }
  PageControl->addWidget(TabSheetReportEx);
  PageControl->addWidget(TabSheetExEnCours);

  BitBtnContinuer = new QPushButton("&Continuer", this);
  BitBtnContinuer->setObjectName("BitBtnContinuer");
  BitBtnContinuer->setDefault(true);
  connect(BitBtnContinuer, &QPushButton::clicked, this, [this] { done(mrOk); });
  // FChangement silences this while the code itself moves or rebuilds the tabs; otherwise
  // ChangerOnglet would run on a change the user did not make.
  connect(TabControlPeriode, &QTabBar::currentChanged, this, [this](int Index) {
    if (!FChangement) ChangerOnglet(Index);
  });
  // A carried row that cannot be posted keeps the window open.
  OnCloseQuery = [this](TKELFormAbstraite&, bool& PeutFermer) { PeutFermer = PosterGrilles(); };

  auto* principal = new QVBoxLayout(this);
  principal->addWidget(TabControlPeriode);
  principal->addWidget(PageControl, 1);
  auto* bas = new QHBoxLayout;
  bas->addStretch();
  bas->addWidget(BitBtnContinuer);
  principal->addLayout(bas);
  resize(1000, 680);
  ApresCreation();
}

TFormSaisieTVABrute::~TFormSaisieTVABrute() = default;

// All loading, and the recording for a new return, is done before the window is shown. An error
// raised by Preparer leaves here without opening it.
void TFormSaisieTVABrute::AfficherFeuille(int32_t MoisD, int32_t AnneeD, bool NouvelD, int32_t Assujetti) {
  Preparer(MoisD, AnneeD, NouvelD, Assujetti);
  ExecuterModal(*this);
}

// The order matters. The tabs come first because the current one decides what is shown at the end,
// then a new return gets its cumulative figures, then the carried balances are prepared, and last
// the totals and the position are computed from what those steps left.
void TFormSaisieTVABrute::Preparer(int32_t MoisD, int32_t AnneeD, bool NouvelD, int32_t Assujetti) {
  MoisDecl = MoisD, AnneeDecl = AnneeD, NouvelDecl = NouvelD, AssujettiDecl = Assujetti;
  RafraichirCopies();
  ChargerPeriodes();
  // The return being generated takes its cumulative turnover, purchases and what earlier returns declared.
  if (NouvelDecl) SousAttente([this](TAttente&) {
    // The receipts and payments of the return are loaded from the books first, when the dossier enters them.
    const int32_t code = CodeCerfaTVABrute(AnneeDecl, MoisDecl);
    // A zero code means that no return was found for the month, so there is nothing to attach
    // receipts or payments to and both loads are skipped.
    if (code != 0 && SaisieEncaissementsClients())
      ChargerEncDecDeclaration(TTypeTVAEncaissDecaiss::tedEncaissement, code, AnneeDecl, MoisDecl, true);
    if (code != 0 && SaisieDecaissementsFournisseurs())
      ChargerEncDecDeclaration(TTypeTVAEncaissDecaiss::tedDecaissement, code, AnneeDecl, MoisDecl, true);
    // Read once, after the loads, and passed to both totals, so that receipts and payments are
    // added up over the same list of returns.
    const std::vector<TPeriodeDeclarationTVA> declarations = LirePeriodesDeclarationsTVA();
    EnregistrerCumulsDeclarationTVABrute(
        AnneeDecl, MoisDecl, SaisieEncaissementsClients(), SaisieDecaissementsFournisseurs(),
        TotaliserEncaissementsTVA(TTypeTVAEncaissDecaiss::tedEncaissement, AnneeDecl, MoisDecl, declarations),
        TotaliserEncaissementsTVA(TTypeTVAEncaissDecaiss::tedDecaissement, AnneeDecl, MoisDecl, declarations));
  });
  // Remembers that the opened return is new, while NouvelDecl goes on to follow the tab shown. For
  // a new March return, showing February makes NouvelDecl false, and coming back to March restores
  // it from this field.
  ControlNouvelDecl = NouvelDecl;
  XPBitBtnDEBIT->setVisible(ControlNouvelDecl);
  XPBitBtnFrsDEBIT->setVisible(ControlNouvelDecl);
  if (!SaisieEncaissementsClients()) ReporterDusExercicePrecedentTVA(AnneeDecl, MoisDecl);
  // The copies taken at the top date from before the steps above. CalculerReport adds up the
  // memory copies and not the tables, so they are taken again first.
  RafraichirCopies();
  // The carried totals come in one pass over the memory copies: the steps the wait window names are shown in
  // their order around it.
  SousAttente([this](TAttente& Attente) {
    // Must come before CalculerReport, which needs the opening return's code that this stores in
    // CtCodeEnCours.
    OuvrirReport();
    Attente.SetTexte("Calcul des régularisations...");
    Attente.SetTexte("Calcul de l'à nouveau...");
    // Loaded here and kept: when a carried row is modified, CalculerReport runs again with these
    // same opening balances.
    FANouveau = LireANouveauTVA(DebutExercice());
    Attente.SetTexte("Calcul des DUS clients...");
    Attente.SetTexte("Calcul de l'écart...");
    CalculerReport();
    Attente.SetTexte("Chargement de la fenêtre...");
    // ChargerPeriodes chose the tab with the signal silenced, so its content is still to be
    // loaded. Making the current tab equal to the requested one first lets ChangerOnglet skip the
    // posting step and go straight to the loading.
    FOngletCourant = TabControlPeriode->currentIndex();
    ChangerOnglet(FOngletCourant);
  });
}

void TFormSaisieTVABrute::showEvent(QShowEvent* Event) { TFicheBDD::showEvent(Event); }

bool TFormSaisieTVABrute::eventFilter(QObject* Objet, QEvent* Event) {
  if ((Objet == GrilleDC || Objet == GrilleREG) && Event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Escape) {
    // Goes through the button so that Escape in a grid ends the window by the same path as
    // Continuer. Returning true keeps the key from reaching the grid's own window.
    BitBtnContinuer->click();
    return true;
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

// The carried totals and the month's position both work from these two copies. Whatever may change
// the underlying rows has to be followed by this, or by the reading of the copy concerned, before
// anything is recomputed.
void TFormSaisieTVABrute::RafraichirCopies() {
  FDus = LireDusTVA();
  FReguls = LireRegulTVA();
}

void TFormSaisieTVABrute::ChargerPeriodes() {
  FMois = MoisSaisieTVABrute(AnneeDecl, MoisDecl);
  // Removing, adding and selecting tabs all emit currentChanged. Without the flag, ChangerOnglet
  // would run on a half-built list.
  FChangement = true;
  while (TabControlPeriode->count() > 0) TabControlPeriode->removeTab(0);
  TabControlPeriode->addTab(QString::fromUtf8("Report ex. préc."));
  // Tab 0 is the carried tab, and it stays selected if the return's month is not in the list. With
  // January, February and March listed and a March return, the bar counts 4 tabs when March is
  // added, so choisi becomes 3.
  int choisi = 0;
  for (const TMoisTVABrute& m : FMois) {
    TabControlPeriode->addTab(Q8(LibelleMoisTVABrute(m)));
    if (m.Annee == AnneeDecl && m.Mois == MoisDecl) choisi = TabControlPeriode->count() - 1;
  }
  TabControlPeriode->setCurrentIndex(choisi);
  FChangement = false;
}

// Month tabs start at 1, so tab 3 reads FMois[2]. The carried tab (0), no tab (-1) and an index
// past the list return false and leave Annee and Mois as they were, which is why callers that go
// on regardless set them to 0 first.
bool TFormSaisieTVABrute::MoisOnglet(int Index, int32_t& Annee, int32_t& Mois) const {
  if (Index < 1 || Index > static_cast<int>(FMois.size())) return false;
  Annee = FMois[Index - 1].Annee, Mois = FMois[Index - 1].Mois;
  return true;
}

bool TFormSaisieTVABrute::OngletDeclare() const {
  int32_t a = 0, m = 0;
  return MoisOnglet(TabControlPeriode->currentIndex(), a, m) && a == AnneeDecl && m == MoisDecl;
}

// The carried tab and a month without a return both end as code 0 and raise the same error, so a
// caller that gets a value back has a real return's code.
int32_t TFormSaisieTVABrute::CodeCerfaOnglet() const {
  int32_t a = 0, m = 0;
  const int32_t code = MoisOnglet(TabControlPeriode->currentIndex(), a, m) ? CodeCerfaTVABrute(a, m) : 0;
  if (code == 0) throw EGestion(CerfaBruteIntrouvable);
  return code;
}

void TFormSaisieTVABrute::OuvrirReport() {
  CtCodeEnCours = OuvrirReportTVABrute(AnneeDecl, MoisDecl, RegimeTVADecl);
  // The embedded grids get the code of the opening return but the year and month of the return
  // being made. They are set again each time the carried tab is opened.
  GrilleDC->CtCodeD = GrilleREG->CtCodeD = CtCodeEnCours;
  GrilleDC->AnneeD = GrilleREG->AnneeD = AnneeDecl;
  GrilleDC->MoisD = GrilleREG->MoisD = MoisDecl;
  GrilleDC->RegTVADecl = GrilleREG->RegTVADecl = RegimeTVADecl;
}

void TFormSaisieTVABrute::CalculerReport() {
  // Now() counts days, with the time as a fraction; floor keeps the date alone, 45000.75 giving
  // 45000. CalculerPositionTVABrute dates its carried part in the same way, so both tabs use the
  // same day.
  FReport = TotaliserReportTVABrute(FDus, FReguls, CtCodeEnCours, std::floor(Now()), FANouveau);
  LabelMonnaieTotalDUSHT->setText(TexteMontantBrute(FReport.DusHT));
  LabelMonnaieDUSTVA->setText(TexteMontantBrute(FReport.Dus.TVA));
  LabelTotalGeneralHT->setText(TexteMontantBrute(FReport.GeneralHT));
  LabelTotalGeneralTVA->setText(TexteMontantBrute(FReport.GeneralTVA));
  LabelANouveauHT->setText(TexteMontantBrute(FReport.ANouveauHT));
  LabelANouveauTVA->setText(TexteMontantBrute(FReport.ANouveauTVA));
  LabelEcart->setText(TexteMontantBrute(FReport.Ecart));
}

// Posts the row being edited in each carried grid, the DUS first, and stops at the first refusal;
// the first grid may then be posted already while the second stays in edit. Both leaving the tab
// and closing the window depend on the result.
bool TFormSaisieTVABrute::PosterGrilles() {
  for (TMemTable* t : {&GrilleDC->TableD(), &GrilleREG->TableREG()}) {
    if (!t->Active() || (t->State() != dsEdit && t->State() != dsInsert)) continue;
    bool poste = false;
    // poste becomes true only after Post has returned. An exception handled inside Executer leaves
    // it false, and that is how the refusal is known here.
    Executer([t, &poste] {
      t->Post();
      poste = true;
    });
    if (!poste) return false;
  }
  return true;
}

void TFormSaisieTVABrute::ChangerOnglet(int Index) {
  // A carried row being edited is posted first; refused, the tab stays.
  if (Index != FOngletCourant && !PosterGrilles()) {
    FChangement = true;
    // The tab bar has already moved when currentChanged arrives, so it has to be put back.
    // FChangement keeps this move from calling the method again.
    TabControlPeriode->setCurrentIndex(FOngletCourant);
    FChangement = false;
    return;
  }
  FOngletCourant = Index;
  if (Index <= 0) {
    PageControl->setCurrentWidget(TabSheetReportEx);
    Executer([this] { OuvrirReport(); });
    return;
  }
  PageControl->setCurrentWidget(TabSheetExEnCours);
  // Set before the options are handled, as they and the line display depend on it. It is true only
  // for a new return shown on its own month.
  NouvelDecl = ControlNouvelDecl && OngletDeclare();
  Executer([this] {
    // Sets one side's box in three cases. A side the dossier does not enter is unchecked and
    // locked, with no click processing. On the new return's month the box starts checked and
    // OptionCliquee records that. On another month, or an existing return, it shows the stored
    // flag and is locked.
    const auto option = [this](QCheckBox* Case, bool Saisie, TTypeTVAEncaissDecaiss Cote) {
      if (!Saisie) {
        Case->setEnabled(false);
        Case->setChecked(false);
      } else if (NouvelDecl) {
        Case->setEnabled(true);
        Case->setChecked(true);
        OptionCliquee(Cote);
      } else {
        // The month's own flag, with its click processing: the button and amounts follow it, not the month left.
        Case->setEnabled(false);
        Case->setChecked(OptionSaisieTVABrute(CodeCerfaOnglet(), Cote));
        OptionCliquee(Cote);
      }
    };
    option(CheckBoxCAEncaiss, SaisieEncaissementsClients(), TTypeTVAEncaissDecaiss::tedEncaissement);
    option(CheckBoxFournEncaiss, SaisieDecaissementsFournisseurs(), TTypeTVAEncaissDecaiss::tedDecaissement);
    // Runs after the options because OptionCliquee also writes the row titles; this decides last
    // which titles and rows are shown. The position is computed after it even though OptionCliquee
    // does so too, since no option calls that when the dossier enters neither side.
    AfficherLignesEncaissements();
    CalculerPositionTVABrute();
  });
  XPBitBtnDEBIT->setVisible(NouvelDecl);
  XPBitBtnFrsDEBIT->setVisible(NouvelDecl);
}

void TFormSaisieTVABrute::AfficherLignesEncaissements() {
  if (TabControlPeriode->currentIndex() <= 0) return;
  const auto ligne = [this](TTypeTVAEncaissDecaiss Cote, bool Saisie, int Debits, int Encaiss, QCheckBox* Case,
                            QPushButton* Bouton, const char* AvecLigne, const char* SansLigne) {
    // A new return follows the dossier's settings, an existing one the flag stored with it. A past
    // month recorded without separate receipts thus shows a single "Chiffre d'affaires" row, with
    // the receipts row, its box and its button hidden.
    const bool montree = NouvelDecl ? Saisie : OptionSaisieTVABrute(CodeCerfaOnglet(), Cote);
    GrillePosition->item(Debits, 0)->setText(QString::fromUtf8(montree ? AvecLigne : SansLigne));
    GrillePosition->setRowHidden(Encaiss, !montree);
    Case->setVisible(montree);
    Bouton->setVisible(montree);
  };
  ligne(TTypeTVAEncaissDecaiss::tedEncaissement, SaisieEncaissementsClients(), lCADebits, lCAEncaiss, CheckBoxCAEncaiss,
        XPBitBtnENCAIS, "Chiffre d'affaires / débits", "Chiffre d'affaires");
  ligne(TTypeTVAEncaissDecaiss::tedDecaissement, SaisieDecaissementsFournisseurs(), lAchatsDebits, lAchatsEncaiss,
        CheckBoxFournEncaiss, XPBitBtnFournENCAIS, "Achats / débits", "Achats");
}

// Applies the state of one side's box, whether the user clicked it or ChangerOnglet set it: title,
// detail button, greyed row, then the stored flag and the amounts.
void TFormSaisieTVABrute::OptionCliquee(TTypeTVAEncaissDecaiss Cote) {
  const bool enc = Cote == TTypeTVAEncaissDecaiss::tedEncaissement;
  QCheckBox* c = enc ? CheckBoxCAEncaiss : CheckBoxFournEncaiss;
  const bool coche = c->isChecked();
  GrillePosition->item(enc ? lCADebits : lAchatsDebits, 0)
      ->setText(QString::fromUtf8(coche ? (enc ? "Chiffre d'affaires / débits" : "Achats / débits")
                                        : (enc ? "Chiffre d'affaires" : "Achats")));
  (enc ? XPBitBtnENCAIS : XPBitBtnFournENCAIS)->setEnabled(coche);
  // Starts at column 1, so the row's title keeps its look while its sign and amounts are greyed.
  // Only the enabled flag changes; the other item flags are kept.
  for (int col = 1; col < 5; ++col) {
    QTableWidgetItem* i = GrillePosition->item(enc ? lCAEncaiss : lAchatsEncaiss, col);
    i->setFlags(coche ? (i->flags() | Qt::ItemIsEnabled) : (i->flags() & ~Qt::ItemIsEnabled));
  }
  Executer([this, Cote, coche] {
    // The flag must be written before the position is computed: the calculation also reads the
    // stored one, so after unchecking, an old flag would still count the receipts apart. Months
    // other than the new return's are left unwritten.
    if (NouvelDecl && OngletDeclare()) EcrireOptionSaisieTVABrute(CodeCerfaOnglet(), Cote, coche);
    CalculerPositionTVABrute();
  });
}

void TFormSaisieTVABrute::CalculerPositionTVABrute() {
  TEntreePositionTVABrute e;
  if (!MoisOnglet(TabControlPeriode->currentIndex(), e.Annee, e.Mois)) return;
  // Reads the return afresh at each calculation, so what the detail windows have just recorded is
  // taken into account. On the carried tab the method has already left, keeping the amounts of the
  // month last shown.
  if (!LireDeclarationPositionTVA(e.Annee, e.Mois, e.Declaration)) throw EGestion(CerfaBruteIntrouvable);
  const int32_t code = e.Declaration.Colonnes.CtCode;
  // Either source is enough: the box on the new return's tab, or the flag stored with the return.
  // For an existing return NouvelDecl is false, so the stored flag alone decides.
  e.EncaissementsAPart = (NouvelDecl && CheckBoxCAEncaiss->isChecked()) ||
                         OptionSaisieTVABrute(code, TTypeTVAEncaissDecaiss::tedEncaissement);
  e.DecaissementsAPart = (NouvelDecl && CheckBoxFournEncaiss->isChecked()) ||
                         OptionSaisieTVABrute(code, TTypeTVAEncaissDecaiss::tedDecaissement);
  e.SaisieEncaissements = SaisieEncaissementsClients();
  e.SaisieDecaissements = SaisieDecaissementsFournisseurs();
  e.Dus = FDus;
  e.Reguls = FReguls;
  e.Declarations = LirePeriodesDeclarationsTVA();
  e.CtCodeOuverture = CtCodeEnCours;
  e.DateReport = std::floor(Now());
  // The namespace must be written out: inside the class the plain name finds this method, which
  // takes no argument and hides the free function.
  FPosition = kel::CalculerPositionTVABrute(e);
  const auto afficher = [this](int Ligne, const TMontantsTVABrute& M, bool Entier = false) {
    const auto f = Entier ? TexteEntierBrute : TexteMontantBrute;
    GrillePosition->item(Ligne, 2)->setText(f(M.TTC));
    GrillePosition->item(Ligne, 3)->setText(f(M.HT));
    GrillePosition->item(Ligne, 4)->setText(f(M.TVA));
  };
  const TPositionTVABrute& p = FPosition;
  afficher(lReportDus, p.ReportDus);
  afficher(lCorrectionsHorsRegul, p.CorrectionsHorsRegul);
  afficher(lCADebits, p.CADebits);
  afficher(lCAEncaiss, p.CAEncaissements);
  afficher(lDusFinMois, p.DusFinMois);
  afficher(lCumulCorrections, p.CumulCorrections);
  afficher(lTotal, p.Total);
  afficher(lDejaDeclare, p.DejaDeclare);
  afficher(lADeclarer, p.ADeclarer, true);
  afficher(lAchatsDebits, p.AchatsDebits);
  afficher(lAchatsEncaiss, p.AchatsEncaissements);
  afficher(lTotalAchats, p.TotalAchats);
  afficher(lDejaDeclareAchats, p.DejaDeclareAchats);
  afficher(lADeclarerAchats, p.ADeclarerAchats, true);
}

// Common path of the two monthly windows. CodeCerfaOnglet raises an error before anything is shown
// if the tab has no return. The copies are read again once the window closes, however it was
// closed, and must be before the position that uses them.
void TFormSaisieTVABrute::GererMoisEnCours(TFicheMoisTVA& Fiche) {
  MoisOnglet(TabControlPeriode->currentIndex(), Fiche.AnneeD, Fiche.MoisD);
  Fiche.CtCodeD = CodeCerfaOnglet();
  Fiche.RegTVADecl = RegimeTVADecl;
  Fiche.NouvelD = NouvelDecl && OngletDeclare();
  ExecuterModal(Fiche);
  RafraichirCopies();
  CalculerPositionTVABrute();
}

void TFormSaisieTVABrute::BitBtnDCClick() {
  Executer([this] {
    // A new window for each click, on the stack: it is destroyed before its parent, which
    // therefore doesn't delete it a second time.
    TFormGestionDUSTVAMoisEnCours f(this);
    GererMoisEnCours(f);
  });
}

void TFormSaisieTVABrute::BitBtnREGClick() {
  Executer([this] {
    TFormGestionRegulTVAMoisEnCours f(this);
    GererMoisEnCours(f);
  });
}

void TFormSaisieTVABrute::XPBitBtnENCAISClick(bool Fournisseurs) {
  Executer([this, Fournisseurs] {
    // Held by the common base, so that customers and suppliers differ only in the class created
    // and the side recorded below.
    std::unique_ptr<TFormGestionEncaisDecaisTVA> f;
    if (Fournisseurs) f = std::make_unique<TFormGestionFournDecaiss>(this);
    else f = std::make_unique<TFormGestionCAEncaiss>(this);
    MoisOnglet(TabControlPeriode->currentIndex(), f->AnneeD, f->MoisD);
    f->CtCodeDecla = CodeCerfaTVABrute(f->AnneeD, f->MoisD);
    f->RegTVADecl = RegimeTVADecl;
    f->NouvelD = NouvelDecl && OngletDeclare();
    f->AfficherFeuille();
    // The return being generated takes the totals of what was entered.
    if (NouvelDecl) {
      // NouvelDecl being true means that the tab is the return's own month, so AnneeDecl and
      // MoisDecl name the month just edited. The totals are recorded before the position is
      // computed because the calculation reads the return again.
      const TTypeTVAEncaissDecaiss cote =
          Fournisseurs ? TTypeTVAEncaissDecaiss::tedDecaissement : TTypeTVAEncaissDecaiss::tedEncaissement;
      EnregistrerSaisieEncaissementsTVABrute(
          cote, AnneeDecl, MoisDecl, TotaliserEncaissementsTVA(cote, AnneeDecl, MoisDecl, LirePeriodesDeclarationsTVA()));
    }
    CalculerPositionTVABrute();
  });
}

void TFormSaisieTVABrute::XPBitBtnDEBITClick(bool Fournisseurs) {
  TFormGestionCADebit f(this);
  MoisOnglet(TabControlPeriode->currentIndex(), f.CA_DebitAnneeD, f.CA_DebitMoisD);
  // The separate treatment needs both the box checked and the dossier entering that side. The
  // button is visible only on the new return's month, where the box reflects the user's choice.
  f.EncaissementsAPart = (Fournisseurs ? CheckBoxFournEncaiss : CheckBoxCAEncaiss)->isChecked() &&
                         (Fournisseurs ? SaisieDecaissementsFournisseurs() : SaisieEncaissementsClients());
  f.AfficherFeuille(Fournisseurs ? TTypeCAFournisseurs::cfFournisseurs : TTypeCAFournisseurs::cfCA);
}

void TFormSaisieTVABrute::BitBtnVisuANouveauClick() {
  // A temporary memory table filled from FANouveau, the same balances that CalculerReport used, so
  // the detail agrees with the "À nouveau" labels. It must be declared before the window, which
  // holds a pointer to it and has to be destroyed first.
  TMemTable soldes;
  soldes.FieldDefs().Add("CPT_CODE", ftString, 20);
  soldes.FieldDefs().Add("SOLDE_CPT", ftFloat);
  soldes.FieldDefs().Add("CODE_TVA", ftString, 16);
  soldes.FieldDefs().Add("TAUX_TVA", ftFloat);
  soldes.FieldDefs().Add("MTT_HT", ftFloat);
  soldes.FieldDefs().Add("MTT_TTC", ftFloat);
  soldes.Open();
  for (const TANouveauTVA& s : FANouveau) {
    soldes.Append();
    soldes.FieldByName("CPT_CODE").SetAsString(s.Compte);
    soldes.FieldByName("SOLDE_CPT").SetAsFloat(s.Solde.EnDouble());
    soldes.FieldByName("CODE_TVA").SetAsString(s.CodeTVA);
    soldes.FieldByName("TAUX_TVA").SetAsFloat(s.Taux.EnDouble());
    soldes.FieldByName("MTT_HT").SetAsFloat(s.HT.EnDouble());
    soldes.FieldByName("MTT_TTC").SetAsFloat(s.TTC.EnDouble());
    soldes.Post();
  }
  // Appending leaves the cursor on the last balance; the list should open on the first.
  soldes.First();
  TFormVisuCptANTVADED f(this);
  f.FQueryAN = &soldes;
  ExecuterModal(f);
}

// Has to be called once before the return computation asks for this window. It installs only the
// opener: the window is created at the first request and reused afterwards, with Preparer
// reloading it. The opener receives the month before the year, as AfficherFeuille does.
void InstallerFenetreSaisieTVABrute() {
  DefinirFenetreSaisieTVABrute([](int32_t Mois, int32_t Annee, bool Nouvelle, int32_t Assujetti) {
    CreerFiches().CreerFiche(FormSaisieTVABrute);
    FormSaisieTVABrute->AfficherFeuille(Mois, Annee, Nouvelle, Assujetti);
  });
}

}  // namespace kel
