// The temporary relief of the CET (the 2010 taxes against the theoretical business tax of 2010): its eligibility
// test, the relief and its text, the rate of an imposition year, the amount and share of a year, and which year
// columns the print shows with their periods.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

// The amounts of the row of CET_DEGREV_TEMP.
struct TDonneesDegrevTemp {
  Currency CFE, CVAE, Degrevement, PlafondVA, IFER;           // CDT_CFE, CDT_CVAE, CDT_DEGREVEMENT, CDT_PLAFOND_VA, CDT_IFER
  Currency TP, Ajustement, PlafondTPVA, CotisMiniTP, CredImpTP;  // CDT_TP, CDT_AJUSTEMENT, CDT_PLAFOND_TPVA, CDT_COTIS_MINI_TP, CDT_CRED_IMP_TP
};

struct TCalculDegrevTemp {
  Currency TotalCET, TotalTP, TotalTaxes, TPMajoree;
  Currency VariationValeur, VariationPourcent;
  std::string ConditionValeur;    // printed when the variation is below 500, else empty
  std::string ConditionPourcent;  // printed when the variation in percent is below 10, else empty
  Currency Montant;               // the relief D
  std::string Ligne;              // the relief line
};
TCalculDegrevTemp CalculerDegrevTemp(const TDonneesDegrevTemp& D);

// 100 for 2010, 75 for 2011, 50 for 2012, 25 for 2013, else 0.
Currency TauxDegrevTemp(int32_t Annee);
// The relief of an imposition year: D at its rate, D whole when the rate is 0.
Currency MontantAnneeDegrevTemp(Currency Degrevement, int32_t Annee);

struct TColonnesDegrevTemp {
  bool N = false, N_1 = false;
  std::string PeriodeN, PeriodeN_1;  // "dd/mm/yyyy au dd/mm/yyyy"
};
// The year columns printed for an exercise from Debut to Fin revised on Revision.
TColonnesDegrevTemp ColonnesDegrevTemp(TDateTime Debut, TDateTime Fin, TDateTime Revision);

}  // namespace kel
