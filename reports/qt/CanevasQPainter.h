// ICanevas over a QPainter: the canvas of every Qt device the layouts print on (PDF, paper, recorded pages).
// Coordinates are the device's; fonts in points follow the device's resolution.
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>

#include <string>
#include <unordered_map>

#include "reports/ICanevas.h"

namespace kel {

QColor CouleurCanevasQt(TColor Couleur);

class TCanevasQPainter : public ICanevas {
public:
  // The painter is not owned; it may change between jobs (DefinirPainter).
  explicit TCanevasQPainter(QPainter* Painter = nullptr) : FPainter(Painter) {}
  void DefinirPainter(QPainter* Painter) { FPainter = Painter; }
  QPainter* Painter() const { return FPainter; }

  void DefinirPolice(const TPoliceCanevas& Police) override;
  void DefinirCrayon(TColor Couleur, int32_t Largeur, TStyleCrayon Style) override;
  void DefinirBrosse(TColor Couleur, TStyleBrosse Style) override;
  void Rectangle(const TRectVRE& R) override;
  void RemplirRectangle(const TRectVRE& R) override;
  void RectangleArrondi(const TRectVRE& R, int32_t RayonX, int32_t RayonY) override;
  void Ellipse(const TRectVRE& R) override;
  void Ligne(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) override;
  void Arc(const TRectVRE& R, int32_t Debut16, int32_t Etendue16) override;
  void Secteur(const TRectVRE& R, int32_t Debut16, int32_t Etendue16) override;
  void TexteSortie(int32_t X, int32_t Y, const std::string& Texte, TAlignementTexte Alignement,
                   const TRectVRE* Opaque) override;
  void TexteTourne(int32_t X, int32_t Y, int32_t AngleDixiemes, const std::string& Texte) override;
  int32_t HauteurPolice() override;
  TTailleTexte MesurerTexte(const std::string& Texte) override;
  TTailleTexte MesurerTexteMiseEnPage(const std::string& Texte) override;
  bool Image(const TRectVRE& R, const std::string& Fichier, TModeImage Mode) override;
  bool ImageDonnees(const TRectVRE& R, const std::string& Octets) override;

private:
  QPainter& P();
  void AppliquerTrait();
  QPainter* FPainter;
  QFont FPolice;
  // Text measures by font, device resolution and text. Fitting a label's font to its width measures the same
  // texts at one size after another on every record, and each size is a font lookup of its own. Measures
  // without a device (the screen's resolution) are not kept.
  std::unordered_map<std::string, TTailleTexte> FMesures;
  QColor FCouleurTexte = Qt::black;
  QPen FCrayon{Qt::black};
  QBrush FBrosse{Qt::white, Qt::SolidPattern};
};

}  // namespace kel
