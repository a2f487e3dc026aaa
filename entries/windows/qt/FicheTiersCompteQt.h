// The third party card (F_Tiers.h) registered for OuvrirTiersCompte (accounting/PlanComptableListe.h), which
// the chart of accounts and the entry windows below this library call. Main thread only.
#pragma once

namespace kel {

// Registers the card with DefinirFicheTiersCompte; the program calls it with its other windows.
void InstallerFicheTiersCompteQt();

}  // namespace kel
