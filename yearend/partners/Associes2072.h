// The partner annex of the 2072 return of a property company as extra-accounting values (month 0): a row per
// partner ("72CA21°" NNN for natural persons and the legal persons assimilated to them, "72CA81°" NNN for the
// other legal persons), a row per usufructuary after its bare owner, the building list and the annex counts.
// Run on the open dossier (DB_D_COMPTA), the code lists on the booklet base (DB_C_PLAQVR) and the commons.
#pragma once

#include <cstdint>
#include <string>

namespace kel {

class TGenererEcritureAssistant;

extern const char* const MsgSiretObligatoire2072;
extern const char* const MsgAssocieNonTrouve2072;

// The row code of a part ("72CA21" or "72CA81") at a row number: the part, "°" and the number on three digits.
std::string CodeLigneAssocie2072(const std::string& Partie, int32_t Numero);

// The values of every partner (CodeAssocie 0) or of one partner, buffered in the generator (function code "QGEN",
// left for the caller to preview or write). Before anything is deleted the partner is read and every usufructuary
// naming a partner is checked: EGestion "L'associé n'existe pas" when one names a partner missing from ASSOCIE,
// nothing deleted. The message that explains why nothing was done (no SIRET, partner not found in the annex, code
// of no partner), nothing deleted then either; empty when the values were buffered. One partner is written again
// under its stored row, its usufructuaries of its own part under the following rows; those of the other part
// under their own stored rows, found again by their identity, else after the rows stored (never over another's).
std::string Generer2072(int32_t CodeAssocie, TGenererEcritureAssistant& Generateur);

}  // namespace kel
