// The window of the invoices and credit notes assistant (see F_AsFactureEtAvoir.h).
#include "yearend/invoices/qt/F_AsFactureEtAvoir.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>

#include "assets/yearend/OutilsCloture.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/AssistantsORI.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "dossier/context/Monnaies.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELCodes.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "platformlink/U_ServicesGED.h"
#include "platformlink/DocumentsJustificatifsGED.h"
#include "platformlink/qt/ApercuDocumentsGED.h"
#include "platformlink/qt/F_AjoutDocumentGED.h"
#include "reports/ui/U_Previsualisation.h"
#include "ui/qt/BoutonFiche.h"
#include "yearend/framework/UtilsORI.h"
#include "yearend/invoices/EditionFactureAvoir.h"
#include "yearend/invoices/RechercheFactureAvoir.h"
#include "yearend/invoices/qt/F_AsChercherEcriture.h"
#include "yearend/invoices/qt/F_AsFactureEtAvoirParamCompte.h"
#include "yearend/invoices/qt/F_AsFactureEtAvoirSaisie.h"
#include "yearend/invoices/qt/F_EditionAsFactureEtAvoir.h"
#include "yearend/invoices/qt/OuvertureFactureAvoir.h"

namespace kel {

namespace {

QString QFa(const std::string& s) { return QString::fromStdString(s); }
// Holds the callback that opens the advances window. The static is built on the first call, so
// DefinirOuvertureAvancesAcomptes can be called at any moment of start-up, even from another
// unit's static initialisation. It stays empty until then, and Initialisation tests that to grey
// BtnAvances.
TOuvertureAvancesAcomptes& OuvertureAvances() {
  static TOuvertureAvancesAcomptes ouverture;
  return ouverture;
}
const KELValSQL& LitFen() { return KELValSQLJet::Instance(); }

// These indexes must agree with three other places: the hidden column list in the constructor, the
// header labels in Initialisation and the order of the values pushed by Rafraichir. Column 19,
// which has no constant, carries ECR_CODE and is read by number.
constexpr int NbColonnes = 20, ColCode = 0, ColCycle = 1, ColCompte = 2, ColTiers = 3, ColLib = 4, ColHT = 5, ColTVA = 8,
              ColTTC = 10, ColHTNM1 = 11, ColGed = 15, ColGedNM1 = 16, ColSel = 17;

// The label column takes the grid's width less the other shown columns and less 60; 32 when less than 92 is left.
void AjusterColonneLibelle(QTableWidget& G, int Largeur) {
  int autres = 0;
  for (int c = 0; c < G.columnCount(); ++c)
    if (c != ColLib && !G.isColumnHidden(c)) autres += G.columnWidth(c);
  // With a width of 1000 and 600 taken by the other shown columns, 340 is left and given to the
  // label. With 850 taken only 90 is left, under the limit of 92, so the column falls to 32.
  const int reste = Largeur - autres - 60;
  G.setColumnWidth(ColLib, reste < 92 ? 32 : reste);
}

// The search is limited to position 0, so this is true only when the text starts with the prefix,
// not when it merely contains it.
bool LienGED(const std::string& L) { return L.rfind("GED;", 0) == 0; }

// An action of the window: its error shown, the silent abort of a wait window (already reported) not. The refresh
// after a failure may fail the same way: that error was just told.
template <typename F> void ActionFenetre(F&& Action, const std::function<void()>& Apres = {}) {
  // Runs only after a failure, never after a successful action, so an action that must repaint
  // does it itself. An empty Apres is skipped, since calling an empty std::function would throw.
  const auto apres = [&Apres] {
    try {
      if (Apres) Apres();
    } catch (const std::exception&) {
    }
  };
  // The handler for EAbort must stay ahead of the one for std::exception: the first match wins,
  // and the order is what keeps an abort silent.
  try {
    Action();
  } catch (const EAbort&) {
    apres();
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
    apres();
  }
}

}  // namespace

// Replaces the callback held so far; passing an empty one makes Initialisation grey the button
// again at the next opening.
void DefinirOuvertureAvancesAcomptes(TOuvertureAvancesAcomptes Ouverture) { OuvertureAvances() = std::move(Ouverture); }

// Turns an assistant code into the nature stored in EA_CODE_NATURE. The table follows the order of
// the enumeration from coFactureARecevoir on: offset 0 gives "FAR", 8 gives "FAE", 11 gives
// "SDPC". Inserting an enumerator in that range would shift every nature after it. A code outside
// the range gives an empty string, which OuvrirFactureAvoir takes as nothing to open.
std::string NatureFactureDuCodeORI(TCodeORI Code) {
  static const char* const natures[] = {"FAR", "FARI", "AAR", "AARI", "SDAF", "SDAFI", "SDPF", "SDPFI", "FAE", "AAE", "SDAC", "SDPC"};
  const int i = static_cast<int>(Code) - static_cast<int>(coFactureARecevoir);
  return i >= 0 && i < 12 ? natures[i] : "";
}

// Builds the widgets and their connections only; the nature, the captions that depend on it and
// the lines come later with Initialisation. The widgets are children of the window, so Qt deletes
// them with it.
TFormAsFactureEtAvoir::TFormAsFactureEtAvoir(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormAsFactureEtAvoir");
  Grille = new QTableWidget(0, NbColonnes, this);
  Grille->setObjectName("Grille");
  // The hidden columns still carry data for each row: line code, VAT account and rate, TTC and
  // third party accounts, date, currency, nature and entry code. The N-1 amount and the document
  // columns are hidden or shown by Initialisation, according to the revision.
  for (int c : {0, 6, 7, 9, 12, 13, 14, 18, 19}) Grille->setColumnHidden(c, true);
  Grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grille->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grille->setSelectionMode(QAbstractItemView::SingleSelection);
  Grille->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Grille->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int Colonne) { ActionFenetre([this, Colonne] { Trier(Colonne); }); });
  // The filter sees the grid's events before the grid does, which lets Space and Delete act on the
  // line and lets the label column follow each resize.
  Grille->installEventFilter(this);
  connect(Grille, &QTableWidget::cellDoubleClicked, this,
          [this](int, int Col) { ActionFenetre([this, Col] { DoubleClic(Col); }, [this] { Rafraichir(); }); });
  // This also fires while Rafraichir resizes the grid. SuivreDocument copes with it because
  // CodeCourant checks the row against FCodes and gives -1 outside it.
  connect(Grille, &QTableWidget::currentCellChanged, this, [this] { SuivreDocument(); });
  ComboCycle = new QComboBox(this);
  ComboCycle->setObjectName("ComboCycle");
  // Cycles are read again before the repaint because the filter in Rafraichir compares against
  // FCycles. Code that fills the combo blocks this signal.
  connect(ComboCycle, &QComboBox::currentIndexChanged, this, [this] {
    ActionFenetre([this] {
      AffecterCycles();
      Rafraichir();
    });
  });
  LabelTotalHT = new QLabel(this);
  LabelTotalHT->setObjectName("LabelTotalHT");
  LabelTotalTVA = new QLabel(this);
  LabelTotalTVA->setObjectName("LabelTotalTVA");
  LabelTotalTTC = new QLabel(this);
  LabelTotalTTC->setObjectName("LabelTotalTTC");
  LabelLegende = new QLabel(QString::fromUtf8("Les écritures de N apparaissent sur un fond blanc\nLes lignes ajoutées manuellement "
                                              "apparaissent sur un fond vert"),
                            this);
  LabelLegende->setObjectName("LabelLegende");
  BtnAjouter = BoutonFiche(this, "BtnAjouter", "&Ajouter...");
  BtnModifier = BoutonFiche(this, "BtnModifier", "&Modifier...");
  BtnSupprimer = BoutonFiche(this, "BtnSupprimer", "&Supprimer");
  BtnSelection = BoutonFiche(this, "BtnSelection", "Sé&lection");
  BtnChercher = BoutonFiche(this, "BtnChercher", "C&hercher");
  BtnParametres = BoutonFiche(this, "BtnParametres", "&Paramètres...");
  BtnEditions = BoutonFiche(this, "BtnEditions", "Editions...");
  MenuEditions = new QMenu(BtnEditions);
  ActionEtat = MenuEditions->addAction(QString());
  ActionJustificatifs = MenuEditions->addAction(QString());
  BtnEditions->setMenu(MenuEditions);
  BtnAvances = BoutonFiche(this, "BtnAvances", "A&vances et acomptes");
  BtnEcriture = BoutonFiche(this, "BtnEcriture", "E&criture");
  MenuEcriture = new QMenu(BtnEcriture);
  ActionCreer = MenuEcriture->addAction(QString::fromUtf8("Créer les écritures..."));
  ActionRapprochement = MenuEcriture->addAction("Rapprochement...");
  BtnEcriture->setMenu(MenuEcriture);
  BtnVisuEcr = BoutonFiche(this, "BtnVisuEcr", "&Visu. écr...");
  BtnSupprEcr = BoutonFiche(this, "BtnSupprEcr", "S&uppr. écr.");
  BtnFermer = BoutonFiche(this, "BtnFermer", "&Fermer");

  MenuContexte = new QMenu(this);
  MenuAjouter = MenuContexte->addAction("&Ajouter...");
  MenuModifier = MenuContexte->addAction("&Modifier...");
  MenuSupprimer = MenuContexte->addAction("&Supprimer");
  MenuSelectionner = MenuContexte->addAction(QString::fromUtf8("&Sélectionner"));
  MenuContexte->addSeparator();
  MenuCreerEcriture = MenuContexte->addAction(QString::fromUtf8("&Créer écriture..."));
  MenuRapprochement = MenuContexte->addAction("Rapprochement...");
  MenuVisualiserEcritureORI = MenuContexte->addAction(QString::fromUtf8("Visualiser l'écriture créée par l'assistant"));
  MenuSupprimerEcritureORI = MenuContexte->addAction(QString::fromUtf8("Supprimer l'écriture créée par l'assistant"));
  MenuContexte->addSeparator();
  MenuVisualiserEcriture = MenuContexte->addAction(QString::fromUtf8("Visualiser l'écriture"));
  MenuContexte->addSeparator();
  MenuOuvrirDocument = MenuContexte->addAction("&Ouvrir le document");
  MenuLierDocument = MenuContexte->addAction("Lier un document...");
  MenuSupprimerLienDocument = MenuContexte->addAction("Supprimer le lien avec ce document...");
  MenuSupprimerDocument = MenuContexte->addAction("Supprimer ce document de la G.E.D...");
  MenuCollerDocument = MenuContexte->addAction("Coller un document");
  // The entries are set for the current row before the menu opens, so their state does not depend
  // on what was selected at the last opening.
  connect(Grille, &QWidget::customContextMenuRequested, this, [this](const QPoint& P) {
    PreparerMenuContexte();
    MenuContexte->popup(Grille->viewport()->mapToGlobal(P));
  });

  BoutonGED = new TBoutonGED(this);
  BoutonGED->Menus = {lmOuvrirDoc, lmLierDoc, lmSupprimerLien, lmSupprimerDoc, lmCollerDoc};
  // Gives the button the document of the current row, or -1 without a row, and the line code as
  // criterion, so that a document filed from the menu is tied to that line. With no current line
  // the criterion is empty.
  BoutonGED->SurAvantPopup = [this](int32_t& DaaId, int32_t&, std::string&) {
    const int32_t code = CodeCourant();
    const auto l = FLiens.find(code);
    DaaId = l == FLiens.end() ? -1 : NumeroDocumentGED(l->second.first);
    BoutonGED->Criteres = FormaterCriteresGED("DAZ-FacEcriture", code < 0 ? std::string() : std::to_string(code));
  };
  connect(BoutonGED->PopupMenuGED(), &QMenu::aboutToShow, this, [this] { AjusterMenuGED(); });
  // A negative number must stop here: LierDocument takes it as an order to clear the link, so
  // passing it on would lose the existing one.
  const auto lier = [this](int32_t DaaId) {
    if (DaaId >= 0) ActionFenetre([this, DaaId] { LierDocument(DaaId); });
  };
  BoutonGED->SurApresLierDoc = lier;
  BoutonGED->SurCollerDoc = lier;
  // Only a confirmed question clears the link, and only then is the caller's DaaId set to -1; on
  // refusal both the line and DaaId stay as they were.
  BoutonGED->SurSupprimerLien = [this](QObject*, int32_t& DaaId) {
    if (KelMessageDlg::Afficher("Etes-vous sûr de vouloir supprimer le lien entre " + LibelleLienFacture(FParam.Code) +
                                    " et le document ?\r\n\r\nRemarque : Cela ne supprimera pas le document stocké dans KEL GED.",
                                mtConfirmation, mbYesNo) != mrYes)
      return;
    ActionFenetre([this] { LierDocument(-1); });
    DaaId = -1;
  };
  // The line keeps its link when the deletion of the document did not succeed; after a success the
  // link would point to nothing, so it is cleared.
  BoutonGED->SurApresSupprimerDoc = [this](bool SuppressionOK, int32_t) {
    if (SuppressionOK) ActionFenetre([this] { LierDocument(-1); });
  };
  // The context menu has no document code of its own: each entry triggers the matching action of
  // the button, so both ways run the same handlers. PreparerMenuContexte uses the same pairs, so
  // an entry added here must be added there.
  for (const auto& [item, bouton] : std::vector<std::pair<QAction*, QAction*>>{
           {MenuOuvrirDocument, BoutonGED->MenuItemOuvrirDoc}, {MenuLierDocument, BoutonGED->MenuItemLierDoc},
           {MenuSupprimerLienDocument, BoutonGED->MenuItemSupprimerLien}, {MenuSupprimerDocument, BoutonGED->MenuItemSupprimerDoc},
           {MenuCollerDocument, BoutonGED->MenuItemCollerDoc}}) {
    // The pointer is copied because the list of pairs is gone after the loop, while the connection
    // lives as long as the window.
    QAction* b = bouton;
    connect(item, &QAction::triggered, this, [b] { b->trigger(); });
  }
  // Last step of Imprimer for the supporting documents; whatever is assigned here decides how the
  // prepared preview is displayed.
  PrevisualiserJustificatifs = [](TPrevisualisation& P) { P.Previsualiser(); };

  // Wraps an action so that its errors are told and the grid is then read again from the database,
  // since a failure may come after part of the change was stored. The wrapper takes no argument,
  // so it fits both clicked and triggered, whose boolean is dropped.
  const auto garde = [this](auto Action) {
    return [this, Action] { ActionFenetre(Action, [this] { Rafraichir(); }); };
  };
  connect(BtnAjouter, &QPushButton::clicked, this, garde([this] { Ajouter(); }));
  connect(MenuAjouter, &QAction::triggered, this, garde([this] { Ajouter(); }));
  connect(BtnModifier, &QPushButton::clicked, this, garde([this] { Modifier(); }));
  connect(MenuModifier, &QAction::triggered, this, garde([this] { Modifier(); }));
  connect(BtnSupprimer, &QPushButton::clicked, this, garde([this] { Supprimer(); }));
  connect(MenuSupprimer, &QAction::triggered, this, garde([this] { Supprimer(); }));
  connect(BtnSelection, &QPushButton::clicked, this, garde([this] { Selectionner(); }));
  connect(MenuSelectionner, &QAction::triggered, this, garde([this] { Selectionner(); }));
  connect(BtnChercher, &QPushButton::clicked, this, garde([this] { Chercher(); }));
  connect(ActionCreer, &QAction::triggered, this, garde([this] { LancerGeneration(false); }));
  connect(MenuCreerEcriture, &QAction::triggered, this, garde([this] { LancerGeneration(false); }));
  connect(ActionRapprochement, &QAction::triggered, this, garde([this] { LancerGeneration(true); }));
  connect(MenuRapprochement, &QAction::triggered, this, garde([this] { LancerGeneration(true); }));
  // Looks the entry up at the moment of the click rather than keeping its number, because a
  // generation or a deletion may have changed it since the last repaint.
  const auto visu = [this] { VisualiserEcritureORI(ChercherEcritureParReference(ReferenceFacture(FParam), true)); };
  connect(BtnVisuEcr, &QPushButton::clicked, this, garde(visu));
  connect(MenuVisualiserEcritureORI, &QAction::triggered, this, garde(visu));
  // Both the button and the menu entry delete the assistant's entry, never a line.
  connect(BtnSupprEcr, &QPushButton::clicked, this, garde([this] { SupprimerEcritureAssistant(); }));
  connect(MenuSupprimerEcritureORI, &QAction::triggered, this, garde([this] { SupprimerEcritureAssistant(); }));
  // Opens the entry the line came from, read in column 19, not the entry made by the assistant.
  // ActualiserBoutons enables the action only for a number above zero.
  connect(MenuVisualiserEcriture, &QAction::triggered, this, garde([this] {
            const int r = Grille->currentRow();
            if (r >= 0 && Grille->item(r, 19)) VisualiserEcritureORI(Grille->item(r, 19)->text().toInt());
          }));
  connect(BtnParametres, &QPushButton::clicked, this, garde([this] {
            TFormAsFactureEtAvoirParamCompte p(this);
            p.ShowModal();
          }));
  connect(BtnAvances, &QPushButton::clicked, this, garde([this] {
            // The callback is copied before the call, so registering another one while the window
            // is open does not destroy the one running.
            const TOuvertureAvancesAcomptes ouverture = OuvertureAvances();
            if (ouverture) ouverture(this);
          }));
  connect(ActionEtat, &QAction::triggered, this, garde([this] { Imprimer(false); }));
  connect(ActionJustificatifs, &QAction::triggered, this, garde([this] { Imprimer(true); }));
  connect(BtnFermer, &QPushButton::clicked, this, [this] { close(); });

  auto* haut = new QHBoxLayout;
  haut->addWidget(new QLabel("Cycle", this));
  haut->addWidget(ComboCycle);
  haut->addStretch();
  for (QPushButton* b : {BtnAjouter, BtnModifier, BtnSupprimer, BtnSelection, BtnChercher}) haut->addWidget(b);
  auto* totaux = new QHBoxLayout;
  totaux->addWidget(LabelLegende);
  totaux->addStretch();
  for (QLabel* t : {LabelTotalHT, LabelTotalTVA, LabelTotalTTC}) totaux->addWidget(t);
  auto* bas = new QHBoxLayout;
  for (QPushButton* b : {BtnParametres, BtnEditions, BtnAvances, BtnEcriture, BtnVisuEcr, BtnSupprEcr}) bas->addWidget(b);
  bas->addWidget(BoutonGED);
  bas->addStretch();
  bas->addWidget(BtnFermer);
  auto* l = new QVBoxLayout(this);
  l->addLayout(haut);
  l->addWidget(Grille, 1);
  l->addLayout(totaux);
  l->addLayout(bas);
  resize(1000, 560);

  // Decides what closing does. Without a valid nature the window just closes. With no line left it
  // may offer to remove the entry; with unsaved effects of a change it offers to create it.
  // CanClose is touched only to refuse, on Cancel.
  OnCloseQuery = [this](TKELFormAbstraite&, bool& CanClose) {
    if (!FLie) return;
    try {
      const std::string ref = ReferenceFacture(FParam);
      // An empty list means that the assistant has no line only when all cycles are listed. Under
      // a cycle filter it may just mean that this cycle has none, and offering to delete the entry
      // would be wrong.
      if (FCodes.empty() && ComboCycle->currentIndex() <= 0) {
        if (ChercherEcritureParReference(ref, false) > 0 &&
            KelMessageDlg::Afficher("Cet assistant ne comporte plus d'élément. Voulez-vous supprimer son écriture comptable ?",
                                    mtConfirmation, mbYesNo) == mrYes) {
          // Same two calls, in the same order and with the same arguments, as
          // SupprimerEcritureAssistant; keep them alike.
          SupprimerAnnexesAssistant(FParam.CodeORI, ref);
          SupprimerEcrituresReference(ref, false, true, false);
        }
        return;
      }
      // Set by adding, changing, deleting, ticking or importing lines, and cleared by
      // LancerGeneration once a new entry replaces the old one, so the question comes only when
      // the entry may lag behind the lines.
      if (!ModificationFiche) return;
      const int r = KelMessageDlg::Afficher("Des modifications ont été apportées.\r\nVoulez-vous créer l'écriture ?",
                                            mtConfirmation, mbYesNoCancel);
      if (r == mrCancel) CanClose = false;
      else if (r == mrYes) LancerGeneration(false);
    } catch (const std::exception& e) {
      KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
    }
  };
  ApresCreation();
}

