// The balance control window (see F_ControlRecupWeb.h).
#include "dossier/web/qt/F_ControlRecupWeb.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <functional>

#include "dossier/ReglagesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "ui/KELModal.h"
#include "ui/qt/KELFormes.h"
#include "dossier/web/qt/F_EditionControlRecupWeb.h"

namespace kel {

namespace {

// QString::number ignores the system locale and writes a point without thousands separators, so
// the replacement is enough: 1234.5 gives "1234,50".
QString MontantControle(Currency Valeur) {
  return QString::number(Valeur.EnDouble(), 'f', 2).replace('.', ',');
}

// The item belongs to nobody until setItem hands it to a table, which then deletes it.
QTableWidgetItem* CelluleMontant(Currency Valeur) {
  auto* item = new QTableWidgetItem(MontantControle(Valeur));
  item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return item;
}

// Columns 0 and 1 hold the account and 2 to 4 the balances; from 5 on come the debit and credit
// amounts that CheckMasses shows or hides.
const int PremiereColonneMasses = 5;
// Set on the first cell of a row drawn inside a red frame.
const int RoleCadreEcart = Qt::UserRole + 1;

// The red frame of an account with a balance difference: top and bottom lines on every cell, the left edge on
// the first column, the right edge on the last visible one.
class TDelegueCadreEcart : public QStyledItemDelegate {
public:
  // The grid is passed as parent so that it deletes the delegate: setItemDelegate does not take
  // ownership.
  explicit TDelegueCadreEcart(QTableWidget* Grille) : QStyledItemDelegate(Grille), FGrille(Grille) {}
  void paint(QPainter* Peintre, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    // The cell is painted first, otherwise its background would cover the frame lines.
    QStyledItemDelegate::paint(Peintre, Option, Index);
    // The flag is read from column 0 whichever cell is being painted, so one mark frames the whole
    // row. The item can be null while a row exists but has not been filled.
    const QTableWidgetItem* premiere = FGrille->item(Index.row(), 0);
    if (premiere == nullptr || !premiere->data(RoleCadreEcart).toBool()) return;
    // With the debit and credit columns hidden, the search goes from 10 down to 4 and the right
    // edge falls on "Ecart solde". Taking the last column blindly would leave the frame open.
    int derniere = FGrille->columnCount() - 1;
    while (derniere > 0 && FGrille->isColumnHidden(derniere)) --derniere;
    const QRect r = Option.rect;
    // The view uses the same painter for the other cells, so the red pen must not outlast this
    // one.
    Peintre->save();
    Peintre->setPen(QPen(QColor(Qt::red), 1));
    Peintre->drawLine(r.topLeft(), r.topRight());
    Peintre->drawLine(r.bottomLeft(), r.bottomRight());
    if (Index.column() == 0) Peintre->drawLine(r.topLeft(), r.bottomLeft());
    if (Index.column() == derniere) Peintre->drawLine(r.topRight(), r.bottomRight());
    Peintre->restore();
  }

private:
  QTableWidget* FGrille;
};

}  // namespace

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

  Grille = new QTableWidget(0, 11, this);
  Grille->setObjectName("Grille");
  Grille->setHorizontalHeaderLabels({"Compte", "Intitulé", "Solde", "Solde i-Praxova", "Ecart solde", "Débit",
                                     "Débit i-Praxova", "Ecart débit", "Crédit", "Crédit i-Praxova", "Ecart crédit"});
  Grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grille->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grille->verticalHeader()->hide();
  // The account name takes the width left over, and gives it up when the debit and credit columns
  // appear.
  Grille->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  Grille->setItemDelegate(new TDelegueCadreEcart(Grille));

  GrilleTotaux = new QTableWidget(3, 3, this);
  GrilleTotaux->setObjectName("GrilleTotaux");
  GrilleTotaux->setHorizontalHeaderLabels({"KEL Compta", "i-Praxova", "Ecarts"});
  GrilleTotaux->setVerticalHeaderLabels({"Total débit", "Total crédit", "Solde"});
  GrilleTotaux->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // In the order of the column headings: column c of the totals grid is filled from entry c.
  const TTotauxControleRecupWeb* totaux[] = {&Controle.TotauxLocaux(), &Controle.TotauxWeb(), &Controle.TotauxEcarts()};
  for (int c = 0; c < 3; ++c) {
    GrilleTotaux->setItem(0, c, CelluleMontant(totaux[c]->Debit));
    GrilleTotaux->setItem(1, c, CelluleMontant(totaux[c]->Credit));
    GrilleTotaux->setItem(2, c, CelluleMontant(totaux[c]->Solde));
  }
  GrilleTotaux->setFixedHeight(110);

