// The DSN reconciliation windows (see F_RapprochementDSN.h).
#include "yearend/payrolltax/qt/F_RapprochementDSN.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <filesystem>

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "platformlink/qt/F_AjoutDocumentGED.h"
#include "platformlink/qt/MenuGEDFiche.h"
#include "ui/TAttente.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "ui/qt/TFormHintFenetre.h"
#include "yearend/payroll/IntegrationORIsPaie.h"
#include "yearend/payrolltax/qt/EditionRapprochementDSN.h"

namespace kel {

namespace {

// An amount shown to the cent and left as shown is no change: the stored one keeps its decimals.
bool MontantChange(Currency Saisi, Currency Stocke) {
  // Example: 1500.004 is stored and shown as 1500.00. Leaving the edit gives back 1500.00, both
  // sides round to 1500.00 and nothing is written. Typing 1500.01 differs after rounding and is
  // stored.
  return KELFormater::ArrondiMonnetaire(Saisi) != KELFormater::ArrondiMonnetaire(Stocke);
}

QString QDSN(const std::string& S) { return QString::fromStdString(S); }
QString MtDSN(Currency C) { return QDSN(KELFormater::Nombre(C, ktcMonnetaire)); }
std::string DatesDSN(TDateTime Debut, TDateTime Fin) { return KELFormater::Date(Debut) + " - " + KELFormater::Date(Fin); }

QPushButton* BoutonDSN(QWidget* Parent, const char* Nom, const QString& Texte) {
  auto* b = new QPushButton(Texte, Parent);
  b->setObjectName(Nom);
  return b;
}

TLabelMonnaie* LabelMontantDSN(QWidget* Parent, const char* Nom) {
  auto* l = new TLabelMonnaie(Parent);
  l->setObjectName(Nom);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  l->setMinimumWidth(120);
  return l;
}

}  // namespace

// ---- Amount edit -------------------------------------------------------------------------------------------------

bool TEditMonnaieDSN::ToucheCtrlCalculatrice(const QKeyEvent* Event) {
  // Shared by the edits and by the main window's keyPressEvent, so the shortcut is recognised by
  // the same test wherever the focus is.
  return (Event->modifiers() & Qt::ControlModifier) && EstToucheCalculatrice(Event->key());
}

void TEditMonnaieDSN::keyPressEvent(QKeyEvent* Event) {
  // Without a handler the key goes on to the base edit like any other.
  if (ToucheCtrlCalculatrice(Event) && SurCtrlCalculatrice) {
    SurCtrlCalculatrice();
    return;
  }
  // In calculator mode Enter belongs to the base edit. Otherwise Valider comes first because the
  // SurEntree handlers read Montant(). The event is not passed on, so Enter does not reach the
  // dialog, where it could click the default button.
  if ((Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) && !ModeOp()) {
    Valider();
    if (SurEntree) ExecuterActionFenetre([this] { SurEntree(); });
    return;
  }
  TEditMonnaie::keyPressEvent(Event);
}

// The base class handles the loss of focus first, then SurQuitter reads the amount. An edit that
// loses the focus because it has been disabled reports nothing. Qt also sends this event when
// another window becomes active, so the handler can run several times for one entry; the handlers
// compare with the stored amount before storing it.
void TEditMonnaieDSN::focusOutEvent(QFocusEvent* Event) {
  TEditMonnaie::focusOutEvent(Event);
  if (SurQuitter && isEnabled()) ExecuterActionFenetre([this] { SurQuitter(); });
}

// ---- Accounting detail -------------------------------------------------------------------------------------------

TFormAsRapDadsTotExe::TFormAsRapDadsTotExe(TRapprochementDSN& Rapprochement, QWidget* Parent) : TKELForm(Parent), FRap(Rapprochement) {
  setObjectName("FormAsRapDadsTotExe");
  setWindowTitle(QStringLiteral("Détail comptable"));
  auto* colonne = new QVBoxLayout(this);
  Grille = new QTableWidget(0, 3, this);
  Grille->setObjectName("DBGridTotExe");
  Grille->setHorizontalHeaderLabels({"Compte", "Intitulé", "Solde"});
  Grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grille->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  colonne->addWidget(Grille);
  auto* bas = new QHBoxLayout();
  bas->addWidget(new QLabel(QStringLiteral("Total"), this));
  LabelMonnaieTotal = LabelMontantDSN(this, "LabelMonnaieTotal");
  bas->addWidget(LabelMonnaieTotal);
  bas->addStretch();
  BitBtnFermer = BoutonDSN(this, "BitBtnFermer", QStringLiteral("&Fermer"));
  bas->addWidget(BitBtnFermer);
  colonne->addLayout(bas);
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  resize(560, 420);
}

// Fills the grid from nothing, so it can be called again. The balances are summed as they are and
// rounded once at the end: three balances of 10.004 each show 10.00, but the total is 30.012,
// shown as 30.01.
void TFormAsRapDadsTotExe::Charger() {
  Grille->setRowCount(0);
  Currency total;
  for (const TCompteDSN& c : FRap.DetailTotExe()) {
    const int l = Grille->rowCount();
    Grille->insertRow(l);
    Grille->setItem(l, 0, new QTableWidgetItem(QDSN(c.Compte)));
    Grille->setItem(l, 1, new QTableWidgetItem(QDSN(c.Libelle)));
    auto* solde = new QTableWidgetItem(MtDSN(c.Solde));
    solde->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Grille->setItem(l, 2, solde);
    total += c.Solde;
  }
  LabelMonnaieTotal->SetMontant(KELFormater::ArrondiMonnetaire(total));
}

void TFormAsRapDadsTotExe::AfficherFeuille() {
  Charger();
  ExecuterModal(*this);
}

// ---- Line grids --------------------------------------------------------------------------------------------------

TFormAsRapDadsGrille::TFormAsRapDadsGrille(QWidget* Parent, const QString& Titre, const QStringList& Colonnes, int ColonneMontant)
    : TKELForm(Parent), FColonneMontant(ColonneMontant) {
  setWindowTitle(Titre);
  auto* colonne = new QVBoxLayout(this);
  Grille = new QTableWidget(0, static_cast<int>(Colonnes.size()), this);
  Grille->setObjectName("DBGrid");
  Grille->setHorizontalHeaderLabels(Colonnes);
  // The text column just before the amount takes the free width: column 2 for an amount in column
  // 3, column 0 for an amount in column 1. ColonneMontant must therefore be at least 1.
  Grille->horizontalHeader()->setSectionResizeMode(ColonneMontant - 1, QHeaderView::Stretch);
  Grille->installEventFilter(this);
  colonne->addWidget(Grille);
  auto* total = new QHBoxLayout();
  total->addStretch();
  total->addWidget(new QLabel(QStringLiteral("Total"), this));
  LabelMonnaieTotal = LabelMontantDSN(this, "LabelMonnaieTotal");
  total->addWidget(LabelMonnaieTotal);
  colonne->addLayout(total);
  auto* boutons = new QHBoxLayout();
  BitBtnAjouter = BoutonDSN(this, "BitBtnAjouter", QStringLiteral("&Ajouter"));
  BitBtnSupprimer = BoutonDSN(this, "BitBtnSupprimer", QStringLiteral("&Supprimer"));
  BitBtnFermer = BoutonDSN(this, "BitBtnFermer", QStringLiteral("&Fermer"));
  boutons->addWidget(BitBtnAjouter);
  boutons->addWidget(BitBtnSupprimer);
  boutons->addStretch();
  boutons->addWidget(BitBtnFermer);
  colonne->addLayout(boutons);
  connect(BitBtnAjouter, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Ajouter(); }); });
  connect(BitBtnSupprimer, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Supprimer(); }); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  // Qt sends itemChanged for cells filled by code as well as for typed ones. FChargement tells
  // them apart, so loading does not mark the grid as modified.
  connect(Grille, &QTableWidget::itemChanged, this, [this](QTableWidgetItem*) {
    if (!FChargement) FModifie = true;
  });
  connect(Grille, &QTableWidget::currentCellChanged, this, [this](int Ligne, int, int Avant, int) {
    // Posts only when the current cell really leaves a row with changes pending. Avant is -1 when
    // there was no current row, and moving between columns of one row gives Avant equal to Ligne.
    if (FChargement || Avant < 0 || Avant == Ligne || !FModifie) return;
    ExecuterActionFenetre([this] { Valider(); });
  });
  resize(620, 420);
}

