// The bank complement's recap and entry windows (see F_ASCBCRecap.h).
#include "yearend/bank/qt/F_ASCBCRecap.h"

#include <algorithm>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QVBoxLayout>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/KELValSQL.h"
#include "foundation/Utf8.h"
#include "ui/qt/ChoixDansLignes.h"
#include "assets/yearend/OutilsCloture.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "reports/ui/U_EditionTableau.h"
#include "ui/TAttente.h"
#include "ui/qt/BoutonFiche.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "yearend/bank/qt/F_AsChercherEcritureCBC.h"
#include "yearend/framework/qt/ApercuEdition.h"

namespace kel {

namespace {

// Runs two modal windows: a recap grid of bank accounts, and an entry window for the rows of one
// account. The recap's grid selection is the cursor both share: the entry window has no account
// list of its own and reads Courant() and Banques() through FRecap. Rows are stored at once
// through the ComplementBanque functions, then reloaded by SuivreCompte, and the recap reloads
// itself once the entry window closes. FModeModif lives on the entry window but the recap sets and
// clears it too, because it decides whether closing the recap asks to generate the entry.
QString QCBC(const std::string& S) { return QString::fromStdString(S); }
QString MontantCBC(Currency C) { return QCBC(KELFormater::Nombre(C, ktcMonnetaire)); }
// Puts a new item in the cell. The table takes ownership of it and deletes the item it replaces,
// so refilling the grid over old rows leaks nothing.
void Cellule(QTableWidget* G, int L, int C, const QString& Texte, bool Montant = false) {
  auto* i = new QTableWidgetItem(Texte);
  if (Montant) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  G->setItem(L, C, i);
}

}  // namespace

// ---- Recap ---------------------------------------------------------------------------------------------------------

TFormASCBCRecap::TFormASCBCRecap(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormASCBCRecap");
  setWindowTitle(QString::fromUtf8(" Complément de banque à contre-passer"));
  auto* colonne = new QVBoxLayout(this);
  Grille = new QTableWidget(0, 5, this);
  Grille->setObjectName("Grille");
  Grille->setHorizontalHeaderLabels({"Compte", QString::fromUtf8("Libellé"), QString::fromUtf8("Solde avant cplt."), QString::fromUtf8("Solde théorique "),
                                     QString::fromUtf8("Détail")});
  Grille->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grille->setSelectionMode(QAbstractItemView::SingleSelection);
  Grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grille->verticalHeader()->hide();
  Grille->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  // Lets eventFilter see the grid's keys before the table does, which is how Space opens the entry
  // window.
  Grille->installEventFilter(this);
  colonne->addWidget(Grille);
  auto* boutons = new QHBoxLayout();
  BtnDetail = BoutonFiche(this, "BtnDetail", "&Détail...");
  BtnEcriture = BoutonFiche(this, "BtnEcriture", "&Ecriture");
  auto* menu = new QMenu(BtnEcriture);
  menu->addAction(QString::fromUtf8("&Créer les écritures..."), this, [this] { ExecuterActionFenetre([this] { CreerEcritures(); }); });
  BtnEcriture->setMenu(menu);
  BtnVisuEcr = BoutonFiche(this, "BtnVisuEcr", "&Visu. écr.");
  BtnSupprEcr = BoutonFiche(this, "BtnSupprEcr", "&Suppr. écr.");
  BtnEdition = BoutonFiche(this, "BtnEdition", "Ed&ition");
  BtnFermer = BoutonFiche(this, "BtnFermer", "&Fermer");
  for (QPushButton* b : {BtnDetail, BtnEcriture, BtnVisuEcr, BtnSupprEcr, BtnEdition}) boutons->addWidget(b);
  boutons->addStretch();
  boutons->addWidget(BtnFermer);
  colonne->addLayout(boutons);
  connect(BtnDetail, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Detail(); }); });
  connect(Grille, &QTableWidget::cellDoubleClicked, this, [this](int, int) { ExecuterActionFenetre([this] { Detail(); }); });
  connect(BtnVisuEcr, &QPushButton::clicked, this, [] { ExecuterActionFenetre([] { VisualiserEcritureORI(ChercherEcritureParReference(ReferenceCBC, true)); }); });
  connect(BtnSupprEcr, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { SupprimerEcriture(); }); });
  connect(BtnEdition, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Editer(); }); });
  connect(BtnFermer, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  // Created once and kept as a child of the recap, not rebuilt at each opening, so FModeModif
  // survives from one opening to the next until done reads it.
  FormDetail = new TFormASCBCDetail(this);
  resize(720, 420);
  ApresCreation();
}

