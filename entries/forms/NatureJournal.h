// The journal natures, as JNL_NATURE stores them.
#pragma once

#include <cstdint>

namespace kel {

enum TNatureJnl : int32_t {
  njANouveau = 0,
  njAchat = 1,
  njVente = 2,
  njTresorerie = 3,
  njOD = 4,
  njODSituation = 5
};

}  // namespace kel
