// The account list of the periodic charges and products assistant (see F_AsListeCharge.h).
#include "yearend/periodic/qt/F_AsListeCharge.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

#include "assets/yearend/OutilsCloture.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "platformlink/qt/ApercuDocumentsGED.h"
#include "reports/ui/U_Previsualisation.h"
#include "ui/TAttente.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "yearend/periodic/DocumentsEditions.h"
#include "yearend/periodic/qt/F_AsChargeParamCompte.h"
#include "yearend/periodic/qt/F_AsChargePeriodique.h"
#include "yearend/periodic/qt/F_EditionAsChargePeriodique.h"
#include "yearend/periodic/qt/F_EditionAsControleChargeExterne.h"
#include "yearend/periodic/qt/OuvertureListeCharge.h"

namespace kel {

namespace {

// The text is read as UTF-8, which is what fromStdString expects, so accented labels display
// correctly.
QString QListe(const std::string& s) { return QString::fromStdString(s); }

// Whether an entry of the side's assistant is stored (its references are the side's followed by "_").
bool EcritureDuMode(TTypePeriodique Mode) {
  // The two bounds form a half-open range that stands for a prefix test. The backquote follows the
  // underscore directly in character order (0x5F, then 0x60), so with a base of ABC the range runs
  // from ABC_ up to but not including ABC`. It takes in ABC_601 and leaves out ABCD_601.
  const KELValSQL& l = KELValSQLJet::Instance();
  const std::string base = ReferenceORIPeriodique(Mode);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT COUNT(*) AS NB FROM ECRITURE WHERE (ECR_REF >= " + l.Texte(base + "_") + ") AND (ECR_REF < " +
                         l.Texte(base + "`") + ")");
  return q->FieldByName("NB").AsInteger() > 0;
}

}  // namespace

// ---- Account selection ------------------------------------------------------------------------------------------

TFormListeChargeSelectCpt::TFormListeChargeSelectCpt(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormListeChargeSelectCpt");
  setWindowTitle(QString::fromUtf8("Sélection de comptes"));
  SetRacineBaseRegistre("Software\\VELTA-ROMIS\\Global\\Fenetres");
  Grille = new QTableWidget(0, 3, this);
  Grille->setObjectName("Grille");
  Grille->setHorizontalHeaderLabels({"", "Compte", QString::fromUtf8("Libellé")});
  Grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grille->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grille->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
  BtnValider = new QPushButton("&Valider", this);
  BtnToutSelectionner = new QPushButton(QString::fromUtf8("&Sélect.Tout"), this);
  BtnToutDeselectionner = new QPushButton(QString::fromUtf8("&Désélect.Tout"), this);
  BtnFermer = new QPushButton("&Fermer", this);
  // A QPushButton in a dialog is auto-default, so Enter typed in the search box would press one of
  // these buttons. Switching that off leaves Enter without effect there.
  for (QPushButton* b : {BtnValider, BtnToutSelectionner, BtnToutDeselectionner, BtnFermer}) b->setAutoDefault(false);
  // The lambda is a local of the constructor, so the two slots below capture it by copy. A capture
  // by reference would dangle once the constructor returns. It reads the cells without a null test
  // because AfficherFeuille gives each row an item in column 0.
  const auto cocher = [this](bool Coche) {
    for (int r = 0; r < Grille->rowCount(); ++r) Grille->item(r, 0)->setCheckState(Coche ? Qt::Checked : Qt::Unchecked);
  };
  connect(BtnToutSelectionner, &QPushButton::clicked, this, [cocher] { cocher(true); });
  connect(BtnToutDeselectionner, &QPushButton::clicked, this, [cocher] { cocher(false); });
  connect(BtnValider, &QPushButton::clicked, this, [this] {
    // The result is rebuilt from the ticks at each click, so a first attempt refused for lack of a
    // tick leaves nothing behind. The codes come out in the order displayed, which follows the
    // last sort.
    FListeComptes.clear();
    for (int r = 0; r < Grille->rowCount(); ++r)
      if (Grille->item(r, 0)->checkState() == Qt::Checked) FListeComptes.push_back(Grille->item(r, 1)->text().toStdString());
    if (FListeComptes.empty()) {
      KelMessageDlg::Afficher("Veuillez sélectionner au moins un compte.", mtWarning, mbOKSeul);
      // Returning before done keeps the window open, so the user can tick an account and validate
      // again.
      return;
    }
    done(mrOk);
  });
  LabelRecherche = new QLabel(QString::fromUtf8("Numéro de compte"), this);
  LabelRecherche->setObjectName("LabelRecherche");
  EditRecherche = new QLineEdit(this);
  EditRecherche->setObjectName("EditRecherche");
  // textEdited fires for typing but not for changes made by code, so the clear() done by the close
  // button starts no search.
  connect(EditRecherche, &QLineEdit::textEdited, this, [this](const QString& Texte) { Chercher(Texte); });
  // The tick column has no sort of its own: a click on its header is ignored, and the search
  // column stays 1 or 2.
  connect(Grille->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int Colonne) {
    if (Colonne == 1 || Colonne == 2) Trier(Colonne);
  });
  Grille->installEventFilter(this);
  connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this), &QShortcut::activated, this,
          [this] { EditRecherche->setFocus(); });
  connect(BtnFermer, &QPushButton::clicked, this, [this] {
    EditRecherche->clear();
    if (Grille->rowCount() > 0) Grille->setCurrentCell(0, 1);
    done(mrCancel);
  });
  auto* recherche = new QHBoxLayout;
  recherche->addWidget(LabelRecherche);
  recherche->addWidget(EditRecherche, 1);
  auto* boutons = new QHBoxLayout;
  boutons->addWidget(BtnToutSelectionner);
  boutons->addWidget(BtnToutDeselectionner);
  boutons->addStretch();
  boutons->addWidget(BtnValider);
  boutons->addWidget(BtnFermer);
  auto* l = new QVBoxLayout(this);
  l->addLayout(recherche);
  l->addWidget(Grille);
  l->addLayout(boutons);
  resize(520, 480);
  ApresCreation();
}

