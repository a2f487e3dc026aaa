// The motives of the doubtful receivables (see F_AsGestionMotifCreanceClient.h).
#include "yearend/doubtful/qt/F_AsGestionMotifCreanceClient.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "foundation/KelMessageDlg.h"
#include "yearend/doubtful/ParametresCreances.h"

namespace kel {

namespace {

// The label's editor stops at the column's declared width.
class TDelegueLibelleMotif : public QStyledItemDelegate {
public:
  // A width of 0 or less means unknown and sets no limit.
  TDelegueLibelleMotif(QObject* Parent, int Largeur) : QStyledItemDelegate(Parent), FLargeur(Largeur) {}
  QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    QWidget* e = QStyledItemDelegate::createEditor(Parent, Option, Index);
    // The cast leaves alone an editor that is not a line edit.
    if (auto* l = qobject_cast<QLineEdit*>(e); l != nullptr && FLargeur > 0) l->setMaxLength(FLargeur);
    return e;
  }

private:
  int FLargeur;
};

// Asks the database for the declared size of CRM_LIB. It returns 0 when the base is not found or
// the field cannot be described, and the delegate then leaves the length free.
int LargeurLibelleMotif() {
  TKELDataBase* base = TKELDataBase::ChercherDataBase("DB_C_REVISION");
  TFieldType type{};
  int32_t taille = 0;
  return base != nullptr && base->RenseignerInfosChamp("CREANCE_MOTIF", "CRM_LIB", type, taille) ? taille : 0;
}

}  // namespace

// Builds a grid that saves each label as soon as its edit ends, so there is no save button. Rows
// are loaded by showEvent.
TFormAsGestionMotifCreanceClient::TFormAsGestionMotifCreanceClient(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormAsGestionMotifCreanceClient");
  setWindowTitle(QString::fromUtf8("Créances douteuses - Gestion des motifs"));
  setFixedSize(632, 432);
  Grille = new QTableWidget(0, 3, this);
  Grille->setObjectName("DBGridMotif");
  Grille->setHorizontalHeaderLabels({"Code", QString::fromUtf8("Numéro"), QString::fromUtf8("Libellé")});
  for (int c = 1; c < 3; ++c) {
    QFont f = Grille->horizontalHeaderItem(c)->font();
    f.setBold(true);
    Grille->horizontalHeaderItem(c)->setFont(f);
  }
  // The hidden column holds CRM_CODE, which tells the handlers whether a row is stored; an empty
  // code marks the row for a new motive.
  Grille->setColumnHidden(0, true);
  Grille->setColumnWidth(1, 55);
  Grille->setColumnWidth(2, 525);
  Grille->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
  Grille->installEventFilter(this);
  // The view does not take ownership of a delegate, so the grid is given as its parent. The width
  // is read once, here.
  Grille->setItemDelegateForColumn(2, new TDelegueLibelleMotif(Grille, LargeurLibelleMotif()));
  // The number is never typed: the label column takes the cursor.
  connect(Grille, &QTableWidget::currentCellChanged, this, [this](int r, int c, int, int) {
    // The move waits for the event loop, so the current cell is not changed again while the grid
    // is still reporting this change.
    if (c == 1 && r >= 0) QTimer::singleShot(0, this, [this, r] { Grille->setCurrentCell(r, 2); });
  });
  connect(Grille, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* Item) {
    if (FRemplissage || Item->column() != 2) return;
    const int r = Item->row();
    const QTableWidgetItem* code = Grille->item(r, 0);
    // -1 makes EnregistrerMotifCreance insert; a code read from the cell makes it update.
    const int32_t crm = code == nullptr || code->text().isEmpty() ? -1 : code->text().toInt();
    // The setText and setData calls below raise itemChanged again; the flag stops them from
    // re-entering this handler and saving twice.
    FRemplissage = true;
    if (!EnregistrerMotifCreance(crm, Item->text().toStdString())) {
      // A blank label is not stored: the row shows what is.
      Item->setText(Item->data(Qt::UserRole).toString());
    } else {
      // UserRole keeps the label as last stored, which the branch above puts back after a blank
      // entry.
      Item->setData(Qt::UserRole, Item->text());
      if (crm < 0) {
        // The insert hands back no code, so the highest CRM_CODE is taken as the new row's: with 4
        // and 9 present, 9 goes into the cells. From then on an edit of this row updates it.
        std::unique_ptr<TKELQuery> q =
            KELBdd::CreerRequete("DB_C_REVISION", "SELECT CRM_CODE, CRM_NUMERO FROM CREANCE_MOTIF ORDER BY CRM_CODE DESC");
        if (!q->Eof()) {
          Grille->item(r, 0)->setText(QString::number(q->FieldByName("CRM_CODE").AsInteger()));
          Grille->item(r, 1)->setText(QString::number(q->FieldByName("CRM_NUMERO").AsInteger()));
        }
        // The former blank row is now a stored motive, so another is added to type the next one.
        AjouterLigneVide();
      }
    }
    FRemplissage = false;
  });
  BtnFermer = new QPushButton("&Fermer", this);
  BtnFermer->setObjectName("BtnFermer");
  BtnFermer->setAutoDefault(false);
  connect(BtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  auto* l = new QVBoxLayout(this);
  l->addWidget(Grille);
  l->addWidget(BtnFermer, 0, Qt::AlignRight);
  ApresCreation();
}

