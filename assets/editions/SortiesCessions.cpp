// The disposals statement's figures (see SortiesCessions.h).
#include "assets/editions/SortiesCessions.h"

#include <algorithm>
#include <cmath>

#include "assets/engine/CalculImmo.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELFormater.h"
#include "foundation/log/EGestion.h"

namespace kel {

namespace {

// Works out one disposal under one plan. CalculerSortiePlan finds the disposal by its number,
// drops it when it lies outside the period, then derives gross value, depreciation, net book
// value, gain or loss and long-term base in that order, as later figures use earlier ones.
// RepartirPlusMoinsValue then splits the result, asking DetentionCourte for the holding period.
// Nothing is kept between calls.
Currency Arrondi(Currency C) { return KELFormater::ArrondiMonnetaire(C); }
Currency Signe(int32_t S, Currency C) { return S < 0 ? -C : C; }
Currency Cur(double D) { return Currency::DepuisDouble(D); }

}  // namespace

bool DetentionCourte(TDateTime Acquisition, TDateTime Cession) {
  // 719 counted days are still short, 720 are not.
  return KELDateHeure::NbJours(Acquisition, Cession) / 360.0 < 2;
}

TPartsPlusMoinsValue RepartirPlusMoinsValue(const TLigneCession& Ligne, Currency N, Currency L, Currency G,
                                            bool ImpotRevenu) {
  TPartsPlusMoinsValue p;
  const int32_t s = Ligne.ImNeg ? -1 : 1;
  // A zero difference counts as a gain; the sign turns the test round for a negative asset.
  const bool plusValue = Signe(s, Arrondi(Ligne.CeValVent - N)) >= Currency();
  if (!ImpotRevenu) {
    (plusValue ? p.PVCT : p.MVCT) = G;
    return p;
  }
  const bool courte = DetentionCourte(Ligne.ImDate, Ligne.CeDate);
  const bool amortissable = Ligne.EcoMode != "N";
  if (plusValue) {
    if (courte) {
      p.PVCT = G;
    } else if (amortissable) {
      // With G 1000 and L 300, 700 go to the short term and 300 to the long one.
      p.PVCT = G - L;
      p.PVLT = L;
    } else {
      p.PVLT = G;
    }
  } else if (amortissable || courte) {
    p.MVCT = G;
  } else {
    p.MVLT = G;
  }
  return p;
}

TSortieCalculee CalculerSortiePlan(const TLigneCession& Ligne, const TEnregImmo& P, bool Fiscal, bool ImpotRevenu,
                                   TDateTime DebutExercice, TDateTime DateArrete) {
  TSortieCalculee r;
  const TSortie* d = nullptr;
  for (int32_t i = 0; i < P.Sorties.Count(); ++i)
    if (P.Sorties[i].NumSortie == Ligne.CeNum) {
      d = &P.Sorties[i];
      break;
    }
  // Times of day are dropped, so a disposal at any hour of the stop date is kept.
  const TDateTime date = std::floor(Ligne.CeDate);
  if (d == nullptr || date < std::floor(DebutExercice) || date > std::floor(DateArrete)) return r;
  if (P.DateEntree > d->DateSortie)
    throw EGestion("La date de cession ne peut-être antérieure à la date d'immobilisation, (immobilisation n° \"" +
                   Ligne.ImNum + "\"");
  r.Retenue = true;
  const int32_t s = Ligne.ImNeg ? -1 : 1;
  const char mode = P.Mode.empty() ? ' ' : P.Mode[0];
  r.V = Cur(d->ValeurCedee);
  const Currency f = Ligne.CeValVent;
  // A disposal of the whole quantity takes the plan's first allowance of the exercise instead of its own.
  const Currency X = Cur(Ligne.ImQte - Ligne.CeDejCed) == Currency() ? Currency() : Arrondi(d->AmortPrat);
  const Currency K = mode == 'M' || mode == 'N' || P.Sorties.Count() == 0 ? Currency() : P.Sorties[0].AmortPrat;
  const Currency D = d->AmortPratDebEx != Currency() ? d->AmortPratDebEx : P.PartAmpraDebEx;
  // Capped at the gross value: with V 1000, X 300 and D 800 the result is 1000, not 1100.
  r.A = std::min(Arrondi(r.V), (X != Currency() ? X : K) + D);
  // A zero here may mean fully depreciated, so gross value and depreciation are compared before
  // falling back on the plan's VNC.
  if (d->VNCSortie != Currency())
    r.N = Signe(s, d->VNCSortie);
  else if (r.V == d->AmortPratDebEx + d->AmortPrat)
    r.N = Currency();
  else
    r.N = P.VNC;
  r.VNCSortieNonNulle = d->VNCSortie != Currency();
  r.E = Fiscal ? Signe(s, Arrondi(r.V)) : Signe(s, r.V);
  if (mode != 'N') {
    r.G = Signe(s, Arrondi(f - r.N));
  } else {
    r.G = Signe(s, Arrondi(f - r.E));
    r.N = r.E;
  }
  r.G = Arrondi(r.G);
  if (!Fiscal) {
    r.L = d->AmortissementEcoPratiquer ? r.G - d->AmortPratDebEx : r.G - Arrondi(d->AmortPratDebEx + K);
  } else {
    // The depreciation follows the quantity: 1000 for 10 units gives 200 for 2. A zero quantity
    // gives zero rather than a division by zero.
    const Currency part =
        Ligne.ImQte != 0 ? Cur(Ligne.FisAmpra.EnDouble() * Ligne.CeDejCed / Ligne.ImQte) : Currency();
    r.L = r.G - Arrondi(part + K);
  }
  // A gain of 200 against 500 of depreciation gives -300, brought to 0, so a depreciable asset's
  // gain stays wholly short term.
  if (r.L < Currency()) r.L = Currency();
  r.Parts = RepartirPlusMoinsValue(Ligne, r.N, r.L, r.G, ImpotRevenu);
  return r;
}

std::string LibelleTypeSortie(const std::string& Type) {
  switch (Type.empty() ? ' ' : Type[0]) {
    case 'V': return "Vente";
    case 'M': return "Mise au rebut";
    case 'R': return "Retour patr. privé";
    default: return "Indéfini";
  }
}

TDateTime BorneAcquisitionCessions() { return DateRevision() > 0 ? DateRevision() : FinExercice(); }

}  // namespace kel