// False means the revision settings were refused and no window was shown. True only says that the
// window ran: its modal result is not passed on.
bool TFormASCBCRecap::AfficherFeuille() {
  if (!VerifierParametresRevision()) return false;
  setWindowTitle(QCBC(" Complément de banque à contre-passer au " + DateToStr(DateRevision())));
  Rafraichir();
  ExecuterModal(*this);
  return true;
}

// Reloads balances, marks and button states. The selection is kept by row position, not by
// account: with row 4 selected and only 3 accounts after the reload, min(4, 2) selects row 2. With
// no selection, -1 becomes 0 and the first row is taken.
void TFormASCBCRecap::Rafraichir() {
  const int courant = std::max(0, Courant());
  // FBanques and the grid rows must stay in the same order, since the entry window uses the grid's
  // current row as an index into Banques().
  FBanques = ChargerSoldesCBC();
  Grille->setRowCount(static_cast<int>(FBanques.size()));
  for (int r = 0; r < Grille->rowCount(); ++r) {
    const TSoldeBanqueCBC& b = FBanques[static_cast<size_t>(r)];
    Cellule(Grille, r, 0, QCBC(b.Compte));
    Cellule(Grille, r, 1, QCBC(b.Libelle));
    Cellule(Grille, r, 2, MontantCBC(b.Solde), true);
    Cellule(Grille, r, 3, MontantCBC(b.NouveauSolde), true);
    Cellule(Grille, r, 4, b.Saisi ? QString(QChar(0x2714)) : QString());
  }
  if (Grille->rowCount() > 0) Grille->setCurrentCell(std::min(courant, Grille->rowCount() - 1), 0);
  const bool lignes = KELBdd::CompterNbEnregTable("DB_D_REVISION", "CBC_SAISIE") > 0;
  // An account is enough to open the entry window, as rows are typed there. Printing and
  // generating need stored rows, while viewing and deleting depend on the booked entry, which is
  // looked up separately.
  BtnDetail->setEnabled(Grille->rowCount() > 0);
  BtnEdition->setEnabled(lignes);
  BtnEcriture->setEnabled(lignes);
  const bool ecriture = ChercherEcritureParReference(ReferenceCBC, true) > 0;
  BtnVisuEcr->setEnabled(ecriture);
  BtnSupprEcr->setEnabled(ecriture);
}

// Moves only the recap's selection and ignores a row out of range. The caller still has to call
// SuivreCompte for the entry window to show the new account.
void TFormASCBCRecap::Placer(int Ligne) {
  if (Ligne < 0 || Ligne >= Grille->rowCount()) return;
  Grille->setCurrentCell(Ligne, 0);
}

// The call blocks until the entry window closes. The reload after it is needed because rows typed
// there change the theoretical balance and the mark of the account.
void TFormASCBCRecap::Detail() {
  if (Courant() < 0) return;
  FormDetail->AfficherFeuille();
  Rafraichir();
}

