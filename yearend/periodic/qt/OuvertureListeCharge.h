// Opens the account list of the periodic charges (Produits false) or products assistant, as the assistants'
// launcher does. A header of its own: the list's headers bring the assistants' value record, whose name the
// entry forms' offers use too.
#pragma once

namespace kel {

void OuvrirListeChargesPeriodiques(bool Produits);
// Registers the four prints of the periodic items by their class names (TIQRAsChargePeriodiqueConstAvance...).
void EnregistrerEditionsChargesPeriodiques();
// Registers the control of external charges (TIQRAsControleChargeExterne).
void EnregistrerEditionControleChargeExterne();

}  // namespace kel
