// Two small pieces of the framework: ticking a check box from code without its handlers, and the base of
// the frames that take their settings as one text (the macro's SAISIR hands them its value).
#pragma once

#include <string>

#include "ui/qt/KELFormes.h"

class QCheckBox;

namespace kel {

class KELCheckBox {
public:
  KELCheckBox() = delete;
  // Sets the ticked state without running what is connected to the box's signals (its click handler);
  // the connections stay, also when setting the state fails.
  static void CocherSansEvenement(QCheckBox* CheckBox, bool Valeur);
};

class TFrameAuto : public TFrame {
  Q_OBJECT
public:
  using TFrame::TFrame;
  // Gives the frame its settings as one text.
  virtual void Parametres(const std::string& Param) = 0;
};

}  // namespace kel
