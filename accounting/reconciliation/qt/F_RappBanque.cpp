// The bank reconciliation window (see F_RappBanque.h).
#include "accounting/reconciliation/qt/F_RappBanque.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <set>
#include <tuple>

#include "accounting/reconciliation/SelectionRapprochement.h"
#include "accounting/reconciliation/qt/F_RechercheSommeRapp.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ParametresDossier.h"
#include "entries/forms/qt/F_SaisieEcr.h"
#include "entries/forms/qt/F_VisuEcr.h"
#include "entries/windows/qt/F_VisuEcrHistorique.h"
#include "foundation/log/U_KELException.h"
#include "ui/TAttente.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "ui/Couleurs.h"
#include "ui/qt/EditMonnaie.h"
#include "ui/qt/KELFormes.h"

namespace kel {

namespace {

// The order is shared with Titres and with the texts built in Remplir, so a new column goes into
// the three at the same rank. Loops that stop at cCredit leave out the two origin amounts. The
// cDate cell also carries the line's Id.
enum TColonne { cDate, cPiece, cLib, cCompte, cJournal, cDebit, cR, cCredit, cDebitOrg, cCreditOrg, cNombre };
const char* const Titres[cNombre] = {"Date", "Pièce", "Libellé", "N° compte", "Journal", "Débit", "R", "Crédit",
                                     "Débit origine", "Crédit origine"};

std::string Argent(Currency C) { return KELFormater::Nombre(C, ktcMonnetaire); }

// Same rule for the statement grid: the order matches TitresReleve and the texts in RemplirReleve,
// and the crDate cell carries the statement line's Id.
enum TColonneReleve { crDate, crPiece, crLib, crDepense, crRecette, crEtat, crNombre };
const char* const TitresReleve[crNombre] = {"Date", "Pièce", "Libellé", "Dépense", "Recette", "Etat"};

const char* const QuestionForcer = "Souhaitez-vous forcer le pointage de la sélection ?\r\n(ce pointage ne sera pas lié à la ligne du relevé)";

// Holds the grid entry window given by DefinirSaisieGrilleRapp. Being a local static, it exists
// from the first call, whichever unit registers first; it is empty until then.
std::function<void(const std::string&)>& SaisieGrille() {
  static std::function<void(const std::string&)> saisie;
  return saisie;
}

std::function<std::optional<TReleveChoisiRapp>(const std::string&)>& ChoixReleve() {
  static std::function<std::optional<TReleveChoisiRapp>(const std::string&)> choix;
  return choix;
}

// The work under its wait window; false when it failed (the failure is reported already).
bool Attendre(const char* Titre, const std::function<void()>& Travail) {
  TAttente attente("AttenteRappBanque");
  attente.SetTitre(Titre);
  attente.SurTraitement = [&Travail](TAttente*) { Travail(); };
  try {
    attente.Executer();
  } catch (const EAbort&) {
    return false;
  }
  return true;
}

// The code's row of the chart: false when absent; Actif: CPT_ACT is "O".
bool CompteDuPlan(const std::string& Compte, bool& Actif) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT CPT_ACT FROM COMPTE WHERE CPT_CODE = " + KELValSQLJet::Instance().Texte(Compte));
  // Actif is left untouched for an absent code, so the result must be tested before it.
  if (q->Eof()) return false;
  Actif = q->FieldByName("CPT_ACT").AsString() == "O";
  return true;
}

}  // namespace