void TFormASCBCRecap::CreerEcritures() {
  // Read again rather than taken from FBanques, so that the test below reflects the rows stored at
  // this moment.
  const std::vector<TSoldeBanqueCBC> soldes = ChargerSoldesCBC();
  // When no account has rows, FModeModif is left as it was: if the only row has just been deleted,
  // the change stays marked after this call.
  const bool lignes = std::any_of(soldes.begin(), soldes.end(), [](const TSoldeBanqueCBC& s) { return s.Saisi; });
  // In this interactive mode the preview is shown and null comes back, so there is no result to
  // keep.
  GenererEcritureCBC(false, false);
  // The rows are now in the entry: closing has nothing more to ask about them.
  if (lignes) FormDetail->FModeModif = false;
  Rafraichir();
}

void TFormASCBCRecap::SupprimerEcriture() {
  // The entry is looked up again at the click, instead of relying on a button state that dates
  // from the last refresh.
  if (ChercherEcritureParReference(ReferenceCBC, true) <= 0) {
    KelMessageDlg::Afficher("Il n'y a aucune écriture à supprimer !", mtInformation, mbOKSeul);
  } else if (KelMessageDlg::Afficher("Etes-vous sûr de vouloir supprimer cette écriture ?", mtConfirmation, mbYesNo) == mrYes) {
    // Said deleted only when every entry of the reference went.
    if (SupprimerEcrituresReference(ReferenceCBC, false, true, false)) {
      KelMessageDlg::Afficher("L'écriture a été supprimée !", mtInformation, mbOKSeul);
      // The stored rows are no longer carried by an entry, so closing has to offer to generate it
      // again.
      FormDetail->FModeModif = true;
    }
  }
  // Reached by all three paths, so the view and delete buttons always match the entries that
  // remain.
  Rafraichir();
}

// EditionCBC both fills the table and tells whether there was a row, so the preview opens only on
// true. An EGestion it raises is not caught here and goes up to the caller.
void TFormASCBCRecap::Editer() {
  TEditionTableau e;
  if (!EditionCBC(e)) {
    KelMessageDlg::Afficher("Il n'y a aucune donnée à éditer !", mtWarning, mbOKSeul);
    return;
  }
  ApercuEditionTableau(this, FctCodeCBC, e);
}

// QDialog sends both accept and reject through done, so the question is asked here rather than in
// the button's handler. Cancel returns without calling the base, which keeps the window open and
// the change marked. Yes generates before closing, and No closes with the rows stored but no new
// entry.
void TFormASCBCRecap::done(int Resultat) {
  if (FormDetail->FModeModif) {
    const int r = KelMessageDlg::Afficher("Des modifications ont été apportées.\r\nVoulez-vous créer les écritures ?", mtConfirmation, mbYesNoCancel);
    if (r == mrCancel) return;
    if (r == mrYes) ExecuterActionFenetre([this] { CreerEcritures(); });
  }
  // Cleared whatever the answer was. After No, or after a generation that found no row, the flag
  // would still be set and the next closing would ask about changes already dealt with.
  FormDetail->FModeModif = false;
  TFicheBDD::done(Resultat);
}

