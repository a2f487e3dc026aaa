// The editor's symbol and table-insertion dialogs (see DialoguesInsertion.h).
#include "ui/qt/editeur/DialoguesInsertion.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/qt/ElementsDialogue.h"

namespace kel {

namespace {

// Builds two modal-style input dialogs whose results the caller reads back: a character grid
// through Symbole(), and a row and column count straight from the spin boxes. The symbol dialog
// fills its grid once from a fixed string. Its selection then drives the preview label and the
// state of the OK button, both by way of Symbole(). The grid is laid out by dividing a character's
// index by the column count, so cell creation, padding and widths have to use the same constant.
constexpr int ColonnesGrille = 16;

// The two loops skip ranges with nothing to draw: the space before 0x21, then 0x7F to 0xA0, which
// holds control codes and the no-break space.
QString SymbolesProposes() {
  QString s;
  for (char16_t c = 0x21; c < 0x7F; ++c) s += QChar(c);
  s += QStringLiteral("€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ");
  for (char16_t c = 0xA1; c <= 0xFF; ++c)
    if (c != 0xAD) s += QChar(c);  // the soft hyphen shows nothing
  s += QStringLiteral("≤≥≠≈±∞√∑∆µΩπ→←↑↓↔");
  return s;
}

}  // namespace

TDialogueSymbole::TDialogueSymbole(QWidget* Parent, const QFont& Police) : QDialog(Parent) {
  setObjectName(QStringLiteral("DialogueSymbole"));
  setWindowTitle(QStringLiteral("Caractères spéciaux"));
  const QString symboles = SymbolesProposes();
  // Rounds the row count up: 33 characters need (33 + 15) / 16 = 3 rows.
  GrilleSymboles = new QTableWidget((static_cast<int>(symboles.size()) + ColonnesGrille - 1) / ColonnesGrille,
                                    ColonnesGrille, this);
  GrilleSymboles->setObjectName(QStringLiteral("GrilleSymboles"));
  GrilleSymboles->horizontalHeader()->hide();
  GrilleSymboles->verticalHeader()->hide();
  GrilleSymboles->horizontalHeader()->setDefaultSectionSize(26);
  GrilleSymboles->verticalHeader()->setDefaultSectionSize(26);
  GrilleSymboles->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GrilleSymboles->setSelectionMode(QAbstractItemView::SingleSelection);
  QFont f = Police;
  f.setPointSizeF(12);
  GrilleSymboles->setFont(f);
  for (int i = 0; i < symboles.size(); ++i) {
    auto* item = new QTableWidgetItem(symboles.at(i));
    item->setTextAlignment(Qt::AlignCenter);
    // Index 37 lands in row 37 / 16 = 2, column 37 % 16 = 5.
    GrilleSymboles->setItem(i / ColonnesGrille, i % ColonnesGrille, item);
  }
  // The empty cells of the last row choose nothing.
  for (int i = static_cast<int>(symboles.size()); i % ColonnesGrille; ++i) {
    auto* vide = new QTableWidgetItem;
    vide->setFlags(Qt::NoItemFlags);
    GrilleSymboles->setItem(i / ColonnesGrille, i % ColonnesGrille, vide);
  }
  GrilleSymboles->setMinimumWidth(ColonnesGrille * 26 + 4);
  LabelApercu = new QLabel(this);
  LabelApercu->setObjectName(QStringLiteral("LabelApercu"));
  QFont grand = Police;
  grand.setPointSizeF(28);
  LabelApercu->setFont(grand);
  LabelApercu->setAlignment(Qt::AlignCenter);
  LabelApercu->setMinimumHeight(50);
  auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  boutons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Insérer"));
  boutons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Fermer"));
  // Nothing is selected at first, so OK waits for the selection handler below to enable it.
  boutons->button(QDialogButtonBox::Ok)->setEnabled(false);
  connect(boutons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(GrilleSymboles, &QTableWidget::itemSelectionChanged, this, [this, boutons] {
    LabelApercu->setText(Symbole());
    boutons->button(QDialogButtonBox::Ok)->setEnabled(!Symbole().isEmpty());
  });
  connect(GrilleSymboles, &QTableWidget::itemDoubleClicked, this, [this](QTableWidgetItem* item) {
    // A padding cell has an item with no text, so the text is tested as well as the pointer.
    if (item && !item->text().isEmpty()) accept();
  });
  auto* l = new QVBoxLayout(this);
  l->addWidget(GrilleSymboles);
  l->addWidget(LabelApercu);
  l->addWidget(boutons);
  resize(ColonnesGrille * 26 + 60, 420);
}

// Single selection means the list holds one item at most. The string stays readable after the
// dialog closes, as long as the dialog object lives.
QString TDialogueSymbole::Symbole() const {
  const QList<QTableWidgetItem*> choisis = GrilleSymboles->selectedItems();
  return choisis.isEmpty() ? QString() : choisis.first()->text();
}

TDialogueTableau::TDialogueTableau(QWidget* Parent) : QDialog(Parent) {
  setObjectName(QStringLiteral("DialogueTableau"));
  setWindowTitle(QStringLiteral("Insérer un tableau"));
  EditLignes = new QSpinBox(this);
  EditLignes->setObjectName(QStringLiteral("EditLignes"));
  // The range comes before the value, and is needed because a QSpinBox stops at 99 by default.
  EditLignes->setRange(1, 500);
  EditLignes->setValue(2);
  EditColonnes = new QSpinBox(this);
  EditColonnes->setObjectName(QStringLiteral("EditColonnes"));
  EditColonnes->setRange(1, 63);
  EditColonnes->setValue(2);
  auto* forme = new QFormLayout;
  forme->addRow(QStringLiteral("Nombre de lignes :"), EditLignes);
  forme->addRow(QStringLiteral("Nombre de colonnes :"), EditColonnes);
  QDialogButtonBox* boutons = BoutonsDialogue(this, "Annuler");
  auto* l = new QVBoxLayout(this);
  l->addLayout(forme);
  l->addWidget(boutons);
}

}  // namespace kel
