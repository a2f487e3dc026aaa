// The page-count dialogs of the CFE declarations: TFormCET_Edition1447M "Paramétrage édition 1447M" (property pages
// and article 1519-D pages) and TFormCET_Edition1447C "Paramétrage édition 1447C" (property pages). Only digits are
// typed; a refused count is a warning and keeps the dialog open; "&Ok" stores the counts in CET_PARAM. The rules are
// yearend/cet/Declarations1447CFE.h's. Qt 6 Widgets, main thread.
#pragma once

#include <QLineEdit>
#include <QPushButton>

#include "ui/qt/TFicheBDD.h"

namespace kel {

class TFormCET_Edition1447 : public TFicheBDD {
  Q_OBJECT
public:
  // Type 'M' shows both counts, 'C' the property count only.
  explicit TFormCET_Edition1447(char Type, QWidget* Parent = nullptr);

  char Type;
  int FNbrBiens = 1, FNbrArticles = 1;
  bool Continuer = true;
  QLineEdit* EditNbrBiens;
  QLineEdit* EditNbrPage1519D;  // 1447-M only
  QPushButton* BitBtnOk;
  QPushButton* BitBtnAnnuler;

  // The remembered counts into the edits.
  void FormShow();
  // The checks on leaving an edit: the warning, the focus back and Continuer cleared.
  void ControlerBiens();
  void ControlerArticles();
  // "&Ok": the checks, then the counts stored and the dialog closed with OK; a refusal keeps it open.
  void BitBtnOkClick();
};

}  // namespace kel
