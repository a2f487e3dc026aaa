/*
 * Computes the colours of texts, cells and panels from the theme state in TEtatTheme.
 * KELUtilsStyle does the arithmetic and the colour family tests on the values it is given;
 * KELUtilsTheme reads the theme and uses those tests to keep text readable on its background.
 * Nothing is cached here, so a theme change shows at the next call, but colours already handed out
 * are not updated. Without an active theme, the cell and background lookups fall back on the
 * caller's colour or on plain black and white.
 */
#include "ui/KELUtilsTheme.h"

#include <algorithm>
#include <vector>

#include "ui/D_Theme.h"
#include "ui/U_GestionCouleurs.h"

namespace kel {

namespace {

// A TColor keeps red in its low byte and blue in its third, so this value is a light blue and the
// next a light red.
constexpr TColor kBleuClair = 0xFF5B5B;
constexpr TColor kRougeClair = 0x4646FF;

// Shifts red, green and blue separately and carries the top byte over unchanged. The clamp keeps a
// channel from spilling into its neighbour, 250 + 10 giving 255, which also means that lightening
// and then darkening may not give the first colour back: 250 ends at 245.
TColor Decaler(TColor couleur, int delta) {
  auto composante = [&](int decalage) {
    const int v = ((couleur >> decalage) & 0xFF) + delta;
    return static_cast<TColor>(std::clamp(v, 0, 255)) << decalage;
  };
  return static_cast<TColor>(static_cast<uint32_t>(couleur) & 0xFF000000u) | composante(0) | composante(8) |
         composante(16);
}

bool ThemeSombreActif() { return TEtatTheme::EstThemeActif() && TEtatTheme::EstThemeSombre(); }

const TCouleursStyle& StyleEnForce() { return TEtatTheme::CouleursStyle(TEtatTheme::StyleEnCours()); }

}  // namespace

TColor KELUtilsStyle::EclaircirCouleur(TColor Couleur, int Delta) { return Decaler(Couleur, Delta); }
TColor KELUtilsStyle::AssombrirCouleur(TColor Couleur, int Delta) { return Decaler(Couleur, -Delta); }

TColor KELUtilsStyle::DeterminerCouleurAlternative(TColor Couleur, int NivProf) {
  // The direction follows the given colour, so every depth moves the same way.
  const TColor c = NivProf > 1 ? DeterminerCouleurAlternative(Couleur, NivProf - 1) : Couleur;
  return Decaler(c, EstCouleurClaire(Couleur) ? -10 : 10);
}

bool KELUtilsStyle::EstCouleurClaire(TColor Couleur) {
  const TColor c = ColorToRGB(Couleur);
  // All three channels must reach 128, so a vivid colour with one low channel counts as dark: pure
  // blue and pure red both do. System colours are resolved first, as their raw value holds no
  // channels.
  return GetRValue(c) >= 128 && GetGValue(c) >= 128 && GetBValue(c) >= 128;
}

TColor KELUtilsStyle::ObtenirNegatifCouleur(TColor Couleur) {
  const TColor c = ColorToRGB(Couleur);
  return RGB(static_cast<uint8_t>(255 - GetRValue(c)), static_cast<uint8_t>(255 - GetGValue(c)),
             static_cast<uint8_t>(255 - GetBValue(c)));
}

bool KELUtilsStyle::EstCouleurBleu(TColor Couleur) {
  return Couleur == clBlue || Couleur == kBleuClair || Couleur == clNavy;
}
bool KELUtilsStyle::EstCouleurRouge(TColor Couleur) {
  return Couleur == clRed || Couleur == kRougeClair || Couleur == clMaroon;
}
bool KELUtilsStyle::EstCouleurVert(TColor Couleur) {
  return Couleur == clGreen || Couleur == ObtenirCouleurVertClair();
}
TColor KELUtilsStyle::ObtenirCouleurBleuClair() { return kBleuClair; }
TColor KELUtilsStyle::ObtenirCouleurRougeClair() { return kRougeClair; }
// Lightens green (0, 128, 0) to (120, 248, 120). EstCouleurVert compares with this same result, so
// both follow a change of the step.
TColor KELUtilsStyle::ObtenirCouleurVertClair() { return EclaircirCouleur(clGreen, 120); }

TColor KELUtilsTheme::ObtenirCouleurTexteGrille(TKELTypeCellule TypeCellule, TColor CouleurDefaut) {
  // An explicit colour wins over theme and cell type; only clDefault asks for a lookup.
  if (CouleurDefaut != clDefault) return CouleurDefaut;
  if (!TEtatTheme::EstThemeActif()) return TypeCellule == ktcSelection ? clWhite : clBlack;
  const TCouleursStyle& s = StyleEnForce();
  switch (TypeCellule) {
    case ktcFixe: return s.CelluleFixeTexte;
    case ktcSelection: return s.CelluleSelectionTexte;
    default: return s.CelluleTexte;
  }
}

TColor KELUtilsTheme::ObtenirCouleurFondCellule(TKELTypeCellule TypeCellule, TColor CouleurDefaut,
                                                 TKELTypeTheme Theme) {
  if (!TEtatTheme::EstThemeActif()) return CouleurDefaut;
  const std::string nomTheme = TEtatTheme::ObtenirNomThemeApplication();
  // kttClair and kttSombre read the named variant of the application's theme whatever style is in
  // force; the dark one is found by its "_SOMBRE" suffix. Any other value uses the current style.
  const TCouleursStyle& s = Theme == kttClair    ? TEtatTheme::CouleursStyle(nomTheme)
                            : Theme == kttSombre ? TEtatTheme::CouleursStyle(nomTheme + "_SOMBRE")
                                                 : StyleEnForce();
  switch (TypeCellule) {
    case ktcAlternatif: return KELUtilsStyle::DeterminerCouleurAlternative(s.CelluleFond);
    case ktcFixe: return s.CelluleFixeFond;
    // Not taken from the style: KELDessiner recognises a selected cell by a brush equal to
    // clHighlight, and another colour here would make it draw that cell as a normal one.
    case ktcSelection: return clHighlight;
    default: return s.CelluleFond;
  }
}

TColor KELUtilsTheme::ObtenirCouleurMontantPositif() { return ThemeSombreActif() ? kBleuClair : clBlue; }
TColor KELUtilsTheme::ObtenirCouleurMontantNegatif() { return ThemeSombreActif() ? kRougeClair : clRed; }

TColor KELUtilsTheme::ObtenirCouleurTexteAuto(TColor CouleurDuFond, TColor CouleurDuTexte) {
  if (!TEtatTheme::EstThemeActif()) return CouleurDuTexte;
  const TColor texte = CouleurDuTexte == clDefault ? StyleEnForce().TexteFenetre : CouleurDuTexte;
  // One light and one dark is enough contrast, and the text colour is kept. Otherwise it is
  // replaced: on a dark background, blue becomes the light blue and black becomes white.
  if (KELUtilsStyle::EstCouleurClaire(CouleurDuFond) != KELUtilsStyle::EstCouleurClaire(texte)) return texte;
  // The families come before the negative so that a colour keeps its meaning; the negative of red
  // would be cyan.
  if (KELUtilsStyle::EstCouleurRouge(texte)) return kRougeClair;
  if (KELUtilsStyle::EstCouleurBleu(texte)) return kBleuClair;
  if (KELUtilsStyle::EstCouleurVert(texte)) return KELUtilsStyle::ObtenirCouleurVertClair();
  return KELUtilsStyle::ObtenirNegatifCouleur(texte);
}

TColor KELUtilsTheme::ObtenirCouleurFond(TColor Couleur, TKELFondComposant ComposantFond) {
  // The colours TGestionCouleur recognises are kept as they are; any other gives way to the
  // style's edit or panel background.
  if (!TEtatTheme::EstThemeActif() || TGestionCouleur::EstCouleurVR(Couleur)) return Couleur;
  return ComposantFond == kfcEdit ? StyleEnForce().Edit : StyleEnForce().FondPanneau;
}

TColor KELUtilsTheme::ObtenirCouleurPourAcrylic(TColor Couleur) {
  return KELUtilsStyle::AssombrirCouleur(Couleur, TEtatTheme::EstThemeSombre() ? 35 : 60);
}

TColor KELUtilsTheme::AdapterCouleurForme(TColor Couleur) {
  const TColor c = TGestionCouleur::AdapterCouleurTheme(Couleur);
  // The comparison is made on the adapted colour, so these palette colours and clSilver survive,
  // while the rest goes on to the panel background.
  for (const char* nom : {"ROUGE_VR", "BLEU_VR", "VERT_VR", "JAUNE_VR", "VIOLET_VR", "ORANGE_VR", "Grise_VR"})
    if (c == TGestionCouleur::StringToColorVR(nom)) return c;
  if (c == clSilver) return c;
  return ObtenirCouleurFond(c, kfcPanel);
}

TColor KELUtilsTheme::AdapterCouleurLibelle(TColor Couleur) {
  // Matches the whole family, light variant included, so a label already adapted to a dark theme
  // returns to clRed or clBlue when adapted again under a light one.
  if (KELUtilsStyle::EstCouleurRouge(Couleur)) return ObtenirCouleurMontantNegatif();
  if (KELUtilsStyle::EstCouleurBleu(Couleur)) return ObtenirCouleurMontantPositif();
  return Couleur;
}

TColor KELUtilsTheme::AdapterCouleurTexteDonnees(TColor Couleur) {
  // Only pure blue and pure red are translated here; navy or maroon data text stays as it is,
  // unlike in AdapterCouleurLibelle.
  if (Couleur == clBlue) return ObtenirCouleurMontantPositif();
  if (Couleur == clRed) return ObtenirCouleurMontantNegatif();
  return Couleur;
}

bool KELUtilsTheme::GarderCouleurPolice(TColor Couleur) { return Couleur != clWindowText && Couleur != clBlack; }

std::string KELUtilsTheme::AdapterFiltreDialogue(const std::string& Filtre) {
  // A parenthesis anywhere means the descriptions are taken as complete, and the whole filter is
  // returned unchanged.
  if (Filtre.find('(') != std::string::npos) return Filtre;
  std::vector<std::string> elements(1);
  for (char c : Filtre) {
    if (c == '|')
      elements.emplace_back();
    else
      elements.back() += c;
  }
  std::string resultat;
  // Even positions are descriptions and odd ones masks: "Texte|*.txt|Tous|*.*" becomes "Texte
  // (*.txt)|*.txt|Tous (*.*)|*.*".
  for (size_t i = 0; i < elements.size(); ++i) {
    if (i > 0) resultat += '|';
    resultat += elements[i];
    // A description is completed only when its mask follows.
    if (i % 2 == 0 && i + 1 < elements.size()) resultat += " (" + elements[i + 1] + ")";
  }
  return resultat;
}

}  // namespace kel
