// Small helpers several sources of the entry engine use alike: the alias of the open dossier's database, the
// Jet form of the SQL values, the first character of a text. One definition for them all, which also keeps
// them one name in a batch of the unity build. Internal to the engine; nothing here keeps state.
#pragma once

#include <string>

#include "foundation/KELValSQL.h"

namespace kel {
class TKELDataBase;
}

namespace kel::outils_ecriture {

constexpr const char* AliasDossier = "DB_D_COMPTA";

inline const KELValSQL& Jet() { return KELValSQLJet::Instance(); }

// The first character of a text, '\0' when it is empty.
inline char PremierCaractere(const std::string& Texte) { return Texte.empty() ? '\0' : Texte[0]; }

// The web copy of the open dossier (the accounting data module's web database) while DossierWebConnecte(false)
// holds, else null.
TKELDataBase* CopieWebDossierConnectee();

}  // namespace kel::outils_ecriture
