// The working window of the prepaid and accrued assistants (see F_AsChargeConstateAvance.h).
#include "yearend/prepaid/qt/F_AsChargeConstateAvance.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

#include "assets/yearend/OutilsCloture.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "platformlink/U_AjoutDocumentGED.h"
#include "platformlink/U_ServicesGED.h"
#include "platformlink/DocumentsJustificatifsGED.h"
#include "platformlink/qt/ApercuDocumentsGED.h"
#include "platformlink/qt/F_AjoutDocumentGED.h"
#include "reports/ui/U_Previsualisation.h"
#include "ui/TAttente.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "yearend/periodic/qt/F_AsChargeParamCompte.h"
#include "yearend/prepaid/ListeConstateAvance.h"
#include "yearend/prepaid/qt/F_AsChargeConstateAvanceSaisie.h"
#include "yearend/prepaid/qt/F_EditionAsChargeConstateAvance.h"
#include "yearend/periodic/qt/F_EditionAsChargePeriodique.h"
#include "yearend/periodic/qt/F_EditionAsControleChargeExterne.h"
#include "yearend/prepaid/qt/OuvertureConstateAvance.h"

namespace kel {

namespace {
QString QListeCca(const std::string& s) { return QString::fromStdString(s); }
// Both prepaid modes share the last caption.
const char* TitreCalcule(TTypeConstateAvance M) {
  return M == tcaChargeAPayer ? "A Payer" : M == tcaProduitRecevoir ? "A recevoir" : "Const. Avance";
}
// Columns 0 to 12. The titles, the cell texts and the column numbers tested in this window all
// follow this order, so a new column means changing them together. Column 0 is hidden and holds
// the item's code.
constexpr int NbColonnes = 13;
// The sort key of a column title click; empty for the columns that do not sort.
std::string CleTriColonne(int Colonne) {
  // Rafraichir compares these keys with FTri to choose the sort value and to mark the title. A key
  // added here also needs its branch there, otherwise the list falls back to sorting by account.
  switch (Colonne) {
    case 2: return "CompteKey";
    case 3: return "LibelleKey";
    case 4: return "MtSaisieKey";
    case 5: return "PourcentageKey";
    case 6: return "ProrataKey";
    case 8: return "CptRegulKey";
    case 12: return "CocheKey";
    default: return "";
  }
}
}  // namespace

// Builds the widgets and connects the handlers that do not depend on the mode. AfficherFeuille
// then sets what the mode decides: title, filter, hidden columns and visible print buttons.
TFormAsChargeConstateAvance::TFormAsChargeConstateAvance(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormAsChargeConstateAvance");
  Grille = new QTableWidget(0, NbColonnes, this);
  Grille->setObjectName("Grille");
  Grille->setColumnHidden(0, true);
  Grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grille->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grille->setSelectionMode(QAbstractItemView::SingleSelection);
  Grille->installEventFilter(this);
  connect(Grille, &QTableWidget::cellDoubleClicked, this,
          [this](int, int Colonne) { ExecuterActionFenetre([this, Colonne] { DoubleClicGrille(Colonne); }); });
  connect(Grille, &QTableWidget::currentCellChanged, this, [this] { PositionnerBoutonGED(); });
  connect(Grille->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int Colonne) { Trier(Colonne); });
  ComboCycle = new QComboBox(this);
  ComboCycle->setObjectName("ComboCycle");
  // A new choice reloads the list. The code that fills this box blocks its signals, because each
  // change of the current text would otherwise start a reload.
  connect(ComboCycle, &QComboBox::currentTextChanged, this, [this] { ExecuterActionFenetre([this] { Rafraichir(); }); });
  LabelTotal = new QLabel(this);
  LabelTotal->setObjectName("LabelTotal");
  BtnAjouter = new QPushButton("&Ajouter...", this);
  BtnModifier = new QPushButton("&Modifier...", this);
  BtnSupprimer = new QPushButton("&Supprimer", this);
  BtnSelectionner = new QPushButton(QString::fromUtf8("Sé&lectionner"), this);
  BtnParametres = new QPushButton(QString::fromUtf8("&Paramètres..."), this);
  BtnEcriture = new QPushButton("E&criture", this);
  MenuEcriture = new QMenu(BtnEcriture);
  ActionCreer = MenuEcriture->addAction(QString::fromUtf8("Créer les écritures..."));
  ActionRapprochement = MenuEcriture->addAction("Rapprochement...");
  BtnEcriture->setMenu(MenuEcriture);
  BtnFermer = new QPushButton("&Fermer", this);
  BtnVisuEcr = new QPushButton("&Visu Ecr...", this);
  BtnVisuEcr->setToolTip(QString::fromUtf8("Visualiser l'écriture crée par l'assistant"));
  BtnSupprEcr = new QPushButton("S&uppr Ecr.", this);
  for (QPushButton* b : {BtnAjouter, BtnModifier, BtnSupprimer, BtnSelectionner, BtnParametres, BtnEcriture, BtnFermer, BtnVisuEcr,
                         BtnSupprEcr})
    b->setAutoDefault(false);
  // Turns a member function without arguments into a slot that runs through ExecuterActionFenetre,
  // as the lambdas written out in this constructor do. The pointer to member is copied into the
  // lambda, so the slot stays valid after the constructor ends.
  const auto garde = [this](void (TFormAsChargeConstateAvance::*Commande)()) {
    return [this, Commande] { ExecuterActionFenetre([this, Commande] { (this->*Commande)(); }); };
  };
  connect(BtnVisuEcr, &QPushButton::clicked, this, garde(&TFormAsChargeConstateAvance::VisualiserEcriture));
  connect(BtnSupprEcr, &QPushButton::clicked, this, garde(&TFormAsChargeConstateAvance::SupprimerEcriture));
  connect(BtnAjouter, &QPushButton::clicked, this, garde(&TFormAsChargeConstateAvance::Ajouter));
  connect(BtnModifier, &QPushButton::clicked, this, garde(&TFormAsChargeConstateAvance::Modifier));
  connect(BtnSupprimer, &QPushButton::clicked, this, garde(&TFormAsChargeConstateAvance::Supprimer));
  connect(BtnSelectionner, &QPushButton::clicked, this, garde(&TFormAsChargeConstateAvance::Selectionner));
  connect(BtnParametres, &QPushButton::clicked, this, [this] {
    ExecuterActionFenetre([this] {
      TFormAsChargeParamCompte p(this);
      p.TypeChargePeriodique = tcpAucun;
      p.ShowModal();
    });
  });
  connect(ActionCreer, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { Generer(false); }); });
  connect(ActionRapprochement, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { Generer(true); }); });
  connect(BtnFermer, &QPushButton::clicked, this, [this] { close(); });
  BtnEditions = new QPushButton("&Editions", this);
  BtnEditions->setAutoDefault(false);
  BtnEdition = new QPushButton("&Edition", this);
  BtnEdition->setAutoDefault(false);
  connect(BtnEdition, &QPushButton::clicked, this, garde(&TFormAsChargeConstateAvance::Imprimer));
  MenuEditions = new QMenu(BtnEditions);
  ActionEdition = MenuEditions->addAction(QString());
  ActionJustificatifs = MenuEditions->addAction(QString());
  MenuEditions->addSeparator();
  ActionControle = MenuEditions->addAction(QString::fromUtf8("Contrôle des charges externes"));
  BtnEditions->setMenu(MenuEditions);
  connect(ActionEdition, &QAction::triggered, this, garde(&TFormAsChargeConstateAvance::Imprimer));
  connect(ActionJustificatifs, &QAction::triggered, this, garde(&TFormAsChargeConstateAvance::ImprimerAvecJustificatifs));
  connect(ActionControle, &QAction::triggered, this, garde(&TFormAsChargeConstateAvance::ImprimerControle));
  BoutonGED = new TBoutonGED(this);
  BoutonGED->Menus = {lmOuvrirDoc, lmAjouterDoc, lmLierDoc, lmSupprimerLien, lmOuvrirGED, lmSupprimerDoc, lmCollerDoc};
  BoutonGED->SetDaaId(-1);
  // Runs before the button's menu opens. It points the button at the current row's document again
  // and builds the criteria from the item's code; without a current item the criteria are empty.
  BoutonGED->SurAvantPopup = [this](int32_t& DaaId, int32_t&, std::string&) {
    PositionnerBoutonGED();
    DaaId = BoutonGED->DaaId();
    const int32_t code = CodeCourant();
    BoutonGED->Criteres = code < 0 ? std::string() : FormaterCriteresGED("DAZ-ChConstAvanc", std::to_string(code));
  };
  // Shared by linking, pasting and adding a document. Nothing is linked without a current item or
  // when the document is -1. The reload is given the item's code so that the same item stays
  // current.
  const auto lier = [this](int32_t DaaId) {
    ExecuterActionFenetre([this, DaaId] {
      const int32_t code = CodeCourant();
      if (code < 0 || DaaId == -1) return;
      LierDocumentConstateAvance(code, DaaId);
      Rafraichir(code);
    });
  };
  BoutonGED->SurApresLierDoc = lier;
  BoutonGED->SurCollerDoc = lier;
  // A document added to the store is the button's document from then on: it is linked as one chosen.
  BoutonGED->SurApresAjouterDoc = [this, lier](const TStringList&) { lier(BoutonGED->DaaId()); };
  // The button's document is read after the reload, which has already repositioned it: once the
  // link of the exercise is removed, DaaId becomes the previous exercise's document, or -1 when
  // there is none. A refused question leaves DaaId as it was.
  BoutonGED->SurSupprimerLien = [this](QObject*, int32_t& DaaId) {
    const int32_t code = CodeCourant();
    if (code < 0 || KelMessageDlg::Afficher(QuestionSuppressionLienConstateAvance(LibelleLien), mtConfirmation, mbYesNo) != mrYes) return;
    ExecuterActionFenetre([this, code] {
      SupprimerLienConstateAvance(code);
      Rafraichir(code);
    });
    DaaId = BoutonGED->DaaId();
  };
  // The links are taken away only after the store has confirmed the deletion; doing it on a
  // failure would cut the items off from a document that still exists.
  BoutonGED->SurApresSupprimerDoc = [this](bool SuppressionOK, int32_t DaaId) {
    if (!SuppressionOK) return;
    ExecuterActionFenetre([this, DaaId] {
      const int32_t code = CodeCourant();
      if (code >= 0) DocumentSupprimeConstateAvance(code, DaaId);
      Rafraichir(code);
    });
  };
  PopupMenuGrille = new QMenu(Grille);
  PopupMenuGrille->setObjectName("PopupMenuGrille");
  MenuItemAjouter = PopupMenuGrille->addAction("Ajouter...");
  MenuItemModifier = PopupMenuGrille->addAction("Modifier...");
  MenuItemSupprimer = PopupMenuGrille->addAction("Supprimer");
  MenuItemSelectionner = PopupMenuGrille->addAction(QString::fromUtf8("Sélectionner"));
  PopupMenuGrille->addSeparator();
  MenuItemCreer = PopupMenuGrille->addAction(QString::fromUtf8("Créer les écritures..."));
  MenuItemRapprochement = PopupMenuGrille->addAction("Rapprochement...");
  MenuItemVisuEcr = PopupMenuGrille->addAction(QString::fromUtf8("Visualiser l'écriture..."));
  MenuItemSupprEcr = PopupMenuGrille->addAction(QString::fromUtf8("Supprimer l'écriture"));
  PopupMenuGrille->addSeparator();
  MenuItemParametres = PopupMenuGrille->addAction(QString::fromUtf8("Paramètres..."));
  // Each menu entry clicks its button, so an action has a single handler. A click on a disabled
  // button does nothing, which makes the button's state count for the menu as well.
  for (auto [action, bouton] : {std::pair{MenuItemAjouter, BtnAjouter}, {MenuItemModifier, BtnModifier}, {MenuItemSupprimer, BtnSupprimer},
                                {MenuItemSelectionner, BtnSelectionner}, {MenuItemVisuEcr, BtnVisuEcr}, {MenuItemSupprEcr, BtnSupprEcr},
                                {MenuItemParametres, BtnParametres}})
    connect(action, &QAction::triggered, bouton, &QPushButton::click);
  connect(MenuItemCreer, &QAction::triggered, ActionCreer, &QAction::trigger);
  connect(MenuItemRapprochement, &QAction::triggered, ActionRapprochement, &QAction::trigger);
  Grille->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Grille, &QWidget::customContextMenuRequested, this, [this](const QPoint& Point) {
    // The states are copied just before the menu is shown, since they change with each reload of
    // the list.
    ActiverMenuGrille();
    PopupMenuGrille->popup(Grille->viewport()->mapToGlobal(Point));
  });
  auto* haut = new QHBoxLayout;
  for (QPushButton* b : {BtnAjouter, BtnModifier, BtnSupprimer, BtnSelectionner}) haut->addWidget(b);
  haut->addWidget(new QLabel("Cycle :", this));
  haut->addWidget(ComboCycle);
  haut->addWidget(BoutonGED);
  haut->addStretch();
  haut->addWidget(new QLabel("Total", this));
  haut->addWidget(LabelTotal);
  auto* bas = new QHBoxLayout;
  for (QPushButton* b : {BtnParametres, BtnSupprEcr, BtnEdition, BtnEditions, BtnVisuEcr, BtnEcriture}) bas->addWidget(b);
  bas->addStretch();
  bas->addWidget(BtnFermer);
  auto* l = new QVBoxLayout(this);
  l->addLayout(haut);
  l->addWidget(Grille, 1);
  l->addLayout(bas);
  resize(900, 480);
  // Decides what happens to the accounting entry on closing. With no row left it offers to delete
  // the entry the assistant made, if one is found. With changes made it offers to create the
  // entry: yes generates it and lets the window close, no closes without it, and cancel is the
  // answer that keeps the window open. Errors are shown here and do not leave the handler.
  OnCloseQuery = [this](TKELFormAbstraite&, bool& CanClose) {
    try {
      const TModeConstateAvance* m = ModeConstateAvance(FMode);
      if (FCodes.empty()) {
        if (m && ChercherEcritureParReference(m->Reference, true) > 0 &&
            KelMessageDlg::Afficher("Cet assistant ne comporte plus d'élément. Voulez-vous supprimer son écriture comptable ?",
                                    mtConfirmation, mbYesNo) == mrYes)
          SupprimerGenerationAssistant(m->CodeORI);
        return;
      }
      if (!ModificationFiche) return;
      const int r = KelMessageDlg::Afficher("Des modifications ont été apportées.\r\nVoulez-vous créer l'écriture ?",
                                            mtConfirmation, mbYesNoCancel);
      if (r == mrCancel) CanClose = false;
      else if (r == mrYes) Generer(false);
    } catch (const std::exception& e) {
      KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
    }
  };
  ApresCreation();
}

