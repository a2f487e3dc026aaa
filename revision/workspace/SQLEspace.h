// What the workspace's statements share: the dossier's alias and the Jet text literal.
#pragma once

#include <string>

#include "foundation/KELValSQL.h"

namespace kel::espace {

inline constexpr const char* AliasDossier = "DB_D_COMPTA";
// Between double quotes, each double quote inside doubled.
inline std::string Jet(const std::string& Valeur) { return KELValSQLJet::Instance().Texte(Valeur); }

}  // namespace kel::espace