// Builds the widgets and connects them once. FRapp is still null here and is created by
// AfficherFeuille, which is why the slots test it before use.
TFormRappBanque::TFormRappBanque(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormRappBanque");
  setMinimumSize(835, 530);
  auto* l = new QVBoxLayout(this);
  auto* entete = new QGridLayout();
  LabelJournal = new QLabel(this);
  LabelLibJournal = new QLabel(this);
  EditDateReleve = new QLineEdit(this);
  EditDateReleve->setObjectName("EditDateReleve");
  // The user cannot change the date here; Valider reads it back from this field.
  EditDateReleve->setReadOnly(true);
  EditDateReleve->setInputMask("99/99/9999");
  EditMonnaieSoldeReleve = new TEditMonnaie(this);
  EditMonnaieSoldeReleve->setObjectName("EditMonnaieSoldeReleve");
  EditMonnaieSoldeReleve->setMaxLength(13);
  EditMonnaieSoldeReleve->setToolTip(QStringLiteral("Appuyez sur F12 pour activer le mode calculatrice"));
  LabelSoldeComptable = new TLabelMonnaie(this);
  LabelSoldeComptable->setObjectName("LabelSoldeComptable");
  LabelEcart = new TLabelMonnaie(this);
  LabelEcart->setObjectName("LabelEcart");
  for (QLabel* m : {static_cast<QLabel*>(LabelSoldeComptable), static_cast<QLabel*>(LabelEcart)})
    m->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  LabelDernierRapp = new QLabel(this);
  LabelDernierRapp->setObjectName("LabelDernierRapp");
  entete->addWidget(LabelJournal, 0, 0);
  entete->addWidget(LabelLibJournal, 0, 1);
  entete->addWidget(new QLabel(QStringLiteral("Date de relevé"), this), 1, 0);
  entete->addWidget(EditDateReleve, 1, 1);
  entete->addWidget(new QLabel(QStringLiteral("Solde du relevé"), this), 2, 0);
  entete->addWidget(EditMonnaieSoldeReleve, 2, 1);
  entete->addWidget(new QLabel(QStringLiteral("Solde comptable"), this), 1, 2);
  entete->addWidget(LabelSoldeComptable, 1, 3);
  entete->addWidget(new QLabel(QStringLiteral("Ecart de rapprochement"), this), 2, 2);
  entete->addWidget(LabelEcart, 2, 3);
  entete->addWidget(LabelDernierRapp, 3, 0, 1, 4);
  l->addLayout(entete);

  auto* centre = new QHBoxLayout();
  Splitter = new QSplitter(Qt::Vertical, this);
  PanelReleve = new QWidget(Splitter);
  PanelReleve->setObjectName("PanelReleve");
  PanelReleve->setMinimumHeight(90);
  auto* releve = new QVBoxLayout(PanelReleve);
  releve->setContentsMargins(0, 0, 0, 0);
  DBGridReleve = new QTableWidget(0, crNombre, PanelReleve);
  DBGridReleve->setObjectName("DBGridReleve");
  DBGridReleve->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGridReleve->setSelectionBehavior(QAbstractItemView::SelectRows);
  // One statement line at a time against several entries: the entries grid uses extended selection
  // because a single bank operation may be matched by a group of entries.
  DBGridReleve->setSelectionMode(QAbstractItemView::SingleSelection);
  for (int c = 0; c < crNombre; ++c)
    DBGridReleve->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromUtf8(TitresReleve[c])));
  releve->addWidget(DBGridReleve, 1);
  auto* ligneReleve = new QHBoxLayout();
  XPBitBtnFichier = new QPushButton(QStringLiteral("Fichier..."), PanelReleve);
  XPBitBtnFichier->setObjectName("XPBitBtnFichier");
  LabelMessageReleve = new QLabel(PanelReleve);
  LabelMessageReleve->setObjectName("LabelMessageReleve");
  LabelMessageReleve->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
  XPBitBtnIgnorer = new QPushButton(QStringLiteral("&Ignorer"), PanelReleve);
  XPBitBtnIgnorer->setObjectName("XPBitBtnIgnorer");
  ligneReleve->addWidget(XPBitBtnFichier);
  ligneReleve->addWidget(LabelMessageReleve, 1);
  ligneReleve->addWidget(XPBitBtnIgnorer);
  releve->addLayout(ligneReleve);
  PanelReleve->hide();
  DBGridEcritureJournal = new QTableWidget(0, cNombre, Splitter);
  DBGridEcritureJournal->setObjectName("DBGridEcritureJournal");
  DBGridEcritureJournal->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGridEcritureJournal->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGridEcritureJournal->setSelectionMode(QAbstractItemView::ExtendedSelection);
  DBGridEcritureJournal->setToolTip(QStringLiteral("Cliquer dans le titre des colonnes pour changer l'ordre de tri"));
  for (int c = 0; c < cNombre; ++c)
    DBGridEcritureJournal->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromUtf8(Titres[c])));
  DBGridEcritureJournal->setColumnWidth(cCompte, 95);
  DBGridEcritureJournal->setColumnWidth(cJournal, 95);
  Splitter->addWidget(PanelReleve);
  Splitter->addWidget(DBGridEcritureJournal);
  centre->addWidget(Splitter, 1);
  auto* droite = new QVBoxLayout();
  // Each call adds its button to the right-hand column, so the order of the calls is the order on
  // screen; the stretch added before "Fermer" pushes that one to the bottom.
  const auto bouton = [&](const char* Nom, const char* Texte, const char* Bulle) {
    auto* b = new QPushButton(QString::fromUtf8(Texte), this);
    b->setObjectName(Nom);
    if (Bulle) b->setToolTip(QString::fromUtf8(Bulle));
    droite->addWidget(b);
    return b;
  };
  BitBtnPointer = bouton("BitBtnPointer", "&Pointer", "Pointer une écriture");
  BitBtnValider = bouton("BitBtnValider", "Valider", "Valider le rapprochement");
  BitBtnSaisie = bouton("BitBtnSaisie", "&Saisie...", "Saisie comptable ...");
  BitBtnRechercheSomme = bouton("BitBtnRechercheSomme", "&Rech. Som.", nullptr);
  BitBtnRappAuto = bouton("BitBtnRappAuto", "Rapp. auto", "Rapprochement automatique");
  // Automatic reconciliation works from statement lines, so AfficherPanneau enables it along with
  // the pane.
  BitBtnRappAuto->setEnabled(false);
  droite->addStretch();
  BitBtnFermer = bouton("BitBtnFermer", "&Fermer", "Quitter la fenêtre");
  centre->addLayout(droite);
  l->addLayout(centre, 1);

  auto* bas = new QHBoxLayout();
  CheckBoxEcRappVis = new QCheckBox(QStringLiteral("Ecritures pointées &visibles"), this);
  CheckBoxEcRappVis->setObjectName("CheckBoxEcRappVis");
  LabelSommeSelection = new QLabel(QStringLiteral("Somme de la sélection"), this);
  LabelMontantSelection = new TLabelMonnaie(this);
  LabelMontantSelection->setObjectName("LabelMontantSelection");
  bas->addWidget(CheckBoxEcRappVis);
  CheckBoxVisuReleve = new QCheckBox(QStringLiteral("Visualisation du relevé &bancaire"), this);
  CheckBoxVisuReleve->setObjectName("CheckBoxVisuReleve");
  ImageAideReleve = new QLabel(QStringLiteral("?"), this);
  ImageAideReleve->setObjectName("ImageAideReleve");
  bas->addWidget(CheckBoxVisuReleve);
  bas->addWidget(ImageAideReleve);
  bas->addStretch();
  bas->addWidget(LabelSommeSelection);
  bas->addWidget(LabelMontantSelection);
  l->addLayout(bas);

  PopupMenuEcritures = new QMenu(this);
  MenuItemVisualiserEcriture = PopupMenuEcritures->addAction(QStringLiteral("Visualiser écriture ..."));
  PopupMenuEcritures->addSeparator();
  MenuItemPointer = PopupMenuEcritures->addAction(QStringLiteral("&Pointer"));
  MenuItemForcerPointer = PopupMenuEcritures->addAction(QStringLiteral("Pointer indépendamment du relevé"));
  MenuItemForcerPointer->setVisible(false);
  DBGridEcritureJournal->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(DBGridEcritureJournal, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& P) { PopupMenuEcritures->popup(DBGridEcritureJournal->viewport()->mapToGlobal(P)); });
  connect(MenuItemVisualiserEcriture, &QAction::triggered, this, &TFormRappBanque::VisualiserEcriture);
  connect(BitBtnSaisie, &QPushButton::clicked, this, &TFormRappBanque::Saisir);
  // The link to the statement is asked for when the pane is active. The next menu item passes
  // false, which ticks the entries without linking them to a statement line.
  connect(MenuItemPointer, &QAction::triggered, this, [this] { PointerSelection(FReleveFichier); });
  connect(MenuItemForcerPointer, &QAction::triggered, this, [this] { PointerSelection(false); });

  FRecherche = std::make_unique<TFormRechercheSommeRapp>(this);
  connect(BitBtnPointer, &QPushButton::clicked, this, [this] { PointerSelection(FReleveFichier); });
  connect(BitBtnValider, &QPushButton::clicked, this, &TFormRappBanque::Valider);
  connect(BitBtnRechercheSomme, &QPushButton::clicked, this, &TFormRappBanque::RechercherSomme);
  connect(BitBtnFermer, &QPushButton::clicked, this, &QWidget::close);
  connect(CheckBoxVisuReleve, &QCheckBox::toggled, this, &TFormRappBanque::CheckBoxVisuReleveClick);
  connect(XPBitBtnFichier, &QPushButton::clicked, this, &TFormRappBanque::ChoisirFichier);
  connect(XPBitBtnIgnorer, &QPushButton::clicked, this, &TFormRappBanque::Ignorer);
  connect(BitBtnRappAuto, &QPushButton::clicked, this, &TFormRappBanque::RapprochementAuto);
  // FSuivreReleve is off while the grid is being refilled or a tick is in progress; otherwise each
  // change of row would start a search and replace the selection.
  connect(DBGridReleve, &QTableWidget::currentCellChanged, this, [this](int Ligne, int, int Avant, int) {
    if (Ligne != Avant && FSuivreReleve) ApresDeplacementReleve();
  });
  connect(CheckBoxEcRappVis, &QCheckBox::toggled, this, [this] {
    // The one check box filters both grids, so both are refilled.
    if (FReleveFichier) RemplirReleve(IdReleveCourant());
    Remplir();
    // Setting the current cell also selects its row, hence the clearing after it: the first row
    // ends up current with nothing selected. The sum is then recomputed by hand because Remplir
    // blocks the grid's signals.
    if (DBGridEcritureJournal->rowCount() > 0) DBGridEcritureJournal->setCurrentCell(0, 0);
    DBGridEcritureJournal->clearSelection();
    CalculerSommeSelection();
  });
  connect(DBGridEcritureJournal->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFormRappBanque::TitreClic);
  connect(DBGridEcritureJournal, &QTableWidget::itemSelectionChanged, this, [this] {
    CalculerSommeSelection();
    ActualiserBoutonPointer();
  });
  connect(DBGridEcritureJournal, &QTableWidget::currentCellChanged, this, [this] { ActualiserBoutonPointer(); });
  // The grids are watched for the space bar, see eventFilter.
  DBGridEcritureJournal->installEventFilter(this);
  DBGridReleve->installEventFilter(this);
  connect(DBGridEcritureJournal, &QTableWidget::cellDoubleClicked, this, [this](int, int) { PointerSelection(); });
  // Runs on Enter and on leaving the field. The typed text is validated first, then its amount
  // goes to FRapp and the gap follows, which may enable or disable "Valider".
  connect(EditMonnaieSoldeReleve, &QLineEdit::editingFinished, this, [this] {
    EditMonnaieSoldeReleve->Valider();
    if (!FRapp) return;
    FRapp->SetSoldeReleve(EditMonnaieSoldeReleve->Montant());
    AfficherEcart();
    // Left (not only Enter): the entries grid takes the focus.
    if (!EditMonnaieSoldeReleve->hasFocus() && isVisible()) DBGridEcritureJournal->setFocus();
  });
}

TFormRappBanque::~TFormRappBanque() = default;

