// The remuneration-payable window (see F_ASRemunAPayer.h).
#include "yearend/payroll/PaieExterne.h"
#include "yearend/framework/qt/ApercuEdition.h"
#include "yearend/framework/qt/BoutonsAssistant.h"
#include "yearend/payrollassistants/qt/F_ASRemunAPayer.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

#include <QColor>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "assets/yearend/OutilsCloture.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/AssistantsORI.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "entries/assistants/RapprochementAssistant.h"
#include "entries/engine/SuppressionEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "reports/ui/U_EditionTableau.h"
#include "ui/SaisieMontant.h"
#include "ui/TAttente.h"
#include "ui/qt/ChoixDansLignes.h"
#include "ui/qt/ExecuterActionFenetre.h"
#include "ui/qt/TFormAjoutEnreg.h"
#include "yearend/payrollassistants/ColonnesPaie.h"
#include "yearend/payrollassistants/RemunerationsAPayer.h"
#include "yearend/payrollassistants/qt/EditsPaie.h"
#include "yearend/payrollassistants/qt/F_ASRemunAPayerCategories.h"
#include "yearend/payrollassistants/qt/F_ParamComptesPaie.h"
#include "yearend/payrollassistants/qt/F_SelectSalORI.h"

namespace kel {

namespace {

QString QRAP(const std::string& S) { return QString::fromStdString(S); }
QString MontantRAP(Currency C) { return QRAP(KELFormater::Nombre(C, ktcMonnetaire)); }
const KELValSQL& JetRAP() { return KELValSQLJet::Instance(); }
// A typed amount or rate, its blanks removed, the keypad's point read as the decimal comma; empty is 0; none when
// it is no number.
std::optional<double> LireNombre(const QString& Texte) {
  QString t = Texte;
  // The two no-break spaces are what formatted amounts can hold between thousands, so a cell's
  // shown text reads back: "1 234.5" becomes "1234,5", then 1234.5. A text of blanks alone is
  // empty by now and gives 0.
  t.remove(QChar(' ')).remove(QChar(0x00A0)).remove(QChar(0x202F)).replace('.', ',');
  if (t.isEmpty()) return 0.0;
  double v = 0;
  if (!TryStrToFloat(t.toStdString(), v)) return std::nullopt;
  return v;
}

// The stored value of an amount or rate cell, kept beside the text it shows rounded.
constexpr int RoleValeur = Qt::UserRole + 1;
// The raw integer of the Currency is kept, so no decimal is lost through a double. Writing it
// raises the grid's itemChanged, which is why the callers hold FChargement or work on an item not
// yet in a grid.
void ValeurCellule(QTableWidgetItem* Item, Currency Valeur) { Item->setData(RoleValeur, QVariant::fromValue<qlonglong>(Valeur.Brut())); }
Currency ValeurCellule(const QTableWidgetItem* Item) { return Currency::DepuisBrut(Item->data(RoleValeur).toLongLong()); }

// The editor of an amount or rate cell: figures, blanks and one decimal separator ("," or "."); a letter is not
// taken. It opens on the stored value with all its decimals, not on the rounded text.
class TDelegueNombreRAP : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    // The base class makes a line edit for a text cell; another kind of editor is left as it is.
    // The pattern takes "12", "12,5" or ",5", and refuses "1,2,3" as well as "-5", so a negative
    // amount cannot be typed.
    QWidget* w = QStyledItemDelegate::createEditor(Parent, Option, Index);
    if (auto* e = qobject_cast<QLineEdit*>(w))
      e->setValidator(new QRegularExpressionValidator(QRegularExpression("^[0-9 \\x{00A0}\\x{202F}]*([.,][0-9]*)?$"), e));
    return w;
  }
  // Closing the editor without typing then commits the stored value again and the save methods see
  // no change; opened on the rounded text, it would overwrite the hidden decimals. A cell without
  // a stored value, on a new detail line, falls back to its text.
  void setEditorData(QWidget* Editor, const QModelIndex& Index) const override {
    auto* e = qobject_cast<QLineEdit*>(Editor);
    const QVariant v = Index.data(RoleValeur);
    if (e == nullptr || !v.isValid()) {
      QStyledItemDelegate::setEditorData(Editor, Index);
      return;
    }
    e->setText(QString::fromStdString(TexteMontantSaisie(Currency::DepuisBrut(v.toLongLong()))));
  }
};

}  // namespace