// Opens the window for one mode and returns once it is closed. An unknown mode or a failed
// VerifierParametresRevision shows nothing. FMode is set first because Rafraichir reads it, and
// the loading check runs before the list is read so that the rows show its corrections and
// deletions.
void TFormAsChargeConstateAvance::AfficherFeuille(TTypeConstateAvance Mode) {
  const TModeConstateAvance* m = ModeConstateAvance(Mode);
  if (m == nullptr || !VerifierParametresRevision()) return;
  FMode = Mode;
  VerifierChargementConstateAvance(Mode);
  ModificationFiche = false;
  setWindowTitle(QListeCca(std::string(m->Titre) + " au " + DateToStr(DateRevision())));
  FTri = "CompteKey";
  // Column 9 is the previous exercise's amount, hidden once the revision date lies after the end
  // of the exercise.
  Grille->setColumnHidden(9, RevisionApresFinExercice());
  // The previous exercise's document: within the exercise and with the document store only.
  Grille->setColumnHidden(11, RevisionApresFinExercice() || !GEDAutorisee());
  {
    // Without the block, clearing and filling the box would reload the list several times before
    // the captions and buttons are set for the mode.
    const QSignalBlocker bloque(ComboCycle);
    ComboCycle->clear();
    for (const std::string& c : FiltreCyclesConstateAvance(Mode)) ComboCycle->addItem(QListeCca(c));
    // Entry 0 is "Tous", so the window opens unfiltered whatever was chosen before.
    ComboCycle->setCurrentIndex(0);
  }
  // The products' prepaid print has always been captioned so.
  LibelleLien = Mode == tcaProduitConstateAvance ? "Produits constatée d'avance" : m->Titre;
  ActionEdition->setText(QListeCca(LibelleLien));
  ActionJustificatifs->setText(QListeCca(LibelleLien + " et justificatifs"));
  BoutonGED->FctCode = m->FctCode;
  BoutonGED->setVisible(BoutonGED->GedAutorisee());
  // The control of external charges belongs to the charges' modes.
  const bool charges = Mode == tcaChargeConstateAvance || Mode == tcaChargeAPayer;
  ActionControle->setVisible(charges);
  // One of the two print buttons is visible at a time: the charges get the menu with three
  // entries, the products the plain button. The entry with supporting documents is therefore
  // reached from the charges' modes.
  BtnEdition->setVisible(!charges);
  BtnEditions->setVisible(charges);
  Rafraichir();
  ExecuterModal(*this);
}

