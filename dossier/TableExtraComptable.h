// The dossier's extra-accounting table as the computations read it. Main thread.
#pragma once

#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "foundation/log/EGestion.h"

namespace kel {

// The extra-accounting table of the open dossier, loaded whole for its keyed look-ups (reopened so when it was
// open otherwise). EGestion "Dossier de comptabilité non ouvert !" when no dossier is open.
inline TKELTable& TableExtraComptableComplete() {
  TKELTable* t = DataModuleBDDCompta().TableEXTRA_COMPTABLE();
  if (t == nullptr) throw EGestion("Dossier de comptabilité non ouvert !");
  if (t->ModeChargement() != mcComplet) {
    const bool ouverte = t->Active();
    if (ouverte) t->Close();
    t->SetModeChargement(mcComplet);
    if (ouverte) t->Open();
  }
  if (!t->Active()) t->Open();
  return *t;
}

}  // namespace kel
