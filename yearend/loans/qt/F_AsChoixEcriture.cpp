/*
 * Shows the months for which entries can be generated and lets the user pick, for one month or for
 * all, whether to do nothing, create or delete. The window holds no rules: its controls pass each
 * choice to Choix, and the grid is rebuilt from Choix.Periodes() after a change of action or of
 * range. AfficherFeuille is the way in, as it prepares Choix and fills the grid before the window
 * opens; showEvent then copies the options into the controls. OK closes only when Choix.Valider()
 * accepts, and both ways out go through done, which closes Choix.
 */
#include "yearend/loans/qt/F_AsChoixEcriture.h"

#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <memory>

#include "assets/yearend/OutilsCloture.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/memtable/MemTable.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"
#include "foundation/startup/U_UtilsDivers.h"
#include "ui/qt/ChoixDansLignes.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "ui/qt/KELFormes.h"

namespace kel {

namespace {

// The year, month, entry code and break mark of a row are stored on each of its cells.
// PeriodeCourante can thus read the row from column 0, and the delegate can draw on a cell without
// looking at its neighbours.
constexpr int RoleAnnee = Qt::UserRole + 2;
constexpr int RoleMois = Qt::UserRole + 3;
constexpr int RoleEcriture = Qt::UserRole + 4;
constexpr int RoleRuptureExercice = Qt::UserRole + 5;

// Common route for handlers whose action may throw, as ChoisirActionPourTous does with EGestion,
// because Qt does not support an exception leaving a slot. Code placed after a call must not
// assume that the action finished; results are therefore carried in variables given a default
// beforehand.
template <class F>
void Tenter(F&& Action) {
  ExecuterActionAvertie(std::forward<F>(Action));
}

// The first month after the revision date: a green line along the top of each of its cells.
class TDelegueRuptureExercice : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* Peintre, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    // The normal cell goes first, otherwise its background would cover the line.
    QStyledItemDelegate::paint(Peintre, Option, Index);
    if (!Index.data(RoleRuptureExercice).toBool()) return;
    // The painter is shared with the cells drawn next, so its pen must be put back.
    Peintre->save();
    Peintre->setPen(QPen(Qt::darkGreen, 2));
    Peintre->drawLine(Option.rect.topLeft(), Option.rect.topRight());
    Peintre->restore();
  }
};

// The parent given here owns the button, and its style supplies the icon.
QToolButton* Bouton(QWidget* Parent, const char* Nom, const char* Bulle, QStyle::StandardPixmap Image) {
  auto* b = new QToolButton(Parent);
  b->setObjectName(Nom);
  b->setToolTip(QString::fromUtf8(Bulle));
  b->setIcon(Parent->style()->standardIcon(Image));
  return b;
}

QPushButton* BoutonTexte(QWidget* Parent, const char* Nom, const char* Texte) {
  auto* b = new QPushButton(QString::fromUtf8(Texte), Parent);
  b->setObjectName(Nom);
  // Push buttons in a dialog take the Enter key by default once they have the focus; switched off
  // here so that Enter stays with OK, the one button made default.
  b->setAutoDefault(false);
  return b;
}

}  // namespace

