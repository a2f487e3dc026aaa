// The fast entry of the units of production (see F_SaisieRapideUO.h).
#include "assets/yearend/qt/F_SaisieRapideUO.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "assets/maintenance/qt/OutilsMaintenanceQt.h"
#include "assets/yearend/OutilsCloture.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/KELFormater.h"

namespace kel {

using namespace maintenanceqt;

namespace {

QString UniteTexte(Currency C) { return QString::fromStdString(KELFormater::Nombre(C, ktcMonnetaire)); }

// The year's units are typed as a number: digits, blanks, one decimal separator ("," or ".").
class TDelegueUnites : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The pattern takes "-12 500,5" and refuses "1,2,3", but it also lets through an empty text, "-"
  // or "," alone, so EnregistrerLigne still has to read the text and may refuse it.
  QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    QWidget* w = QStyledItemDelegate::createEditor(Parent, Option, Index);
    if (auto* e = qobject_cast<QLineEdit*>(w))
      e->setValidator(new QRegularExpressionValidator(QRegularExpression("-?[0-9 \\x{00A0}]*([.,][0-9]*)?"), e));
    return w;
  }
};

}  // namespace

// Typed units travel from the cell to FModifiees through itemChanged, then to storage through
// EnregistrerLigne, called on Enter, on a change of row or on closing. Preparer fills the grid
// afterwards.
TFormSaisieRapideUO::TFormSaisieRapideUO(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormSaisieRapideUO");
  setWindowTitle(QString::fromUtf8("Saisie rapide des U.O."));
  auto* positionnement = new QGroupBox("Positionnement", this);
  EditCodeImmo = Edit(positionnement, "EditCodeImmo", false);
  EditCodeImmo->setMaxLength(6);
  (new QHBoxLayout(positionnement))->addWidget(EditCodeImmo);
  DBGridImmos = new QTableWidget(0, NbColonnes, this);
  DBGridImmos->setObjectName("DBGridImmos");
  DBGridImmos->setToolTip("Calculatrice (F12)");
  DBGridImmos->setItemDelegateForColumn(colAnnuel, new TDelegueUnites(DBGridImmos));
  // "Désignation" takes the width the other columns leave.
  DBGridImmos->horizontalHeader()->setSectionResizeMode(colLib, QHeaderView::Stretch);
  // As a child of the grid and outside any layout, the calculator floats over the cells and is
  // placed by hand in the grid's coordinates.
  EditCalculatrice = Edit(DBGridImmos, "EditCalculatrice", false);
  EditCalculatrice->hide();
  BitBtnFermer = Bouton(this, "BitBtnFermer", "&Fermer");
  DBGridImmos->installEventFilter(this);
  EditCalculatrice->installEventFilter(this);
  // textEdited fires only for the user's typing, so the setText that puts the code in capitals
  // does not call this handler again.
  connect(EditCodeImmo, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (t != t.toUpper()) EditCodeImmo->setText(t.toUpper());
    const std::string cle = EditCodeImmo->text().toStdString();
    // Goes to the first number not below the typed text: with A10, A25 and B01, "A2" stops on A25.
    // This finds the nearest asset only if FLignes is in ascending order of ImNum. When no number
    // qualifies, the current cell stays.
    for (size_t i = 0; i < FLignes.size(); ++i)
      if (FLignes[i].ImNum >= cle) {
        DBGridImmos->setCurrentCell(static_cast<int>(i), colAnnuel);
        return;
      }
  });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  connect(DBGridImmos, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* Item) {
    // Texts set while FChargement is up are not marked. A set keeps a row once however often its
    // cell changes.
    if (!FChargement && Item->column() == colAnnuel) FModifiees.insert(Item->row());
  });
  // Leaving a row stores what was typed on it.
  connect(DBGridImmos, &QTableWidget::currentCellChanged, this, [this](int Ligne, int, int Precedente, int) {
    // The current cell has already moved when this runs. If storing fails, the row stays in
    // FModifiees and is tried again when it is next left or when the window closes.
    if (Precedente != Ligne && FModifiees.count(Precedente) != 0) EnregistrerLigne(Precedente);
  });
  OnCloseQuery = [this](TKELFormAbstraite&, bool& Fermer) {
    // The order counts: the calculator writes its result into the cell, then the open editor
    // commits its text, and both mark their row in FModifiees before the loop below reads it.
    FermerCalculatrice(true);
    TerminerSaisieCellule();
    Fermer = true;
    // The loop runs over a copy because EnregistrerLigne erases from FModifiees. The call stands
    // before && so that later rows are still stored after a failure: if row 2 fails and row 5
    // succeeds, 5 is stored and the window stays open for 2.
    for (int l : std::set<int>(FModifiees)) Fermer = EnregistrerLigne(l) && Fermer;
  };
  auto* principal = new QVBoxLayout(this);
  principal->addWidget(positionnement);
  principal->addWidget(DBGridImmos);
  auto* boutons = new QHBoxLayout;
  boutons->addStretch();
  boutons->addWidget(BitBtnFermer);
  principal->addLayout(boutons);
  ApresCreation();
}

