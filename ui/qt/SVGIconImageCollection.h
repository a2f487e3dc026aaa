// A set of SVG icons reached by index (the order they were added in) and by name ("Commun\Ajouter"), rendered
// at any size, in their own colours or with every shape recoloured. The theme module holds the working set
// (TDataModuleTheme::SVGIconImageCollection); it stays empty until icons are installed in it. Main thread only.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QRect>

#include <string>
#include <vector>

#include "ui/Couleurs.h"

namespace kel {

class TSVGIconImageCollection {
public:
  // Adds (or replaces) the icon of that name; false when the data is not a readable SVG (nothing changes).
  bool Ajouter(const std::string& Nom, const QByteArray& Svg);
  void Vider() { icones_.clear(); }
  int Nombre() const { return static_cast<int>(icones_.size()); }
  // The index of a name (case ignored), -1 when absent.
  int IndiceDe(const std::string& Nom) const;
  const std::string& Nom(int Index) const { return icones_.at(static_cast<size_t>(Index)).Nom; }
  bool IndiceValide(int Index) const { return Index >= 0 && Index < Nombre(); }

  // The icon on a transparent W x H image: in its own colours with Couleur clDefault, else every shape in
  // that opaque colour (anti-aliased edges keep their coverage). A null image for an index out of range.
  QImage Rendre(int Index, int W, int H, TColor Couleur = clDefault) const;
  // The icon drawn into the rectangle keeping its proportions, centred, in its own colours.
  void Dessiner(QPainter& Painter, const QRect& Rect, int Index) const;

private:
  struct Icone {
    std::string Nom;
    QByteArray Svg;
  };
  std::vector<Icone> icones_;
};

// A list of entries that refer to icons of a set by name (the grids' own icon lists).
class TVirtualImageList {
public:
  explicit TVirtualImageList(const TSVGIconImageCollection& Collection) : collection_(Collection) {}
  void Ajouter(const std::string& NomIcone) { noms_.push_back(NomIcone); }
  int Nombre() const { return static_cast<int>(noms_.size()); }
  // The set's index of the entry, -1 when the entry or its icon is missing.
  int IndiceCollection(int Index) const;
  const TSVGIconImageCollection& Collection() const { return collection_; }

private:
  const TSVGIconImageCollection& collection_;
  std::vector<std::string> noms_;
};

}  // namespace kel