// Builds the controls and their connections only. Choix has not been prepared at this point, so no
// value is read from it here; that waits for AfficherFeuille and showEvent.
TFormAsChoixEcriture::TFormAsChoixEcriture(const std::string& TableTmpChoixEcriture,
                                           const std::string& TableParamJournal, QWidget* Parent)
    : TFicheBDD(Parent), Choix(TableTmpChoixEcriture, TableParamJournal) {
  setObjectName("FormAsChoixEcriture");
  setWindowTitle(QString::fromUtf8("Choix des écritures à générer"));
  // Lets Choix ask for a journal without knowing the window. Choix is a member, so the captured
  // this is valid as long as the callback exists.
  Choix.ChoisirJournal = [this] { return ChoisirJournal(); };

  DBGridChoixEcriture = new QTableWidget(0, 4, this);
  DBGridChoixEcriture->setObjectName("DBGridChoixEcriture");
  DBGridChoixEcriture->setHorizontalHeaderLabels({"Periode", "Action", "Ec.", "Rapp."});
  DBGridChoixEcriture->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGridChoixEcriture->setSelectionMode(QAbstractItemView::SingleSelection);
  DBGridChoixEcriture->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGridChoixEcriture->verticalHeader()->hide();
  // The table does not take ownership of its delegate; passing it as parent is what gets the
  // delegate deleted.
  DBGridChoixEcriture->setItemDelegate(new TDelegueRuptureExercice(DBGridChoixEcriture));
  // Without this policy the table would not emit the signal connected below.
  DBGridChoixEcriture->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(DBGridChoixEcriture, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& P) { OuvrirMenuGrille(P); });

  PopupMenuGrille = new QMenu(this);
  PopupMenuGrille->setObjectName("PopupMenuGrille");
  MenuRien = PopupMenuGrille->addAction("Rien");
  MenuCreer = PopupMenuGrille->addAction(QString::fromUtf8("Créer"));
  MenuSupprimer = PopupMenuGrille->addAction("Supprimer");
  PopupMenuGrille->addSeparator();
  MenuVisuEcriture = PopupMenuGrille->addAction(QString::fromUtf8("Visu écriture"));
  connect(MenuRien, &QAction::triggered, this, [this] { Tenter([this] { ChoisirAction(tacRien); }); });
  connect(MenuCreer, &QAction::triggered, this, [this] { Tenter([this] { ChoisirAction(tacCreer); }); });
  connect(MenuSupprimer, &QAction::triggered, this, [this] { Tenter([this] { ChoisirAction(tacSupprimer); }); });
  // Takes the entry of the current row. OuvrirMenuGrille greys this item out when the row has no
  // entry, so the code passed on is above 0.
  connect(MenuVisuEcriture, &QAction::triggered, this, [this] {
    int32_t a = 0, m = 0, ecr = 0;
    if (PeriodeCourante(a, m, ecr)) Tenter([ecr] { VisualiserEcritureORI(ecr); });
  });

  BitBtnRienPourTous = BoutonTexte(this, "BitBtnRienPourTous", "&Rien pour tous");
  BitBtnCreerPourTous = BoutonTexte(this, "BitBtnCreerPourTous", "&Créer pour tous");
  BitBtnSupPourTous = BoutonTexte(this, "BitBtnSupPourTous", "&Sup. pour tous");
  connect(BitBtnRienPourTous, &QPushButton::clicked, this, [this] { Tenter([this] { ChoisirActionPourTous(tacRien); }); });
  connect(BitBtnCreerPourTous, &QPushButton::clicked, this, [this] { Tenter([this] { ChoisirActionPourTous(tacCreer); }); });
  connect(BitBtnSupPourTous, &QPushButton::clicked, this,
          [this] { Tenter([this] { ChoisirActionPourTous(tacSupprimer); }); });

  EditJournal = new QLineEdit(this);
  EditJournal->setObjectName("EditJournal");
  EditJournal->setMaxLength(4);
  BitBtnJournal = BoutonTexte(this, "BitBtnJournal", "...");
  LabelLibelleJnl = new QLabel(this);
  LabelLibelleJnl->setObjectName("LabelLibelleJnl");
  // textEdited is emitted for typing only, so the setText below does not call this handler again.
  // setText also sends the cursor to the end, hence its position is saved and restored: a letter
  // inserted in the middle of a code leaves the cursor just after it.
  connect(EditJournal, &QLineEdit::textEdited, this, [this](const QString& Texte) {
    const int curseur = EditJournal->cursorPosition();
    EditJournal->setText(Texte.toUpper());
    EditJournal->setCursorPosition(curseur);
  });
  // textChanged also fires when the code sets the text, so a journal picked from the list or
  // loaded by showEvent reaches Choix and the label by the same path as a typed one.
  connect(EditJournal, &QLineEdit::textChanged, this, [this](const QString& Texte) {
    Choix.SetJnlCodeEch(Texte.toStdString());
    LabelLibelleJnl->setText(QString::fromStdString(LibelleJournal(Choix.JnlCodeEch())));
  });
  connect(BitBtnJournal, &QPushButton::clicked, this, [this] {
    Tenter([this] {
      const std::string code = ChoisirJournal();
      // An empty code means that no journal was picked; the field then keeps what it had.
      if (!code.empty()) EditJournal->setText(QString::fromStdString(code));
    });
  });

  CheckBoxInclureNP1 = new QCheckBox(this);
  CheckBoxInclureNP1->setObjectName("CheckBoxInclureNP1");
  // The option must reach Choix before ChargerPeriode, which loads the months again; the grid is
  // then refilled as the number of rows may change.
  connect(CheckBoxInclureNP1, &QCheckBox::toggled, this, [this](bool Coche) {
    Choix.CocheInclureNP1 = Coche;
    Tenter([this] {
      Choix.ChargerPeriode();
      Remplir();
    });
  });

  GroupBoxFinAnnee = new QGroupBox(QString::fromUtf8("Ecritures de fin d'année"), this);
  GroupBoxFinAnnee->setObjectName("GroupBoxFinAnnee");
  CheckBoxEcritureFinAnnee = new QCheckBox(QString::fromUtf8("Créer l'écri&ture"), GroupBoxFinAnnee);
  CheckBoxEcritureFinAnnee->setObjectName("CheckBoxEcritureFinAnnee");
  BoutonVisuEcriture = Bouton(GroupBoxFinAnnee, "BoutonVisuEcriture", "Visualiser l'écriture", QStyle::SP_FileDialogContentsView);
  BoutonSupEcriture = Bouton(GroupBoxFinAnnee, "BoutonSupEcriture", "Supprimer l'écriture", QStyle::SP_TrashIcon);
  auto* lFin = new QHBoxLayout(GroupBoxFinAnnee);
  lFin->addWidget(CheckBoxEcritureFinAnnee);
  lFin->addStretch();
  lFin->addWidget(BoutonVisuEcriture);
  lFin->addWidget(BoutonSupEcriture);
  // Ticking only records the wish in Choix; nothing is created at this point.
  connect(CheckBoxEcritureFinAnnee, &QCheckBox::toggled, this, [this](bool C) { Choix.CocheEcritureFinAnnee = C; });
  connect(BoutonVisuEcriture, &QToolButton::clicked, this,
          [this] { Tenter([this] { VisualiserEcritureORI(Choix.FNumEcrFinAnnee); }); });
  // Deletion is immediate and does not wait for OK, so Annuler does not bring the entry back. The
  // buttons are then set again from what exists.
  connect(BoutonSupEcriture, &QToolButton::clicked, this, [this] {
    Tenter([this] { Choix.SupprimerEcritureFinAnnee(); });
    RafraichirBoutons();
  });

  GroupBoxExtraComptable = new QGroupBox("Extra-comptables", this);
  GroupBoxExtraComptable->setObjectName("GroupBoxExtraComptable");
  CheckBoxExtraComptable = new QCheckBox(QString::fromUtf8("Créer les e&xtra-comptables"), GroupBoxExtraComptable);
  CheckBoxExtraComptable->setObjectName("CheckBoxExtraComptable");
  BoutonVisuExtra = Bouton(GroupBoxExtraComptable, "BoutonVisuExtra", "Visualiser les extra-comptables",
                           QStyle::SP_FileDialogContentsView);
  BoutonSupExtra = Bouton(GroupBoxExtraComptable, "BoutonSupExtra", "Supprimer les extra-comptables de la 2057",
                          QStyle::SP_TrashIcon);
  auto* lExtra = new QHBoxLayout(GroupBoxExtraComptable);
  lExtra->addWidget(CheckBoxExtraComptable);
  lExtra->addStretch();
  lExtra->addWidget(BoutonVisuExtra);
  lExtra->addWidget(BoutonSupExtra);
  connect(CheckBoxExtraComptable, &QCheckBox::toggled, this, [this](bool C) { Choix.CocheExtraComptable = C; });
  connect(BoutonVisuExtra, &QToolButton::clicked, this, [this] {
    Tenter([this] { KelMessageDlg::Afficher(Choix.TexteExtraComptables(), mtInformation, mbOKSeul, 0, 0, this); });
  });
  // Same course as the year-end entry: deleted at once, then the buttons follow what is left.
  connect(BoutonSupExtra, &QToolButton::clicked, this, [this] {
    Tenter([this] { Choix.SupprimerExtraComptables(); });
    RafraichirBoutons();
  });

  BitBtnCreerEcriture = BoutonTexte(this, "BitBtnCreerEcriture", "&OK");
  BitBtnCreerEcriture->setDefault(true);
  BitBtnAnnuler = BoutonTexte(this, "BitBtnAnnuler", "&Annuler");
  connect(BitBtnCreerEcriture, &QPushButton::clicked, this, [this] {
    // Stays false when Valider refuses or does not finish, and the window then remains open with
    // the choices as they were.
    bool fermer = false;
    Tenter([this, &fermer] { fermer = Choix.Valider(); });
    if (fermer) done(mrOk);
  });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });

  auto* tous = new QVBoxLayout;
  tous->addWidget(BitBtnRienPourTous);
  tous->addWidget(BitBtnCreerPourTous);
  tous->addWidget(BitBtnSupPourTous);
  tous->addStretch();
  auto* haut = new QHBoxLayout;
  haut->addWidget(DBGridChoixEcriture, 1);
  haut->addLayout(tous);
  auto* journal = new QHBoxLayout;
  journal->addWidget(new QLabel("Journal", this));
  journal->addWidget(EditJournal);
  journal->addWidget(BitBtnJournal);
  journal->addWidget(LabelLibelleJnl, 1);
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  boutons->addWidget(BitBtnCreerEcriture);
  boutons->addWidget(BitBtnAnnuler);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(haut);
  principal->addWidget(CheckBoxInclureNP1);
  principal->addLayout(journal);
  principal->addWidget(GroupBoxFinAnnee);
  principal->addWidget(GroupBoxExtraComptable);
  principal->addLayout(boutons);
}

