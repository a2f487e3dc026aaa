// "Récupération des mouvements" (TFormVMP_RecupMouvement) on Qt 6 Widgets: every movement of the security's
// account in treasury journals taken into the security, from the current exercise ("N"), the archived ones
// ("N-x") or both, after a confirmation that warns that the shares typed on lines taken again are reset. The
// caller sets FCodeVMP, FCategVMP and FNumCpt before showing it. The rules are
// yearend/holdings/MouvementsVMP.h's. Main thread.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <cstdint>
#include <string>

#include "ui/qt/KELFormes.h"

namespace kel {

class TFormVMP_RecupMouvement : public TKELForm {
  Q_OBJECT
public:
  explicit TFormVMP_RecupMouvement(QWidget* Parent = nullptr);

  int32_t FCodeVMP = 0;
  std::string FCategVMP, FNumCpt;

  QLabel* LabelTitre;
  QRadioButton *RadioN, *RadioNMoinsX, *RadioNEtNMoinsX;
  QPushButton *BitBtnOK, *BitBtnAnnuler;
  void Valider();

protected:
  void showEvent(QShowEvent* Event) override;
};

}  // namespace kel
