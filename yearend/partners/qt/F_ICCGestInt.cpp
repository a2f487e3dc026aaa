// The current-account interest assistant (see F_ICCGestInt.h).
#include "yearend/partners/qt/F_ICCGestInt.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "assets/yearend/OutilsCloture.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "entries/assistants/RapprochementAssistant.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "ui/qt/KELFormes.h"
#include "yearend/partners/interest/U_ICC.h"
#include "yearend/partners/qt/F_ICCEditCalcInt.h"
#include "yearend/partners/qt/F_ICCEditDetPldDed.h"
#include "yearend/partners/qt/F_ICCEditionDetailCpt.h"
#include "yearend/partners/qt/F_ICCParamGeneral.h"
#include "yearend/partners/qt/F_ICCSaisieCapSoc.h"
#include "yearend/partners/qt/F_ICCSaisieMVTS.h"
#include "yearend/partners/qt/OutilsAssociesQt.h"

namespace kel {

namespace {

// Runs the interest window: a grid over the table ICC_GESINT, with buttons for movements,
// settings, prints and accounting entries. Preparer comes first; it fills FComptes, the account
// list that supplies the titles, and then Charger fills the grid from the table. Edits are written
// to the table at once by CelluleModifiee, and FChargement keeps changes made by the code itself
// from being written back. Prints and entries go through the function members PrevisualiserEdition
// and TraiterEcriture, and the entry buttons are refreshed after each operation that may create or
// delete the entry.
const KELValSQL& ValGestInt() { return KELValSQLJet::Instance(); }

}  // namespace

TFormICCGestInt::TFormICCGestInt(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormICCGestInt");
  setWindowTitle(QString::fromUtf8("Gestion des Intérêts"));
  Grille = new QTableWidget(0, 4, this);
  Grille->setObjectName("DBGridGestInt");
  Grille->setHorizontalHeaderLabels({"Compte", QString::fromUtf8("Intitulé"), "Dirigeant", "Taux"});
  Grille->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grille->verticalHeader()->setVisible(false);
  Grille->horizontalHeader()->setSectionResizeMode(colIntitule, QHeaderView::Stretch);
  // With this policy the grid's own actions make up its context menu, so the action only has to be
  // added to the grid.
  Grille->setContextMenuPolicy(Qt::ActionsContextMenu);
  ActionTauxMaxi = new QAction(QString::fromUtf8("Taux Maxi Déductible"), Grille);
  Grille->addAction(ActionTauxMaxi);
  connect(ActionTauxMaxi, &QAction::triggered, this, [this] {
    // Nothing is stored here directly: writing -1 into the cell raises itemChanged, and
    // CelluleModifiee then stores the value and shows the maximum rate in its place. The row is -1
    // when no cell is current.
    const int r = Grille->currentRow();
    if (r >= 0) Grille->item(r, colTaux)->setText("-1");
  });
  // The signal comes for changes made by the code as well as by the user, hence the FChargement
  // test in CelluleModifiee.
  connect(Grille, &QTableWidget::itemChanged, this,
          [this](QTableWidgetItem* Item) { ExecuterActionFenetre([this, Item] { CelluleModifiee(Item); }); });

  BitBtnMouvements = associesqt::Bouton(this, "BitBtnMouvements", "&Mouvements");
  connect(BitBtnMouvements, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Mouvements(); }); });
  // A double-click on the managing-partner column toggles it, elsewhere it opens the movements.
  connect(Grille, &QTableWidget::cellDoubleClicked, this, [this](int Ligne, int Colonne) {
    if (Colonne == colDirigeant) {
      // Changing the check state raises itemChanged, which saves the new value, so no SQL is
      // needed here.
      QTableWidgetItem* i = Grille->item(Ligne, colDirigeant);
      i->setCheckState(i->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    } else {
      ExecuterActionFenetre([this] { Mouvements(); });
    }
  });
  BitBtnCapital = associesqt::Bouton(this, "BitBtnCapital", "Capital &social");
  connect(BitBtnCapital, &QPushButton::clicked, this, [this] {
    ExecuterActionFenetre([this] {
      TFormICCSaisieCapSoc c(this);
      c.AffichageInitial();
      ExecuterModal(c);
    });
  });
  BitBtnRecupMvts = associesqt::Bouton(this, "BitBtnRecupMvts", "&Récup. mvts ");
  connect(BitBtnRecupMvts, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { RecupererMouvements(true); }); });
  BitBtnParametres = associesqt::Bouton(this, "BitBtnParametres", "&Paramètres");
  // The settings, then the display again.
  connect(BitBtnParametres, &QPushButton::clicked, this, [this] {
    ExecuterActionFenetre([this] {
      TFormICCParamGeneral p(this);
      ExecuterModal(p);
      FComptes = SynchroniserComptesICC();
      Charger();
      ActiverBoutonsEcriture();
    });
  });
  BitBtnEdition = associesqt::Bouton(this, "BitBtnEdition", "&Edition...");
  auto* editions = new QMenu(BitBtnEdition);
  ActionComptesCourants = editions->addAction("Com&ptes courants");
  ActionPlafond = editions->addAction(QString::fromUtf8("Plafond de &déductibilité"));
  ActionCalcul = editions->addAction(QString::fromUtf8("&Calcul Intérêts"));
  BitBtnEdition->setMenu(editions);
  connect(ActionComptesCourants, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { Editer(0); }); });
  connect(ActionPlafond, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { Editer(1); }); });
  connect(ActionCalcul, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { Editer(2); }); });
  BitBtnEcritures = associesqt::Bouton(this, "BitBtnEcritures", "E&critures...");
  auto* ecritures = new QMenu(BitBtnEcritures);
  ActionCreer = ecritures->addAction(QString::fromUtf8("Créer écritures..."));
  ActionRapprochement = ecritures->addAction("Rapprochement...");
  BitBtnEcritures->setMenu(ecritures);
  connect(ActionCreer, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { LancerTraitementEcritures(true); }); });
  connect(ActionRapprochement, &QAction::triggered, this,
          [this] { ExecuterActionFenetre([this] { LancerTraitementEcritures(false); }); });
  BitBtnVisuEcr = associesqt::Bouton(this, "BitBtnVisuEcr", "&Visu écr.");
  BitBtnVisuEcr->setToolTip(QString::fromUtf8("Visualiser l'écriture crée par l'assistant"));
  connect(BitBtnVisuEcr, &QPushButton::clicked, this, [] {
    ExecuterActionFenetre([] {
      // Searched again at each click rather than remembered, so an entry deleted in the meantime
      // is not opened under an old number.
      const int32_t ecr = ChercherEcritureParReference(ReferenceEcritureICC, true);
      if (ecr > 0) VisualiserEcritureORI(ecr);
    });
  });
  BitBtnSupprEcr = associesqt::Bouton(this, "BitBtnSupprEcr", "S&uppr. écr...");
  connect(BitBtnSupprEcr, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { SupprimerEcriture(); }); });
  BitBtnFermer = associesqt::Bouton(this, "BitBtnFermer", "&Fermer");
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { close(); });

  // Default treatment of an entry, called by LancerTraitementEcritures from within
  // GenererEcritureICC: a preview when creating, a reconciliation otherwise.
  TraiterEcriture = [](bool Creer, TGenererEcritureAssistant& Gen, const TEcritureICC&) {
    if (Creer)
      Gen.Previsualiser();
    else
      Gen.Rapprocher(nroBalance, coImmobilisation);
  };
  // Edition is the number given by the menu actions: 0 for the accounts, 1 for the ceiling, and
  // anything else for the calculation. Each print form is local and is destroyed as soon as its
  // preview returns.
  PrevisualiserEdition = [this](int Edition) {
    if (Edition == 0) {
      TFormICCEditionDetailCpt f(this);
      f.Previsualiser();
    } else if (Edition == 1) {
      TFormICCEditDetPldDed f(this);
      f.Previsualiser();
    } else {
      TFormICCEditCalcInt f(this);
      // Set before the preview so that this form's Charger announces a missing maximum rate or an
      // empty result; the flag is off by default.
      f.FAfficheMsg = true;
      f.Previsualiser();
    }
  };

  auto* boutons = new QVBoxLayout;
  for (QPushButton* b :
       {BitBtnMouvements, BitBtnRecupMvts, BitBtnParametres, BitBtnEdition, BitBtnEcritures, BitBtnVisuEcr, BitBtnSupprEcr})
    boutons->addWidget(b);
  boutons->addStretch();
  boutons->addWidget(BitBtnFermer);
  auto* l = new QHBoxLayout(this);
  l->addWidget(Grille, 1);
  l->addLayout(boutons);
  resize(720, 420);
  ApresCreation();
}