int TFormAsChoixEcriture::ShowModal() { return ExecuterModal(*this); }

// Returns true only after OK. When PreparerAffichage refuses, the window is not shown at all.
// Calling ShowModal directly would skip both the preparation and the filling of the grid.
bool TFormAsChoixEcriture::AfficherFeuille() {
  if (!Choix.PreparerAffichage()) return false;
  Remplir();
  const bool ok = ShowModal() == mrOk;
  if (ok) Choix.SignalerRienAGenerer();
  return ok;
}

void TFormAsChoixEcriture::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  // Signals are blocked because a change of this box reloads the months and refills the grid,
  // which AfficherFeuille has just done. The other two boxes need no such care: their handlers
  // merely store back the value they were given.
  CheckBoxInclureNP1->blockSignals(true);
  CheckBoxInclureNP1->setChecked(Choix.CocheInclureNP1);
  CheckBoxInclureNP1->blockSignals(false);
  CheckBoxInclureNP1->setText(QString::fromUtf8(Format("Inclure les échéances > %s", DateToStr(DateRevision())).c_str()));
  CheckBoxEcritureFinAnnee->setChecked(Choix.CocheEcritureFinAnnee);
  CheckBoxExtraComptable->setChecked(Choix.CocheExtraComptable);
  // Left unblocked on purpose of effect: the change signal is what fills the journal's label.
  EditJournal->setText(QString::fromStdString(Choix.JnlCodeEch()));
  RafraichirBoutons();
}

