// The procedure viewer and its button: an import window's "Procédure" button (TBoutonProcedure) holds the
// text of the operating procedure and shows it, at each click, in a fresh read-only viewer (TFormProcedure)
// run modally and freed afterwards. Main thread only.
#pragma once

#include <QDialog>
#include <QTextEdit>

#include "foundation/KELTypes.h"
#include "ui/qt/XPBoutonsQt.h"

namespace kel {

class TFormProcedure : public QDialog {
  Q_OBJECT
public:
  explicit TFormProcedure(QWidget* Parent = nullptr);

  QTextEdit* RichEdit;
  QPushButton* BitBtnOk;

protected:
  void showEvent(QShowEvent* Event) override;
};

class TBoutonProcedure : public TXPBitBtn {
  Q_OBJECT
public:
  explicit TBoutonProcedure(const QString& Caption = "Procédure", QWidget* Parent = nullptr);

  const TStringList& Infos() const { return FInfos; }
  // A copy of the lines.
  void SetInfos(const TStringList& Valeur) { FInfos = Valeur; }
  // The viewer on a copy of the lines, run modally, freed whatever happens.
  void Click();

private:
  TStringList FInfos;
};

}  // namespace kel
