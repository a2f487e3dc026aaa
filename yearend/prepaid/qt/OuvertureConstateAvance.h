// Opens the working window of a prepaid and accrued assistant (its mode: 0 prepaid charges, 1 prepaid products,
// 2 charges to pay, 3 products to receive), as the assistants' launcher does. A header of its own: the window's
// headers bring the assistants' value record, whose name the entry forms' offers use too.
#pragma once

namespace kel {

void OuvrirChargesConstateesAvance(int Mode);
// Registers the four worksheets by their class names (TIQRAsChargeConstateAvance and the others).
void EnregistrerEditionsConstateAvance();

}  // namespace kel
