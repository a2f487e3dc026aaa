// The justification window of the value-added cap (see F_CET_Justificatif.h).
#include "yearend/cet/qt/F_CET_Justificatif.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/KELFormes.h"
#include "yearend/cet/PlafondVACET.h"

namespace kel {

namespace {

// The accented captions are UTF-8 text, hence the explicit conversion.
QString U(const std::string& Texte) { return QString::fromUtf8(Texte.c_str()); }

// The amount edit: "." types ",", only digits, ",", ";" and backspace pass.
class TEditMontantJustif : public QLineEdit {
public:
  using QLineEdit::QLineEdit;

protected:
  // Typing "12.5" enters "12,5"; a letter is dropped. Keys without text, such as Shift, go to the
  // base class. This filters keystrokes only: the finished text is still checked by LireMontant,
  // as ";" or a second comma gets through here.
  void keyPressEvent(QKeyEvent* E) override {
    const QString t = E->text();
    if (E->key() == Qt::Key_Backspace || E->key() == Qt::Key_Return || E->key() == Qt::Key_Enter || E->key() == Qt::Key_Tab ||
        E->key() == Qt::Key_Left || E->key() == Qt::Key_Right || t.isEmpty()) {
      QLineEdit::keyPressEvent(E);
      return;
    }
    if (t == ".") {
      insert(",");
      return;
    }
    if (t.size() == 1 && (t[0].isDigit() || t == "," || t == ";")) QLineEdit::keyPressEvent(E);
  }
};

// Edits the amount from the value stored under Qt::UserRole, not from the money text in the cell.
// The base class writes the typed text back to the item, which sets off the itemChanged handler
// where it is read and checked.
class TDelegueMontant : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
    return new TEditMontantJustif(Parent);
  }
  void setEditorData(QWidget* Editeur, const QModelIndex& Index) const override {
    static_cast<QLineEdit*>(Editeur)->setText(U(CurrToStr(Currency::DepuisBrut(Index.data(Qt::UserRole).toLongLong()))));
  }
};

// The amount of a typed text (blanks ignored, an empty text is 0); false when the text is no amount.
bool LireMontant(const QString& Texte, Currency& Montant) {
  // Only the plain blank is removed: "1 250,50" is read as "1250,50". A text made of blanks alone
  // counts as empty and gives 0.
  std::string t;
  for (char c : Texte.toStdString())
    if (c != ' ') t += c;
  Montant = Currency();
  return t.empty() || TryStrToCurr(t, Montant);
}

}  // namespace

TFormCET_Justificatif::TFormCET_Justificatif(QWidget* Parent) : TFicheBDD(Parent) {
  setObjectName("FormCET_Justificatif");
  setWindowTitle("Justifications");
  setFixedSize(520, 360);
  auto* principal = new QVBoxLayout(this);
  DBGridCETJustification = new QTableWidget(0, 2, this);
  DBGridCETJustification->setObjectName("DBGridCETJustification");
  DBGridCETJustification->setHorizontalHeaderLabels({U("Libellé"), U("Montant")});
  DBGridCETJustification->setColumnWidth(0, 330);
  DBGridCETJustification->horizontalHeader()->setStretchLastSection(true);
  // The view does not take ownership of a delegate, so the grid is made its parent and deletes it.
  // The caption column keeps the default editor.
  DBGridCETJustification->setItemDelegateForColumn(1, new TDelegueMontant(DBGridCETJustification));
  principal->addWidget(DBGridCETJustification, 1);
  auto* bas = new QHBoxLayout;
  BitBtnAjouter = new QPushButton(U("&Ajouter"), this);
  BitBtnAjouter->setObjectName("BitBtnAjouter");
  BitBtnSupprimer = new QPushButton(U("&Supprimer"), this);
  BitBtnSupprimer->setObjectName("BitBtnSupprimer");
  bas->addWidget(BitBtnAjouter);
  bas->addWidget(BitBtnSupprimer);
  bas->addStretch();
  bas->addWidget(new QLabel(U("Total"), this));
  LabelTotal = new QLabel(this);
  LabelTotal->setObjectName("LabelTotal");
  bas->addWidget(LabelTotal);
  BitBtnFermer = new QPushButton(U("&Fermer"), this);
  BitBtnFermer->setObjectName("BitBtnFermer");
  bas->addWidget(BitBtnFermer);
  principal->addLayout(bas);
  connect(BitBtnAjouter, &QPushButton::clicked, this, [this] { BitBtnAjouterClick(); });
  connect(BitBtnSupprimer, &QPushButton::clicked, this, [this] { BitBtnSupprimerClick(); });
  connect(BitBtnFermer, &QPushButton::clicked, this, [this] { done(mrCancel); });
  connect(DBGridCETJustification, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* I) {
    // A change of caption does not affect the total, and the text needs no check.
    if (I->column() != 1) return;
    // A typed amount: kept as a value, drawn as money. A text that is no amount ("1,2,3", "12;5") is refused:
    // the line keeps its amount, shown again.
    Currency m;
    if (!LireMontant(I->text(), m)) {
      KelMessageDlg::Afficher("Attention: montant incorrect !", mtWarning, mbOKSeul);
      // Qt::UserRole still holds the amount from before the typing, since only the cell's text has
      // been replaced.
      m = Currency::DepuisBrut(I->data(Qt::UserRole).toLongLong());
    }
    // Both writes below would emit itemChanged and call this handler again on its own formatted
    // text. The total is a separate label, so the blocked grid does not hinder it.
    const QSignalBlocker bloque(DBGridCETJustification);
    I->setData(Qt::UserRole, static_cast<qlonglong>(m.Brut()));
    I->setText(U(KELFormater::Nombre(m, ktcMonnetaire)));
    AfficherTotal();
  });
}

