// The value-added cap of the CET on the dossier's data: which tax years the exercise shows (one tab of year N or of
// year N-1, or both), the inputs of a year stored in the single row of CET_PLAF_VA (months, minimum contribution,
// accounts, the default accounts of CET_PARAM), and the cap of a year recomputed from CET_ETABLISSEMENT, CET_CVAE,
// the justifications and CET_PARAM, as the frame, the print and the entries show and book it; the relief's title.
//
// Year N is the "_N" columns (with the "N1" columns of CET_CVAE), year N-1 the "_N_1" columns (with the "N2" ones).
// Main thread (the open dossier's databases); values reach SQL as bound parameters, column names come from here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "yearend/cet/PlafondVACET.h"

namespace kel {

// The tax years shown: only N-1, only N, both.
enum TCET_PLAFOND_VA { TPV_N_1, TPV_N, TPV_LesDeux };

struct TOngletsPlafondVA {
  bool Aucun = false;                // an exercise ending before it starts: no tab
  TCET_PLAFOND_VA Mode = TPV_N;
  std::vector<std::string> Onglets;  // the tab captions (years)
  int Selection = 0;                 // the tab selected
  int ColonneMasquer = 0;            // for the establishments' window: 3 (N), 4 (N-1), 0 (two tabs)
};
// The tabs of an exercise Debut-Fin revised on Revision: one year (start and end in the same year): N; the end the
// year after the revision: N-1; else both, the end year minus 1 then the revision's year, the second selected.
TOngletsPlafondVA OngletsPlafondVA(TDateTime Debut, TDateTime Fin, TDateTime Revision);
TOngletsPlafondVA OngletsDossierPlafondVA();

// Whether tab Onglet of Mode is year N (the "_N" columns).
bool OngletAnneeNPlafondVA(TCET_PLAFOND_VA Mode, int Onglet);
// The column of CET_PLAF_VA of a year: Racine "CPV_PRORATA" and year N give "CPV_PRORATA_N".
std::string ColonnePlafondVA(const std::string& Racine, bool AnneeN);

// The inputs of a year in the first row of CET_PLAF_VA (0 and empty without row); months never entered (null) are
// 12, the edits' default.
struct TSaisiesPlafondVA {
  int32_t MoisExercice = 0;  // CPV_PRORATA
  int32_t MoisVA = 0;        // CPV_VA_PRO
  Currency CotisationMini;   // CPV_COTIS_MINI
  std::string CompteCredit, CompteDebit;
};
TSaisiesPlafondVA LireSaisiesPlafondVA(bool AnneeN);
// The months of a year stored (the row created with 12 months of N when the table has none).
void EcrireMoisPlafondVA(bool AnneeN, int32_t MoisExercice, int32_t MoisVA);
void EcrireCotisationMiniPlafondVA(bool AnneeN, Currency Montant);
void EcrireComptePlafondVA(bool AnneeN, bool Credit, const std::string& Compte);
// The default accounts: the CET charge account (CET_PARAM_IMPOT_TP) for the credit, the receivable account
// (CET_PARAM_PROD_RECEV) for the debit, padded with zeros.
std::string CompteParDefautPlafondVA(bool Credit);
// The account stored for a year, else the default one, which is then stored.
std::string ComptePlafondVA(bool AnneeN, bool Credit);
// The roots of CET_PARAM the account chooser filters on: the credit's CET_PARAM_DEGREV_IMPOT, CET_PARAM_PROD_DIV,
// CET_PARAM_IMPOT_TP; the debit's CET_PARAM_PROD_RECEV, CET_PARAM_AUTRE_IMPOT_ASSIMIL (the empty ones left out).
std::vector<std::string> RacinesComptesPlafondVA(bool Credit);

// The cap of one year.
struct TCalculPlafondVA {
  Currency CFE, ReducCFE, TotalCFE, CVAE, ReducCVAE, TotalCVAE, TotalCET;
  bool VAConnue = false;  // CET_CVAE has a row
  Currency VA, VADouzeMois;
  Currency Taux;          // percent, four decimals
  Currency Plafond;
  TDegrevementPlafondVA Degrevement;
};
// Annee: the tax year (for the rate); MoisVA: the months of the value added; VASansLigne: the value added taken when
// CET_CVAE has no row. Recap: the print's texts.
TCalculPlafondVA CalculerPlafondVA(bool AnneeN, int32_t Annee, int32_t MoisVA, Currency CotisationMini,
                                   Currency VASansLigne = Currency(), bool Recap = false);

// The title of the relief of tab Onglet: "Dégrèvement " and the revision's year when the revision date is 31
// December, else "Provision ", that year, " du " start " au " revision date; the start is the exercise start, 1
// January of the end year for the second of two tabs; the first of two tabs is "Dégrèvement " and the end year
// minus 1.
std::string TitreDegrevementPlafondVA(TCET_PLAFOND_VA Mode, int Onglet, TDateTime Debut, TDateTime Fin, TDateTime Revision);
// Whether the months of the exercise apply (all but the first of two tabs).
bool MoisExerciceVisiblesPlafondVA(TCET_PLAFOND_VA Mode, int Onglet);

// The part of a year booked when both years are shown, from the stored data alone: the relief × the stored months
// of the exercise / 12 (N-1 included), 0 when there is no relief; its accounts from CET_PLAF_VA.
struct TPartStockeePlafondVA {
  Currency Part;
  std::string CompteDebit, CompteCredit;
};
TPartStockeePlafondVA CalculPartDegrevementCET(bool AnneeN, int32_t Annee);

}  // namespace kel
