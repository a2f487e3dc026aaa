// What the analytic prints share of their bands: a label placed in millimetres, and the page footer (page
// number "Page - ", time "- ", date and the firm's name, which the caller fills before each layout).
#pragma once

#include <string>

namespace kel {

class TQRCustomBand;
class TQRLabel;
class TQuickRep;

TQRLabel& LabelAna(TQRCustomBand& Bande, const char* Nom, double Gauche, double Haut, double Largeur,
                   const std::string& Texte, double Taille = 8);
// The footer band added; its firm label.
TQRLabel& PiedPageAna(TQuickRep& Rapport);

}  // namespace kel