// Defined here because the unique_ptr members need the complete types of the search and preview
// windows when they are destroyed, and this unit includes both.
TFormAsFactureEtAvoir::~TFormAsFactureEtAvoir() = default;

// Creates the search window on first need and then returns the same one. It has this window as
// parent and is also held by a unique_ptr: members are destroyed before QObject deletes the
// remaining children, so it is freed once.
TFormAsChercherEcriture& TFormAsFactureEtAvoir::FormChercher() {
  if (!FChercher) FChercher = std::make_unique<TFormAsChercherEcriture>(this);
  return *FChercher;
}

// The WHERE clause that defines the lines of this window: those of the nature, further restricted
// on FAC_REV_NP1. The list, the cycles, the totals and the count of ticked lines all use it, so a
// change here applies to all four together.
std::string TFormAsFactureEtAvoir::Condition() const {
  return AjouterFiltreRevNP1(Format("(EA_CODE_NATURE = %s)", LitFen().Texte(FParam.Code)), "FAC_REV_NP1", false);
}

// Prepares the window for a nature and must run before it is shown. FLie becomes true only when
// the parameters are known and the nature exists in FAC_NATURE_ECRITURE_VERS2; the methods that
// query or write by nature test it first.
void TFormAsFactureEtAvoir::Initialisation(const std::string& TpEcriture) {
  FParam = ObtenirParamAssistant(TpEcriture);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION", "SELECT NE_CODE_NATURE FROM FAC_NATURE_ECRITURE_VERS2 WHERE NE_CODE_NATURE = " + LitFen().Texte(TpEcriture));
  FLie = !FParam.Code.empty() && !q->Eof();
  if (!FLie) {
    // The list is emptied so that lines of a nature opened earlier cannot be acted on: with FCodes
    // empty, CodeCourant gives -1.
    KelMessageDlg::Afficher("Le paramètre d'appel de la fiche est incorrect !", mtWarning, mbOKSeul);
    FCodes.clear();
    Grille->setRowCount(0);
    return;
  }
  setWindowTitle(QFa(FParam.Titre + " au " + DateToStr(DateRevision())));
  // The search window outlives one opening, so lines found for another nature must not be offered
  // again without a new search.
  FormChercher().RafraichirRecherche = true;
  const bool np1 = RevisionApresFinExercice();
  // The twenty labels follow the column indexes, with empty ones for the hidden columns. The N-1
  // heading takes the end of the previous year when it is known, and otherwise the end of the
  // current year moved back twelve months.
  Grille->setHorizontalHeaderLabels({"", "Cycle", "Compte", QFa(FParam.TypeTiers), QString::fromUtf8("Libellé"), "HT", "", "", "TVA", "",
                                     "TTC", QFa("HT " + DateToStr(FinExerciceNMoins(1) != 0 ? FinExerciceNMoins(1)
                                                                                          : IncMonth(FinExercice(), -12))),
                                     "", "", "", "G.", "G-1", " ", "", ""});
  Grille->setColumnHidden(ColHTNM1, np1);
  const bool ged = BoutonGED->GedAutorisee();
  Grille->setColumnHidden(ColGed, !ged);
  Grille->setColumnHidden(ColGedNM1, !ged || np1);
  AjusterColonneLibelle(*Grille, Grille->width());
  BoutonGED->FctCode = FParam.Fct;
  BoutonGED->setVisible(ged);
  // In client access mode a document can be opened but not linked, unlinked, deleted or pasted.
  const bool changer = ged && !DataModuleBDDCommun().ModeAccesClient();
  MenuOuvrirDocument->setVisible(ged);
  for (QAction* a : {MenuLierDocument, MenuSupprimerLienDocument, MenuSupprimerDocument, MenuCollerDocument}) a->setVisible(changer);
  // The sums due have no search and no legend.
  const bool somme = !FParam.Code.empty() && FParam.Code[0] == 'S';
  BtnChercher->setVisible(!somme);
  LabelLegende->setVisible(!somme);
  BtnChercher->setText(QFa((np1 ? "Chercher sur N+1..." : "C&hercher après le " + DateToStr(DateRevision()))));
  // Only accrued sales invoices, nature "FAE", show the button for advances; it is enabled when a
  // callback is registered and the accounts contain at least one of category C.
  BtnAvances->setVisible(FParam.Code == "FAE");
  {
    std::unique_ptr<TKELQuery> c =
        KELBdd::CreerRequete("DB_D_COMPTA", "SELECT COUNT(*) AS NBCPTCLIENT FROM COMPTE WHERE CPT_CATEG = \"C\"");
    BtnAvances->setEnabled(static_cast<bool>(OuvertureAvances()) && !c->Eof() && c->FieldByName("NBCPTCLIENT").AsInteger() > 0);
  }
  ActionEtat->setText(QFa(FParam.Titre));
  ActionJustificatifs->setText(QFa(FParam.Titre + " et justificatifs"));
  {
    // Clearing and filling the combo would otherwise fire its signal and repaint the grid midway,
    // with the sort column of the previous opening.
    const QSignalBlocker b(ComboCycle);
    ComboCycle->clear();
    ComboCycle->addItem("Tous");
    TEnregORI ori;
    ObtenirORI(FParam.CodeORI, ori);
    // Each character of Cycles is one cycle. AffecterCycles adds any cycle met in the balance that
    // is not in this list.
    for (char c : ori.Cycles) ComboCycle->addItem(QString(QChar(c)));
    ComboCycle->setCurrentIndex(0);
  }
  ModificationFiche = false;
  // Must be set before Rafraichir, which builds its ORDER BY from it.
  FTri = ColCompte;
  // Before Rafraichir, which reads the map filled here to show and filter the cycles.
  AffecterCycles();
  Rafraichir();
}

