// Style services that need pixels: the colour a style paints an element in, the translucent ("acrylic")
// block of the menu surfaces, and whether a control sits on a translucent menu window. Main thread only.
#pragma once

#include <QPainter>
#include <QPalette>
#include <QRect>
#include <QWidget>

#include <functional>

#include "ui/Couleurs.h"

namespace kel {

// Draws the element into a 10 x 10 picture over (0, 0, 10, 10) and gives the pixel at (1, 1).
TColor ExtraireCouleurDeTheme(const std::function<void(QPainter&, const QRect&)>& DessinerElement);
// A solid block over the rectangle in the colour darkened for translucent surfaces.
void DessinerElementAcrylic(QPainter& Painter, TColor Couleur, const QRect& Rectangle);
// The first menu frame (TKELMenu) among the components of the control's window, in creation order, tells
// whether the window is translucent; false without one.
bool EstParentAcrylic(const QWidget* Composant);
// The palette of the "_Menu" variant of the style in force (the style in force itself without a theme).
QPalette PaletteMenu();

}  // namespace kel
