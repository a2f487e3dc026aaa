// The rules of the manual depreciation plans (IMMO_MANUELLES, fiscal IMMO_MANUELLES_FIS): the kind of plan,
// what is left to spread, the years that can be added or typed into, the units derived from an allowance, and
// the rows written.
//
// Guarantees: a year is refused unless it is four digits between 1900 and 2500 not yet in the plan; rows of
// years before the current one can be typed into only with "Saisie de l'antériorité". Values reach SQL as
// parameters. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "assets/engine/U_UtilsImmo.h"
#include "assets/maintenance/OutilsMaintenance.h"
#include "foundation/KELTypes.h"

namespace kel {

// What the plan window reads of the asset, for one side.
struct TImmoPlan {
  std::string ImNum;
  TTypeUO Mode = tuoAutres;
  Currency Base, Ampra, Deprec, PratUO, TotalUO, Duree, AnnuelUO;
  bool Duplication = false;
};

// EGestion "Immobilisation "%s" non trouvée !" for an asset not stored.
TImmoPlan LireImmoPlan(const std::string& ImNum, TFisEco FisEco);

struct TTotauxPlan {
  Currency Dotations, Unites;
  Currency ResteUnites, ResteBase;
};

// The totals from the current year on (AnneeEnCours: the year of the exercise end).
TTotauxPlan CalculerTotauxPlan(const TImmoPlan& Immo, TFisEco FisEco, int32_t AnneeEnCours);

// The year proposed by "Ajouter": after the last year of the plan, or the year of the exercise end.
int32_t AnneeProposee(const std::string& ImNum, TFisEco FisEco);
// The year typed, or 0 after the warning that refuses it.
int32_t ControlerAnneePlan(const std::string& Texte, const std::string& ImNum, TFisEco FisEco);
// Appends the year with units and allowance 0 (after ControlerAnneePlan); false when refused.
bool AjouterAnneePlan(const std::string& Texte, const std::string& ImNum, TFisEco FisEco);
// Deletes the last year of the plan; false after "Plan d'amortissement vide !".
bool SupprimerDerniereAnnee(const std::string& ImNum, TFisEco FisEco, bool ToutesAnnees, int32_t AnneeEnCours);

// Whether a row of that year accepts typing.
bool LignePlanModifiable(int32_t Annee, int32_t AnneeEnCours, bool SaisieAnteriorite);

// The units of a year derived from its allowance: allowance / base × total units, to the amount decimals.
Currency UnitesDepuisDotation(Currency Dotation, Currency Base, Currency TotalUO);

// A row posted in the grid: written as typed (annuities, other plans), or in units of production the units
// (derived from the allowance when DotationSaisie) and the plan rebuilt from that year.
void EnregistrerLignePlan(const TImmoPlan& Immo, TFisEco FisEco, int32_t Annee, Currency Unites, Currency Dotation,
                          bool DotationSaisie);

// "Calculer": with rows already there, asks first ("Opération abandonnée !" on No); then the plan rebuilt from
// the asset's computed depreciation. False when abandoned.
bool CalculerPlan(const std::string& ImNum, TFisEco FisEco, const TQuestion& Question);

// Closing: true when the window may close (asked when something is left to spread).
bool FermeturePlanPossible(const TTotauxPlan& Totaux, const TQuestion& Question);

}  // namespace kel
