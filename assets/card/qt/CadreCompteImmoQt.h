// The per-account depreciation defaults frame registered as the account window's "Immobilisation" tab
// (accounting/qt/F_ModifCompte.h), which stands below the fixed-asset windows. Main thread only.
#pragma once

namespace kel {

// Registers TFrameParamCompteImmo with DefinirCadreCompteImmo; the program calls it with its other windows.
void InstallerCadreCompteImmoQt();

}  // namespace kel
