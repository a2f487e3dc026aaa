// The cell drawing routines on a QPainter: the canvas the grids hand to KELDessiner (ui/KELDessiner.h), the
// icon routines, which need pixels, and the rounded corners of a multi-line edit.
#pragma once

#include <QFont>
#include <QPainter>
#include <QRect>
#include <QTextEdit>

#include "ui/KELDessiner.h"
#include "ui/qt/SVGIconImageCollection.h"

namespace kel {

QRect RectQt(const TRect& r);

// A canvas over a painter: the brush colour is the cell's fill, the pen colour the font colour. Colours are
// resolved through the system palette at drawing time, so clHighlight stays clHighlight for the rules.
class TCanevasQt : public ICanevasCellule {
public:
  TCanevasQt(QPainter& Painter, TColor CouleurPinceau);

  TColor CouleurPinceau() const override { return pinceau_; }
  void DefinirCouleurPinceau(TColor c) { pinceau_ = c; }
  TColor CouleurPolice() const override { return police_; }
  void DefinirCouleurPolice(TColor Couleur) override { police_ = Couleur; }
  void DefinirGras(bool Gras) override;
  TAlignementCanevasCellule AlignementTexte() const override { return alignement_; }
  void DefinirAlignementTexte(TAlignementCanevasCellule a) override { alignement_ = a; }
  void Remplir(const TRect& Rect) override;
  void EcrireTexte(int X, int Y, const std::string& Texte) override;
  void EcrireTexteDecoupe(const TRect& Rect, int X, int Y, const std::string& Texte) override;
  int LargeurTexte(const std::string& Texte) override;
  int HauteurTexte(const std::string& Texte) override;

private:
  QPainter& p_;
  TColor pinceau_;
  TColor police_ = clBlack;
  TAlignementCanevasCellule alignement_ = tatGauche;
};

class KELDessinerQt {
public:
  KELDessinerQt() = delete;

  // Icon Index of the working set into the rectangle: its own colours, proportionally, for clDefault; else
  // an image of the rectangle's size with every shape in CouleurImage, at the top-left corner.
  static void Image(QPainter& Canvas, const QRect& Rect, int Index, TColor CouleurImage);
  // White on a selected row, the icon's colours otherwise.
  static void Image(QPainter& Canvas, const QRect& Rect, int Index, bool LigneSelectionnee);
  // Index of an entry of the list, which refers to an icon of the list's set.
  static void Image(QPainter& Canvas, const QRect& Rect, int Index, const TVirtualImageList& ImageList,
                    bool LigneSelectionnee);
  // Rounded corners (TailleArrondi x TailleArrondi ellipses) and a text area 4 pixels inside each edge.
  static void ArrondirAngleControl(QTextEdit* Control, int TailleArrondi);
};

}  // namespace kel
