// What the entry engine and the importers read of the open dossier besides its exercise dates: journals,
// account labels and classes, supervised entry, the last validation date, currency conversion and rates.
// Every function reads the accounting data module's tables of the open dossier.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

// JNL_NATURE of the journal, -1 when the journal does not exist (5 is "Op. diverses (Situ/Inv)").
int32_t NatureJournal(const std::string& Journal);
// JNL_TYPE of the journal, empty when it does not exist.
std::string TypeJournal(const std::string& Journal);
// JNL_LIB of the journal, empty when it does not exist.
std::string LibelleJournal(const std::string& Journal);
// JNL_MON of the journal, "E" when it does not exist.
std::string MonnaieJournal(const std::string& Journal);
// JNL_DER_PIECE of the journal as stored now (the journal table is refreshed from the database first, since
// another user may have numbered a piece since); empty when the journal does not exist.
std::string DernierePieceJournal(const std::string& Journal);
// The account's label from COMPTE, else from COLLECTIF; empty when in neither (language 0: CPT_LIB).
std::string LibelleCompte(const std::string& Compte, int32_t Langue = 0);

// Account classes: 1 to 5, 6, 7, and accounts starting with 445.
bool EstCompteBilan(const std::string& Compte);
bool EstCompteCharge(const std::string& Compte);
bool EstCompteProduit(const std::string& Compte);
bool EstCompteTVA(const std::string& Compte);

// Supervised entry (PAR_SAISIE_SUPERV "O", "C" takes the firm's value).
bool SaisieSuperviseeActive();
// Latest ECR_DATE_VAL of the dossier, 0 when none.
TDateTime DerniereDateValidation();

// The amount converted from one currency to another: 0 stays 0, equal currencies leave it unchanged,
// otherwise by the rate, or by the day's parity when the rate is 0.
Currency ConvertirDevise(char MonnaieCible, char MonnaieSource, double Taux, Currency Montant, TDateTime LaDate);
// Rate of the currency in PARITES_JOUR at the date (that exact day, or the nearest earlier day when not
// exact); the divisor column when the dossier's rates are divisors. 0 when none.
double TauxParite(const std::string& Monnaie, bool Exact, TDateTime LaDate);

}  // namespace kel