// Builds and connects the widgets without reading the dossier; Preparer fills them. Both grids
// exist before an event filter goes on a viewport, since eventFilter uses both.
TFormASRemunAPayer::TFormASRemunAPayer(QWidget* Parent) : TKELForm(Parent) {
  setObjectName("FormASRemunAPayer");
  setWindowTitle(QStringLiteral("Rémunérations à payer"));
  auto* colonne = new QVBoxLayout(this);
  auto* haut = new QGridLayout();
  const auto taux = [this, haut](const char* Nom, const char* Libelle, int Ligne) {
    haut->addWidget(new QLabel(QString::fromUtf8(Libelle), this), Ligne, 0);
    TEditMonnaie* t = EditNombrePaie(this, Nom);
    haut->addWidget(t, Ligne, 1);
    return t;
  };
  TauxCS = taux("TauxCS", "Taux de charges sociales", 0);
  TauxCF = taux("TauxCF", "Taux de charges fiscales", 1);
  const char* libelles[] = {"Rémunérations soumises à taxes", "Rémunérations non soumises à taxes", "Provision Charges sociales",
                            "Provision Charges fiscales", "Total provision"};
  // Three rows, then a second pair of columns: i = 2 lands on row 2 in columns 2 and 3, i = 4 on
  // row 1 in columns 4 and 5. MAJTotaux fills Totaux in the order of these captions.
  for (int i = 0; i < 5; ++i) {
    haut->addWidget(new QLabel(QString::fromUtf8(libelles[i]), this), i % 3, 2 + 2 * (i / 3));
    Totaux[static_cast<size_t>(i)] = new QLabel(this);
    Totaux[static_cast<size_t>(i)]->setObjectName(Format("Total%d", i + 1).c_str());
    haut->addWidget(Totaux[static_cast<size_t>(i)], i % 3, 3 + 2 * (i / 3));
  }
  colonne->addLayout(haut);
  // The employees above, the current employee's detail below, parted by a splitter.
  Separateur = new QSplitter(Qt::Vertical, this);
  Separateur->setObjectName("Separateur");
  // Creating a panel with the splitter as parent adds it to the splitter, so the order of creation
  // puts the employees on top.
  auto* panneauSal = new QWidget(Separateur);
  auto* colonneSal = new QVBoxLayout(panneauSal);
  colonneSal->setContentsMargins(0, 0, 0, 0);
  auto* panneauDetail = new QWidget(Separateur);
  auto* colonneDetail = new QVBoxLayout(panneauDetail);
  colonneDetail->setContentsMargins(0, 0, 0, 0);
  GrilleSalaries = new QTableWidget(0, 5, this);
  GrilleSalaries->setObjectName("GrilleSalaries");
  GrilleSalaries->setHorizontalHeaderLabels({"Code salarié", "Nom", "Prénom", "%CS", "%CF"});
  GrilleSalaries->setSelectionBehavior(QAbstractItemView::SelectRows);
  // A grid does not take ownership of a column's delegate, so the grid is given as its parent to
  // have it deleted along.
  for (int c : {3, 4}) GrilleSalaries->setItemDelegateForColumn(c, new TDelegueNombreRAP(GrilleSalaries));
  colonneSal->addWidget(GrilleSalaries);
  auto* boutonsSal = new QHBoxLayout();
  BtnAjoutSal = new QPushButton(QStringLiteral("Ajouter"), this);
  BtnAjoutSal->setObjectName("BtnAjoutSal");
  BtnSupprSal = new QPushButton(QStringLiteral("Supprimer"), this);
  BtnSupprSal->setObjectName("BtnSupprSal");
  boutonsSal->addWidget(BtnAjoutSal);
  boutonsSal->addWidget(BtnSupprSal);
  boutonsSal->addStretch();
  colonneSal->addLayout(boutonsSal);
  TitreDetail = new QLabel(QStringLiteral("Détail"), this);
  colonneDetail->addWidget(TitreDetail);
  GrilleDetail = new QTableWidget(0, 4, this);
  GrilleDetail->setObjectName("GrilleDetail");
  for (int c : {2, 3}) GrilleDetail->setItemDelegateForColumn(c, new TDelegueNombreRAP(GrilleDetail));
  colonneDetail->addWidget(GrilleDetail);
  colonne->addWidget(Separateur, 1);
  // The name and label columns follow the room their grid has (AjusterColonnes).
  GrilleSalaries->viewport()->installEventFilter(this);
  // The filter is on the viewport because its size, and not the grid's, is the room left to the
  // columns; it also changes when a scroll bar appears.
  GrilleDetail->viewport()->installEventFilter(this);
  connect(Separateur, &QSplitter::splitterMoved, this, &TFormASRemunAPayer::AjusterColonnes);
  auto* boutons = new QHBoxLayout();
  BtnAjoutDetail = new QPushButton(QStringLiteral("Ajouter"), this);
  BtnAjoutDetail->setObjectName("BtnAjoutDetail");
  boutons->addWidget(BtnAjoutDetail);
  BtnSupprDetail = new QPushButton(QStringLiteral("Supprimer"), this);
  BtnSupprDetail->setObjectName("BtnSupprDetail");
  boutons->addWidget(BtnSupprDetail);
  BtnRecup = new QPushButton(QStringLiteral("Récup. sal. ..."), this);
  BtnRecup->setObjectName("BtnRecup");
  boutons->addWidget(BtnRecup);
  BtnEcriture = new QPushButton(QStringLiteral("&Ecriture"), this);
  MenuEcritures(BtnEcriture, this, [this](bool Creer) { GenererEcritures(Creer); });
  boutons->addWidget(BtnEcriture);
  BtnParametres = new QPushButton(QStringLiteral("&Paramètres..."), this);
  BtnParametres->setObjectName("BtnParametres");
  boutons->addWidget(BtnParametres);
  BtnCategories = new QPushButton(QStringLiteral("&Catégories..."), this);
  BtnCategories->setObjectName("BtnCategories");
  boutons->addWidget(BtnCategories);
  BtnEdition = new QPushButton(QStringLiteral("Edition..."), this);
  BtnEdition->setObjectName("BtnEdition");
  boutons->addWidget(BtnEdition);
  BtnSupprEcr = new QPushButton(QStringLiteral("&Suppr. écr."), this);
  boutons->addWidget(BtnSupprEcr);
  BtnVisuEcr = new QPushButton(QStringLiteral("&Visu. écr."), this);
  BtnVisuEcr->setObjectName("BtnVisuEcr");
  boutons->addWidget(BtnVisuEcr);
  boutons->addStretch();
  BtnFermer = new QPushButton(QStringLiteral("&Fermer"), this);
  boutons->addWidget(BtnFermer);
  colonne->addLayout(boutons);
  connect(BtnAjoutSal, &QPushButton::clicked, this, &TFormASRemunAPayer::AjouterSalarie);
  connect(BtnSupprSal, &QPushButton::clicked, this, &TFormASRemunAPayer::SupprimerSalarie);
  connect(BtnAjoutDetail, &QPushButton::clicked, this, &TFormASRemunAPayer::AjouterDetail);
  connect(BtnSupprDetail, &QPushButton::clicked, this, &TFormASRemunAPayer::SupprimerDetail);
  connect(BtnRecup, &QPushButton::clicked, this, [this] { ExecuterActionFenetre([this] { RecupererSalaries(); }); });
  // The pop-up menus of both grids carry their buttons' commands.
  GrilleSalaries->setContextMenuPolicy(Qt::ActionsContextMenu);
  GrilleSalaries->addAction(QStringLiteral("Ajouter"), this, &TFormASRemunAPayer::AjouterSalarie);
  GrilleSalaries->addAction(QStringLiteral("Supprimer"), this, &TFormASRemunAPayer::SupprimerSalarie);
  GrilleDetail->setContextMenuPolicy(Qt::ActionsContextMenu);
  GrilleDetail->addAction(QStringLiteral("Ajouter ligne de détail"), this, &TFormASRemunAPayer::AjouterDetail);
  GrilleDetail->addAction(QStringLiteral("Supprimer ligne de détail"), this, &TFormASRemunAPayer::SupprimerDetail);
  connect(GrilleDetail, &QTableWidget::cellClicked, this, &TFormASRemunAPayer::OuvrirMontantNM1);
  connect(BtnSupprEcr, &QPushButton::clicked, this, &TFormASRemunAPayer::SupprimerEcriture);
  connect(BtnVisuEcr, &QPushButton::clicked, this, [] { VisualiserEcritureORI(ChercherEcritureParReference(ReferenceEcrRAP, true)); });
  // "+" and "-" on either grid add and delete as its buttons do.
  GrilleSalaries->installEventFilter(this);
  GrilleDetail->installEventFilter(this);
  // The category's "..." stands over the category cell of a line not stored yet.
  BoutonCategorie = new QToolButton(GrilleDetail->viewport());
  BoutonCategorie->setObjectName("BoutonCategorie");
  BoutonCategorie->setText(QStringLiteral("..."));
  // Taking no focus, the button leaves the current cell where it is when clicked, and
  // ChoisirCategorie works on that cell's row. As a child of the viewport it shares the
  // coordinates that visualItemRect returns.
  BoutonCategorie->setFocusPolicy(Qt::NoFocus);
  BoutonCategorie->hide();
  connect(BoutonCategorie, &QToolButton::clicked, this, [this] { ExecuterActionFenetre([this] { ChoisirCategorie(); }); });
  // The button is placed by hand, so what moves the cell has to place it again: a new current
  // cell, a scroll, a column width.
  connect(GrilleDetail, &QTableWidget::currentCellChanged, this, &TFormASRemunAPayer::PlacerBoutonCategorie);
  for (QScrollBar* b : {GrilleDetail->horizontalScrollBar(), GrilleDetail->verticalScrollBar()})
    connect(b, &QScrollBar::valueChanged, this, &TFormASRemunAPayer::PlacerBoutonCategorie);
  connect(GrilleDetail->horizontalHeader(), &QHeaderView::sectionResized, this, &TFormASRemunAPayer::PlacerBoutonCategorie);
  connect(BtnEdition, &QPushButton::clicked, this, &TFormASRemunAPayer::Editer);
  connect(BtnCategories, &QPushButton::clicked, this, &TFormASRemunAPayer::Categories);
  connect(BtnParametres, &QPushButton::clicked, this, [this] {
    TFormAsRemunAPayerParamCpts f(this);
    ExecuterModal(f);
  });
  connect(BtnFermer, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  // Moving along one row must not reload: the refill would drop a new detail line not stored yet.
  // Under FChargement the reload is left to ChargerSalaries, which does it once at its end.
  connect(GrilleSalaries, &QTableWidget::currentCellChanged, this, [this](int Ligne, int, int Avant, int) {
    if (!FChargement && Ligne != Avant) ChargerDetail();
  });
  connect(GrilleSalaries, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* Item) {
    if (!FChargement) EnregistrerSalarie(Item->row(), Item->column());
  });
  connect(GrilleDetail, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* Item) {
    // Cells filled by code raise itemChanged too; FChargement keeps them from being written back
    // to the table.
    if (FChargement) return;
    // Column 3 is the previous amount, with a routine of its own; a category or a current amount
    // goes to EnregistrerDetail, which tells a stored line from a new one.
    if (Item->column() == 3) EnregistrerMontantNM1(Item->row());
    else EnregistrerDetail(Item->row());
  });
  // Leaving a default rate that changed recomputes the stored provisions; once the window is closing, its close has
  // posted it already.
  for (TEditMonnaie* t : {TauxCS, TauxCF})
    connect(t, &QLineEdit::editingFinished, this, [this] {
      if (FChargement || !isVisible()) return;
      ValiderTaux();
      MAJTotaux();
    });
  resize(820, 560);
}

