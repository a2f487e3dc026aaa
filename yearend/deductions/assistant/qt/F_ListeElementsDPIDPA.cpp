// The elements list window (see F_ListeElementsDPIDPA.h).
#include "yearend/deductions/assistant/qt/F_ListeElementsDPIDPA.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

#include "foundation/KelMessageDlg.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "yearend/framework/qt/MontantTexte.h"

namespace kel {

namespace {

// Edits a list of label and amount rows of one element type against the stored elements. The label
// cell of each row carries the element's code in Qt::UserRole, and 0 there means a row not stored
// yet. Charger fills the grid, LigneChangee compares a row with the store, and PosterLigne checks
// and writes a single row, on Enter or at closing. done checks the changed rows before it writes
// them, whereas Supprimer acts on the store at once. FChargement is raised while code fills
// amounts, so that the itemChanged handler leaves them alone.
QString TexteElement(Currency c) { return QString::number(c.EnDouble(), 'f', 2).replace('.', ','); }

}  // namespace

TFormListeElementsDPIDPA::TFormListeElementsDPIDPA(TTypeElementDPIDPA Type, const std::string& Titre, QWidget* Parent)
    : TKELForm(Parent), TypeElement(Type) {
  setObjectName("FormListeElementsDPIDPA");
  setWindowTitle(QString::fromStdString(Titre));
  auto* colonne = new QVBoxLayout(this);
  Grille = new QTableWidget(0, 2, this);
  Grille->setObjectName("GrilleElements");
  Grille->setHorizontalHeaderLabels({QStringLiteral("Libellé"), QStringLiteral("Montant")});
  Grille->horizontalHeader()->setSectionResizeMode(colLibelle, QHeaderView::Stretch);
  colonne->addWidget(Grille);
  LblTotal = new QLabel(this);
  LblTotal->setObjectName("LblTotal");
  colonne->addWidget(LblTotal);
  auto* boutons = new QHBoxLayout();
  BtnAjouter = new QPushButton(QStringLiteral("&Ajouter..."), this);
  BtnSupprimer = new QPushButton(QStringLiteral("&Supprimer..."), this);
  BtnFermer = new QPushButton(QStringLiteral("&Fermer"), this);
  boutons->addWidget(BtnAjouter);
  boutons->addWidget(BtnSupprimer);
  boutons->addStretch();
  boutons->addWidget(BtnFermer);
  colonne->addLayout(boutons);
  connect(BtnAjouter, &QPushButton::clicked, this, &TFormListeElementsDPIDPA::Ajouter);
  connect(BtnSupprimer, &QPushButton::clicked, this, &TFormListeElementsDPIDPA::Supprimer);
  connect(BtnFermer, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  // A "." typed in "Montant" is the decimal comma.
  connect(Grille, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* Item) {
    // "12.5" becomes "12,5". setText emits itemChanged again, and the flag makes that nested call
    // return at once.
    if (FChargement || Item->column() != colMontant || !Item->text().contains('.')) return;
    FChargement = true;
    Item->setText(Item->text().replace('.', ','));
    FChargement = false;
  });
  // Enter that ends the typing in a cell is taken by the grid: it comes back here once the cell holds the text.
  connect(Grille->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this](QWidget*, QAbstractItemDelegate::EndEditHint Fin) {
    // SubmitModelCache is the hint given by Enter; Tab and a loss of focus end the typing with
    // other hints and do not run Entree.
    if (Fin == QAbstractItemDelegate::SubmitModelCache)
      QMetaObject::invokeMethod(this, [this] { ExecuterActionFenetre([this] { Entree(); }); }, Qt::QueuedConnection);
  });
  Charger();
}

// Returns true when the total of the type or the number of elements differs after the window
// closes. A label changed alone gives false.
bool TFormListeElementsDPIDPA::ModifierElements(TTypeElementDPIDPA Type, const std::string& Titre, QWidget* Parent) {
  TElementsDPIDPA e;
  const Currency avant = e.ValeurElements(Type);
  const int32_t nbAvant = e.NbElements();
  TFormListeElementsDPIDPA f(Type, Titre, Parent);
  ExecuterModal(f);
  const Currency apres = e.ValeurElements(Type);
  return apres != avant || e.NbElements() != nbAvant;
}