// OK and Annuler end here, and so do Escape and the title bar's close button, which a Qt dialog
// turns into a rejection. Choix.Fermer() therefore belongs here rather than in the buttons'
// handlers.
void TFormAsChoixEcriture::done(int Resultat) {
  Tenter([this] { Choix.Fermer(); });
  TFicheBDD::done(Resultat);
}

void TFormAsChoixEcriture::RafraichirBoutons() {
  // Both start at false, so a check that cannot be made leaves its buttons greyed out.
  bool ecriture = false, extra = false;
  Tenter([&] {
    ecriture = Choix.EcritureFinAnneeExiste();
    extra = Choix.ExtraComptablesExistent();
  });
  BoutonVisuEcriture->setEnabled(ecriture);
  BoutonSupEcriture->setEnabled(ecriture);
  BoutonVisuExtra->setEnabled(extra);
  BoutonSupExtra->setEnabled(extra);
}

// Rebuilds every row from Choix while keeping the user's place. The current month is noted before
// the cells are replaced and looked up again by year and month, not by row number, since the list
// may have grown or shrunk.
void TFormAsChoixEcriture::Remplir() {
  int32_t annee = 0, mois = 0, ecr = 0;
  const bool courante = PeriodeCourante(annee, mois, ecr);
  const std::vector<TPeriodeChoix> periodes = Choix.Periodes();
  QTableWidget& g = *DBGridChoixEcriture;
  g.setRowCount(static_cast<int>(periodes.size()));
  // Compared with the first day of each month: for an exercise ending on 31/12/2024, the row
  // 12/2024 keeps the normal background and 01/2025 turns yellow. The month's range is tested
  // first because EncodeDate needs a real month.
  const TDateTime finExercice = FinExercice();
  const QColor jaune = CouleurQt(CouleurJaune());
  // The first row is the fallback when the former month is no longer listed; -1 means that there
  // is nothing to select.
  int ligneCourante = periodes.empty() ? -1 : 0;
  for (int i = 0; i < static_cast<int>(periodes.size()); ++i) {
    const TPeriodeChoix& p = periodes[static_cast<size_t>(i)];
    if (courante && p.Annee == annee && p.Mois == mois) ligneCourante = i;
    // A month after the end of the exercise is drawn on yellow, even before the revision date.
    const bool apresExercice = p.Mois >= 1 && p.Mois <= 12 && EncodeDate(p.Annee, p.Mois, 1) > finExercice;
    // Creates one cell with the row's data and background. setItem hands it to the table, which
    // deletes the one it replaces; the pointer returned serves only to style the cell.
    const auto cellule = [&](int Colonne, const QString& Texte) {
      auto* item = new QTableWidgetItem(Texte);
      item->setData(RoleAnnee, p.Annee);
      item->setData(RoleMois, p.Mois);
      item->setData(RoleEcriture, p.EcrCode);
      item->setData(RoleRuptureExercice, p.RuptureExercice);
      item->setBackground(apresExercice ? QBrush(jaune) : palette().brush(QPalette::Base));
      g.setItem(i, Colonne, item);
      return item;
    };
    cellule(0, QString::fromStdString(Format("%.2d/%d", p.Mois, p.Annee)));
    QTableWidgetItem* action =
        cellule(1, p.Action == tacCreer ? QString::fromUtf8("Créer") : p.Action == tacSupprimer ? "Supprimer" : "Rien");
    if (p.Action != tacRien) {
      QFont gras = action->font();
      gras.setBold(true);
      action->setFont(gras);
      action->setForeground(p.Action == tacCreer ? QBrush(Qt::blue) : QBrush(Qt::red));
    } else {
      action->setForeground(palette().brush(QPalette::WindowText));
    }
    QTableWidgetItem* ec = cellule(2, QString());
    if (p.EcrCode > 0) ec->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    // A zero date means none and leaves the cell blank instead of showing the calendar's origin.
    QTableWidgetItem* rapp = cellule(3, p.LeRapp == 0 ? QString() : QString::fromStdString(DateToStr(p.LeRapp)));
    rapp->setForeground(QBrush(Qt::red));
  }
  // Keeps the column the user was in; on the first filling there is none (-1) and column 0 is
  // taken.
  if (ligneCourante >= 0) g.setCurrentCell(ligneCourante, g.currentColumn() < 0 ? 0 : g.currentColumn());
}

