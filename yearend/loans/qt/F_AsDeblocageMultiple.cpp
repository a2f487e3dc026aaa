/*
 * Two modal windows edit the events of one loan in a grid: drawdowns or early repayments in the
 * first, payment suspensions in the second. In both, Charger reads the stored rows into FLignes
 * and rebuilds the grid, and a changed cell or list calls Poster, which reads the row back, has it
 * checked, stores it and reloads. Grid row r stands for FLignes[r], and a row past the end of
 * FLignes is new and not yet stored. FChargement is raised while code fills the grid, so that the
 * signals this causes post nothing. done posts the cell being typed and checks the rows together
 * before closing.
 */
#include "yearend/loans/qt/F_AsDeblocageMultiple.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <cmath>
#include <functional>

#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "yearend/framework/UtilsORI.h"
#include "yearend/loans/SaisieEmprunt.h"
#include "yearend/loans/SuspensionsEmprunt.h"
#include "yearend/loans/qt/F_EditionAsEmpruntEtats.h"

namespace kel {

namespace {

QString QEv(const std::string& S) { return QString::fromStdString(S); }

// Raises a flag for the length of a scope, early return and exception included. The destructor
// sets it to false, not to its former value, so two guards on one flag must not be nested: the
// inner one would lower it too soon.
struct TFinChargement {
  bool& Drapeau;
  explicit TFinChargement(bool& D) : Drapeau(D) { Drapeau = true; }
  ~TFinChargement() { Drapeau = false; }
};

// The date cell is typed in a dd/mm/yyyy mask (the slashes are put for the user); a mask left blank is no date.
class TDelegueDateEv : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
    auto* e = new QLineEdit(Parent);
    e->setObjectName("EditDate");
    e->setInputMask("99/99/9999;_");
    return e;
  }
  void setModelData(QWidget* Editeur, QAbstractItemModel* Modele, const QModelIndex& Index) const override {
    auto* e = qobject_cast<QLineEdit*>(Editeur);
    if (e == nullptr) return QStyledItemDelegate::setModelData(Editeur, Modele, Index);
    const QString t = e->text();
    // text() leaves out the mask's blanks, so an untouched editor gives "//", which is empty once
    // its slashes are removed, and the cell is cleared. "12/05/" still holds digits and goes to
    // the cell as typed, for Poster to read.
    Modele->setData(Index, QString(t).remove('/').trimmed().isEmpty() ? QString() : t, Qt::EditRole);
  }
};

// The amount cell: a "." typed becomes the decimal comma.
class TDelegueMontantEv : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
    auto* e = new QLineEdit(Parent);
    e->setObjectName("EditMontant");
    // textEdited comes from the user's typing and not from setText, so the replacement below does
    // not call this again.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& Texte) {
      if (!Texte.contains('.')) return;
      // setText sends the cursor to the end, so its place is kept and put back. One character
      // replaces one, so the position still fits: "12.5" with the cursor at 3 becomes "12,5" with
      // the cursor at 3.
      const int curseur = e->cursorPosition();
      e->setText(QString(Texte).replace('.', ','));
      e->setCursorPosition(curseur);
    });
    return e;
  }
};

// The number of payments is typed in a spin editor: digits only, 1 and up (0 leaves the row to be dropped).
class TDelegueNombreEv : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
    auto* e = new QSpinBox(Parent);
    e->setObjectName("SpinNombre");
    // 0 stays in the range so that an empty cell, which reads as 0 in setEditorData, can be shown
    // without turning into a count the user did not type.
    e->setRange(0, 999);
    return e;
  }
  void setEditorData(QWidget* Editeur, const QModelIndex& Index) const override {
    if (auto* e = qobject_cast<QSpinBox*>(Editeur)) e->setValue(Index.data(Qt::EditRole).toString().trimmed().toInt());
  }
  void setModelData(QWidget* Editeur, QAbstractItemModel* Modele, const QModelIndex& Index) const override {
    auto* e = qobject_cast<QSpinBox*>(Editeur);
    if (e == nullptr) return QStyledItemDelegate::setModelData(Editeur, Modele, Index);
    // Takes in the digits typed so far, which the spin box may not yet have turned into its value.
    e->interpretText();
    Modele->setData(Index, QString::number(e->value()), Qt::EditRole);
  }
};

