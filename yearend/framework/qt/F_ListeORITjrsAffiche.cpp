// The list of the assistants always shown (see F_ListeORITjrsAffiche.h).
#include "yearend/framework/qt/F_ListeORITjrsAffiche.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"

namespace kel {

namespace {
QString Q8(const std::string& s) { return QString::fromStdString(s); }
// These positions must follow the order of the header labels set in the constructor; the filling
// and the saving both address cells through them.
constexpr int ColCoche = 0, ColCycle = 1, ColLib = 2, ColCode = 3;
}  // namespace

TFormListeORITjrsAffiche::TFormListeORITjrsAffiche(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormListeORITjrsAffiche");
  setWindowTitle(QString::fromUtf8("Liste des DAZ à afficher systématiquement"));
  SetRacineBaseRegistre("Software\\VELTA-ROMIS\\Global\\Fenetres");
  AdvColumnGridORI = new QTableWidget(0, 4, this);
  AdvColumnGridORI->setObjectName("AdvColumnGridORI");
  AdvColumnGridORI->setHorizontalHeaderLabels({"", "Cycle", QString::fromUtf8("Libellé"), "CodeTexte"});
  // The code name travels in its own row, hidden, so that it stays with its tick however the user
  // sorts the list; Enregistrer identifies the assistant by it.
  AdvColumnGridORI->setColumnHidden(ColCode, true);
  AdvColumnGridORI->setSelectionBehavior(QAbstractItemView::SelectRows);
  AdvColumnGridORI->setEditTriggers(QAbstractItemView::NoEditTriggers);
  AdvColumnGridORI->horizontalHeader()->setStretchLastSection(false);
  AdvColumnGridORI->horizontalHeader()->setSectionResizeMode(ColLib, QHeaderView::Stretch);
  // The key presses go to the focused grid and not to the window, so the window has to filter the
  // grid's events to see them first.
  AdvColumnGridORI->installEventFilter(this);
  BtnSelection = new QPushButton(QString::fromUtf8("Sélect./Désélect."), this);
  BtnSelection->setObjectName("BtnSelection");
  BtnToutSelectionner = new QPushButton(QString::fromUtf8("Sélect. &tous"), this);
  BtnToutSelectionner->setObjectName("BtnToutSelectionner");
  BtnToutDeselectionner = new QPushButton(QString::fromUtf8("&Désélect. tous"), this);
  BtnToutDeselectionner->setObjectName("BtnToutDeselectionner");
  BtnFermer = new QPushButton("Fermer", this);
  BtnFermer->setObjectName("BtnFermer");
  // A push button in a dialog is an auto-default one unless told otherwise, and Enter pressed in
  // the list would then click it.
  for (QPushButton* b : {BtnSelection, BtnToutSelectionner, BtnToutDeselectionner, BtnFermer}) b->setAutoDefault(false);
  connect(BtnSelection, &QPushButton::clicked, this, [this] { BasculerLigne(); });
  connect(BtnToutSelectionner, &QPushButton::clicked, this, [this] { CocherTout(true); });
  connect(BtnToutDeselectionner, &QPushButton::clicked, this, [this] { CocherTout(false); });
  connect(BtnFermer, &QPushButton::clicked, this, [this] { done(mrOk); });
  auto* boutons = new QHBoxLayout;
  for (QPushButton* b : {BtnSelection, BtnToutSelectionner, BtnToutDeselectionner}) boutons->addWidget(b);
  boutons->addStretch();
  boutons->addWidget(BtnFermer);
  auto* l = new QVBoxLayout(this);
  l->addWidget(AdvColumnGridORI);
  l->addLayout(boutons);
  resize(520, 480);
  // Every way out writes the ticks.
  OnCloseQuery = [this](TKELFormAbstraite&, bool&) { Enregistrer(); };
  ApresCreation();
}

int TFormListeORITjrsAffiche::ShowModal() { return ExecuterModal(*this); }

// The list is read again at each showing, so ticks and rows left from an earlier one are dropped.
void TFormListeORITjrsAffiche::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  // Sorting is still on from an earlier showing. Left on, setting a cell of the sorted column
  // could move the row at once, and the cells that follow would land in another row than r.
  AdvColumnGridORI->setSortingEnabled(false);
  AdvColumnGridORI->setRowCount(0);
  for (const TORIAffiche& a : LireORITjrsAffiche()) {
    const int r = AdvColumnGridORI->rowCount();
    AdvColumnGridORI->insertRow(r);
    auto* coche = new QTableWidgetItem;
    // The user can tick the box with the mouse although the grid has no edit triggers: those only
    // govern the text editor. ItemIsEditable is left out as well.
    coche->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    coche->setCheckState(a.Coche ? Qt::Checked : Qt::Unchecked);
    AdvColumnGridORI->setItem(r, ColCoche, coche);
    AdvColumnGridORI->setItem(r, ColCycle, new QTableWidgetItem(Q8(a.Cycles)));
    AdvColumnGridORI->setItem(r, ColLib, new QTableWidgetItem(Q8(a.Libelle)));
    AdvColumnGridORI->setItem(r, ColCode, new QTableWidgetItem(Q8(a.CodeTexte)));
  }
  AdvColumnGridORI->setSortingEnabled(true);
  // The cycles are compared as text, from the highest down: "9" comes before "10".
  AdvColumnGridORI->sortItems(ColCycle, Qt::DescendingOrder);
  // A current row is needed for BasculerLigne to have a target as soon as the window opens; an
  // empty list has none.
  if (AdvColumnGridORI->rowCount() > 0) AdvColumnGridORI->setCurrentCell(0, ColCycle);
}