  CheckEcarts = new QCheckBox("Afficher uniquement les comptes ayant des écarts", this);
  CheckEcarts->setObjectName("CheckEcarts");
  // Set before the signal is connected: the handler filters kbmMemTableCtrl, which gets its fields
  // and rows only in RemplirTable, near the end. With differences the box starts ticked and
  // available; without any it starts unticked and greyed.
  CheckEcarts->setChecked(!ok);
  CheckEcarts->setEnabled(!ok);
  // This handler keeps the memory table's filter and the visible grid in step. Imprimer relies on
  // it too, since its setChecked calls arrive here whenever they change the state.
  connect(CheckEcarts, &QCheckBox::toggled, this, [this](bool Coche) {
    // Once unchecked, the box cannot filter again.
    CheckEcarts->setEnabled(Coche);
    kbmMemTableCtrl.SetFiltered(Coche);
    RemplirGrille();
  });
  CheckMasses = new QCheckBox("Afficher les masses débit/crédit", this);
  CheckMasses->setObjectName("CheckMasses");
  connect(CheckMasses, &QCheckBox::toggled, this, [this](bool Coche) { AfficherMasses(Coche); });

  BitBtnEdition = new QPushButton("&Edition", this);
  BitBtnEdition->setObjectName("BitBtnEdition");
  // Off when the control is OK, as the print holds only accounts with a balance difference.
  BitBtnEdition->setEnabled(!ok);
  connect(BitBtnEdition, &QPushButton::clicked, this, [this] { Imprimer(); });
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
  boutons->addWidget(BitBtnEdition);
  boutons->addWidget(BitBtnFermer);
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(LabelMessage);
  principal->addWidget(LabelConseil);
  principal->addLayout(cases);
  principal->addWidget(Grille);
  principal->addWidget(GrilleTotaux);
  principal->addLayout(boutons);
  resize(760, 520);
  // The order counts from here: the table is filled and opened, then filtered according to the
  // box, and the columns are hidden before the grid gets its rows.
  RemplirTable();
  kbmMemTableCtrl.SetFiltered(CheckEcarts->isChecked());
  // Called directly because CheckMasses starts unticked, so no toggled signal would come to hide
  // the columns.
  AfficherMasses(false);
  RemplirGrille();
  CollecterControles();
  ApresCreation();
}

void TFormControlRecupWeb::AfficherMasses(bool Afficher) {
  for (int c = PremiereColonneMasses; c < Grille->columnCount(); ++c) {
    Grille->setColumnHidden(c, !Afficher);
    // Columns 6 and 9 are the web debit and credit, whose headings are longer, hence 115 instead
    // of 100. Widths are set on showing only.
    if (Afficher) Grille->setColumnWidth(c, c == 6 || c == 9 ? 115 : 100);
  }
}

// The rows come from FControle, not from the memory table, which serves the print. Both therefore
// have to follow CheckEcarts, and the toggled handler updates them together.
void TFormControlRecupWeb::RemplirGrille() {
  const bool filtre = CheckEcarts->isChecked();
  const std::vector<TLigneControleRecupWeb> lignes = filtre ? FControle.LignesAvecEcart() : FControle.Lignes();
  // Rows in excess are removed here with their items; in those that stay, setItem replaces and
  // deletes the old item, so the grid needs no clearing first.
  Grille->setRowCount(static_cast<int>(lignes.size()));
  for (int r = 0; r < static_cast<int>(lignes.size()); ++r) {
    const TLigneControleRecupWeb& l = lignes[static_cast<size_t>(r)];
    Grille->setItem(r, 0, new QTableWidgetItem(QString::fromStdString(l.CPT_CODE)));
    Grille->setItem(r, 1, new QTableWidgetItem(QString::fromStdString(l.CPT_LIB)));
    // In the order of the headings from column 2 on: entry c goes to column c + 2. ECART_SOLDE,
    // entry 2, lands in column 4, and SOMME_DEBIT, entry 3, in column 5, which is
    // PremiereColonneMasses. Moving an entry means moving its heading too.
    const Currency montants[] = {l.SOLDE, l.SOLDE_I, l.ECART_SOLDE, l.SOMME_DEBIT, l.SOMME_DEBIT_I,
                                 l.ECART_DEBIT, l.SOMME_CREDIT, l.SOMME_CREDIT_I, l.ECART_CREDIT};
    for (int c = 0; c < 9; ++c) Grille->setItem(r, c + 2, CelluleMontant(montants[c]));
    // Unfiltered, the accounts with a balance difference stand out.
    Grille->item(r, 0)->setData(RoleCadreEcart, !filtre && l.ECART_SOLDE.Brut() != 0);
  }
  if (Grille->rowCount() > 0) Grille->setCurrentCell(0, 0);
}