// The caller sets the code, date, balance and mode fields first. Checks come before loading, and
// the window opens when there is at least one line. True means the window was shown, not that the
// reconciliation was validated.
bool TFormRappBanque::AfficherFeuille() {
  const TApprocheRapp approche = ApprocheRapprochement();
  const auto refus = [](const char* Message) {
    AfficherMessage(Message, mtWarning, mbOKSeul);
    return false;
  };
  bool actif = false;
  // By journal, the treasury account is found through the journal and may be missing or blank; by
  // account, the code is the account itself. Both ways end with the same two conditions: the
  // account exists in the chart and is active.
  if (approche == TApprocheRapp::Journal) {
    LabelJournal->setText(QStringLiteral("Journal de trésorerie"));
    std::string compte;
    if (!CompteJournalRapp(FJnlCptCode, compte)) return refus("Le journal n'est pas trouvé");
    if (compte.empty()) return refus("Le compte de trésorerie n'est pas renseigné !");
    if (!CompteDuPlan(compte, actif)) return refus("Le compte de trésorerie n'existe pas !");
    if (!actif) return refus("Le compte de trésorerie est inactif !");
  } else {
    LabelJournal->setText(QStringLiteral("Compte de trésorerie"));
    if (!CompteDuPlan(FJnlCptCode, actif)) return refus("Le compte de trésorerie sélectionné n'existe pas !");
    if (!actif) return refus("Le compte de trésorerie sélectionné est inactif !");
  }
  TDateTime date = 0;
  if (!TryStrToDate(FDateReleve, date)) return refus("Date incorrecte !");
  // A new object for each opening, so ticks of an earlier one are not carried over; a parked
  // reconciliation is taken back later, in FormShow.
  FRapp = std::make_unique<TRapprochementBancaire>(approche, FJnlCptCode, date, FSoldeReleve, FSomConnu);
  if (!Attendre("Chargement des écritures à rapprocher", [this] { FRapp->ChargerLignes(); })) return false;
  setWindowTitle(FSomConnu ? QStringLiteral("Rapprochement de banque par sommes connues de la banque")
                           : QStringLiteral("Rapprochement de banque par sommes non-connues de la banque"));
  const bool droit = AutoriserFonction("CIRB");
  CheckBoxVisuReleve->setVisible(droit);
  ImageAideReleve->setVisible(droit);
  if (FRapp->Lignes().empty()) {
    AfficherMessage("Aucune écriture à rapprocher !", mtInformation, mbOKSeul);
    return false;
  }
  // The column of the code being reconciled is hidden: the account in the account approach, the
  // journal in the journal approach.
  DBGridEcritureJournal->setColumnHidden(cCompte, approche == TApprocheRapp::Compte);
  DBGridEcritureJournal->setColumnHidden(cJournal, approche == TApprocheRapp::Journal);
  // Runs before the window is visible. Steps guarded by isVisible() therefore skip their search,
  // and FormShow does it at its end, once both grids are filled.
  FormShow();
  ExecuterModal(*this);
  if (SurFermeture) SurFermeture();
  return true;
}

void TFormRappBanque::FormShow() {
  // The flags and the statement state are reset because the same form may be shown again.
  FSortie = false;
  FFermetureAcceptee = false;
  ImageAideReleve->setToolTip(QStringLiteral("Permet de rapprocher à partir d'un fichier de relevé bancaire.\r\nAfin de "
                                             "pointer indépendamment, il faudra utiliser le menu du click droit"));
  FLignesReleve.clear();
  FListeReleveRappro.Vider();
  FRappRelVide = false;
  if (FSelectionReleveRapp) {
    // -1 stands for no statement, here as in the rest of the window.
    FIdReleveBanque = FCodeReleve;
    if (FIdReleveBanque == -1) {
      // Without the blocker, changing the box would run CheckBoxVisuReleveClick, which can open
      // the file choice or ask for a confirmation.
      QSignalBlocker bloqueur(CheckBoxVisuReleve);
      CheckBoxVisuReleve->setChecked(false);
      AfficherPanneau(false);
    } else {
      {
        QSignalBlocker bloqueur(CheckBoxVisuReleve);
        CheckBoxVisuReleve->setChecked(true);
      }
      AfficherPanneau(true);
      ChargerReleve(FIdReleveBanque);
    }
  } else {
    FIdReleveBanque = -1;
    QSignalBlocker bloqueur(CheckBoxVisuReleve);
    CheckBoxVisuReleve->setChecked(false);
    AfficherPanneau(false);
  }
  ActualiserBoutonIgnorer();
  LabelLibJournal->setText(QString::fromStdString(LibelleCode));
  EditMonnaieSoldeReleve->SetMontant(FSoldeReleve);
  LabelDernierRapp->clear();
  const TDateTime dernier = DernierRapp(FJnlCptCode, false);
  // The label stays empty unless a statement exists at the last reconciliation date.
  if (ExisteReleveRapp(FJnlCptCode, dernier))
    LabelDernierRapp->setText(QString::fromStdString("Dernier rapprochement : relevé du " + DateToStr(dernier) +
                                                     " d'un montant de " + Argent(SoldeRapp(FJnlCptCode, dernier))));
  EditDateReleve->setText(QString::fromStdString(FDateReleve));
  LabelSoldeComptable->SetMontant(FRapp->SoldeComptable());
  // A reconciliation to resume brings its ticks back before the grid is filled and the gap shown,
  // since both depend on them.
  if (FRecupRappro && FIdRappro >= 0)
    Attendre("Récupération du rapprochement en cours", [this] { FRapp->Reprendre(FIdRappro); });
  Attendre("Patientez", [this] { FRapp->InitialiserSoldeNP(); });
  {
    QSignalBlocker bloqueur(CheckBoxEcRappVis);
    CheckBoxEcRappVis->setChecked(false);
  }
  FIndexEnCours = "DateKey";
  // This is also the first filling of the entries grid, sorted by date.
  TitreClic(cDate);
  AfficherEcart();
  // Filled again because ChargerReleve may have run under the former state of the check box, which
  // has been cleared since and decides the filter.
  if (FReleveFichier) RemplirReleve(-1);
  Disposer();
  if (FSelectionReleveRapp && FReleveFichier) {
    DBGridReleve->setFocus();
    // Must come after the entries are displayed: the search selects rows of that grid.
    ApresDeplacementReleve();
  } else {
    DBGridEcritureJournal->setFocus();
  }
}

// The Ids in screen order, so position i is row i. Callers go through them to find a line again
// after a sort or a refill, when its row number has changed.
std::vector<std::string> TFormRappBanque::IdsAffiches() const {
  std::vector<std::string> ids;
  for (int i = 0; i < DBGridEcritureJournal->rowCount(); ++i)
    ids.push_back(DBGridEcritureJournal->item(i, cDate)->data(Qt::UserRole).toString().toStdString());
  return ids;
}

