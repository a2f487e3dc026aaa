// "Paramètrage affectation du résultat" (TFormAR_Parametrage): the journal of the allocation entry, chosen among the
// miscellaneous-operations journals, and the seven accounts of the entry, one account box each over AR_PARAM (the
// firm's account as default). The boxes load when the window shows and save a changed account when it closes,
// whichever way. Qt 6 Widgets, main thread, dossier open.
#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <vector>

#include "ui/qt/KELFormes.h"

namespace kel {

class TGroupBoxChoixCptORI;

class TFormAR_Parametrage : public TKELForm {
  Q_OBJECT
 public:
  explicit TFormAR_Parametrage(QWidget* Parent = nullptr);

  // The journal's chooser on JOURNAL (natures 4 and 5); the chosen journal stored at once.
  void ChoisirJournal();

  QLineEdit* EditJournal = nullptr;
  // In load order: report débiteur, report créditeur, loss, profit, result, levies 2018, levies 2019.
  std::vector<TGroupBoxChoixCptORI*> GroupBoxes;
  QPushButton *XPBitBtnChoixJnl = nullptr, *XPBitBtnCpDefaut = nullptr, *BitBtnFermer = nullptr;

 protected:
  void showEvent(QShowEvent* Event) override;

 private:
  bool FInitialise = false;
};

}  // namespace kel