// Sorting and searching share one column. The label above the search box tells which one is in
// use, and the text already typed is searched again in the new column, so the current row matches
// it straight away. The sort happens once per call and is not kept up as rows are added.
void TFormListeChargeSelectCpt::Trier(int Colonne) {
  FColonneTri = Colonne;
  Grille->sortItems(Colonne);
  LabelRecherche->setText(Colonne == 1 ? QString::fromUtf8("Numéro de compte") : QString::fromUtf8("Libellé de compte"));
  Chercher(EditRecherche->text());
}

// The first row whose sort column begins with the text typed.
void TFormListeChargeSelectCpt::Chercher(const QString& Texte) {
  // An empty prefix would match the first row and move the current cell there, so clearing the box
  // leaves the selection where it was. Text that matches no row also leaves it unchanged.
  if (Texte.isEmpty()) return;
  for (int r = 0; r < Grille->rowCount(); ++r)
    if (Grille->item(r, FColonneTri)->text().startsWith(Texte, Qt::CaseInsensitive)) {
      Grille->setCurrentCell(r, FColonneTri);
      return;
    }
}

// Space ticks or clears the current account and moves to the next one.
bool TFormListeChargeSelectCpt::eventFilter(QObject* Objet, QEvent* Event) {
  // The key is consumed even when there is no current row. If it went on to the table, the table's
  // own Space handling could act on the tick a second time.
  if (Objet == Grille && Event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Space) {
    const int r = Grille->currentRow();
    if (r >= 0 && r < Grille->rowCount()) {
      QTableWidgetItem* coche = Grille->item(r, 0);
      coche->setCheckState(coche->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
      // With three rows, Space on row 0 moves to row 1, while Space on row 2 stays there since 3
      // is not below the row count. Holding the key down therefore does not wrap round to the top.
      if (r + 1 < Grille->rowCount()) Grille->setCurrentCell(r + 1, Grille->currentColumn());
    }
    return true;
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

// Fills the grid with the accounts that can still be added for the side, shows the window and
// leaves the ticked codes in FListeComptes. The result is true when at least one account was
// validated, so a caller should read FListeComptes only then. With no account to offer, a message
// replaces the window and the result is false.
bool TFormListeChargeSelectCpt::AfficherFeuille(TTypePeriodique Mode) {
  FListeComptes.clear();
  const std::vector<TCompteListeCharge> comptes = ComptesAAjouterPeriodique(Mode);
  if (comptes.empty()) {
    KelMessageDlg::Afficher("Il n'y a plus aucun compte à rajouter.", mtWarning, mbOKSeul);
    return false;
  }
  Grille->setRowCount(0);
  for (const TCompteListeCharge& c : comptes) {
    const int r = Grille->rowCount();
    Grille->insertRow(r);
    auto* coche = new QTableWidgetItem;
    // The item can be ticked but not edited as text. Ticking by mouse does not go through the edit
    // triggers, so it still works although the grid has them disabled.
    coche->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    coche->setCheckState(Qt::Unchecked);
    Grille->setItem(r, 0, coche);
    Grille->setItem(r, 1, new QTableWidgetItem(QListe(c.Code)));
    Grille->setItem(r, 2, new QTableWidgetItem(QListe(c.Libelle)));
  }
  return ExecuterModal(*this) == mrOk && !FListeComptes.empty();
}

// ---- The list ---------------------------------------------------------------------------------------------------

TFormAsListeCharge::TFormAsListeCharge(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormAsListeCharge");
  setWindowTitle(QString::fromUtf8("Liste des charges périodiques"));
  SetRacineBaseRegistre("Software\\VELTA-ROMIS\\Global\\Fenetres");
  // Columns 0 to 4 hold the account, its label, the revised mark, the entry mark and the selection
  // mark. Columns 5 and 6 hold regularisation accounts and are hidden unless the layout is
  // centralised. Rafraichir fills the cells in this same order, so the two must change together.
  Grille = new QTableWidget(0, 7, this);
  Grille->setObjectName("Grille");
  Grille->setHorizontalHeaderLabels({"Compte", QString::fromUtf8("Libellé"), "Rv", "Ecr", "", "Const. d'avance", "A payer"});
  for (int c : {5, 6}) Grille->setColumnWidth(c, 100);
  Grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grille->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grille->setSelectionMode(QAbstractItemView::SingleSelection);
  Grille->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  Grille->installEventFilter(this);
  connect(Grille, &QTableWidget::cellDoubleClicked, this, [this] { ExecuterActionFenetre([this] { Modifier(); }); });
  // Whether the entry can be viewed depends on the current account, so the button is re-evaluated
  // at each move. This costs one entry lookup per move.
  connect(Grille, &QTableWidget::currentCellChanged, this, [this] { ActiverVisualisation(); });
  BtnAjouter = new QPushButton("&Ajouter...", this);
  BtnSupprimer = new QPushButton("&Supprimer", this);
  BtnToutSupprimer = new QPushButton("Tout suppr.", this);
  BtnSelection = new QPushButton(QString::fromUtf8("Sé&lection"), this);
  BtnModifier = new QPushButton("&Modifier...", this);
  BtnParametres = new QPushButton(QString::fromUtf8("&Paramètres..."), this);
  BtnCreer = new QPushButton(QString::fromUtf8("Créer les écritures..."), this);
  BtnRapprochement = new QPushButton("Rapprochement...", this);
  BtnFermer = new QPushButton("&Fermer", this);
  BtnEdition = new QPushButton("&Edition", this);
  MenuEdition = new QMenu(BtnEdition);
  // The first three actions are created without text because their wording depends on the side,
  // which is known when AfficherFeuille runs.
  ActionAvance = MenuEdition->addAction(QString());
  ActionJustificatifs = MenuEdition->addAction(QString());
  ActionAPayer = MenuEdition->addAction(QString());
  ActionControle = MenuEdition->addAction(QString::fromUtf8("Contrôle des charges externes"));
  BtnEdition->setMenu(MenuEdition);
  // The side is read when the action is triggered, not when it is connected, so the same
  // connection serves charges and products.
  connect(ActionAvance, &QAction::triggered, this, [this] {
    ExecuterActionFenetre([this] { Imprimer(FMode == tpProduit ? tcpProduitConstateAvance : tcpChargeConstateAvance); });
  });
  connect(ActionAPayer, &QAction::triggered, this,
          [this] { ExecuterActionFenetre([this] { Imprimer(FMode == tpProduit ? tcpProduitRecevoir : tcpChargeAPayer); }); });
  connect(ActionJustificatifs, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { ImprimerAvecJustificatifs(); }); });
  connect(ActionControle, &QAction::triggered, this, [this] {
    ExecuterActionFenetre([this] {
      TFormEditionAsControleChargeExterne e(this);
      e.FctCode = "RCHP";
      e.Previsualiser();
    });
  });
  BtnVisuEcr = new QPushButton(QString::fromUtf8("&Visu. écr."), this);
  BtnSupprEcr = new QPushButton(QString::fromUtf8("S&uppr. écr."), this);
  for (QPushButton* b : {BtnAjouter, BtnEdition, BtnSupprimer, BtnToutSupprimer, BtnSelection, BtnModifier, BtnParametres, BtnCreer,
                         BtnRapprochement, BtnFermer, BtnVisuEcr, BtnSupprEcr})
    b->setAutoDefault(false);
  connect(BtnVisuEcr, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { VisualiserEcriture(); }); });
  connect(BtnSupprEcr, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { SupprimerEcriture(); }); });
  PopupMenuGrille = new QMenu(Grille);
  PopupMenuGrille->setObjectName("PopupMenuGrille");
  MenuItemAjouter = PopupMenuGrille->addAction("Ajouter un compte...");
  MenuItemSupprimer = PopupMenuGrille->addAction("Supprimer un compte");
  MenuItemSelectionner = PopupMenuGrille->addAction(QString::fromUtf8("Sélectionner"));
  MenuItemModifier = PopupMenuGrille->addAction("Saisir charges...");
  PopupMenuGrille->addSeparator();
  MenuItemParametres = PopupMenuGrille->addAction(QString::fromUtf8("Paramètres..."));
  PopupMenuGrille->addSeparator();
  MenuItemCreer = PopupMenuGrille->addAction(QString::fromUtf8("Créer les écritures..."));
  MenuItemRapprochement = PopupMenuGrille->addAction("Rapprochement...");
  MenuItemVisuEcr = PopupMenuGrille->addAction(QString::fromUtf8("Visualiser l'écriture crée par l'assistant"));
  MenuItemSupprEcr = PopupMenuGrille->addAction(QString::fromUtf8("Supprimer les écritures"));
  // Each menu action clicks its button instead of calling the command itself. The command thus has
  // a single path, with the button's error handling, and since click() does nothing on a disabled
  // button, a command that is unavailable stays so from the menu.
  for (auto [action, bouton] : {std::pair{MenuItemAjouter, BtnAjouter}, {MenuItemSupprimer, BtnSupprimer}, {MenuItemSelectionner, BtnSelection},
                                {MenuItemModifier, BtnModifier}, {MenuItemParametres, BtnParametres}, {MenuItemCreer, BtnCreer},
                                {MenuItemRapprochement, BtnRapprochement}, {MenuItemVisuEcr, BtnVisuEcr}, {MenuItemSupprEcr, BtnSupprEcr}})
    connect(action, &QAction::triggered, bouton, &QPushButton::click);
  Grille->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Grille, &QWidget::customContextMenuRequested, this, [this](const QPoint& Point) {
    // The states are copied just before the menu opens, since Rafraichir and ActiverVisualisation
    // update the buttons and not the actions.
    PreparerMenuGrille();
    PopupMenuGrille->popup(Grille->viewport()->mapToGlobal(Point));
  });
  // A failure of a command is shown; the list stays as the data left it.
  connect(BtnAjouter, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Ajouter(); }); });
  connect(BtnSupprimer, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Supprimer(); }); });
  connect(BtnToutSupprimer, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { ToutSupprimer(); }); });
  connect(BtnSelection, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { BasculerSelection(); }); });
  connect(BtnModifier, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Modifier(); }); });
  connect(BtnParametres, &QPushButton::clicked, this, [this] {
    ExecuterActionFenetre([this] {
      TFormAsChargeParamCompte p(this);
      p.TypeChargePeriodique = tcpChargeConstateAvance;
      // The list is reloaded whatever the dialog's outcome, as its return value is not looked at.
      p.ShowModal();
      Rafraichir();
    });
  });
  connect(BtnCreer, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Generer(false); }); });
  connect(BtnRapprochement, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Generer(true); }); });
  connect(BtnFermer, &QPushButton::clicked, this, [this] { close(); });
  auto* boutons = new QVBoxLayout;
  for (QPushButton* b : {BtnAjouter, BtnSupprimer, BtnToutSupprimer, BtnSelection, BtnModifier, BtnParametres, BtnEdition, BtnCreer,
                         BtnRapprochement, BtnVisuEcr, BtnSupprEcr})
    boutons->addWidget(b);
  boutons->addStretch();
  boutons->addWidget(BtnFermer);
  auto* l = new QHBoxLayout(this);
  l->addWidget(Grille, 1);
  l->addLayout(boutons);
  resize(720, 480);
  // Decides what closing the window has to ask. An emptied list leads to an offer to delete the
  // entry left over, and the window closes whichever answer is given. Otherwise the question about
  // creating the entry comes up when changes are pending and at least one periodic item is stored.
  OnCloseQuery = [this](TKELFormAbstraite&, bool& CanClose) {
    try {
      if (ComptesListePeriodique(FMode).empty()) {
        if (EcritureDuMode(FMode) &&
            KelMessageDlg::Afficher("Cet assistant ne comporte plus d'élément. Voulez-vous supprimer son écriture comptable ?",
                                    mtConfirmation, mbYesNo) == mrYes)
          SupprimerGenerationAssistant(FMode == tpProduit ? coProduitPeriodique : coChargePeriodique);
        return;
      }
      // Two flags are tested because changes are made in two places: this window's flag covers the
      // list and the selections, the item form's covers the items entered there.
      if (!ModificationFiche && !ChangementsEnAttente()) return;
      if (KELBdd::CompterNbEnregTable("DB_D_REVISION", "CHARGE_PERIODIQUE") == 0) return;
      const int r = KelMessageDlg::Afficher("Des modifications ont été apportées.\r\nVoulez-vous créer l'écriture ?",
                                            mtConfirmation, mbYesNoCancel);
      // Cancel is the one answer that keeps the window open. No closes without generating and Yes
      // generates first.
      if (r == mrCancel) CanClose = false;
      else if (r == mrYes) Generer(false);
    } catch (const std::exception& e) {
      // The exception is turned into a message here rather than left to travel out of the close
      // event. CanClose keeps the value it had.
      KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
    }
  };
  ApresCreation();
}

