// The value-added cap of the CET: the value added retained (limited to 80 % of the turnover, 85 % above 7,600,000),
// brought back to 12 months, the rate column of CET_PARAM by tax year, the relief with its texts (the minimum
// contribution and the total CFE as limits), the part of the exercise, and the reduction justifications stored in the
// memo columns of CET_PLAF_VA (label, tab, amount, the lines joined by tabs).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

// VA, or the limit of the turnover (80 % up to 7,600,000, 85 % above, rounded to the currency unit) when lower.
Currency ValeurAjouteeRetenuePlafondVA(Currency CA, Currency VA);
// VA over Mois months brought back to 12; 0 for 0 months.
Currency ValeurAjouteeDouzeMoisPlafondVA(Currency VA, int32_t Mois);
// The CET_PARAM column of the cap rate of tax year Annee: "CET_TAUX_PLAF" before 2021, "CET_TAUX_PLAF_DEPUIS_2021"
// for 2021 and 2022, "CET_TAUX_PLAF_DEPUIS_<year>" up to 2029, "CET_TAUX_PLAF_DEPUIS_2030" after.
std::string ColonneTauxPlafondVA(int32_t Annee);

struct TDegrevementPlafondVA {
  Currency Montant;             // the relief
  std::string LibelleGlobal;    // "Montant du dégrèvement : ..."
  bool CotisationMiniVisible = false;
  std::string LibelleCotisMini; // "Montant maximum du dégrèvement : ...", when the cap is not above the minimum
};
// The relief of a total CET against its cap, the minimum contribution and the total CFE. Recap: the print's texts
// (two blanks after the captions, no colon).
TDegrevementPlafondVA DegrevementPlafondVA(Currency TotalCET, Currency Plafond, Currency CotisationMini, Currency TotalCFE,
                                           bool Recap = false);
// The part of the relief for Mois months of 12, rounded half away from zero to the cent.
Currency PartExercicePlafondVA(Currency Degrevement, int32_t Mois);

struct TJustificationCET {
  std::string Libelle;
  std::string Montant;  // as stored; counts 0 when it is no number
};
// The lines of a memo (a trailing NUL ignored); an odd last item is a line with an empty amount.
std::vector<TJustificationCET> LireJustificationsCET(const std::string& Texte);
// The memo of the lines, amounts written as local floats ("100,5").
std::string EcrireJustificationsCET(const std::vector<std::pair<std::string, Currency>>& Lignes);
// The amount of a line: 0 when it is no number.
Currency MontantJustificationCET(const TJustificationCET& Ligne);
// The total of every row's Colonne of CET_PLAF_VA.
Currency TotalJustificationsPlafondVA(const std::string& Colonne);
// The lines stored in Colonne of the first row of CET_PLAF_VA, the rows beyond it deleted (a row created when none).
void EnregistrerJustificationsPlafondVA(const std::string& Colonne, const std::vector<std::pair<std::string, Currency>>& Lignes);

// One year asked of the cap entries: relief ("Dégrèv.") or provision, its accounts, its caption and its part.
struct TAnneeEcriturePlafondVA {
  bool Demandee = false;
  bool Degrevement = true;
  std::string CompteDebit, CompteCredit, Annee;
  Currency Part;
};
struct TLigneEcriturePlafondVA {
  std::string Compte, Libelle;
  Currency Debit, Credit;
  bool Annexe = false;  // the product-to-receive annex record of the CET, of the line's amount
};
struct TPieceEcriturePlafondVA {
  bool Extourne = false;
  std::vector<TLigneEcriturePlafondVA> Lignes;
};
struct TPlanEcrituresPlafondVA {
  std::vector<TPieceEcriturePlafondVA> Ecritures;
  Currency TotalClasse7;  // the parts booked on a "447" debit against a class-7 credit, for the XG line
};
// The label of a year: "Dégrèv. CFE " or "Provision CFE ", the caption, " plafond VA".
std::string LibelleEcriturePlafondVA(bool Degrevement, const std::string& Annee);
// The entries of the years N-1 and N: each part rounded to a whole amount (a year whose rounded part is 0 gives
// nothing); both debit accounts "447": one entry without reversal; neither: one entry with reversal; else one entry
// per year, reversed unless its debit account is a "447" one. A non-"447" debit line carries the annex record.
TPlanEcrituresPlafondVA PlanEcrituresPlafondVA(const TAnneeEcriturePlafondVA& N_1, const TAnneeEcriturePlafondVA& N);

}  // namespace kel
