// The company chooser's window (see F_ListeSocieteQUIB.h).
#include "platformlink/qt/F_ListeSocieteQUIB.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "foundation/KelMessageDlg.h"

namespace kel {

// Shows the logic object's companies in a two-column table and writes the chosen row back to it on
// OK. Table rows follow the order of Lignes, so a row number doubles as an index into that list.
// The window keeps only a reference to the logic, which must therefore outlive it; the installed
// callback ensures this by building the window on the stack for the length of one modal call.
TFenetreListeSocieteQUIB::TFenetreListeSocieteQUIB(TFormListeSocieteQUIB& Logique, QWidget* Parent)
    : TFicheMacro(Parent), FLogique(Logique) {
  setObjectName(QString::fromStdString(Logique.NomForme()));
  setWindowTitle(QString::fromUtf8(TFormListeSocieteQUIB::Caption));
  ListViewSociete = new QTableWidget(static_cast<int>(Logique.Lignes.size()), 2, this);
  ListViewSociete->setObjectName("ListViewSociete");
  ListViewSociete->setHorizontalHeaderLabels({"Code", "Nom"});
  ListViewSociete->setColumnWidth(0, 84);
  ListViewSociete->setColumnWidth(1, 197);
  ListViewSociete->setShowGrid(true);
  ListViewSociete->setSelectionBehavior(QAbstractItemView::SelectRows);
  ListViewSociete->setSelectionMode(QAbstractItemView::SingleSelection);
  ListViewSociete->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ListViewSociete->verticalHeader()->hide();
  for (size_t i = 0; i < Logique.Lignes.size(); ++i) {
    ListViewSociete->setItem(static_cast<int>(i), 0, new QTableWidgetItem(QString::fromStdString(Logique.Lignes[i].Code)));
    ListViewSociete->setItem(static_cast<int>(i), 1, new QTableWidgetItem(QString::fromStdString(Logique.Lignes[i].Nom)));
  }
  // An out-of-range Selection is ignored: with 3 companies, 0 to 2 select a row, while -1 or 3
  // select nothing here.
  if (Logique.Selection >= 0 && Logique.Selection < ListViewSociete->rowCount()) ListViewSociete->selectRow(Logique.Selection);

  BitBtnOK = new QPushButton("&OK", this);
  BitBtnOK->setObjectName("BitBtnOK");
  BitBtnOK->setDefault(true);
  connect(BitBtnOK, &QPushButton::clicked, this, [this] {
    const QList<QTableWidgetSelectionRange> plages = ListViewSociete->selectedRanges();
    // Single selection makes the first range's top row the chosen one; -1 stands for no row. It is
    // stored before BitBtnOKClick so that the logic runs with the current choice.
    FLogique.Selection = plages.isEmpty() ? -1 : plages.first().topRow();
    FLogique.BitBtnOKClick();
    accept();
  });
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  boutons->addWidget(BitBtnOK);
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(ListViewSociete);
  principal->addLayout(boutons);
  setFixedSize(320, 260);
  ApresCreation();
}

int TFenetreListeSocieteQUIB::ShowModal() {
  // Read before exec(), while the active window is still the caller's. A caller centred on (500,
  // 400) puts this 320 x 260 dialog at (341, 271).
  if (QWidget* principale = QApplication::activeWindow()) move(principale->geometry().center() - rect().center());
  return exec() == QDialog::Accepted ? mrOk : mrCancel;
}

void InstallerFenetreListeSocieteQUIB() {
  TFormListeSocieteQUIB::DefinirFenetre([](TFormListeSocieteQUIB& Forme) {
    TFenetreListeSocieteQUIB fenetre(Forme);
    return fenetre.ShowModal();
  });
}

}  // namespace kel
