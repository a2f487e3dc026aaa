// The balance control window (see F_ControlRecupWeb.h).
#include "ui/qt/web/F_ControlRecupWeb.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "dossier/ReglagesDossier.h"
#include "ui/KELModal.h"
#include "ui/KelMessageDlg.h"

namespace kel {

namespace {

// Lays a finished comparison out in a modal dialog: a verdict, one row per account and a three by
// three table of totals. The constructor reads the verdict first, because it decides the colour,
// the advice and the starting state of the filter box, then fills everything once. Afterwards the
// two check boxes drive the account grid, one by reloading its rows and the other by hiding
// columns. The comparison is held by reference and read again at each reload, so it must outlive
// the window.
QString MontantControle(Currency Valeur) {
  return QString::number(Valeur.EnDouble(), 'f', 2).replace('.', ',');
}

// The new item belongs to the table once setItem receives it. The text has two decimals, a comma
// and no thousands separator: 1234.5 gives "1234,50".
QTableWidgetItem* CelluleMontant(Currency Valeur) {
  auto* item = new QTableWidgetItem(MontantControle(Valeur));
  item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return item;
}

// Columns 0 to 4 hold the account, its label and the three balance figures; from 5 to the last
// come the debit and credit masses.
const int PremiereColonneMasses = 5;

}  // namespace

// Builds the controls before anything reads them: RemplirGrille needs both the grid and the filter
// box.
TFormControlRecupWeb::TFormControlRecupWeb(TControleRecupWeb& Controle, QWidget* Parent)
    : TFicheBDD(Parent), FControle(Controle) {
  setObjectName("FormControlRecupWeb");
  setWindowTitle("Contrôle de l'intégration i-Praxova");
  const bool ok = Controle.ControlOK();
  LabelMessage = new QLabel(QString::fromStdString(Controle.Message()), this);
  LabelMessage->setObjectName("LabelMessage");
  if (!ok) LabelMessage->setStyleSheet("color: red;");
  LabelConseil = new QLabel(TControleRecupWeb::Conseil, this);
  LabelConseil->setObjectName("LabelConseil");
  LabelConseil->setWordWrap(true);
  LabelConseil->setVisible(!ok);
  std::string modePublication;
  try {
    modePublication = TControleRecupWeb::TexteModePublication(ModePublicationIVolte(), DateValeurIVolte(), "");
  } catch (const std::exception&) {
    // Without an open dossier the line stays empty.
  }
  LabelModePublication = new QLabel(QString::fromStdString(modePublication), this);
  LabelModePublication->setObjectName("LabelModePublication");

  // Starts without rows; RemplirGrille sets their number at each load.
  Grille = new QTableWidget(0, 11, this);
  Grille->setObjectName("Grille");
  Grille->setHorizontalHeaderLabels({"Compte", "Intitulé", "Solde", "Solde i-Praxova", "Ecart solde", "Débit",
                                     "Débit i-Praxova", "Ecart débit", "Crédit", "Crédit i-Praxova", "Ecart crédit"});
  Grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grille->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grille->verticalHeader()->hide();
  Grille->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);

  GrilleTotaux = new QTableWidget(3, 3, this);
  GrilleTotaux->setObjectName("GrilleTotaux");
  GrilleTotaux->setHorizontalHeaderLabels({"KEL Compta", "i-Praxova", "Ecarts"});
  GrilleTotaux->setVerticalHeaderLabels({"Total débit", "Total crédit", "Solde"});
  GrilleTotaux->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // This order must follow the column headers above: dossier, web, differences. The totals are
  // written once and do not depend on the filter.
  const TTotauxControleRecupWeb* totaux[] = {&Controle.TotauxLocaux(), &Controle.TotauxWeb(), &Controle.TotauxEcarts()};
  for (int c = 0; c < 3; ++c) {
    GrilleTotaux->setItem(0, c, CelluleMontant(totaux[c]->Debit));
    GrilleTotaux->setItem(1, c, CelluleMontant(totaux[c]->Credit));
    GrilleTotaux->setItem(2, c, CelluleMontant(totaux[c]->Solde));
  }
  GrilleTotaux->setFixedHeight(110);

