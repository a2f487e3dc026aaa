// The generation window of the subscriptions and spreadings (see F_AboRepart_GenEcr.h).
#include "yearend/spreadings/qt/F_AboRepart_GenEcr.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <set>
#include <tuple>

#include "assets/yearend/OutilsCloture.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KELFormater.h"
#include "foundation/startup/U_UtilsDivers.h"
#include "yearend/spreadings/qt/OutilsAboRepartQt.h"

namespace kel {

using namespace aborepartqt;

// Shows the due-date lines in a grid and turns clicks, ticks and keys into calls on the inherited
// generation logic. Preparer sets the controls for the mode, loads the lines and fills the grid;
// AfficherFeuille then runs the modal loop. RemplirGrille copies the filtered lines into
// FAffichees, sorts them and builds one row per element, so a grid row number is also an index
// into FAffichees. Ticks go to the working table through Cocher, keyed by ArdCode, and the grid is
// then rebuilt from that table. FRemplissage marks a rebuild in progress, so that the cell changes
// it causes aren't taken for user ticks.
QColor TFormAboRepart_GenEcr::CouleurValidee() { return CouleurQt(CouleurOrange()); }

TFormAboRepart_GenEcr::TFormAboRepart_GenEcr(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormAboRepart_GenEcr");
  resize(900, 480);
  DBAdvGridGenEcr = new QTableWidget(0, NbColonnes, this);
  DBAdvGridGenEcr->setObjectName("DBAdvGridGenEcr");
  // The titles follow the order of TColonne, one per value up to NbColonnes; a column added to the
  // enum needs its title at the same position.
  DBAdvGridGenEcr->setHorizontalHeaderLabels({"", " ", "Code", QString::fromUtf8("Libellé de l'écriture"), "Date Ech.",
                                              "Montant", "Date gen.", "Collab.", "Ecr", "", ""});
  DBAdvGridGenEcr->setColumnHidden(colColVal, true);
  DBAdvGridGenEcr->setColumnHidden(colArdCode, true);
  DBAdvGridGenEcr->setColumnWidth(colIndicateur, 12);
  DBAdvGridGenEcr->setColumnWidth(colGen, 22);
  DBAdvGridGenEcr->setColumnWidth(colEcr, 30);
  DBAdvGridGenEcr->verticalHeader()->setVisible(false);
  DBAdvGridGenEcr->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBAdvGridGenEcr->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBAdvGridGenEcr->installEventFilter(this);
  BitBtnEcriture = Bouton(this, "BitBtnEcriture", "&Gen. écriture...");
  XPBitBtnSelectTous = Bouton(this, "XPBitBtnSelectTous", "Sé&lect. tous");
  XPBitBtnDeselectTous = Bouton(this, "XPBitBtnDeselectTous", "&Désélect. tous");
  CheckBoxEcrTrans = new QCheckBox(QString::fromUtf8("Afficher les écritures générées"), this);
  CheckBoxEcrTrans->setObjectName("CheckBoxEcrTrans");
  XPBitBtnEcriture = Bouton(this, "XPBitBtnEcriture", "E&criture...");
  BitBtnVisuEcr = Bouton(this, "BitBtnVisuEcr", "&Visu. écr...");
  BitBtnVisuEcr->setToolTip(QString::fromUtf8("Visualiser l'écriture créée par l'assistant"));
  BitBtnSupprimerEcriture = Bouton(this, "BitBtnSupprimerEcriture", "S&uppr. écr.");
  BitBtnSupprimerEcriture->setToolTip(QString::fromUtf8("Supprimer l'écriture créée par l'assistant"));
  XPBitBtnFermer = Bouton(this, "XPBitBtnFermer", "&Fermer");
  ShapeEcritureN = new QLabel(this);
  ShapeEcritureN->setObjectName("ShapeEcritureN");
  ShapeEcritureN->setFixedSize(14, 14);
  ShapeEcritureN->setStyleSheet(QString("background-color: %1; border: 1px solid gray;").arg(CouleurValidee().name()));
  // With this policy the grid's own actions form its context menu, so the addAction calls below
  // are all the menu needs.
  DBAdvGridGenEcr->setContextMenuPolicy(Qt::ActionsContextMenu);
  MenuItemSel = new QAction("Sélectionner tous", this);
  MenuItemDes = new QAction("Désélectionner tous", this);
  MenuItemVisu = new QAction("Visu écriture", this);
  MenuItemSel->setText(QString::fromUtf8("Sélectionner tous"));
  MenuItemDes->setText(QString::fromUtf8("Désélectionner tous"));
  for (QAction* a : {MenuItemSel, MenuItemDes, MenuItemVisu}) DBAdvGridGenEcr->addAction(a);

  // The connections below copy this lambda, since it is local to the constructor and the slots run
  // long after it has returned.
  const auto tous = [this](bool Coche) {
    Executer([this, Coche] {
      CocherTous(Coche);
      RemplirGrille();
    });
  };
  connect(XPBitBtnSelectTous, &QPushButton::clicked, this, [tous] { tous(true); });
  connect(MenuItemSel, &QAction::triggered, this, [tous] { tous(true); });
  connect(XPBitBtnDeselectTous, &QPushButton::clicked, this, [tous] { tous(false); });
  connect(MenuItemDes, &QAction::triggered, this, [tous] { tous(false); });
  connect(CheckBoxEcrTrans, &QCheckBox::toggled, this, [this] { RemplirGrille(); });
  connect(BitBtnEcriture, &QPushButton::clicked, this, [this] { Executer([this] { Generer(); }); });
  connect(XPBitBtnEcriture, &QPushButton::clicked, this, [this] { Executer([this] { EcritureSituation(); }); });
  connect(BitBtnSupprimerEcriture, &QPushButton::clicked, this, [this] { Executer([this] { SupprimerSituation(); }); });
  // The qualified name is required: this class declares its own EcritureSituation, which returns
  // nothing and hides the inherited one that gives the entry's code.
  connect(BitBtnVisuEcr, &QPushButton::clicked, this, [this] { Executer([this] { VisualiserEcritureORI(TAboRepartGeneration::EcritureSituation()); }); });
  connect(MenuItemVisu, &QAction::triggered, this, [this] { Executer([this] { VisuEcritureLigne(); }); });
  connect(DBAdvGridGenEcr, &QTableWidget::cellDoubleClicked, this, [this](int, int Colonne) {
    if (Colonne == colEcr) Executer([this] { VisuEcritureLigne(); });
  });
  // itemChanged also fires for changes made by code, on any column. What remains after the filter
  // is a change of the tick cell outside a refill.
  connect(DBAdvGridGenEcr, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* Item) {
    if (FRemplissage || Item->column() != colGen) return;
    const int r = Item->row();
    // The line's code is captured rather than its row, because by the time the deferred call runs
    // a refill may have put another line on that row.
    if (r < 0 || r >= static_cast<int>(FAffichees.size())) return;
    // Handled once the grid is done with the cell: the grid's cells are made afresh.
    const int32_t ard = FAffichees[r].ArdCode;
    const bool coche = Item->checkState() == Qt::Checked;
    // RemplirGrille deletes the items, including the one whose signal is still being delivered
    // here, hence the zero timer. With this as context object, the call is dropped if the window
    // is destroyed first.
    QTimer::singleShot(0, this, [this, ard, coche] {
      Executer([this, ard, coche] {
        Cocher(ard, coche);
        RemplirGrille();
      });
    });
  });
  connect(XPBitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  connect(DBAdvGridGenEcr->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { Executer([this, c] { Trier(c); }); });

  auto* legende = new QHBoxLayout;
  legende->addWidget(ShapeEcritureN);
  legende->addWidget(new QLabel(QString::fromUtf8("Ecritures validées"), this));
  legende->addStretch();
  legende->addWidget(CheckBoxEcrTrans);
  auto* boutons = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{BitBtnEcriture, XPBitBtnSelectTous, XPBitBtnDeselectTous, XPBitBtnEcriture,
                                                     BitBtnVisuEcr, BitBtnSupprimerEcriture})
    boutons->addWidget(w);
  boutons->addStretch();
  boutons->addWidget(XPBitBtnFermer);
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(DBAdvGridGenEcr, 1);
  principal->addLayout(legende);
  principal->addLayout(boutons);
  ApresCreation();
}

