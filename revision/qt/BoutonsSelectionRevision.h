// The buttons' row of the revision's print selection windows: children of the window made in this order, the
// preview (its text TexteApercu), "&Imprimer" and "&Fermer", which rejects the window; the preview and the print
// run SurApercu and SurImprimer. The row is returned for the window to lay out. Main thread.
#pragma once

#include <functional>

class QDialog;
class QHBoxLayout;
class QPushButton;

namespace kel {

QHBoxLayout* BoutonsSelectionRevision(QDialog& Fenetre, const char* TexteApercu, QPushButton*& Apercu,
                                      QPushButton*& Imprimer, QPushButton*& Fermer, std::function<void()> SurApercu,
                                      std::function<void()> SurImprimer);

}  // namespace kel