  CheckEcarts = new QCheckBox("Afficher uniquement les comptes ayant des écarts", this);
  CheckEcarts->setObjectName("CheckEcarts");
  // Set before the signal is connected, so this first change does not trigger a reload; the grid
  // is loaded once at the end. Without any difference the box is clear and disabled, as a filtered
  // list would be empty.
  CheckEcarts->setChecked(!ok);
  CheckEcarts->setEnabled(!ok);
  connect(CheckEcarts, &QCheckBox::toggled, this, [this](bool Coche) {
    // Once unchecked, the box cannot filter again.
    CheckEcarts->setEnabled(Coche);
    RemplirGrille();
  });
  CheckMasses = new QCheckBox("Afficher les masses débit/crédit", this);
  CheckMasses->setObjectName("CheckMasses");
  connect(CheckMasses, &QCheckBox::toggled, this, [this](bool Coche) { AfficherMasses(Coche); });

  BitBtnFermer = new QPushButton("&Fermer", this);
  BitBtnFermer->setObjectName("BitBtnFermer");
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { accept(); });

  auto* cases = new QHBoxLayout;
  cases->addWidget(CheckEcarts);
  cases->addWidget(CheckMasses);
  cases->addStretch();
  auto* boutons = new QHBoxLayout;
  boutons->addWidget(LabelModePublication);
  boutons->addStretch();
  boutons->addWidget(BitBtnFermer);
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(LabelMessage);
  principal->addWidget(LabelConseil);
  principal->addLayout(cases);
  principal->addWidget(Grille);
  principal->addWidget(GrilleTotaux);
  principal->addLayout(boutons);
  resize(760, 520);
  // The box starts unchecked and emits no signal for it, so the mass columns have to be hidden by
  // hand.
  AfficherMasses(false);
  RemplirGrille();
  // These two calls come last, when all the controls exist and are laid out.
  CollecterControles();
  ApresCreation();
}

// Only hides or shows columns: RemplirGrille fills the masses in either case, so no reload is
// needed. Widths are set on showing, with 115 for columns 6 and 9, whose "i-Praxova" headers are
// longer.
void TFormControlRecupWeb::AfficherMasses(bool Afficher) {
  for (int c = PremiereColonneMasses; c < Grille->columnCount(); ++c) {
    Grille->setColumnHidden(c, !Afficher);
    if (Afficher) Grille->setColumnWidth(c, c == 6 || c == 9 ? 115 : 100);
  }
}

// Reloads the rows according to the filter box, from the comparison's list of differences or from
// its full list.
void TFormControlRecupWeb::RemplirGrille() {
  const bool filtre = CheckEcarts->isChecked();
  const std::vector<TLigneControleRecupWeb> lignes = filtre ? FControle.LignesAvecEcart() : FControle.Lignes();
  // Surplus rows are dropped here, and setItem deletes the item it replaces, so no red text
  // survives from an earlier load.
  Grille->setRowCount(static_cast<int>(lignes.size()));
  for (int r = 0; r < static_cast<int>(lignes.size()); ++r) {
    const TLigneControleRecupWeb& l = lignes[static_cast<size_t>(r)];
    Grille->setItem(r, 0, new QTableWidgetItem(QString::fromStdString(l.CPT_CODE)));
    Grille->setItem(r, 1, new QTableWidgetItem(QString::fromStdString(l.CPT_LIB)));
    // The order must match headers 2 to 10: three balances, three debits, three credits, each as
    // dossier, web, difference.
    const Currency montants[] = {l.SOLDE, l.SOLDE_I, l.ECART_SOLDE, l.SOMME_DEBIT, l.SOMME_DEBIT_I,
                                 l.ECART_DEBIT, l.SOMME_CREDIT, l.SOMME_CREDIT_I, l.ECART_CREDIT};
    // All the cells must exist before the colouring below, which calls item() on every column.
    for (int c = 0; c < 9; ++c) Grille->setItem(r, c + 2, CelluleMontant(montants[c]));
    // Unfiltered, the accounts with a balance difference stand out.
    if (!filtre && l.ECART_SOLDE.Brut() != 0)
      for (int c = 0; c < Grille->columnCount(); ++c) Grille->item(r, c)->setForeground(QColor(Qt::red));
  }
  // Skipped on an empty list, where there is no cell to select.
  if (Grille->rowCount() > 0) Grille->setCurrentCell(0, 0);
}

// The adapter lives on the stack for the whole run, and the result is the modal runner's own.
int TFormControlRecupWeb::ShowModal() {
  TFormeModaleQt forme(*this);
  return KELModal::Executer(forme);
}

// Registers a callback that builds a new window for each control. It can live on the stack because
// ShowModal returns only after the window is closed.
void InstallerFenetreControleRecupWeb() {
  DefinirFenetreControleRecupWeb([](TControleRecupWeb& Controle) {
    TFormControlRecupWeb fenetre(Controle);
    fenetre.ShowModal();
  });
}

}  // namespace kel
