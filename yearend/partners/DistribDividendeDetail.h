// The rules of the dividend distribution window (DIVIDENDE and LIGNE_DIVIDENDE of the dossier's accounting base)
// that the result allocation relies on: the distribution of a decision date found or created with its amount, the
// total attributed to the lines, and the checks of the decision and payment dates. Main thread, dossier open.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

// DIV_CODE of the distribution decided on DateDecision, its DIV_MONTANT set to MontantDistrib; without one, a
// distribution appended (next code) decided and with its interest date on DateDecision, that amount and, when the
// extra-accounting value "SNBACTIONS" (month 0) exists, that number of shares.
int32_t CodeDistributionDividende(TDateTime DateDecision, Currency MontantDistrib);
// "Total attribué ": over the lines of the distribution not forced to zero, the amount entered, or the computed
// one (amount / shares × the line's shares) when the entry is 0.
Currency TotalAttribueDistribution(int32_t DivCode);
// The payment dates ("dd/mm/yyyy") of every distribution, each once, sorted.
std::vector<std::string> DatesPaiementDistributions();
// Leaving the payment date: "" when accepted; else the warning, the previous date being put back by the caller.
std::string ControlerDatePaiementDistribution(const std::string& Texte, const std::string& AvantModif,
                                              const std::vector<std::string>& DatesPaiement);
// Leaving the decision date: the payment date the window then shows (the decision date when the payment date is
// empty and no distribution is paid on the decision date); Message receives "La date de décision doit être
// renseignée !" for an empty decision date.
std::string DatePaiementApresDecision(const std::string& Decision, const std::string& Paiement,
                                      const std::vector<std::string>& DatesPaiement, std::string& Message);

}  // namespace kel