bool TFormASRemunAPayer::eventFilter(QObject* Objet, QEvent* Event) {
  if (Event->type() == QEvent::Resize && GrilleDetail != nullptr &&
      (Objet == GrilleSalaries->viewport() || Objet == GrilleDetail->viewport())) {
    AjusterColonnes();
    PlacerBoutonCategorie();
  }
  if (Event->type() == QEvent::KeyPress && (Objet == GrilleSalaries || Objet == GrilleDetail)) {
    const auto* k = static_cast<QKeyEvent*>(Event);
    const bool plus = k->key() == Qt::Key_Plus, moins = k->key() == Qt::Key_Minus;
    auto* grille = static_cast<QTableWidget*>(Objet);
    // With an editor open on the current cell, the key belongs to the text being typed. Shift is
    // let through because "+" needs it on many keyboards, the keypad flag because the keypad's
    // keys carry it; with Ctrl or Alt the key goes on to the base class.
    if ((plus || moins) && grille->indexWidget(grille->currentIndex()) == nullptr &&
        (k->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) == Qt::NoModifier) {
      if (Objet == GrilleSalaries) {
        if (plus) AjouterSalarie();
        else SupprimerSalarie();
      } else if (plus) {
        // The button's state stands for the rule that a detail line needs an employee, and the key
        // has to keep to it. Deleting needs no such test, as both delete methods handle an empty
        // grid themselves.
        if (BtnAjoutDetail->isEnabled()) AjouterDetail();
      } else {
        SupprimerDetail();
      }
      // The key is consumed, or the grid would go on to treat it as typing into the cell.
      return true;
    }
  }
  return TKELForm::eventFilter(Objet, Event);
}