// A cell without an item reads as empty, and so does a cell holding only blanks.
QString TFormAsRapDadsGrille::Cellule(int Ligne, int Colonne) const {
  const QTableWidgetItem* i = Grille->item(Ligne, Colonne);
  return i == nullptr ? QString() : i->text().trimmed();
}

// Shared by the checks, the total and the writing, so they read a typed amount the same way. On
// false, Montant keeps the value it had.
bool TFormAsRapDadsGrille::LireMontant(const QTableWidgetItem* Item, Currency& Montant) {
  QString t = Item == nullptr ? QString() : Item->text();
  t.remove(' ').remove(QChar(0x202F)).remove(QChar(0xA0)).replace(',', '.');
  // An empty cell is a valid zero, not an error.
  if (t.isEmpty()) {
    Montant = Currency();
    return true;
  }
  bool ok = false;
  const double v = t.toDouble(&ok);
  if (!ok) return false;
  Montant = KELFormater::ArrondiMonnetaire(v);
  return true;
}

// Setting the items fires itemChanged, so callers raise FChargement around this call. Cellules
// follows the order of the grid's columns; the one at FColonneMontant is aligned right.
void TFormAsRapDadsGrille::AjouterLigne(const std::vector<QString>& Cellules) {
  const int l = Grille->rowCount();
  Grille->insertRow(l);
  for (int c = 0; c < static_cast<int>(Cellules.size()); ++c) {
    auto* i = new QTableWidgetItem(Cellules[static_cast<size_t>(c)]);
    if (c == FColonneMontant) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Grille->setItem(l, c, i);
  }
}