QPushButton* BoutonEv(QWidget* Parent, const char* Nom, const char* Texte) {
  auto* b = new QPushButton(QString::fromUtf8(Texte), Parent);
  b->setObjectName(Nom);
  // An auto-default button of a dialog is pressed by Enter; here Enter has to end the typing in a
  // cell and not add or delete a row.
  b->setAutoDefault(false);
  return b;
}

// The buttons of an event window and their row: "&Ajouter", "&Supprimer" and "&Edition" (Imprimer), then
// "&Fermer" on the right.
template <class TFiche>
QHBoxLayout* BoutonsEvenements(TFiche& F, std::function<void()> Imprimer) {
  // Works on either window because both have these four button members and the methods Ajouter and
  // Supprimer. The buttons belong to the form; the row of buttons is returned without a parent and
  // is owned once the caller adds it to its main layout.
  F.BitBtnAjouter = BoutonEv(&F, "BitBtnAjouter", "&Ajouter");
  F.BitBtnSupprimer = BoutonEv(&F, "BitBtnSupprimer", "&Supprimer");
  F.BitBtnFermer = BoutonEv(&F, "BitBtnFermer", "&Fermer");
  F.BitBtnEdition = BoutonEv(&F, "BitBtnEdition", "&Edition");
  QObject::connect(F.BitBtnAjouter, &QPushButton::clicked, &F, [&F] { ExecuterActionFenetre([&F] { F.Ajouter(); }); });
  QObject::connect(F.BitBtnSupprimer, &QPushButton::clicked, &F, [&F] { ExecuterActionFenetre([&F] { F.Supprimer(); }); });
  QObject::connect(F.BitBtnEdition, &QPushButton::clicked, &F, [Imprimer = std::move(Imprimer)] { ExecuterActionFenetre(Imprimer); });
  // done is protected in the forms but public in QDialog, hence the cast. The call is virtual and
  // still reaches the form's own done, with its checks.
  QObject::connect(F.BitBtnFermer, &QPushButton::clicked, &F, [&F] { static_cast<QDialog&>(F).done(mrOk); });
  auto* boutons = new QHBoxLayout;
  for (QPushButton* b : {F.BitBtnAjouter, F.BitBtnSupprimer, F.BitBtnEdition}) boutons->addWidget(b);
  boutons->addStretch();
  boutons->addWidget(F.BitBtnFermer);
  return boutons;
}

// The trimmed text of a cell; a cell that has no item reads as empty.
std::string TexteCellule(QTableWidget& G, int L, int C) {
  const QTableWidgetItem* i = G.item(L, C);
  return i == nullptr ? std::string() : Trim(i->text().toStdString());
}

// The list placed in a cell, or null when the cell has none, as in a new row or with the option
// column hidden; callers test for null.
QComboBox* Liste(QTableWidget& G, int L, int C) { return qobject_cast<QComboBox*>(G.cellWidget(L, C)); }

// The cell being typed is posted, as leaving it would (a window closed from its title bar takes no focus from it).
// The editors are the line and spin editors on the grid (its lists are cells of their own, posted as they change);
// an editor already closed is known to the grid no more and posts nothing.
void PosterSaisieEnCours(QTableWidget& G) {
  // commitData is a protected slot of the view, so it is called by name. The call is direct
  // because done reloads the grid just after, and a later commit would find its row rebuilt.
  for (QWidget* e : G.viewport()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (qobject_cast<QLineEdit*>(e) != nullptr || qobject_cast<QSpinBox*>(e) != nullptr)
      QMetaObject::invokeMethod(&G, "commitData", Qt::DirectConnection, Q_ARG(QWidget*, e));
}

}  // namespace