void TFormListeElementsDPIDPA::Charger() {
  FChargement = true;
  Grille->setRowCount(0);
  Currency total;
  for (const TElementDPIDPA& el : ListeElementsDPIDPA(TypeElement)) {
    const int l = Grille->rowCount();
    Grille->insertRow(l);
    auto* lib = new QTableWidgetItem(QString::fromStdString(el.Libelle));
    lib->setData(Qt::UserRole, el.Code);
    Grille->setItem(l, colLibelle, lib);
    Grille->setItem(l, colMontant, new QTableWidgetItem(TexteElement(el.Montant)));
    // Adds the stored amounts, not the texts rounded to the cent in the cells.
    total += el.Montant;
  }
  LblTotal->setText(QStringLiteral("Total ") + QString::fromStdString(MontantTexteDPIDPA(total)));
  BtnSupprimer->setEnabled(Grille->rowCount() > 0);
  FChargement = false;
}

// A line is refused when the text returned is not empty or when Silencieux is set, so callers must
// test both.
std::string TFormListeElementsDPIDPA::RefusLigne(int Ligne, bool& Silencieux) const {
  return RefusLigneElementDPIDPA(Grille->item(Ligne, colLibelle)->text().toStdString(), LireMontantTexte(Grille->item(Ligne, colMontant)->text()),
                                 Silencieux);
}

// The total comes from the store, so an amount typed but not posted yet is not in it.
void TFormListeElementsDPIDPA::AfficherTotal() {
  TElementsDPIDPA e;
  LblTotal->setText(QStringLiteral("Total ") + QString::fromStdString(MontantTexteDPIDPA(e.ValeurElements(TypeElement))));
}

// A row is changed when it is new or its texts differ from those its stored element shows (the list shows the
// amounts to the cent: a stored amount finer than that is no change).
bool TFormListeElementsDPIDPA::LigneChangee(int Ligne) const {
  const int32_t code = Grille->item(Ligne, colLibelle)->data(Qt::UserRole).toInt();
  if (code == 0) return true;
  for (const TElementDPIDPA& s : ListeElementsDPIDPA(TypeElement))
    if (s.Code == code)
      return QString::fromStdString(s.Libelle) != Grille->item(Ligne, colLibelle)->text() ||
             TexteElement(s.Montant) != Grille->item(Ligne, colMontant)->text();
  return true;
}

// True means nothing is left to do for this row, including an index outside the grid or an
// unchanged row; false means it was refused and the cursor put on the cell to correct.
bool TFormListeElementsDPIDPA::PosterLigne(int Ligne) {
  if (Ligne < 0 || Ligne >= Grille->rowCount()) return true;
  // An element only looked at stays as stored.
  if (!LigneChangee(Ligne)) return true;
  bool silencieux = false;
  const std::string refus = RefusLigne(Ligne, silencieux);
  if (silencieux || !refus.empty()) {
    if (!refus.empty()) KelMessageDlg::Afficher(refus, mtWarning, mbOKSeul);
    // The cell is chosen from the wording of the refusal: a message containing "libellé" leads to
    // the label, another one to the amount. Rewording those messages can move the cursor.
    Grille->setCurrentCell(Ligne, silencieux || refus.find("libellé") != std::string::npos ? colLibelle : colMontant);
    return false;
  }
  // Only this row is written: the others keep what is typed in them.
  QTableWidgetItem* lib = Grille->item(Ligne, colLibelle);
  const std::string libelle = lib->text().toStdString();
  const Currency montant = LireMontantTexte(Grille->item(Ligne, colMontant)->text());
  const int32_t code = lib->data(Qt::UserRole).toInt();
  if (code == 0)
    lib->setData(Qt::UserRole, AjouterElementDPIDPA(TypeElement, libelle, montant));
  else
    ModifierElementDPIDPA(code, libelle, montant);
  // The row shows its amount as stored.
  FChargement = true;
  // "12,5" becomes "12,50", the text LigneChangee expects; without this the row would still count
  // as changed and Enter would never leave it.
  Grille->item(Ligne, colMontant)->setText(TexteElement(montant));
  FChargement = false;
  AfficherTotal();
  return true;
}

