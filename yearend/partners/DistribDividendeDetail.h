// The rules of the dividend distribution window (DIVIDENDE and LIGNE_DIVIDENDE of the dossier's accounting base)
// that the result allocation relies on: the distribution of a decision date found or created with its amount, the
// total attributed to the lines, and the checks of the decision and payment dates. Main thread, dossier open.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "yearend/partners/CalculDividendeSSI.h"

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

// ---- The window's lines.
// One line of a distribution as the window shows it, its beneficiary found among the partners and usufructuaries
// (Trouve false: name and shares empty, "Base SIE" and "TRS %" 0).
struct TLigneDistribAffichee {
  int32_t LdCode = 0, AssCode = 0, UsuCode = 0;
  bool Trouve = false;
  std::string NomRs;
  double NbParts = 0, LdNbPart = 0;
  Currency MontantCalc, MtSaisi, IccCalc, IccSaisi, RsiCalc, RsiSaisi, Montant2777, Taux;
  bool MtZero = false, IccZero = false, RsiZero = false, ErrCalcRsi = false;
  int32_t InfoRsi = 0;
};
// The lines of distribution DivCode in partner then usufructuary code order.
std::vector<TLigneDistribAffichee> LignesDistributionAffichees(int32_t DivCode);
// "Total parts dans les fiches associés ": a usufructuary line's shares, a partner line's own shares not in usufruct.
double TotalPartsFichesAssocies(int32_t DivCode);
// The lines brought in step, in one write block: the line's shares those of its beneficiary's record; a dividend
// forced to zero keeps no entry; a dividend and an ICC both forced keep no SSI part.
void SynchroniserLignesDistribution(int32_t DivCode);
// Inverts a line's flag (0 the dividend, 1 the ICC, 2 the SSI part forced to zero); the matching entry cleared
// when the flag becomes true.
void InverserForcageLigneDividende(int32_t LdCode, int32_t Quoi);

}  // namespace kel