// A click on a column without a key changes nothing. The order is ascending each time; a second
// click on the same title does not reverse it. The reload keeps the row number, not the item, so
// another item may become current.
void TFormAsChargeConstateAvance::Trier(int Colonne) {
  const std::string cle = CleTriColonne(Colonne);
  if (cle.empty()) return;
  FTri = cle;
  Grille->clearSelection();
  Rafraichir();
}

// Rebuilds the whole list from the database: reads the items, completes the cycle filter, filters,
// sorts, fills the grid, then updates the total and the buttons. CodeAPositionner names the item
// to make current; when it is negative or not among the rows shown, the former row number is used
// instead. Commands call this after a change to the table, since nothing in the grid is updated on
// its own.
void TFormAsChargeConstateAvance::Rafraichir(int32_t CodeAPositionner) {
  // Taken before the grid is refilled, because reducing the row count can move the current row. No
  // current row (-1) counts as row 0.
  const int courante = std::max(0, Grille->currentRow());
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION", Format("SELECT CCA_CODE FROM CHARGE_CONSTATE_AVANCE WHERE %s ORDER BY CCA_CODE",
                              ConditionModeConstateAvance(FMode)));
  // The cycle and the prorata text are worked out once per item, as the filter, the sort and the
  // cells all use them.
  struct TLigne {
    TypeEnregChargeConstateAvance Enreg;
    std::string Cycle, Prorata;
  };
  std::vector<TLigne> elements;
  // The query gives only the codes; each item is then read in full by its code, so a long list
  // costs several reads per row.
  for (; !q->Eof(); q->Next()) {
    TLigne l{LireEnregCharge(q->FieldByName("CCA_CODE").AsInteger()), "", ""};
    l.Cycle = CycleAffichageConstateAvance(l.Enreg.Compte);
    l.Prorata = LibelleProrata(l.Enreg.Prorata);
    elements.push_back(std::move(l));
  }
  // A cycle met in the balance and not yet offered joins the filter.
  {
    // Adding the first entry to an empty box changes its current text, which would call this
    // method again from within itself. Entries are added at the end, so the current choice does
    // not move.
    const QSignalBlocker bloque(ComboCycle);
    for (const TLigne& l : elements)
      if (!l.Cycle.empty() && ComboCycle->findText(QListeCca(l.Cycle)) < 0) ComboCycle->addItem(QListeCca(l.Cycle));
  }
  // Read after the box is completed. An empty text, as in a box without entries, filters nothing.
  const std::string choisi = ComboCycle->currentText().toStdString();
  elements.erase(std::remove_if(elements.begin(), elements.end(),
                              [&choisi](const TLigne& L) { return !choisi.empty() && !CyclePasseFiltre(L.Cycle, choisi); }),
               elements.end());
  // The sort key, then the item's code.
  const auto cle = [this](const TLigne& L) -> std::tuple<std::string, Currency> {
    // Text keys fill the first half of the pair and numeric keys the second, the unused half being
    // the same for all rows. Amounts are thus compared as numbers: 90.00 comes before 1000.00,
    // where a text comparison would put "1000" first.
    const TypeEnregChargeConstateAvance& e = L.Enreg;
    if (FTri == "LibelleKey") return {e.LibelleEcriture, Currency()};
    if (FTri == "MtSaisieKey") return {"", e.Montant};
    if (FTri == "PourcentageKey") return {"", e.Pourcentage};
    if (FTri == "ProrataKey") return {L.Prorata, Currency()};
    if (FTri == "CptRegulKey") return {e.CptRegul, Currency()};
    if (FTri == "CocheKey") return {"", e.Cocher ? Currency::DepuisEntier(1) : Currency()};
    return {e.Compte, Currency()};
  };
  // The item number settles equal keys, so the order is the same at each reload. On the selection
  // column the unselected items (0) come before the selected ones (1).
  std::sort(elements.begin(), elements.end(), [&cle](const TLigne& A, const TLigne& B) {
    return std::make_tuple(cle(A), A.Enreg.NumeroEnreg) < std::make_tuple(cle(B), B.Enreg.NumeroEnreg);
  });
  // Column 9 is titled with the end of the previous exercise; when that date is 0, the end of the
  // current exercise moved back twelve months stands in for it.
  QStringList titres{"", "Cycle", "Compte", QString::fromUtf8("Libellé"), "Montant", "%", "Prorata", TitreCalcule(FMode),
                     QString::fromUtf8("Cpt. de Régul."), QListeCca("Mt. " + DateToStr(FinExerciceNMoins(1) != 0 ? FinExerciceNMoins(1) : IncMonth(FinExercice(), -12))), "G.", "G-1", ""};
  for (int c = 0; c < NbColonnes; ++c) {
    // Columns that do not sort have an empty key. FTri starts as "CompteKey" and Trier refuses an
    // empty key, so those columns are not marked.
    auto* t = new QTableWidgetItem(titres[c] + (CleTriColonne(c) == FTri ? " >" : ""));
    QFont f = t->font();
    f.setBold(CleTriColonne(c) == FTri);
    t->setFont(f);
    Grille->setHorizontalHeaderItem(c, t);
  }
  // FCodes runs parallel to the rows: index r is the code of row r, and CodeCourant depends on it.
  // It is rebuilt before the row count changes because removing rows can move the current cell,
  // and the handler of that signal reads FCodes.
  FCodes.clear();
  for (const TLigne& l : elements) FCodes.push_back(l.Enreg.NumeroEnreg);
  Grille->setRowCount(static_cast<int>(FCodes.size()));
  const auto montant = [](Currency M) { return KELFormater::Nombre(M, ktcMonnetaire); };
  for (int r = 0; r < static_cast<int>(FCodes.size()); ++r) {
    const TypeEnregChargeConstateAvance& e = elements[static_cast<size_t>(r)].Enreg;
    const std::string& prorata = elements[static_cast<size_t>(r)].Prorata;
    // The texts in column order. The computed amount is recalculated here from prorata, percentage
    // and amount and not taken from the record. A percentage of 0 and a prorata of "0/0" show as
    // blank. Column 10 shows "G" for a link to a document, column 11 for any link that is not
    // empty.
    const std::vector<std::string> cellules{std::to_string(e.NumeroEnreg),
                                            elements[static_cast<size_t>(r)].Cycle,
                                            e.Compte,
                                            e.LibelleEcriture,
                                            montant(e.Montant),
                                            e.Pourcentage == Currency() ? "" : montant(e.Pourcentage),
                                            prorata == "0/0" ? "" : prorata,
                                            montant(CalculerMontantConstateAvance(e.Prorata, e.Pourcentage, e.Montant)),
                                            e.CptRegul,
                                            montant(e.MontantConstateAvanceNM1),
                                            EstLienGEDDocument(e.ECRGed) ? "G" : "",
                                            e.EcrGedNM1.empty() ? "" : "G",
                                            e.Cocher ? "X" : ""};
    for (int c = 0; c < NbColonnes; ++c) {
      auto* cellule = new QTableWidgetItem(QListeCca(cellules[c]));
      // Amounts and the percentage to the right, the prorata centred.
      if (c == 4 || c == 5 || c == 7 || c == 9) cellule->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      else if (c == 6) cellule->setTextAlignment(Qt::AlignCenter);
      Grille->setItem(r, c, cellule);
    }
  }
  {
    // With the signals blocked, placing the cursor does not position the document button; that is
    // done once just after. If the last of five rows was deleted, the former row 4 is limited to
    // row 3, the new last one.
    const QSignalBlocker bloque(Grille);
    const auto trouve = std::find(FCodes.begin(), FCodes.end(), CodeAPositionner);
    if (CodeAPositionner >= 0 && trouve != FCodes.end())
      Grille->setCurrentCell(static_cast<int>(trouve - FCodes.begin()), 2);
    else if (!FCodes.empty())
      Grille->setCurrentCell(std::min(courante, static_cast<int>(FCodes.size()) - 1), 2);
  }
  PositionnerBoutonGED();
  // The total covers the whole mode, including items the cycle filter hides.
  LabelTotal->setText(QListeCca(KELFormater::Nombre(TotalConstateAvance(FMode), ktcMonnetaire)));
  const bool lignes = !FCodes.empty();
  // These commands need a row to act on. The buttons for adding and for the parameters are left
  // enabled, so an empty list can still be filled.
  for (QPushButton* b : {BtnModifier, BtnSupprimer, BtnSelectionner, BtnEditions, BtnEdition}) b->setEnabled(lignes);
  // Counted in the table and not in the grid, so a selected item hidden by the cycle filter still
  // allows the entry to be generated.
  std::unique_ptr<TKELQuery> n = KELBdd::CreerRequete(
      "DB_D_REVISION", Format("SELECT COUNT(CCA_CODE) as NbEnreg FROM CHARGE_CONSTATE_AVANCE WHERE (CCA_COCHER = TRUE) AND %s",
                              ConditionModeConstateAvance(FMode)));
  const bool coches = n->FieldByName("NbEnreg").AsInteger() > 0;
  for (QAction* a : {ActionCreer, ActionRapprochement}) a->setEnabled(coches);
  BtnEcriture->setEnabled(coches);
  const TModeConstateAvance* m = ModeConstateAvance(FMode);
  // Searched again at each reload, as generating or deleting the entry changes the answer.
  const bool ecriture = m != nullptr && ChercherEcritureParReference(m->Reference, true) > 0;
  BtnVisuEcr->setEnabled(ecriture);
  BtnSupprEcr->setEnabled(ecriture);
}