// Rebuilds the grid from FRapp with the current filter and sort. The selection is lost and no
// signal leaves the grid, so callers set the current row and recompute the sum themselves.
void TFormRappBanque::Remplir() {
  std::vector<const TLigneRapp*> lignes;
  for (const TLigneRapp& l : FRapp->Lignes())
    if (CheckBoxEcRappVis->isChecked() || !FRapp->EstCochee(l.Id)) lignes.push_back(&l);
  const std::string index = FIndexEnCours;
  // Entry code then line code settle ties, giving equal keys a fixed order from one filling to the
  // next. By debit, the credit comes second: lines (0, 80), (20, 0) and (0, 50) come out as (0,
  // 50), (0, 80), (20, 0).
  std::sort(lignes.begin(), lignes.end(), [&index](const TLigneRapp* a, const TLigneRapp* b) {
    if (index == "PieceKey") return std::tie(a->Piece, a->EcrCode, a->LeCode) < std::tie(b->Piece, b->EcrCode, b->LeCode);
    if (index == "LibKey") return std::tie(a->Lib, a->EcrCode, a->LeCode) < std::tie(b->Lib, b->EcrCode, b->LeCode);
    if (index == "DebitKey")
      return std::tie(a->Debit, a->Credit, a->EcrCode, a->LeCode) < std::tie(b->Debit, b->Credit, b->EcrCode, b->LeCode);
    if (index == "CreditKey")
      return std::tie(a->Credit, a->Debit, a->EcrCode, a->LeCode) < std::tie(b->Credit, b->Debit, b->EcrCode, b->LeCode);
    return std::tie(a->Date, a->EcrCode, a->LeCode) < std::tie(b->Date, b->EcrCode, b->LeCode);
  });
  // Rows just added have no items yet, and the selection handlers read the cDate item of each row
  // without testing it; the signals must stay blocked until the filling is done.
  QSignalBlocker bloqueur(DBGridEcritureJournal);
  DBGridEcritureJournal->clearSelection();
  DBGridEcritureJournal->setRowCount(static_cast<int>(lignes.size()));
  for (int i = 0; i < static_cast<int>(lignes.size()); ++i) {
    const TLigneRapp& l = *lignes[static_cast<size_t>(i)];
    const std::string textes[cNombre] = {DateToStr(l.Date), l.Piece, l.Lib, l.Compte, l.JournalLib, Argent(l.Debit),
                                         FRapp->EstCochee(l.Id) ? "X" : "", Argent(l.Credit), Argent(l.DebitOrg),
                                         Argent(l.CreditOrg)};
    for (int c = 0; c < cNombre; ++c) {
      auto* item = new QTableWidgetItem(QString::fromStdString(textes[c]));
      if (c == cDebit || c == cCredit || c == cDebitOrg || c == cCreditOrg)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      DBGridEcritureJournal->setItem(i, c, item);
    }
    // The Id links the row to FRapp; the selection, search and ticking code reads it from here.
    DBGridEcritureJournal->item(i, cDate)->setData(Qt::UserRole, QString::fromStdString(l.Id));
  }
}

// To be called after each change of ticks or statement balance: besides showing the gap, it allows
// validation when the gap is exactly zero.
void TFormRappBanque::AfficherEcart() {
  const Currency ecart = FRapp->Ecart();
  LabelEcart->SetMontant(ecart);
  BitBtnValider->setEnabled(ecart == Currency());
}

// Adds the signed amounts of the selected rows. Unlike IdsSelection, it does not fall back on the
// current row: with nothing selected, the sum is zero and greyed out.
void TFormRappBanque::CalculerSommeSelection() {
  if (!FRapp) return;
  const QList<QTableWidgetSelectionRange> plages = DBGridEcritureJournal->selectedRanges();
  Currency somme;
  bool selection = false;
  for (const QTableWidgetSelectionRange& p : plages)
    for (int i = p.topRow(); i <= p.bottomRow(); ++i) {
      selection = true;
      if (const TLigneRapp* l = FRapp->Ligne(DBGridEcritureJournal->item(i, cDate)->data(Qt::UserRole).toString().toStdString()))
        somme += MontantSigneRapp(FRapp->Approche(), *l);
    }
  LabelSommeSelection->setEnabled(selection);
  LabelMontantSelection->setEnabled(selection);
  LabelMontantSelection->SetMontant(somme);
}

// The wording follows the current row alone, even if the selection holds others. PointerSelection
// looks at the whole selection.
void TFormRappBanque::ActualiserBoutonPointer() {
  const int ligne = DBGridEcritureJournal->currentRow();
  const bool cochee = FRapp && ligne >= 0 && ligne < DBGridEcritureJournal->rowCount() &&
                      FRapp->EstCochee(DBGridEcritureJournal->item(ligne, cDate)->data(Qt::UserRole).toString().toStdString());
  BitBtnPointer->setText(cochee ? QStringLiteral("&Dépointer") : QStringLiteral("&Pointer"));
  BitBtnPointer->setToolTip(cochee ? QStringLiteral("Dépointer un enregistrement") : QStringLiteral("Pointer un enregistrement"));
}

// The set puts the rows in screen order without repeats: ranges 5-6 and 2 give 2, 5, 6.
// PointerSelection counts on this, taking the last Id as the lowest selected row. With no
// selection the current row stands in.
std::vector<std::string> TFormRappBanque::IdsSelection() const {
  std::set<int> rangs;
  for (const QTableWidgetSelectionRange& p : DBGridEcritureJournal->selectedRanges())
    for (int i = p.topRow(); i <= p.bottomRow(); ++i) rangs.insert(i);
  if (rangs.empty() && DBGridEcritureJournal->currentRow() >= 0) rangs.insert(DBGridEcritureJournal->currentRow());
  std::vector<std::string> ids;
  for (int i : rangs) ids.push_back(DBGridEcritureJournal->item(i, cDate)->data(Qt::UserRole).toString().toStdString());
  return ids;
}

