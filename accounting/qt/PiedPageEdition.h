// The page footer the chart-of-accounts prints share: the firm's name, the date, the time and the page number.
#pragma once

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
  auto& date = pied.Ajouter<TQRSysData>("QRSysDataDate");
  date.Data = TQRSysDataType::qrsDate;
  date.Left = 90, date.Top = 2, date.Width = 25, date.Height = 5;
  auto& heure = pied.Ajouter<TQRSysData>("QRSysDataHeure");
  heure.Data = TQRSysDataType::qrsTime;
  heure.Text = TexteHeure;
  heure.Left = GaucheHeure, heure.Top = 2, heure.Width = LargeurHeure, heure.Height = 5;
  auto& page = pied.Ajouter<TQRSysData>("QRSysDataPage");
  page.Data = TQRSysDataType::qrsPageNumber;
  page.Text = TextePage;
  page.Left = 160, page.Top = 2, page.Width = 30, page.Height = 5;
  return cabinet;
}

}  // namespace kel::comptesqt