// Shows the button over the current category cell, or hides it. An invalid Qt::UserRole marks a
// line that is not stored yet: a stored one holds its REM_COMPTEUR there, and its category cell is
// locked.
void TFormASRemunAPayer::PlacerBoutonCategorie() {
  if (BoutonCategorie == nullptr) return;
  const int l = GrilleDetail->currentRow();
  QTableWidgetItem* categ = l >= 0 && GrilleDetail->currentColumn() == 0 ? GrilleDetail->item(l, 0) : nullptr;
  const QRect r = categ != nullptr ? GrilleDetail->visualItemRect(categ) : QRect();
  if (categ == nullptr || categ->data(Qt::UserRole).isValid() || !r.isValid() || !GrilleDetail->viewport()->rect().intersects(r)) {
    BoutonCategorie->hide();
    return;
  }
  // A square at the cell's right edge, or narrower when the cell is: QRect::right() is the last
  // pixel inside, hence the + 1. With right() at 99 and a height of 30, the button covers pixels
  // 70 to 99.
  const int largeur = std::min(r.height(), r.width());
  BoutonCategorie->setGeometry(r.right() - largeur + 1, r.top(), largeur, r.height());
  BoutonCategorie->show();
  BoutonCategorie->raise();
}

void TFormASRemunAPayer::ChoisirCategorie() {
  const int l = GrilleDetail->currentRow();
  QTableWidgetItem* categ = l >= 0 ? GrilleDetail->item(l, 0) : nullptr;
  if (categ == nullptr || categ->data(Qt::UserRole).isValid()) return;
  TMemTable t;
  t.FieldDefs().Add("REM_CODE_CATEG", ftString, 12);
  t.FieldDefs().Add("REM_LIBELLE", ftString, 30);
  t.Open();
  for (auto q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT REM_CODE_CATEG, REM_LIBELLE FROM REM_CATEG ORDER BY REM_CODE_CATEG"); !q->Eof(); q->Next()) {
    t.Append();
    t.FieldByName("REM_CODE_CATEG").SetAsString(TextePaie(*q, "REM_CODE_CATEG"));
    t.FieldByName("REM_LIBELLE").SetAsString(TextePaie(*q, "REM_LIBELLE"));
    t.Post();
  }
  t.FieldByName("REM_CODE_CATEG").SetDisplayLabel("Code");
  t.FieldByName("REM_LIBELLE").SetDisplayLabel("Libellé");
  t.First();
  if (!ChoisirDansLignes(t, "Sélection", "Code", "REM_CODE_CATEG", categ->text().toStdString())) return;
  // The label first, then the code, whose change posts the line once its amount is there.
  FChargement = true;
  if (QTableWidgetItem* lib = GrilleDetail->item(l, 1)) lib->setText(QString::fromStdString(t.FieldByName("REM_LIBELLE").AsString()));
  FChargement = false;
  // Set outside FChargement, so the change runs EnregistrerDetail. With the amount still empty
  // that method returns and the line waits; with an amount it may store the line and refill the
  // grid, which deletes categ, so nothing may use the item after this.
  categ->setText(QString::fromStdString(t.FieldByName("REM_CODE_CATEG").AsString()));
}

void TFormASRemunAPayer::AjusterColonnes() {
  // The width a grid's columns may take: its viewport, without its row header, frame and scroll bar.
  const auto reste = [](QTableWidget* Grille, std::initializer_list<int> Exclues) {
    int r = Grille->viewport()->width();
    for (int c = 0; c < Grille->columnCount(); ++c)
      if (!Grille->isColumnHidden(c) && std::find(Exclues.begin(), Exclues.end(), c) == Exclues.end())
        r -= Grille->columnWidth(c);
    return r;
  };
  // Detail: the label takes what the category and the two amounts leave, less 28 pixels; 35 when under 43 are left.
  const int detail = reste(GrilleDetail, {1});
  // Example: a 500-pixel viewport whose other columns take 280 leaves 220, and the label gets 192.
  GrilleDetail->setColumnWidth(1, detail < 43 ? 35 : detail - 28);
  // Employees: the name and the first name share what the code and the two rates leave, 35 pixels at least each.
  const int salaries = reste(GrilleSalaries, {1, 2});
  const int moitie = std::max(salaries / 2, 35);
  GrilleSalaries->setColumnWidth(1, std::max(salaries - salaries / 2, 35));
  GrilleSalaries->setColumnWidth(2, moitie);
}

// False leaves the window unloaded when the revision settings are refused. The import precedes the
// loading so that its employees are shown; FModeModif is cleared before a first recovery, which
// can set it again and so have the entry offered at the close.
bool TFormASRemunAPayer::Preparer() {
  if (!VerifierParametresRevision()) return false;
  ImporterFichierPaieEnAttente();
  FModeModif = false;
  TitreDetail->setText(QStringLiteral("Détail"));
  const TColonnesPaie c = ColonnesPaie();
  GrilleDetail->setHorizontalHeaderLabels({"Catégorie", "Libellé", QRAP("Mt. " + DateToStr(DateRevision())), QRAP("Mt. " + DateToStr(c.DatePrecedente))});
  FChargement = true;
  TauxCS->SetMontant(Currency::DepuisDouble(TauxDefautRAP(true)));
  TauxCF->SetMontant(Currency::DepuisDouble(TauxDefautRAP(false)));
  FChargement = false;
  BtnRecup->setVisible(!DataModuleBDDCommun().ModeAccesClient() && LiaisonPaieDisponible(false));
  ChargerSalaries();
  // A first opening without employee retrieves them at once when it can.
  if (GrilleSalaries->rowCount() == 0 && !BtnRecup->isHidden() && KELBdd::CompterNbEnregTable("DB_D_REVISION", "REM_CATEG") > 0)
    ExecuterActionFenetre([this] { RecupererSalaries(); });
  return true;
}