// Reads the item again from the database at each change of row, so the button follows a link that
// has just been changed. Without a current item it is set to -1, no document.
void TFormAsChargeConstateAvance::PositionnerBoutonGED() {
  const int32_t code = CodeCourant();
  BoutonGED->SetDaaId(code < 0 ? -1 : DocumentConstateAvance(LireEnregCharge(code)));
}

// The pairs must match those connected in the constructor, otherwise an entry would show the state
// of a button other than the one it clicks.
void TFormAsChargeConstateAvance::ActiverMenuGrille() {
  for (auto [action, bouton] : {std::pair{MenuItemAjouter, BtnAjouter}, {MenuItemModifier, BtnModifier}, {MenuItemSupprimer, BtnSupprimer},
                                {MenuItemSelectionner, BtnSelectionner}, {MenuItemVisuEcr, BtnVisuEcr}, {MenuItemSupprEcr, BtnSupprEcr},
                                {MenuItemParametres, BtnParametres}})
    action->setEnabled(bouton->isEnabled());
  MenuItemCreer->setEnabled(ActionCreer->isEnabled());
  MenuItemRapprochement->setEnabled(ActionRapprochement->isEnabled());
}

void TFormAsChargeConstateAvance::DoubleClicGrille(int Colonne) {
  if (FCodes.empty()) {
    Ajouter();
    return;
  }
  // Columns 10 and 11 are "G." and "G-1", which open a document; a double click elsewhere edits
  // the item.
  if (Colonne != 10 && Colonne != 11) {
    Modifier();
    return;
  }
  const int32_t code = CodeCourant();
  if (code < 0 || !ServicesDocumentsGED().Autorisee()) return;
  // Column 11 asks for the previous exercise's link. A result of 0 or below means there is nothing
  // to open.
  const int32_t document = DocumentColonneConstateAvance(LireEnregCharge(code), Colonne == 11);
  if (document > 0) ServicesDocumentsGED().OuvrirDocument(document);
}

