// The fiscal allowances window (see F_RatioDotFisc.h).
#include "assets/yearend/qt/F_RatioDotFisc.h"

#include <algorithm>
#include <functional>

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QResizeEvent>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "assets/maintenance/qt/OutilsMaintenanceQt.h"
#include "assets/yearend/OutilsCloture.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"
#include "foundation/startup/U_UtilsDivers.h"
#include "ui/TAttente.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TFicheBDD.h"

namespace kel {

using namespace maintenanceqt;

namespace {

// A narrow window still shows the start of the labels.
constexpr int LargeurLibelleMin = 60;

// Beyond display, DotFiscSaisie compares two amounts through this text, so amounts that look the
// same in the grid count as equal there; a change of format changes that comparison too.
QString TexteDotation(Currency C) { return QString::fromStdString(KELFormater::Nombre(C, ktcMonnetaire)); }

// The window's long work in its wait window "Patientez".
void Patienter(const std::string& Texte, const std::function<void(TAttente*)>& Travail) {
  TAttente attente;
  attente.SetTitre("Patientez");
  attente.SetTexte(Texte);
  attente.SurTraitement = Travail;
  // Callers capture locals by reference and read them as soon as Patienter returns, so the work
  // has to be finished when Executer comes back.
  attente.Executer();
}

// A "." typed in a cell's editor reaches it as the decimal separator.
class TFiltrePointCellule : public QObject {
public:
  using QObject::QObject;
  // A true result stops the event before it reaches the editor.
  bool eventFilter(QObject* Objet, QEvent* Event) override { return TaperPointDecimal(Objet, Event); }
};

class TDelegueDotation : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    QWidget* editeur = QStyledItemDelegate::createEditor(Parent, Option, Index);
    // The filter is a child of the editor and is destroyed with it, so each edit gets a fresh one
    // and none pile up. The base class may return no editor, hence the null test.
    if (editeur != nullptr) editeur->installEventFilter(new TFiltrePointCellule(editeur));
    return editeur;
  }
};

}  // namespace

