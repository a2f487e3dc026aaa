// The corporate income tax of an exercise, without windows: the row of CALCUL_IMPOT (the firm's in the firm's
// revision base, the dossier's in the dossier's), its accounts read from the dossier with the firm's as default,
// the five tax rows (row 1 at a particular rate, the reduced rate, rates 3 and 4 of the scale, the long-term
// capital gains), the gross tax, the social contribution after its allowance, and the two warnings the window
// shows. An amount may be empty: MontantNonRenseigne, distinct from zero. Main thread.
#pragma once

#include <optional>
#include <string>

#include "accounting/ValeursRevision.h"
#include "foundation/KELTypes.h"
#include "yearend/corporatetax/AcomptesIS.h"

namespace kel {

inline constexpr const char* kAliasRevisionDossierIS = "DB_D_REVISION";
inline constexpr const char* kAliasRevisionCabinetIS = "DB_C_REVISION";
// Turnover from which an exemption from the social contribution is flagged.
inline constexpr int64_t SeuilExonerationContributionIS = 7630000;

// Appends the empty first row of CALCUL_IMPOT of the base (alias) when the table holds none.
void CreerLigneCalculImpot(const std::string& Alias = kAliasRevisionDossierIS);

// A column of the dossier's first row: a number (empty or missing: MontantNonRenseigne for LireMontantIS,
// 0 for LireTauxIS), an option, a date (0 when empty).
Currency LireMontantIS(const std::string& Colonne);
double LireTauxIS(const std::string& Colonne);
bool LireOptionIS(const std::string& Colonne);
TDateTime LireDateIS(const std::string& Colonne);
// Sets columns of the dossier's row (the row created first): "COL = value" pairs joined by ", ", the values
// already SQL literals.
void EcrireColonnesIS(const std::string& Affectations);
std::string LitteralMontantIS(Currency Montant);  // NULL for an empty amount

// Account column Colonne (CPT_IS, CPT_SUPP_IS, ...) of the dossier's row, else (empty after trimming) of the
// firm's, padded with "0" to the dossier's account length; empty when both are empty.
std::string CompteCalculImpot(const std::string& Colonne);

// Amount of a tax row: 0 when the rate or the base is 0, empty when the base is; otherwise
// round(round(base) x rate / 100), whole euros with halves away from zero.
Currency MontantLigneIS(Currency Base, double Taux);
// The sum of the amounts that are not empty, each first rounded to the euro; empty when all are.
Currency SommeMontantsIS(std::initializer_list<Currency> Montants);

// What the computation reads: the fiscal result and the bases and rates of the rows (empty bases allowed).
struct TDonneesIS {
  Currency Resultat;
  Currency Base1 = MontantNonRenseigne;
  double Taux1 = 0;
  Currency Base2 = MontantNonRenseigne;
  double Taux2 = 0;
  double Taux3 = 0, Taux4 = 0;
  Currency BaseLongTerme = MontantNonRenseigne;
  double TauxLongTerme = 0;
  Currency Abattement = MontantNonRenseigne;
  double TauxContribution = 0;
  bool Exoneration = false;
  Currency ChiffreAffaires = MontantNonRenseigne;
  // The bases of rows 3 and 4 as stored; when absent they are split from the result.
  std::optional<Currency> Base3, Base4;
};

// What it gives: the bases of rows 3 and 4, the five amounts, the gross tax, the contribution.
struct TResultatIS {
  Currency Base3, Base4;
  Currency Montant1, Montant2, Montant3, Montant4, MontantLongTerme;
  Currency Total = MontantNonRenseigne;  // "Total IS Brut"
  Currency BaseApresAbattement;          // "Assiette après abattement"
  Currency Contribution;                 // rounded to the cent
  bool TotalNegatif = false;             // "Le total IS brut est négatif": no entry
  bool AlerteExoneration = false;        // exemption claimed at or above the threshold
};

// The period end of the computation: the exercise end when the revision date lies after it, otherwise the
// revision date.
TDateTime FinPeriodeIS();
// The dossier's reduced-rate ceiling: that of the period end, prorated from the exercise start to it.
Currency PlafondTauxReduitDossier();

// The contribution: base after allowance A = T - allowance (0 when the allowance is at least T), then
// A x rate / 100 rounded to the cent.
void ContributionSocialeIS(Currency Total, Currency Abattement, double Taux, Currency& Base, Currency& Contribution);

// The whole computation under the scale in force: bases 3 and 4 from the split of the result (stored in
// CALC_BASE3 and CALC_BASE4 of the dossier's row), the rows, the total and the contribution.
TResultatIS CalculerIS(const TDonneesIS& Donnees);
TResultatIS CalculerIS(const TDonneesIS& Donnees, TBaremeCalculIS Bareme);
// Stores the bases of rows 3 and 4 of a computation in the dossier's row.
void EnregistrerBasesIS(const TResultatIS& Resultat);

// The display of a rate: a fractional part of 0,33 (to the hundredth) shows as the integer part and " 1/3".
std::string AfficherTauxIS(double Taux);
// 33,33 typed (times 100, truncated, 3333) stands for one third.
double TauxSaisiIS(double Taux);

// The dossier's rows of the window read into the computation's input (result and turnover given).
TDonneesIS LireDonneesIS(Currency Resultat, Currency ChiffreAffaires);

}  // namespace kel