bool TFormASRemunAPayer::AfficherFeuille() {
  if (!Preparer()) return false;
  ExecuterModal(*this);
  return true;
}

// Empty when no row is current. The shown code can serve as the key because its cell is locked.
std::string TFormASRemunAPayer::SalarieEnCours() const {
  const int l = GrilleSalaries->currentRow();
  if (l < 0 || GrilleSalaries->item(l, 0) == nullptr) return {};
  return GrilleSalaries->item(l, 0)->text().toStdString();
}

void TFormASRemunAPayer::ChargerSalaries() {
  // Read before the rows go, as the current row goes with them. A code no longer found leaves
  // choisie at 0, the first row.
  const std::string enCours = SalarieEnCours();
  FChargement = true;
  GrilleSalaries->setRowCount(0);
  int choisie = 0;
  for (auto q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT REM_CODE_SAL, REM_NOM_SAL, REM_PRENOM_SAL, REM_TAUX_CS, REM_TAUX_CF FROM "
                                                      "REM_A_PAYER_SAL ORDER BY REM_CODE_SAL");
       !q->Eof(); q->Next()) {
    const int l = GrilleSalaries->rowCount();
    GrilleSalaries->insertRow(l);
    auto* code = new QTableWidgetItem(QRAP(TextePaie(*q, "REM_CODE_SAL")));
    code->setFlags(code->flags() & ~Qt::ItemIsEditable);
    code->setBackground(QColor(255, 255, 128));
    GrilleSalaries->setItem(l, 0, code);
    GrilleSalaries->setItem(l, 1, new QTableWidgetItem(QRAP(TextePaie(*q, "REM_NOM_SAL"))));
    GrilleSalaries->setItem(l, 2, new QTableWidgetItem(QRAP(TextePaie(*q, "REM_PRENOM_SAL"))));
    for (int c = 3; c < 5; ++c) {
      const Currency taux = MontantPaie(*q, c == 3 ? "REM_TAUX_CS" : "REM_TAUX_CF");
      auto* t = new QTableWidgetItem(MontantRAP(taux));
      ValeurCellule(t, taux);
      t->setTextAlignment(Qt::AlignCenter);
      GrilleSalaries->setItem(l, c, t);
    }
    if (code->text().toStdString() == enCours) choisie = l;
  }
  // Still under FChargement: the row change would otherwise load the detail here, and
  // ChargerDetail below would do it a second time.
  if (GrilleSalaries->rowCount() > 0) GrilleSalaries->setCurrentCell(choisie, 1);
  FChargement = false;
  ChargerDetail();
}

// Refills the lines of the current employee, then places the button and refreshes the totals, so a
// caller that reloads needs no MAJTotaux after it. A line not stored yet disappears here.
void TFormASRemunAPayer::ChargerDetail() {
  const std::string code = SalarieEnCours();
  const TColonnesPaie c = ColonnesPaie();
  FChargement = true;
  GrilleDetail->setRowCount(0);
  if (!code.empty()) {
    const int l = GrilleSalaries->currentRow();
    TitreDetail->setText(QRAP(Format("Détail du salarié %s %s (%s)", GrilleSalaries->item(l, 2)->text().toStdString().c_str(),
                                     GrilleSalaries->item(l, 1)->text().toStdString().c_str(), code.c_str())));
    // The LEFT JOIN keeps a line whose category is missing from REM_CATEG. The suffixes choose the
    // stored columns of the current and previous sets, under the fixed names MT and PREC.
    for (auto q = KELBdd::CreerRequete("DB_D_REVISION",
                                       AvecSuffixes("SELECT REM_CATEG_SAL.REM_COMPTEUR, REM_CATEG_SAL.REM_CATEGORIE, REM_CATEG.REM_LIBELLE, "
                                                    "REM_CATEG_SAL.REM_MONTANT%0:s AS MT, REM_CATEG_SAL.REM_MONTANT%1:s AS PREC FROM REM_CATEG_SAL "
                                                    "LEFT JOIN REM_CATEG ON REM_CATEG.REM_CODE_CATEG = REM_CATEG_SAL.REM_CATEGORIE WHERE "
                                                    "REM_CATEG_SAL.REM_CODE_SAL = " + JetRAP().Texte(code) + " ORDER BY REM_CATEG_SAL.REM_COMPTEUR",
                                                    c.SufEnCours, c.SufPrecedent));
         !q->Eof(); q->Next()) {
      const int r = GrilleDetail->rowCount();
      GrilleDetail->insertRow(r);
      auto* categ = new QTableWidgetItem(QRAP(TextePaie(*q, "REM_CATEGORIE")));
      // The line's key, and by its presence the mark of a stored line that the other methods test
      // with isValid().
      categ->setData(Qt::UserRole, q->FieldByName("REM_COMPTEUR").AsInteger());
      categ->setFlags(categ->flags() & ~Qt::ItemIsEditable);
      GrilleDetail->setItem(r, 0, categ);
      auto* lib = new QTableWidgetItem(QRAP(TextePaie(*q, "REM_LIBELLE")));
      lib->setFlags(lib->flags() & ~Qt::ItemIsEditable);
      GrilleDetail->setItem(r, 1, lib);
      auto* mt = new QTableWidgetItem(MontantRAP(MontantPaie(*q, "MT")));
      ValeurCellule(mt, MontantPaie(*q, "MT"));
      mt->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      GrilleDetail->setItem(r, 2, mt);
      auto* prec = new QTableWidgetItem(MontantRAP(MontantPaie(*q, "PREC")));
      ValeurCellule(prec, MontantPaie(*q, "PREC"));
      prec->setFlags(prec->flags() & ~Qt::ItemIsEditable);
      prec->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      GrilleDetail->setItem(r, 3, prec);
    }
  }
  FChargement = false;
  PlacerBoutonCategorie();
  MAJTotaux();
}

