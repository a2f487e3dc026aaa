// The collective accounts view of the revision window without its print: the table TMP_COLLECTIF of the
// temporary database, one row per line of the print in printing order (its counter CODE): the type headers
// ("Collectifs généraux", the collectives "40" and "41"), each collective account's header and its accounts,
// the customer and supplier accounts without collective under "Non affectés" of "40" / "41", and the VAT
// subtotals of the customer and supplier collectives; the amounts at the closing date or at the revision date.
// Codes and labels go into the statements as quoted literals only. Main thread, dossier open.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

// Row kinds (NIVEAU).
enum TNiveauCollectif : int32_t { ncType = 0, ncCollectif = 1, ncCompte = 2, ncSousTotalTVA = 3 };

struct TLigneCollectif {
  int32_t Code = 0;
  std::string TypeCol, ColCode, CptCode, CptLib, CptTypeTva;
  int32_t Niveau = ncCompte;
  Currency Debit, Credit, SoldeN, SoldeNM1, SoldeNM2, SoldeNP1;
};

// "40" for a code beginning with "F" or "40", "41" for "C" or "41", empty otherwise.
std::string TypeCollectif(const std::string& Code);
// The accounts the view places: non-collective accounts of the balance that are customers, suppliers or
// attached to a collective.
int32_t NombreComptesCollectifs();
// TMP_COLLECTIF made again and filled; Progression (may be empty) hears each account placed as "type
// collective code label".
void ConstruireTableCollectifs(bool Revision, const std::function<void(const std::string&)>& Progression);
// Its rows in printing order.
std::vector<TLigneCollectif> LireTableCollectifs();

}  // namespace kel