void TFormAsRapDadsGrille::CalculerTotal() {
  Currency total;
  for (int l = 0; l < Grille->rowCount(); ++l) {
    Currency m;
    // A cell that is no number is left out of the sum. The total is refreshed after a load, an
    // extraction or a successful posting, so an amount still being typed is not in it yet.
    if (LireMontant(Grille->item(l, FColonneMontant), m)) total += m;
  }
  FTotal = KELFormater::ArrondiMonnetaire(total);
  LabelMonnaieTotal->SetMontant(FTotal);
}

// Checks the lines from the top and stops at the first refusal, before anything is written.
// Enregistrer then receives the whole grid, not just the changed line. On refusal FModifie stays
// true, so the next row change, Enter, addition or closing checks again.
bool TFormAsRapDadsGrille::Valider() {
  for (int l = 0; l < Grille->rowCount(); ++l) {
    int colonne = 0;
    const std::string message = ControlerLigne(l, colonne);
    if (message.empty()) continue;
    // Moving to the refused cell fires currentCellChanged. Without the flag that handler would
    // call Valider again from inside this one and show the message twice.
    FChargement = true;
    Grille->setCurrentCell(l, colonne);
    FChargement = false;
    KelMessageDlg::Afficher(message, mtWarning, mbOKSeul);
    return false;
  }
  Enregistrer();
  FModifie = false;
  CalculerTotal();
  return true;
}

// Rows from an earlier showing are dropped and the stored ones read again. Values that
// ControlerLigne depends on, such as the end part's dates, must be set before this call.
void TFormAsRapDadsGrille::AfficherFeuille() {
  FChargement = true;
  Grille->setRowCount(0);
  Charger();
  FChargement = false;
  FModifie = false;
  CalculerTotal();
  ExecuterModal(*this);
}

void TFormAsRapDadsGrille::Ajouter() {
  // A refused line blocks the addition, so there is at most one new unchecked line at a time.
  if (FModifie && !Valider()) return;
  std::vector<QString> cellules(static_cast<size_t>(Grille->columnCount()));
  cellules[static_cast<size_t>(FColonneMontant)] = MtDSN(Currency());
  // Without the flag, filling the cells would set FModifie, and moving to the new row would then
  // check the line before the user has typed in it.
  FChargement = true;
  AjouterLigne(cellules);
  Grille->setCurrentCell(Grille->rowCount() - 1, 0);
  FChargement = false;
  // The new line counts as pending even if nothing is typed in it, so closing the window checks
  // and writes it too. Deleting it is the way to give it up.
  FModifie = true;
}

void TFormAsRapDadsGrille::Supprimer() {
  if (Grille->rowCount() == 0) return;
  // With no current row the last one goes: with three rows and no selection, row 2 is removed.
  const int l = Grille->currentRow() >= 0 ? Grille->currentRow() : Grille->rowCount() - 1;
  // Removing a row can move the current cell; the flag keeps that from posting in the middle of
  // the removal.
  FChargement = true;
  Grille->removeRow(l);
  FChargement = false;
  FModifie = true;
  // The deletion is written at once, as the remaining lines replace the stored ones. If another
  // line is refused, FModifie stays true and the deletion waits for the next successful posting.
  Valider();
}

bool TFormAsRapDadsGrille::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == Grille && Event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(Event);
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
      ExecuterActionFenetre([this] { Valider(); });
      // The event stops here; passed on, Enter would reach the dialog and could click a button.
      return true;
    }
  }
  return TKELForm::eventFilter(Objet, Event);
}

// In a QDialog the close button, Escape and the window's cross all come through done. Pending
// changes are checked and written whatever Resultat is, and a refused line keeps the window open.
void TFormAsRapDadsGrille::done(int Resultat) {
  if (FModifie && !Valider()) return;
  TKELForm::done(Resultat);
}

// ---- End-of-exercise detail --------------------------------------------------------------------------------------

TFormAsRapDadsFinExe::TFormAsRapDadsFinExe(TRapprochementDSN& Rapprochement, QWidget* Parent)
    : TFormAsRapDadsGrille(Parent, QStringLiteral("Détail fin d'exercice"), {"Compte", "Date", "Libellé", "Montant"}, 3), FRap(Rapprochement) {
  setObjectName("FormAsRapDadsFinExe");
  BitBtnExtraire = BoutonDSN(this, "BitBtnExtraire", QStringLiteral("&Extraire"));
  // Relies on the base constructor adding the button row last. Index 2 places the button after
  // "&Ajouter" and "&Supprimer" and before the stretch; changing the order in the base class
  // changes this place.
  if (auto* boutons = qobject_cast<QHBoxLayout*>(layout()->itemAt(layout()->count() - 1)->layout())) boutons->insertWidget(2, BitBtnExtraire);
  connect(BitBtnExtraire, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Extraire(); }); });
}

