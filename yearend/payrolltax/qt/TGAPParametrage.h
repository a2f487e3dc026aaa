// The pollution tax's account settings (TFormAsParamTgap): the charge and payable accounts on the dossier's chart
// (the firm rows told apart by TGAP_UTIL_NPC), the roots of both kinds of accounts, the tariffs reached by "&Tarifs"
// for a collaborator holding the right "RPGO". "&OK" saves, "A&nnuler" does not. Qt 6 Widgets, main thread, modal.
#pragma once

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <vector>

#include "ui/qt/TFicheBDD.h"
#include "yearend/framework/qt/GroupBoxChoixCptORI.h"

namespace kel {

class TFormAsParamTgap : public TFicheBDD {
  Q_OBJECT
public:
  explicit TFormAsParamTgap(QWidget* Parent = nullptr);
  int ShowModal();
  void Preparer();

  std::vector<TGroupBoxChoixCptORI*> Comptes;
  // [0] the charge accounts, [1] the payable ones.
  QLabel* StaticTextRacine[2];
  QPlainTextEdit* MemoRacine[2];
  QPushButton *BitBtnRetablir, *BitBtnTarifs, *BitBtnOk, *BitBtnAnnuler;

protected:
  void showEvent(QShowEvent* Event) override;

private:
  void Valider();
};

}  // namespace kel