bool TFormASCBCRecap::eventFilter(QObject* Objet, QEvent* Event) {
  // Returning true consumes the key, so the table does not also use Space for its own selection.
  if (Objet == Grille && Event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Space) {
    ExecuterActionFenetre([this] { Detail(); });
    return true;
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

// ---- Entry of one account -------------------------------------------------------------------------------------------

TFormASCBCDetail::TFormASCBCDetail(TFormASCBCRecap* Recap) : TFicheBDD(Recap), FRecap(Recap) {
  setObjectName("FormASCBCDetail");
  setWindowTitle(QString::fromUtf8("Saisie du détail"));
  auto* colonne = new QVBoxLayout(this);
  auto* tete = new QGridLayout();
  LabelCompte = new QLabel(this);
  LabelIntitule = new QLabel(this);
  LabelSolde = new QLabel(this);
  tete->addWidget(new QLabel("Compte", this), 0, 0);
  tete->addWidget(LabelCompte, 0, 1);
  tete->addWidget(new QLabel(QString::fromUtf8("Intitulé"), this), 0, 2);
  tete->addWidget(LabelIntitule, 0, 3);
  tete->addWidget(new QLabel(QString::fromUtf8("Solde avant cplt."), this), 1, 0);
  tete->addWidget(LabelSolde, 1, 1);
  auto* nav = new QHBoxLayout();
  // The order matters: the index of each symbol is the one the click handler uses to pick the
  // target, first, previous, next, last.
  const char* symboles[] = {"|<", "<", ">", ">|"};
  for (size_t i = 0; i < Navigateur.size(); ++i) {
    Navigateur[i] = BoutonFiche(this, "BtnNav", symboles[i]);
    nav->addWidget(Navigateur[i]);
    connect(Navigateur[i], &QPushButton::clicked, this, [this, i] {
      // Count and current row are read at the click, not when the button is connected, because the
      // recap may have been reloaded in between.
      const int n = static_cast<int>(FRecap->Banques().size()), c = FRecap->Courant();
      // With 5 accounts and row 2 current, the four buttons aim at 0, 1, 3 and 4. From row 0,
      // previous gives -1, and from row 4, next gives 5; both are refused below. With no account,
      // first gives 0 and last -1, refused as well.
      const int cible = i == 0 ? 0 : i == 1 ? c - 1 : i == 2 ? c + 1 : n - 1;
      if (cible < 0 || cible >= n || cible == c) return;
      // The recap must move first, since SuivreCompte takes the account from its current row; in
      // the other order the old account would be reloaded.
      FRecap->Placer(cible);
      ExecuterActionFenetre([this] { SuivreCompte(); });
    });
  }
  tete->addLayout(nav, 1, 3);
  colonne->addLayout(tete);
  auto* saisie = new QGridLayout();
  saisie->addWidget(new QLabel("Compte de contrepartie", this), 0, 0);
  saisie->addWidget(new QLabel(QString::fromUtf8("Libellé écriture"), this), 0, 2);
  saisie->addWidget(new QLabel(QString::fromUtf8("Débit"), this), 0, 3);
  saisie->addWidget(new QLabel(QString::fromUtf8("Crédit"), this), 0, 4);
  EditContrepartie = new QLineEdit(this);
  EditContrepartie->setObjectName("EditContrepartie");
  BtnChoix = BoutonFiche(this, "BtnChoix", "...");
  EditLibelle = new QLineEdit(this);
  EditLibelle->setObjectName("EditLibelle");
  EditLibelle->setMaxLength(32);
  EditDebit = new TEditMonnaie(this);
  EditDebit->setObjectName("EditDebit");
  EditCredit = new TEditMonnaie(this);
  EditCredit->setObjectName("EditCredit");
  for (TEditMonnaie* e : {EditDebit, EditCredit}) {
    e->setMaxLength(12);
    e->setToolTip(QString::fromUtf8("Appuyez sur F12 pour activer le mode calculatrice"));
  }
  BtnValider = BoutonFiche(this, "BtnValider", "&Valider");
  saisie->addWidget(EditContrepartie, 1, 0);
  saisie->addWidget(BtnChoix, 1, 1);
  saisie->addWidget(EditLibelle, 1, 2);
  saisie->addWidget(EditDebit, 1, 3);
  saisie->addWidget(EditCredit, 1, 4);
  saisie->addWidget(BtnValider, 1, 5);
  colonne->addLayout(saisie);
  Grille = new QTableWidget(0, 4, this);
  Grille->setObjectName("GrilleDetail");
  Grille->setHorizontalHeaderLabels({"Compte", QString::fromUtf8("Libellé écriture"), QString::fromUtf8("Débit"), QString::fromUtf8("Crédit")});
  Grille->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grille->setSelectionMode(QAbstractItemView::SingleSelection);
  Grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grille->verticalHeader()->hide();
  Grille->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  colonne->addWidget(Grille);
  auto* pied = new QHBoxLayout();
  pied->addWidget(new QLabel(QString::fromUtf8("Solde théorique "), this));
  LabelNouveauSolde = new QLabel(this);
  LabelNouveauSolde->setObjectName("LabelNouveauSolde");
  pied->addWidget(LabelNouveauSolde);
  pied->addStretch();
  BtnSupprimer = BoutonFiche(this, "BtnSupprimer", "&Supprimer");
  BtnFermer = BoutonFiche(this, "BtnFermer", "&Fermer");
  BtnChercher = BoutonFiche(this, "BtnChercher", "Chercher Ecr...");
  pied->addWidget(BtnChercher);
  pied->addWidget(BtnSupprimer);
  pied->addWidget(BtnFermer);
  colonne->addLayout(pied);
  // One amount changed to a non-zero value clears the other, as it is typed.
  for (auto [e, autre] : {std::pair{EditDebit, EditCredit}, std::pair{EditCredit, EditDebit}}) {
    // The init-captures give each handler its own copy of the two pointers, as the loop's bindings
    // end with each turn. Qt emits textEdited only for typing, not for text set by code, so
    // clearing the other field does not bounce back to this one.
    connect(e, &QLineEdit::textEdited, this, [e = e, autre = autre] {
      if (e->MontantEnCoursSaisie() != Currency() && autre->MontantEnCoursSaisie() != Currency()) autre->SetMontant(Currency());
    });
    // On leaving the field, a zero amount leaves the other alone: passing through an empty debit
    // does not wipe a credit of 150,00.
    connect(e, &QLineEdit::editingFinished, this, [e = e, autre = autre] {
      if (e->Montant() != Currency()) autre->SetMontant(Currency());
    });
  }
  // These four fields give Enter to eventFilter; without it the key could reach the dialog and
  // press its default button.
  for (QWidget* w : {static_cast<QWidget*>(EditContrepartie), static_cast<QWidget*>(EditLibelle), static_cast<QWidget*>(EditDebit),
                     static_cast<QWidget*>(EditCredit)})
    w->installEventFilter(this);
  connect(BtnValider, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Valider(); }); });
  connect(BtnSupprimer, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Supprimer(); }); });
  connect(BtnFermer, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  connect(BtnChercher, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { ChercherEcritures(); }); });
  connect(Grille, &QTableWidget::cellDoubleClicked, this, [this](int Ligne, int) { Charger(Ligne); });
  connect(BtnChoix, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { ChoisirContrepartie(); }); });
  resize(760, 440);
  ApresCreation();
}

