// The drawing surface the layout components and the engine draw on, whatever the device: the Qt painter
// (screen, PDF, paper, recorded pages) in reports/qt/, or a recording canvas in the tests. Coordinates are
// device units already mapped by the caller; fonts are in points on every device.
#pragma once

#include <cstdint>
#include <string>

#include "reports/U_MoteurImpression.h"
#include "ui/Couleurs.h"
#include "ui/StylesPolice.h"

namespace kel {

// Platform brush styles, as the layout file stores them.
enum TStyleBrosse : uint8_t { bsSolid = 0, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross,
                              bsDiagCross };
enum TStyleCrayon : uint8_t { psSolid = 0, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };

struct TPoliceCanevas {
  std::string Nom = "Arial";
  int32_t Taille = 10;  // points
  uint8_t Style = 0;
  TColor Couleur = clBlack;
  // Height of the characters in device pixels; 0: from the size in points and the device's resolution.
  int32_t Hauteur = 0;
  bool operator==(const TPoliceCanevas&) const = default;
};

struct TTailleTexte {
  int32_t cx = 0;
  int32_t cy = 0;
};

// Horizontal alignment of a text in its rectangle: 0 left, 1 right, 2 centre (the layout file's values).
enum TAlignementTexte : uint8_t { taGauche = 0, taDroite = 1, taCentre = 2 };

class ICanevas {
public:
  virtual ~ICanevas() = default;

  virtual void DefinirPolice(const TPoliceCanevas& Police) = 0;
  virtual void DefinirCrayon(TColor Couleur, int32_t Largeur, TStyleCrayon Style = psSolid) = 0;
  virtual void DefinirBrosse(TColor Couleur, TStyleBrosse Style) = 0;

  // Filled with the brush, outlined with the pen.
  virtual void Rectangle(const TRectVRE& R) = 0;
  // Filled with the brush, no outline.
  virtual void RemplirRectangle(const TRectVRE& R) = 0;
  virtual void RectangleArrondi(const TRectVRE& R, int32_t RayonX, int32_t RayonY) = 0;
  virtual void Ellipse(const TRectVRE& R) = 0;
  virtual void Ligne(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) = 0;
  // The arc of the ellipse inscribed in R from the start angle over the span, in sixteenths of a degree,
  // counter-clockwise from 3 o'clock.
  virtual void Arc(const TRectVRE& R, int32_t Debut16, int32_t Etendue16) = 0;
  // The pie slice of the ellipse inscribed in R, filled with the brush and outlined with the pen.
  virtual void Secteur(const TRectVRE& R, int32_t Debut16, int32_t Etendue16) = 0;

  // A line of text on a transparent background whose top edge is at Y and whose left end, right end or
  // middle (by the alignment) is at X, not clipped. With Opaque, the rectangle is first filled with the
  // brush colour.
  virtual void TexteSortie(int32_t X, int32_t Y, const std::string& Texte, TAlignementTexte Alignement = taGauche,
                           const TRectVRE* Opaque = nullptr) = 0;
  // Text turned by AngleDixiemes tenths of a degree counter-clockwise, its start at (X, Y).
  virtual void TexteTourne(int32_t X, int32_t Y, int32_t AngleDixiemes, const std::string& Texte) = 0;
  // The current font's height in device pixels.
  virtual int32_t HauteurPolice() = 0;
  virtual TTailleTexte MesurerTexte(const std::string& Texte) = 0;
  // The text's size in the current font at the layout's resolution, 96 per inch (a layout unit a pixel, the
  // design sheet's measure), whatever the device. A canvas of the layout's resolution measures it as above.
  virtual TTailleTexte MesurerTexteMiseEnPage(const std::string& Texte) { return MesurerTexte(Texte); }

  // The picture of a file into R: stretched, stretched and combined with what is under it ("and"), or as
  // filled runs leaving white unpainted; or the rendering of an office document loaded before. False when
  // there is no such picture.
  enum TModeImage : uint8_t { miEtirer = 0, miEtirerTransparent, miTransparent, miDocument };
  virtual bool Image(const TRectVRE& R, const std::string& Fichier, TModeImage Mode = miEtirer) = 0;
  // An encoded picture held in memory (PNG, BMP...) stretched into R. False when the canvas cannot draw
  // pictures or the bytes are not one.
  virtual bool ImageDonnees(const TRectVRE& R, const std::string& Octets) {
    (void)R;
    (void)Octets;
    return false;
  }
};

}  // namespace kel