void TFormAsChargeConstateAvance::VisualiserEcriture() {
  const TModeConstateAvance* m = ModeConstateAvance(FMode);
  if (m != nullptr) VisualiserEcritureORI(ChercherEcritureParReference(m->Reference, true));
}

// The entry is deleted by the mode's CodeORI, while the search that enables the buttons uses its
// Reference. The reload then sets the state of the two entry buttons again.
void TFormAsChargeConstateAvance::SupprimerEcriture() {
  const TModeConstateAvance* m = ModeConstateAvance(FMode);
  if (m == nullptr) return;
  SupprimerGenerationAssistant(m->CodeORI);
  Rafraichir();
}

// Code of the current row, or -1 when there is none. Callers test for a negative value before
// reading or changing an item.
int32_t TFormAsChargeConstateAvance::CodeCourant() const {
  const int r = Grille->currentRow();
  return r >= 0 && r < static_cast<int>(FCodes.size()) ? FCodes[r] : -1;
}

// A new item reaches the table only when the form returns mrOk; the code given by EnregistrerLigne
// then makes it current. After a cancel, ajoute stays -1 and the reload keeps the row number.
void TFormAsChargeConstateAvance::Ajouter() {
  TFormAsChargeConstateAvanceSaisie f(this);
  f.AjoutEnregistrement = true;
  f.SetEnreg(InitialiserEnregCharge(FMode));
  int32_t ajoute = -1;
  if (f.ShowModal() == mrOk) {
    ajoute = EnregistrerLigne(f.Enreg());
    ModificationFiche = true;
  }
  f.AjoutEnregistrement = false;
  // The list shows the new item wherever its sort puts it (the current row kept when the filter hides it).
  Rafraichir(ajoute);
}