// The amount is kept twice: the raw value under Qt::UserRole, which the totals and the saving
// read, and the formatted text, for display only. Signals are blocked because placing the items
// would set off the itemChanged handler. The total is not refreshed here; that is left to the
// caller.
void TFormCET_Justificatif::AjouterLigne(const std::string& Libelle, Currency Montant) {
  const QSignalBlocker bloque(DBGridCETJustification);
  const int l = DBGridCETJustification->rowCount();
  DBGridCETJustification->insertRow(l);
  DBGridCETJustification->setItem(l, 0, new QTableWidgetItem(U(Libelle)));
  auto* m = new QTableWidgetItem(U(KELFormater::Nombre(Montant, ktcMonnetaire)));
  m->setData(Qt::UserRole, static_cast<qlonglong>(Montant.Brut()));
  m->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  DBGridCETJustification->setItem(l, 1, m);
}

void TFormCET_Justificatif::Charger(const std::string& ChampsCET, const std::string& NomFenetre) {
  // The column is checked by the rules before it reaches a statement.
  TotalJustificationsPlafondVA(ChampsCET);
  ChampTable = ChampsCET;
  // The same window can be loaded again for another column, and its closing must then save once
  // more.
  FEnregistre = false;
  setWindowTitle(U(NomFenetre));
  DBGridCETJustification->setRowCount(0);
  // The lists of all the records end up one after the other in the grid, as one record's text can
  // hold several lines.
  for (auto q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT " + ChampsCET + " FROM CET_PLAF_VA"); !q->Eof(); q->Next())
    for (const TJustificationCET& l : LireJustificationsCET(q->Fields()[0]->AsString())) AjouterLigne(l.Libelle, MontantJustificationCET(l));
  AfficherTotal();
}

// The lines are saved by done when the window closes, so the caller has no result to collect.
void TFormCET_Justificatif::AfficherFeuille(const std::string& ChampsCET, const std::string& NomFenetre) {
  Charger(ChampsCET, NomFenetre);
  ExecuterModal(*this);
}

// Amounts come from the stored raw values, not from the text, so the display format cannot alter
// them. A missing item counts as an empty caption or a zero amount.
std::vector<std::pair<std::string, Currency>> TFormCET_Justificatif::Lignes() const {
  std::vector<std::pair<std::string, Currency>> l;
  for (int i = 0; i < DBGridCETJustification->rowCount(); ++i) {
    const QTableWidgetItem* lib = DBGridCETJustification->item(i, 0);
    const QTableWidgetItem* mt = DBGridCETJustification->item(i, 1);
    l.emplace_back(lib ? lib->text().toStdString() : std::string(),
                   mt ? Currency::DepuisBrut(mt->data(Qt::UserRole).toLongLong()) : Currency());
  }
  return l;
}

Currency TFormCET_Justificatif::TotalJustif() const {
  Currency t;
  for (const auto& [libelle, montant] : Lignes()) t += montant;
  return t;
}

void TFormCET_Justificatif::AfficherTotal() { LabelTotal->setText(U(KELFormater::Nombre(TotalJustif(), ktcMonnetaire))); }

void TFormCET_Justificatif::BitBtnAjouterClick() {
  // A new line is worth 0, so the total shown stays right without a refresh.
  AjouterLigne(std::string(), Currency());
  const int l = DBGridCETJustification->rowCount() - 1;
  DBGridCETJustification->setCurrentCell(l, 0);
  DBGridCETJustification->setFocus();
}

void TFormCET_Justificatif::BitBtnSupprimerClick() {
  const int l = DBGridCETJustification->currentRow();
  // The current row is -1 when no cell is selected; nothing is removed then.
  if (l >= 0 && l < DBGridCETJustification->rowCount()) DBGridCETJustification->removeRow(l);
  AfficherTotal();
}

// With ChampTable empty, no column has been loaded and there is nowhere to save to.
void TFormCET_Justificatif::done(int Resultat) {
  // Any closing saves the lines shown (an edit in progress committed first).
  if (!FEnregistre && !ChampTable.empty()) {
    // Taking the focus from the cell editor makes it commit its text, which passes through the
    // itemChanged handler: a text that is no amount is refused there and the former amount kept.
    // This must come before Lignes reads the grid, or the last typing would be lost.
    if (QWidget* e = DBGridCETJustification->focusWidget(); e != nullptr && e != DBGridCETJustification) e->clearFocus();
    DBGridCETJustification->setCurrentItem(nullptr);
    EnregistrerJustificationsPlafondVA(ChampTable, Lignes());
    // Raised only after the save has returned, so that a save ended by an exception is tried again
    // at the next closing, while a second call to done does not write twice.
    FEnregistre = true;
  }
  TFicheBDD::done(Resultat);
}

}  // namespace kel