// Ticks or unticks the whole selection, according to its present state. Lier asks to link new
// ticks to the current statement line, which requires equal amounts. True means the ticks were
// changed; RapprochementAuto stops on false.
bool TFormRappBanque::PointerSelection(bool Lier) {
  if (!FRapp || DBGridEcritureJournal->rowCount() == 0) return false;
  const std::vector<std::string> ids = IdsSelection();
  if (ids.empty()) return false;
  bool reussi = false;
  // What every pass ends with, stopped or not: the statement grid follows its current line again.
  const auto apres = [&] {
    if (FReleveFichier) {
      FSuivreReleve = true;
      RemplirReleve(IdReleveCourant());
      if (!FLignesReleve.empty()) ApresDeplacementReleve();
    }
    CalculerSommeSelection();
    ActualiserBoutonPointer();
    // Captured by reference: the early exits return false through this lambda and the last one
    // true, after the same refresh.
    return reussi;
  };
  // One ticked and one unticked line set both flags. The direction would be ambiguous, so the pass
  // is refused before anything changes.
  const bool cocher = std::any_of(ids.begin(), ids.end(), [this](const std::string& id) { return !FRapp->EstCochee(id); });
  const bool decocher = std::any_of(ids.begin(), ids.end(), [this](const std::string& id) { return FRapp->EstCochee(id); });
  if (cocher && decocher) {
    AfficherMessage("La sélection comprend des lignes rapprochées et non rapprochées !\r\nSeules les lignes à rapprocher "
                    "OU à dérapprocher doivent être sélectionnées.",
                    mtWarning, mbOKSeul);
    DBGridEcritureJournal->clearSelection();
    return apres();
  }
  // From now on, closing the window asks first, see FormCloseQuery.
  FSortie = true;
  // The refills below move the current statement row; following it now would replace the selection
  // in the middle of the work. The closing lambda turns it on again.
  if (FReleveFichier) FSuivreReleve = false;
  int32_t idReleve = -1;
  if (cocher && FReleveFichier && Lier) {
    // May turn Lier off when the user accepts a tick without a link, which is why Lier is tested
    // again just after.
    if (!ControlerLigneReleve(Lier, idReleve)) return apres();
    if (Lier) {
      // The signed amounts must add up exactly to the statement line: for a line of 150, entries
      // of 100 and 50 pass, while 100 and 40 are refused.
      Currency selection;
      for (const std::string& id : ids)
        if (const TLigneRapp* l = FRapp->Ligne(id)) selection += MontantSigneRapp(FRapp->Approche(), *l);
      const TLigneReleveRapp* r = LigneReleve(idReleve);
      if (r == nullptr || selection != r->Montant()) {
        AfficherMessage("Le montant sélectionné ne correspond pas au montant du relevé !", mtWarning, mbOKSeul);
        return apres();
      }
    }
  }
  // The row after the last of the selection, to go on with once the ticked lines are hidden.
  const std::vector<std::string> affiches = IdsAffiches();
  // The target skips ticked and selected rows: with A to E shown unticked and B and D selected, it
  // is E. It stays empty when nothing follows, and the first row is used instead.
  std::string suivante;
  auto dernier = std::find(affiches.begin(), affiches.end(), ids.back());
  for (auto it = dernier == affiches.end() ? affiches.end() : dernier + 1; it != affiches.end(); ++it)
    if (!FRapp->EstCochee(*it) && std::find(ids.begin(), ids.end(), *it) == ids.end()) {
      suivante = *it;
      break;
    }
  if (cocher) {
    for (const std::string& id : ids) FRapp->Cocher(id);
    // A linked tick is recorded on both sides, the link list and the state "R" of the statement
    // line. A forced tick leaves the statement as it was.
    if (FReleveFichier && Lier && !FRappRelVide) {
      for (const std::string& id : ids) FListeReleveRappro.Ajouter(idReleve, id);
      if (TLigneReleveRapp* r = LigneReleve(idReleve)) r->Etat = "R";
    }
  } else if (!FReleveFichier) {
    for (const std::string& id : ids) FRapp->Decocher(id);
  } else {
    // A line linked to a statement line is released with every line linked to the same statement line.
    std::vector<std::string> liberees;
    std::vector<int32_t> releves;
    const auto liberer = [&liberees](const std::string& Id) {
      if (std::find(liberees.begin(), liberees.end(), Id) == liberees.end()) liberees.push_back(Id);
    };
    for (const std::string& id : ids) {
      // A negative result means the entry has no statement line, for instance after a forced tick;
      // it is released alone.
      const int32_t r = FListeReleveRappro.ChercherReleveEcr(id);
      if (r < 0) {
        liberer(id);
        continue;
      }
      // Two selected entries may share one statement line; its group is then collected once.
      if (std::find(releves.begin(), releves.end(), r) != releves.end()) continue;
      releves.push_back(r);
      for (const std::string& liee : FListeReleveRappro.ChercherListePointees(r)) liberer(liee);
    }
    // Asked before the first change, so Cancel leaves ticks and links as they were. If A and B are
    // linked to the same operation, unticking A asks this question and then releases both.
    if (!releves.empty() &&
        AfficherMessage("Attention le dérapprochement de cette(ces) ligne(s) \r\ndérapproche également toutes les lignes "
                        "liées à la(aux) même(s) opération(s) du relevé !!",
                        mtConfirmation, mbOKCancel) != mrOk)
      return apres();
    for (const std::string& id : liberees)
      if (FRapp->EstCochee(id)) FRapp->Decocher(id);
    // The link goes and the line returns to "A", to reconcile. As the statement has an operation
    // again, an earlier agreement to tick without it no longer holds.
    for (int32_t r : releves) {
      FListeReleveRappro.Effacer(r);
      if (TLigneReleveRapp* l = LigneReleve(r)) l->Etat = "A";
      FRappRelVide = false;
    }
  }
  // "Fichier..." is given up once the tick is made: a question answered No leaves it as it was.
  if (FReleveFichier) XPBitBtnFichier->setEnabled(false);
  reussi = true;
  // The gap and the grid are refreshed after the ticks are final, and the rows shown now may
  // differ from those listed before.
  AfficherEcart();
  LabelMessageReleve->clear();
  Remplir();
  const std::vector<std::string> apresPointage = IdsAffiches();
  // With ticked lines shown, the last selected line is still there and stays the reference; with
  // them hidden, it has normally left the grid, so the row found beforehand takes over.
  const std::string cible = CheckBoxEcRappVis->isChecked() ? ids.back() : suivante;
  auto it = std::find(apresPointage.begin(), apresPointage.end(), cible);
  if (!apresPointage.empty()) {
    const int rang = it == apresPointage.end() ? 0 : static_cast<int>(it - apresPointage.begin());
    DBGridEcritureJournal->setCurrentCell(rang, 0);
    // The next line is selected, not just made current, so another space bar press continues
    // straight down the list.
    if (it != apresPointage.end() && !CheckBoxEcRappVis->isChecked()) DBGridEcritureJournal->selectRow(rang);
    else DBGridEcritureJournal->clearSelection();
  }
  if (FReleveFichier) {
    // The next statement line to work on: the first one shown when only lines to reconcile are, else the
    // one after a line no longer to reconcile.
    const std::vector<int32_t> lignes = [this] {
      // Refilled first, because the line just linked or released may enter or leave the filtered
      // list; the position is then chosen among the rows now shown.
      RemplirReleve(IdReleveCourant());
      return IdsReleveAffiches();
    }();
    if (ReleveFiltre()) {
      if (!lignes.empty()) DBGridReleve->setCurrentCell(0, 0);
    } else if (const TLigneReleveRapp* c = LigneReleve(IdReleveCourant()); c && c->Etat != "A") {
      const int r = DBGridReleve->currentRow();
      if (r + 1 < DBGridReleve->rowCount()) DBGridReleve->setCurrentCell(r + 1, 0);
    }
  } else if (CheckBoxEcRappVis->isChecked()) {
    // Without the pane, ticked lines shown: on to the line after the last one of the selection.
    const int r = DBGridEcritureJournal->currentRow();
    if (r + 1 < DBGridEcritureJournal->rowCount()) {
      DBGridEcritureJournal->setCurrentCell(r + 1, 0);
      DBGridEcritureJournal->clearSelection();
    }
  }
  // The closing step also searches the entries for the statement line that has just become
  // current.
  return apres();
}

// Sorts by the clicked column, ascending; a second click on it does not reverse the order. Titles
// not listed in the switch leave the sort and the headings unchanged.
void TFormRappBanque::TitreClic(int Colonne) {
  const char* index = nullptr;
  switch (Colonne) {
    case cDate: index = "DateKey"; break;
    case cPiece: index = "PieceKey"; break;
    case cLib: index = "LibKey"; break;
    case cDebit: index = "DebitKey"; break;
    case cCredit: index = "CreditKey"; break;
    default: return;
  }
  // The titles are rebuilt from Titres, which removes the ">" and the bold from the former sort
  // column.
  for (int c = 0; c <= cCredit; ++c) {
    QTableWidgetItem* t = DBGridEcritureJournal->horizontalHeaderItem(c);
    QFont police = t->font();
    police.setBold(c == Colonne);
    t->setFont(police);
    t->setText(QString::fromUtf8(Titres[c]) + (c == Colonne ? QStringLiteral(">") : QString()));
  }
  FIndexEnCours = index;
  Remplir();
  DBGridEcritureJournal->clearSelection();
}

// The gap is tested again here, so the rule does not rest on the button's state alone. If the work
// fails, the window stays open with its ticks.
void TFormRappBanque::Valider() {
  if (!FRapp || FRapp->Ecart() != Currency()) return;
  if (!Attendre("Validation du rapprochement de banque", [this] {
        FRapp->SetDateReleve(StrToDate(EditDateReleve->text().toStdString()));
        FIdRappro = FRapp->Valider();
      }))
    return;
  // The work is now recorded, so the closing must not offer to save it.
  FSortie = false;
  FFermetureAcceptee = true;
  accept();
}

void TFormRappBanque::RechercherSomme() {
  const int ligne = DBGridEcritureJournal->currentRow();
  if (!FRapp || ligne < 0) return;
  const TLigneRapp* courante = FRapp->Ligne(DBGridEcritureJournal->item(ligne, cDate)->data(Qt::UserRole).toString().toStdString());
  if (!courante) return;
  // The reference is the side that is not zero, without a sign: debit 0 and credit 75 search for
  // 75.
  FRecherche->FSomRef = courante->Debit != Currency() ? courante->Debit : courante->Credit;
  // A pointer to FRapp's own ticks, not a copy, so the search sees their present state.
  FRecherche->FDictionaryEcrCoche = &FRapp->Cochees();
  FRecherche->AfficherFeuille();
  // A line code of 0 means that nothing was chosen.
  if (FRecherche->FLeCode == 0) return;
  // The chosen line found again by its date, entry and line code, whatever the current sort.
  const std::vector<std::string> affiches = IdsAffiches();
  for (int i = 0; i < static_cast<int>(affiches.size()); ++i) {
    const TLigneRapp* l = FRapp->Ligne(affiches[static_cast<size_t>(i)]);
    if (l && l->LeCode == FRecherche->FLeCode && l->EcrCode == FRecherche->FEcrCode && l->Date == FRecherche->FEcrDate) {
      DBGridEcritureJournal->clearSelection();
      DBGridEcritureJournal->setCurrentCell(i, 0);
      DBGridEcritureJournal->selectRow(i);
      // The line found is the sole selection at this point, so the tick applies to it alone. A
      // line that the filter hides is not found, and nothing happens.
      PointerSelection();
      return;
    }
  }
}

