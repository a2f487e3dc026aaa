// The drawing routines of the owner-drawn grid and list cells: an amount, a text, a date, a rate, or an icon
// of the theme's working set, inside a cell rectangle with the theme's colours. Stateless; every routine draws
// on the canvas it is given and leaves the canvas font colour at the normal grid text colour and the text
// alignment at left when it returns (also after a failure).
//
// The canvas is an interface so that the rules are the same on a Qt painter and on a recording canvas: the
// window layer (ui/qt) gives a QPainter behind it, and draws the icons (they need pixels).
#pragma once

#include <string>

#include "foundation/KELFormater.h"
#include "ui/Couleurs.h"

namespace kel {

struct TRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool operator==(const TRect&) const = default;
};

// Alignment of a text in a cell.
enum TAlignementCellule { taGauche, taDroite, taCentre };
// The canvas's text alignment: the point a text is written at is its left or its right edge.
enum TAlignementCanevasCellule { tatGauche, tatDroite };

// What the cell routines draw on.
class ICanevasCellule {
public:
  virtual ~ICanevasCellule() = default;
  virtual TColor CouleurPinceau() const = 0;
  virtual TColor CouleurPolice() const = 0;
  virtual void DefinirCouleurPolice(TColor Couleur) = 0;
  // Bold or no style at all.
  virtual void DefinirGras(bool Gras) = 0;
  virtual TAlignementCanevasCellule AlignementTexte() const = 0;
  virtual void DefinirAlignementTexte(TAlignementCanevasCellule Alignement) = 0;
  // Fills with the brush.
  virtual void Remplir(const TRect& Rect) = 0;
  // The text with its top at Y and its left (or right, by the alignment) edge at X.
  virtual void EcrireTexte(int X, int Y, const std::string& Texte) = 0;
  // The same, clipped to the rectangle.
  virtual void EcrireTexteDecoupe(const TRect& Rect, int X, int Y, const std::string& Texte) = 0;
  virtual int LargeurTexte(const std::string& Texte) = 0;
  virtual int HauteurTexte(const std::string& Texte) = 0;
};

class KELDessiner {
public:
  KELDessiner() = delete;

  // An amount given as text, right-aligned at Decalage from the right edge and Decalage below the top. An
  // empty S draws nothing, not even the fill; a zero draws only the fill unless AffZeros. A text that is
  // not a number raises EConvertError once the canvas is reset.
  static void Monnaie(ICanevasCellule& Canvas, const TRect& Rect, const std::string& S, bool AffZeros,
                      TKELTypeChamp Fmt, int Decalage);
  static void Texte(ICanevasCellule& Canvas, const TRect& Rect, const std::string& Texte, bool Gras,
                    TAlignementCellule Alignement, TColor CouleurTexte, bool ForcerCouleur,
                    bool CentrerVerticalement);
  // The default date layout, left-aligned, in black.
  static void Date(ICanevasCellule& Canvas, const TRect& Rect, TDateTime LaDate, bool Gras);
  // Red below zero, blue otherwise; the decimals padded with zeros to NbDecimal, never cut.
  static void Taux(ICanevasCellule& Canvas, const TRect& Rect, double Taux, bool Gras, TAlignementCellule Alignement,
                   int NbDecimal);
  // The text Taux writes ("20,00", "12,3456", "20,").
  static std::string TexteTaux(double Taux, int NbDecimal);
};

}  // namespace kel
