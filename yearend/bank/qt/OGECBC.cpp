// The bank complement's generator of the mass generation (see OGECBC.h).
#include "yearend/bank/qt/OGECBC.h"

#include "yearend/bank/ComplementBanque.h"

namespace kel {

std::unique_ptr<TORIGenRetour> TOGECBC::Generer() { return GenererEcritureCBC(true, SaisieAnaAuto()); }

}  // namespace kel