// Run once, from the constructor. Every account is loaded, with or without a difference, and the
// filter alone decides which ones are seen, so toggling the box needs no reload.
void TFormControlRecupWeb::RemplirTable() {
  kbmMemTableCtrl.SetName("kbmMemTableCtrl");
  kbmMemTableCtrl.FieldDefs().Add("CPT_CODE", ftString, 13);
  kbmMemTableCtrl.FieldDefs().Add("CPT_LIB", ftString, 50);
  for (const char* champ : {"SOMME_DEBIT", "SOMME_CREDIT", "SOLDE", "SOMME_DEBIT_I", "SOMME_CREDIT_I", "SOLDE_I",
                            "ECART_DEBIT", "ECART_CREDIT", "ECART_SOLDE"})
    kbmMemTableCtrl.FieldDefs().Add(champ, ftCurrency);
  // The index is unique, so an account code is expected once in the control's lines.
  kbmMemTableCtrl.AddIndex("PrimaryKey", "CPT_CODE", ixPrimary | ixUnique);
  kbmMemTableCtrl.SetIndexName("PrimaryKey");
  // Only defined here; SetFiltered switches it on. It tests the balance difference alone:
  // ECART_DEBIT and ECART_CREDIT play no part in it.
  kbmMemTableCtrl.SetFilter("(ECART_SOLDE <> 0)");
  kbmMemTableCtrl.Open();
  for (const TLigneControleRecupWeb& l : FControle.Lignes()) {
    kbmMemTableCtrl.Append();
    kbmMemTableCtrl.FieldByName("CPT_CODE").SetAsString(l.CPT_CODE);
    kbmMemTableCtrl.FieldByName("CPT_LIB").SetAsString(l.CPT_LIB);
    const std::pair<const char*, Currency> montants[] = {
        {"SOMME_DEBIT", l.SOMME_DEBIT},     {"SOMME_CREDIT", l.SOMME_CREDIT},     {"SOLDE", l.SOLDE},
        {"SOMME_DEBIT_I", l.SOMME_DEBIT_I}, {"SOMME_CREDIT_I", l.SOMME_CREDIT_I}, {"SOLDE_I", l.SOLDE_I},
        {"ECART_DEBIT", l.ECART_DEBIT},     {"ECART_CREDIT", l.ECART_CREDIT},     {"ECART_SOLDE", l.ECART_SOLDE}};
    // Each amount travels with its field name, so the order of this list is free, unlike that of
    // the array in RemplirGrille.
    for (const auto& [champ, valeur] : montants) kbmMemTableCtrl.FieldByName(champ).SetAsCurrency(valeur);
    kbmMemTableCtrl.Post();
  }
  kbmMemTableCtrl.First();
}

void TFormControlRecupWeb::Imprimer() {
  // The tick and the enabled state are saved separately, and before anything changes, because the
  // toggled handler alters the second whenever the first changes.
  const bool filtre = CheckEcarts->isChecked();
  const bool filtreActif = CheckEcarts->isEnabled();
  // The print holds the accounts with a balance difference only: the table shows the same while it runs, and
  // is given back as it was even when the preview fails.
  CheckEcarts->setChecked(true);
  for (QWidget* w : std::initializer_list<QWidget*>{Grille, CheckEcarts, CheckMasses, BitBtnEdition}) w->setEnabled(false);
  // The work is done in the destructor so that it also runs when an exception leaves the function.
  struct TRetour {
    std::function<void()> Retour;
    ~TRetour() { Retour(); }
  } retour{[&] {
    // The tick comes back before the enabled state, since the handler sets the latter itself. If
    // the user had unticked the box, both saved values are false: unticking refills the full grid
    // and the box ends greyed. If it was still ticked, no signal is raised and the line on
    // filtreActif is what makes it available again.
    CheckEcarts->setChecked(filtre);
    for (QWidget* w : std::initializer_list<QWidget*>{Grille, CheckMasses, BitBtnEdition}) w->setEnabled(true);
    CheckEcarts->setEnabled(filtreActif);
  }};
  kbmMemTableCtrl.DisableControls();
  // Declared after retour, hence destroyed before it: the table's controls are active again by the
  // time retour changes the filter.
  struct TReactivation {
    TMemTable& Table;
    ~TReactivation() { Table.EnableControls(); }
  } reactivation{kbmMemTableCtrl};
  TFormEditionControlRecupWeb edition(this);
  edition.SetKbmMemTableCtrl(&kbmMemTableCtrl);
  // Declared after edition, so the preview is destroyed first and does not outlive the report
  // connected to it.
  TFormPrevisuGen previsu(this);
  edition.BrancherPrevisualisation(previsu);
  TFormeModaleQt forme(previsu);
  KELModal::Executer(forme);
}

int TFormControlRecupWeb::ShowModal() {
  TFormeModaleQt forme(*this);
  // This is the dialog's own Qt result, not converted to mrOk or mrCancel as the login window
  // does.
  return KELModal::Executer(forme);
}

void InstallerFenetreControleRecupWeb() {
  DefinirFenetreControleRecupWeb([](TControleRecupWeb& Controle) {
    TFormControlRecupWeb fenetre(Controle);
    // The result is dropped: the window only informs, and its closing button accepts in every
    // case.
    fenetre.ShowModal();
  });
}

}  // namespace kel
