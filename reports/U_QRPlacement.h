// A label, an expression or a system datum placed on a band in millimetres, 4 mm high, as the band prints written in code lay
// out their columns.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "reports/U_QuickRep.h"

namespace kel::qr {

TQRLabel& Libelle(TQRCustomBand& Bande, const char* Nom, const std::string& Texte, double Gauche, double Haut,
                  double Largeur, TAlignementTexte Alignement = taGauche, int32_t Taille = 8, uint8_t Style = 0);

TQRExpr& Expression(TQRCustomBand& Bande, const char* Nom, std::function<std::string()> Valeur, double Gauche,
                    double Haut, double Largeur, TAlignementTexte Alignement = taGauche, uint8_t Style = 0);

// A new report in Rapport (the one before freed), named, oriented and titled.
TQuickRep& NouveauRapport(std::unique_ptr<TQuickRep>& Rapport, const char* Nom, TQROrientation Orientation,
                          const std::string& Titre = std::string());

// A system datum (date, time, page number...) 3.8 mm high in 8 points.
TQRSysData& DonneeSysteme(TQRCustomBand& Bande, const char* Nom, TQRSysDataType Donnee, double Gauche, double Haut,
                          double Largeur, TAlignementTexte Alignement = taGauche);

}  // namespace kel::qr
