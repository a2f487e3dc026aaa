// The generator of the apprenticeship tax (see ApprentissageGenerateur.h).
#include "yearend/payrolltax/qt/ApprentissageGenerateur.h"

#include "yearend/payrolltax/apprenticeship/CalculTaxeApprentissage.h"

namespace kel {

std::unique_ptr<TORIGenRetour> TOGESTA::Generer() { return GenererEcritureTAAuto(SaisieAnaAuto()); }

}  // namespace kel