// Colonne is set before each test, so that on a refusal it already names the cell to go to.
// FDatePerDeb1 and FDatePerFin1 come from the caller and must be set before the window is shown.
std::string TFormAsRapDadsFinExe::ControlerLigne(int Ligne, int& Colonne) const {
  TLigneFinExerciceDSN l;
  l.Compte = Cellule(Ligne, 0).toStdString();
  Colonne = 0;
  // Without an account the rule is asked straight away, so that its message about the account
  // comes before any complaint about the date.
  if (Trim(l.Compte).empty()) return ControlerLigneFinExerciceDSN(l, FDatePerDeb1, FDatePerFin1);
  Colonne = 1;
  // The date must be readable before the rule can compare it with the end part. An account with an
  // unreadable date stops here, on column 1, and its amount is not looked at.
  if (!TryStrToDate(Cellule(Ligne, 1).toStdString(), l.Date)) return "Date incorrecte !";
  const std::string message = ControlerLigneFinExerciceDSN(l, FDatePerDeb1, FDatePerFin1);
  if (!message.empty()) return message;
  Colonne = 3;
  Currency m;
  if (!LireMontant(Grille->item(Ligne, 3), m)) return "Montant incorrect !";
  return std::string();
}

void TFormAsRapDadsFinExe::Charger() {
  // The cell order must match the indexes used in ControlerLigne and Enregistrer: 0 account, 1
  // date, 2 label, 3 amount. A date of zero means none and gives an empty cell.
  for (const TLigneFinExerciceDSN& l : LireFinExerciceDSN())
    AjouterLigne({QDSN(l.Compte), l.Date > 0 ? QDSN(DateToStr(l.Date)) : QString(), QDSN(l.Libelle), MtDSN(l.Montant)});
}

// The results of the two conversions are not tested because Valider, which calls this, has already
// had each line accepted by ControlerLigne. Amounts are written as read from the cells, to the
// cent. An empty grid gives an empty list.
void TFormAsRapDadsFinExe::Enregistrer() {
  std::vector<TLigneFinExerciceDSN> lignes;
  for (int i = 0; i < Grille->rowCount(); ++i) {
    TLigneFinExerciceDSN l;
    l.Compte = Cellule(i, 0).toStdString();
    TryStrToDate(Cellule(i, 1).toStdString(), l.Date);
    l.Libelle = Cellule(i, 2).toStdString();
    LireMontant(Grille->item(i, 3), l.Montant);
    lignes.push_back(std::move(l));
  }
  EcrireFinExerciceDSN(lignes);
}

void TFormAsRapDadsFinExe::Extraire() {
  // Any answer but Yes leaves the grid and the stored lines as they are.
  if (KelMessageDlg::Afficher("Récupération des éléments de la comptabilité !", mtConfirmation, mbYesNo) != mrYes) return;
  TAttente attente("AttenteExtraction");
  attente.SetTexte("Chargement en cours");
  attente.SurTraitement = [this](TAttente*) { FRap.ExtraireEcriture(); };
  attente.Executer();
  // The grid is read again from the stored lines once the extraction has run. Changes not yet
  // posted go with the old rows, hence FModifie set back to false.
  FChargement = true;
  Grille->setRowCount(0);
  Charger();
  FChargement = false;
  FModifie = false;
  CalculerTotal();
}

// ---- Justifications ----------------------------------------------------------------------------------------------

TFormAsRapDadsJustif::TFormAsRapDadsJustif(QWidget* Parent)
    : TFormAsRapDadsGrille(Parent, QStringLiteral("Justifications"), {"Libellé", "Montant"}, 1) {
  setObjectName("FormAsRapDadsJustif");
}

// Only the amount can be refused. The label may be empty, and an empty amount counts as zero.
std::string TFormAsRapDadsJustif::ControlerLigne(int Ligne, int& Colonne) const {
  Colonne = 1;
  Currency m;
  return LireMontant(Grille->item(Ligne, 1), m) ? std::string() : "Montant incorrect !";
}

void TFormAsRapDadsJustif::Charger() {
  for (const TLigneJustifDSN& l : LireJustifDSN()) AjouterLigne({QDSN(l.Libelle), MtDSN(l.Montant)});
}

// Runs after ControlerLigne has accepted each amount, so LireMontant is not tested again. The list
// holds the whole grid, in the order shown.
void TFormAsRapDadsJustif::Enregistrer() {
  std::vector<TLigneJustifDSN> lignes;
  for (int i = 0; i < Grille->rowCount(); ++i) {
    TLigneJustifDSN l;
    l.Libelle = Cellule(i, 0).toStdString();
    LireMontant(Grille->item(i, 1), l.Montant);
    lignes.push_back(std::move(l));
  }
  EcrireJustifDSN(lignes);
}

