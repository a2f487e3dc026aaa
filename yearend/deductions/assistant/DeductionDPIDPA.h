// The farming deductions assistant's computation without windows ("Déduction pour investissement/pour aléas",
// function "RDPI"): the fiscal results of the exercises, the base of the precautionary-savings deduction (DEP),
// its exercise ceiling from the yearly schedule, the majored ceiling of the partnerships (GAEC, EARL), the
// maximum and the deduction retained with its professional-savings figures. What the user decides is kept in the
// N row of DPI_STOCK (DS_INDICE_EXERCICE 0) and the single row of DEP_INFO, both in the dossier's revision base
// (DB_D_REVISION), made when missing.
//
// Guarantees:
//   - a deduction stored (not 0) stays as it is when the ceilings move, even above the new maximum, until it is
//     edited; a stored 0 follows the maximum;
//   - a refused entry changes nothing stored;
//   - a failure of the deduction step (a store that cannot be read or written) is raised to the caller, the
//     figures of that step keeping their previous values (the base and ceilings are those just computed).
// Values reach SQL as parameters. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "dossier/context/ContexteDossier.h"
#include "foundation/KELTypes.h"
#include "yearend/deductions/assistant/ElementsDPIDPA.h"
#include "yearend/deductions/assistant/ParamDPIDPA.h"

namespace kel {

// The thresholds P1 < P2 < P3 < P4 and amounts M1 < M2 < M3 < M4 of the DEP schedule, in whole euros.
struct TBaremeDEP {
  std::array<int64_t, 4> Palier{}, Montant{};
};
// The schedule in force for a period 0 ending that day (the first whose limit is later than it).
TBaremeDEP BaremeDEP(TDateTime FinPeriode0);
// The schedule value of a profit, rounded to the currency's precision, then times Mois / 12 when Mois is not 12.
Currency CalculerMontantAnnuel(const TBaremeDEP& Bareme, Currency Mois, Currency Benefice);
// The same for a number of partners (the two-partner rate of the P2-P3 band only when period 0 ends after
// 01/01/2024).
Currency CalculerMontantAnnuelMajore(const TBaremeDEP& Bareme, int32_t NbAssocies, Currency Mois, Currency Benefice,
                                     TDateTime FinPeriode0);

// The calculation written beside the annual amount ("Calcul du montant annuel"): empty outside P1 .. P4 (the label
// hidden); the majored one ("Calcul montant annuel Plafond majoré") for one or two partners, or M4 times the
// partners at or above P4. "#,###" numbers, "%m" amounts.
std::string TexteCalculMontantAnnuel(const TBaremeDEP& Bareme, Currency Mois, Currency Benefice);
// The hint of the exercise ceiling's annual amount: how the schedule in force gives it ("#,###" numbers).
std::string TexteBaremeMontantAnnuel(const TBaremeDEP& Bareme);
// The hint of the majored annual amount: the schedule band by band and number of partners (the two-partner line of the
// second band only for a period 0 ending on or after 01/01/2024).
std::string TexteBaremeMontantAnnuelMajore(const TBaremeDEP& Bareme, TDateTime FinPeriode0);
std::string TexteCalculMontantAnnuelMajore(const TBaremeDEP& Bareme, int32_t NbAssocies, Currency Mois, Currency Benefice);
// "Valeur la plus faible entre a €, b € et c €" (two amounts or more).
std::string TexteValeurLaPlusFaible(const std::vector<Currency>& Montants);

// One ceiling tab: the result shown, the schedule value, the cumulative value and what is left of it, the
// ceiling and its message (empty when none).
struct TPlafondDEP {
  Currency Resultat, MontantAnnuel, Cumule, Marge, Plafond;
  std::string Message;
};

class TDeductionDPIDPA {
public:
  // The periods (0: start of the exercise to the revision date or the end; 1 .. 4: N-1 .. N-4), the schedule,
  // the legal form, the months of the exercise, the fiscal results, then Recalculer.
  void Preparer();
  // The results of the dossier's tax regime's two groupings ("RN": "RES_FISC_AV", "AGB_XJ"; any other:
  // "AGR_RS_RESFIS_AV", "39CE") over the periods, with the extra-accounting values.
  void CalculerResultats();
  // The base, both ceilings and the deduction, in that order.
  void Recalculer();

  // Result 1 (the base's) and result 2 (the ceilings'): the forced elements' total when the kind has one, else
  // the computed result of N (result 2: less the second grouping's).
  Currency Resultat1();
  Currency Resultat2();

  // Exit of the deduction field: "" when accepted (stored in DEP_INFO and the N row, the savings applied again),
  // else the refusal, nothing stored and the field back to the maximum.
  std::string ModifierDeduction(Currency Valeur);
  // Exit of the savings percentage: "" when accepted, else the refusal (percentage and savings 0). The field's
  // value (0 after a refusal) is stored.
  std::string ModifierPourcentageEpargne(double Pourcentage);
  // The number of partners of the majored ceiling (a single element), then Recalculer.
  void ModifierNbAssocies(int32_t Nombre);
  // The N row's values of the kinds without a code (12 .. 15, 21 .. 26): 0 without an N row.
  Currency ValeurLigneN(TTypeElementDPIDPA Type);
  std::string CommentaireLigneN();
  void ModifierLigneN(TTypeElementDPIDPA Type, double Valeur);
  void ModifierCommentaireLigneN(const std::string& Texte);

  TPeriodes Periodes{};
  std::array<Currency, 4> Resultats{}, ResultatsMoins{};
  TBaremeDEP Bareme;
  std::string FormeJuridique;
  Currency Mois = Currency::DepuisEntier(12);
  TParamDPIDPA Param;
  TElementsDPIDPA Elements;

  // What Recalculer gives.
  Currency Assiette;
  TPlafondDEP PlafondExercice, PlafondMajore;
  bool MajoreEligible = false;
  int32_t NbAssocies = 0, LimiteAssocies = 0;
  Currency Plafond, Maximum, Deduction, Epargne;
  double PourcentageEpargne = 0;

private:
  void CalculerAssiette();
  void CalculerPlafondExercice();
  void CalculerPlafondMajore();
  void CalculerMontantDeduction();
  void EcrireDeduction(Currency Valeur);
};

// The dossier's legal form abbreviation (STATUT.STA_ABRG of its STA_CODE in the commons), empty when none.
std::string LireFormeJuridique();

}  // namespace kel