// The chooser over the chart's accounts that are not collective, opened on the nearest code to the one typed; the
// code chosen goes into the counterpart and the label takes the focus.
void TFormASCBCDetail::ChoisirContrepartie() {
  // An account whose CPT_COL is null counts as not collective, so it is offered too.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE (CPT_COL = " + KELValSQLJet::Instance().Booleen(false) +
                         ") OR (CPT_COL IS NULL) ORDER BY CPT_CODE");
  if (!ChoisirDansLignes(*q, "Sélection", "Compte", "CPT_CODE", Trim(EditContrepartie->text().toStdString()), nullptr,
                         {{"CPT_CODE", "Compte"}, {"CPT_LIB", "Libellé"}}))
    return;
  // The chooser leaves the query on the chosen record, so the code is read from there. When it
  // returns false, neither the field nor the focus has changed.
  EditContrepartie->setText(QCBC(Trim(q->FieldByName("CPT_CODE").AsString())));
  EditLibelle->setFocus();
}

void TFormASCBCDetail::AfficherFeuille() {
  Preparer();
  ExecuterModal(*this);
}

// The window is reused from one opening to the next, so ViderSaisie has to drop a row left loaded
// earlier; otherwise Valider would rewrite that row instead of adding one.
void TFormASCBCDetail::Preparer() {
  SuivreCompte();
  ViderSaisie();
}

