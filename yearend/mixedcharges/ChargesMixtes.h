// The mixed charges assistant without windows: the amounts of one mixed charge (a quantity at a unit price, or a
// percentage of a charge account's balance or of a forced base, and its VAT), the origin balances at the revision
// date, and the entry "ORI_RCHM" that takes the selected charges back to the owner's account. Only the rows of the
// period the revision date lies in (TC_NP1) are seen. Main thread.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/KELTypes.h"

namespace kel {

// One row of TRANSFERT_CHARGE as the amounts need it.
struct TChargeMixte {
  std::string Lib, CptCre, CptOri;
  int32_t TypeCalcul = 1;  // 0 quantity x unit price, 1 percentage of a base
  double Qte = 0, PU = 0, MtForce = 0, Pourcentage = 0, TxTVA = 0, MtTVAForce = 0;
};

// The balance of each account (debit minus credit) up to the revision date, the assistant's own entries left out;
// in N+1 mode from the day after the exercise end only.
std::map<std::string, Currency> SoldesOrigineChargesMixtes();
Currency MontantHTChargeMixte(const TChargeMixte& C, const std::map<std::string, Currency>& Soldes);
Currency MontantTVAChargeMixte(const TChargeMixte& C, Currency HT);

// The revision date and journal are set; otherwise Message holds why.
bool VerificationPourGenerationAutomatique(std::string& Message);

// The entry of the selected rows. Ecriture false: the reconciliation instead. GenAuto: no message box and no
// preview, the result returned, or null with Message set when there is nothing to generate. Transfert, when
// given, tells whether the generator reported the entry transferred.
std::unique_ptr<TORIGenRetour> GenererEcritureChargesMixtes(bool Ecriture, bool GenAuto, bool SaisieAnaAuto, std::string& Message,
                                                            bool* Transfert = nullptr);

}  // namespace kel