// ---- Settings ----------------------------------------------------------------------------------------------------

TFormAsRapDadsParam::TFormAsRapDadsParam(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormAsRapDadsParam");
  setWindowTitle(QStringLiteral("Param. Rap. DSN"));
  auto* colonne = new QVBoxLayout(this);
  auto* groupe = new QGroupBox(QStringLiteral("Racines de Compte"), this);
  auto* g = new QVBoxLayout(groupe);
  MemoRacines = new QPlainTextEdit(groupe);
  MemoRacines->setObjectName("MemoRacines");
  g->addWidget(MemoRacines);
  colonne->addWidget(groupe);
  DBCheckBoxRDADSP_DECALAGE = new QCheckBox(QStringLiteral("Décalage de paie"), this);
  DBCheckBoxRDADSP_DECALAGE->setObjectName("DBCheckBoxRDADSP_DECALAGE");
  colonne->addWidget(DBCheckBoxRDADSP_DECALAGE);
  BitBtnFermer = BoutonDSN(this, "BitBtnFermer", QStringLiteral("&Fermer"));
  colonne->addWidget(BitBtnFermer, 0, Qt::AlignRight);
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
}

// The roots are stored with CRLF line ends while the editor works with LF: "641\r\n645" is shown
// as two lines. done makes the reverse change. Each showing reloads both settings from the
// dossier.
void TFormAsRapDadsParam::showEvent(QShowEvent* Event) {
  TKELForm::showEvent(Event);
  QString racines = QDSN(LireRacinesComptesDSN());
  racines.replace("\r\n", "\n");
  MemoRacines->setPlainText(racines);
  DBCheckBoxRDADSP_DECALAGE->setChecked(LireDecalagePaieDSN());
}

// There is no way to cancel: the roots are written however the window is closed. toPlainText gives
// bare LF, so the replacement cannot double a CR. The payroll setting is written only when the box
// differs from the stored value.
void TFormAsRapDadsParam::done(int Resultat) {
  QString racines = MemoRacines->toPlainText();
  racines.replace("\n", "\r\n");
  ExecuterActionFenetre([&] {
    EcrireRacinesComptesDSN(racines.toStdString());
    if (DBCheckBoxRDADSP_DECALAGE->isChecked() != LireDecalagePaieDSN()) EcrireDecalagePaieDSN(DBCheckBoxRDADSP_DECALAGE->isChecked());
  });
  TKELForm::done(Resultat);
}

// ---- Main window -------------------------------------------------------------------------------------------------