// Shows the account selected in the recap and reloads its rows; it is also the refresh after each
// write, deletion or import. Without a valid current row it returns early and keeps what was
// shown. The input line is not touched.
void TFormASCBCDetail::SuivreCompte() {
  const int c = FRecap->Courant();
  if (c < 0 || c >= static_cast<int>(FRecap->Banques().size())) return;
  // This reference points into the recap's list, which Rafraichir replaces, so the code and label
  // are copied into members for later use.
  const TSoldeBanqueCBC& b = FRecap->Banques()[static_cast<size_t>(c)];
  FCompteEnCours = b.Compte;
  FLibelle = b.Libelle;
  FSolde = SoldeAvantComplementCBC(b.Compte);
  LabelCompte->setText(QCBC(FCompteEnCours));
  LabelIntitule->setText(QCBC(FLibelle));
  LabelSolde->setText(MontantCBC(FSolde));
  // Grid row r is FLignes[r]. Charger and Supprimer rely on this match, so the two have to be
  // refilled together.
  FLignes = LignesCBC(FCompteEnCours);
  Grille->setRowCount(static_cast<int>(FLignes.size()));
  for (int r = 0; r < Grille->rowCount(); ++r) {
    const TLigneCBC& l = FLignes[static_cast<size_t>(r)];
    // Seen from the counterpart: the row's credit under "Débit".
    Cellule(Grille, r, 0, QCBC(l.Contrepartie));
    Cellule(Grille, r, 1, QCBC(l.Libelle));
    Cellule(Grille, r, 2, MontantCBC(l.Cre), true);
    Cellule(Grille, r, 3, MontantCBC(l.Deb), true);
  }
  // Computed from the stored rows, so it comes out right only once a change is written. A balance
  // of 1 000,00 with one debit row of 200,00 and one credit row of 50,00 gives 1 150,00.
  LabelNouveauSolde->setText(MontantCBC(CalculNouveauSoldeCBC(FCompteEnCours)));
}

void TFormASCBCDetail::ViderSaisie() {
  EditContrepartie->clear();
  EditLibelle->clear();
  EditDebit->SetMontant(Currency());
  EditCredit->SetMontant(Currency());
  // The flag and the loaded row are reset together: the next Valider then passes number 0 and no
  // booked line, which adds a row.
  ModifEnreg = false;
  FEnregEnCours = TLigneCBC();
  EditLibelle->setFocus();
}

void TFormASCBCDetail::Charger(int Ligne) {
  if (Ligne < 0 || Ligne >= static_cast<int>(FLignes.size())) return;
  // Kept as a copy, since SuivreCompte replaces FLignes and Valider compares the fields with the
  // row as it was stored.
  FEnregEnCours = FLignes[static_cast<size_t>(Ligne)];
  EditContrepartie->setText(QCBC(FEnregEnCours.Contrepartie));
  EditLibelle->setText(QCBC(FEnregEnCours.Libelle));
  // Here each amount goes to its own side, unlike in the grid: a row with Deb 200,00 is listed
  // under "Crédit" but loads into EditDebit.
  EditDebit->SetMontant(FEnregEnCours.Deb);
  EditCredit->SetMontant(FEnregEnCours.Cre);
  ModifEnreg = true;
}