// The code is taken before the form opens and reused for the reload, so the edited item stays
// current even when its new values move it in the sort. ModificationFiche is set only on mrOk, so
// a cancelled edit does not cause the question on closing.
void TFormAsChargeConstateAvance::Modifier() {
  const int32_t code = CodeCourant();
  if (code < 0) return;
  TFormAsChargeConstateAvanceSaisie f(this);
  f.SetEnreg(LireEnregCharge(code));
  if (f.ShowModal() == mrOk) {
    EnregistrerLigne(f.Enreg());
    ModificationFiche = true;
  }
  Rafraichir(code);
}

// Reloading without a code keeps the row number, so the item that followed the deleted one becomes
// current, or the new last item when the last was deleted.
void TFormAsChargeConstateAvance::Supprimer() {
  const int32_t code = CodeCourant();
  if (code < 0) return;
  if (KelMessageDlg::Afficher(QuestionSuppressionConstateAvance(FMode), mtConfirmation, mbYesNo) != mrYes) return;
  KELBdd::ExecuterSQL("DB_D_REVISION", Format("DELETE FROM CHARGE_CONSTATE_AVANCE WHERE CCA_CODE = %d", code));
  ModificationFiche = true;
  Rafraichir();
}

// The database reverses the flag itself, so its former value need not be read. The reload goes by
// row number: when the list is sorted by selection the item may move and another take its row.
void TFormAsChargeConstateAvance::Selectionner() {
  const int32_t code = CodeCourant();
  if (code < 0) return;
  KELBdd::ExecuterSQL("DB_D_REVISION", Format("UPDATE CHARGE_CONSTATE_AVANCE SET CCA_COCHER = NOT CCA_COCHER WHERE CCA_CODE = %d", code));
  ModificationFiche = true;
  Rafraichir();
}