// Year-end mode hides the tick column and the selection controls and shows the three buttons of
// its single entry; the other modes do the reverse. The label width depends on the mode too, so it
// is computed again at the end.
void TFormAboRepart_GenEcr::AfficherControlesMode() {
  const bool situation = FSituation;
  for (QWidget* w : std::initializer_list<QWidget*>{XPBitBtnEcriture, BitBtnVisuEcr, BitBtnSupprimerEcriture}) w->setVisible(situation);
  for (QWidget* w : std::initializer_list<QWidget*>{XPBitBtnSelectTous, XPBitBtnDeselectTous, CheckBoxEcrTrans, BitBtnEcriture})
    w->setVisible(!situation);
  DBAdvGridGenEcr->setColumnHidden(colGen, situation);
  MenuItemSel->setEnabled(!situation);
  MenuItemDes->setEnabled(!situation);
  AjusterLibelle();
}

// FSituation must already hold the mode, as it is read before the lines are loaded. When no line
// is found the user is informed and the method returns false before the grid is filled.
bool TFormAboRepart_GenEcr::Preparer(const std::string& Code) {
  AfficherControlesMode();
  CodeAbonnementRepartition = Code;
  const int32_t n = ChargerLignesAGenerer(Code);
  setWindowTitle(QString::fromStdString(Titre()));
  {
    // Without the blocker, setChecked would emit toggled and refill the grid in the middle of the
    // preparation; the one refill wanted comes further down.
    const QSignalBlocker bloque(CheckBoxEcrTrans);
    // The box is hidden in year-end mode, but RemplirGrille still passes its state to the filter,
    // so it has to be set here.
    if (FSituation) CheckBoxEcrTrans->setChecked(true);
  }
  if (n == 0) {
    Informer("Aucune écriture n'est présente sur N et N+1 !");
    return false;
  }
  if (!FSituation) {
    const TEtatCommandes etat = EtatCommandes();
    const QSignalBlocker bloque(CheckBoxEcrTrans);
    CheckBoxEcrTrans->setChecked(etat.ToutesGenerees);
    CheckBoxEcrTrans->setEnabled(etat.UneAGenerer);
    BitBtnEcriture->setEnabled(etat.UneNonValidee);
  }
  RemplirGrille();
  ActiverBoutonsSituation();
  return true;
}

