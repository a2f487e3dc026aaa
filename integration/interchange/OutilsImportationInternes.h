// The Jet form of the SQL values, which several sources of the importers write their statements in: one
// definition for them all, which also keeps it one name in a batch of the unity build. Internal to the folder.
#pragma once

#include "foundation/KELValSQL.h"

namespace kel::outils_importation {

inline const KELValSQL& Sql() { return KELValSQLJet::Instance(); }

}  // namespace kel::outils_importation
