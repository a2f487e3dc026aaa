// The land tax's generator of the mass generation (see OGETP.h).
#include "yearend/taxepro/qt/OGETP.h"

#include "yearend/taxepro/TaxePro.h"

namespace kel {

std::unique_ptr<TORIGenRetour> TOGETP::Generer() { return GenererEcritureTFAuto(SaisieAnaAuto()); }

}  // namespace kel