// Nothing is prepared or shown when the revision parameters are refused. Otherwise the call
// returns when the modal window closes.
void TFormAsFactureEtAvoir::AfficherFeuille(const std::string& TpEcriture) {
  if (!VerifierParametresRevision()) return;
  Initialisation(TpEcriture);
  ExecuterModal(*this);
}

// Changes count from the moment the window appears, so the preparation alone never leads to the
// question asked on closing. The flag is reset after the base class call, to cover whatever that
// call does.
void TFormAsFactureEtAvoir::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  ModificationFiche = false;
}

// The cycles are not stored: each row takes its HT account's cycle in the balance when shown.
void TFormAsFactureEtAvoir::AffecterCycles() {
  FCycles.clear();
  // The map is emptied first even without a valid nature, so no cycle of an earlier nature
  // remains.
  if (!FLie) return;
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_REVISION", "SELECT FAC_CODE, FAC_CPT_HT FROM FAC_ECRITURE WHERE " + Condition());
  for (; !q->Eof(); q->Next()) {
    // The lines and the balance are in two databases, hence one query per line instead of a join.
    // A line whose account is not in the balance gets no entry in FCycles; Rafraichir reads that
    // as an empty cycle, so the line appears only under "Tous".
    std::unique_ptr<TKELQuery> b = KELBdd::CreerRequete(
        "DB_D_COMPTA", "SELECT CYC_CODE FROM BALANCE WHERE CPT_CODE = " + LitFen().Texte(Trim(q->FieldByName("FAC_CPT_HT").AsString())));
    if (b->Eof()) continue;
    const std::string cycle = Trim(b->FieldByName("CYC_CODE").AsString());
    FCycles[q->FieldByName("FAC_CODE").AsInteger()] = cycle;
    // The signal is blocked because the combo's own slot calls this method. A blank cycle is not
    // offered as a filter.
    if (!cycle.empty() && ComboCycle->findText(QFa(cycle)) < 0) {
      const QSignalBlocker bl(ComboCycle);
      ComboCycle->addItem(QFa(cycle));
    }
  }
}

