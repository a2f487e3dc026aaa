// The generator of the pollution tax (see TGAPGenerateur.h).
#include "yearend/payrolltax/qt/TGAPGenerateur.h"

#include "yearend/payrolltax/tgap/ProvisionTGAP.h"

namespace kel {

std::unique_ptr<TORIGenRetour> TOGETGAP::Generer() { return GenererEcritureTGAPAuto(SaisieAnaAuto()); }

}  // namespace kel
