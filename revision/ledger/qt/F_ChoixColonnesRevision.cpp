/*
 * Fills a checkable list from a grid's columns, lets the user reorder and tick it, then writes the
 * result to the registry and to the grid's hidden flags. DBGrid, Debut, ModeGL and the ignored
 * positions must be set before the dialog shows, because showing it is what fills the list. Two
 * numberings run side by side: visual positions, used for Debut and the ignored columns, and
 * logical indexes ("Identite"), which each list item carries while it moves. Moves and resets
 * touch the list alone until Valider runs, and closing puts ModeGL back to false.
 */
#include "revision/ledger/qt/F_ChoixColonnesRevision.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include <algorithm>

#include "foundation/KELRegistre.h"

namespace kel {

namespace {
// Ends with a separator because CleColonnes appends the window's name directly to it.
constexpr const char* CleFenetres = "Software\\VELTA-ROMIS\\Global\\Fenetres\\";
}

TFormChoixColonnesRevision::TFormChoixColonnesRevision(QWidget* Parent) : TFicheMacro(Parent) {
  setObjectName("FormChoixColonnesRevision");
  setWindowTitle("Choix des colonnes");
  setSizeGripEnabled(false);
  auto* h = new QHBoxLayout(this);
  CheckListBox = new QListWidget(this);
  CheckListBox->setObjectName("CheckListBox");
  CheckListBox->setContextMenuPolicy(Qt::CustomContextMenu);
  h->addWidget(CheckListBox, 1);
  auto* v = new QVBoxLayout;
  h->addLayout(v);
  BitBtnMonter = new QPushButton("Monter", this);
  BitBtnDescendre = new QPushButton("Descendre", this);
  BitBtnOK = new QPushButton("&OK", this);
  BitBtnAnnuler = new QPushButton("&Annuler", this);
  // A dialog's push buttons are auto-default unless told otherwise, so one that has the focus
  // would take the Enter key; with this off, Enter stays with "&OK".
  BitBtnMonter->setAutoDefault(false);
  BitBtnDescendre->setAutoDefault(false);
  BitBtnAnnuler->setAutoDefault(false);
  BitBtnOK->setDefault(true);
  for (QPushButton* b : {BitBtnMonter, BitBtnDescendre}) v->addWidget(b);
  v->addStretch(1);
  for (QPushButton* b : {BitBtnOK, BitBtnAnnuler}) v->addWidget(b);
  PopupMenuListe = new QMenu(this);
  MenuItemReinitialiser = PopupMenuListe->addAction("Réinitialiser les positions de colonnes");
  MenuItemReinitialiser->setToolTip(QString::fromUtf8("Remet les colonnes dans l'ordre par défaut."));
  // A list widget reports the click in viewport coordinates, hence the mapping through viewport()
  // and not through the list itself.
  connect(CheckListBox, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenuListe->popup(CheckListBox->viewport()->mapToGlobal(p)); });
  connect(MenuItemReinitialiser, &QAction::triggered, this, [this] { Reinitialiser(); });
  connect(BitBtnMonter, &QPushButton::clicked, this, [this] { Monter(); });
  connect(BitBtnDescendre, &QPushButton::clicked, this, [this] { Descendre(); });
  // Valider must come before done: done sets ModeGL back to false, and Cle() would then name the
  // balance's key even for the ledger.
  connect(BitBtnOK, &QPushButton::clicked, this, [this] {
    Valider();
    done(mrOk);
  });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });
  resize(300, 420);
  ApresCreation();
}

// The sort is on text, not on numbers: {"2", "10"} becomes {"10", "2"}. Ignoree searches with the
// same text order, so the two agree; binary_search needs that order to hold.
void TFormChoixColonnesRevision::SetLstColonnesAIgnorer(const std::vector<std::string>& Liste) {
  FIgnorer = Liste;
  std::sort(FIgnorer.begin(), FIgnorer.end());
}

// Position is a visual position counted from the grid's first column, not from Debut. The match is
// on the exact decimal text, so an entry such as "02" does not match position 2.
bool TFormChoixColonnesRevision::Ignoree(int Position) const {
  return std::binary_search(FIgnorer.begin(), FIgnorer.end(), std::to_string(Position));
}

std::string TFormChoixColonnesRevision::CleColonnes(bool ModeGL) {
  return std::string(CleFenetres) + (ModeGL ? "FrameOutilsRevGrandLivre" : "FormBalance");
}

// Refilling at each showing drops any ticks or moves left from a showing that was cancelled.
void TFormChoixColonnesRevision::showEvent(QShowEvent* Event) {
  Remplir();
  TFicheMacro::showEvent(Event);
}

// The mode lasts for one showing, so a caller that wants the ledger sets it again each time. If
// the base class leaves the dialog open, the mode is kept, since the key is still needed.
void TFormChoixColonnesRevision::done(int Resultat) {
  TFicheMacro::done(Resultat);
  if (!isVisible()) ModeGL = false;
}

// The column must have a horizontal header item, as its text becomes the entry's. The item adds
// itself to CheckListBox, which owns it from then on, and the identity under UserRole is how
// Valider finds the column again after moves.
void TFormChoixColonnesRevision::AjouterColonne(int Identite, bool Coche) {
  auto* item = new QListWidgetItem(DBGrid->horizontalHeaderItem(Identite)->text(), CheckListBox);
  item->setData(Qt::UserRole, Identite);
  item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
  item->setCheckState(Coche ? Qt::Checked : Qt::Unchecked);
}

