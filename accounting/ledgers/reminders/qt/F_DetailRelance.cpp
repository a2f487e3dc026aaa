// "Détail relance client" (see F_DetailRelance.h).
#include "accounting/ledgers/reminders/qt/F_DetailRelance.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QResizeEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

#include "entries/forms/qt/F_NoteEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"

namespace kel {

namespace {

QString Q(const std::string& Texte) { return QString::fromStdString(Texte); }
// The flags leave out ItemIsEditable, so a double-click on a cell starts no editor and is left to
// DoubleClic. The item has no owner until setItem hands it to the table.
QTableWidgetItem* Cellule(const std::string& Texte, bool Droite = false) {
  auto* c = new QTableWidgetItem(Q(Texte));
  c->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  if (Droite) c->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return c;
}

}  // namespace

TFormDetailRelance::TFormDetailRelance(QTableWidget* Recap, QWidget* Parent) : QDialog(Parent), FRecap(Recap) {
  setObjectName("FormDetailRelance");
  setWindowTitle("Détail relance client");
  setMinimumSize(685, 290);
  setSizeGripEnabled(true);
  auto* haut = new QHBoxLayout;
  haut->addWidget(new QLabel("Compte :"));
  EditCompte = new QLineEdit;
  EditCompte->setReadOnly(true);
  haut->addWidget(EditCompte);
  LabelLibelle = new QLabel;
  haut->addWidget(LabelLibelle, 1);
  // The target index is worked out at click time, because FIndice and FComptes change with each
  // positioning. Out-of-range results are left to AllerA to refuse: with 3 accounts and FIndice at
  // 2, ">" asks for 3 and nothing happens. With an unknown account (FIndice -1), ">" goes to the
  // first one, and with an empty list ">|" asks for -1.
  auto bouton = [&](const char* Texte, int Indice) {
    auto* b = new QToolButton;
    b->setText(Texte);
    haut->addWidget(b);
    connect(b, &QToolButton::clicked, this, [this, Indice] {
      AllerA(Indice == 0 ? 0 : Indice == 1 ? FIndice - 1 : Indice == 2 ? FIndice + 1 : static_cast<int>(FComptes.size()) - 1);
    });
    return b;
  };
  BoutonPremier = bouton("|<", 0), BoutonPrecedent = bouton("<", 1), BoutonSuivant = bouton(">", 2), BoutonDernier = bouton(">|", 3);
  haut->addWidget(new QLabel("Montant relance :"));
  EditMonnaieSoldeRelanceTier = new QLineEdit;
  EditMonnaieSoldeRelanceTier->setReadOnly(true);
  EditMonnaieSoldeRelanceTier->setAlignment(Qt::AlignRight);
  haut->addWidget(EditMonnaieSoldeRelanceTier);

  AdvColumnGridDetail = new QTableWidget(0, 12);
  AdvColumnGridDetail->setSelectionBehavior(QAbstractItemView::SelectRows);
  AdvColumnGridDetail->setSelectionMode(QAbstractItemView::SingleSelection);
  AdvColumnGridDetail->setHorizontalHeaderLabels(
      {"", "Date", "Jnl", "Pièce", "Libellé", "Date d'échéance", "Note", "Lettrage", "Débit", "Crédit", "", "G."});
  AdvColumnGridDetail->setColumnHidden(10, true);
  AdvColumnGridDetail->verticalHeader()->hide();
  // itemChanged also fires when the code itself fills the cells, so FChargement keeps a load from
  // being taken for ticks by the user. Column 0 is the one with the check box.
  connect(AdvColumnGridDetail, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* c) {
    if (!FChargement && c->column() == 0) Cocher(c->row());
  });
  connect(AdvColumnGridDetail, &QTableWidget::cellDoubleClicked, this, &TFormDetailRelance::DoubleClic);

