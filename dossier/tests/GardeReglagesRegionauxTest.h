// The regional settings and the application mode belong to the process: a case whose start-up sets them holds
// this guard, which gives the next cases the settings it found and the mode unset, whatever its outcome.
#pragma once

#include "foundation/FormatSettings.h"
#include "foundation/startup/U_UtilsDivers.h"

namespace kel::test {

struct TGardeReglagesRegionaux {
  TFormatSettings Reglages = FormatSettings();
  ~TGardeReglagesRegionaux() {
    FormatSettings() = Reglages;
    ReinitialiserModeApplicatif();
  }
};

}  // namespace kel::test
