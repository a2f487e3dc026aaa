// The automatic numbering of fixed assets in a batch: counters per year-and-month prefix, loaded once from
// the dossier's assets, then numbers handed out in memory with one existence test per candidate.
//
// A number is a prefix of four characters (year code and month) and an order of two. Year code: the last
// two digits of the acquisition year, 00 to 49 written with a letter for the tens digit ("A" for 0 to "E"
// for 4: 2024 gives "C4"), 50 to 99 as they are. Orders run "00" to "99", then "A0", "A1"..., "AA"...
//
// The counters are the caller's (one import); the assets are read through the fixed-asset data module
// (DB_D_IMMO), which must be open. Main thread only.
#pragma once

#include <string>

#include "foundation/KELTypes.h"

namespace kel {

// Two index-aligned lists: a prefix (or a year-wide prefix, the year code followed by "##"), and the last
// order handed out for it.
struct TCompteursImmo {
  TStringList TableauDate;
  TStringList TableauImmo;
};

// The year code of an acquisition date ("C4" for 2024, "98" for 1998).
std::string CodeAnneeImmo(TDateTime Date);

// Fills the counters from the assets of the open dossier: for each asset, the prefix of its acquisition
// date gets "00" the first time and is advanced one step for each further asset.
void ChargerCompteursNumerotation(TCompteursImmo& Compteurs);

// The next free number for an asset acquired at that date: the prefix's counter advanced, then stepped
// while an asset already has that number; recorded in the counters.
std::string ProchainNumeroImmo(TCompteursImmo& Compteurs, TDateTime DateAcquisition);

}  // namespace kel