// Without changes, or once the closing is accepted, it passes silently. Otherwise Yes saves for
// later, No drops the work, and Cancel or a failed save keeps the window open.
bool TFormRappBanque::FormCloseQuery() {
  if (FFermetureAcceptee || !FSortie) return true;
  if (FReleveFichier) {
    // The statement's states and links live in memory only: nothing is offered to keep.
    if (AfficherMessage("Attention !! Vous allez perdre votre rapprochement !!\r\nÊtes-vous sur de vouloir quitter celui-ci ?",
                        mtConfirmation, mbOKCancel) != mrOk)
      return false;
    FFermetureAcceptee = true;
    return true;
  }
  const int r = AfficherMessage(FRecupRappro ? "Souhaitez-vous sauvegarder les modifications du rapprochement en cours ?"
                                             : "Souhaitez-vous sauvegarder le rapprochement pour le reprendre ultérieurement ?",
                                mtConfirmation, mbYesNoCancel);
  if (r == mrCancel || r == mrNone) return false;
  if (r == mrYes && !Attendre("Sauvegarde du rapprochement de banque", [this] { FIdRappro = FRapp->Sauvegarder(); }))
    return false;
  // One closing can go through both closeEvent and reject; the flag keeps the question from being
  // asked twice.
  FFermetureAcceptee = true;
  return true;
}

void TFormRappBanque::closeEvent(QCloseEvent* Event) {
  if (!FormCloseQuery()) {
    Event->ignore();
    return;
  }
  TFicheBDD::closeEvent(Event);
}

// Leaving with Escape arrives here and gets the same question as closing the window.
void TFormRappBanque::reject() {
  if (FormCloseQuery()) TFicheBDD::reject();
}