TFormAsRapDads::TFormAsRapDads(QWidget* Parent) : TKELForm(Parent), FRap(std::make_unique<TRapprochementDSN>()) {
  setObjectName("FormAsRapDads");
  setWindowTitle(QStringLiteral("Rapprochement DSN  / COMPTABILITE"));
  auto* colonne = new QVBoxLayout(this);
  auto* groupe = new QGroupBox(QStringLiteral("Rapprochement"), this);
  auto* g = new QGridLayout(groupe);
  const auto texte = [groupe](const QString& T, const char* Nom = "") {
    auto* l = new QLabel(T, groupe);
    if (*Nom) l->setObjectName(Nom);
    return l;
  };
  LabelExercice = texte(QString(), "LabelExercice");
  LabelDebut = texte(QString(), "LabelDebut");
  LabelFin = texte(QString(), "LabelFin");
  LabelMonnaieTotExe = LabelMontantDSN(groupe, "LabelMonnaieTotExe");
  LabelMonnaieFinExe = LabelMontantDSN(groupe, "LabelMonnaieFinExe");
  LabelMonnaieSoldeCivil = LabelMontantDSN(groupe, "LabelMonnaieSoldeCivil");
  LabelMonnaieEcart = LabelMontantDSN(groupe, "LabelMonnaieEcart");
  LabelMonnaieJustif = LabelMontantDSN(groupe, "LabelMonnaieJustif");
  LabelMonnaieEcartNonJustifie = LabelMontantDSN(groupe, "LabelMonnaieEcartNonJustifie");
  EditMonnaieDebExercice = new TEditMonnaieDSN(groupe);
  EditMonnaieDebExercice->setObjectName("EditMonnaieDebExercice");
  EditMonnaieDebExercice->setAlignment(Qt::AlignRight);
  EditMonnaieDebExercice->setToolTip(QStringLiteral("Appuyez sur F12 pour activer le mode calculatrice"));
  DBEditMonnaieRDADS_TOT_DADS = new TEditMonnaieDSN(groupe);
  DBEditMonnaieRDADS_TOT_DADS->setObjectName("DBEditMonnaieRDADS_TOT_DADS");
  DBEditMonnaieRDADS_TOT_DADS->setAlignment(Qt::AlignRight);
  LabelAideTotalDSN = new TContexte(groupe);
  LabelAideTotalDSN->setObjectName("LabelAideTotalDSN");
  LabelAideTotalDSN->setToolTip(QStringLiteral("Le montant renseigné dans la zone \"Total DSN\" sera repris sur les imprimés : \r\n"
                                               "2058C zone \"OB-Montant brut des salaires\"."));
  BitBtnDetailCompta = BoutonDSN(groupe, "BitBtnDetailCompta", QStringLiteral("..."));
  BitBtnDetailFin = BoutonDSN(groupe, "BitBtnDetailFin", QStringLiteral("..."));
  BitBtnDetailJustif = BoutonDSN(groupe, "BitBtnDetailJustif", QStringLiteral("..."));
  auto* totalDSN = new QHBoxLayout();
  totalDSN->addWidget(texte(QStringLiteral("Total DSN")));
  totalDSN->addWidget(LabelAideTotalDSN);
  totalDSN->addStretch();
  // l is the current row; the last widget placed on a row moves it on. The signs in column 0 show
  // the sum to the user: 100 000 for the exercise + 20 000 at the beginning - 25 000 at the end
  // gives 95 000 for the calendar year.
  int l = 0;
  g->addWidget(LabelExercice, l, 1);
  g->addWidget(LabelMonnaieTotExe, l, 2);
  g->addWidget(BitBtnDetailCompta, l++, 3);
  g->addWidget(texte("+"), l, 0);
  g->addWidget(LabelDebut, l, 1);
  g->addWidget(EditMonnaieDebExercice, l++, 2);
  g->addWidget(texte("-"), l, 0);
  g->addWidget(LabelFin, l, 1);
  g->addWidget(LabelMonnaieFinExe, l, 2);
  g->addWidget(BitBtnDetailFin, l++, 3);
  g->addWidget(texte(QStringLiteral("Total des soldes de l'année civile")), l, 1);
  g->addWidget(LabelMonnaieSoldeCivil, l++, 2);
  g->addLayout(totalDSN, l, 1);
  g->addWidget(DBEditMonnaieRDADS_TOT_DADS, l++, 2);
  g->addWidget(texte(QStringLiteral("Ecart")), l, 1);
  g->addWidget(LabelMonnaieEcart, l++, 2);
  g->addWidget(texte(QStringLiteral("Justification")), l, 1);
  g->addWidget(LabelMonnaieJustif, l, 2);
  g->addWidget(BitBtnDetailJustif, l++, 3);
  g->addWidget(texte(QStringLiteral("Ecart non justifié")), l, 1);
  g->addWidget(LabelMonnaieEcartNonJustifie, l++, 2);
  colonne->addWidget(groupe);

  // The document of the reconciliation: RAP_DADS's link, saved by statement (the row is only edited for the menu).
  TLienDocumentFiche lien;
  lien.Table = [this]() -> TMemTable* { return TableRapDads(); };
  lien.ChampDocument = "DAA_ID";
  lien.ChampInclus = "DOC_INCLUS_DA";
  lien.Origine = "DAZ-RapDADS";
  lien.Cle = [this] { return FRap->Code(); };
  // The row is put in edition so that the menu can set its fields. With no row in RAP_DADS the
  // table is null and nothing is edited.
  lien.EnEdition = [this] {
    if (TKELTable* t = TableRapDads(); t != nullptr && t->State() == dsBrowse) t->Edit();
  };
  lien.ApresChangement = [this] { EnregistrerDocument(); };
  DocumentGED = new TMenuGEDFiche(this, "RRDA", std::move(lien));
  DocumentGED->MenuItemSupprimerLien->setText(QStringLiteral("Supprimer le lien avec le document"));
  // EnregistrerDocument is reached from here and from ApresChangement. If both run for one action,
  // the first cancels the edition and the second finds nothing to save.
  connect(DocumentGED->MenuItemAjouterDA, &QAction::triggered, this, [this] { ExecuterActionFenetre([this] { EnregistrerDocument(); }); });

  auto* boutons = new QHBoxLayout();
  BitBtnParametre = BoutonDSN(this, "BitBtnParametre", QStringLiteral("&Paramètres..."));
  BitBtnEdition = BoutonDSN(this, "BitBtnEdition", QStringLiteral("&Edition"));
  BitBtnFermer = BoutonDSN(this, "BitBtnFermer", QStringLiteral("&Fermer"));
  boutons->addWidget(BitBtnParametre);
  boutons->addWidget(BitBtnEdition);
  boutons->addWidget(DocumentGED->Bouton);
  boutons->addStretch();
  boutons->addWidget(BitBtnFermer);
  colonne->addLayout(boutons);

  connect(BitBtnParametre, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { BitBtnParametreClick(); }); });
  connect(BitBtnEdition, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { BitBtnEditionClick(); }); });
  connect(BitBtnDetailCompta, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { BitBtnDetailComptaClick(); }); });
  connect(BitBtnDetailFin, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { BitBtnDetailFinClick(); }); });
  connect(BitBtnDetailJustif, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { BitBtnDetailJustifClick(); }); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  // Enter and leaving share one handler. After Enter the edit shows the stored amount again, so
  // leaving it afterwards finds no change.
  EditMonnaieDebExercice->SurQuitter = EditMonnaieDebExercice->SurEntree = [this] { EditMonnaieDebExerciceExit(); };
  // Enter stores the total but does not write the extra-accounting values;
  // DBEditMonnaieRDADS_TOT_DADSExit does that when the edit is left.
  DBEditMonnaieRDADS_TOT_DADS->SurEntree = [this] {
    if (MontantChange(DBEditMonnaieRDADS_TOT_DADS->Montant(), FRap->TotalDSN())) FRap->EcrireTotalDSN(DBEditMonnaieRDADS_TOT_DADS->Montant());
    AfficherMontants();
  };
  DBEditMonnaieRDADS_TOT_DADS->SurQuitter = [this] { DBEditMonnaieRDADS_TOT_DADSExit(); };
  // The shortcut opens the beginning amount from either edit, including from "Total DSN" while the
  // beginning amount is disabled and cannot have the focus itself.
  EditMonnaieDebExercice->SurCtrlCalculatrice = DBEditMonnaieRDADS_TOT_DADS->SurCtrlCalculatrice = [this] {
    EditMonnaieDebExercice->SetEnabled(true);
  };
  resize(640, 360);
}