  auto* bas = new QHBoxLayout;
  BoutonSelectTout = new QPushButton("&Sélect.tout");
  BoutonDeselectTout = new QPushButton("&Désélect. tout");
  BoutonFermer = new QPushButton("&Fermer");
  bas->addWidget(BoutonSelectTout);
  bas->addWidget(BoutonDeselectTout);
  bas->addStretch();
  bas->addWidget(BoutonFermer);
  connect(BoutonSelectTout, &QPushButton::clicked, this, [this] { SelectionnerTout(true); });
  connect(BoutonDeselectTout, &QPushButton::clicked, this, [this] { SelectionnerTout(false); });
  connect(BoutonFermer, &QPushButton::clicked, this, &QDialog::accept);

  auto* page = new QVBoxLayout(this);
  page->addLayout(haut);
  page->addWidget(AdvColumnGridDetail, 1);
  page->addLayout(bas);

  // This default can be replaced from outside. The account is read from FDetail when the note is
  // opened, so it follows the navigation buttons.
  OuvrirNote = [this](int Code, bool Piece) {
    TFormNoteEcriture note(this);
    note.AfficherFeuille(Code, Piece, false, FDetail.Compte(), false);
  };
}

void TFormDetailRelance::AfficherFeuille(const std::string& Compte) {
  Positionner(Compte);
  exec();
}

// The account list is read again at each call, so an index kept from before is no longer valid
// afterwards. An account missing from the list leaves FIndice at -1 and the label empty, but its
// lines are still asked for. FDetail must be loaded before ChargerGrid, which takes the account to
// reload from FDetail itself.
void TFormDetailRelance::Positionner(const std::string& Compte) {
  FComptes = TDetailRelance::Comptes();
  FIndice = -1;
  for (size_t i = 0; i < FComptes.size(); ++i)
    if (FComptes[i].Compte == Trim(Compte)) FIndice = static_cast<int>(i);
  EditCompte->setText(Q(Trim(Compte)));
  LabelLibelle->setText(FIndice < 0 ? QString() : Q(FComptes[FIndice].Libelle));
  FDetail.Charger(Compte);
  ChargerGrid();
}

void TFormDetailRelance::AllerA(int Indice) {
  if (Indice < 0 || Indice >= static_cast<int>(FComptes.size()) || Indice == FIndice) return;
  const std::string compte = FComptes[Indice].Compte;  // Positionner replaces the list
  Positionner(compte);
}

// Grid row r always shows FDetail.Lignes()[r]; Cocher and DoubleClic index the lines by row on
// that basis, so sorting or filtering the grid alone would make them act on the wrong line. The
// current row is read first because emptying the table loses it.
void TFormDetailRelance::ChargerGrid() {
  const int selection = AdvColumnGridDetail->currentRow();
  FChargement = true;
  FDetail.Charger(FDetail.Compte());
  AdvColumnGridDetail->setRowCount(0);
  AdvColumnGridDetail->setRowCount(static_cast<int>(FDetail.Lignes().size()));
  int r = 0;
  for (const TLigneDetailRelance& l : FDetail.Lignes()) {
    auto* coche = new QTableWidgetItem;
    coche->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    coche->setCheckState(l.Selection ? Qt::Checked : Qt::Unchecked);
    AdvColumnGridDetail->setItem(r, 0, coche);
    AdvColumnGridDetail->setItem(r, 1, Cellule(KELFormater::Date(l.EcrDate, ktcDate2)));
    AdvColumnGridDetail->setItem(r, 2, Cellule(l.Jnl));
    AdvColumnGridDetail->setItem(r, 3, Cellule(l.Piece));
    AdvColumnGridDetail->setItem(r, 4, Cellule(l.Libelle));
    AdvColumnGridDetail->setItem(r, 5, Cellule(KELFormater::Date(l.DateEch, ktcDate2)));
    AdvColumnGridDetail->setItem(r, 6, Cellule(l.Note ? "Note" : ""));
    AdvColumnGridDetail->setItem(r, 7, Cellule(l.Lettrage));
    AdvColumnGridDetail->setItem(r, 8, Cellule(KELFormater::Nombre(l.Debit, ktcMonnetaire), true));
    AdvColumnGridDetail->setItem(r, 9, Cellule(KELFormater::Nombre(l.Credit, ktcMonnetaire), true));
    AdvColumnGridDetail->setItem(r, 10, Cellule(std::to_string(l.Numero)));
    AdvColumnGridDetail->setItem(r, 11, Cellule(l.Ged ? "GED" : ""));
    ++r;
  }
  FChargement = false;
  // The selection is restored by row number, not by line: row 4 is selected again if at least 5
  // lines remain, otherwise no row is.
  if (selection >= 0 && selection < r) AdvColumnGridDetail->selectRow(selection);
  EditMonnaieSoldeRelanceTier->setText(Q(KELFormater::Nombre(FDetail.Montant(), ktcMonnetaire)));
  RafraichirMontantRelanceRecap();
}