bool TFormRappBanque::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == DBGridReleve && (Event->type() == QEvent::FocusIn || Event->type() == QEvent::FocusOut)) {
    // The statement grid's titles: the inactive-caption colour while it has the focus, the button face else.
    const QColor c = CouleurQt(Event->type() == QEvent::FocusIn ? clInactiveCaption : clBtnFace);
    DBGridReleve->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: %1; }").arg(c.name()));
  }
  // Space ticks from either grid, acting on the selected entries even when the focus is on the
  // statement. The event is consumed, so the table does not apply its own use of the key to the
  // selection.
  if ((Objet == DBGridEcritureJournal || Objet == DBGridReleve) && Event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Space) {
    PointerSelection(FReleveFichier);
    return true;
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

// Replaces the earlier window, if any; an empty function removes it, and Saisir goes back to the
// standard entry form.
void DefinirSaisieGrilleRapp(std::function<void(const std::string& Journal)> Saisie) { SaisieGrille() = std::move(Saisie); }

bool SaisieGrilleRappInstallee() { return static_cast<bool>(SaisieGrille()); }

void DefinirChoixReleveRapp(std::function<std::optional<TReleveChoisiRapp>(const std::string& JournalTresorerie)> Choix) {
  ChoixReleve() = std::move(Choix);
}

bool ChoixReleveRappInstalle() { return static_cast<bool>(ChoixReleve()); }

// Gives nothing when no choice is installed, which callers handle like a user who chose no
// statement.
std::optional<TReleveChoisiRapp> ChoisirReleveRapp(const std::string& JournalTresorerie) {
  if (!ChoixReleve()) return std::nullopt;
  return ChoixReleve()(JournalTresorerie);
}

// The pointer belongs to FRapp's lines. Copy what is needed before parking the ticks or opening an
// entry form, since the work table is rebuilt on return.
const TLigneRapp* TFormRappBanque::LigneCourante() const {
  const int r = DBGridEcritureJournal->currentRow();
  if (!FRapp || r < 0 || r >= DBGridEcritureJournal->rowCount()) return nullptr;
  return FRapp->Ligne(DBGridEcritureJournal->item(r, cDate)->data(Qt::UserRole).toString().toStdString());
}

// Parks the ticks, opens the entry window, then takes them back. If parking fails, the window is
// not opened.
void TFormRappBanque::Saisir() {
  if (!FRapp) return;
  const TLigneRapp* courante = LigneCourante();
  // By journal, it is the journal being reconciled; by account, the one of the current line, or an
  // empty text without a line.
  const std::string journal =
      FRapp->Approche() == TApprocheRapp::Journal ? FJnlCptCode : courante ? courante->Journal : std::string();
  if (!Attendre("Sauvegarde du travail effectué", [this] { FRapp->Parquer(); })) return;
  Ouvrir([&journal] {
    if (ModeSaisieDossier() == 1 && SaisieGrille()) {
      SaisieGrille()(journal);
    } else {
      TFormSaisieEcr saisie;
      saisie.SetJournal(journal);
      saisie.AfficherFeuille();
    }
  });
  std::string compte;
  // The journal may have changed while the entry window was open. This is just reported: the ticks
  // still have to be taken back.
  if (FRapp->Approche() == TApprocheRapp::Journal && !CompteJournalRapp(FJnlCptCode, compte))
    AfficherMessage("Le journal n'est pas trouvé", mtError, mbOKSeul);
  ApresSaisie();
}

void TFormRappBanque::VisualiserEcriture() {
  const TLigneRapp* courante = LigneCourante();
  if (courante == nullptr) return;
  // Copied now because the line may no longer exist once the ticks are parked and the lines
  // reloaded.
  const int32_t ecriture = courante->EcrCode, ligne = courante->LeCode;
  // "H" lines go to the history viewer, which opens without the management mode given to the other
  // one.
  const bool histo = courante->TyLe == "H";
  if (!Attendre("Sauvegarde du travail effectué", [this] { FRapp->Parquer(); })) return;
  Ouvrir([=] {
    if (histo) {
      TFormVisuEcrHistorique visu;
      visu.AfficherFeuille(ecriture, ligne);
    } else {
      // The entry viewer in management mode: the entry may be corrected or deleted from it.
      TFormVisuEcr visu;
      visu.SetGestion(true);
      visu.AfficherEcriture(ecriture, ligne);
    }
  });
  ApresSaisie();
}

// An entry form that fails is reported; the ticks parked for it are taken back all the same.
void TFormRappBanque::Ouvrir(const std::function<void()>& Fenetre) {
  try {
    Fenetre();
  } catch (const EAbort&) {
  } catch (const std::exception& e) {
    AfficherMessage(e.what(), mtError, mbOKSeul);
  }
}

// Back from an entry form: the parked ticks taken back, the work table rebuilt (what was keyed counts at once).
void TFormRappBanque::ApresSaisie() {
  Attendre("Récupération des informations du relevé", [this] { FRapp->Deparquer(); });
  LabelSoldeComptable->SetMontant(FRapp->SoldeComptable());
  AfficherEcart();
  Remplir();
  if (DBGridEcritureJournal->rowCount() > 0) DBGridEcritureJournal->setCurrentCell(0, 0);
  DBGridEcritureJournal->clearSelection();
  CalculerSommeSelection();
  FDateReleve = EditDateReleve->text().toStdString();
}

void TFormRappBanque::resizeEvent(QResizeEvent* Event) {
  TFicheBDD::resizeEvent(Event);
  Disposer();
}

// The label column takes the width left by the visible columns, less 40 pixels. At 900 wide with
// 600 used, it gets 260; the result is kept between 150 and 400. For the statement, the lower
// limit is 0 and there is no upper one.
void TFormRappBanque::Disposer() {
  int autres = 0;
  for (int c = 0; c <= cCredit; ++c)
    if (c != cLib && !DBGridEcritureJournal->isColumnHidden(c)) autres += DBGridEcritureJournal->columnWidth(c);
  DBGridEcritureJournal->setColumnWidth(cLib, std::clamp(DBGridEcritureJournal->width() - autres - 40, 150, 400));
  int autresReleve = 0;
  for (int c = 0; c < crNombre; ++c)
    if (c != crLib) autresReleve += DBGridReleve->columnWidth(c);
  DBGridReleve->setColumnWidth(crLib, std::max(0, DBGridReleve->width() - autresReleve - 40));
}

// ---- Statement pane ------------------------------------------------------------------------------------

void TFormRappBanque::AfficherPanneau(bool Actif) {
  // FReleveFichier is the switch the rest of the window reads to know whether ticks involve a
  // statement, so it changes here together with the widgets that depend on it.
  FReleveFichier = Actif;
  PanelReleve->setVisible(Actif);
  MenuItemForcerPointer->setVisible(Actif);
  BitBtnRappAuto->setEnabled(Actif);
  // Opening the pane allows another choice of file; the first tick or ignored line takes it away
  // again.
  if (Actif) XPBitBtnFichier->setEnabled(true);
}

void TFormRappBanque::CheckBoxVisuReleveClick() {
  // Three cases: ticking the box opens the pane and asks for a file if none is loaded; clearing it
  // without a statement just closes the pane; clearing it with one loaded asks first, as the
  // states and links are lost.
  if (CheckBoxVisuReleve->isChecked()) {
    AfficherPanneau(true);
    if (FIdReleveBanque == -1) ChoisirFichier();
    else DBGridReleve->setFocus();
    Disposer();
  } else if (FIdReleveBanque == -1) {
    AfficherPanneau(false);
  } else if (AfficherMessage("La visualisation du relevé bancaire va être désactivée.\r\nLes lignes du relevé ignorées "
                             "et/ou rapprochées ne seront pas conservées !\r\nNota : Le rapprochement des écritures ne "
                             "sera pas impacté.",
                             mtWarning, mbOKCancel) == mrOk) {
    // The links go with the statement: another one numbers its lines from 1 again.
    FLignesReleve.clear();
    FListeReleveRappro.Vider();
    FIdReleveBanque = -1;
    RemplirReleve(-1);
    AfficherPanneau(false);
  } else {
    // Cancelled: the box is put back with its signals blocked, or this handler would run again.
    QSignalBlocker bloqueur(CheckBoxVisuReleve);
    CheckBoxVisuReleve->setChecked(true);
  }
  ActualiserBoutonIgnorer();
  if (!FRapp) return;
  Remplir();
  if (FReleveFichier && !FLignesReleve.empty() && isVisible()) ApresDeplacementReleve();
}

void TFormRappBanque::ChoisirFichier() {
  const int32_t avant = FIdReleveBanque;
  // The desk leaves the statement shown as it was when the user chooses none.
  // "Fichier..." gives the desk no journal: it offers all of them.
  if (const std::optional<TReleveChoisiRapp> choisi = ChoisirReleveRapp(std::string()); choisi && choisi->KelCode != -1)
    FIdReleveBanque = choisi->KelCode;
  // Choosing the statement already loaded changes nothing, so its states and links survive.
  if (avant != -1 && FIdReleveBanque == avant) return;
  if (FIdReleveBanque == -1) {
    // Nothing chosen and nothing loaded: clearing the box closes the pane through its handler. If
    // it is already clear, no signal would come, so the handler is called directly.
    if (CheckBoxVisuReleve->isChecked()) CheckBoxVisuReleve->setChecked(false);
    else CheckBoxVisuReleveClick();
    return;
  }
  ChargerReleve(FIdReleveBanque);
}

// Replaces the lines and drops the former links, which hold line numbers that the new statement
// uses again. Warnings are gathered into one message, and the lines that could be read are still
// shown.
void TFormRappBanque::ChargerReleve(int32_t KelCode) {
  FSuivreReleve = false;
  std::vector<std::string> avertissements;
  FLignesReleve = ChargerLignesReleve(KelCode, avertissements);
  FListeReleveRappro.Vider();
  std::string texte;
  for (const std::string& a : avertissements) texte += (texte.empty() ? "" : "\r\n") + a;
  if (!texte.empty()) AfficherMessage(texte, mtWarning, mbOKSeul);
  RemplirReleve(-1);
  FSuivreReleve = true;
  FRappRelVide = false;
  ActualiserBoutonIgnorer();
  // While FormShow is preparing the window, it is not visible yet and the search is left to
  // FormShow.
  if (!FLignesReleve.empty() && FRapp && isVisible()) ApresDeplacementReleve();
}

bool TFormRappBanque::ReleveFiltre() const { return !CheckBoxEcRappVis->isChecked(); }

// The pointer stays good until the statement is reloaded or cleared. The -1 that IdReleveCourant
// gives without a row leads to null here, since statement lines are numbered from 1.
TLigneReleveRapp* TFormRappBanque::LigneReleve(int32_t Id) {
  for (TLigneReleveRapp& l : FLignesReleve)
    if (l.Id == Id) return &l;
  return nullptr;
}

std::vector<int32_t> TFormRappBanque::IdsReleveAffiches() const {
  std::vector<int32_t> ids;
  for (int i = 0; i < DBGridReleve->rowCount(); ++i) ids.push_back(DBGridReleve->item(i, crDate)->data(Qt::UserRole).toInt());
  return ids;
}

int32_t TFormRappBanque::IdReleveCourant() const {
  const int r = DBGridReleve->currentRow();
  return r < 0 || r >= DBGridReleve->rowCount() ? -1 : DBGridReleve->item(r, crDate)->data(Qt::UserRole).toInt();
}

// Does nothing when the filter hides the line.
void TFormRappBanque::AllerALigneReleve(int32_t Id) {
  const std::vector<int32_t> ids = IdsReleveAffiches();
  auto it = std::find(ids.begin(), ids.end(), Id);
  if (it != ids.end()) DBGridReleve->setCurrentCell(static_cast<int>(it - ids.begin()), crDate);
}

// Ordered by date; with ticked lines hidden, only the lines to reconcile. Courant stays current when shown,
// else the row of the same rank does.
void TFormRappBanque::RemplirReleve(int32_t Courant) {
  // Read before the refill, because the row count changes below.
  const int rangAvant = DBGridReleve->currentRow();
  std::vector<const TLigneReleveRapp*> lignes;
  for (const TLigneReleveRapp& l : FLignesReleve)
    if (!ReleveFiltre() || l.Etat == "A") lignes.push_back(&l);
  std::sort(lignes.begin(), lignes.end(),
                   [](const TLigneReleveRapp* a, const TLigneReleveRapp* b) { return std::tie(a->Date, a->Id) < std::tie(b->Date, b->Id); });
  // Saved and restored rather than set to true: PointerSelection calls this with the following
  // already off and needs it to stay off.
  const bool suivre = FSuivreReleve;
  FSuivreReleve = false;
  {
    QSignalBlocker bloqueur(DBGridReleve);
    DBGridReleve->setRowCount(static_cast<int>(lignes.size()));
    int courant = -1;
    for (int i = 0; i < static_cast<int>(lignes.size()); ++i) {
      const TLigneReleveRapp& l = *lignes[static_cast<size_t>(i)];
      // "R" shows as X and "I" as Ø; a line still to reconcile stays blank.
      const std::string etat = l.Etat == "R" ? "X" : l.Etat == "I" ? "Ø" : "";
      const std::string textes[crNombre] = {DateToStr(l.Date), l.Piece, l.Lib, Argent(l.Depense), Argent(l.Recette), etat};
      for (int c = 0; c < crNombre; ++c) {
        auto* item = new QTableWidgetItem(QString::fromStdString(textes[c]));
        if (c == crDepense || c == crRecette) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        DBGridReleve->setItem(i, c, item);
      }
      DBGridReleve->item(i, crDate)->setData(Qt::UserRole, l.Id);
      if (l.Id == Courant) courant = i;
    }
    // When the current line has left the list, the one now at its rank takes over. If the middle
    // of three lines is ticked and hidden, rank 1 becomes the former third line. With no row
    // before, -1 is raised to 0.
    if (courant < 0 && !lignes.empty()) courant = std::clamp(rangAvant, 0, static_cast<int>(lignes.size()) - 1);
    if (courant >= 0) DBGridReleve->setCurrentCell(courant, crDate);
  }
  FSuivreReleve = suivre;
}

// Brings the entries in line with the current statement line: matching entries are searched for
// "A" and linked ones shown for "R", while an ignored line leaves nothing selected.
void TFormRappBanque::ApresDeplacementReleve() {
  DBGridEcritureJournal->clearSelection();
  ActualiserBoutonIgnorer();
  const TLigneReleveRapp* l = LigneReleve(IdReleveCourant());
  if (l == nullptr || !FRapp) return;
  if (l->Etat == "A") RechercherEcrituresReleve();
  else if (l->Etat == "R") AfficherPointeesReleve();
}

// Selects the given lines among those displayed and passes over hidden ones. It works on the
// selection model so that rows apart from each other can be added one by one.
void TFormRappBanque::SelectionnerLignes(const std::vector<std::string>& Ids) {
  DBGridEcritureJournal->clearSelection();
  const std::vector<std::string> affiches = IdsAffiches();
  int premiere = -1;
  for (int i = 0; i < static_cast<int>(affiches.size()); ++i)
    if (std::find(Ids.begin(), Ids.end(), affiches[static_cast<size_t>(i)]) != Ids.end()) {
      if (premiere < 0) premiere = i;
      DBGridEcritureJournal->selectionModel()->select(DBGridEcritureJournal->model()->index(i, 0),
                                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
  // The first match becomes current with NoUpdate; a plain change of current cell would replace
  // the selection just made.
  if (premiere >= 0)
    DBGridEcritureJournal->selectionModel()->setCurrentIndex(DBGridEcritureJournal->model()->index(premiere, 0),
                                                             QItemSelectionModel::NoUpdate);
  CalculerSommeSelection();
}

void TFormRappBanque::RechercherEcrituresReleve() {
  LabelMessageReleve->clear();
  const TLigneReleveRapp* l = LigneReleve(IdReleveCourant());
  if (l == nullptr) return;
  const Currency cible = l->Montant();
  // The ticked entries are passed along with the lines and the signed amount to match. What comes
  // back is selected and becomes the proposal that the next tick applies to.
  const std::vector<std::string> trouvees = RechercherEcrituresReleveRapp(FRapp->Approche(), FRapp->Lignes(), FRapp->Cochees(), cible);
  if (trouvees.empty()) {
    DBGridEcritureJournal->clearSelection();
    // The first row becomes current without being selected. A tick would then fall back on it, and
    // PointerSelection would still compare its amount with the statement line.
    if (DBGridEcritureJournal->rowCount() > 0) DBGridEcritureJournal->setCurrentCell(0, 0, QItemSelectionModel::NoUpdate);
    LabelMessageReleve->setText(QString::fromStdString(MessageRechercheReleveRapp(cible)));
    CalculerSommeSelection();
    return;
  }
  SelectionnerLignes(trouvees);
}

// An "R" line is listed when ticked entries are visible, and the same check box shows its entries,
// so there are rows to select.
void TFormRappBanque::AfficherPointeesReleve() {
  SelectionnerLignes(FListeReleveRappro.ChercherListePointees(IdReleveCourant()));
}

// A reconciled line cannot be ignored; its entries have to be unticked first. With no statement or
// no current line, the button is disabled as well.
void TFormRappBanque::ActualiserBoutonIgnorer() {
  const TLigneReleveRapp* l = FIdReleveBanque != -1 ? LigneReleve(IdReleveCourant()) : nullptr;
  XPBitBtnIgnorer->setText(l && l->Etat == "I" ? QStringLiteral("Non-&ignorer") : QStringLiteral("&Ignorer"));
  XPBitBtnIgnorer->setEnabled(l && l->Etat != "R");
}

void TFormRappBanque::Ignorer() {
  TLigneReleveRapp* l = LigneReleve(IdReleveCourant());
  if (l == nullptr || l->Etat == "R") return;
  const bool ignoree = l->Etat == "I";
  if (AfficherMessage(std::string("Êtes-vous sûr de ") + (ignoree ? "ne plus " : "") + "vouloir ignorer cette ligne de relevé ?",
                      mtWarning, mbYesNo) == mrYes) {
    // A state now depends on this statement, so another file can no longer be chosen from the
    // button.
    XPBitBtnFichier->setEnabled(false);
    l->Etat = ignoree ? "A" : "I";
    // The line is to be reconciled again, so the statement is no longer exhausted and ticks must
    // be checked against it once more.
    if (ignoree) FRappRelVide = false;
    const bool suivre = FSuivreReleve;
    FSuivreReleve = false;
    // With the filter on, a line just ignored disappears and the one at its rank becomes current.
    // The search runs once, below, after the button is updated.
    RemplirReleve(l->Id);
    FSuivreReleve = suivre;
  }
  ActualiserBoutonIgnorer();
  ApresDeplacementReleve();
  DBGridReleve->setFocus();
}

// Decides how a tick relates to the statement. False cancels it; true with Lier kept gives the
// line to link in IdReleve; true with Lier turned off means a tick without a link, IdReleve
// staying at -1.
bool TFormRappBanque::ControlerLigneReleve(bool& Lier, int32_t& IdReleve) {
  IdReleve = -1;
  const TLigneReleveRapp* l = LigneReleve(IdReleveCourant());
  // With ticked lines shown, the current line may be ignored or already reconciled, and the user
  // must then agree to an unlinked tick. With them hidden, the listed lines are to reconcile and
  // need no such question.
  if (!ReleveFiltre() && l != nullptr) {
    if (l->Etat == "A") {
      IdReleve = l->Id;
      return true;
    }
    const std::string question = std::string(l->Etat == "I" ? "Cette ligne de relevé a été ignorée !\r\n"
                                                             : "Cette ligne de relevé a déjà été pointée !\r\n") +
                                 QuestionForcer;
    if (AfficherMessage(question, mtConfirmation, mbYesNo) != mrYes) return false;
    Lier = false;
    return true;
  }
  if (l != nullptr) {
    IdReleve = l->Id;
    return true;
  }
  // No statement line left: once accepted, further ticks are neither linked nor asked.
  if (!FRappRelVide) {
    if (AfficherMessage("Le relevé de la banque ne contient plus d'opération !\r\nSouhaitez-vous forcer le pointage de la "
                        "sélection ?",
                        mtConfirmation, mbYesNo) != mrYes)
      return false;
    // Remembers the agreement so that the question is not repeated for each tick. It is reset when
    // a statement line becomes "A" again or a statement is loaded.
    FRappRelVide = true;
  }
  Lier = false;
  return true;
}

// Repeats the manual tick on line after line. Each pass that succeeds ends by selecting the
// entries found for the next statement line, which the following pass then ticks.
void TFormRappBanque::RapprochementAuto() {
  if (!FReleveFichier) return;
  const bool visibles = CheckBoxEcRappVis->isChecked();
  // The filter is needed for the loop to end: a linked line leaves the list, so the row count
  // falls by one with each success.
  if (visibles) CheckBoxEcRappVis->setChecked(false);
  while (DBGridReleve->rowCount() > 0) {
    // The first line that cannot be matched ends the run; the ticks made before it are kept.
    if (!PointerSelection(FReleveFichier)) return;
  }
  CheckBoxEcRappVis->setChecked(visibles);
}

}  // namespace kel
