// The preview window of an invoicing export (see F_VisuEcrImportQuibClient.h).
#include "integration/facturation/qt/F_VisuEcrImportQuibClient.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <cstdlib>

#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"

namespace kel {

namespace {

// An amount cell: "1 234,56", blank for zero.
QString TexteMontant(Currency Valeur) {
  // Blank is for an exact zero; a non-zero amount under half a cent still prints "0,00".
  if (Valeur == Currency()) return QString();
  // Brut() counts ten-thousandths, so dividing by 100 gives cents. Integer division truncates,
  // hence the 50 added away from zero to round halves outwards: 12345678 becomes 123457, shown as
  // "1 234,57", and -50 becomes -1, shown as "-0,01".
  const int64_t centimes = (Valeur.Brut() >= 0 ? Valeur.Brut() + 50 : Valeur.Brut() - 50) / 100;
  const int64_t absolu = std::llabs(centimes);
  std::string entier = std::to_string(absolu / 100);
  // Spaces go in from the right so that the positions still to come stay valid: "1234567" gets one
  // at 4, then at 1, giving "1 234 567". With three digits or fewer the loop does not run.
  for (int i = static_cast<int>(entier.size()) - 3; i > 0; i -= 3) entier.insert(static_cast<size_t>(i), " ");
  const int64_t cts = absolu % 100;
  // The sign comes from the cents, because the whole part of -0,50 is "0" and carries none. Cents
  // below 10 need their leading zero.
  return QString::fromStdString((centimes < 0 ? "-" : "") + entier + "," + (cts < 10 ? "0" : "") + std::to_string(cts));
}

// The black line over a row that begins a new piece.
class TDelegueRupture : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The flag is the one ChangerOnglet stores on all seven cells of a row, so the segments drawn
  // cell by cell join into one line. The line comes after the base painting, which would otherwise
  // cover it, and save/restore keeps the black pen from the cells painted next.
  void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    QStyledItemDelegate::paint(Painter, Option, Index);
    if (!Index.data(Qt::UserRole + 1).toBool()) return;
    Painter->save();
    Painter->setPen(Qt::black);
    Painter->drawLine(Option.rect.topLeft(), Option.rect.topRight());
    Painter->restore();
  }
};

}  // namespace

TFormVisuEcrImportQuibClient::TFormVisuEcrImportQuibClient(std::vector<TLigneApercu>& Table, QWidget* Parent)
    : QDialog(Parent), Logique(Table) {
  setObjectName("FormVisuEcrImportQuibClient");
  setWindowTitle("Visualisation des écritures à intégrer");
  TabOnglets = new QTabBar(this);
  Grille = new QTableWidget(this);
  Grille->setColumnCount(7);
  Grille->setHorizontalHeaderLabels({"Date", "Pièce", "Compte", "Libellé", "Echéance", "Débit", "Crédit"});
  Grille->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grille->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grille->verticalHeader()->hide();
  Grille->setItemDelegate(new TDelegueRupture(Grille));
  LabelNbPiece = new QLabel(this);
  ComboModeIntegration = new QComboBox(this);
  // The list is filled before the signals are connected, so the automatic selection of the first
  // entry does not reach Logique.FModeIntegration.
  ComboModeIntegration->addItems({"Bordereau", "Pièce", "Param. journal"});
  CheckBoxCentraBordereaux = new QCheckBox("Centraliser les bordereaux", this);
  BitBtnIntegrer = new QPushButton("&Intégrer", this);
  BitBtnRefuser = new QPushButton("&Refuser", this);
  BitBtnFermer = new QPushButton("&Fermer", this);

  auto* bas = new QHBoxLayout;
  bas->addWidget(LabelNbPiece);
  bas->addWidget(ComboModeIntegration);
  bas->addWidget(CheckBoxCentraBordereaux);
  bas->addStretch();
  bas->addWidget(BitBtnIntegrer);
  bas->addWidget(BitBtnRefuser);
  bas->addWidget(BitBtnFermer);
  auto* l = new QVBoxLayout(this);
  l->addWidget(TabOnglets);
  l->addWidget(Grille, 1);
  l->addLayout(bas);
  resize(820, 480);

  connect(TabOnglets, &QTabBar::currentChanged, this, [this](int i) { ChangerOnglet(i); });
  connect(ComboModeIntegration, &QComboBox::currentIndexChanged, this, [this](int i) {
    Logique.FModeIntegration = i;
    CheckBoxCentraBordereaux->setEnabled(i == 0);
    // Unchecking emits toggled, and the connection below then clears Logique.FCentraBordereaux, so
    // leaving mode 0 drops the centralising as well.
    if (i != 0) CheckBoxCentraBordereaux->setChecked(false);
  });
  connect(CheckBoxCentraBordereaux, &QCheckBox::toggled, this, [this](bool c) { Logique.FCentraBordereaux = c; });
  connect(BitBtnIntegrer, &QPushButton::clicked, this, [this] { done(Logique.Integrer()); });
  connect(BitBtnRefuser, &QPushButton::clicked, this, [this] {
    const int resultat = Logique.Refuser();
    // mrNone means the refusal was not confirmed. Passing it to done would still close the window,
    // so it is filtered out here.
    if (resultat != mrNone) done(resultat);
  });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

// The options of Logique, such as FUtilQuibClient, are read at show time, so a caller sets them
// after construction and before running the window.
void TFormVisuEcrImportQuibClient::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  ComboModeIntegration->setVisible(Logique.FUtilQuibClient);
  CheckBoxCentraBordereaux->setVisible(Logique.FUtilQuibClient);
  Logique.Initialiser();
  LabelNbPiece->setText(QString::fromStdString(Logique.LabelNbPiece()));
  // Removing and adding tabs emits currentChanged, which would refill the grid while the tabs are
  // half built. The blocker also silences setCurrentIndex, hence the direct call to ChangerOnglet
  // at the end.
  const QSignalBlocker bloqueur(TabOnglets);
  while (TabOnglets->count() > 0) TabOnglets->removeTab(0);
  for (const auto& o : Logique.Onglets()) TabOnglets->addTab(QString::fromStdString(o.Libelle));
  TabOnglets->setCurrentIndex(0);
  ChangerOnglet(0);
}

