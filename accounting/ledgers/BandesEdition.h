// The pieces the ledgers' band reports share: a label placed in a band, and the page footer with the firm's name
// (and, when asked, the date and time) and the page number across the page's width. Main thread; no Qt here.
#pragma once

#include <string>

#include "reports/U_QuickRep.h"

namespace kel {

TQRLabel& EtiquetteEdition(TQRCustomBand& Bande, const std::string& Nom, double X, double Y, double L, const std::string& Caption = "",
                           TAlignementTexte Align = taGauche, int Taille = 7);
void PiedPageEdition(TQRCustomBand& Bande, double Largeur, bool DateHeure);

}  // namespace kel
