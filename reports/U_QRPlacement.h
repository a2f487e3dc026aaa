// A label, an expression or a system datum placed on a band in millimetres, 4 mm high, as the band prints written
// in code lay out their columns; any control of a given height.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "reports/U_QuickRep.h"
#include "ui/StylesPolice.h"

namespace kel::qr {

TQRLabel& Libelle(TQRCustomBand& Bande, const char* Nom, const std::string& Texte, double Gauche, double Haut,
                  double Largeur, TAlignementTexte Alignement = taGauche, int32_t Taille = 8, uint8_t Style = 0);

TQRExpr& Expression(TQRCustomBand& Bande, const char* Nom, std::function<std::string()> Valeur, double Gauche,
                    double Haut, double Largeur, TAlignementTexte Alignement = taGauche, uint8_t Style = 0);

// A control of kind T (a label, an expression, a field) placed on a band in millimetres, Hauteur high, in a font
// of Taille points, bold when Gras, as the prints with 5 mm lines lay out their columns.
template <typename T>
T& Placer(TQRCustomBand& Bande, const std::string& Nom, double Gauche, double Haut, double Largeur,
          TAlignementTexte Alignement, bool Gras, int32_t Taille = 8, double Hauteur = 5) {
  auto& l = Bande.Ajouter<T>(Nom);
  l.Left = Gauche, l.Top = Haut, l.Width = Largeur, l.Height = Hauteur;
  l.Alignment = Alignement;
  l.Font.Taille = Taille;
  if (Gras) l.Font.Style = fsGras;
  return l;
}

// A new report in Rapport (the one before freed), named, oriented and titled.
TQuickRep& NouveauRapport(std::unique_ptr<TQuickRep>& Rapport, const char* Nom, TQROrientation Orientation,
                          const std::string& Titre = std::string());

// A report laid out over several pages: named, titled, in Arial of the size given, its page header printed on the
// first page and its page footer on the last, nothing printed when empty; Avant runs before each layout.
void RapportPagine(TQuickRep& Rapport, const char* Nom, const std::string& Titre, int32_t TaillePolice,
                   std::function<void(TQuickRep&)> Avant);

// A system datum (date, time, page number...) 3.8 mm high in 8 points.
TQRSysData& DonneeSysteme(TQRCustomBand& Bande, const char* Nom, TQRSysDataType Donnee, double Gauche, double Haut,
                          double Largeur, TAlignementTexte Alignement = taGauche);

}  // namespace kel::qr