// Makes the spin editor usable in other grids while its class stays private to this code. A view
// does not own its delegates, so Parent decides when it is deleted.
QStyledItemDelegate* DelegueNombreEcheances(QObject* Parent) { return new TDelegueNombreEv(Parent); }

// ---- Drawdowns and early repayments -------------------------------------------------------------------------------

TFormAsDeblocageMultiple::TFormAsDeblocageMultiple(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormAsDeblocageMultiple");
  DBAdvGrid = new QTableWidget(0, 3, this);
  DBAdvGrid->setObjectName("DBAdvGrid");
  DBAdvGrid->setHorizontalHeaderLabels({"Date", "Montant", "Option"});
  DBAdvGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  DBAdvGrid->setItemDelegateForColumn(colDate, new TDelegueDateEv(DBAdvGrid));
  DBAdvGrid->setItemDelegateForColumn(colMontant, new TDelegueMontantEv(DBAdvGrid));
  // Typing a cell ends here: the delegate writes the item and the item's row is posted. Items
  // written by Charger and Ajouter are ignored through FChargement.
  connect(DBAdvGrid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* Item) {
    if (!FChargement) ExecuterActionFenetre([this, Item] { Poster(Item->row()); });
  });
  // A new row left without its date or amount is dropped.
  connect(DBAdvGrid, &QTableWidget::currentCellChanged, this, [this](int Ligne, int, int Precedente, int) {
    // With 3 stored rows, row 3 is the new one, so leaving it reloads and leaving rows 0 to 2 does
    // not. The reload is queued because it deletes the rows, which must not happen while the grid
    // is still changing its current cell.
    if (!FChargement && Precedente != Ligne && Precedente >= static_cast<int>(FLignes.size()))
      QMetaObject::invokeMethod(this, [this] { Charger(); }, Qt::QueuedConnection);
  });
  LabelMonnaieTotal = new QLabel(this);
  LabelMonnaieTotal->setObjectName("LabelMonnaieTotal");
  QHBoxLayout* boutons = BoutonsEvenements(*this, [this] {
    if (!FEmprunt) return;
    // Reloading first drops a new row that has not been stored, so the grid shows the stored rows
    // when the report is made.
    Charger();
    ImprimerEtatEmprunt(this, FTypeAffichage == taDeblocage ? eeDeblocageMultiple : eeRemboursementAnticipe,
                        FEmprunt->Emp_Numero, FEmprunt->Emp_Numero);
  });
  auto* total = new QHBoxLayout;
  total->addStretch();
  total->addWidget(new QLabel("Total :", this));
  total->addWidget(LabelMonnaieTotal);
  auto* l = new QVBoxLayout(this);
  l->addWidget(DBAdvGrid, 1);
  l->addLayout(total);
  l->addLayout(boutons);
  ApresCreation();
}

// The option applies to repayments of a loan whose mode is not free entry. It depends on both
// FTypeAffichage and FEmprunt, so AfficherFeuille sets them before the first call.
bool TFormAsDeblocageMultiple::AvecOption() const {
  return FTypeAffichage == taRemboursement && FEmprunt != nullptr && FEmprunt->Emp_Mode_Calc != tmSaisieLibre;
}

// A type other than the two handled here returns without opening the window. Emprunt is kept by
// address and must outlive the modal run.
void TFormAsDeblocageMultiple::AfficherFeuille(TTypeEvenementDeblocage TypeAffichage, TEmprunt& Emprunt) {
  if (TypeAffichage != taDeblocage && TypeAffichage != taRemboursement) return;
  FTypeAffichage = TypeAffichage;
  FEmprunt = &Emprunt;
  setWindowTitle(QString::fromUtf8(TypeAffichage == taDeblocage ? "Déblocages multiples" : "Remboursements anticipés"));
  DBAdvGrid->setColumnHidden(colOption, !AvecOption());
  DBAdvGrid->setColumnWidth(colOption, 170);
  resize(AvecOption() ? 500 : 330, 400);
  Charger();
  ExecuterModal(*this);
}

