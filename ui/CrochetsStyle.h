// The colour rules of the style hooks, without any window library: which colours an edit, a multi-line edit,
// a list view and a static text take while an application style is in force, and where a group box puts its
// caption. The window layer (ui/qt/StyleKEL.h) applies them to its widgets.
#pragma once

#include <string>

#include "ui/Couleurs.h"

namespace kel {

// The control's colour counts as a system colour when the system colour whose index is its low byte is not
// black (clWindow, clBtnFace yes; clWindowText, clYellow no; an explicit colour whose red byte is the index
// of a non-black system colour yes).
bool EstCouleurSysteme(TColor Couleur);

struct TCouleursCrochet {
  TColor Fond = clWindow;
  TColor Texte = clWindowText;
};

// What a hook knows of its control.
struct TControleCrochet {
  TColor Couleur = clWindow;       // the control's own colour
  TColor CouleurPolice = clWindowText;
  bool Actif = true;
  bool StylePersonnalise = false;  // the control names a style of its own
  std::string NomClasse;           // "TDBEditMonnaie" ...
};

// The style colours the hooks read (scEdit, scEditDisabled, sfEditBoxTextNormal, sfEditBoxTextDisabled,
// scWindow) in the style in force.
struct TCouleursEditStyle {
  TColor Edit, EditDesactive, TexteEdit, TexteEditDesactive, Fenetre;
};
TCouleursEditStyle CouleursEditStyle();

// Single-line edits; the background then goes through the named-colour mapping of the theme.
TCouleursCrochet CouleursCrochetEdit(const TControleCrochet& c);
// Multi-line edits (no named-colour mapping).
TCouleursCrochet CouleursCrochetMemo(const TControleCrochet& c);
// List views: the text made readable on the background.
TCouleursCrochet CouleursCrochetListe(const TControleCrochet& c);
// Static texts: Transparent takes the style's window colour; the font colour is changed only when the style
// paints the font (PoliceDuStyle): blue family -> positive amount colour, red -> negative, else readable.
TCouleursCrochet CouleursCrochetTexteStatique(const TControleCrochet& c, bool Transparent, bool PoliceDuStyle);

// Caption rectangle of a group box: (9, 0, 9 + text width, text height), mirrored for right-to-left reading.
struct TRectLegende {
  int Left, Top, Right, Bottom;
  bool operator==(const TRectLegende&) const = default;
};
TRectLegende RectLegendeGroupe(int LargeurGroupe, int LargeurTexte, int HauteurTexte, bool DroiteAGauche);

}  // namespace kel