TFormICCGestInt::~TFormICCGestInt() = default;

// False only when there is no account to handle. Declining to fetch the movements still gives
// true, and the window opens without them.
bool TFormICCGestInt::Preparer() {
  CompleterTauxMaxiDeductible();
  InitialiserParametresICC(false, false);
  setWindowTitle(QString::fromStdString("Gestion des Intérêts au " + DateToStr(DateRevisionICC())));
  ActiverBoutonsEcriture();
  FComptes = SynchroniserComptesICC();
  Charger();
  if (FComptes.empty()) {
    KelMessageDlg::Afficher("Aucun compte à traiter !", mtWarning, mbOKSeul);
    return false;
  }
  // The question is asked only when the movement table is empty, thanks to the short-circuit. A
  // yes passes false to RecupererMouvements, which spares the user a second confirmation.
  if (KELBdd::CompterNbEnregRequete("DB_D_REVISION", "SELECT * FROM ICC_MVTS;") == 0 &&
      KelMessageDlg::Afficher("Aucun mouvement n'a été trouvé. Voulez-vous les récupérer ?", mtConfirmation, mbYesNo) == mrYes)
    RecupererMouvements(false);
  return true;
}

// Returns 0 without showing the window when the preparation fails, otherwise the modal result.
int TFormICCGestInt::AfficherFeuille() {
  if (!Preparer()) return 0;
  return ExecuterModal(*this);
}