void TFormSaisieRapideUO::Preparer() {
  FChargement = true;
  // The destructor lowers FChargement even when the loading throws; left up, it would keep later
  // typing from being marked and stored.
  struct TFin {
    bool& Drapeau;
    ~TFin() { Drapeau = false; }
  } fin{FChargement};
  // The marks are row numbers of the previous load. Kept, they could store a row under another
  // asset once FLignes is replaced.
  FModifiees.clear();
  EditCodeImmo->clear();
  int an = 0, mois = 0, jour = 0;
  // The heading takes the year in which the accounting year ends: one ending on 31 March 2024
  // gives "U.O Année 2024".
  DecodeDate(FinExercice(), an, mois, jour);
  DBGridImmos->setHorizontalHeaderLabels({QString::fromUtf8("Numéro"), QString::fromUtf8("Désignation"), "Type U.O.",
                                          "Total U.O.", QString::fromUtf8("U.O. déjà pratiquées"),
                                          QString("U.O Année %1").arg(an)});
  FLignes = ChargerLignesUO();
  DBGridImmos->setRowCount(static_cast<int>(FLignes.size()));
  for (int r = 0; r < DBGridImmos->rowCount(); ++r) {
    const TLigneUO& l = FLignes[static_cast<size_t>(r)];
    // The texts are indexed by column number, so their order must follow TColonne.
    const QString textes[] = {QString::fromStdString(l.ImNum), QString::fromStdString(l.Lib),
                              QString::fromStdString(l.UoEco), UniteTexte(l.TotalUoEco), UniteTexte(l.PratUoEco),
                              UniteTexte(l.AnnuelUoEco)};
    for (int c = 0; c < NbColonnes; ++c) {
      auto* i = new QTableWidgetItem(textes[c]);
      if (c != colAnnuel) i->setFlags(i->flags() & ~Qt::ItemIsEditable);
      if (c >= colTotal) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      if (c == colNum) {
        QFont gras = i->font();
        gras.setBold(true);
        i->setFont(gras);
        i->setBackground(QColor(255, 255, 225));
      }
      DBGridImmos->setItem(r, c, i);
    }
  }
  if (DBGridImmos->rowCount() > 0) DBGridImmos->setCurrentCell(0, colAnnuel);
}

bool TFormSaisieRapideUO::EnregistrerLigne(int Ligne) {
  // A row that does not exist has nothing to store and counts as success, so it cannot hold the
  // window open.
  if (Ligne < 0 || Ligne >= DBGridImmos->rowCount()) return true;
  bool fait = false;
  // fait becomes true only on the last line of the work, so an exception at any step gives false.
  Executer([&] {
    Currency c;
    const std::string texte = DBGridImmos->item(Ligne, colAnnuel)->text().toStdString();
    // A blank cell is no error and goes on to EnregistrerUO; only text that is neither blank nor a
    // number is refused.
    if (!LireMontantSaisi(texte, c) && !Trim(texte).empty())
      throw EGestion("\"" + texte + "\" n'est pas un nombre valide !");
    // Storage comes first: if it throws, FLignes keeps the former units and the row stays marked
    // as not stored.
    EnregistrerUO(FLignes[static_cast<size_t>(Ligne)].ImNum, c);
    FLignes[static_cast<size_t>(Ligne)].AnnuelUoEco = c;
    FModifiees.erase(Ligne);
    // Rewriting the text in its display format raises itemChanged, which would mark the row again
    // just after it was erased.
    FChargement = true;
    DBGridImmos->item(Ligne, colAnnuel)->setText(UniteTexte(c));
    FChargement = false;
    fait = true;
  });
  // Repeated here for the case where an exception skipped the reset inside the work.
  FChargement = false;
  return fait;
}

void TFormSaisieRapideUO::TerminerSaisieCellule() {
  // The cell's editor lives in the grid's viewport and has the focus.
  QWidget* editeur = QApplication::focusWidget();
  if (editeur == nullptr || !DBGridImmos->viewport()->isAncestorOf(editeur)) return;
  // The delegate's signals are emitted on its behalf to make the view write the editor's text into
  // the cell at once. The commit has to precede the close, or the typed text would be lost.
  emit DBGridImmos->itemDelegate()->commitData(editeur);
  emit DBGridImmos->itemDelegate()->closeEditor(editeur, QAbstractItemDelegate::NoHint);
}

