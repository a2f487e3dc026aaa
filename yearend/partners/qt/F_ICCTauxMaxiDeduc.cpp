// The firm's maximum deductible rates (see F_ICCTauxMaxiDeduc.h).
#include "yearend/partners/qt/F_ICCTauxMaxiDeduc.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "yearend/partners/interest/ICCParametres.h"
#include "yearend/partners/qt/OutilsAssociesQt.h"

namespace kel {

TFormICCTauxMaxiDeduc::TFormICCTauxMaxiDeduc(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormICCTauxMaxiDeduc");
  setWindowTitle(QString::fromUtf8("Taux maxi de déductibilité"));
  auto* titre = new QLabel(QString::fromUtf8("Paramétrage commun à tous les dossiers"), this);
  titre->setObjectName("LabelCommun");
  Grille = new QTableWidget(0, 2, this);
  Grille->setObjectName("DBGridTaux");
  Grille->setHorizontalHeaderLabels({"Date", "Taux "});
  Grille->verticalHeader()->setVisible(false);
  Grille->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  // itemChanged fires for cells filled by code as well as for typed ones; FChargement is what lets
  // TauxModifie tell them apart.
  connect(Grille, &QTableWidget::itemChanged, this,
          [this](QTableWidgetItem* Item) { ExecuterActionFenetre([this, Item] { TauxModifie(Item); }); });
  // Leaving the row being inserted without a rate drops it.
  connect(Grille, &QTableWidget::currentCellChanged, this, [this](int Ligne, int, int, int) {
    if (FLigneNouvelle >= 0 && Ligne != FLigneNouvelle) AbandonnerLigneNouvelle();
  });
  // The key presses sent to the grid pass through eventFilter first, which is how Insert and Down
  // open a row.
  Grille->installEventFilter(this);
  BitBtnAjouter = associesqt::Bouton(this, "BitBtnAjouter", "&Ajouter");
  connect(BitBtnAjouter, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { Ajouter(); }); });
  BitBtnFermer = associesqt::Bouton(this, "BitBtnFermer", "&Fermer");
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { close(); });
  auto* boutons = new QHBoxLayout;
  boutons->addWidget(BitBtnAjouter);
  boutons->addStretch();
  boutons->addWidget(BitBtnFermer);
  auto* l = new QVBoxLayout(this);
  l->addWidget(titre);
  l->addWidget(Grille, 1);
  l->addLayout(boutons);
  resize(320, 420);
  ApresCreation();
}

TFormICCTauxMaxiDeduc::~TFormICCTauxMaxiDeduc() = default;

void TFormICCTauxMaxiDeduc::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  ExecuterActionFenetre([this] { Charger(); });
}

// Rebuilds the grid and the state kept beside it. FOrdres[r] and FDates[r] belong to grid row r,
// so a change to the rows must keep the three in step. A row still pending is dropped with the
// others.
void TFormICCTauxMaxiDeduc::Charger() {
  FChargement = true;
  FLigneNouvelle = -1;
  Grille->setRowCount(0);
  FOrdres.clear();
  FDates.clear();
  DerniereDate = 0;
  DernierTaux = Currency();
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
           "DB_C_REVISION",
           "SELECT ICC_TMD_ORD, ICC_TMD_DATE, ICC_TMD_TAUX FROM ICC_TAUXDEDMAX ORDER BY ICC_TMD_DATE, ICC_TMD_ORD");
       !q->Eof(); q->Next()) {
    // A null date becomes 0 and the time of day is cut off: 36922.75 gives 36922.
    const TDateTime date = q->FieldByName("ICC_TMD_DATE").IsNull() ? 0 : std::floor(q->FieldByName("ICC_TMD_DATE").AsDateTime());
    const Currency taux =
        q->FieldByName("ICC_TMD_TAUX").IsNull() ? Currency() : Currency::DepuisDouble(q->FieldByName("ICC_TMD_TAUX").AsFloat());
    const int r = Grille->rowCount();
    Grille->insertRow(r);
    auto* mois = new QTableWidgetItem(QString::fromStdString(LibelleMoisTauxICC(date)));
    // Without ItemIsEditable the month cannot be typed over; the rate cell keeps the default flags
    // and can.
    mois->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    Grille->setItem(r, 0, mois);
    auto* t = new QTableWidgetItem(QString::fromStdString(KELFormater::Nombre(taux, ktcMonnetaire)));
    t->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Grille->setItem(r, 1, t);
    FOrdres.push_back(q->FieldByName("ICC_TMD_ORD").AsInteger());
    FDates.push_back(date);
    // Overwritten on each turn: as the query sorts by date, the loop ends with the date and rate
    // of the latest month, which Ajouter starts from.
    DerniereDate = date;
    DernierTaux = taux;
  }
  // The last month current.
  if (Grille->rowCount() > 0) Grille->setCurrentCell(Grille->rowCount() - 1, 1);
  FChargement = false;
}

// Opens a row on screen alone; nothing reaches the base until TauxModifie accepts a rate for it.
// One row at a time can be pending, so a second call does nothing.
void TFormICCTauxMaxiDeduc::InsererLigne() {
  if (FLigneNouvelle >= 0) return;
  const int courante = Grille->currentRow();
  // No current row, or one without an entry in FDates, gives 0, the same start as an empty table.
  DerniereDate = courante >= 0 && static_cast<size_t>(courante) < FDates.size() ? FDates[static_cast<size_t>(courante)] : 0;
  FDateNouvelle = DateTauxSuivant(DerniereDate);
  // The setItem calls below emit itemChanged; the flag keeps TauxModifie from taking them for
  // typed rates.
  FChargement = true;
  const int r = Grille->rowCount();
  Grille->insertRow(r);
  auto* mois = new QTableWidgetItem(QString::fromStdString(LibelleMoisTauxICC(FDateNouvelle)));
  mois->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  Grille->setItem(r, 0, mois);
  auto* t = new QTableWidgetItem;
  t->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Grille->setItem(r, 1, t);
  FChargement = false;
  Grille->setCurrentCell(r, 1);
  // Set once the current cell is already r, so the move to the new row finds no pending row to
  // drop.
  FLigneNouvelle = r;
  Grille->editItem(t);
}