void TFormICCGestInt::Charger() {
  // Raised for the whole fill, because placing items raises itemChanged; without it, loading would
  // write each displayed value back to the table.
  FChargement = true;
  // Read once for all rows, as it replaces every negative rate in the column.
  const Currency tauxMax = TauxMaxiDeductible();
  Grille->setRowCount(0);
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
           "DB_D_REVISION", "SELECT ICC_GI_CPT, ICC_GI_DIR, ICC_GI_TAUX FROM ICC_GESINT ORDER BY ICC_GI_CPT");
       !q->Eof(); q->Next()) {
    const std::string cpt = q->FieldByName("ICC_GI_CPT").IsNull() ? std::string() : Trim(q->FieldByName("ICC_GI_CPT").AsString());
    // Stays visible when the table holds a code that is absent from FComptes.
    std::string intitule = "????";
    for (const TCompteICC& c : FComptes)
      if (c.Code == cpt) intitule = c.Libelle;
    // A null rate counts as zero, not as a negative one, so it does not take the maximum rate.
    const Currency taux =
        q->FieldByName("ICC_GI_TAUX").IsNull() ? Currency() : Currency::DepuisDouble(q->FieldByName("ICC_GI_TAUX").AsFloat());
    const int r = Grille->rowCount();
    Grille->insertRow(r);
    auto* code = new QTableWidgetItem(QString::fromStdString(cpt));
    // Not editable: this text is the key used by the updates and by the search for the movements'
    // account.
    code->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    Grille->setItem(r, colCompte, code);
    auto* lib = new QTableWidgetItem(QString::fromStdString(intitule));
    lib->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    Grille->setItem(r, colIntitule, lib);
    auto* dir = new QTableWidgetItem;
    // The user can tick the box but not type in the cell.
    dir->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    dir->setCheckState(!q->FieldByName("ICC_GI_DIR").IsNull() && q->FieldByName("ICC_GI_DIR").AsBoolean() ? Qt::Checked
                                                                                                          : Qt::Unchecked);
    Grille->setItem(r, colDirigeant, dir);
    // A negative rate shows the month's maximum deductible rate.
    auto* t =
        new QTableWidgetItem(QString::fromStdString(KELFormater::Nombre(taux < Currency() ? tauxMax : taux, ktcMonnetaire)));
    t->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Grey tells a rate that follows the maximum from a fixed rate that happens to have the same
    // value.
    if (taux < Currency()) t->setBackground(QColor(192, 192, 192));
    Grille->setItem(r, colTaux, t);
  }
  FChargement = false;
}