// Without a current row, currentRow is -1 and item gives null: the result is false and the three
// outputs are left untouched, so callers must test it before using them.
bool TFormAsChoixEcriture::PeriodeCourante(int32_t& Annee, int32_t& Mois, int32_t& EcrCode) const {
  const QTableWidgetItem* item = DBGridChoixEcriture->item(DBGridChoixEcriture->currentRow(), 0);
  if (item == nullptr) return false;
  Annee = item->data(RoleAnnee).toInt();
  Mois = item->data(RoleMois).toInt();
  EcrCode = item->data(RoleEcriture).toInt();
  return true;
}

// The choice is recorded by year and month, then the grid is read back from Choix, so what is
// displayed is what Choix kept.
void TFormAsChoixEcriture::ChoisirAction(TActionChoisie Action) {
  int32_t a = 0, m = 0, ecr = 0;
  if (!PeriodeCourante(a, m, ecr)) return;
  Choix.ChoisirAction(a, m, Action);
  Remplir();
}

// Applies one action to all the months, with painting suspended while the rows are rebuilt.
void TFormAsChoixEcriture::ChoisirActionPourTous(TActionChoisie Action) {
  int32_t a = 0, m = 0, ecr = 0;
  const bool courante = PeriodeCourante(a, m, ecr);
  DBGridChoixEcriture->setUpdatesEnabled(false);
  Choix.ChoisirActionPourTous(Action);
  Remplir();
  DBGridChoixEcriture->setUpdatesEnabled(true);
  if (!courante) return;
  int32_t a2 = 0, m2 = 0;
  // Remplir falls back to the first row when it cannot find the former month, so having a current
  // row is not enough: its year and month must be those noted at the start.
  if (!PeriodeCourante(a2, m2, ecr) || a2 != a || m2 != m) throw EGestion("Impossible de trouver le mois et l'année !");
}

