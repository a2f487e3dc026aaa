// The generator of the construction effort (see EffortConstructionGenerateur.h).
#include "yearend/payrolltax/qt/EffortConstructionGenerateur.h"

#include "yearend/payrolltax/construction/CalculEffortConstruction.h"

namespace kel {

std::unique_ptr<TORIGenRetour> TOGEPEC::Generer() { return GenererEcriturePECAuto(SaisieAnaAuto()); }

}  // namespace kel
