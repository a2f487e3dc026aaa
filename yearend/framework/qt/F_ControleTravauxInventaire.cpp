// The inventory-work control's window (see F_ControleTravauxInventaire.h).
#include "yearend/framework/qt/F_ControleTravauxInventaire.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <exception>

#include "accounting/Analytique.h"
#include "assets/yearend/OutilsCloture.h"
#include "dossier/ConnexionCollaborateur.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "reports/LiaisonExcel.h"
#include "ui/TAttente.h"
#include "ui/qt/BoutonFiche.h"
#include "ui/qt/TFormErreurs.h"
#include "yearend/ori/AppelORI.h"

namespace kel {

namespace {

// Shows the assistants' rows held by FControle, one tab at a time, and runs the user's actions on
// them. RemplirGrille copies the current tab's rows into FAffichees and draws them in the same
// order, so a grid line number is also an index into FAffichees. An action finds its row through
// LigneGrille, works by the row's code on FControle or on an assistant, and in general ends with
// Recharger, which refills both the rows and the grid. The prints go through FEditions, which
// receives the year typed in the window just before each one. AfficherFeuille must come first,
// since it sets the period and the extract type the rest reads.
QString TexteQt(const std::string& s) { return QString::fromStdString(s); }

// A static inside a function is built at the first call, so installing the print works even during
// the program's static initialisation. The reference returned lets the setter replace the stored
// function; an empty one counts as not installed.
std::function<void()>& EditionFeuillesTravail() {
  static std::function<void()> e;
  return e;
}

std::function<void(const std::string&, bool)>& ChoixEcritures() {
  static std::function<void(const std::string&, bool)> c;
  return c;
}

// The zero date shows nothing.
QString TexteDate(TDateTime D) { return D == 0 ? QString() : TexteQt(FormatDateTime("dd/mm/yyyy", D)); }

}  // namespace

void DefinirEditionFeuillesTravailORI(std::function<void()> Edition) { EditionFeuillesTravail() = std::move(Edition); }
bool EditionFeuillesTravailORIInstallee() { return static_cast<bool>(EditionFeuillesTravail()); }
void DefinirChoixEcrituresORI(std::function<void(const std::string&, bool)> Choix) { ChoixEcritures() = std::move(Choix); }

TFormControleTravauxInventaire::TFormControleTravauxInventaire(QWidget* Parent) : TFicheMacro(Parent) {
  setObjectName("FormControleTravauxInventaire");
  Onglets = new QTabBar(this);
  Onglets->setObjectName("TabControlORI");
  // The order of the tabs carries meaning: DisposerEditions tests the indexes 0, 1 and 2, and
  // index + 1 is the tab number given to FControle. The first addTab makes its tab current and
  // emits currentChanged, so the signal is connected only further down, once the grid and buttons
  // exist.
  for (const char* o : {"Génération extra-comptables", "Génération CAP / CCA", "Génération PAR / PCA", "Autres assistants"})
    Onglets->addTab(QString::fromUtf8(o));
  // NbColonnes closes the column enum and so gives the number of columns; the header labels below
  // must keep the enum's order.
  Grille = new QTableWidget(0, NbColonnes, this);
  Grille->setObjectName("DBGridControle");
  Grille->setHorizontalHeaderLabels({"Cycle", "Assistant", "Gen.", "Visu. Ecr.", "Collab. Gen.", " Date Gen.", "Collab. visa",
                                     " Date visa"});
  Grille->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grille->setSelectionMode(QAbstractItemView::SingleSelection);
  Grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grille->horizontalHeader()->setSectionResizeMode(ColAssistant, QHeaderView::Stretch);
  Grille->setContextMenuPolicy(Qt::CustomContextMenu);
  // The focused table receives the keys, not this window, so the space key has to be caught by a
  // filter on the table.
  Grille->installEventFilter(this);
  MenuGrille = new QMenu(this);
  ActionVisa = MenuGrille->addAction("Basculer le visa...");
  ActionOuvrir = MenuGrille->addAction("Ouvrir l'assistant...");
  // The company's own access to its accounting visas nothing.
  ActionVisa->setEnabled(!ConnexionCollaborateur().AccesClientComptaEntWeb());
  CheckBoxMasquer = new QCheckBox(QString::fromUtf8("Masquer les DAZ non utilisés"), this);
  CheckBoxMasquer->setObjectName("CheckBoxMasquer");
  CheckBoxAnaAuto = new QCheckBox("Saisie automatique de l'analytique", this);
  CheckBoxAnaAuto->setObjectName("CheckBoxAnaAuto");
  // Ticked before its signal is connected, so no handler runs here; AfficherFeuille copies the
  // state into FControle.
  CheckBoxAnaAuto->setChecked(true);
  BitBtnEcritures = new QPushButton("&Ecritures", this);
  BitBtnEcritures->setObjectName("BitBtnEcritures");
  MenuEcritures = new QMenu(this);
  ActionGenererCourant = MenuEcritures->addAction("Générer l'DAZ en cours");
  ActionGenererPage = MenuEcritures->addAction("Générer tous les DAZ de la page");
  ActionGenererTout = MenuEcritures->addAction("Générer tous les DAZ");
  BitBtnEcritures->setMenu(MenuEcritures);
  BitBtnEcritures->setToolTip(QString::fromUtf8(
      "Un nouveau lancement de la génération remplace l’écriture/extra comptables déjà présents et actualise le code "
      "collaborateur et la date.\r\n\r\nLe changement de la date de révision conserve les codes et dates de "
      "génération/visa afin d’assurer la traçabilité de l’avancement en cours."));
  BitBtnFermer = new QPushButton("&Fermer", this);
  BitBtnFermer->setObjectName("BitBtnFermer");
  const auto bouton = [this](const char* Nom, const char* Texte) { return BoutonFiche(this, Nom, Texte); };
  BitBtnEdition = bouton("BitBtnEdition", "Edition");
  // Read once, at construction: a print installed later does not make the button appear in a
  // window already built.
  BitBtnEdition->setVisible(EditionFeuillesTravailORIInstallee());
  BitBtnAnnexeCAP = bouton("BitBtnAnnexeCAP", "Annexe CAP");
  BitBtnAnnexeCCA = bouton("BitBtnAnnexeCCA", "Annexe CCA");
  BitBtnAnnexePAR = bouton("BitBtnAnnexePAR", "Annexe PAR");
  BitBtnAnnexePCA = bouton("BitBtnAnnexePCA", "Annexe PCA");
  BitBtnSaisieExtra = bouton("BitBtnSaisieExtra", "Saisie extra comptable");
  BitBtnExtraitLiasse = bouton("BitBtnExtraitLiasse", "Extrait liasse fiscale");
  // The window and the print engine start from the same year. Afterwards typing changes only
  // MillesimeEnCours, which each print copies into the engine.
  MillesimeEnCours = MillesimeEtats("2050-1");
  FEditions = std::make_unique<TEditionsControleTravauxInventaire>(MillesimeEnCours);
  EditMillesime = new QLineEdit(QString::number(MillesimeEnCours), this);
  EditMillesime->setObjectName("EditMillesime");
  EditMillesime->setToolTip(QString::fromUtf8("Millésime"));
  EditMillesime->setMaxLength(4);
  EditMillesime->setMaximumWidth(60);
  // The pattern also accepts an empty text. That matters because QLineEdit emits editingFinished
  // only for an acceptable text, and the handler below has to run on an empty edit too.
  EditMillesime->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9.]*"), EditMillesime));
  // A push button in a dialog is auto-default, so Enter pressed in another field could otherwise
  // trigger one of these two, closing the window for instance.
  for (QPushButton* b : {BitBtnEcritures, BitBtnFermer}) b->setAutoDefault(false);