void TFormAsChoixEcriture::OuvrirMenuGrille(const QPoint& Position) {
  int32_t a = 0, m = 0, ecr = 0;
  if (!PeriodeCourante(a, m, ecr)) return;
  // Viewing and deleting need an existing entry; a row whose code is 0 offers neither.
  MenuVisuEcriture->setEnabled(ecr > 0);
  MenuSupprimer->setEnabled(ecr > 0);
  // A table gives the position of its context menu in viewport coordinates; mapping from the table
  // itself would shift the menu by the header's height.
  PopupMenuGrille->popup(DBGridChoixEcriture->viewport()->mapToGlobal(Position));
}

std::string TFormAsChoixEcriture::ChoisirJournal() {
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_COMPTA", "SELECT JNL_CODE, JNL_LIB, JNL_NATURE FROM JOURNAL ORDER BY JNL_CODE");
  // The list is offered with the journal now in Choix. When the user gives up, the result is empty
  // and neither the field nor Choix changes.
  if (!ChoisirDansLignes(*q, "Sélection", "Code", "JNL_CODE", Choix.JnlCodeEch(), nullptr,
                         {{"JNL_CODE", "Code"}, {"JNL_LIB", "Libellé"}, {"JNL_NATURE", "Nature"}}))
    return std::string();
  // The chosen journal is read from the query's current row. Setting the field then updates Choix
  // and the label through textChanged, while the returned code serves the callers, the Choix
  // callback among them.
  const std::string code = Trim(q->FieldByName("JNL_CODE").AsString());
  EditJournal->setText(QString::fromStdString(code));
  return code;
}

}  // namespace kel