// The handlers use FRap, a member destroyed before the QWidget base deletes the child edits. A
// focus event arriving in between would call into an object already gone.
TFormAsRapDads::~TFormAsRapDads() {
  // The focus leaves the edits while the dialog is taken down: nothing is written by then.
  for (TEditMonnaieDSN* e : {EditMonnaieDebExercice, DBEditMonnaieRDADS_TOT_DADS}) e->SurEntree = e->SurQuitter = e->SurCtrlCalculatrice = nullptr;
}

void TFormAsRapDads::keyPressEvent(QKeyEvent* Event) {
  // Ctrl with the calculator key opens the beginning amount to typing even without beginning part.
  if (TEditMonnaieDSN::ToucheCtrlCalculatrice(Event)) {
    EditMonnaieDebExercice->SetEnabled(true);
    return;
  }
  TKELForm::keyPressEvent(Event);
}

void TFormAsRapDads::AfficherFeuille() {
  const std::filesystem::path fichier = std::filesystem::path(RepDossierCompta()) / (CodeDossierEnCours() + "_ROREVUV.csv");
  // The import comes before the refresh so that the figures take it in. The file is named after
  // the dossier: code ABC gives ABC_ROREVUV.csv. With the error code, a path that cannot be
  // examined counts as absent instead of throwing.
  std::error_code e;
  if (std::filesystem::exists(fichier, e)) ImporterORIsPaie();
  ActualiserRapprochement();
  ExecuterModal(*this);
}

void TFormAsRapDads::ActualiserRapprochement() {
  // The end part's lines read from the books on first need, under the wait window.
  FRap->CalculerPeriodes();
  // PartieFin depends on the periods computed just before. The books are read only when no line is
  // stored, so typed or corrected lines are not replaced; once the user has deleted them all, the
  // next refresh extracts again.
  if (FRap->Periodes().PartieFin() && KELBdd::CompterNbEnregRequete("DB_D_REVISION", "SELECT RDADS_FE_MT FROM RAP_DADS_FIN_EXERCICE") == 0) {
    TAttente attente("AttenteExtraction");
    attente.SetTexte("Chargement en cours");
    attente.SurTraitement = [this](TAttente*) { FRap->ExtraireEcriture(); };
    attente.Executer();
  }
  // Must follow the extraction, so that the end-of-exercise lines are there when the amounts are
  // computed.
  FRap->ActualiserRapprochement();
  setWindowTitle(QDSN("Rapprochement DSN / COMPTABILITE au " + DateToStr(DateRevision())));
  const TPeriodesDSN& p = FRap->Periodes();
  LabelExercice->setText(QDSN("Total des soldes en comptabilité " + DatesDSN(p.Debut, p.Fin)));
  LabelDebut->setText(QDSN("Rémunération début " + (p.PartieDebut() ? DatesDSN(p.DatePerDeb, p.DatePerFin) : std::string())));
  LabelFin->setText(QDSN("Rémunération fin " + (p.PartieFin() ? DatesDSN(p.DatePerDeb1, p.DatePerFin1) : std::string())));
  // Sets the edit back to what the periods say: a beginning amount opened with the shortcut is
  // closed again by a refresh when there is no beginning part.
  EditMonnaieDebExercice->SetEnabled(p.PartieDebut());
  LabelMonnaieFinExe->setEnabled(p.PartieFin());
  BitBtnDetailFin->setEnabled(p.PartieFin());
  AfficherMontants();
}