int TFormAsGestionMotifCreanceClient::ShowModal() { return ExecuterModal(*this); }

void TFormAsGestionMotifCreanceClient::showEvent(QShowEvent* Event) {
  TFicheBDD::showEvent(Event);
  Remplir();
}

void TFormAsGestionMotifCreanceClient::Remplir() {
  // Held through the whole reload, including the blank row, so that filling the cells saves
  // nothing.
  FRemplissage = true;
  Grille->setRowCount(0);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_C_REVISION", "SELECT CRM_CODE, CRM_NUMERO, CRM_LIB FROM CREANCE_MOTIF ORDER BY CRM_NUMERO");
  for (; !q->Eof(); q->Next()) {
    const int r = Grille->rowCount();
    Grille->insertRow(r);
    Grille->setItem(r, 0, new QTableWidgetItem(QString::number(q->FieldByName("CRM_CODE").AsInteger())));
    auto* numero = new QTableWidgetItem(QString::number(q->FieldByName("CRM_NUMERO").AsInteger()));
    numero->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    Grille->setItem(r, 1, numero);
    auto* lib = new QTableWidgetItem(QString::fromStdString(q->FieldByName("CRM_LIB").AsString()));
    // Sets the reference copy that a blank entry falls back to.
    lib->setData(Qt::UserRole, lib->text());
    Grille->setItem(r, 2, lib);
  }
  AjouterLigneVide();
  FRemplissage = false;
}

// Both callers hold FRemplissage while this runs. No UserRole is set, so blanking a label here
// restores an empty one.
void TFormAsGestionMotifCreanceClient::AjouterLigneVide() {
  const int r = Grille->rowCount();
  Grille->insertRow(r);
  Grille->setItem(r, 0, new QTableWidgetItem(QString()));
  auto* numero = new QTableWidgetItem(QString());
  // Without the editable flag, typing on the number cannot open an editor.
  numero->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  Grille->setItem(r, 1, numero);
  Grille->setItem(r, 2, new QTableWidgetItem(QString()));
}

bool TFormAsGestionMotifCreanceClient::eventFilter(QObject* Objet, QEvent* Event) {
  if (Objet == Grille && Event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Delete) {
    const int r = Grille->currentRow();
    const QTableWidgetItem* code = r >= 0 ? Grille->item(r, 0) : nullptr;
    // The blank row has no code and is passed over without a question.
    if (code != nullptr && !code->text().isEmpty() &&
        KelMessageDlg::Afficher("Supprimer l'enregistrement ?", mtConfirmation, mbOKCancel, 0) == mrOk) {
      SupprimerMotifCreance(code->text().toInt());
      // The other motives keep their numbers: removing 2 from 1, 2, 3 leaves 1 and 3, and the next
      // new one gets 4.
      Remplir();
    }
    // The key is consumed even when nothing was deleted.
    return true;
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

}  // namespace kel
