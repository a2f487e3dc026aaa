// The dossier's balance rebuilt from its entries, by the program's rebuild when it gave one. Main thread.
#pragma once

#include "dossier/DataModuleBDDCompta.h"
#include "dossier/MajBalance.h"

namespace kel {

inline void ReconstruireBalanceDossier() {
  if (const TServicesCompta services = ServicesComptaEnCours(); services.CreerBalance)
    services.CreerBalance();
  else
    TMajBalance().CreerBalance();
}

}  // namespace kel
