// The revision window's reach to the revision dashboard: kept apart, both windows having a record of the same
// name in their own headers.
#pragma once

namespace kel {

// The dashboard brought up to date when the program holds one on screen; nothing otherwise.
void RafraichirTableauDeBordAffiche();

}  // namespace kel
