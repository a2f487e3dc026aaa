// What the group's sources share: literals and field readers on the member list, the typed statement lines.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/U_KELQuery.h"
#include "foundation/KELTypes.h"

namespace kel {

namespace groupeis {
inline constexpr const char* Compta = "DB_D_COMPTA";
inline constexpr const char* Commun = "DB_C_COMMUN";
std::string Lit(const std::string& Texte);
std::string LitBool(bool Valeur);
std::unique_ptr<TKELQuery> Requete(const std::string& Alias, const std::string& Sql);
std::string Chaine(TKELQuery& Q, const char* Champ);
bool Booleen(TKELQuery& Q, const char* Champ);
int32_t Entier(TKELQuery& Q, const char* Champ);
Currency Montant(TKELQuery& Q, const char* Champ);
}  // namespace groupeis

// The typed 2058-ER lines of one entered member (LsmCode), or of all (-1), summed by line: "BENEFICE_FISCAL"
// and a positive "RESULTAT_FISCAL" on CA, "PERTE_FISCALE" and a negative "RESULTAT_FISCAL" (its absolute
// value) on CB.
using TSommeLignes = std::map<std::string, Currency>;
TSommeLignes LireLignesSaisies(int32_t LsmCode);
Currency SommeLignes(const TSommeLignes& S, const std::vector<std::string>& Lignes);

}  // namespace kel