// Defined here, where F_AsChargePeriodique.h is included, because the unique_ptr FFormCharge needs
// the complete type to delete its form.
TFormAsListeCharge::~TFormAsListeCharge() = default;

// Prepares the window for one side and runs it until it is closed. FMode has to be set first, as
// the loading, the references and the printing all read it. Nothing is shown when the revision
// parameters are not accepted.
void TFormAsListeCharge::AfficherFeuille(TTypePeriodique Mode) {
  if (!VerifierParametresRevision()) return;
  FMode = Mode;
  // Both change flags start cleared, this one and those of the item form's frames, so that closing
  // an untouched window asks nothing.
  ModificationFiche = false;
  FormCharge().TypePeriodique = Mode;
  OublierChangementsCharge();
  setWindowTitle(QListe(std::string(Mode == tpProduit ? "Liste des produits périodiques au " : "Liste des charges périodiques au ") +
                        DateToStr(DateRevision())));
  const bool produits = Mode == tpProduit;
  ActionAvance->setText(QString::fromUtf8(produits ? "Produits périodiques constatés par avance" : "Charges périodiques constatées par avance"));
  // Built from the text just given to ActionAvance, so the order of these two lines matters.
  ActionJustificatifs->setText(ActionAvance->text() + " et justificatifs");
  ActionAPayer->setText(QString::fromUtf8(produits ? "Produits périodiques à recevoir" : "Charges périodiques à payer"));
  ActionControle->setVisible(!produits);
  Grille->horizontalHeaderItem(6)->setText(produits ? "A Recevoir" : "A payer");
  // Runs before the list is loaded, so that the rows displayed reflect its result.
  ReparerListeChargesPeriodiques(Mode);
  TAttente attente("AttenteChargementComptes");
  attente.SetTitre("Patientez...");
  attente.SetTexte("Chargement des comptes.");
  // The wait window is handed to Rafraichir so that its text can follow the account being loaded.
  // The later refreshes pass none and run without progress text.
  attente.SurTraitement = [this](TAttente* A) { Rafraichir(A); };
  attente.Executer();
  // FComptes was filled by the load just above. An empty list goes directly to the account choice,
  // and the window still opens if that choice is cancelled.
  if (FComptes.empty()) Ajouter();
  ExecuterModal(*this);
}