// Builds the widgets and connects them, but leaves the grid without rows: Preparer has to run
// before the window is of use. The handlers change FLignes first, then redraw from it with
// Afficher and Totaux.
TFormRatioDotFisc::TFormRatioDotFisc(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormRatioDotFisc");
  setWindowTitle("Rationalisation des dotations fiscales");
  Grille = new QTableWidget(0, NbColonnes, this);
  Grille->setObjectName("Grille");
  Grille->setHorizontalHeaderLabels({QString::fromUtf8("N° Immo"), QString::fromUtf8("N° Compte"),
                                     QString::fromUtf8("Désignation"), "Amort. fisc. du mode", "Amort. fisc. mini.",
                                     QString::fromUtf8("Amort. économique"), QString::fromUtf8("Amort. dérogatoire"),
                                     "Dotation fiscale"});
  // setItemDelegate takes no ownership; it is the Grille parent that deletes the delegate.
  Grille->setItemDelegate(new TDelegueDotation(Grille));
  // With this policy Qt builds the context menu from the actions added to the grid, so no menu is
  // created by hand.
  Grille->setContextMenuPolicy(Qt::ActionsContextMenu);
  ActionAmortMin = new QAction("Attribuer amort. min.", Grille);
  ActionSupprimerAmortMan = new QAction("Supprimer amort. man.", Grille);
  Grille->addAction(ActionAmortMin);
  Grille->addAction(ActionSupprimerAmortMan);
  EditTotalMin = Edit(this, "EditTotalMin", true);
  EditTotalDotFisc = Edit(this, "EditTotalDotFisc", true);
  CheckBoxEconomique = new QCheckBox(QString::fromUtf8("Afficher les montants économiques"), this);
  CheckBoxEconomique->setChecked(true);
  BitBtnFiscMini = Bouton(this, "BitBtnFiscMini", "Attribuer fisc. mini.");
  BitBtnOK = Bouton(this, "BitBtnOK", "&OK");
  BitBtnAnnuler = Bouton(this, "BitBtnAnnuler", "&Annuler");

  // itemChanged fires for texts set by the program as well as for typed ones; DotFiscSaisie tells
  // them apart with FRemplissage.
  connect(Grille, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) { DotFiscSaisie(i); });
  connect(Grille, &QTableWidget::currentCellChanged, this, [this] { ActualiserMenu(); });
  connect(ActionAmortMin, &QAction::triggered, this, [this] {
    const int r = Grille->currentRow();
    if (r < 0) return;
    // Grid row r is FLignes[r] throughout this window. Sorting or moving rows in the grid alone
    // would make the actions change another asset.
    AttribuerAmortMin(FLignes[static_cast<size_t>(r)]);
    Afficher(r);
    Totaux();
  });
  connect(ActionSupprimerAmortMan, &QAction::triggered, this, [this] {
    const int r = Grille->currentRow();
    if (r < 0 || !SuppressionAmortManPossible(FLignes[static_cast<size_t>(r)])) return;
    SupprimerAmortMan(FLignes[static_cast<size_t>(r)]);
    Afficher(r);
    Totaux();
  });
  connect(CheckBoxEconomique, &QCheckBox::toggled, this, [this](bool Visible) {
    // The two columns are only hidden: their cells go on being filled, so showing them again needs
    // no reload. The label column is then resized to take or give back the width.
    Grille->setColumnHidden(colEco, !Visible);
    Grille->setColumnHidden(colDero, !Visible);
    AjusterLibelle();
  });
  connect(BitBtnFiscMini, &QPushButton::clicked, this, [this] {
    Patienter("Traitement en cours...", [this](TAttente*) { AttribuerFiscMini(FLignes); });
    // AttribuerFiscMini works on FLignes alone, so each row is redrawn once the wait window is
    // done.
    for (int r = 0; r < Grille->rowCount(); ++r) Afficher(r);
    Totaux();
  });
  connect(BitBtnOK, &QPushButton::clicked, this, [this] {
    Executer([this] {
      // done comes after the storing: if Enregistrer throws, the window is not closed with mrOk
      // and the typed amounts stay in FLignes.
      Enregistrer();
      done(mrOk);
    });
  });
  connect(BitBtnAnnuler, &QPushButton::clicked, this, [this] { done(mrCancel); });

  auto* totaux = new QFormLayout;
  totaux->addRow("Total des amortissements minimums", EditTotalMin);
  totaux->addRow("Total des dotations fiscales", EditTotalDotFisc);
  auto* boutons = new QHBoxLayout;
  boutons->addWidget(CheckBoxEconomique);
  boutons->addWidget(BitBtnFiscMini);
  boutons->addStretch();
  boutons->addWidget(BitBtnOK);
  boutons->addWidget(BitBtnAnnuler);
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(Grille);
  principal->addLayout(totaux);
  principal->addLayout(boutons);
  ApresCreation();
}

// Loads the lines, creates the cells, then fills them, in that order because Afficher writes into
// existing items and reads FLignes. The load goes to a local first, so FLignes is replaced only
// after Patienter has returned.
void TFormRatioDotFisc::Preparer() {
  std::vector<TLigneRatioDotFisc> lignes;
  Patienter("Chargement des dotations...", [&lignes](TAttente* A) { lignes = ChargerRatioDotFisc(A); });
  FLignes = std::move(lignes);
  FRemplissage = true;
  Grille->setRowCount(static_cast<int>(FLignes.size()));
  for (int r = 0; r < Grille->rowCount(); ++r)
    for (int c = 0; c < NbColonnes; ++c) {
      auto* i = new QTableWidgetItem;
      if (c != colDotFisc) i->setFlags(i->flags() & ~Qt::ItemIsEditable);
      // Relies on the order of TColonne: from colMax to colDotFisc the columns are amounts,
      // aligned right.
      if (c >= colMax) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      Grille->setItem(r, c, i);
    }
  // Lowered before the loop below because Afficher raises and lowers the same flag itself. The
  // flag does not nest: calling Afficher inside the loop above would drop the protection too
  // early.
  FRemplissage = false;
  for (int r = 0; r < Grille->rowCount(); ++r) Afficher(r);
  Totaux();
}

void TFormRatioDotFisc::resizeEvent(QResizeEvent* Event) {
  TFicheBDD::resizeEvent(Event);
  AjusterLibelle();
}

