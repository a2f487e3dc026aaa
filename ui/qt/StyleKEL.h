// The style hooks on Qt: one proxy style over Fusion that places group-box captions, and one event filter on
// the application that gives edits, multi-line edits and list views the colours of the hook rules
// (ui/CrochetsStyle.h) when they are shown, enabled or disabled, or recoloured, and gives a window without
// an icon of its own the application logo. Both act only while a theme is in force. The frames and caption
// bars of windows are drawn by the window manager, so the non-client part of the form hook has no
// counterpart here. Main thread only.
#pragma once

#include <QProxyStyle>

namespace kel {

class TStyleKEL : public QProxyStyle {
  Q_OBJECT
public:
  TStyleKEL();
  QRect subControlRect(ComplexControl cc, const QStyleOptionComplex* opt, SubControl sc,
                       const QWidget* widget) const override;
};

// Installs the event filter once on the application (nothing without one).
void InstallerCrochetsStyle();

// Applies the hook colours to one widget now (what the filter does on its events).
void RafraichirCouleursCrochet(QWidget* Widget);

}  // namespace kel
