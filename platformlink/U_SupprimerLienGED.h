// The removal of a dossier's references to documents of the document store (links "GED;<id>" on entries,
// document identifiers on VAT forms, statements, fixed assets and review rows, lists of documents per
// account and cycle), for a dossier restored where those documents do not exist. The work runs under a
// wait window; a data-layer error stops it where it occurs (the statements run before stay) and reaches the
// caller. Main thread only.
#pragma once

#include "dossier/U_UtilsGestionParametrage.h"

namespace kel {

class TSupprimerLienGED {
public:
  // Every reference of the applications' databases: accounting (DB_D_COMPTA), fixed assets (DB_D_IMMO),
  // revision guide (DB_D_REVISION).
  void SupprimerLienGED(const TAppli& ListeAppli);
  // Only the links of the accounting history entries and lines.
  void SupprimerLienGEDHisto(const TAppli& ListeAppli);

  TAppli ListeAppliEnCours;
};

}  // namespace kel