// FLigneNouvelle is cleared before removeRow, because the removal can move the current cell and
// call this method again through currentCellChanged; the second call would otherwise find the row
// still pending.
void TFormICCTauxMaxiDeduc::AbandonnerLigneNouvelle() {
  const int r = FLigneNouvelle;
  FLigneNouvelle = -1;
  if (r >= 0 && r < Grille->rowCount()) Grille->removeRow(r);
}

bool TFormICCTauxMaxiDeduc::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == Grille && Event->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(Event)->key();
    // With 5 rows this holds on row 4. On an empty table currentRow is -1 and so is rowCount - 1.
    const bool derniere = Grille->currentRow() == Grille->rowCount() - 1;
    if (FLigneNouvelle < 0 && (k == Qt::Key_Insert || (k == Qt::Key_Down && (derniere || Grille->rowCount() == 0)))) {
      ExecuterActionFenetre([this] { InsererLigne(); });
      // The key is consumed here, so the table does not also move its current cell.
      return true;
    }
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

// The test on DernierTaux also covers the empty table, where Charger leaves it at 0. The insert
// gives no ICC_TMD_ORD; Charger reads it back with the new row, then makes the last row current.
void TFormICCTauxMaxiDeduc::Ajouter() {
  if (DernierTaux == Currency()) return;
  KELBdd::ExecuterSQL("DB_C_REVISION",
                      Format("INSERT INTO ICC_TAUXDEDMAX (ICC_TMD_DATE, ICC_TMD_TAUX) VALUES (%s, %s)",
                             KELValSQLJet::Instance().LaDate(DateTauxSuivant(DerniereDate)), KELValSQL::Monnaie(DernierTaux)));
  Charger();
}

// Handles a typed rate in two cases: the pending row is inserted, a stored row is updated. Either
// way the cell is then rewritten, under FChargement so that setText does not call this method
// again.
void TFormICCTauxMaxiDeduc::TauxModifie(QTableWidgetItem* Item) {
  if (FChargement || Item == nullptr || Item->column() != 1) return;
  const size_t r = static_cast<size_t>(Item->row());
  std::string texte = Trim(Item->text().toStdString());
  // Either decimal separator is accepted: "4.58" is read as "4,58".
  for (char& c : texte)
    if (c == '.') c = ',';
  Currency taux;
  if (Item->row() == FLigneNouvelle) {
    // The new month is stored with its first rate other than 0; without one it stays pending until left.
    if (!TryStrToCurr(texte, taux) || taux == Currency()) {
      FChargement = true;
      Item->setText(QString());
      FChargement = false;
      return;
    }
    // From here the row counts as an ordinary one, and leaving it no longer removes it.
    FLigneNouvelle = -1;
    const int32_t ordre = KELBdd::ExecuterSQLInsert(
        "DB_C_REVISION", Format("INSERT INTO ICC_TAUXDEDMAX (ICC_TMD_DATE, ICC_TMD_TAUX) VALUES (%s, %s)",
                                KELValSQLJet::Instance().LaDate(FDateNouvelle), KELValSQL::Monnaie(taux)),
        true);
    // The pending row sits at the bottom of the grid, so appending keeps the indexes aligned:
    // after 3 stored rows it is row 3 and its key becomes FOrdres[3]. Its place by date comes with
    // the next Charger.
    FOrdres.push_back(ordre);
    FDates.push_back(FDateNouvelle);
    DerniereDate = FDateNouvelle;
    DernierTaux = taux;
    FChargement = true;
    Item->setText(QString::fromStdString(KELFormater::Nombre(taux, ktcMonnetaire)));
    FChargement = false;
    return;
  }
  // A rate of 0, or no rate, is not stored: the row keeps its rate.
  if (TryStrToCurr(texte, taux) && taux != Currency() && r < FOrdres.size()) {
    KELBdd::ExecuterSQL("DB_C_REVISION", Format("UPDATE ICC_TAUXDEDMAX SET ICC_TMD_TAUX = %s WHERE ICC_TMD_ORD = %d",
                                                KELValSQL::Monnaie(taux), FOrdres[r]));
    // Ajouter copies DernierTaux, so a new rate on the last row has to reach it; a change to an
    // earlier row does not.
    if (r + 1 == FOrdres.size()) DernierTaux = taux;
  }
  // The cell is filled from the base, not from the typed text: with 4,58 stored, typing "abc" or
  // "0" skips the update and brings 4,58 back, while an accepted rate returns in its display
  // format.
  const Currency stocke = r < FOrdres.size() ? KELBdd::RecupererValeurChampCurr("DB_C_REVISION", "ICC_TAUXDEDMAX", "ICC_TMD_ORD",
                                                                                FOrdres[r], "ICC_TMD_TAUX")
                                             : Currency();
  FChargement = true;
  Item->setText(QString::fromStdString(KELFormater::Nombre(stocke, ktcMonnetaire)));
  FChargement = false;
}

}  // namespace kel