// Rebuilds FComptes, the rows and the button states from the stored data. Commands call it after
// changing the data instead of correcting single cells. It keeps row r of the grid equal to
// FComptes[r], which CompteCourant relies on, so this grid must not be sorted on its own.
void TFormAsListeCharge::Rafraichir(TAttente* Attente) {
  // currentRow is -1 when no cell is current, which becomes row 0 here.
  const int courante = std::max(0, Grille->currentRow());
  const std::vector<std::string> liste = ComptesListePeriodique(FMode);
  FComptes.clear();
  // An account is kept when the side knows it and the stored list contains it. The order is that
  // of ComptesModePeriodique, not of the stored list. Moving the element out is harmless as the
  // source vector is dropped after the loop.
  for (TCompteListeCharge& c : ComptesModePeriodique(FMode))
    if (std::find(liste.begin(), liste.end(), c.Code) != liste.end()) FComptes.push_back(std::move(c));
  Grille->setRowCount(static_cast<int>(FComptes.size()));
  // The side's regularisation accounts, for the centralised layout only.
  const bool centralise = TypeGenEcrPeriodique() == tgeCentralise;
  const TTypeChargePeriodique avance = FMode == tpProduit ? tcpProduitConstateAvance : tcpChargeConstateAvance;
  const TTypeChargePeriodique aPayer = FMode == tpProduit ? tcpProduitRecevoir : tcpChargeAPayer;
  for (int c : {5, 6}) Grille->setColumnHidden(c, !centralise);
  // Gives the text of a regularisation cell: empty outside the centralised layout, which also
  // saves the lookup, and empty when no account is set, so that an empty code is not padded with
  // zeros.
  const auto regul = [centralise](const std::string& Compte, TTypeChargePeriodique Type) {
    if (!centralise) return std::string();
    const std::string r = CompteRegulPeriodique(Compte, Type);
    return r.empty() ? r : CompleterZerosCompte(r);
  };
  // The entries' commands follow the selections of both sides: the generation covers the whole list.
  const bool coche =
      KELBdd::CreerRequete("DB_D_REVISION", "SELECT COUNT(*) AS NB FROM CHARGE_LISTE WHERE CLST_COCHER = TRUE")->FieldByName("NB").AsInteger() > 0;
  for (int r = 0; r < static_cast<int>(FComptes.size()); ++r) {
    const TCompteListeCharge& c = FComptes[r];
    if (Attente != nullptr) Attente->SetTexte("Chargement des comptes. " + c.Code);
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_REVISION", "SELECT CLST_COCHER FROM CHARGE_LISTE WHERE CPT_CODE = " + KELValSQLJet::Instance().Texte(c.Code));
    // An account without a row in CHARGE_LISTE counts as not selected. Eof is tested first so that
    // no field is read from an empty result.
    const bool sel = !q->Eof() && q->FieldByName("CLST_COCHER").AsBoolean();
    // An entry's reference is the side's reference, an underscore and the account code.
    // ActiverVisualisation and VisualiserEcriture build it the same way, so a change of form
    // concerns all three, and EcritureDuMode too.
    const int32_t ecr = ChercherEcritureParReference(ReferenceORIPeriodique(FMode) + "_" + c.Code, true);
    const std::vector<std::string> cellules{c.Code,
                                            c.Libelle,
                                            c.Revise ? "R" : "",
                                            ecr > 0 ? "E" : "",
                                            sel ? "X" : "",
                                            regul(c.Code, avance),
                                            regul(c.Code, aPayer)};
    for (int k = 0; k < 7; ++k) Grille->setItem(r, k, new QTableWidgetItem(QListe(cellules[k])));
  }
  {
    // Signals are held back so that restoring the current cell does not trigger a lookup of its
    // own; ActiverVisualisation is called once below. That call is needed in any case, because the
    // same cell may now show another account and would emit no change.
    const QSignalBlocker bloque(Grille);
    // The former row is kept, limited to the last one. If row 4 was current and three accounts
    // remain, min(4, 2) selects row 2.
    if (!FComptes.empty()) Grille->setCurrentCell(std::min(courante, static_cast<int>(FComptes.size()) - 1), 0);
  }
  // Deleting covers the whole side, so this button depends on the existence of an entry for the
  // side, whereas the view button depends on the current account.
  BtnSupprEcr->setEnabled(EcritureDuMode(FMode));
  ActiverVisualisation();
  const bool lignes = !FComptes.empty();
  for (QPushButton* b : {BtnSupprimer, BtnToutSupprimer, BtnModifier, BtnSelection, BtnEdition}) b->setEnabled(lignes);
  BtnAjouter->setEnabled(!ComptesAAjouterPeriodique(FMode).empty());
  BtnCreer->setEnabled(coche);
  BtnRapprochement->setEnabled(coche);
}