  // A tab change only redistributes the rows already loaded, without calling FControle.Remplir.
  // The code passed selects its row if the new tab has it, otherwise the first row is selected.
  connect(Onglets, &QTabBar::currentChanged, this, [this](int) {
    RemplirGrille(coImmobilisation);
    DisposerEditions();
  });
  connect(Grille, &QTableWidget::cellDoubleClicked, this, [this](int l, int c) { DoubleClic(l, c); });
  // A scroll area gives this point in its viewport's coordinates, so it is mapped from the
  // viewport; mapping from the table would shift the menu by the headers.
  connect(Grille, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { MenuGrille->popup(Grille->viewport()->mapToGlobal(p)); });
  connect(ActionVisa, &QAction::triggered, this, [this] { BasculerVisaCourant(); });
  connect(ActionOuvrir, &QAction::triggered, this, [this] { OuvrirAssistantCourant(); });
  connect(ActionGenererCourant, &QAction::triggered, this, [this] { GenererCourant(); });
  connect(ActionGenererPage, &QAction::triggered, this, [this] { GenererTous(true); });
  connect(ActionGenererTout, &QAction::triggered, this, [this] { GenererTous(false); });
  connect(CheckBoxMasquer, &QCheckBox::toggled, this, [this](bool) { Recharger(); });
  connect(CheckBoxAnaAuto, &QCheckBox::toggled, this, [this](bool c) { FControle.SaisieAnaAuto = c; });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrOk); });
  // Tested again at the click, because the print may have been taken back since the button was
  // shown.
  connect(BitBtnEdition, &QPushButton::clicked, this, [] {
    if (EditionFeuillesTravail()) EditionFeuillesTravail()();
  });
  connect(BitBtnAnnexeCAP, &QPushButton::clicked, this, [this] { ImprimerAnnexe(aciCAP); });
  connect(BitBtnAnnexeCCA, &QPushButton::clicked, this, [this] { ImprimerAnnexe(aciCCA); });
  connect(BitBtnAnnexePAR, &QPushButton::clicked, this, [this] { ImprimerAnnexe(aciPAR); });
  connect(BitBtnAnnexePCA, &QPushButton::clicked, this, [this] { ImprimerAnnexe(aciPCA); });
  connect(BitBtnSaisieExtra, &QPushButton::clicked, this, [this] { ImprimerSaisieExtraComptable(false); });
  connect(BitBtnExtraitLiasse, &QPushButton::clicked, this, [this] { ImprimerSaisieExtraComptable(true); });
  // The year follows the text; a text without "20" becomes "20" once typed (not at each key, which would turn
  // the "2" of "2027" into "20" before its next digit).
  connect(EditMillesime, &QLineEdit::textChanged, this,
          [this](const QString& Texte) { MillesimeEnCours = std::atoi(Texte.toStdString().c_str()); });
  // setText emits textChanged, so MillesimeEnCours follows the corrected text: "27" becomes "20"
  // and the year 20, while "2027" is left alone.
  connect(EditMillesime, &QLineEdit::editingFinished, this, [this] {
    const std::string t = TexteMillesimeCtrlInv(EditMillesime->text().toStdString());
    if (t != EditMillesime->text().toStdString()) EditMillesime->setText(QString::fromStdString(t));
  });

  auto* options = new QHBoxLayout;
  options->addWidget(CheckBoxMasquer);
  options->addWidget(CheckBoxAnaAuto);
  options->addStretch();
  auto* boutons = new QHBoxLayout;
  boutons->addWidget(BitBtnEcritures);
  for (QWidget* w : std::initializer_list<QWidget*>{BitBtnEdition, BitBtnSaisieExtra, BitBtnAnnexeCAP, BitBtnAnnexeCCA, BitBtnAnnexePAR, BitBtnAnnexePCA,
                                                    EditMillesime, BitBtnExtraitLiasse})
    boutons->addWidget(w);
  boutons->addStretch();
  boutons->addWidget(BitBtnFermer);
  auto* l = new QVBoxLayout(this);
  l->addWidget(Onglets);
  l->addWidget(Grille);
  l->addLayout(options);
  l->addLayout(boutons);
  resize(860, 560);
  ApresCreation();
}

