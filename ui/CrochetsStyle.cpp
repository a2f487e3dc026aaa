// Colour rules of the style hooks (see CrochetsStyle.h).
#include "ui/CrochetsStyle.h"

#include "ui/D_Theme.h"
#include "ui/KELUtilsTheme.h"
#include "ui/U_GestionCouleurs.h"

namespace kel {

// Chooses background and text colours for edits, memos, lists and static texts from the control's
// own colours and the current style, and places a group's caption. The test here decides whether
// the style may take over: it looks up the low byte alone as a system index and wants a non-black
// result. With the classic palette clWindow (index 5) passes, while clWhite (255, past the table)
// does not.
bool EstCouleurSysteme(TColor Couleur) { return ColorToRGB(CouleurSysteme(Couleur & 0xFF)) != clBlack; }

TCouleursEditStyle CouleursEditStyle() {
  const TCouleursStyle& s = TEtatTheme::CouleursStyle(TEtatTheme::StyleEnCours());
  const bool sombre = !KELUtilsStyle::EstCouleurClaire(s.FondPanneau);
  // A disabled edit sits on the panel colour, its text in the disabled grey of the style's palette.
  return {s.Edit, s.FondPanneau, s.TexteFenetre, sombre ? TColor{0x8C8C8C} : TColor{0x6D6D6D}, s.FondPanneau};
}

namespace {

TCouleursCrochet CouleursSaisie(const TControleCrochet& c) {
  const TCouleursEditStyle s = CouleursEditStyle();
  // A colour that fails the test is kept with its font colour, even on a disabled control.
  if (!EstCouleurSysteme(c.Couleur)) return {c.Couleur, c.CouleurPolice};
  return c.Actif ? TCouleursCrochet{s.Edit, s.TexteEdit} : TCouleursCrochet{s.EditDesactive, s.TexteEditDesactive};
}

}  // namespace

TCouleursCrochet CouleursCrochetEdit(const TControleCrochet& c) {
  TCouleursCrochet r;
  if (EstCouleurSysteme(c.Couleur) && (c.NomClasse == "TDBEditMonnaie" || c.NomClasse == "TDBEditMonnaieCalc")) {
    // The amount edits keep their sign colours.
    const TCouleursEditStyle s = CouleursEditStyle();
    r.Fond = c.StylePersonnalise ? (c.Actif ? s.Edit : s.EditDesactive) : c.Couleur;
    r.Texte = c.CouleurPolice;
  } else {
    r = CouleursSaisie(c);
  }
  // The background is adapted last, whichever branch chose it; memos use CouleursSaisie without
  // this step.
  r.Fond = TGestionCouleur::AdapterCouleurTheme(r.Fond);
  return r;
}

TCouleursCrochet CouleursCrochetMemo(const TControleCrochet& c) { return CouleursSaisie(c); }

TCouleursCrochet CouleursCrochetListe(const TControleCrochet& c) {
  const TCouleursEditStyle s = CouleursEditStyle();
  TCouleursCrochet r{c.Couleur, c.CouleurPolice};
  if (EstCouleurSysteme(c.Couleur)) {
    // Returns at once, so the disabled text colour escapes the automatic choice below.
    if (!c.Actif) return {s.EditDesactive, s.TexteEditDesactive};
    r.Fond = s.Edit;
  }
  r.Texte = KELUtilsTheme::ObtenirCouleurTexteAuto(r.Fond, r.Texte);
  return r;
}

TCouleursCrochet CouleursCrochetTexteStatique(const TControleCrochet& c, bool Transparent, bool PoliceDuStyle) {
  TCouleursCrochet r;
  r.Fond = Transparent ? CouleursEditStyle().Fenetre : TGestionCouleur::AdapterCouleurTheme(c.Couleur);
  r.Texte = c.CouleurPolice;
  if (PoliceDuStyle) {
    // Blue and red fonts become the amount colours whatever the background; other fonts are
    // matched to it.
    if (KELUtilsStyle::EstCouleurBleu(c.CouleurPolice)) r.Texte = KELUtilsTheme::ObtenirCouleurMontantPositif();
    else if (KELUtilsStyle::EstCouleurRouge(c.CouleurPolice)) r.Texte = KELUtilsTheme::ObtenirCouleurMontantNegatif();
    else r.Texte = KELUtilsTheme::ObtenirCouleurTexteAuto(r.Fond, c.CouleurPolice);
  }
  return r;
}

TRectLegende RectLegendeGroupe(int LargeurGroupe, int LargeurTexte, int HauteurTexte, bool DroiteAGauche) {
  // Nine pixels are kept from the side where reading starts: a group of 200 with a text of 50
  // gives 141 to 191 here, 9 to 59 otherwise.
  if (DroiteAGauche) return {LargeurGroupe - LargeurTexte - 9, 0, LargeurGroupe - 9, HauteurTexte};
  return {9, 0, 9 + LargeurTexte, HauteurTexte};
}

}  // namespace kel
