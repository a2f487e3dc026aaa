// Colour arithmetic and the colour rules every screen follows under the theme, without any window library.
//
// KELUtilsStyle: lighter, darker, alternate rows, negative, light/dark test, colour families. KELUtilsTheme:
// grid text and cell backgrounds, amount colours, a readable text colour on a given background, panel and
// edit backgrounds, translucent-menu colour, and the colour and text rules of the adaptation of a form's
// controls. Every rule falls back to a fixed unthemed colour, or to the colour passed in, when no theme is
// in force (TEtatTheme::EstThemeActif). The window layer applies these results to its widgets.
#pragma once

#include <string>

#include "ui/Couleurs.h"

namespace kel {

enum TKELTypeCellule { ktcNormal, ktcAlternatif, ktcFixe, ktcSelection };
enum TKELTypeTheme { kttDefaut, kttClair, kttSombre };
enum TKELFondComposant { kfcPanel, kfcEdit };

class KELUtilsStyle {
public:
  KELUtilsStyle() = delete;

  // Each of the three low bytes shifted by Delta and clamped to 0..255; the high byte kept (system colours
  // are not resolved).
  static TColor EclaircirCouleur(TColor Couleur, int Delta);
  static TColor AssombrirCouleur(TColor Couleur, int Delta);
  // Shift by -10 for a light colour, +10 otherwise, NivProf times (once for 1 or less).
  static TColor DeterminerCouleurAlternative(TColor Couleur, int NivProf = 1);
  // Red, green and blue each at least 128, after resolving system colours.
  static bool EstCouleurClaire(TColor Couleur);
  // 255 minus each component, after resolving system colours.
  static TColor ObtenirNegatifCouleur(TColor Couleur);
  // Families by exact value: blue = clBlue, light blue, clNavy; red = clRed, light red, clMaroon;
  // green = clGreen, light green.
  static bool EstCouleurBleu(TColor Couleur);
  static bool EstCouleurRouge(TColor Couleur);
  static bool EstCouleurVert(TColor Couleur);
  static TColor ObtenirCouleurBleuClair();
  static TColor ObtenirCouleurRougeClair();
  static TColor ObtenirCouleurVertClair();
};

class KELUtilsTheme {
public:
  KELUtilsTheme() = delete;

  // A CouleurDefaut other than clDefault always wins; else the style's text colour, or without a theme
  // black (white for a selected cell).
  static TColor ObtenirCouleurTexteGrille(TKELTypeCellule TypeCellule, TColor CouleurDefaut);
  // Without a theme: CouleurDefaut. With one: the fill of the cell in the chosen style (clHighlight for a
  // selected cell).
  static TColor ObtenirCouleurFondCellule(TKELTypeCellule TypeCellule, TColor CouleurDefaut,
                                          TKELTypeTheme Theme = kttDefaut);
  static TColor ObtenirCouleurMontantPositif();
  static TColor ObtenirCouleurMontantNegatif();
  // A text colour readable on the background (unchanged without a theme).
  static TColor ObtenirCouleurTexteAuto(TColor CouleurDuFond, TColor CouleurDuTexte);
  // Unchanged without a theme or for a named colour in force; else the style's edit or panel background.
  static TColor ObtenirCouleurFond(TColor Couleur, TKELFondComposant ComposantFond);
  // Darkened by 35 under a dark theme, by 60 otherwise.
  static TColor ObtenirCouleurPourAcrylic(TColor Couleur);

  // ---- Rules of the adaptation of a form's controls (the window layer walks the components) ----------
  // Brush of a shape whose brush is not clear.
  static TColor AdapterCouleurForme(TColor Couleur);
  // Font colour of a label: red family -> negative amount colour, blue family -> positive, else unchanged.
  static TColor AdapterCouleurLibelle(TColor Couleur);
  // Font colour of a data-aware text: exactly clBlue -> positive, exactly clRed -> negative.
  static TColor AdapterCouleurTexteDonnees(TColor Couleur);
  // A label or data-aware text keeps its own font colour (out of the style) unless it is clWindowText or
  // clBlack.
  static bool GarderCouleurPolice(TColor Couleur);
  // Open-dialog filter without "(": each description followed by " (" + its mask + ")". A filter holding
  // "(" is returned unchanged.
  static std::string AdapterFiltreDialogue(const std::string& Filtre);
};

}  // namespace kel