// The year's edit loses its focus while the dialog is taken down: its handlers must not run on a half-destroyed window.
TFormControleTravauxInventaire::~TFormControleTravauxInventaire() { EditMillesime->blockSignals(true); }

int TFormControleTravauxInventaire::AfficherFeuille() {
  FLancementIS = FLancementCET = false;
  // With an exercise ending 31/12/2024, a revision date of 30/06/2024 gives true, the current
  // exercise, and one of 31/01/2025 gives false, the next.
  FControle.PeriodeN = FinExercice() >= DateRevision();
  setWindowTitle(TexteQt(Format("Contrôles des travaux d'inventaire au %s", FormatDateTime("dd/mm/yyyy", DateRevision()).c_str())));
  CheckBoxAnaAuto->setVisible(GestionAnalytiqueActive());
  // A key in which "BICRN" is the first match gives 2; a key with no match gives -1, which hides
  // both extra-accounting buttons. The type must be known before DisposerEditions reads
  // EditionSaisieComp.
  EditionType = TypeExtraitLiasse(PlanReferenceDossier() + RegimeFiscalDossier());
  EditionSaisieComp = EditionType >= 0;
  DisposerEditions();
  FControle.SaisieAnaAuto = CheckBoxAnaAuto->isChecked();
  Recharger();
  return ExecuterModal(*this);
}

