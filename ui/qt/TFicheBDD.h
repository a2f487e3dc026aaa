// The base form of the windows that show data: what the data windows share beyond TFicheMacro. It holds
// for now only whether the window is anchored in the main window; the data windows' services grow here.
#pragma once

#include "ui/qt/KELFormes.h"

namespace kel {

class TFicheBDD : public TFicheMacro {
  Q_OBJECT
public:
  explicit TFicheBDD(QWidget* Parent = nullptr);

  // The window is docked in the main window.
  bool FenetreAncree = false;
};

}  // namespace kel
