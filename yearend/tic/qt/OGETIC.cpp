// The domestic consumption taxes' generator of the mass generation (see OGETIC.h).
#include "yearend/tic/qt/OGETIC.h"

#include "yearend/tic/TIC.h"

namespace kel {

std::unique_ptr<TORIGenRetour> TOGETIC::Generer() { return GenererEcritureTICAuto(SaisieAnaAuto()); }

}  // namespace kel
