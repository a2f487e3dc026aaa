// The tax on the market value of buildings' generator of the mass generation (see OGETVVI.h).
#include "yearend/tvvi/qt/OGETVVI.h"

#include "yearend/tvvi/TVVI.h"

namespace kel {

std::unique_ptr<TORIGenRetour> TOGETVVI::Generer() { return GenererEcritureTVVIAuto(SaisieAnaAuto()); }

}  // namespace kel