// Rebuilds the grid from the database, so a value that was refused or left unfinished disappears
// and the stored one comes back. After it, the grid has exactly FLignes.size() rows in the same
// order, which Poster and Supprimer rely on to find a row's record.
void TFormAsDeblocageMultiple::Charger() {
  if (!FEmprunt) return;
  TFinChargement fin(FChargement);
  FLignes = LireEvenements(FTypeAffichage, FEmprunt->Emp_Numero);
  // Going through zero rows deletes the former items and option lists before the new ones are
  // made.
  DBAdvGrid->setRowCount(0);
  DBAdvGrid->setRowCount(static_cast<int>(FLignes.size()));
  for (int r = 0; r < static_cast<int>(FLignes.size()); ++r) {
    const TLigneEvenement& e = FLignes[static_cast<size_t>(r)];
    DBAdvGrid->setItem(r, colDate, new QTableWidgetItem(QEv(DateToStr(e.Date))));
    auto* montant = new QTableWidgetItem(QEv(KELFormater::Nombre(e.Montant, ktcMonnetaire)));
    montant->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    DBAdvGrid->setItem(r, colMontant, montant);
    if (AvecOption()) {
      auto* c = new QComboBox(DBAdvGrid);
      c->addItems({QString::fromUtf8("Conserver l'amortissement"), QString::fromUtf8("Conserver l'échéance"),
                   QString::fromUtf8("Conserver la durée")});
      // The list position is the option's value and Poster casts it back, so the three texts must
      // stay in the order of TOptionRemboursement.
      c->setCurrentIndex(e.Option);
      // The row number is captured by value; it stays right because the lists are rebuilt with the
      // rows at each reload.
      connect(c, &QComboBox::currentIndexChanged, this, [this, r] {
        if (!FChargement) ExecuterActionFenetre([this, r] { Poster(r); });
      });
      DBAdvGrid->setCellWidget(r, colOption, c);
    }
  }
  const Currency total = FTypeAffichage == taDeblocage ? FEmprunt->TotalDeblocageMultiple() : FEmprunt->TotalRemboursementAnticipe();
  LabelMonnaieTotal->setText(QEv(KELFormater::Nombre(total, ktcMonnetaire)));
}

// Charger comes first for two reasons: it removes an earlier unfinished row, so the new one lands
// at FLignes.size() (3 stored rows, new row 3), and its guard lowers FChargement at its end, which
// would undo a guard taken before it.
void TFormAsDeblocageMultiple::Ajouter() {
  Charger();
  TFinChargement fin(FChargement);
  const int r = DBAdvGrid->rowCount();
  DBAdvGrid->insertRow(r);
  DBAdvGrid->setItem(r, colDate, new QTableWidgetItem);
  DBAdvGrid->setItem(r, colMontant, new QTableWidgetItem);
  DBAdvGrid->setCurrentCell(r, colDate);
  // The date is typed at once, whatever had the focus (the button, reached by its key or its click).
  DBAdvGrid->setFocus(Qt::OtherFocusReason);
}

// A new row has no record and no code to delete: the reload drops it without a question. The same
// path serves a grid with no current row.
void TFormAsDeblocageMultiple::Supprimer() {
  const int r = DBAdvGrid->currentRow();
  if (r < 0 || r >= static_cast<int>(FLignes.size())) {
    Charger();
    return;
  }
  if (KelMessageDlg::Afficher("Etes-vous sûr ?", mtWarning, mbYesNo) != mrYes) return;
  SupprimerEvenement(FTypeAffichage, FLignes[static_cast<size_t>(r)].Code);
  Charger();
}