void TFormChoixColonnesRevision::Remplir() {
  CheckListBox->clear();
  if (DBGrid == nullptr) return;
  TRegistre r;
  r.SetChemin(Cle());
  r.Charger();
  const std::string lettres = r.Existe("Colonnes") ? r.Champ("Colonnes", "").AsString() : std::string();
  const QHeaderView* h = DBGrid->horizontalHeader();
  // Letters are indexed from Debut and ignored positions use up an index too, so k is taken before
  // the skip. With Debut 2 and "ONO", position 3 reads 'N' and position 5, past the end of the
  // text, falls back on whether the grid shows the column.
  for (int p = Debut; p < DBGrid->columnCount(); ++p) {
    const size_t k = static_cast<size_t>(p - Debut);
    if (Ignoree(p)) continue;
    const int identite = h->logicalIndex(p);
    AjouterColonne(identite, k < lettres.size() ? lettres[k] == 'O' : !DBGrid->isColumnHidden(identite));
  }
  if (CheckListBox->count() > 0) CheckListBox->setCurrentRow(0);
}

// Row 0 has nowhere to go and -1 means no current row; both stop here. takeItem hands the item
// over without deleting it and insertItem gives it back to the list, so its tick and identity
// survive. Making the new row current lets repeated clicks carry the same column further.
void TFormChoixColonnesRevision::Monter() {
  const int i = CheckListBox->currentRow();
  if (i <= 0) return;
  QListWidgetItem* item = CheckListBox->takeItem(i);
  CheckListBox->insertItem(i - 1, item);
  CheckListBox->setCurrentRow(i - 1);
}

void TFormChoixColonnesRevision::Descendre() {
  const int i = CheckListBox->currentRow();
  // The last row that can move is count - 2; an empty list gives -1 and stops at the first test.
  if (i < 0 || i >= CheckListBox->count() - 1) return;
  QListWidgetItem* item = CheckListBox->takeItem(i);
  CheckListBox->insertItem(i + 1, item);
  CheckListBox->setCurrentRow(i + 1);
}

void TFormChoixColonnesRevision::Reinitialiser() {
  if (DBGrid == nullptr) return;
  CheckListBox->clear();
  const QHeaderView* h = DBGrid->horizontalHeader();
  // Walking the logical indexes gives the grid's original column order, whatever the header shows
  // now; visualIndex is needed only to test Debut and the ignored positions. Ticks come from the
  // grid's hidden flags, not from the stored letters, and nothing is stored until Valider.
  for (int identite = 0; identite < DBGrid->columnCount(); ++identite) {
    const int p = h->visualIndex(identite);
    if (p < Debut || Ignoree(p)) continue;
    AjouterColonne(identite, !DBGrid->isColumnHidden(identite));
  }
  if (CheckListBox->count() > 0) CheckListBox->setCurrentRow(0);
}

void TFormChoixColonnesRevision::Valider() {
  if (DBGrid == nullptr) return;
  TRegistre r;
  r.SetChemin(Cle());
  r.Charger();
  // The old letters are read before the new ones replace them, because the ignored positions take
  // theirs from here.
  const std::string stockees = r.Existe("Colonnes") ? r.Champ("Colonnes", "").AsString() : std::string();
  // One letter per identity, in the order of the identities written: the chosen columns in list order, then the
  // positions left out with the letter they had, so that each letter stays with its column.
  std::string lettres, ids;
  for (int i = 0; i < CheckListBox->count(); ++i) {
    const QListWidgetItem* item = CheckListBox->item(i);
    const int identite = item->data(Qt::UserRole).toInt();
    const bool coche = item->checkState() == Qt::Checked;
    lettres += coche ? 'O' : 'N';
    DBGrid->setColumnHidden(identite, !coche);
    ids += std::to_string(identite) + ";";
  }
  // Hiding columns above does not change their visual positions, so the ignored ones still resolve
  // to the same columns. With Debut 1, four columns and position 3 ignored, a list of column 2
  // ticked then column 1 unticked gives "ON" and "2;1;"; position 3 then adds stockees[2], or 'N'
  // if that is missing, and its own identity.
  const QHeaderView* h = DBGrid->horizontalHeader();
  for (int p = Debut; p < DBGrid->columnCount(); ++p) {
    if (!Ignoree(p)) continue;
    const size_t k = static_cast<size_t>(p - Debut);
    lettres += k < stockees.size() ? stockees[k] : 'N';
    ids += std::to_string(h->logicalIndex(p)) + ";";
  }
  // max keeps a Debut beyond the last column from turning into a huge unsigned count: 3 columns
  // and Debut 5 give 0, not -2 cast to size_t.
  const size_t nb = static_cast<size_t>(std::max(0, DBGrid->columnCount() - Debut));
  if (lettres.size() < nb) lettres.append(nb - lettres.size(), 'N');
  r.Champ("Colonnes", lettres).SetAsString(lettres);
  r.Champ("ColonnesID", ids).SetAsString(ids);
  r.Enregistrer();
}

}  // namespace kel