// True means that the window was shown, whatever button closed it; the modal result is not passed
// on.
bool TFormAboRepart_GenEcr::AfficherFeuille(const std::string& Code) {
  if (!Preparer(Code)) return false;
  ExecuterModal(*this);
  return true;
}

void TFormAboRepart_GenEcr::ActiverBoutonsSituation() {
  const bool existe = FSituation && TAboRepartGeneration::EcritureSituation() >= 0;
  BitBtnVisuEcr->setEnabled(existe);
  BitBtnSupprimerEcriture->setEnabled(existe);
}

void TFormAboRepart_GenEcr::RemplirGrille() {
  FAffichees = LignesAffichees(CheckBoxEcrTrans->isChecked());
  if (Colonne >= colCode) {
    // The key pairs a text with a number and each column fills just one of them, so one comparison
    // serves both kinds: an amount of 12.5 gives ("", 12.5), a label gives (label, 0).
    const auto cle = [this](const TLigneAGenererAbo& l) -> std::tuple<std::string, double> {
      switch (Colonne) {
        // The "Code" title orders by the due-date line.
        case colCode: return {std::string(), static_cast<double>(l.ArdCode)};
        case colLib: return {l.Lib, 0.0};
        case colDate: return {std::string(), l.Date};
        case colMontant: return {std::string(), l.Montant.EnDouble()};
        case colDateGen: return {std::string(), l.DateGen};
        default: return {l.ColGen, 0.0};
      }
    };
    // Ascending (SensTri) or descending, the first click on a column descending.
    std::stable_sort(FAffichees.begin(), FAffichees.end(), [this, cle](const TLigneAGenererAbo& a, const TLigneAGenererAbo& b) {
      // Descending order swaps the operands instead of negating the result: a negated "less than"
      // would be true for equal keys, which std::stable_sort forbids. Lines with equal keys keep
      // the order of LignesAffichees in both directions.
      return SensTri ? cle(a) < cle(b) : cle(b) < cle(a);
    });
  }
  FRemplissage = true;
  QTableWidget& g = *DBAdvGridGenEcr;
  // Read before the rows are removed, since emptying the grid loses the current cell.
  const int courante = g.currentRow();
  g.setRowCount(0);
  for (const TLigneAGenererAbo& l : FAffichees) {
    const int r = g.rowCount();
    g.insertRow(r);
    const auto cellule = [&g, r, &l](int c, const std::string& Texte) {
      auto* item = new QTableWidgetItem(QString::fromStdString(Texte));
      if (c == colMontant) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // A validated line gets the background colour even when its amount is zero; the red text is
      // for zero amounts on lines not validated.
      if (!l.ColVal.empty()) item->setBackground(CouleurValidee());
      else if (l.Montant == Currency()) item->setForeground(Qt::red);
      g.setItem(r, c, item);
      return item;
    };
    cellule(colIndicateur, "");
    QTableWidgetItem* coche = cellule(colGen, "");
    coche->setFlags((coche->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
    // A disabled cell ignores clicks, so the tick of a validated line can't be changed with the
    // mouse.
    if (!l.ColVal.empty()) coche->setFlags(coche->flags() & ~Qt::ItemIsEnabled);
    // The item is already in the grid at this point, so this call emits itemChanged; FRemplissage
    // keeps it from scheduling another refill, which would schedule the next one in turn.
    coche->setCheckState(l.Gen ? Qt::Checked : Qt::Unchecked);
    cellule(colCode, l.ArCode);
    cellule(colLib, l.Lib);
    cellule(colDate, l.Date > 0 ? KELFormater::Date(l.Date) : std::string());
    cellule(colMontant, KELFormater::Nombre(l.Montant, ktcMonnetaire));
    cellule(colDateGen, l.DateGen > 0 ? KELFormater::Date(l.DateGen) : std::string());
    cellule(colCollab, l.ColGen);
    cellule(colEcr, l.ColGen.empty() ? "" : "Ecr");
    cellule(colColVal, l.ColVal);
    cellule(colArdCode, std::to_string(l.ArdCode));
  }
  // The cursor returns to its former row number, not to its former line: row 7 becomes row 4 when
  // 5 rows remain, and -1 becomes 0. The test on rowCount matters because std::clamp needs an
  // upper bound not below the lower one.
  if (g.rowCount() > 0) g.setCurrentCell(std::clamp(courante, 0, g.rowCount() - 1), colCode);
  FRemplissage = false;
}

void TFormAboRepart_GenEcr::Trier(int Colonne_) {
  // Code, label, due date, amount, generation date and collaborator sort; another column keeps the sort.
  if (Colonne_ < colCode || Colonne_ > colCollab) return;
  // Compared before Colonne is updated. From the initial -1, a click on the amount gives false
  // (descending), a second click true (ascending), and a click on the due date then starts again
  // at false.
  SensTri = Colonne_ == Colonne ? !SensTri : false;
  Colonne = Colonne_;
  RemplirGrille();
}

void TFormAboRepart_GenEcr::Generer() {
  // The ticks given stay but on the lines the command generated: it reads the working table again with its own
  // ticks.
  std::set<int32_t> cochees;
  // Ticks are remembered by ArdCode, which still identifies a line after the command has reloaded
  // the table.
  for (const TLigneAGenererAbo& l : LignesTravail())
    if (l.Gen) cochees.insert(l.ArdCode);
  CommandeGenerer(Previsualisation);
  for (const TLigneAGenererAbo& l : LignesTravail()) {
    const bool coche = cochees.count(l.ArdCode) > 0 && l.DateGen <= 0;
    if (coche != l.Gen) Cocher(l.ArdCode, coche);
  }
  RemplirGrille();
}

void TFormAboRepart_GenEcr::EcritureSituation() {
  const bool faite = CommandeEcritureSituation(Previsualisation);
  ActiverBoutonsSituation();
  // The window closes with mrOk once the command reports the entry as made; otherwise it stays
  // open with its buttons refreshed.
  if (faite) done(mrOk);
}

void TFormAboRepart_GenEcr::SupprimerSituation() {
  SupprimerEcritureSituation();
  ActiverBoutonsSituation();
}

void TFormAboRepart_GenEcr::VisuEcritureLigne() {
  const int r = DBAdvGridGenEcr->currentRow();
  int32_t ecr = 0;
  if (r >= 0 && r < static_cast<int>(FAffichees.size())) {
    // The entry code is looked up in the working table by ArdCode, not taken from the copy held
    // for the grid. It stays 0 when no row is current, which leads to the same warning as a line
    // without an entry.
    for (const TLigneAGenererAbo& l : LignesTravail())
      if (l.ArdCode == FAffichees[r].ArdCode) ecr = l.EcrCode;
  }
  if (ecr <= 0) {
    Avertir("La ligne sélectionnée n'a pas d'écriture générée !");
    return;
  }
  VisualiserEcritureORI(ecr);
}

void TFormAboRepart_GenEcr::AjusterLibelle() {
  // The label takes the width left by the other columns, never under 80: at 900 wide it gets 299
  // in year-end mode, and 279 otherwise because the tick column is visible.
  DBAdvGridGenEcr->setColumnWidth(colLib, std::max(80, width() - 601 - (FSituation ? 0 : 20)));
}

void TFormAboRepart_GenEcr::resizeEvent(QResizeEvent* Event) {
  TFicheBDD::resizeEvent(Event);
  AjusterLibelle();
}

bool TFormAboRepart_GenEcr::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == DBAdvGridGenEcr && Event->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(Event);
    // Ctrl+A is swallowed so that the grid doesn't run its own select-all on the rows.
    if (k->key() == Qt::Key_A && (k->modifiers() & Qt::ControlModifier)) return true;
    // Space ticks or unticks the line unless its entry is validated, then moves on.
    if (k->key() == Qt::Key_Space && !FSituation) {
      const int r = DBAdvGridGenEcr->currentRow();
      if (r >= 0 && r < static_cast<int>(FAffichees.size())) {
        if (FAffichees[r].ColVal.empty()) {
          Executer([this, r] {
            Cocher(FAffichees[r].ArdCode, !FAffichees[r].Gen);
            RemplirGrille();
          });
        }
        // Done after the refill, which puts the cursor back on row r. A validated line is skipped
        // over without a change, and on the last row the cursor stays where it is.
        if (r + 1 < DBAdvGridGenEcr->rowCount()) DBAdvGridGenEcr->setCurrentCell(r + 1, colCode);
      }
      // The key must not reach the grid, whose default handling of Space would toggle a checkable
      // current cell a second time.
      return true;
    }
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

}  // namespace kel
