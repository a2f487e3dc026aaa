// Drawing routines of the grid cells (see KELDessiner.h).
#include "ui/KELDessiner.h"

#include <cmath>

#include "foundation/Conversions.h"
#include "foundation/FormatSettings.h"
#include "ui/KELUtilsTheme.h"

namespace kel {

namespace {

// Puts the canvas back the way every caller expects it, whichever way the routine leaves.
class RemiseCanevas {
public:
  explicit RemiseCanevas(ICanevasCellule& c) : c_(c) {}
  ~RemiseCanevas() {
    // Passing clDefault lets the lookup choose: the theme's normal cell text, or plain black when
    // no theme is active.
    c_.DefinirCouleurPolice(KELUtilsTheme::ObtenirCouleurTexteGrille(ktcNormal, clDefault));
    c_.DefinirAlignementTexte(tatGauche);
  }
  // A copy would run the reset a second time when destroyed, possibly in the middle of a drawing.
  RemiseCanevas(const RemiseCanevas&) = delete;
  RemiseCanevas& operator=(const RemiseCanevas&) = delete;

private:
  ICanevasCellule& c_;
};

}  // namespace

void KELDessiner::Monnaie(ICanevasCellule& Canvas, const TRect& Rect, const std::string& S, bool AffZeros,
                          TKELTypeChamp Fmt, int Decalage) {
  if (S.empty()) return;
  // Created after the empty test, so an empty S leaves the canvas untouched. From here on, the
  // early return for a zero and an exception from StrToFloat both pass through the reset.
  RemiseCanevas remise(Canvas);
  Canvas.Remplir(Rect);
  // Single precision, as the grids always read it: a tiny remainder counts as zero.
  const float montant = static_cast<float>(StrToFloat(S));
  if (!AffZeros && montant == 0.0f) return;
  // A selected cell takes the selection colour whatever the sign. Elsewhere a zero shown through
  // AffZeros falls in the last branch and is coloured as a positive amount.
  if (Canvas.CouleurPinceau() == clHighlight)
    Canvas.DefinirCouleurPolice(KELUtilsTheme::ObtenirCouleurTexteGrille(ktcSelection, clDefault));
  else if (montant < 0.0f)
    Canvas.DefinirCouleurPolice(KELUtilsTheme::ObtenirCouleurMontantNegatif());
  else
    Canvas.DefinirCouleurPolice(KELUtilsTheme::ObtenirCouleurMontantPositif());
  Canvas.DefinirAlignementTexte(tatDroite);
  // The text is formatted from S and not from montant, so single precision decides the colour and
  // the zero test but never rounds the digits shown. With Right = 100 and Decalage = 2 the amount
  // ends at x = 98.
  Canvas.EcrireTexte(Rect.Right - Decalage, Rect.Top + Decalage, KELFormater::Chaine(S, Fmt));
}

void KELDessiner::Texte(ICanevasCellule& Canvas, const TRect& Rect, const std::string& Texte, bool Gras,
                        TAlignementCellule Alignement, TColor CouleurTexte, bool ForcerCouleur,
                        bool CentrerVerticalement) {
  RemiseCanevas remise(Canvas);
  Canvas.Remplir(Rect);
  Canvas.DefinirGras(Gras);
  const TColor fond = Canvas.CouleurPinceau();
  // ForcerCouleur keeps the caller's colour even on a selected cell, though it still goes through
  // the contrast adjustment against the brush when a theme is active.
  if (fond == clHighlight && !ForcerCouleur)
    Canvas.DefinirCouleurPolice(KELUtilsTheme::ObtenirCouleurTexteGrille(ktcSelection, clDefault));
  else
    Canvas.DefinirCouleurPolice(
        KELUtilsTheme::ObtenirCouleurTexteAuto(fond, KELUtilsTheme::ObtenirCouleurTexteGrille(ktcNormal, CouleurTexte)));

  // A text of height 13 in a cell of 20 starts 3 pixels down. A text taller than the cell gets a
  // negative offset and is cut at both ends by the clipping.
  const int y = CentrerVerticalement ? Rect.Top + (Rect.Height() - Canvas.HauteurTexte(Texte)) / 2 : Rect.Top + 2;
  int x = Rect.Left + 2;
  switch (Alignement) {
    case taGauche:
      Canvas.DefinirAlignementTexte(tatGauche);
      break;
    case taDroite:
      Canvas.DefinirAlignementTexte(tatDroite);
      x = Rect.Right - 2;
      break;
    case taCentre: {
      // The canvas knows only left and right, so centring is a left-aligned text at a computed x:
      // 40 wide in a cell of 100 starts at Left + 30. A text too wide keeps Left + 2, so its
      // beginning stays visible.
      Canvas.DefinirAlignementTexte(tatGauche);
      const int largeur = Canvas.LargeurTexte(Texte);
      if (largeur <= Rect.Width()) x = Rect.Left + (Rect.Width() - largeur) / 2;
      break;
    }
  }
  Canvas.EcrireTexteDecoupe(Rect, x, y, Texte);
}

void KELDessiner::Date(ICanevasCellule& Canvas, const TRect& Rect, TDateTime LaDate, bool Gras) {
  // Black is a request, not a guarantee: with a theme active, Texte replaces it on a dark
  // background, and a selected cell uses the selection colour.
  Texte(Canvas, Rect, KELFormater::Date(LaDate), Gras, taGauche, clBlack, false, false);
}

std::string KELDessiner::TexteTaux(double Taux, int NbDecimal) {
  const char separateur = FormatSettings().DecimalSeparator;
  std::string entier = "0", decimales = "0";
  // Infinity and NaN have no digits to split, so they keep the zeros set above: NbDecimal = 2
  // gives "0,00" with a comma separator.
  if (std::isfinite(Taux)) {
    const std::string texte = FloatToStr(Taux);
    const auto pos = texte.find(separateur);
    entier = texte.substr(0, pos);
    decimales = pos == std::string::npos ? std::string() : texte.substr(pos + 1);
  }
  // The size is compared as an int so that a negative NbDecimal simply adds nothing; an unsigned
  // comparison would read it as a huge count.
  if (static_cast<int>(decimales.size()) < NbDecimal) decimales.append(NbDecimal - decimales.size(), '0');
  return entier + separateur + decimales;
}

void KELDessiner::Taux(ICanevasCellule& Canvas, const TRect& Rect, double Taux, bool Gras,
                       TAlignementCellule Alignement, int NbDecimal) {
  Texte(Canvas, Rect, TexteTaux(Taux, NbDecimal), Gras, Alignement, Taux < 0 ? clRed : clBlue, false, false);
}

}  // namespace kel