void TFormASRemunAPayer::MAJTotaux() {
  const TTotauxRAP t = TotauxRAP();
  const Currency v[] = {t.Soumises, t.NonSoumises, t.Sociales, t.Fiscales, t.Total()};
  for (size_t i = 0; i < Totaux.size(); ++i) Totaux[i]->setText(MontantRAP(v[i]));
  // More than display: done offers the entry while this button is enabled, and SupprimerDetail
  // reads BtnSupprEcr to know whether an entry exists. Both need MAJTotaux to have run after the
  // last change.
  BtnEcriture->setEnabled(EcritureDisponibleRAP());
  BtnEdition->setEnabled(BtnEcriture->isEnabled());
  BtnAjoutDetail->setEnabled(GrilleSalaries->rowCount() > 0);
  BtnSupprDetail->setEnabled(GrilleDetail->rowCount() > 0);
  BtnSupprSal->setEnabled(GrilleSalaries->rowCount() > 0);
  BtnSupprEcr->setEnabled(ChercherEcritureParReference(ReferenceEcrRAP, true) > 0);
  BtnVisuEcr->setEnabled(BtnSupprEcr->isEnabled());
}

// The cell changed, and only its column: a name as typed, a rate once it reads and differs from the stored one.
void TFormASRemunAPayer::EnregistrerSalarie(int Ligne, int Colonne) {
  QTableWidgetItem* item = GrilleSalaries->item(Ligne, Colonne);
  if (item == nullptr || GrilleSalaries->item(Ligne, 0) == nullptr) return;
  const std::string code = GrilleSalaries->item(Ligne, 0)->text().toStdString();
  std::string affectation;
  if (Colonne == 1 || Colonne == 2) {
    affectation = std::string(Colonne == 1 ? "REM_NOM_SAL" : "REM_PRENOM_SAL") + " = " + JetRAP().Texte(item->text().toStdString());
  } else if (Colonne == 3 || Colonne == 4) {
    const std::optional<double> lu = LireNombre(item->text());
    // A rate that is no number changes nothing: the rates stored are shown again.
    if (!lu) {
      // The reload deletes item along with its row, so the method must return at once.
      ChargerSalaries();
      return;
    }
    const Currency taux = Currency::DepuisDouble(*lu);
    const bool change = taux != ValeurCellule(item);
    // Storing the value and rewriting the text both raise itemChanged; without the flag the method
    // would call itself again. The text is rewritten even for an equal rate, to bring back the
    // common format.
    FChargement = true;
    ValeurCellule(item, taux);
    item->setText(MontantRAP(taux));
    FChargement = false;
    // An equal rate stops here, before FModeModif, so that retyping it does not bring the question
    // at the close.
    if (!change) return;
    affectation = std::string(Colonne == 3 ? "REM_TAUX_CS" : "REM_TAUX_CF") + " = " + KELValSQL::Double(taux.EnDouble());
  } else {
    return;
  }
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE REM_A_PAYER_SAL SET " + affectation + " WHERE REM_CODE_SAL = " + JetRAP().Texte(code));
  FModeModif = true;
  MAJTotaux();
}

// A stored line updates its amount; a new one is handed to AjouterDetailRAP with its category and
// amount. The difference is the key in Qt::UserRole, absent until the line has been loaded from
// the table.
void TFormASRemunAPayer::EnregistrerDetail(int Ligne) {
  QTableWidgetItem* categ = GrilleDetail->item(Ligne, 0);
  QTableWidgetItem* mt = GrilleDetail->item(Ligne, 2);
  if (categ == nullptr || mt == nullptr) return;
  // An amount cleared to nothing reads as 0, so on a stored line it writes 0 instead of bringing
  // the old amount back.
  const std::optional<double> lu = LireNombre(mt->text());
  // An amount that is no number changes nothing: the amounts stored are shown again.
  if (!lu) {
    ChargerDetail();
    return;
  }
  const Currency montant = Currency::DepuisDouble(*lu);
  if (categ->data(Qt::UserRole).isValid()) {
    // A stored line: its amount, when it is another one than stored.
    if (montant == ValeurCellule(mt)) {
      // The text as typed, "1234.5" for instance, is put back into the common format; nothing is
      // written.
      FChargement = true;
      mt->setText(MontantRAP(montant));
      FChargement = false;
      return;
    }
    KELBdd::ExecuterSQL("DB_D_REVISION", Format("UPDATE REM_CATEG_SAL SET REM_MONTANT%s = %s WHERE REM_COMPTEUR = %d", ColonnesPaie().SufEnCours.c_str(),
                                                KELValSQL::Double(montant.EnDouble()).c_str(), categ->data(Qt::UserRole).toInt()));
  } else {
    // A new line waits for its amount, then passes its checks or says why.
    if (mt->text().trimmed().isEmpty() && Ligne == GrilleDetail->currentRow() && GrilleDetail->currentColumn() == 0) return;
    // With the current cell elsewhere than on the category, a blank amount is passed on as 0. A
    // refused line stays in the grid as typed, so that it can be corrected; it is not in the table
    // and the next reload drops it.
    std::string message;
    if (!AjouterDetailRAP(SalarieEnCours(), categ->text().toStdString(), montant, message)) {
      KelMessageDlg::Afficher(message, mtWarning, mbOKSeul);
      return;
    }
  }
  // Both cases end with a reload, which gives a new line its key and locks its category; categ and
  // mt no longer exist after it.
  FModeModif = true;
  ChargerDetail();
}

