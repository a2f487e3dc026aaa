// Small helpers several sources of the entry engine use alike: the alias of the open dossier's database, the
// Jet form of the SQL values, the first character of a text. One definition for them all, which also keeps
// them one name in a batch of the unity build. Internal to the engine; nothing here keeps state but the
// levels of the web copy's transaction, which the dossier's database holds until its own levels end.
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

// Opens a level of the connected web copy's store transaction (a savepoint inside one already open there)
// whose fate is that of the innermost level open on the dossier's database: kept once that level is
// committed to the store, undone as soon as it is undone, so that the web copy never keeps the statements
// of an entry the dossier does not. Nothing when the web copy is not connected or when either store has no
// transaction to offer: the web statements then take effect at once, as before. Main thread; no statement
// of another thread may be under way on the web copy.
void LierNiveauCopieWeb();
// Runs a statement on the web copy on the caller's thread when a level of its transaction is open, in a
// savepoint of its own so that its failure (written to the trace under Origine) costs that statement only,
// and answers true; false when no level is open (the caller sends the statement its own way).
bool ExecuterDansNiveauCopieWeb(const std::string& Requete, const char* Origine);

}  // namespace kel::outils_ecriture