// Passes the box's state on to FDetail by the line's number, then refreshes just the two amounts.
// The grid must not be reloaded here: this runs inside itemChanged, and emptying the table would
// delete the very item being signalled.
void TFormDetailRelance::Cocher(int Ligne) {
  if (Ligne < 0 || Ligne >= static_cast<int>(FDetail.Lignes().size())) return;
  FDetail.Cocher(FDetail.Lignes()[Ligne].Numero, AdvColumnGridDetail->item(Ligne, 0)->checkState() == Qt::Checked);
  EditMonnaieSoldeRelanceTier->setText(Q(KELFormater::Nombre(FDetail.Montant(), ktcMonnetaire)));
  RafraichirMontantRelanceRecap();
}

// The change is made in FDetail and the grid redrawn from it, rather than ticking box by box,
// which would go through Cocher and recompute the amounts for each line.
void TFormDetailRelance::SelectionnerTout(bool Selection) {
  FDetail.SelectionnerTout(Selection);
  ChargerGrid();
}

// Only the "Note" column (6) opens a note, and only when CibleNote finds a target; RafraichirNote
// must come before the reload for the grid to show the result. A double-click in another column
// just reloads the grid.
void TFormDetailRelance::DoubleClic(int Ligne, int Colonne) {
  if (Colonne == 6 && Ligne >= 0 && Ligne < static_cast<int>(FDetail.Lignes().size())) {
    const int leCode = FDetail.Lignes()[Ligne].LeCode;
    const TCibleNoteRelance cible = TDetailRelance::CibleNote(leCode);
    if (cible.Trouvee && OuvrirNote) {
      OuvrirNote(cible.Code, cible.Ecriture);
      TDetailRelance::RafraichirNote(leCode);
    }
  }
  ChargerGrid();
}

// Finds the account by its text in column 2 and goes through every row without stopping at the
// first match, so an account listed twice gets the amount on both rows. A missing amount cell is
// created first.
void TFormDetailRelance::RafraichirMontantRelanceRecap() {
  if (FRecap == nullptr) return;
  for (int r = 0; r < FRecap->rowCount(); ++r) {
    QTableWidgetItem* compte = FRecap->item(r, 2);
    if (compte == nullptr || Trim(compte->text().toStdString()) != FDetail.Compte()) continue;
    if (FRecap->item(r, 5) == nullptr) FRecap->setItem(r, 5, new QTableWidgetItem);
    FRecap->item(r, 5)->setText(Q(KELFormater::Nombre(FDetail.Montant(), ktcMonnetaire)));
  }
}

// Gives "Libellé" (column 4) the width left by the other visible columns, the scroll bar and a
// margin of 2. With a grid of 800, other columns totalling 500 and a bar of 16, it gets 282; it
// never goes below 64, even if the columns then overflow the grid.
void TFormDetailRelance::resizeEvent(QResizeEvent* Event) {
  QDialog::resizeEvent(Event);
  int autres = 0;
  for (int c = 0; c < AdvColumnGridDetail->columnCount(); ++c)
    if (c != 4 && !AdvColumnGridDetail->isColumnHidden(c)) autres += AdvColumnGridDetail->columnWidth(c);
  const int barre = AdvColumnGridDetail->verticalScrollBar()->isVisible() ? AdvColumnGridDetail->verticalScrollBar()->width() : 0;
  AdvColumnGridDetail->setColumnWidth(4, std::max(64, AdvColumnGridDetail->width() - autres - barre - 2));
}

}  // namespace kel
