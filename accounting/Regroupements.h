// The dossier's grouping codes (REGROUPEMENT: REG_CODE, REG_LIBELLE), under which accounts are gathered for the
// balance by grouping code (COMPTE.CPT_REGROUP_EC), without windows: the code column's key filter, the
// accounts that use a code, and the mirror of the table in the dossier's web copy. Codes reach SQL as
// literals. Main thread only.
#pragma once

#include <string>

namespace kel {

// A key typed in the code column: a blank becomes "_", a to z capitals; digits, capitals, "_" and Backspace
// pass; any other key gives 0 (swallowed).
char32_t FiltrerToucheRegroupement(char32_t Touche);
// The code of a new row is taken: not blank and not already in REGROUPEMENT.
bool CodeRegroupementExiste(const std::string& Code);
// Accounts carry the code in CPT_REGROUP_EC.
bool ComptesLiesRegroupement(const std::string& Code);
// Empties CPT_REGROUP_EC of the accounts that carry the code.
void SupprimerAffectationsRegroupement(const std::string& Code);
// The print's rows: REG_CODE, REG_LIBELLE of every code, by code.
const char* RequeteEditionRegroupements();
// The web copy's REGROUPEMENT rewritten from the dossier's (code and label) in one write block, when the web
// copy is connected (publication mode not considered) and Modifie; true when it was written.
bool RecopierRegroupementsWeb(bool Modifie);

}  // namespace kel