// Rebuilds the grid from the database, the one place where rows, FCodes and FLiens are filled. The
// actions that change lines end with it rather than touching cells themselves.
void TFormAsFactureEtAvoir::Rafraichir() {
  const int courante = std::max(0, Grille->currentRow());
  FCodes.clear();
  FLiens.clear();
  if (!FLie) {
    Grille->setRowCount(0);
    ActualiserBoutons();
    return;
  }
  // The chosen column goes ahead of the account and the line code: sorting on TTC gives
  // FAC_MT_TTC, FAC_CPT_HT, FAC_CODE, so equal amounts always come in the same order. The account
  // column needs no prefix, and the cycle, which is not in the table, is sorted further down.
  const char* ordre = FTri == ColTiers ? "FAC_LIB_TIERS, " : FTri == ColLib ? "FAC_LIB_ECR, " : FTri == ColHT ? "FAC_MT_HT, "
                     : FTri == ColTVA ? "FAC_MT_TVA, " : FTri == ColTTC ? "FAC_MT_TTC, " : FTri == ColHTNM1 ? "FAC_MT_HT_NM1, " : "";
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION", "SELECT * FROM FAC_ECRITURE WHERE " + Condition() + " ORDER BY " + ordre + "FAC_CPT_HT, FAC_CODE");
  const std::string filtreCycle = ComboCycle->currentIndex() > 0 ? ComboCycle->currentText().toStdString() : std::string();
  const bool np1 = RevisionApresFinExercice();
  const auto montant = [](TKELQuery& Q, const char* C) { return KELFormater::Nombre(Q.FieldByName(C).AsCurrency(), ktcMonnetaire); };
  std::vector<std::vector<std::string>> rangees;
  std::vector<bool> manuelles;
  for (; !q->Eof(); q->Next()) {
    const auto t = [&q](const char* C) { return Trim(q->FieldByName(C).AsString()); };
    const int32_t code = q->FieldByName("FAC_CODE").AsInteger();
    const auto c = FCycles.find(code);
    const std::string cycle = c == FCycles.end() ? std::string() : c->second;
    // Skipped before anything is stored, so that FCodes, rangees and manuelles keep one element
    // each per shown row, at the same index.
    if (!filtreCycle.empty() && cycle != filtreCycle) continue;
    FCodes.push_back(code);
    // When the revision falls after the year end, the link of the period is in FAC_GED_NP1 and
    // FAC_GED becomes the previous one. Otherwise they are FAC_GED and FAC_GED_NM1. The pair
    // always holds the current link first.
    const std::string ged = t(np1 ? "FAC_GED_NP1" : "FAC_GED"), gedNM1 = t(np1 ? "FAC_GED" : "FAC_GED_NM1");
    FLiens[code] = {ged, gedNM1};
    // The position in this list is the column number, so a value inserted in the middle shifts all
    // those after it.
    rangees.push_back({t("FAC_CODE"), cycle, t("FAC_CPT_HT"), q->FieldByName("FAC_LIB_TIERS").AsString(),
                       q->FieldByName("FAC_LIB_ECR").AsString(), montant(*q, "FAC_MT_HT"), t("FAC_CPT_TVA"), montant(*q, "FAC_TX_TVA"),
                       montant(*q, "FAC_MT_TVA"), t("FAC_CPT_TTC"), montant(*q, "FAC_MT_TTC"), montant(*q, "FAC_MT_HT_NM1"),
                       t("FAC_CPT_TIERS"), t("FAC_DATE"), t("FAC_MONNAIE"), LienGED(ged) ? "G" : "", LienGED(gedNM1) ? "G" : "",
                       q->FieldByName("FAC_TRANSFERT").AsBoolean() ? "X" : "", t("EA_CODE_NATURE"), t("ECR_CODE")});
    // A line without a source entry line was added by hand, and gets the green background that the
    // legend announces.
    manuelles.push_back(q->FieldByName("LE_CODE").AsInteger() == 0);
  }
  if (FTri == ColCycle) {
    // Sorts positions rather than rows, because three parallel vectors must move together. Cycles
    // B, A, B, A give the order 1, 3, 0, 2. If FCodes were left out, an action would reach another
    // line than the one displayed.
    std::vector<size_t> ordreCycle(rangees.size());
    for (size_t i = 0; i < ordreCycle.size(); ++i) ordreCycle[i] = i;
    // Rows of one cycle keep their order: equal cycles compare by their place.
    std::sort(ordreCycle.begin(), ordreCycle.end(), [&rangees](size_t a, size_t b) {
      const std::string& ca = rangees[a][ColCycle];
      const std::string& cb = rangees[b][ColCycle];
      return ca != cb ? ca < cb : a < b;
    });
    std::vector<std::vector<std::string>> r;
    std::vector<bool> m;
    std::vector<int32_t> c;
    for (size_t i : ordreCycle) {
      r.push_back(rangees[i]);
      m.push_back(manuelles[i]);
      c.push_back(FCodes[i]);
    }
    rangees.swap(r);
    manuelles.swap(m);
    FCodes.swap(c);
  }
  Grille->setRowCount(static_cast<int>(rangees.size()));
  for (int r = 0; r < static_cast<int>(rangees.size()); ++r)
    for (int c = 0; c < NbColonnes; ++c) {
      // The table owns the item and deletes the one it replaces in that cell.
      auto* it = new QTableWidgetItem(QFa(rangees[static_cast<size_t>(r)][static_cast<size_t>(c)]));
      if (c == ColHT || c == ColTVA || c == ColTTC || c == ColHTNM1) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      if (c == ColCycle) it->setTextAlignment(Qt::AlignCenter);
      if (manuelles[static_cast<size_t>(r)]) it->setBackground(QColor(c == ColCompte ? 0xC0FFC0 : 0xE0FFE0));
      Grille->setItem(r, c, it);
    }
  // The selection is kept by row number and limited to the last row: deleting the last of five
  // lines leaves row 4 wanted and 3 the highest, so row 3 is selected. With no earlier selection
  // it is row 0.
  if (!FCodes.empty()) Grille->setCurrentCell(std::min(courante, static_cast<int>(FCodes.size()) - 1), ColCompte);
  (void)ColCode, (void)ColTiers, (void)ColSel;
  // Called directly because the current cell may be the same as before while another line now
  // stands in it; the grid sends no signal then.
  SuivreDocument();
  ActualiserBoutons();
  CalculerTotaux();
}

