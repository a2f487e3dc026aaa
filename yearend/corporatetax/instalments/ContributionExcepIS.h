// The exceptional contributions of corporate tax, without windows: the large-company rate from the turnover, the
// amount of a base at a rate, the inputs kept in the dossier's IS_BDX (CGE_ large companies, CTM_ maritime
// transport), the maritime rate of the firm, and the extra-accounting values the tax forms read. Amounts are
// Currency: turnovers and bases of billions of euros are the rule here. Main thread.
#pragma once

#include "foundation/KELTypes.h"

namespace kel {

// The rate in percent (4 decimals) of the large-company contribution for a turnover (whole euros).
double TauxContributionGrandesEntreprises(Currency ChiffreAffaires);
// Base (whole euros) × rate / 100, whole euros.
Currency MontantContributionExcep(Currency Base, double Taux);
// The firm's maritime-transport rate (CALC_TX_CONTRIB_EXCEP_TM), 0 without it.
double TauxContributionTransportMaritime();

struct TContributionsExcep {
  Currency CAGE, BaseGE, CATM, BaseTM;
  double TauxGE = 0, TauxTM = 0;
};
// The stored turnovers and bases (missing keys read 0), the large-company rate from its turnover, the firm's
// maritime rate.
TContributionsExcep LireContributionsExcep();
// Writes the six keys (appended when missing) and the five extra-accounting values, under the "M" codes when
// Groupe (the computation of an integrated group's parent).
void EcrireContributionsExcep(const TContributionsExcep& C, bool Groupe);

}  // namespace kel