// Starts from the stored record, so its code and the values with no cell in the grid are kept,
// then puts the cells' values over it. A date or amount that cannot be read becomes 0 and is left
// for ControlerLigneEvenement to judge.
void TFormAsDeblocageMultiple::Poster(int Ligne) {
  if (!FEmprunt || Ligne < 0) return;
  const bool nouvelle = Ligne >= static_cast<int>(FLignes.size());
  TLigneEvenement l = nouvelle ? TLigneEvenement{} : FLignes[static_cast<size_t>(Ligne)];
  TDateTime d = 0;
  l.Date = TryStrToDate(TexteCellule(*DBAdvGrid, Ligne, colDate), d) ? std::floor(d) : 0;
  double montant = 0;
  l.Montant = LireValeurTableau(TexteCellule(*DBAdvGrid, Ligne, colMontant), montant) ? Currency::DepuisDouble(montant)
                                                                                       : Currency();
  // Without a list in the cell the option stays as it was; a list with nothing selected (-1)
  // counts as the first option.
  if (QComboBox* c = Liste(*DBAdvGrid, Ligne, colOption)) l.Option = static_cast<TOptionRemboursement>(std::max(0, c->currentIndex()));
  switch (ControlerLigneEvenement(l, FLignes)) {
    case tceAnnulee:
      // A new row waits for its other value; a stored one goes back to what it was.
      if (!nouvelle) Charger();
      return;
    case tceDateExistante:
      KelMessageDlg::Afficher("Cette date existe déjà. Vous ne pouvez pas l'ajouter !", mtInformation, mbOKSeul);
      Charger();
      return;
    case tceValide:
      break;
  }
  // The reload may put the row at another place, so the stored row is found again by its code and
  // made current.
  const int32_t code = EnregistrerEvenement(FTypeAffichage, FEmprunt->Emp_Numero, l);
  Charger();
  for (size_t i = 0; i < FLignes.size(); ++i)
    if (FLignes[i].Code == code) DBAdvGrid->setCurrentCell(static_cast<int>(i), colDate);
}

// The buttons, Escape and the title bar all end here. The order matters: post the cell being
// typed, reload so that FLignes holds what is stored, then check the rows as a whole. Returning
// without the base call keeps the window open.
void TFormAsDeblocageMultiple::done(int Resultat) {
  if (FEmprunt) {
    PosterSaisieEnCours(*DBAdvGrid);
    Charger();
    const std::string m = ControlerFermetureEvenements(FTypeAffichage, FLignes, FEmprunt->Emp_Mt_Nominal, FEmprunt->Emp_Date_Debloc);
    if (!m.empty()) {
      KelMessageDlg::Afficher(m, mtInformation, mbOKSeul);
      return;
    }
  }
  TFicheBDD::done(Resultat);
}

// ---- Suspensions ---------------------------------------------------------------------------------------------------

TFormAsSuspensEcheance::TFormAsSuspensEcheance(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormAsSuspensEcheance");
  setWindowTitle(QString::fromUtf8("Suspension d'échéances"));
  DBAdvGridSuspension = new QTableWidget(0, 6, this);
  DBAdvGridSuspension->setObjectName("DBAdvGridSuspension");
  DBAdvGridSuspension->setHorizontalHeaderLabels({QString::fromUtf8("Année"), "Mois", QString::fromUtf8("Nombre d'échéances"),
                                                  "Susp. de l'assur.", "Susp. de la com.", "Option"});
  DBAdvGridSuspension->setSelectionMode(QAbstractItemView::SingleSelection);
  // The spin editor serves the count alone; the year is typed in the grid's default editor, and
  // the months and options are lists of their own.
  DBAdvGridSuspension->setItemDelegateForColumn(colNombre, new TDelegueNombreEv(DBAdvGridSuspension));
  connect(DBAdvGridSuspension, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* Item) {
    if (!FChargement) ExecuterActionFenetre([this, Item] { Poster(Item->row()); });
  });
  QHBoxLayout* boutons = BoutonsEvenements(*this, [this] {
    if (!FEmprunt) return;
    Charger();
    ImprimerEtatEmprunt(this, eeSuspensEcheance, FEmprunt->Emp_Numero, FEmprunt->Emp_Numero);
  });
  auto* l = new QVBoxLayout(this);
  l->addWidget(DBAdvGridSuspension, 1);
  l->addLayout(boutons);
  resize(640, 380);
  ApresCreation();
}