// Without a current account the test stops before the lookup, so no reference ending in a bare
// underscore is searched.
void TFormAsListeCharge::ActiverVisualisation() {
  const std::string c = CompteCourant();
  BtnVisuEcr->setEnabled(!c.empty() && ChercherEcritureParReference(ReferenceORIPeriodique(FMode) + "_" + c, true) > 0);
}

void TFormAsListeCharge::PreparerMenuGrille() {
  for (auto [action, bouton] : {std::pair{MenuItemAjouter, BtnAjouter}, {MenuItemSupprimer, BtnSupprimer}, {MenuItemSelectionner, BtnSelection},
                                {MenuItemModifier, BtnModifier}, {MenuItemParametres, BtnParametres}, {MenuItemCreer, BtnCreer},
                                {MenuItemRapprochement, BtnRapprochement}, {MenuItemVisuEcr, BtnVisuEcr}, {MenuItemSupprEcr, BtnSupprEcr}})
    action->setEnabled(bouton->isEnabled());
}

void TFormAsListeCharge::VisualiserEcriture() {
  const std::string c = CompteCourant();
  if (c.empty()) return;
  // The entry is looked up again at the time of the command rather than taken from the mark in the
  // grid, which may date from the last refresh.
  const int32_t ecr = ChercherEcritureParReference(ReferenceORIPeriodique(FMode) + "_" + c, true);
  if (ecr > 0) VisualiserEcritureORI(ecr);
}