// Accepts the -1 that currentRow returns when nothing is selected. The pointer leads into
// FAffichees and is dead once RemplirGrille has replaced that vector, so callers take what they
// need before any Recharger.
const TLigneControleORI* TFormControleTravauxInventaire::LigneGrille(int Ligne) const {
  if (Ligne < 0 || Ligne >= static_cast<int>(FAffichees.size())) return nullptr;
  return &FAffichees[static_cast<size_t>(Ligne)];
}

void TFormControleTravauxInventaire::Recharger() {
  const TLigneControleORI* courante = LigneGrille(Grille->currentRow());
  // Copied before the reload, which invalidates courante. The selection is restored by code and
  // not by line number, since hiding the unused assistants can move the rows; if the row has gone,
  // the first one is selected.
  const TCodeORI code = courante ? courante->Code : coImmobilisation;
  // The same control: the results of the last generation stay for its window.
  FControle.MasquerNonUtilises = CheckBoxMasquer->isChecked();
  FControle.SaisieAnaAuto = CheckBoxAnaAuto->isChecked();
  FControle.Remplir();
  RemplirGrille(code);
}

// Redraws the whole tab. The grid must not be sorted or have rows inserted elsewhere, or its lines
// would no longer match FAffichees.
void TFormControleTravauxInventaire::RemplirGrille(TCodeORI Courant) {
  // Tab numbers start at 1 here: the first tab, index 0, asks for tab 1.
  FAffichees = FControle.LignesOnglet(Onglets->currentIndex() + 1);
  Grille->setRowCount(0);
  int ligneCourante = 0;
  for (const TLigneControleORI& l : FAffichees) {
    const int r = Grille->rowCount();
    Grille->insertRow(r);
    auto* cycle = new QTableWidgetItem(TexteQt(l.Cycle));
    QFont gras = cycle->font();
    gras.setBold(true);
    cycle->setFont(gras);
    Grille->setItem(r, ColCycle, cycle);
    Grille->setItem(r, ColAssistant, new QTableWidgetItem(TexteQt(l.Assistant)));
    // Vide is tested first, so an assistant that is both unused and generated shows as unused.
    Grille->setItem(r, ColGen, new QTableWidgetItem(l.Vide ? QString::fromUtf8("Non utilisé") : l.Generee ? QString::fromUtf8("Générée")
                                                                                                        : QString()));
    // DoubleClic repeats this condition to decide whether the cell shows entries; the two must
    // change together.
    Grille->setItem(r, ColVisu, new QTableWidgetItem(l.Generee && !l.RefEcr.empty() ? "Voir" : ""));
    Grille->setItem(r, ColCollabGen, new QTableWidgetItem(TexteQt(l.CollabGen)));
    Grille->setItem(r, ColDateGen, new QTableWidgetItem(TexteDate(l.DateGen)));
    Grille->setItem(r, ColCollabVisa, new QTableWidgetItem(TexteQt(l.CollabVisa)));
    Grille->setItem(r, ColDateVisa, new QTableWidgetItem(TexteDate(l.DateVisa)));
    if (l.Code == Courant) ligneCourante = r;
  }
  if (!FAffichees.empty()) Grille->setCurrentCell(ligneCourante, ColAssistant);
  BitBtnEcritures->setEnabled(!FAffichees.empty());
}

