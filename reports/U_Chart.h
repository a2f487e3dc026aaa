// The chart of a statement layout: bar, pie or line series whose points are the values of the fields of
// the chart's band. The series definitions live as ANSI text in the 4096-byte buffer of the record; the
// chart is drawn through ICanevas (title, series, marks, legend), flat.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "reports/U_Composants.h"

namespace kel {

struct TCSerie {
  std::string NomSerie;
  uint8_t TypeSerie = 0;  // 0 bar, 1 pie, 2 line
  char Marques = ' ';     // "V": value marks shown
  TColor Couleur = 0;
  std::string Champs;     // points separated by "\": code, one blank, "label"
  bool operator==(const TCSerie&) const = default;
};

// A series as text: the marker "ÿ", name, type, marks, colour and points separated by ";".
std::string EcrireSerie(const TCSerie& Serie);
// The series of a text (marker first); an empty name leaves the other fields at their defaults. A type or
// colour that is not an integer raises EConvertError.
TCSerie LireSerie(const std::string& Texte);
// The code and the label of a point.
void DecouperChamp(const std::string& Point, std::string& Code, std::string& Libelle);

class TCChart : public TCComposant {
public:
  TCChart();
  int32_t Pourcentage3D() const { return F3D ? FProfondeur : 0; }
  void SetPourcentage3D(int32_t Value);
  TColor CouleurVolet = clWhite;
  TColor CouleurFond = clWhite;
  std::string Titre = "Sans titre";
  bool Legende = true;

  // The series text.
  const std::string& Buffer() const { return FTexte; }
  // The text in the ANSI code page; more than 4096 bytes is refused (EMoteurImpression) and the buffer
  // stays as it was.
  void SetBuffer(const std::string& Value);
  int NbSeries() const;
  TCSerie LSeries(int Numero) const;
  void ESeries(int Numero, const TCSerie& Serie);
  void AjouterSerie(const TCSerie& Serie);
  void EffacerSerie(int Numero);
  int RechercherSerie(const std::string& Nom) const;

  TListeComposants* ListeComposants() const { return FListeComposants; }
  void SetListeComposants(TListeComposants* Value);
  void SetBandeMere(TCBande* Value) override;
  // Rebuilds the series and their points from the fields of the list; an unknown series type raises
  // ceAutreErreur "Type de série graphique non correct !".
  void MAJSeries();
  // The rebuilt series and their points (label, value).
  struct TSerieCalculee {
    TCSerie Definition;
    std::vector<std::pair<std::string, double>> Points;
  };
  const std::vector<TSerieCalculee>& Series() const { return FSeries; }

  // Draws the chart into R; Echelle: device units a layout unit (its spacings and strokes are in layout units).
  void Dessiner(ICanevas& Canevas, const TRectVRE& R, double Echelle = 1) const;
  void Imprime(TDestinationImpression DestImp, TRectVRE& R) override;

  TTypeEnreg GetTypeEnreg() const override { return teChart; }
  TCorpsVRE Copier() const override;
  void Coller(const TCorpsVRE& Corps) override;

private:
  // Start (byte position of the marker) and length of series n in the text.
  std::pair<size_t, size_t> BornesSerie(int Numero) const;
  double ValeurPoint(const std::string& Code) const;
  bool F3D = false;
  int32_t FProfondeur = 15;
  std::string FTexte;
  TListeComposants* FListeComposants = nullptr;
  std::vector<TSerieCalculee> FSeries;
};

// A chart a window fills in code (the dashboards' lines, bars, donuts and horizontal bars), drawn through
// ICanevas like the layout's chart above. Its series are kept as given, so a caller reads back what it filled.
enum TTypeSerieGraphique : uint8_t { tsgLigne, tsgBarre, tsgAnneau, tsgBarreHorizontale };
struct TPointGraphique {
  std::string Libelle;
  double Valeur = 0;
  TColor Couleur = clBlack;
  // The text written on the point; empty: none.
  std::string Marque;
  // A donut slice pulled out from the centre by this many units.
  int32_t Decalage = 0;
  bool operator==(const TPointGraphique&) const = default;
};
struct TSerieGraphique {
  std::string Nom;
  TTypeSerieGraphique Type = tsgBarre;
  TColor Couleur = clBlack;
  int32_t Epaisseur = 1;
  bool Pointille = false;
  // The bar's share of its slot (horizontal bars overlaid at their own width), or the donut's hole.
  int32_t LargeurPourcent = 100;
  std::vector<TPointGraphique> Points;
};
struct TGraphique {
  std::string Titre;
  bool Legende = false;
  bool AxeBasVisible = true;
  // The value axis; both 0: from 0 to the largest value. Horizontal bars run from 0 to AxeMax (100 when 0).
  double AxeMin = 0, AxeMax = 0;
  std::vector<TSerieGraphique> Series;
  // Donuts share one disc by value (slices in point order); lines and bars share the value axis; horizontal
  // bars are drawn over each other, first series at the back.
  void Dessiner(ICanevas& Canevas, const TRectVRE& R) const;
  // The disc of the first donut drawn into R (empty when the chart has none).
  TRectVRE DisqueAnneau(ICanevas& Canevas, const TRectVRE& R) const;
  // The slice of the first donut under the point (X, Y) of R, by its index among the points; -1 for none.
  int32_t SecteurSous(ICanevas& Canevas, const TRectVRE& R, int32_t X, int32_t Y) const;
};

}  // namespace kel
