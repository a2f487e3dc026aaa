// The printables the EDI prints place the same way: a label, a computed text, the page footer (firm, date,
// "- " time, "Page - " number) and the header lines filled from the open firm and dossier.
#pragma once

#include <functional>
#include <string>

#include "reports/U_QuickRep.h"

namespace kel::edi {

TQRLabel& LibelleEdition(TQRCustomBand& Bande, const char* Nom, const std::string& Texte, double Gauche, double Haut,
                         double Largeur, TAlignementTexte Alignement = taGauche, int32_t Taille = 8, uint8_t Style = 0);
TQRExpr& ExpressionEdition(TQRCustomBand& Bande, const char* Nom, std::function<std::string()> Valeur, double Gauche,
                           double Haut, double Largeur, uint8_t Style = 0, int32_t Taille = 8);
// The footer band; Cabinet receives the firm's label.
void PiedEdition(TQuickRep& Rapport, double Largeur, TQRLabel*& Cabinet);
// The firm's name into Cabinet; Dossier (when given) the line Format(FormatDossier, folder, name) of the open
// dossier, empty without one.
void RemplirCabinetDossier(TQRLabel& Cabinet, TQRLabel* Dossier, const char* FormatDossier = " %s - %s");

}  // namespace kel::edi