// Saves one edited cell. The managing-partner box is written as it is; a rate is parsed, stored,
// then read back, so that the cell ends up showing the table's content whether or not the input
// was accepted.
void TFormICCGestInt::CelluleModifiee(QTableWidgetItem* Item) {
  if (FChargement || Item == nullptr) return;
  const std::string cpt = Grille->item(Item->row(), colCompte)->text().toStdString();
  if (Item->column() == colDirigeant) {
    KELBdd::ExecuterSQL("DB_D_REVISION",
                        Format("UPDATE ICC_GESINT SET ICC_GI_DIR = %s WHERE ICC_GI_CPT = %s",
                               ValGestInt().Booleen(Item->checkState() == Qt::Checked), ValGestInt().Texte(cpt)));
  } else if (Item->column() == colTaux) {
    const std::string saisi = Item->text().toStdString();
    std::string texte = Trim(saisi);
    // Both decimal signs are accepted: 5.25 and 5,25 reach the conversion as 5,25.
    for (char& c : texte)
      if (c == '.') c = ',';
    Currency taux;
    const bool valide = TryStrToCurr(texte, taux);
    // Any negative input is stored as -1, the mark for "use the maximum rate": typing -3 stores
    // -1. Text that does not convert leaves the table untouched.
    if (valide)
      KELBdd::ExecuterSQL("DB_D_REVISION", Format("UPDATE ICC_GESINT SET ICC_GI_TAUX = %s WHERE ICC_GI_CPT = %s",
                                                  KELValSQL::Monnaie(taux < Currency() ? Currency::DepuisEntier(-1) : taux),
                                                  ValGestInt().Texte(cpt)));
    // The cell shows what is stored (the month's maximum rate for a negative one); the item is changed in place,
    // the signal being still under way.
    taux = KELBdd::RecupererValeurChampCurr("DB_D_REVISION", "ICC_GESINT", "ICC_GI_CPT", cpt, "ICC_GI_TAUX");
    // Without the flag, setText would call this method again and store the displayed figure. With
    // -1 stored and a maximum of 5,00, the account would be left with a fixed rate of 5,00 and
    // would no longer follow the maximum.
    FChargement = true;
    Item->setText(QString::fromStdString(KELFormater::Nombre(taux < Currency() ? TauxMaxiDeductible() : taux, ktcMonnetaire)));
    Item->setBackground(taux < Currency() ? QBrush(QColor(192, 192, 192)) : QBrush());
    FChargement = false;
    // Thrown last, once the cell is restored and the flag lowered; thrown earlier, it would leave
    // the bad text on screen. The message quotes the input as typed, before the comma replacement.
    if (!valide) throw EGestion(Format("\"%s\" n'est pas un taux valide !", saisi));
  }
}

// Viewing and deleting make sense only while the entry exists, so both buttons follow a fresh
// search by its reference.
void TFormICCGestInt::ActiverBoutonsEcriture() {
  const bool existe = ChercherEcritureParReference(ReferenceEcritureICC, true) > 0;
  BitBtnVisuEcr->setEnabled(existe);
  BitBtnSupprEcr->setEnabled(existe);
}

// Confirmer is false when the user has already agreed, as in Preparer.
void TFormICCGestInt::RecupererMouvements(bool Confirmer) {
  if (Confirmer &&
      KelMessageDlg::Afficher("ATTENTION ! l'ensemble de vos comptes seront repris !\r\nConfirmez-vous votre demande ?",
                              mtConfirmation, mbYesNo) != mrYes)
    return;
  // The accounts come from the table and not from the grid, and a null code is skipped.
  for (std::unique_ptr<TKELQuery> q =
           KELBdd::CreerRequete("DB_D_REVISION", "SELECT ICC_GI_CPT FROM ICC_GESINT ORDER BY ICC_GI_CPT");
       !q->Eof(); q->Next())
    if (!q->FieldByName("ICC_GI_CPT").IsNull()) RecupererMouvementsICC(Trim(q->FieldByName("ICC_GI_CPT").AsString()));
}

