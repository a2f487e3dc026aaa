// The date, the time and the page number of a page footer written in code. Main thread.
#pragma once

#include "reports/U_QuickRep.h"

namespace kel {

// On Bande, 2 mm from its top and 5 mm high: the date ("QRSysDataDate") at GaucheDate, TexteHeure and the time
// ("QRSysDataHeure") at GaucheHeure (26 mm after the date when negative), and TextePage with the page number
// ("QRSysDataPage") at GauchePage; added from left to right.
inline void PlacerDateHeurePage(TQRCustomBand& Bande, double GaucheDate, double GauchePage, const char* TexteHeure = "- ",
                                const char* TextePage = "Page - ", double GaucheHeure = -1, double LargeurHeure = 22) {
  const auto page = [&Bande, GauchePage, TextePage] {
    auto& p = Bande.Ajouter<TQRSysData>("QRSysDataPage");
    p.Data = TQRSysDataType::qrsPageNumber;
    p.Text = TextePage;
    p.Left = GauchePage, p.Top = 2, p.Width = 30, p.Height = 5;
  };
  if (GauchePage < GaucheDate) page();
  auto& date = Bande.Ajouter<TQRSysData>("QRSysDataDate");
  date.Data = TQRSysDataType::qrsDate;
  date.Left = GaucheDate, date.Top = 2, date.Width = 25, date.Height = 5;
  auto& heure = Bande.Ajouter<TQRSysData>("QRSysDataHeure");
  heure.Data = TQRSysDataType::qrsTime;
  heure.Text = TexteHeure;
  heure.Left = GaucheHeure < 0 ? GaucheDate + 26 : GaucheHeure, heure.Top = 2, heure.Width = LargeurHeure, heure.Height = 5;
  if (GauchePage >= GaucheDate) page();
}

}  // namespace kel
