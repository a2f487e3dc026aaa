// Checks of the dossier's third parties (TIERS of DB_D_COMPTA): those that share a SIRET number, an
// intra-EU VAT number, a company name or a person's name, listed so the user can merge or correct them; and
// whether an entry line on a customer or supplier account is the main movement of its journal.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/KELTypes.h"
#include "ui/TListeErreurs.h"

namespace kel {

inline constexpr const char* TitreTiersNonUniques = "Liste des Tiers qui ne sont pas uniques";

// The lines of the four uniqueness checks (SIRET, VAT number, company name, person's name), each found
// group under its heading after an empty line; a SIRET whose SIREN is a placeholder ("999999999" ...) is not
// a duplicate. Empty when every third party is unique.
TListeErreurs ListerTiersNonUniques();
// The same lines, shown under TitreTiersNonUniques (ui/AffichageListeErreurs.h) when there are any.
void ControlerTiersUniques();

// Journal natures: 1 purchases, 2 sales, 3 treasury. True when the line stands against its journal's usual
// side (a credit note, a refund): a supplier account without credit in purchases, a customer account without
// debit in sales, and in treasury a supplier account (or one beginning with 40) without debit or a customer
// account (or one beginning with 41) without credit. The credit comes before the debit.
bool ControlerSensCompteTiers(const std::string& CodeCompte, int32_t NatureJournal, Currency Credit, Currency Debit);

}  // namespace kel