void TFormICCGestInt::Editer(int Edition) {
  // The accounts print needs no check of the settings; the other two are abandoned when the check
  // fails.
  if (Edition != 0 && !VerifierParametresRevision()) return;
  PrevisualiserEdition(Edition);
}

void TFormICCGestInt::LancerTraitementEcritures(bool Creer) {
  GenererEcritureICC(Creer, [this, Creer](TGenererEcritureAssistant& Gen, const TEcritureICC& E) {
    // Warnings are shown before the entry is handled, so the user has read them when the preview
    // or the reconciliation opens.
    for (const std::string& m : E.Avertissements) KelMessageDlg::Afficher(m, mtWarning, mbOKSeul);
    // Has to precede TraiterEcriture, which is where the reconciliation starts.
    if (!Creer) Gen.SetTitreRapprochement(windowTitle().toStdString());
    TraiterEcriture(Creer, Gen, E);
  });
  // Runs whatever the outcome, since the search itself finds out whether an entry now exists.
  ActiverBoutonsEcriture();
}

void TFormICCGestInt::SupprimerEcriture() {
  if (KelMessageDlg::Afficher("Etes-vous sûr de vouloir supprimer l'écriture comptable de cet outil ?", mtConfirmation,
                              mbYesNo) != mrYes)
    return;
  // The buttons are left alone when nothing was deleted.
  if (SupprimerGenerationAssistant(coInteretCompteCourant)) ActiverBoutonsEcriture();
}

// Opens the movements of the current row's account and lets the user move to the other accounts
// without closing the window.
void TFormICCGestInt::Mouvements() {
  const int r = Grille->currentRow();
  const std::string cpt = r < 0 ? std::string() : Grille->item(r, colCompte)->text().toStdString();
  const TCompteICC* compte = nullptr;
  for (const TCompteICC& c : FComptes)
    if (c.Code == cpt) compte = &c;
  // Covers both an empty selection, where the code is an empty string, and a row whose code is not
  // in FComptes.
  if (compte == nullptr) {
    KelMessageDlg::Afficher("Aucun compte à traiter !", mtWarning, mbOKSeul);
    return;
  }
  TFormICCSaisieMVTS m(this);
  // The navigator moves through this window's accounts: the current row follows, the movements show its account.
  auto afficher = [this, &m](int Ligne) {
    const std::string code = Grille->item(Ligne, colCompte)->text().toStdString();
    for (const TCompteICC& c : FComptes)
      if (c.Code == code) {
        m.FCptAss = c.Code;
        m.FIntAss = c.Libelle;
      }
    // The account code and title are set on the window before this call, which displays the
    // movements for them.
    m.AffichageInitial();
    // Row 0 is the first and rowCount() - 1 the last; with a single row both flags are true.
    m.ActiverNavigation(Ligne == 0, Ligne == Grille->rowCount() - 1);
  };
  m.Naviguer = [this, afficher](TFormICCSaisieMVTS::TSens Sens) {
    const int n = Grille->rowCount(), r = Grille->currentRow();
    int cible = r;
    // Targets are kept within the grid: from row 0, the previous one is max(0, -1) = 0, and from
    // the last row the next one is the last row again.
    switch (Sens) {
      case TFormICCSaisieMVTS::nvPremier: cible = 0; break;
      case TFormICCSaisieMVTS::nvPrecedent: cible = std::max(0, r - 1); break;
      case TFormICCSaisieMVTS::nvSuivant: cible = std::min(n - 1, r + 1); break;
      case TFormICCSaisieMVTS::nvDernier: cible = n - 1; break;
    }
    // A move that leads nowhere stops here, without reloading the movements.
    if (cible < 0 || cible == r) return;
    // The grid's current row is the navigator's only position, so it has to move for the next call
    // to start from the right place.
    Grille->setCurrentCell(cible, colCompte);
    afficher(cible);
  };
  // The first display is made directly, because navigating to the row that is already current
  // would return without showing anything.
  afficher(r);
  ExecuterModal(m);
}

}  // namespace kel
