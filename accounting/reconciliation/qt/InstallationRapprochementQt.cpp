// Bank reconciliation's start-up (see InstallationRapprochementQt.h).
#include "accounting/reconciliation/qt/InstallationRapprochementQt.h"

#include "accounting/reconciliation/qt/E_EditionRappBanque.h"
#include "accounting/reconciliation/qt/F_RappBanque.h"

namespace kel {

// Registers the statement print and passes SaisirEnGrilleRapp as a callback, so this unit needs no
// grid form header.
void InstallerRapprochementQt() {
  EnregistrerEditionsRapprochement();
  DefinirSaisieGrilleRapp(SaisirEnGrilleRapp);
}

}  // namespace kel
