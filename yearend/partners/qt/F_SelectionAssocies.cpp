// The partner selection of a dividend retrieval (see F_SelectionAssocies.h).
#include "yearend/partners/qt/F_SelectionAssocies.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "foundation/KelMessageDlg.h"
#include "ui/qt/KELFormes.h"
#include "yearend/partners/qt/OutilsAssociesQt.h"

namespace kel {

namespace {
// The colour 16572875 of a usufructuary's name (blue-green-red bytes).
const QColor CouleurUsufruitier(0xCB, 0xE1, 0xFC);
}  // namespace

// The grid starts empty and AfficherFeuille fills it at each call; hidden columns 2 and 3 take the
// Code and UsuCode of a row. "&Ok" fills the result lists through Valider, while "&Fermer" leaves
// them as AfficherFeuille cleared them.
TFormSelectionAssocies::TFormSelectionAssocies(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormSelectionAssocies");
  setWindowTitle(QString::fromUtf8("Selection des associés"));
  AdvColumnGridAss = new QTableWidget(0, 4, this);
  AdvColumnGridAss->setObjectName("AdvColumnGridAss");
  AdvColumnGridAss->setHorizontalHeaderLabels({QString(), QString::fromUtf8("Nom-Prénom / Raison sociale"), QString(), QString()});
  AdvColumnGridAss->setColumnWidth(0, 25);
  AdvColumnGridAss->setColumnWidth(1, 345);
  AdvColumnGridAss->setColumnHidden(2, true);
  AdvColumnGridAss->setColumnHidden(3, true);
  AdvColumnGridAss->verticalHeader()->setVisible(false);
  AdvColumnGridAss->setEditTriggers(QAbstractItemView::NoEditTriggers);
  AdvColumnGridAss->installEventFilter(this);
  XPBitBtnSelect = associesqt::Bouton(this, "XPBitBtnSelect", "Sélectionner tous");
  BitBtnOk = associesqt::Bouton(this, "BitBtnOk", "&Ok");
  BitBtnFermer = associesqt::Bouton(this, "BitBtnFermer", "&Fermer");
  // The caption serves as the state of the button: it names the next mass action, and ToutCocher
  // swaps it. A box ticked by hand does not change it.
  connect(XPBitBtnSelect, &QPushButton::clicked, this,
          [this] { ToutCocher(XPBitBtnSelect->text() == QString::fromUtf8("Sélectionner tous")); });
  connect(BitBtnOk, &QPushButton::clicked, this, [this] {
    Valider();
    done(mrOk);
  });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  auto* bas = new QHBoxLayout;
  bas->addWidget(XPBitBtnSelect);
  bas->addStretch();
  bas->addWidget(BitBtnOk);
  bas->addWidget(BitBtnFermer);
  auto* l = new QVBoxLayout(this);
  l->addWidget(AdvColumnGridAss, 1);
  l->addLayout(bas);
  resize(420, 400);
  ApresCreation();
}

// Both lists serve twice: AssociesASelectionner reads them as exclusions, then the selection
// overwrites them. The modal result is not used, so true also comes back after "&Fermer", with
// both lists empty.
bool TFormSelectionAssocies::AfficherFeuille(std::vector<int32_t>& ListeAss, std::vector<int32_t>& ListeUsu) {
  // Without this clearing, closing by "&Fermer" on a second call would hand back the selection of
  // the first.
  ListeSelectAss.clear();
  ListeSelectUsu.clear();
  AdvColumnGridAss->setRowCount(0);
  FLignes = AssociesASelectionner(ListeAss, ListeUsu);
  bool affiche = false;
  if (!FLignes.empty()) {
    for (const TLigneSelectionAssocie& l : FLignes) {
      const int r = AdvColumnGridAss->rowCount();
      AdvColumnGridAss->insertRow(r);
      AdvColumnGridAss->setRowHeight(r, 22);
      auto* coche = new QTableWidgetItem;
      coche->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
      AdvColumnGridAss->setItem(r, 0, coche);
      auto* nom = new QTableWidgetItem(QString::fromStdString(l.Nom));
      if (l.UsuCode != 0) nom->setBackground(CouleurUsufruitier);
      AdvColumnGridAss->setItem(r, 1, nom);
      AdvColumnGridAss->setItem(r, 2, new QTableWidgetItem(QString::number(l.Code)));
      AdvColumnGridAss->setItem(r, 3, new QTableWidgetItem(QString::number(l.UsuCode)));
    }
    // Comes after the rows are built: a checkable item shows no box until it is given a check
    // state. It also brings the caption back in step when the window is shown again.
    ToutCocher(true);
    ExecuterModal(*this);
    affiche = true;
  } else {
    KelMessageDlg::Afficher(MessageAucunAssocieARecuperer, mtInformation, mbOKSeul);
  }
  ListeAss = ListeSelectAss;
  ListeUsu = ListeSelectUsu;
  return affiche;
}

// Grid row r stands for FLignes[r], so the grid must keep the order in which it was filled;
// sorting it would pair the ticks with other entries.
void TFormSelectionAssocies::Valider() {
  std::vector<TLigneSelectionAssocie> cochees;
  for (int r = 0; r < AdvColumnGridAss->rowCount(); ++r)
    if (AdvColumnGridAss->item(r, 0)->checkState() == Qt::Checked) cochees.push_back(FLignes[static_cast<size_t>(r)]);
  RepartirSelectionAssocies(cochees, ListeSelectAss, ListeSelectUsu);
}

void TFormSelectionAssocies::ToutCocher(bool Cocher) {
  for (int r = 0; r < AdvColumnGridAss->rowCount(); ++r) AdvColumnGridAss->item(r, 0)->setCheckState(Cocher ? Qt::Checked : Qt::Unchecked);
  XPBitBtnSelect->setText(QString::fromUtf8(Cocher ? "Désélectionner tous" : "Sélectionner tous"));
}

bool TFormSelectionAssocies::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == AdvColumnGridAss && Event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(Event);
    // Space moves to the next row; no typing reaches the cells. The moving and closing keys work as anywhere.
    if (k->key() == Qt::Key_Space) {
      // With no current cell the row is -1, so Space goes to row 0, column 0. On the last of three
      // rows, 2 + 1 is not below 3 and the cell stays. The key is consumed either way and does not
      // toggle the tick.
      const int r = AdvColumnGridAss->currentRow();
      if (r + 1 < AdvColumnGridAss->rowCount()) AdvColumnGridAss->setCurrentCell(r + 1, AdvColumnGridAss->currentColumn() < 0 ? 0 : AdvColumnGridAss->currentColumn());
      return true;
    }
    // Arrow keys carry no text, and Enter or Escape a control character, so they pass on to the
    // base class. Letters and digits stop here, which also keeps the table's search by typing from
    // moving the current cell.
    if (!k->text().isEmpty() && k->text().at(0).isPrint()) return true;
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

}  // namespace kel
