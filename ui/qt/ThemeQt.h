// The theme on Qt: the style engine (the "Fusion" style with one palette per style name), the system palette
// read off the application palette, and the adaptation of a form's widgets to the theme in force.
//
// Every style name draws with Fusion; what tells the styles apart is their palette, built from the element
// colours the theme state gives each style, so a grid cell, an edit or a panel painted by Qt has the colour
// the colour rules compute for it. Once installed, system colours (clBtnFace ...) resolve through the
// application palette, so they follow the theme too. Main thread only.
#pragma once

#include <QPalette>
#include <QWidget>

#include <string>

#include "ui/Couleurs.h"
#include "ui/D_Theme.h"

namespace kel {

class TMoteurStyleQt : public IMoteurStyle {
public:
  // True while a QApplication exists (widgets can be styled).
  bool StylesDisponibles() const override;
  // An unknown name: an error message to the user, the palette in force is kept.
  bool ActiverStyle(const std::string& nom) override;
  // Remembers the desktop's style, the one in force before the first theme, for the system dialogs.
  void ExclureDialoguesSysteme() override;
  // Swaps the working icon set for the variant's designed set (when designed sets were given), refills the
  // button image registry and the sort arrows from it, and repaints every window.
  void ThemeApplique(bool sombre) override;

  // The palette of a style (the light colours of the application theme for an unknown name).
  static QPalette PaletteStyle(const std::string& nomStyle);
};

// System colours by index, from the application palette in force.
class TPaletteSystemeQt : public IPaletteSysteme {
public:
  TColor Couleur(int index) const override;
};

// A Qt colour as the program stores it (0x00BBGGRR).
TColor CouleurDepuisQt(const QColor& Couleur);

// Gives a system dialog (and every widget in it) the desktop's own style and palette once a theme has
// excluded the system dialogs; nothing before. Call it once the dialog holds all its widgets.
void DonnerApparenceSysteme(QWidget* Dialogue);

// Registers the style engine and the system palette.
void InstallerThemeQt();

// Adapts one component to the theme in force (nothing without a theme): data-aware texts, amount edits and
// amount labels by their own rules, other labels (QLabel) by the label rules; the other components of the
// rules have no widget yet and are left alone.
void AdapterComposantsAuTheme(QObject* Composant);
// Adapts a form's components, walking its whole tree in creation order.
void AdapterFormeAuTheme(QWidget* Forme);

}  // namespace kel
