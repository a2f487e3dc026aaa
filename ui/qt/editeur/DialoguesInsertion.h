// The editor's symbol and table-insertion dialogs (Qt has neither).
#pragma once

#include <QDialog>
#include <QFont>
#include <QLabel>
#include <QSpinBox>
#include <QTableWidget>

namespace kel {

// A grid of the characters a French text may want that a keyboard lacks, drawn in the cursor's font;
// a double click or OK takes the chosen one.
class TDialogueSymbole : public QDialog {
  Q_OBJECT
public:
  TDialogueSymbole(QWidget* Parent, const QFont& Police);
  QString Symbole() const;  // empty when none is chosen

  QTableWidget* GrilleSymboles;
  QLabel* LabelApercu;
};

// Rows and columns of the table to insert.
class TDialogueTableau : public QDialog {
  Q_OBJECT
public:
  explicit TDialogueTableau(QWidget* Parent);

  QSpinBox* EditLignes;    // 1 to 500, 2 at first
  QSpinBox* EditColonnes;  // 1 to 63 (the most a row of an RTF table holds), 2 at first
};

}  // namespace kel
