// The pieces the ledgers' band reports share: a label placed in a band, and the page footer with the firm's name
// (and, when asked, the date and time) and the page number across the page's width. Main thread; no Qt here.
#pragma once

#include <string>

#include "reports/U_QuickRep.h"

namespace kel {

TQRLabel& EtiquetteEdition(TQRCustomBand& Bande, const std::string& Nom, double X, double Y, double L, const std::string& Caption = "",
                           TAlignementTexte Align = taGauche, int Taille = 7);
void PiedPageEdition(TQRCustomBand& Bande, double Largeur, bool DateHeure);
// The date at 120 mm, "- " and the time at 140 mm, "Page - " and the page number right-aligned from 165 to
// 190 mm, 1 mm down and 4 mm high: the footer the grouping balance and the ledger's recap put after their firm.
void DatePagePiedEdition(TQRCustomBand& Bande);

}  // namespace kel