void TFormASCBCDetail::Valider() {
  // Takes the amounts as they are being typed, because the button's shortcut can fire while the
  // cursor is still in an amount field.
  const Currency deb = EditDebit->MontantEnCoursSaisie(), cre = EditCredit->MontantEnCoursSaisie();
  std::string champ;
  const std::string refus = VerifierSaisieCBC(deb, cre, EditContrepartie->text().toStdString(), &champ);
  if (!refus.empty()) {
    // The message comes before setFocus, so that the field at fault has the focus once the box is
    // closed. What was typed stays in place for correction.
    KelMessageDlg::Afficher(refus, mtWarning, mbOKSeul);
    (champ == "Debit" ? static_cast<QWidget*>(EditDebit) : static_cast<QWidget*>(EditContrepartie))->setFocus();
    return;
  }
  TEnregDetailCBC e;
  e.CompteContrepartie = EditContrepartie->text().toStdString();
  e.Libelle = EditLibelle->text().toStdString();
  e.MtDeb = deb;
  e.MtCre = cre;
  // Keeps the link to the booked line when an imported row is edited. If it were lost, importing
  // that line again would append a second row instead of updating this one.
  e.LeCode = ModifEnreg ? FEnregEnCours.LeCode : 0;
  const TLigneCBC avant = FEnregEnCours;
  // Number 0 stands for a new row and matches no stored one, so it is appended; a loaded row keeps
  // its number and is overwritten. The bank account travels as its own argument, not in e.
  EnregistrerLigneCBC(ModifEnreg ? avant.Num : 0, FCompteEnCours, e);
  // A change since the last generation stays marked: a row left as it was adds none, it removes none either.
  const bool change = !ModifEnreg || Trim(e.CompteContrepartie) != avant.Contrepartie || e.Libelle != avant.Libelle || deb != avant.Deb ||
                      cre != avant.Cre;
  FModeModif = FModeModif || change;
  SuivreCompte();
  ViderSaisie();
}

void TFormASCBCDetail::Supprimer() {
  const int l = Grille->currentRow();
  if (FLignes.empty() || l < 0) {
    KelMessageDlg::Afficher("Aucune ligne à supprimer !", mtInformation, mbOKSeul);
    return;
  }
  if (KelMessageDlg::Afficher("Etes-vous sûr de vouloir supprimer cette ligne ?", mtConfirmation, mbYesNo) != mrYes) return;
  // The row is deleted by its stored number, not by its place in the grid.
  SupprimerLigneCBC(FLignes[static_cast<size_t>(l)].Num);
  FModeModif = true;
  // The row loaded in the input line may be the one just deleted, and Valider must not go on using
  // its number.
  ViderSaisie();
  SuivreCompte();
  // With its last row gone the window closes, and the recap then reloads through Detail.
  if (FLignes.empty()) done(QDialog::Accepted);
}

// Nothing is imported when the search is not accepted. The inner block destroys the search window
// before the progress window opens, so the ticked codes are copied out of it first.
void TFormASCBCDetail::ChercherEcritures() {
  std::vector<int32_t> lignes;
  {
    TFormAsChercherEcritureCBC recherche(this);
    if (!recherche.AfficherFeuille(FCompteEnCours)) return;
    lignes = recherche.FListeLignesCoches;
  }
  TAttente attente("AttenteImportationCBC");
  attente.SetTexte("Importation des écritures...");
  attente.SetValeurMax(static_cast<int>(lignes.size()));
  // The work has to be set before Executer runs it. It captures locals by reference, so it may
  // only run within this call.
  attente.SurTraitement = [&](TAttente*) {
    int n = 0;
    for (int32_t code : lignes) {
      // The result is ignored: a line that no longer exists is passed over, and the progress still
      // advances because it counts lines handled, not rows written.
      ImporterLigneCBC(FCompteEnCours, code);
      attente.SetPosition(++n);
    }
  };
  attente.Executer();
  // The import leaves the mark of a change as it was.
  SuivreCompte();
}

// Enter is consumed in each case, so it never presses a default button. A counterpart holding only
// spaces counts as empty and moves the focus on.
bool TFormASCBCDetail::eventFilter(QObject* Objet, QEvent* Event) {
  if (Event->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(Event)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      // In the counterpart with a value, Enter validates; elsewhere it moves on.
      if (Objet == EditContrepartie && !EditContrepartie->text().trimmed().isEmpty()) ExecuterActionFenetre([this] { Valider(); });
      else focusNextChild();
      return true;
    }
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

}  // namespace kel
