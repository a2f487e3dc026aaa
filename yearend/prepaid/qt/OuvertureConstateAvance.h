// Opens the working window of a prepaid and accrued assistant (its mode: 0 prepaid charges, 1 prepaid products,
// 2 charges to pay, 3 products to receive), as the assistants' launcher does. A header of its own: the window's
// headers bring the assistants' value record, whose name the entry forms' offers use too.
#pragma once

#include <cstdint>
#include <string>

namespace kel {

void OuvrirChargesConstateesAvance(int Mode);
// The revision ledger's copy of an entry line into the assistant of that mode: the item form on the stored item
// NumeroEnreg, or (-1) on a new item made from the line (or the choice of last year's items of its account).
void SaisirChargeConstateeAvanceDeLigne(int Mode, int32_t NumeroEnreg, int32_t LeCode, const std::string& EcrGed);
// Registers the four worksheets by their class names (TIQRAsChargeConstateAvance and the others).
void EnregistrerEditionsConstateAvance();

}  // namespace kel
