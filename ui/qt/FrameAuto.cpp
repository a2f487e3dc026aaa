#include "ui/qt/FrameAuto.h"

#include <QCheckBox>
#include <QSignalBlocker>

namespace kel {

void KELCheckBox::CocherSansEvenement(QCheckBox* CheckBox, bool Valeur) {
  if (!CheckBox) return;
  // The blocker lets the signals through again when it goes, whatever happens in between.
  const QSignalBlocker bloqueur(CheckBox);
  CheckBox->setChecked(Valeur);
}

}  // namespace kel
