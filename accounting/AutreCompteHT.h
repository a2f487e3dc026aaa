// The list of one account's alternative excluding-VAT accounts (AUTRE_COMPTE_HT) as its window edits it,
// without windows: the reference account put in the list, the orders renumbered when the window opens, the
// order of an added account, the frequencies in percent, and the removals, mirrored in the dossier's web copy
// while it is connected. The usage counters of an entry are vat/InformationsTVA.h's. Codes reach SQL as
// literals. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

// The reference account CompteHT, an existing account not yet in the list of Compte, added with frequency 0
// and order 1; true when added.
bool InsererCompteReferenceHT(const std::string& Compte, const std::string& CompteHT);
// The sum of the frequencies of the account's list.
int32_t SommeFrequencesHT(const std::string& Compte);
// The list's orders 1, 2, 3 ... by frequency descending (Auto) or by the present order, then by account.
void RenumeroterOrdresHT(const std::string& Compte, bool Auto);
// The order of an account added: one more than the largest, 1 for an empty list, at least 2 otherwise.
int32_t OrdreAjoutHT(const std::string& Compte);
// Adds CompteHT at the end of the list (frequency 0); false when it is there already.
bool AjouterCompteHT(const std::string& Compte, const std::string& CompteHT);
// The frequency in percent of the sum, with four decimals; 0 when the sum is below 1.
Currency PourcentageFrequenceHT(int32_t Frequence, int32_t Somme);
// The row (Compte, CompteHT) deleted from the web copy while it is connected.
void SupprimerCompteHTWeb(const std::string& Compte, const std::string& CompteHT);
// COMPTE.CPT_COMPTE_REF of the account emptied (the reference account removed from the list).
void OublierCompteReferenceHT(const std::string& Compte);
// Every row of the account deleted, in the web copy too while it is connected.
void ReinitialiserComptesHT(const std::string& Compte);

}  // namespace kel
