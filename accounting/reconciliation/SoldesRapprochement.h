// The book balances a bank statement is compared with, and the reconciliation approach of the dossier
// (PAR_RAPP_BQ). Amounts are debit minus credit in pivot currency; a sum over no line counts 0. Lines of
// simulation entries (reference beginning "SIMU_") never count, except in the opening-journal balance of the
// exercise's first month.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

// The values of ModeRapprochementBancaire.
enum class TApprocheRapp : int32_t { Compte = 0, Journal = 1, Mixte = 2 };

TApprocheRapp ApprocheRapprochement();
// +1 in the journal approach (its lines are the counterpart lines, the reverse of the bank's view), -1 else.
int32_t FacteurSigneRapp(TApprocheRapp Approche);
// "Approche par journal", "Approche par Compte", "Approche Mixte".
std::string LibelleApprocheRapp(TApprocheRapp Approche);

// The filter every query of current lines takes against simulation entries; an entry without a reference
// is no simulation.
std::string FiltreNonSimulation();

// The balance of the account on the day, all its lines up to and including that day.
Currency SoldeComptableCompte(const std::string& Compte, int32_t Annee, int32_t Mois, int32_t Jour);
// The balance of the journal's bank account (JNL_CF0) on the day as seen through the journal: the account's
// balance before the month (in the exercise's first month, its opening-journal lines only) less the
// journal's lines on other accounts from the first of the month to the day. EGestion
// "Journal "%s" non trouvé !" for a journal the dossier does not have.
Currency SoldeComptableJournal(const std::string& Journal, int32_t Annee, int32_t Mois, int32_t Jour);
// The balance by the approach: the journal's in the journal approach, the account's otherwise.
Currency SoldeComptableRapp(TApprocheRapp Approche, const std::string& Code, TDateTime Date);

// JNL_CF0 of a journal; false when the dossier has no such journal.
bool CompteJournalRapp(const std::string& Journal, std::string& Compte);

}  // namespace kel