void TFormAsListeCharge::SupprimerEcriture() {
  // The deletion takes the side and not the current account. The list is reloaded when the call
  // reports success, which updates the entry marks and the two entry buttons.
  if (SupprimerGenerationAssistant(FMode == tpProduit ? coProduitPeriodique : coChargePeriodique)) Rafraichir();
}

// An empty code means that no row is current. The commands on one account test for it before they
// do anything.
std::string TFormAsListeCharge::CompteCourant() const {
  const int r = Grille->currentRow();
  return r >= 0 && r < static_cast<int>(FComptes.size()) ? FComptes[r].Code : std::string();
}

void TFormAsListeCharge::Imprimer(TTypeChargePeriodique Type) {
  TFormEditionAsChargePeriodique e(this);
  e.SetTypeEdition(Type);
  // A false result means there is nothing to print, and the message then takes the place of an
  // empty preview.
  if (!e.OuvrirImpression()) {
    KelMessageDlg::Afficher("Aucun élément à imprimer.", mtInformation, mbOKSeul);
    return;
  }
  e.PrevisualiserModal();
}

void TFormAsListeCharge::ImprimerAvecJustificatifs() {
  const bool produits = FMode == tpProduit;
  TPrevisualisation apercu;
  apercu.FctCode = produits ? "RPRP" : "RCHP";
  apercu.ViderListeEtats();
  apercu.ListeEtats().clear();
  apercu.NomEtats().clear();
  apercu.SetZoom(-1);
  apercu.SetWindowState(Qt::WindowMaximized);
  // The first argument reuses the menu wording as the report's title. The second joins three parts
  // with semicolons: the report name, which depends on the side, the database and the table.
  apercu.AjouterEtat(ActionAvance->text().toStdString(),
                     std::string(produits ? "*TIQRAsProduitPeriodiqueConstAvance" : "*TIQRAsChargePeriodiqueConstAvance") +
                         ";DB_D_REVISION;CHARGE_PERIODIQUE");
  AjouterDocumentsGEDLignes(apercu, DocumentsChargesPeriodiques(produits ? tcpProduitConstateAvance : tcpChargeConstateAvance));
  // When SortirApercu is set, it receives the finished preview in place of the display on screen.
  // The preview is a local of this method, so it must not be kept after the call.
  if (SortirApercu)
    SortirApercu(apercu);
  else
    apercu.Previsualiser();
}

