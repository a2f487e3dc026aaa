// The eighteen named application colours, each with a light and a dark value.
//
// Screens and grids name these colours (for instance in the column descriptions of entry grids) so that they
// follow the theme. CouleursEnCours holds the column in force, in entry order; it is recomputed at start-up
// and by every theme application. The dark column is in force only under the styles "Compta_Sombre" and
// "Compta_Sombre_Menu" (exact names), the light one in every other case, including no theme at all.
#pragma once

#include <array>
#include <string>

#include "ui/Couleurs.h"

namespace kel {

constexpr int NbCouleursVR = 18;

// The current values, in entry order (entry 12 starts the module title band).
extern std::array<TColor, NbCouleursVR> CouleursEnCours;

class TGestionCouleur {
public:
  TGestionCouleur() = delete;

  // Copies the column in force into CouleursEnCours.
  static void AffecterCouleur();
  // The current value of the named entry (exact name); the current "Grise_VR" for any other name.
  static TColor StringToColorVR(const std::string& CouleurATester);
  // Dark column in force: a light value becomes the dark value of its entry; otherwise a dark value becomes
  // the light one. First equal entry wins; any other colour unchanged.
  static TColor AdapterCouleurTheme(TColor CouleurOrigine);
  // The colour is one of the 18 values of the column in force.
  static bool EstCouleurVR(TColor CouleurATester);
  // The dark column is in force.
  static bool ColonneSombreEnCours();
};

}  // namespace kel