// The first tab offers the extra-accounting input, the second and third their annexes and the year.
void TFormControleTravauxInventaire::DisposerEditions() {
  const int onglet = Onglets->currentIndex();
  BitBtnSaisieExtra->setVisible(EditionSaisieComp && onglet == 0);
  // Does not depend on the tab: a dossier with an extract type keeps this button on the fourth tab
  // too.
  BitBtnExtraitLiasse->setVisible(EditionSaisieComp);
  BitBtnAnnexeCAP->setVisible(onglet == 1), BitBtnAnnexeCCA->setVisible(onglet == 1);
  BitBtnAnnexePAR->setVisible(onglet == 2), BitBtnAnnexePCA->setVisible(onglet == 2);
  EditMillesime->setVisible(onglet == 1 || onglet == 2);
}

void TFormControleTravauxInventaire::ImprimerAnnexe(TAnnexeCtrlInv Annexe) {
  // ImprimerAnnexe may change this field when the year has no such layout. Comparing it afterwards
  // is how the window learns of the change: if 2031 is typed and the engine falls back to 2025,
  // the edit then shows 2025.
  FEditions->Millesime = MillesimeEnCours;
  FEditions->ImprimerAnnexe(Annexe);
  // A year without that layout gave way to the current one.
  if (FEditions->Millesime != MillesimeEnCours) {
    MillesimeEnCours = FEditions->Millesime;
    EditMillesime->setText(QString::number(MillesimeEnCours));
  }
}

void TFormControleTravauxInventaire::ImprimerSaisieExtraComptable(bool Extrait) {
  // Type -1 has no pages to print. The button is hidden in that case, but this method is public
  // and can be called without it.
  if (!EditionSaisieComp) return;
  FEditions->Millesime = MillesimeEnCours;
  FEditions->ImprimerSaisieExtraComptable(EditionType, Extrait);
}

// Runs Travail inside the wait window, then reloads the grid before showing the results, so the
// list behind them is already up to date. Only EAbort is absorbed; another exception leaves
// without reload or results.
void TFormControleTravauxInventaire::Patienter(const char* Nom, const std::function<void()>& Travail) {
  TAttente attente(Nom);
  attente.SetTitre("Patientez");
  attente.SetTexte("Traitement en cours...");
  // Capturing by reference holds because attente is local and destroyed before Travail, the
  // caller's argument, goes away.
  attente.SurTraitement = [&Travail](TAttente*) { Travail(); };
  try {
    attente.Executer();
  } catch (const EAbort&) {
    // The wait window said the failure; the results so far are not shown.
    Recharger();
    return;
  }
  Recharger();
  AfficherResultats();
}

void TFormControleTravauxInventaire::AfficherResultats() {
  TFormErreurs resultats(this);
  for (const std::string& l : FControle.LignesResultat()) resultats.Liste().Ajouter(l);
  resultats.AfficherFeuille();
}

void TFormControleTravauxInventaire::DoubleClic(int Ligne, int Colonne) {
  if (FAffichees.empty()) {
    if (Colonne == ColGen) AfficherMessage("Aucun DAZ n'est à générer", mtInformation, mbOKSeul);
    return;
  }
  const TLigneControleORI* l = LigneGrille(Ligne);
  if (l == nullptr) return;
  // GenererCourant works on the grid's current row, not on Ligne. A real double click has made
  // that row current; code calling this method directly must select it first.
  if (Colonne == ColGen) {
    GenererCourant();
    return;
  }
  // A double click on an empty "Visu. Ecr." cell fails this test and opens the assistant, as on
  // the other columns.
  if (Colonne == ColVisu && l->Generee && !l->RefEcr.empty()) {
    // No entry gives a message and a single one opens directly; the installed choice is used only
    // from two entries on. l stays valid until the Recharger below.
    const std::vector<int32_t> ecritures = FControle.EcrituresGenerees(*l);
    if (ecritures.empty())
      AfficherMessage("Il n'y a aucune écriture associée à cet assistant", mtInformation, mbOKSeul);
    else if (ecritures.size() > 1 && ChoixEcritures())
      ChoixEcritures()(l->RefEcr, FControle.PeriodeN);
    else
      for (int32_t e : ecritures) VisualiserEcritureORI(e);
    Recharger();
    return;
  }
  OuvrirAssistantCourant();
}

