// The Jet literal of a text, which several sources of the integration write their statements with: one
// definition for them all, which also keeps it one name in a batch of the unity build. Internal to the folder.
#pragma once

#include <string>

#include "foundation/KELValSQL.h"

namespace kel::outils_integration {

inline std::string Litteral(const std::string& Valeur) { return KELValSQLJet::Instance().Texte(Valeur); }

}  // namespace kel::outils_integration