void TFormAsRapDads::CalculerEcarts() {
  FRap->CalculerEcarts();
  AfficherMontants();
}

// Overwrites both edits with the stored amounts, so a typed amount must be stored before this is
// called or it is lost.
void TFormAsRapDads::AfficherMontants() {
  LabelMonnaieTotExe->SetMontant(FRap->TotalExe());
  EditMonnaieDebExercice->SetMontant(FRap->RemunerationDebut());
  LabelMonnaieFinExe->SetMontant(FRap->RemunerationFin());
  LabelMonnaieSoldeCivil->SetMontant(FRap->SoldeAnneeCivile());
  DBEditMonnaieRDADS_TOT_DADS->SetMontant(FRap->TotalDSN());
  LabelMonnaieEcart->SetMontant(FRap->Ecart());
  LabelMonnaieJustif->SetMontant(FRap->Justification());
  LabelMonnaieEcartNonJustifie->SetMontant(FRap->EcartNonJustifie());
}

void TFormAsRapDads::EditMonnaieDebExerciceExit() {
  if (MontantChange(EditMonnaieDebExercice->Montant(), FRap->RemunerationDebut())) FRap->EcrireRemunerationDebut(EditMonnaieDebExercice->Montant());
  AfficherMontants();
}

// The extra-accounting values are written on each exit, even with the total unchanged. The second
// argument compares dates: an exercise ending on 31/12 with a revision date of 31/12 gives true,
// with a revision date of 31/01 following it gives false.
void TFormAsRapDads::DBEditMonnaieRDADS_TOT_DADSExit() {
  if (MontantChange(DBEditMonnaieRDADS_TOT_DADS->Montant(), FRap->TotalDSN())) FRap->EcrireTotalDSN(DBEditMonnaieRDADS_TOT_DADS->Montant());
  // The window is not the automatic generation: the control rows stay as they are.
  FRap->EcrireExtraComptables(false, FinExercice() >= DateRevision());
  AfficherMontants();
}

// A full refresh rather than CalculerEcarts, because the roots and the payroll setting act on the
// balances themselves and not just on the gaps.
void TFormAsRapDads::BitBtnParametreClick() {
  TFormAsRapDadsParam f(this);
  ExecuterModal(f);
  ActualiserRapprochement();
}

void TFormAsRapDads::BitBtnEditionClick() { PrevisualiserRapprochementDSN(this); }

// The detail is read-only, so nothing is computed again after it.
void TFormAsRapDads::BitBtnDetailComptaClick() {
  TFormAsRapDadsTotExe f(*FRap, this);
  f.AfficherFeuille();
}

// The dates go in before AfficherFeuille because the line checks use them. The gaps are computed
// again however the window was closed, since its lines are written while it is open.
void TFormAsRapDads::BitBtnDetailFinClick() {
  TFormAsRapDadsFinExe f(*FRap, this);
  f.FDatePerDeb1 = FRap->Periodes().DatePerDeb1;
  f.FDatePerFin1 = FRap->Periodes().DatePerFin1;
  f.AfficherFeuille();
  CalculerEcarts();
}

void TFormAsRapDads::BitBtnDetailJustifClick() {
  TFormAsRapDadsJustif f(this);
  f.AfficherFeuille();
  CalculerEcarts();
}

TKELTable* TFormAsRapDads::TableRapDads() {
  if (!FTableRapDads) FTableRapDads = KELBdd::CreerTable("DB_D_REVISION", "RAP_DADS", "", false, mcComplet);
  // A row in edition is returned as it is: reopening the table would lose the fields the menu has
  // just set.
  if (FTableRapDads->State() == dsEdit) return FTableRapDads.get();
  // Otherwise the table is reopened, since EnregistrerDocument writes through FRap and not through
  // this table, whose row may be out of date.
  if (FTableRapDads->Active()) FTableRapDads->Close();
  FTableRapDads->Open();
  FTableRapDads->First();
  return FTableRapDads->IsEmpty() ? nullptr : FTableRapDads.get();
}

// Does nothing unless the menu has put the row in edition. A null DAA_ID becomes -1 and a null
// DOC_INCLUS_DA becomes false.
void TFormAsRapDads::EnregistrerDocument() {
  if (!FTableRapDads || FTableRapDads->State() != dsEdit) return;
  const TField& doc = FTableRapDads->FieldByName("DAA_ID");
  const int32_t daa = doc.IsNull() ? -1 : doc.AsInteger();
  const TField& inclus = FTableRapDads->FieldByName("DOC_INCLUS_DA");
  const bool da = !inclus.IsNull() && inclus.AsBoolean();
  // Both values are copied before Cancel, which discards the edited fields. The row is never
  // posted from here; EcrireDocument does the writing, and leaving the edit state lets the next
  // TableRapDads read the row afresh.
  FTableRapDads->Cancel();
  FRap->EcrireDocument(daa, da);
}

}  // namespace kel