// The rows typed but not stored: the new ones, and those whose texts differ from the store.
void TFormListeElementsDPIDPA::Ajouter() {
  const int courante = Grille->currentRow();
  // A current row that is still new must be accepted before another is added. A stored row with
  // pending edits is not posted here; it waits for Enter or for the closing.
  if (courante >= 0 && Grille->item(courante, colLibelle)->data(Qt::UserRole).toInt() == 0 && !PosterLigne(courante)) return;
  FChargement = true;
  const int l = Grille->rowCount();
  Grille->insertRow(l);
  // No code is set on this item, so its UserRole reads as 0 and marks the row as new.
  Grille->setItem(l, colLibelle, new QTableWidgetItem(QStringLiteral(" ")));
  Grille->setItem(l, colMontant, new QTableWidgetItem(QStringLiteral("0,00")));
  FChargement = false;
  Grille->setCurrentCell(l, colLibelle);
  BtnSupprimer->setEnabled(true);
}

void TFormListeElementsDPIDPA::Supprimer() {
  const int l = Grille->currentRow();
  if (l < 0) return;
  const int32_t code = Grille->item(l, colLibelle)->data(Qt::UserRole).toInt();
  // The stored element is deleted immediately, and closing the window does not bring it back. A
  // row of code 0 is only taken out of the grid.
  if (code != 0) SupprimerElementDPIDPA(code);
  Grille->removeRow(l);
  // The cursor stays at the same place, or moves up when the last row went: row 2 of three deleted
  // leaves two rows, and min(2, 1) selects row 1.
  if (Grille->rowCount() > 0) Grille->setCurrentCell(std::min(l, Grille->rowCount() - 1), colLibelle);
  BtnSupprimer->setEnabled(Grille->rowCount() > 0);
  AfficherTotal();
}

// Enter goes from label to amount, then stores a changed row and stays on it; the next Enter finds
// it unchanged and moves to the following label. After the last of three rows, (2 + 1) % 3 returns
// to row 0.
void TFormListeElementsDPIDPA::Entree() {
  const int l = Grille->currentRow();
  if (l < 0) return;
  if (Grille->currentColumn() == colLibelle) {
    Grille->setCurrentCell(l, colMontant);
  } else if (LigneChangee(l)) {
    PosterLigne(l);
  } else {
    Grille->setCurrentCell((l + 1) % Grille->rowCount(), colLibelle);
  }
}

void TFormListeElementsDPIDPA::keyPressEvent(QKeyEvent* Event) {
  if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) {
    // Enter stops here because the dialog's own handling would press its default button.
    Entree();
    return;
  }
  TKELForm::keyPressEvent(Event);
}

void TFormListeElementsDPIDPA::done(int Resultat) {
  // Every row new or changed is checked first (a new blank one of 0 dropped): a refusal keeps the window open and
  // nothing written; then they are written.
  std::vector<int> aPoster;
  // Going from the bottom up, a removed row does not shift those still to be visited.
  for (int l = Grille->rowCount() - 1; l >= 0; --l) {
    const int32_t code = Grille->item(l, colLibelle)->data(Qt::UserRole).toInt();
    if (!LigneChangee(l)) continue;
    bool silencieux = false;
    const std::string refus = RefusLigne(l, silencieux);
    // Only a row never stored can be dropped this way; a stored element with the same silent
    // refusal keeps the window open.
    if (code == 0 && silencieux) {
      Grille->removeRow(l);
      // The rows already noted are all below the removed one, so each moves up by one: with row 3
      // noted and row 1 removed, 3 becomes 2.
      for (int& p : aPoster) --p;
      continue;
    }
    if (silencieux || !refus.empty()) {
      // Called for its message and its cursor move: it repeats the check that has just failed, so
      // it writes nothing. Returning without the base done keeps the window open.
      PosterLigne(l);
      return;
    }
    aPoster.push_back(l);
  }
  // The results are not tested because each of these rows has just passed the same check.
  for (int l : aPoster) PosterLigne(l);
  TKELForm::done(Resultat);
}

}  // namespace kel
