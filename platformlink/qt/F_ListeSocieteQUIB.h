// The firm-client company chooser on Qt 6 Widgets: a fixed-size dialog "Liste sociétés" with the companies in
// a report-style list (columns "Code" and "Nom", grid lines, whole-row selection, read-only) and one "&OK"
// button. Its rules (which companies, what OK keeps) are those of TFormListeSocieteQUIB in platformlink;
// this window only shows them. Main thread.
#pragma once

#include <QPushButton>
#include <QTableWidget>

#include "platformlink/U_Docora.h"
#include "ui/qt/KELFormes.h"

namespace kel {

class TFenetreListeSocieteQUIB : public TFicheMacro {
  Q_OBJECT
public:
  explicit TFenetreListeSocieteQUIB(TFormListeSocieteQUIB& Logique, QWidget* Parent = nullptr);

  // Shows the dialog modally; OK hands the selected line to the logic. The modal result.
  int ShowModal();

  QTableWidget* ListViewSociete;
  QPushButton* BitBtnOK;

private:
  TFormListeSocieteQUIB& FLogique;
};

// Makes this window the one the company chooser shows (a program with windows calls it at start-up).
void InstallerFenetreListeSocieteQUIB();

}  // namespace kel
