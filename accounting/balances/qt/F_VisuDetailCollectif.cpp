// The viewer of a collective's attached accounts (see F_VisuDetailCollectif.h).
#include "accounting/balances/qt/F_VisuDetailCollectif.h"

#include <QHBoxLayout>
#include <QEvent>
#include <QHeaderView>
#include <QVBoxLayout>

#include <exception>

#include "accounting/balances/VisuDetailCollectif.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "ui/KELUtilsTheme.h"
#include "ui/qt/GrandLivreRevision.h"
#include "ui/qt/KELFormes.h"

namespace kel {

namespace {

QString Montant(Currency Valeur) { return QString::fromStdString(KELFormater::Nombre(Valeur, ktcMonnetaire)); }

// The comparison is strict, so a zero balance takes the positive colour.
QColor CouleurMontant(Currency Valeur) {
  return CouleurQt(Valeur < Currency() ? KELUtilsTheme::ObtenirCouleurMontantNegatif() : KELUtilsTheme::ObtenirCouleurMontantPositif());
}

}  // namespace

// Builds an empty window. The seven columns and five total labels are fixed here, and Remplir
// relies on that layout: account, title, then five balances from N to N-4.
TFormVisuDetailCollectif::TFormVisuDetailCollectif(QWidget* Parent) : QDialog(Parent) {
  setWindowTitle("Visualisation des comptes composant le collectif");
  auto* principal = new QVBoxLayout(this);
  Grille = new QTableWidget(0, 7, this);
  Grille->setHorizontalHeaderLabels({"Compte", "Intitulé", "N", "N-1", "N-2", "N-3", "N-4"});
  Grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grille->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grille->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  principal->addWidget(Grille);
  auto* totaux = new QHBoxLayout();
  totaux->addWidget(new QLabel("Totaux", this));
  // The loop variable is a reference to the pointer, so each new label is stored in LabelsTotaux
  // itself, where Remplir later finds it.
  for (QLabel*& l : LabelsTotaux) {
    totaux->addWidget(l = new QLabel(this));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  principal->addLayout(totaux);
  auto* boutons = new QHBoxLayout();
  boutons->addStretch();
  BitBtnFermer = new QPushButton("&Fermer", this);
  boutons->addWidget(BitBtnFermer);
  principal->addLayout(boutons);
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  connect(Grille, &QTableWidget::cellDoubleClicked, this, [this] { DoubleClic(); });
  // An empty grid has no cell to double-click: the grid itself answers.
  Grille->viewport()->installEventFilter(this);
  resize(760, 420);
}

// The title and rows are set at each show rather than in the constructor, because they depend on
// FCptCode and FTableMemBalArc as they stand at that moment.
void TFormVisuDetailCollectif::showEvent(QShowEvent* Evenement) {
  QDialog::showEvent(Evenement);
  setWindowTitle(QString::fromStdString(Format("Visualisation des comptes composant le collectif \"%s\"", FCptCode)));
  Remplir();
}

void TFormVisuDetailCollectif::Remplir() {
  // Dropping to zero rows deletes the old items and the current cell, so a caller wanting to keep
  // the selection must note the row beforehand.
  Grille->setRowCount(0);
  if (FTableMemBalArc == nullptr) return;
  const TVisuCollectif visu = RemplirVisuCollectif(*FTableMemBalArc, FCptCode);
  Grille->setRowCount(static_cast<int>(visu.Lignes.size()));
  for (int r = 0; r < Grille->rowCount(); ++r) {
    const TLigneVisuCollectif& l = visu.Lignes[static_cast<size_t>(r)];
    // DoubleClic reads the account code back from this cell, so column 0 must hold the bare code.
    Grille->setItem(r, 0, new QTableWidgetItem(QString::fromStdString(l.Compte)));
    Grille->setItem(r, 1, new QTableWidgetItem(QString::fromStdString(l.Libelle)));
    for (int k = 0; k < 5; ++k) {
      auto* c = new QTableWidgetItem(Montant(l.Soldes[static_cast<size_t>(k)]));
      c->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      c->setForeground(CouleurMontant(l.Soldes[static_cast<size_t>(k)]));
      // Balance k goes to column 2 + k: k = 0 fills N in column 2, k = 4 fills N-4 in column 6.
      // The grid owns the item from here on.
      Grille->setItem(r, 2 + k, c);
    }
  }
  for (size_t k = 0; k < 5; ++k) {
    LabelsTotaux[k]->setText(Montant(visu.Totaux[k]));
    // palette() gives a copy to alter, so the colour shows only once it is set back on the label.
    QPalette p = LabelsTotaux[k]->palette();
    p.setColor(QPalette::WindowText, CouleurMontant(visu.Totaux[k]));
    LabelsTotaux[k]->setPalette(p);
  }
}

bool TFormVisuDetailCollectif::eventFilter(QObject* Objet, QEvent* Evenement) {
  // Limited to the empty grid: with rows present, the event goes on to the table and
  // cellDoubleClicked calls DoubleClic.
  if (Objet == Grille->viewport() && Evenement->type() == QEvent::MouseButtonDblClick && Grille->rowCount() == 0) {
    DoubleClic();
    return true;
  }
  return QDialog::eventFilter(Objet, Evenement);
}

void TFormVisuDetailCollectif::DoubleClic() {
  if (Grille->rowCount() == 0) {
    KelMessageDlg::Afficher("Aucun compte à visualiser !", mtWarning, mbOKSeul);
    return;
  }
  // With no current cell currentRow() is -1 and the first row is used; it exists, since the empty
  // grid returned above.
  const int r = Grille->currentRow() < 0 ? 0 : Grille->currentRow();
  // Nothing opened (no ledger in this program, one already shown, an account refused): nothing to compute again.
  if (!AfficherGrandLivreRevisionSaisie(Grille->item(r, 0)->text().toStdString())) return;
  try {
    if (Recalculer) Recalculer();
  } catch (const std::exception& e) {
    // The figures stay as they were shown; the computation put its own settings back.
    KelMessageDlg::Afficher(e.what(), mtError, mbOKSeul);
    return;
  }
  Remplir();
  // The refill may bring fewer rows: with r = 4 and four rows left, nothing is selected.
  if (r < Grille->rowCount()) Grille->selectRow(r);
}

}  // namespace kel
