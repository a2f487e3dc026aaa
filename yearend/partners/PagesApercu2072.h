// What the 2072 previews of the building card and of the usufructuary card need of the dossier: the statement
// codes of a building's annex 1 pages, and the occurrence of a usufructuary among the repeated cells of the partner
// annex ("72CA21°" and three digits, with its "USU" cell). Reads EXTRA_COMPTABLE of the open dossier.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

extern const char* const MsgImmeubleNonTrouve2072;
extern const char* const MsgUsufruitierNonTrouve2072;
extern const char* const MsgAvertissementCerfaImmeuble;

// The five annex 1 pages of the building of rank Rang: i the rank on at least two digits, j on at least three.
std::vector<std::string> PagesImmeuble2072(int32_t Rang);

// The occurrence of a natural-person usufructuary (name, first name, birth date) in the partner annex, -1 when none;
// an occurrence without its "USU" cell (a partner's) is never given.
int32_t ChercherUsufruitierPhysique(const std::string& Nom, const std::string& Prenom, TDateTime DateN);
// The occurrence of a legal-person usufructuary by the first nine characters of its SIRET ("USIR" cell), -1 when none.
int32_t ChercherUsufruitierMorale(const std::string& Siret);

}  // namespace kel