void TFormAsSuspensEcheance::AfficherFeuille(TEmprunt& Emprunt) {
  FEmprunt = &Emprunt;
  // Set before Charger, which fills the month lists from it.
  FMois = MoisProposesSuspension(Emprunt.Emp_Periodicite, Emprunt.Emp_Date_Prem_Vers);
  Charger();
  ExecuterModal(*this);
}

// Same reload as in the other window: FLignes and the grid rows match one to one afterwards.
void TFormAsSuspensEcheance::Charger() {
  if (!FEmprunt) return;
  TFinChargement fin(FChargement);
  FLignes = LireSuspensions(FEmprunt->Emp_Numero);
  QTableWidget& g = *DBAdvGridSuspension;
  g.setRowCount(0);
  const auto ligne = [this, &g](int r, const TSuspension& s) {
    g.setItem(r, colAnnee, new QTableWidgetItem(s.Annee == 0 ? QString() : QString::number(s.Annee)));
    auto* mois = new QComboBox(&g);
    for (const std::string& m : FMois) mois->addItem(QEv(m));
    // The month is looked up as two digits, so 3 is searched as "03". A month that is not among
    // those proposed gives -1 and the list shows nothing.
    mois->setCurrentIndex(mois->findText(QEv(Format("%.2d", s.Mois))));
    g.setCellWidget(r, colMois, mois);
    g.setItem(r, colNombre, new QTableWidgetItem(QString::number(s.Nb_Echeances)));
    for (const auto& [colonne, coche] : {std::pair{colAssurance, s.Assurance}, {colCommission, s.Commission}}) {
      auto* c = new QTableWidgetItem;
      // Without the editable flag the cell takes a tick but no text. A tick changes the item, so
      // it is posted through itemChanged like a typed cell.
      c->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
      c->setCheckState(coche ? Qt::Checked : Qt::Unchecked);
      g.setItem(r, colonne, c);
    }
    auto* option = new QComboBox(&g);
    option->addItems({QString::fromUtf8("Suspension de l'échéance"), QString::fromUtf8("Suspension de l'amortissement")});
    // Position 1 is read back as tsSuspensAmort in Poster, so the order of the two texts matters.
    option->setCurrentIndex(s.Option);
    g.setCellWidget(r, colOption, option);
    for (QComboBox* c : {mois, option})
      connect(c, &QComboBox::currentIndexChanged, this, [this, r] {
        if (!FChargement) ExecuterActionFenetre([this, r] { Poster(r); });
      });
  };
  g.setRowCount(static_cast<int>(FLignes.size()));
  for (int r = 0; r < static_cast<int>(FLignes.size()); ++r) ligne(r, FLignes[static_cast<size_t>(r)]);
}

// Reload first, guard after, as the guard inside Charger would lower the flag. The row proposes
// the year of the first payment, or a blank year when the loan has no such date, and the first
// month of the list.
void TFormAsSuspensEcheance::Ajouter() {
  Charger();
  TFinChargement fin(FChargement);
  QTableWidget& g = *DBAdvGridSuspension;
  const int r = g.rowCount();
  g.insertRow(r);
  int annee = 0, mois = 0, jour = 0;
  if (FEmprunt->Emp_Date_Prem_Vers > 0) DecodeDate(FEmprunt->Emp_Date_Prem_Vers, annee, mois, jour);
  g.setItem(r, colAnnee, new QTableWidgetItem(annee == 0 ? QString() : QString::number(annee)));
  auto* m = new QComboBox(&g);
  for (const std::string& t : FMois) m->addItem(QEv(t));
  g.setCellWidget(r, colMois, m);
  g.setItem(r, colNombre, new QTableWidgetItem);
  for (int colonne : {colAssurance, colCommission}) {
    auto* c = new QTableWidgetItem;
    c->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    c->setCheckState(Qt::Unchecked);
    g.setItem(r, colonne, c);
  }
  auto* option = new QComboBox(&g);
  option->addItems({QString::fromUtf8("Suspension de l'échéance"), QString::fromUtf8("Suspension de l'amortissement")});
  g.setCellWidget(r, colOption, option);
  for (QComboBox* c : {m, option})
    connect(c, &QComboBox::currentIndexChanged, this, [this, r] {
      if (!FChargement) ExecuterActionFenetre([this, r] { Poster(r); });
    });
  g.setCurrentCell(r, colAnnee);
  // The year is typed at once, whatever had the focus (the button, reached by its key or its click).
  g.setFocus(Qt::OtherFocusReason);
}