void TFormASRemunAPayer::AjouterSalarie() {
  if (KELBdd::CompterNbEnregTable("DB_D_REVISION", "REM_CATEG") == 0) {
    KelMessageDlg::Afficher("Vous devez renseigner au moins une catégorie !", mtWarning, mbOKSeul);
    return;
  }
  TFormAjoutEnreg f(this);
  f.LabelClePrimaire->setText(QStringLiteral("Code salarié"));
  f.MaskEditClePrimaire->setMaxLength(6);
  if (ExecuterModal(f) != QDialog::Accepted) return;
  std::string message;
  if (!AjouterSalarieRAP(f.CodeSaisi(), "", "", message)) {
    if (!message.empty()) KelMessageDlg::Afficher(message, mtWarning, mbOKSeul);
    return;
  }
  FModeModif = true;
  // The reload goes back to the employee who was current, not to the new one.
  ChargerSalaries();
}

void TFormASRemunAPayer::SupprimerSalarie() {
  const std::string code = SalarieEnCours();
  if (code.empty()) {
    KelMessageDlg::Afficher("Il n'existe plus d'enregistrement à supprimer !", mtInformation, mbOKSeul);
    return;
  }
  if (KelMessageDlg::Afficher("Vous allez supprimer le salarié \"" + code + "\" ainsi que son détail\rEtes-vous sûr ?", mtConfirmation, mbYesNo) != mrYes)
    return;
  SupprimerSalarieRAP(code);
  FModeModif = true;
  // The deleted code is found no more, so the first remaining employee becomes current.
  ChargerSalaries();
}

// Adds a blank line to the grid alone; EnregistrerDetail has it stored later. Category and amount
// are left editable, the label and the previous amount locked, and no Qt::UserRole is set, which
// marks the line as new.
void TFormASRemunAPayer::AjouterDetail() {
  if (SalarieEnCours().empty()) return;
  FChargement = true;
  const int r = GrilleDetail->rowCount();
  GrilleDetail->insertRow(r);
  GrilleDetail->setItem(r, 0, new QTableWidgetItem());
  auto* lib = new QTableWidgetItem();
  lib->setFlags(lib->flags() & ~Qt::ItemIsEditable);
  GrilleDetail->setItem(r, 1, lib);
  GrilleDetail->setItem(r, 2, new QTableWidgetItem());
  auto* prec = new QTableWidgetItem();
  prec->setFlags(prec->flags() & ~Qt::ItemIsEditable);
  GrilleDetail->setItem(r, 3, prec);
  GrilleDetail->setCurrentCell(r, 0);
  FChargement = false;
  FModeModif = true;
  PlacerBoutonCategorie();
}

void TFormASRemunAPayer::SupprimerDetail() {
  const int l = GrilleDetail->currentRow();
  QTableWidgetItem* categ = l >= 0 ? GrilleDetail->item(l, 0) : nullptr;
  if (categ == nullptr) {
    KelMessageDlg::Afficher("Il n'y a plus d'enregistrement à supprimer !", mtInformation, mbOKSeul);
    return;
  }
  if (KelMessageDlg::Afficher("Etes-vous sûr ?", mtConfirmation, mbYesNo) != mrYes) return;
  // Kept in a variable since a reload of the employees may change the current one, while the
  // question and the deletion below are about this one.
  const std::string code = SalarieEnCours();
  // A line not stored yet is only dropped from the grid.
  const bool sansDetail = categ->data(Qt::UserRole).isValid() ? SupprimerDetailRAP(categ->data(Qt::UserRole).toInt(), code) : false;
  // sansDetail can be true for a stored line alone; dropping a new line, which was never in the
  // table, asks nothing about the employee.
  FModeModif = true;
  ChargerDetail();
  if (sansDetail && KelMessageDlg::Afficher("Le salarié \"" + code + "\" n'a plus de détail, voulez-vous le supprimer ?", mtConfirmation,
                                            mbYesNo) == mrYes) {
    SupprimerSalarieRAP(code);
    ChargerSalaries();
  }
  // The reload has run MAJTotaux, so the button tells whether an entry exists now. The test comes
  // after the employee's possible deletion so that it sees the state left by both.
  if (!EcritureDisponibleRAP() && BtnSupprEcr->isEnabled() &&
      KelMessageDlg::Afficher("Il n'existe plus aucun détail, les écritures générées ne sont plus valable !\r\nvoulez-vous les supprimer ?",
                              mtConfirmation, mbYesNo) == mrYes) {
    if (SupprimerEcrituresRAP()) KelMessageDlg::Afficher("Ecriture(s) supprimée(s) !", mtInformation, mbOKSeul);
    MAJTotaux();
  }
}

void TFormASRemunAPayer::OuvrirMontantNM1(int Ligne, int Colonne) {
  QTableWidgetItem* categ = GrilleDetail->item(Ligne, 0);
  QTableWidgetItem* prec = GrilleDetail->item(Ligne, 3);
  if (Colonne != 3 || categ == nullptr || prec == nullptr || !categ->data(Qt::UserRole).isValid()) return;
  // Only while the previous column is the N-1 one.
  if (ColonnesPaie().SufPrecedent != "_NM1") return;
  const bool ouvert = AutoriserSaisieNM1RAP(categ->data(Qt::UserRole).toInt());
  // setFlags raises itemChanged, which would otherwise run EnregistrerMontantNM1 on a cell nobody
  // edited. The permission is asked for at each click, and a cell opened earlier is locked again
  // when it is refused.
  FChargement = true;
  prec->setFlags(ouvert ? prec->flags() | Qt::ItemIsEditable : prec->flags() & ~Qt::ItemIsEditable);
  FChargement = false;
}