// Serves both commands: false creates the entries, true reconciles. The reload is needed for the
// view and delete buttons, which depend on whether the entry exists.
void TFormAsChargeConstateAvance::Generer(bool Rapprocher) {
  GenererEcritureConstateAvance(FMode, Rapprocher, false, false, true);
  Rafraichir(CodeCourant());
}

// OuvrirImpression must succeed before the preview is shown; when it returns false the user is
// told there is nothing to print.
void TFormAsChargeConstateAvance::Imprimer() {
  TFormEditionAsChargeConstateAvance e(this);
  if (!e.OuvrirImpression(FMode)) {
    KelMessageDlg::Afficher("Aucun élément à imprimer.", mtInformation, mbOKSeul);
    return;
  }
  e.PrevisualiserModal();
}

// Puts the mode's print and the documents linked to its items into one preview. The print is added
// first and the documents after it, those of the exercise before those of the previous one.
void TFormAsChargeConstateAvance::ImprimerAvecJustificatifs() {
  const TModeConstateAvance* m = ModeConstateAvance(FMode);
  if (m == nullptr) return;
  TPrevisualisation apercu;
  apercu.FctCode = m->FctCode;
  apercu.ViderListeEtats();
  apercu.ListeEtats().clear();
  apercu.NomEtats().clear();
  apercu.SetZoom(-1);
  apercu.SetWindowState(Qt::WindowMaximized);
  apercu.AjouterEtat(std::string(m->Titre) + " au " + DateToStr(DateRevision()),
                     std::string("*") + m->ClasseEdition + ";DB_D_REVISION;CHARGE_CONSTATE_AVANCE");
  FJustificatifs = DocumentsJustificatifsConstateAvance(FMode);
  AjouterDocumentsGEDLignes(apercu, NumerosLiensGED(FJustificatifs));
  // When SortirApercu is set it receives the finished preview in place of the window, so the
  // content is the same on both paths.
  if (SortirApercu)
    SortirApercu(apercu);
  else
    apercu.Previsualiser();
}

void TFormAsChargeConstateAvance::ImprimerControle() {
  TFormEditionAsControleChargeExterne e(this);
  const TModeConstateAvance* m = ModeConstateAvance(FMode);
  if (m) e.FctCode = m->FctCode;
  e.Previsualiser();
}

// The space bar reverses the selection of the current row and moves down one, so pressing it
// repeatedly works through the list. The row is noted first because Selectionner reloads the grid;
// on the last row the cursor stays. Returning true keeps the grid from handling the key as well.
bool TFormAsChargeConstateAvance::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == Grille && Event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Space) {
    const int r = Grille->currentRow();
    ExecuterActionFenetre([this] { Selectionner(); });
    if (r + 1 < Grille->rowCount()) Grille->setCurrentCell(r + 1, 1);
    return true;
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

// The bounds are tested on the integer before the cast, so a value outside the four modes opens
// nothing. The window is a local object, which is enough because AfficherFeuille returns after the
// modal window has closed.
void OuvrirChargesConstateesAvance(int Mode) {
  if (Mode < tcaChargeConstateAvance || Mode > tcaProduitRecevoir) return;
  TFormAsChargeConstateAvance f;
  f.AfficherFeuille(static_cast<TTypeConstateAvance>(Mode));
}

}  // namespace kel