void TFormAsListeCharge::Ajouter() {
  // A new window is built for each addition, so ticks, sort and search text do not carry over from
  // the previous one.
  TFormListeChargeSelectCpt s(this);
  if (!s.AfficherFeuille(FMode)) return;
  AjouterComptesListePeriodique(s.FListeComptes);
  ModificationFiche = true;
  Rafraichir();
}

void TFormAsListeCharge::Supprimer() {
  const std::string c = CompteCourant();
  if (c.empty()) return;
  if (KelMessageDlg::Afficher("Etes-vous sûr de vouloir supprimer les informations du compte " + c + " ?", mtConfirmation,
                              mbYesNo) != mrYes)
    return;
  SupprimerCompteListePeriodique(c);
  // Marks the list as changed, so that closing the window proposes to create the entry again.
  ModificationFiche = true;
  Rafraichir();
}

void TFormAsListeCharge::ToutSupprimer() {
  if (KelMessageDlg::Afficher("Etes-vous sûr de vouloir supprimer la liste de comptes ?", mtConfirmation, mbYesNo) != mrYes)
    return;
  ViderListePeriodique();
  ModificationFiche = true;
  Rafraichir();
}

void TFormAsListeCharge::BasculerSelection() {
  const std::string c = CompteCourant();
  if (c.empty()) return;
  // The database inverts its own stored value, so the result does not depend on the mark
  // displayed. The X in the grid follows through the refresh.
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE CHARGE_LISTE SET CLST_COCHER = NOT CLST_COCHER WHERE CPT_CODE = " +
                                           KELValSQLJet::Instance().Texte(c));
  ModificationFiche = true;
  Rafraichir();
}

