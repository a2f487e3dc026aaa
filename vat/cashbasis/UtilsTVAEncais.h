// The guard that keeps the VAT-on-receipts and payments rows of settlement lines true to their accounts: a line of
// a customer-side account (a customer "C..." or a customer advance 4191...) that has rows in
// LIGNE_TVA_ENCAISSEMENT may not be changed or moved to an account of another side, nor a supplier-side line
// (supplier "F..." or advance 4091...) with rows in LIGNE_TVA_DECAISSEMENT. The account-change and transfer
// commands ask it before they move a line. Line codes reach SQL as numbers. Main thread, dossier open.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kel {

// True when the change must be refused, after the warning "Impossible de modifier sans supprimer la TVA sur
// encaissement !" ("transférer" when not Modifier). The rows are sought for LeCode when it is positive, else for
// the codes of ListeLeCode (none: nothing refused). Moving between two accounts of one side, or from a general
// account, is never refused.
bool ControlerModificationLigneTVAEncaissement(const std::string& AncienCompte, const std::string& NouveauCompte,
                                               int32_t LeCode, const std::vector<int32_t>& ListeLeCode, bool Modifier);

}  // namespace kel
