// The older free-function name of the printer-settings transfer between two report editions, kept for older
// code; it forwards unchanged to KELImpression. New code calls KELImpression directly.
#pragma once

#include "reports/ui/TImprimante.h"

namespace kel {

inline void TransfererParamImpression(const TParametresEdition& QuickRepSrc, TParametresEdition& QuickRepDst) {
  KELImpression::TransfererParamImpression(QuickRepSrc, QuickRepDst);
}

}  // namespace kel