// Recomputes what can be done from the shown rows, the ticked lines and the assistant's entry.
// Rafraichir calls it after each reload, and PreparerMenuContexte calls it again because the entry
// of the current row matters too.
void TFormAsFactureEtAvoir::ActualiserBoutons() {
  const bool lignes = !FCodes.empty();
  bool coches = false;
  if (FLie) {
    // Counts ticked lines over the whole nature, including those hidden by the cycle filter.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_REVISION", "SELECT COUNT(FAC_TRANSFERT) AS NB_TRANS FROM FAC_ECRITURE WHERE (FAC_TRANSFERT = True) AND " + Condition());
    coches = !q->Eof() && q->FieldByName("NB_TRANS").AsInteger() > 0;
  }
  BtnEditions->setEnabled(lignes);
  BtnEcriture->setEnabled(lignes);
  ActionCreer->setEnabled(lignes && coches);
  ActionRapprochement->setEnabled(lignes);
  MenuCreerEcriture->setEnabled(lignes && coches);
  MenuRapprochement->setEnabled(lignes && coches);
  for (QPushButton* b : {BtnModifier, BtnSupprimer, BtnSelection}) b->setEnabled(lignes);
  for (QAction* a : {MenuModifier, MenuSupprimer, MenuSelectionner}) a->setEnabled(lignes);
  const bool ecriture = FLie && ChercherEcritureParReference(ReferenceFacture(FParam), true) > 0;
  BtnSupprEcr->setEnabled(ecriture);
  BtnVisuEcr->setEnabled(ecriture);
  MenuSupprimerEcritureORI->setEnabled(ecriture);
  MenuVisualiserEcritureORI->setEnabled(ecriture);
  const int r = Grille->currentRow();
  // An empty cell converts to 0, so a line with no source entry leaves the action grey.
  MenuVisualiserEcriture->setEnabled(lignes && r >= 0 && Grille->item(r, 19) && Grille->item(r, 19)->text().toInt() > 0);
  BtnAjouter->setEnabled(FLie);
  MenuAjouter->setEnabled(FLie);
}