// Space moves the current cell one row down in the same column, without touching the ticks, and
// stays put on the last row. Returning true keeps the grid from handling the key itself; other
// keys go on to the base class.
bool TFormListeORITjrsAffiche::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == AdvColumnGridORI && Event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Space) {
    const int r = AdvColumnGridORI->currentRow();
    if (r + 1 < AdvColumnGridORI->rowCount()) AdvColumnGridORI->setCurrentCell(r + 1, AdvColumnGridORI->currentColumn());
    return true;
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

// Works on the current row alone, even if several rows are selected. The row is -1 when the grid
// has no current cell, as with an empty list, and nothing happens then.
void TFormListeORITjrsAffiche::BasculerLigne() {
  const int r = AdvColumnGridORI->currentRow();
  if (r < 0) return;
  QTableWidgetItem* c = AdvColumnGridORI->item(r, ColCoche);
  c->setCheckState(c->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

// Changes the ticks in the grid only; they are written when the window closes.
void TFormListeORITjrsAffiche::CocherTout(bool Coche) {
  for (int r = 0; r < AdvColumnGridORI->rowCount(); ++r)
    AdvColumnGridORI->item(r, ColCoche)->setCheckState(Coche ? Qt::Checked : Qt::Unchecked);
}

// The grid is the only holder of the ticks, so they are read back from it. All the rows are handed
// over, unticked ones included, in the order displayed, with just the code name and the tick
// filled in. A failed write is shown but does not keep the window open, since the close query
// leaves its flag alone.
void TFormListeORITjrsAffiche::Enregistrer() {
  std::vector<TORIAffiche> liste;
  for (int r = 0; r < AdvColumnGridORI->rowCount(); ++r) {
    TORIAffiche a;
    a.CodeTexte = AdvColumnGridORI->item(r, ColCode)->text().toStdString();
    a.Coche = AdvColumnGridORI->item(r, ColCoche)->checkState() == Qt::Checked;
    liste.push_back(std::move(a));
  }
  try {
    EcrireORITjrsAffiche(liste);
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher(MessageException(e), mtError, mbOKSeul);
  }
}

}  // namespace kel