void TFormSaisieRapideUO::ValiderLigne(int Ligne) {
  if (Ligne < 0 || Ligne >= DBGridImmos->rowCount()) return;
  TerminerSaisieCellule();
  // After a failure the current row does not move, so the user can correct it. After a success the
  // row is no longer marked, and the move below does not store it a second time.
  if (!EnregistrerLigne(Ligne)) return;
  if (Ligne + 1 < DBGridImmos->rowCount()) DBGridImmos->setCurrentCell(Ligne + 1, colAnnuel);
}

void TFormSaisieRapideUO::OuvrirCalculatrice() {
  if (DBGridImmos->currentColumn() != colAnnuel || DBGridImmos->currentRow() < 0) return;
  const QRect cellule = DBGridImmos->visualItemRect(DBGridImmos->currentItem());
  // The left edge comes from the grid's right side: with a grid 900 wide and a column of 110, it
  // is 900 - 110 - 20 = 770. eventFilter repeats this computation on a resize, so both must change
  // together.
  EditCalculatrice->setGeometry(DBGridImmos->width() - DBGridImmos->columnWidth(colAnnuel) - 20, cellule.top(),
                                DBGridImmos->columnWidth(colAnnuel), cellule.height());
  EditCalculatrice->clear();
  EditCalculatrice->show();
  EditCalculatrice->setFocus();
}

void TFormSaisieRapideUO::FermerCalculatrice(bool Ecrire) {
  // Hiding the calculator takes its focus away, which leaves it once more.
  if (!EditCalculatrice->isVisible() || FFermetureCalculatrice) return;
  // Without this flag the FocusOut caused by hide would come back through eventFilter with Ecrire
  // true, and even Escape would write into the cell.
  FFermetureCalculatrice = true;
  struct TFin {
    bool& Drapeau;
    ~TFin() { Drapeau = false; }
  } fin{FFermetureCalculatrice};
  const int r = DBGridImmos->currentRow();
  // The formula is computed before setText, so one that throws leaves the cell as it was; the
  // calculator closes in either case. A written result marks the row through itemChanged like
  // typed units.
  if (Ecrire && r >= 0)
    Executer([&] { DBGridImmos->item(r, colAnnuel)->setText(UniteTexte(CalculerFormuleUO(EditCalculatrice->text().toStdString()))); });
  EditCalculatrice->clear();
  EditCalculatrice->hide();
  DBGridImmos->setFocus();
}

bool TFormSaisieRapideUO::eventFilter(QObject* Objet, QEvent* Event) {
  // The calculator left otherwise than by Escape (a click elsewhere) writes its result.
  if (Objet == EditCalculatrice && Event->type() == QEvent::FocusOut) FermerCalculatrice(true);
  // An open calculator stays over the units' column when the grid is resized.
  if (Objet == DBGridImmos && Event->type() == QEvent::Resize && EditCalculatrice->isVisible())
    EditCalculatrice->move(DBGridImmos->width() - DBGridImmos->columnWidth(colAnnuel) - 20, EditCalculatrice->y());
  if (Event->type() != QEvent::KeyPress) return TFicheBDD::eventFilter(Objet, Event);
  auto* k = static_cast<QKeyEvent*>(Event);
  if (Objet == EditCalculatrice) {
    if (k->key() == Qt::Key_Escape) {
      FermerCalculatrice(false);
      // Returning true consumes the key, so Escape closes the calculator without also reaching the
      // dialog, where it would ask to close the window.
      return true;
    }
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      FermerCalculatrice(true);
      return true;
    }
    return false;
  }
  if (Objet == DBGridImmos) {
    // Ctrl+Delete is consumed without any action.
    if (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier)) return true;
    if (k->key() == Qt::Key_F12) {
      OuvrirCalculatrice();
      return true;
    }
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      // Outside the units, Enter moves one column right, from colPratiquees to colAnnuel for
      // instance. Since colAnnuel is the last column and is handled apart, c + 1 stays within the
      // grid.
      const int c = DBGridImmos->currentColumn();
      if (c == colAnnuel)
        ValiderLigne(DBGridImmos->currentRow());
      else
        DBGridImmos->setCurrentCell(DBGridImmos->currentRow(), c + 1);
      return true;
    }
  }
  return TFicheBDD::eventFilter(Objet, Event);
}

}  // namespace kel
