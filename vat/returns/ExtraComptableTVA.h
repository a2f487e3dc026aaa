// The VAT extra-accounting values of the year-end VAT reconciliation: the collected and the deductible VAT
// booked up to the revision date, stored beside the accounts (EXTRA_COMPTABLE) under the codes of the matching
// boxes of the annual tax forms of the dossier's reference chart and tax regime, through the year-end
// assistants' entry generator (assistant 14, the VAT reconciliation), previewed or generated. Also the routine
// that writes one extra-accounting value of the year directly. Main thread; database errors pass on.
#pragma once

#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

// The year-end assistant of the VAT reconciliation.
inline constexpr int32_t CodeORIRapprochementTVA = 14;

// The month key of the values: the revision date's month, 0 when it is the month of the exercise end (the
// values of the exercise's last month are those of the year).
int32_t MoisExtraComptableRapprochement();

// The collected and deductible VAT booked up to the revision date (journals other than the opening ones,
// entries whose reference does not begin with "ORI_RTVA_DECL").
struct TTVAComptabilisee {
  Currency Collectee;
  Currency Deductible;
};
TTVAComptabilisee CalculerTVAComptabilisee();
// The same per account (its label from the chart), in account order: credit minus debit on the collected
// accounts, debit minus credit on the deductible ones.
struct TTVAComptabiliseeCompte {
  std::string Compte, Intitule;
  Currency Montant;
};
std::vector<TTVAComptabiliseeCompte> DetailTVAComptabilisee(bool Collectee);

// The codes of the two values for the dossier's reference chart and tax regime; false for a combination
// without values.
bool CodesExtraComptableTVA(std::string& CodeCollectee, std::string& CodeDeductible);

// Writes or adds to the value of month index 0 of the code (see the .cpp for the rules).
void EcrireExtraComptable(const std::string& Code, const std::string& Libelle, bool ArticleMontant, bool Raz,
                          Currency Montant);

// Shows the preview of the two values of the dossier's regime / under the codes given.
void CreerExtraComptableTVA();
void PrevisualiserExtraComptableTVA(const std::string& CodeCollectee, const std::string& CodeDeductible);
// Stores them; true when the generation took place. Both totals at 0 give false, and the marks of assistant 14
// for the period of the revision date are cleared.
bool GenererExtraComptableTVARegime();
bool GenererExtraComptableTVA(const std::string& CodeCollectee, const std::string& CodeDeductible);

}  // namespace kel