void TFormControleTravauxInventaire::GenererCourant() {
  if (FAffichees.empty()) {
    AfficherMessage("Aucun DAZ n'est à générer", mtInformation, mbOKSeul);
    return;
  }
  const TLigneControleORI* l = LigneGrille(Grille->currentRow());
  if (l == nullptr) return;
  // For coGestionIS an empty row means its information has not been validated yet, hence a message
  // of its own.
  if (l->Vide) {
    AfficherMessage(l->Code == coGestionIS ? "Merci de valider les informations de l'DAZ avant la génération des écritures."
                                           : "L'DAZ n'est pas utilisé.",
                    mtInformation, mbOKSeul);
    return;
  }
  // The lambda holds the code and not the row, because the Recharger at the end of Patienter
  // replaces the vector l points into.
  const TCodeORI code = l->Code;
  Patienter("AttenteGenerationSeul", [this, code] { FControle.GenerationSeul(code); });
}

void TFormControleTravauxInventaire::GenererTous(bool Page) {
  if (FAffichees.empty()) {
    AfficherMessage("Aucun DAZ n'est à générer.", mtInformation, mbOKSeul);
    return;
  }
  const char* question = Page ? "Voulez-vous générer les écritures comptables de l’ensemble des ORIs de la page?"
                              : "Voulez-vous générer les écritures comptables de l’ensemble des ORIs?";
  if (AfficherMessage(question, mtConfirmation, mbYesNo) != mrYes) return;
  // 0 stands for all the tabs; the third page, index 2, gives 3.
  const int32_t onglet = Page ? Onglets->currentIndex() + 1 : 0;
  Patienter("AttenteGenerationTout", [this, onglet] { FControle.GenerationEnMasse(onglet); });
}

void TFormControleTravauxInventaire::BasculerVisaCourant() {
  // The space key arrives here without passing through the menu action, so its disabled state has
  // to be enforced here too.
  if (!ActionVisa->isEnabled()) return;
  const TLigneControleORI* l = LigneGrille(Grille->currentRow());
  if (l == nullptr) return;
  const int ligne = Grille->currentRow();
  // FControle changes its own row while FAffichees holds a copy, so the row is found again by code
  // and copied back. This relies on the code still being among FControle.Lignes(), as the search
  // result is used without a test.
  FControle.BasculerVisa(l->Code);
  FAffichees[static_cast<size_t>(ligne)] = *std::find_if(FControle.Lignes().begin(), FControle.Lignes().end(),
                                                         [code = l->Code](const TLigneControleORI& x) { return x.Code == code; });
  const TLigneControleORI& a = FAffichees[static_cast<size_t>(ligne)];
  // Only the two visa cells are rewritten, with no reload, so the selection and scroll position
  // stay put for visaing row after row.
  Grille->item(ligne, ColCollabVisa)->setText(TexteQt(a.CollabVisa));
  Grille->item(ligne, ColDateVisa)->setText(TexteDate(a.DateVisa));
}

void TFormControleTravauxInventaire::OuvrirAssistantCourant() {
  const TLigneControleORI* l = LigneGrille(Grille->currentRow());
  if (l == nullptr) return;
  const TCodeORI code = l->Code;
  // Set before the launch and kept until the next AfficherFeuille, so the flags tell that the
  // assistant was opened, not that it was completed.
  if (code == coGestionIS) FLancementIS = true;
  if (code == coCET) FLancementCET = true;
  LancerAssistantORI(code);
  Recharger();
}

bool TFormControleTravauxInventaire::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == Grille && Event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Space) {
    BasculerVisaCourant();
    // On the last line the selection stays where it is. With an empty grid the current row is -1
    // and 0 < 0 fails, so nothing moves.
    if (Grille->currentRow() + 1 < Grille->rowCount()) Grille->setCurrentCell(Grille->currentRow() + 1, ColAssistant);
    // Returning true consumes the key, so the table does not also apply its own handling of space.
    return true;
  }
  return TFicheMacro::eventFilter(Objet, Event);
}

}  // namespace kel