void TFormAsSuspensEcheance::Supprimer() {
  const int r = DBAdvGridSuspension->currentRow();
  if (r < 0 || r >= static_cast<int>(FLignes.size())) {
    Charger();
    return;
  }
  if (KelMessageDlg::Afficher("Etes-vous sûr ?", mtWarning, mbYesNo) != mrYes) return;
  SupprimerSuspension(FLignes[static_cast<size_t>(r)].Code);
  Charger();
}

// Text that is not a number gives 0 for the year, month or count, and ControlerSuspension decides
// what becomes of the row. A new row refused as incomplete stays on screen for the rest of its
// values, while a stored one is reloaded.
void TFormAsSuspensEcheance::Poster(int Ligne) {
  if (!FEmprunt || Ligne < 0) return;
  QTableWidget& g = *DBAdvGridSuspension;
  const bool nouvelle = Ligne >= static_cast<int>(FLignes.size());
  TSuspension s = nouvelle ? TSuspension{} : FLignes[static_cast<size_t>(Ligne)];
  int32_t v = 0;
  s.Annee = TryStrToInt(TexteCellule(g, Ligne, colAnnee), v) ? v : 0;
  s.Mois = Liste(g, Ligne, colMois) && TryStrToInt(Liste(g, Ligne, colMois)->currentText().toStdString(), v) ? v : 0;
  s.Nb_Echeances = TryStrToInt(TexteCellule(g, Ligne, colNombre), v) ? v : 0;
  s.Assurance = g.item(Ligne, colAssurance) && g.item(Ligne, colAssurance)->checkState() == Qt::Checked;
  s.Commission = g.item(Ligne, colCommission) && g.item(Ligne, colCommission)->checkState() == Qt::Checked;
  s.Option = Liste(g, Ligne, colOption) && Liste(g, Ligne, colOption)->currentIndex() == 1 ? tsSuspensAmort : tosSuspensEcheance;
  switch (ControlerSuspension(s, FLignes, NbMoisParPeriodicite(FEmprunt->Emp_Periodicite))) {
    case tcsAnnulee:
      if (!nouvelle) Charger();
      return;
    case tcsChevauchement:
      KelMessageDlg::Afficher("La suspension est sur une période déjà suspendue !", mtInformation, mbOKSeul);
      Charger();
      return;
    case tcsValide:
      break;
  }
  EnregistrerSuspension(FEmprunt->Emp_Numero, s);
  Charger();
}

// Posts the cell being typed, reloads, then checks the stored suspensions against the first
// payment date; a message keeps the window open.
void TFormAsSuspensEcheance::done(int Resultat) {
  if (FEmprunt) {
    PosterSaisieEnCours(*DBAdvGridSuspension);
    Charger();
    const std::string m = ControlerFermetureSuspensions(FLignes, FEmprunt->Emp_Date_Prem_Vers);
    if (!m.empty()) {
      KelMessageDlg::Afficher(m, mtInformation, mbOKSeul);
      return;
    }
  }
  TFicheBDD::done(Resultat);
}

}  // namespace kel