// Adds the lines in the database instead of the cells, so the totals cover the whole nature
// whatever cycle is selected. Amounts are summed per currency, and a sum not in the currency of
// the file is converted before being added.
void TFormAsFactureEtAvoir::CalculerTotaux() {
  Currency ht, tva, ttc;
  const char dossier = MonnaieDossier();
  for (const char m : {'F', 'E'}) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_REVISION", Format("SELECT SUM(FAC_MT_HT) AS HT, SUM(FAC_MT_TVA) AS TVA, SUM(FAC_MT_TTC) AS TTC FROM FAC_ECRITURE "
                                "WHERE %s AND (FAC_MONNAIE = %s)",
                                Condition(), LitFen().Texte(std::string(1, m))));
    if (q->Eof()) continue;
    const auto somme = [&q, m, dossier](const char* C) {
      // SUM over no rows gives one row holding NULL, which counts as zero here.
      const Currency s = q->FieldByName(C).IsNull() ? Currency() : q->FieldByName(C).AsCurrency();
      return m == dossier ? s : ConvertirMontantMonnaie(dossier, s);
    };
    ht += somme("HT");
    tva += somme("TVA");
    ttc += somme("TTC");
  }
  // Rounded once, after both currencies are added, so the rounding of one part does not carry into
  // the total.
  LabelTotalHT->setText(QFa(KELFormater::Nombre(KELFormater::ArrondiMonnetaire(ht), ktcMonnetaire)));
  LabelTotalTVA->setText(QFa(KELFormater::Nombre(KELFormater::ArrondiMonnetaire(tva), ktcMonnetaire)));
  LabelTotalTTC->setText(QFa(KELFormater::Nombre(KELFormater::ArrondiMonnetaire(ttc), ktcMonnetaire)));
}

// Code of the line in the current row, or -1 with no row or one beyond FCodes; callers test for a
// negative value before acting. It relies on FCodes following the order of the grid.
int32_t TFormAsFactureEtAvoir::CodeCourant() const {
  const int r = Grille->currentRow();
  return r >= 0 && r < static_cast<int>(FCodes.size()) ? FCodes[static_cast<size_t>(r)] : -1;
}

// Selects the first row with that account; several lines may share it. When none is shown, for
// example under another cycle filter, the selection stays where it was.
void TFormAsFactureEtAvoir::Positionner(const std::string& CptHT) {
  for (int r = 0; r < Grille->rowCount(); ++r)
    if (Grille->item(r, ColCompte) && Grille->item(r, ColCompte)->text().toStdString() == CptHT) {
      Grille->setCurrentCell(r, ColCompte);
      return;
    }
}

void TFormAsFactureEtAvoir::Ajouter() {
  if (!FLie) return;
  TFormAsFactureEtAvoirSaisie f(this);
  f.ParamAssistant = FParam;
  f.AjoutEnregistrement = true;
  // A new line has no N-1 amount that could justify a zero HT; Modifier decides this from the
  // stored line.
  f.AutoriserHTZero = false;
  f.SetEnreg(InitialiserNouvelleLigne(FParam));
  std::string cpt;
  if (f.ShowModal() == mrOk) {
    const TypeEnregEcriture e = f.Enreg();
    EnregistrerLigne(e, true);
    // Kept outside the form's result because the grid is rebuilt before the row can be selected;
    // it stays empty on Cancel.
    cpt = e.CptHT;
    ModificationFiche = true;
    // The new line has no cycle in the map yet; without this it would show blank and be dropped by
    // a cycle filter.
    AffecterCycles();
  }
  Rafraichir();
  if (!cpt.empty()) Positionner(cpt);
}

void TFormAsFactureEtAvoir::Modifier() {
  const int32_t code = CodeCourant();
  if (code < 0) return;
  TFormAsFactureEtAvoirSaisie f(this);
  f.ParamAssistant = FParam;
  {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete("DB_D_REVISION", Format("SELECT FAC_MT_HT_NM1 FROM FAC_ECRITURE WHERE FAC_CODE = %d", code));
    // A zero HT is accepted only when the line has an N-1 amount to keep: 150 allows it, while 0
    // or NULL does not.
    f.AutoriserHTZero = !q->Eof() && !q->FieldByName("FAC_MT_HT_NM1").IsNull() && q->FieldByName("FAC_MT_HT_NM1").AsCurrency() != Currency();
  }
  f.SetEnreg(LireLigne(code, FParam));
  if (f.ShowModal() == mrOk) {
    EnregistrerLigne(f.Enreg(), true);
    ModificationFiche = true;
  }
  Rafraichir();
}