void TFormVisuEcrImportQuibClient::ChangerOnglet(int Index) {
  // QTabBar reports -1 when no tab is current; it is taken as 0, since a cast to size_t would turn
  // it into a huge index.
  const std::vector<const TLigneApercu*> lignes = Logique.LignesOnglet(Index < 0 ? 0 : static_cast<size_t>(Index));
  Grille->setRowCount(static_cast<int>(lignes.size()));
  for (int i = 0; i < static_cast<int>(lignes.size()); ++i) {
    const TLigneApercu& r = *lignes[static_cast<size_t>(i)];
    const QString textes[] = {QString::fromStdString(r.DATE_ECR), QString::fromStdString(r.PIECE),
                              QString::fromStdString(r.COMPTE),   QString::fromStdString(r.LIB_ECR),
                              QString::fromStdString(r.ECHEANCE), TexteMontant(r.DEBIT), TexteMontant(r.CREDIT)};
    const bool rupture = Logique.DebutDePiece(r.ID);
    for (int c = 0; c < 7; ++c) {
      auto* item = new QTableWidgetItem(textes[c]);
      if (c >= 5) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      item->setData(Qt::UserRole + 1, rupture);
      // The grid owns the item and deletes the one it replaces, so switching tabs does not pile up
      // cells.
      Grille->setItem(i, c, item);
    }
  }
  if (!lignes.empty()) Grille->setCurrentCell(0, 0);
  AjusterColonneLibelle();
}

void TFormVisuEcrImportQuibClient::resizeEvent(QResizeEvent* Event) {
  QDialog::resizeEvent(Event);
  AjusterColonneLibelle();
}

// The label column takes what the other columns leave of the grid, less 35 pixels.
void TFormVisuEcrImportQuibClient::AjusterColonneLibelle() {
  int autres = 0;
  for (int c = 0; c < Grille->columnCount(); ++c)
    if (c != 3 && !Grille->isColumnHidden(c)) autres += Grille->columnWidth(c);
  // With a grid 800 wide and the six other columns at 100 each, the label gets 800 - 600 - 35 =
  // 165. When nothing is left, the column keeps its previous width.
  const int largeur = Grille->width() - autres - 35;
  if (largeur > 0) Grille->setColumnWidth(3, largeur);
}

}  // namespace kel