TFormAsChargePeriodique& TFormAsListeCharge::FormCharge() {
  // Created at first use and then kept, because its change flags must outlive each opening. It has
  // this window as Qt parent and the unique_ptr as owner: the member is destroyed before the base
  // class deletes its children, and a destroyed child leaves its parent's list, so it is not
  // deleted twice.
  if (!FFormCharge) FFormCharge = std::make_unique<TFormAsChargePeriodique>(this);
  return *FFormCharge;
}

void TFormAsListeCharge::OublierChangementsCharge() {
  // Cadre() may be null, in which case that frame has no flag to clear.
  for (TFrameAsFrameChargePeriodique* c : {FormCharge().FrameAvance, FormCharge().FrameAPayer})
    if (c->Cadre() != nullptr) c->Cadre()->ModificationFiche = false;
}

// The form is tested first, so asking about changes does not create it.
bool TFormAsListeCharge::ChangementsEnAttente() const { return FFormCharge && FFormCharge->ModificationFiche(); }

void TFormAsListeCharge::Modifier() {
  if (FComptes.empty()) return;
  std::vector<std::string> codes;
  for (const TCompteListeCharge& c : FComptes) codes.push_back(c.Code);
  TFormAsChargePeriodique& f = FormCharge();
  f.TypePeriodique = FMode;
  // The form receives the codes in grid order with the position to start from, so the index
  // matches the row. With row 2 current it opens on codes[2], and with no current row it opens on
  // the first account.
  f.AfficherFeuille(codes, static_cast<size_t>(std::max(0, Grille->currentRow())));
  if (!f.ModificationFiche()) ModificationFiche = false;
  Rafraichir();
}

// Generates the entries between the first and last accounts of the side's stored list;
// Rapprochement selects the reconciliation run of the same call. It does nothing on an empty list,
// since front() and back() need at least one element.
void TFormAsListeCharge::Generer(bool Rapprochement) {
  const std::vector<std::string> liste = ComptesListePeriodique(FMode);
  if (liste.empty()) return;
  std::unique_ptr<TORIGenRetour> r = GenererEcrituresChargePeriodique(liste.front(), liste.back(), Rapprochement, false, false, -1);
  // The result may be null. Changes are forgotten only once entries were really generated; after
  // an abandoned run the flags stay set and closing the window asks again.
  if (r && r->Generee) {
    ModificationFiche = false;
    OublierChangementsCharge();
  }
  Rafraichir();
}

bool TFormAsListeCharge::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == Grille && Event->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(Event);
    if (k->key() == Qt::Key_Delete) {
      // Ctrl+Delete is consumed without doing anything, so a plain Delete is needed to reach the
      // confirmation.
      if (!(k->modifiers() & Qt::ControlModifier)) ExecuterActionFenetre([this] { Supprimer(); });
      return true;
    }
    if (k->key() == Qt::Key_Space) {
      // The row is noted before the toggle, which rebuilds the grid. Space thus goes down the list
      // one account at a time and stays on the last row once there.
      const int r = Grille->currentRow();
      ExecuterActionFenetre([this] { BasculerSelection(); });
      if (r + 1 < Grille->rowCount()) Grille->setCurrentCell(r + 1, 0);
      return true;
    }
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      ExecuterActionFenetre([this] { Modifier(); });
      return true;
    }
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

void OuvrirListeChargesPeriodiques(bool Produits) {
  // The window can live on the stack because AfficherFeuille runs it modally and returns after it
  // is closed.
  TFormAsListeCharge liste;
  liste.AfficherFeuille(Produits ? tpProduit : tpCharge);
}

}  // namespace kel