void TFormAsFactureEtAvoir::Supprimer() {
  const int32_t code = CodeCourant();
  if (code < 0) return;
  const std::string& n = FParam.Code;
  // The wording depends on the first two letters: AAR and AAE are credit notes, FAR and FAE
  // invoices, and the rest sums due. The question names both years because one record holds both
  // amounts, and deleting it removes both.
  const std::string question = std::string(n.rfind("AA", 0) == 0   ? "Etes-vous sûr de vouloir supprimer cet avoir "
                                           : n.rfind("FA", 0) == 0 ? "Etes-vous sûr de vouloir supprimer cette facture "
                                                                   : "Etes-vous sûr de vouloir supprimer cette somme due ") +
                               "(N et N-1) ?";
  if (KelMessageDlg::Afficher(question, mtConfirmation, mbYesNo) != mrYes) return;
  KELBdd::ExecuterSQL("DB_D_REVISION", Format("DELETE FROM FAC_ECRITURE WHERE FAC_CODE = %d", code));
  ModificationFiche = true;
  Rafraichir();
}

void TFormAsFactureEtAvoir::Selectionner() {
  const int32_t code = CodeCourant();
  if (code < 0) return;
  // The database flips the flag itself, so the result does not depend on the mark displayed in the
  // grid.
  KELBdd::ExecuterSQL("DB_D_REVISION", Format("UPDATE FAC_ECRITURE SET FAC_TRANSFERT = NOT FAC_TRANSFERT WHERE FAC_CODE = %d", code));
  ModificationFiche = true;
  Rafraichir();
}

// Prepares the search window, shows it and copies the ticked entries as lines. Both kinds of used
// entries are recomputed each time, since lines may have been added or deleted since the last
// search.
void TFormAsFactureEtAvoir::Chercher() {
  if (!FLie) return;
  TFormAsChercherEcriture& c = FormChercher();
  c.SetParamAssistant(FParam);
  c.JournalTransfert = JournalRevision();
  c.DateTransfert = DateToStr(DateRevision());
  c.ListeExclure.clear();
  c.ListeEcrUtilORI = EcrituresUtiliseesFacture(FParam.Code, false);
  c.ListeEcrUtilAutreORI = EcrituresUtiliseesFacture(FParam.Code, true);
  c.RafraichirRecherche = true;
  // Both boxes are ticked, so each search starts with the used entries displayed.
  c.CheckAffUtil->setChecked(true);
  c.CheckAffUtilAutre->setChecked(true);
  if (!c.AfficherFeuille()) return;
  try {
    if (CopierEcrituresApresRevision(FParam, c.ListeEcrCoche, c.CompteTransfert(), c.CompteDebut(), c.CompteFin()) > 0)
      ModificationFiche = true;
  } catch (...) {
    // The lines stored before the failure stay and show.
    ModificationFiche = true;
    // The number of lines copied is unknown after a failure, so the file counts as changed. The
    // repaint is left to ActionFenetre, which does it after telling the error; only the cycles are
    // prepared here.
    AffecterCycles();
    throw;
  }
  AffecterCycles();
  Rafraichir();
}

// Creates the entry, or with Rapprochement true runs the reconciliation, then repaints. The entry
// number is read before and after because the generation call returns nothing that is used here.
void TFormAsFactureEtAvoir::LancerGeneration(bool Rapprochement) {
  if (!FLie) return;
  const std::string ref = ReferenceFacture(FParam);
  const int32_t avant = ChercherEcritureParReference(ref, true);
  GenererEcritureFacture(FParam, Rapprochement, false, false);
  // A new entry in place of the old one: the preview transferred it.
  const int32_t apres = ChercherEcritureParReference(ref, true);
  // If the entry was 40 and is now 41, it was replaced and the lines are up to date. If it is
  // still 40, or there is none, the change flag stays and closing will ask again. A reconciliation
  // never clears it.
  if (!Rapprochement && apres > 0 && apres != avant) ModificationFiche = false;
  Rafraichir();
}

void TFormAsFactureEtAvoir::SupprimerEcritureAssistant() {
  if (!FLie) return;
  if (KelMessageDlg::Afficher("Etes-vous sûr de vouloir supprimer l'écriture comptable de cet assistant ?", mtConfirmation,
                              mbYesNo) != mrYes)
    return;
  const std::string ref = ReferenceFacture(FParam);
  SupprimerAnnexesAssistant(FParam.CodeORI, ref);
  SupprimerEcrituresReference(ref, false, true, false);
  // The lines are not touched, so only the state of the buttons needs renewing.
  ActualiserBoutons();
}

std::string TFormAsFactureEtAvoir::TitreNature(const std::string& Nature) { return ObtenirParamAssistant(Nature).Titre; }

// Enters one line from outside the window's own list. A number of zero or more edits that stored
// line; a negative one prepares a new line from LeCode and the given entry. Returns false for an
// unknown nature or when the entry form is not closed with OK.
bool TFormAsFactureEtAvoir::SaisirLigne(const std::string& Nature, int32_t NumeroEnreg, int32_t LeCode, int32_t EcrCode,
                                        const std::string& EcrGed) {
  const TParamAssistant param = ObtenirParamAssistant(Nature);
  if (param.Code.empty()) return false;
  TypeEnregEcriture e;
  if (NumeroEnreg >= 0) {
    e = LireLigne(NumeroEnreg, param);
  } else {
    e = PreparerEnreg(LeCode, param);
    e.EcrCode = EcrCode;
    e.EcrGed = EcrGed;
    e.RevNp1 = RevisionApresFinExercice();
  }
  // Zero HT is allowed only when an existing line is edited.
  return SaisirLigneFactureAvoir(Nature, e, NumeroEnreg >= 0);
}

// Generates the entry of a nature without opening the window: only FParam is set, and neither the
// grid nor FLie is brought up to date.
void TFormAsFactureEtAvoir::GenererEcriture(const std::string& Nature) {
  FParam = ObtenirParamAssistant(Nature);
  GenererEcritureFacture(FParam, false, false, false);
}

void TFormAsFactureEtAvoir::Imprimer(bool Justificatifs) {
  if (!FLie) return;
  if (!Justificatifs) {
    TFormEditionAsFactureEtAvoir e(this);
    if (!e.OuvrirImpression(FParam)) return;
    e.PrevisualiserModal();
    return;
  }
  // The preview is created once and reused, so the reports of the previous run must be removed
  // before new ones are added.
  if (!FPrevisualisation) FPrevisualisation = std::make_unique<TPrevisualisation>();
  TPrevisualisation& p = *FPrevisualisation;
  p.ViderListeEtats();
  p.SetZoom(-1);
  p.SetWindowState(Qt::WindowMaximized);
  const int r = Grille->currentRow();
  // Without a current row the title parts are empty, but the documents are still previewed: they
  // are taken for the nature, not for the selected row.
  const auto texte = [this, r](int Colonne) {
    return r >= 0 && Grille->item(r, Colonne) ? Grille->item(r, Colonne)->text().toStdString() : std::string();
  };
  p.AjouterEtat(texte(ColLib) + " " + texte(ColTiers), FParam.NomTIQR + ";DB_D_REVISION;FAC_ECRITURE");
  p.FctCode = FParam.Fct;
  AjouterDocumentsGEDLignes(p, NumerosLiensGED(DocumentsEditionFacture(FParam)));
  PrevisualiserJustificatifs(p);
}

