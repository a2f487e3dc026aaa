// What the account transfer window checks and does around the move of the entries, without windows: the
// warning on the roots of the two accounts, the refusals of supervised accounts and of the firm's lock on
// early entries, the third parties of an account, the doubtful receivables and periodic charges of the
// revision database, and the move of the origin's doubtful receivables to the destination's third party.
// Codes reach SQL as parameters written as literals. Main thread, dossier open.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kel {

// The roots of the two accounts differ: never when either code is empty or the origin is under 471; the
// first character for a customer or supplier origin ("C", "F"), the first three for any other.
bool RacinesTransfertDifferentes(const std::string& Origine, const std::string& Destination);

// The refusal of the supervision of the origin, then of the destination (their rows of the accounting data
// module's BALANCEBrute); empty when both pass, when the collaborator holds "RSUP" or the dossier allows
// entries on supervised accounts. Accounts without balance row pass.
std::string RefusSupervisionTransfert(const std::string& Origine, const std::string& Destination);

// The warning of the firm's lock when the dossier is open in company-access mode with a lock date on or after
// the earliest date of the origin's entry lines; empty otherwise.
std::string RefusBlocageTransfert(const std::string& Origine);

// The destination takes a third party: a customer account or one under 411 or 416.
bool DestinationAvecTiers(const std::string& Destination);
// The codes of the TIERS rows of the account, in code order.
std::vector<int32_t> TiersDuCompte(const std::string& Compte);
// The revision application is installed and its database is connected.
bool RevisionTransfertInstallee();
// The third party has a doubtful-receivable row (CREANCE) in the revision database.
bool CreanceDouteuse(int32_t TierCode);
// The question asked before moving an account of class 6 or 7 used by a periodic-charge assistant
// (CHARGE_PERIODIQUE of the revision database, the revision application installed); empty when none.
std::string QuestionChargesPeriodiques(const std::string& Origine);

// The origin third party's doubtful receivables handed to the destination's: merged into its CREANCE row
// when it has one (the details re-keyed, the origin's row deleted with what depends on it), else the
// origin's row re-keyed. In one write block of the revision database.
void TransfererCreancesDouteuses(int32_t TierOrigine, int32_t TierDestination);

}  // namespace kel
