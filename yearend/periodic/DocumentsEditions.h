// The stored documents the periodic items' prints "et justificatifs" attach after the statement, without windows:
// the documents of the entries the periodic items of a type come from. Their files come from the document store
// (platformlink/DocumentsJustificatifsGED.h). Main thread, dossier open.
#pragma once

#include <cstdint>
#include <vector>

#include "yearend/framework/UtilsORI.h"

namespace kel {

// The documents of the lines the periodic items of Type are tied to (the items of the exercise or selected), for
// the lines dated within the exercise: the line's for a slip journal ("B"), the entry's for a piece journal ("P");
// a store link without a number is refused as NumerosLiensGED does.
std::vector<int32_t> DocumentsChargesPeriodiques(TTypeChargePeriodique Type);

}  // namespace kel