// Same course as EnregistrerDetail for a stored line, but the write goes through
// EcrireMontantNM1RAP. An emptied cell counts as 0, and a text that is no number brings the stored
// amounts back.
void TFormASRemunAPayer::EnregistrerMontantNM1(int Ligne) {
  QTableWidgetItem* categ = GrilleDetail->item(Ligne, 0);
  QTableWidgetItem* prec = GrilleDetail->item(Ligne, 3);
  if (categ == nullptr || prec == nullptr || !categ->data(Qt::UserRole).isValid()) return;
  const std::optional<double> lu = LireNombre(prec->text());
  if (!lu) {
    ChargerDetail();
    return;
  }
  if (Currency::DepuisDouble(*lu) == ValeurCellule(prec)) {
    FChargement = true;
    prec->setText(MontantRAP(ValeurCellule(prec)));
    FChargement = false;
    return;
  }
  EcrireMontantNM1RAP(categ->data(Qt::UserRole).toInt(), Currency::DepuisDouble(*lu));
  FModeModif = true;
  ChargerDetail();
}

void TFormASRemunAPayer::RecupererSalaries() {
  TRecupPaieRAP resultat = rpAucune;
  {
    // The inner block ends the wait window before the selection window opens. resultat is captured
    // by reference and declared outside, as it is read after the block.
    TAttente attente("AttenteRecupPaie");
    attente.SetTitre("Patientez...");
    attente.SetTexte("Récupération en cours...");
    attente.SurTraitement = [&resultat](TAttente* Sender) { resultat = RecupererPaieRAP(Sender); };
    attente.Executer();
  }
  // Without a category the window is left as it was, FModeModif included.
  if (resultat == rpSansCategorie) return;
  if (resultat == rpSansBasePaie) {
    TFormSelectSalORI selection(this);
    selection.AfficherFeuille(tasRemunAPayer);
  }
  // Reached after the selection window as well, whatever was chosen in it: the window counts as
  // changed, and the rates and employees are read again.
  FModeModif = true;
  FChargement = true;
  TauxCS->SetMontant(Currency::DepuisDouble(TauxDefautRAP(true)));
  TauxCF->SetMontant(Currency::DepuisDouble(TauxDefautRAP(false)));
  FChargement = false;
  ChargerSalaries();
}

void TFormASRemunAPayer::GenererEcritures(bool Creer) {
  TGenererEcritureAssistant gen;
  PreparerEcritureRAP(gen);
  if (Creer) gen.Previsualiser();
  else gen.Rapprocher(nroEcriture, coImmobilisation);
  // Cleared whatever came of the preview or reconciliation, so the close asks no more until the
  // next change; MAJTotaux then enables deletion and viewing if an entry exists.
  FModeModif = false;
  MAJTotaux();
}

void TFormASRemunAPayer::Categories() {
  TFormASRemunAPayerCategories f(this);
  if (f.Preparer()) ExecuterModal(f);
  // The detail's labels come from REM_CATEG, so the grids are read again, even when the category
  // window was not shown.
  ChargerSalaries();
}

void TFormASRemunAPayer::Editer() {
  ApercuEditionTableau(this, "RRAP", EditionRemunerationsAPayer());
}

void TFormASRemunAPayer::SupprimerEcriture() {
  if (SupprimerGenerationAssistant(coRemunAPayer)) MAJTotaux();
}

void TFormASRemunAPayer::ValiderTaux() {
  for (const bool social : {true, false}) {
    // Both rates are compared as Currency; an equal one is skipped, so leaving an edit or closing
    // without a change neither writes nor sets FModeModif.
    const Currency v = ValeurPaie(*(social ? TauxCS : TauxCF));
    if (v == Currency::DepuisDouble(TauxDefautRAP(social))) continue;
    EcrireTauxDefautSeulRAP(social, v.EnDouble());
    FModeModif = true;
  }
}

void TFormASRemunAPayer::ValiderEditions() {
  // The employees go first and each grid's current index is read in its own turn, because
  // committing an employee's cell can reload the detail grid and remove an editor there.
  for (QTableWidget* g : {GrilleSalaries, GrilleDetail}) {
    const QModelIndex i = g->currentIndex();
    // QPointer turns null if the editor is deleted: the commit raises itemChanged, whose save may
    // reload the grid under it.
    const QPointer<QWidget> editeur = g->indexWidget(i);
    QAbstractItemDelegate* delegue = g->itemDelegateForIndex(i);
    if (editeur.isNull() || delegue == nullptr) continue;
    // The delegate's signal follows the path of an ordinary end of edit, so the cell passes the
    // same checks and writes.
    emit delegue->commitData(editeur);
    // The commit may have refilled the grid, the editor gone with its row.
    if (!editeur.isNull() && g->indexWidget(g->currentIndex()) == editeur) emit delegue->closeEditor(editeur, QAbstractItemDelegate::NoHint);
  }
}

// Every way out posts what is being typed first (a cell, a rate), so that its change is asked about, never written
// once the question is past.
void TFormASRemunAPayer::done(int Resultat) {
  ValiderEditions();
  ValiderTaux();
  if (FModeModif && BtnEcriture->isEnabled()) {
    const int r = KelMessageDlg::Afficher("Des modifications ont été apportées.\r\nVoulez-vous créer l'écriture ?", mtConfirmation, mbYesNoCancel);
    // Cancel keeps the window open with FModeModif still set, so the next close asks again; what
    // was posted above stays stored.
    if (r == mrCancel) return;
    if (r == mrYes) GenererEcritures(true);
  }
  FModeModif = false;
  TKELForm::done(Resultat);
}

}  // namespace kel
