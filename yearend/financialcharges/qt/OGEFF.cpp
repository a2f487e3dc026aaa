// The financial-charges add-back's generator of the mass generation (see OGEFF.h).
#include "yearend/financialcharges/qt/OGEFF.h"

#include "yearend/financialcharges/ReintegrationFraisFi.h"

namespace kel {

std::unique_ptr<TORIGenRetour> TOGEFF::Generer() { return GenererFraisFinanciersAuto(); }

}  // namespace kel