// With a grid 800 wide and 500 taken by the other visible columns, the label gets 800 - 42 - 500 =
// 258; with 720 taken the result would be 38, so the minimum of 60 applies.
void TFormRatioDotFisc::AjusterLibelle() {
  int autres = 0;
  for (int c = 0; c < NbColonnes; ++c)
    if (c != colLib && !Grille->isColumnHidden(c)) autres += Grille->columnWidth(c);
  Grille->setColumnWidth(colLib, std::max(LargeurLibelleMin, Grille->width() - 42 - autres));
}

// Redraws one row from FLignes, which holds the true amounts; the cells are only their picture.
// The row must already have its items.
void TFormRatioDotFisc::Afficher(int Ligne) {
  const TLigneRatioDotFisc& l = FLignes[static_cast<size_t>(Ligne)];
  FRemplissage = true;
  Grille->item(Ligne, colNum)->setText(QString::fromStdString(l.ImNum));
  Grille->item(Ligne, colCompte)->setText(QString::fromStdString(l.Npci));
  Grille->item(Ligne, colLib)->setText(QString::fromStdString(l.Lib));
  Grille->item(Ligne, colMax)->setText(TexteDotation(l.AmortMax));
  Grille->item(Ligne, colMin)->setText(TexteDotation(l.AmortMin));
  Grille->item(Ligne, colEco)->setText(TexteDotation(l.AmortEco));
  Grille->item(Ligne, colDero)->setText(TexteDotation(l.AmortDero));
  QTableWidgetItem* d = Grille->item(Ligne, colDotFisc);
  d->setText(TexteDotation(l.DotFisc));
  // The empty brush matters: it removes the green left from an earlier display when the amount no
  // longer equals the minimum.
  d->setBackground(l.DotFisc == l.AmortMin ? QBrush(CouleurQt(CouleurVerte())) : QBrush());
  FRemplissage = false;
  if (Ligne == Grille->currentRow()) ActualiserMenu();
}

// "Supprimer amort. man." is offered while the current row's allowance is not the mode's own.
void TFormRatioDotFisc::ActualiserMenu() {
  const int ligne = Grille->currentRow();
  // The row is -1 without a current cell, and the size test covers Preparer, where FLignes is
  // replaced before the grid's row count follows.
  ActionSupprimerAmortMan->setEnabled(ligne >= 0 && static_cast<size_t>(ligne) < FLignes.size() &&
                                      SuppressionAmortManPossible(FLignes[static_cast<size_t>(ligne)]));
}

void TFormRatioDotFisc::Totaux() {
  EditTotalMin->setText(TexteDotation(TotalAmortMin(FLignes)));
  EditTotalDotFisc->setText(TexteDotation(TotalDotFisc(FLignes)));
}

// Text that cannot be read leaves the line untouched, and the redraw at the end puts the former
// amount back in the cell. An amount retyped exactly as displayed goes back to DotOrig, so
// Enregistrer does not take it for a change.
void TFormRatioDotFisc::DotFiscSaisie(QTableWidgetItem* Item) {
  if (FRemplissage || Item->column() != colDotFisc) return;
  TLigneRatioDotFisc& l = FLignes[static_cast<size_t>(Item->row())];
  Currency montant;
  // A "." typed reads as the decimal comma.
  if (LireMontantSaisi(Item->text().toStdString(), montant)) {
    // The amount as loaded, typed back as the grid shows it, keeps its stored decimals.
    l.DotFisc = TexteDotation(montant) == TexteDotation(l.DotOrig) ? l.DotOrig : montant;
    // The line is passed itself, and Afficher reads it again below, so the cell shows whatever
    // amount this check leaves in it.
    ValiderDotFisc(l);
  }
  Afficher(Item->row());
  Totaux();
}

int TFormRatioDotFisc::Enregistrer() {
  int n = 0;
  // Nothing changed: nothing to store, and no wait window.
  if (std::none_of(FLignes.begin(), FLignes.end(), [](const TLigneRatioDotFisc& L) { return L.DotFisc != L.DotOrig; }))
    return n;
  // Reached only when at least one DotFisc differs from its DotOrig; otherwise the method has
  // already returned 0. The whole list is passed on, not just the changed lines.
  Patienter("Enregistrement des dotations...", [this, &n](TAttente*) { n = EnregistrerRatioDotFisc(FLignes); });
  return n;
}

}  // namespace kel
