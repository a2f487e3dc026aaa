// The open dossier's accounting base as the lettering and the analytic rules reach it. Internal to the
// accounting library.
#pragma once

#include <string>

#include "data/KELBdd.h"

namespace kel::comptabilite {

inline constexpr const char* AliasDossier = "DB_D_COMPTA";

// A statement that returns no rows, run on the dossier's base.
inline void Executer(const std::string& Requete) { KELBdd::ExecuterSQL(AliasDossier, Requete); }

}  // namespace kel::comptabilite