// Points the button at the current period's document of the selected line, or at -1 when there is
// none, so its actions never keep the document of a row left behind.
void TFormAsFactureEtAvoir::SuivreDocument() {
  const auto l = FLiens.find(CodeCourant());
  BoutonGED->SetDaaId(l == FLiens.end() ? -1 : NumeroDocumentGED(l->second.first));
}

void TFormAsFactureEtAvoir::LierDocument(int32_t DaaId) {
  const int32_t code = CodeCourant();
  if (code < 0) return;
  // A change of link is no change of the lines: the entry is not offered for it.
  EnregistrerLienGEDFacture(code, DaaId >= 0 ? Format("GED;%d", DaaId) : std::string());
  Rafraichir();
}

void TFormAsFactureEtAvoir::AjusterMenuGED() {
  const bool lignes = !FCodes.empty();
  // With no line there is nothing to attach a document to. This only disables; enabling them again
  // is left to the button.
  if (!lignes) {
    BoutonGED->MenuItemLierDoc->setEnabled(false);
    BoutonGED->MenuItemCollerDoc->setEnabled(false);
  }
  if (DataModuleBDDCommun().ModeAccesClient())
    for (QAction* a : {BoutonGED->MenuItemLierDoc, BoutonGED->MenuItemSupprimerLien, BoutonGED->MenuItemSupprimerDoc,
                       BoutonGED->MenuItemCollerDoc})
      a->setVisible(false);
}

void TFormAsFactureEtAvoir::PreparerMenuContexte() {
  ActualiserBoutons();
  const bool ged = BoutonGED->GedAutorisee();
  if (!ged) return;
  // The button must refresh its own menu first, because the loop below copies the captions and
  // states from it.
  BoutonGED->PopupMenuGEDPopup();
  AjusterMenuGED();
  for (const auto& [item, bouton] : std::vector<std::pair<QAction*, QAction*>>{
           {MenuOuvrirDocument, BoutonGED->MenuItemOuvrirDoc}, {MenuLierDocument, BoutonGED->MenuItemLierDoc},
           {MenuSupprimerLienDocument, BoutonGED->MenuItemSupprimerLien}, {MenuSupprimerDocument, BoutonGED->MenuItemSupprimerDoc},
           {MenuCollerDocument, BoutonGED->MenuItemCollerDoc}}) {
    item->setText(bouton->text());
    // An action hidden in the button's menu stays in this one but greyed.
    item->setEnabled(bouton->isVisible() && bouton->isEnabled());
  }
}

void TFormAsFactureEtAvoir::DoubleClic(int Colonne) {
  const bool documents = BoutonGED->GedAutorisee() && !FCodes.empty();
  const auto l = FLiens.find(CodeCourant());
  // The document column always leads to the document action, while the N-1 column does so only
  // when it holds a link; otherwise the double click edits the line.
  if (documents && (Colonne == ColGed || (Colonne == ColGedNM1 && l != FLiens.end() && EstLienGED(l->second.second)))) {
    const std::string lien = l == FLiens.end() ? std::string() : Colonne == ColGed ? l->second.first : l->second.second;
    BoutonGED->SetDaaId(NumeroDocumentGED(lien));
    // trigger() does nothing on a disabled action, and the state left by the last popup may
    // concern another row.
    BoutonGED->MenuItemOuvrirDoc->setEnabled(true);
    BoutonGED->MenuItemOuvrirDoc->trigger();
    // Puts the button back on the current period's document, since the N-1 one may just have been
    // opened.
    SuivreDocument();
    return;
  }
  if (FCodes.empty()) Ajouter();
  else Modifier();
}

// Clicks on the document and tick columns are ignored. The order is always ascending; clicking the
// same heading again does not reverse it.
void TFormAsFactureEtAvoir::Trier(int Colonne) {
  if (Colonne != ColCycle && Colonne != ColCompte && Colonne != ColTiers && Colonne != ColLib && Colonne != ColHT &&
      Colonne != ColTVA && Colonne != ColTTC && Colonne != ColHTNM1)
    return;
  FTri = Colonne;
  for (int c = 0; c < NbColonnes; ++c) {
    QTableWidgetItem* t = Grille->horizontalHeaderItem(c);
    if (t == nullptr) continue;
    QString texte = t->text();
    // The old mark is removed before a new one is added, or "HT >" would become "HT > >". The
    // forms with a space go first so that no trailing space remains.
    texte.remove(" >").remove(" <").remove('>').remove('<');
    QFont f = t->font();
    f.setBold(c == Colonne);
    t->setFont(f);
    t->setText(c == Colonne ? texte + " >" : texte);
  }
  Rafraichir();
}

bool TFormAsFactureEtAvoir::eventFilter(QObject* Objet, QEvent* Event) {
  // The new width is taken from the event, which then goes on to the grid's normal handling.
  if (Objet == Grille && Event->type() == QEvent::Resize)
    AjusterColonneLibelle(*Grille, static_cast<QResizeEvent*>(Event)->size().width());
  if (Objet == Grille && Event->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(Event)->key();
    if (k == Qt::Key_Space) {
      // The row is noted before the tick, because the repaint rebuilds the grid. Moving down
      // afterwards lets repeated presses of Space go through the list; on the last row the
      // selection stays.
      const int r = Grille->currentRow();
      ActionFenetre([this, r] {
        Selectionner();
        if (r + 1 < Grille->rowCount()) Grille->setCurrentCell(r + 1, ColCompte);
      }, [this] { Rafraichir(); });
      return true;
    }
    if (k == Qt::Key_Delete) {
      ActionFenetre([this] { Supprimer(); }, [this] { Rafraichir(); });
      // Returning true keeps the key from the table, which would otherwise handle it as well.
      return true;
    }
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

}  // namespace kel

namespace kel {

// Entry of one line without the main window. The line is stored only on OK, and true tells the
// caller that it was; an unknown nature or a cancelled form stores nothing and gives false.
bool SaisirLigneFactureAvoir(const std::string& Nature, const TypeEnregEcriture& Ligne, bool AutoriserHTZero) {
  const TParamAssistant param = ObtenirParamAssistant(Nature);
  if (param.Code.empty()) return false;
  TFormAsFactureEtAvoirSaisie f(QApplication::activeWindow());
  f.ParamAssistant = param;
  f.AutoriserHTZero = AutoriserHTZero;
  f.SetEnreg(Ligne);
  if (f.ShowModal() != mrOk) return false;
  EnregistrerLigne(f.Enreg(), true);
  return true;
}

void OuvrirFactureAvoir(TCodeORI Code) {
  const std::string nature = NatureFactureDuCodeORI(Code);
  if (nature.empty()) return;
  // The window can live on the stack because AfficherFeuille returns only after the modal window
  // has closed. An unknown code opens nothing and shows no message.
  TFormAsFactureEtAvoir f;
  f.AfficherFeuille(nature);
}

}  // namespace kel
