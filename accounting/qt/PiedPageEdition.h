// The page footer the chart-of-accounts prints share: the firm's name, the date, the time and the page number.
#pragma once

#include "reports/PiedDateHeurePage.h"
#include "reports/U_QuickRep.h"

namespace kel::comptesqt {

// The page footer "PiedPage" of a print: the firm's label (returned, filled by the print), the date, the time
// after TexteHeure at GaucheHeure and LargeurHeure wide, and the page number after TextePage.
inline TQRLabel& PiedPageComptes(TQuickRep& Rapport, const char* TexteHeure, double GaucheHeure, double LargeurHeure,
                                 const char* TextePage) {
  auto& pied = Rapport.AjouterBande(TQRBandType::rbPageFooter, "PiedPage");
  pied.Height = 8;
  auto& cabinet = pied.Ajouter<TQRLabel>("QRLabelNomCabinet");
  cabinet.Left = 0, cabinet.Top = 2, cabinet.Width = 80, cabinet.Height = 5;
  PlacerDateHeurePage(pied, 90, 160, TexteHeure, TextePage, GaucheHeure, LargeurHeure);
  return cabinet;
}

}  // namespace kel::comptesqt
