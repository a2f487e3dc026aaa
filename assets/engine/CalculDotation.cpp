// The plan calculators (see CalculDotation.h).
#include "assets/engine/CalculDotation.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "assets/engine/OutilsImmoInternes.h"
#include "assets/engine/TauxAmortissement.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"

namespace kel {

using namespace immo;

namespace {

// The message a plan that cannot end carries inside "Erreur sur l'immobilisation ...".
const char* const PlanSansFin = "aucune dotation sur la période du %s au %s, la valeur nette comptable reste de %s";

// Day count on the 30/360 calendar with both ends included: 1 January to 30 June gives 180, and a
// full calendar exercise gives 360, so a whole year's prorata is exactly 1.
int32_t Jours(const TPeriode& P) { return KELDateHeure::NbJours(P.Deb, P.Fin); }

}  // namespace

// ---- The exits ---------------------------------------------------------------------------------------------------

void TListeSorties::VerifierIndex(int32_t Index) const {
  if (Index < 0 || Index >= Count()) throw ERangeError(Format("Index de liste hors limites (%d)", Index));
}

// Base and VNC must already be set on the owning calculator when an exit is added, because the
// opening share is worked out here once and is not refreshed by later setters.
void TListeSorties::Ajouter(TDateTime DateSortie, double ValeurCedee, bool AnneeSortie, TTypeSortie TypeSortie,
                            int32_t NumSortie, bool AmortissementEcoPratiquer) {
  TSortie s;
  s.DateSortie = DateSortie;
  s.ValeurCedee = ValeurCedee;
  s.AnneeSortie = AnneeSortie;
  s.TypeSortie = TypeSortie;
  s.NumSortie = NumSortie;
  s.AmortissementEcoPratiquer = AmortissementEcoPratiquer;
  // With a base of 10000 and a VNC of 4000, 6000 is already depreciated, so an exit of 2500
  // carries 2500 x 6000 / 10000 = 1500. The test on the base also prevents a division by zero.
  if (FCalculDotation != nullptr && FCalculDotation->BaseOrigine() != Currency())
    s.AmortPratDebEx =
        Arrondi(ValeurCedee * (Reel(FCalculDotation->AmortPratique()) / Reel(FCalculDotation->BaseOrigine())));
  FSorties.push_back(s);
}

void TListeSorties::Supprimer(int32_t Index) {
  VerifierIndex(Index);
  FSorties.erase(FSorties.begin() + Index);
}

TSortie TListeSorties::LSorties(int32_t Index) const {
  VerifierIndex(Index);
  return FSorties[static_cast<size_t>(Index)];
}

void TListeSorties::ESorties(int32_t Index, const TSortie& Sortie) {
  VerifierIndex(Index);
  FSorties[static_cast<size_t>(Index)] = Sortie;
}

TSortie& TListeSorties::operator[](int32_t Index) {
  VerifierIndex(Index);
  return FSorties[static_cast<size_t>(Index)];
}

const TSortie& TListeSorties::operator[](int32_t Index) const {
  VerifierIndex(Index);
  return FSorties[static_cast<size_t>(Index)];
}

// Only the records are copied: the destination keeps its own calculator pointer, and the opening
// shares are taken as they stand, not recomputed against that calculator.
void TListeSorties::Copier(TListeSorties& Destination) const {
  if (&Destination == this) return;
  Destination.FSorties = FSorties;
}

// NumSortie, the dates and ValeurCedee stay, so the same exits can go through a new computation
// without amounts piling up on the old ones.
void TListeSorties::RAZVariablesSorties() {
  for (TSortie& s : FSorties) s.AmortPrat = s.AmortPratDebEx = s.VNCSortie = s.AmortRebut = Currency();
}

// ---- The common calculator ------------------------------------------------------------------------------------------

TCalculDotation::TCalculDotation() : FSorties(this) {
  FDateFinAmort = FinExercice();
  FExerciceEnCours = DebutExercice();
}

TCalculDotation::~TCalculDotation() = default;

// The period normally runs from the exercise start to FDateFinAmort, and starts at FDateAmort when
// that date falls inside. With MemeMois, a start date outside this range but in the same month as
// the exercise start is also accepted: an exercise opening on 15 March with FDateAmort on 1 March
// starts on 1 March.
TPeriode TCalculDotation::PremierePeriode(bool MemeMois) const {
  TPeriode p{FExerciceEnCours, FDateFinAmort};
  if (FExerciceEnCours <= FDateAmort && FDateAmort <= FDateFinAmort) {
    p.Deb = FDateAmort;
  } else if (MemeMois) {
    int a1 = 0, m1 = 0, j1 = 0, a2 = 0, m2 = 0, j2 = 0;
    DecodeDate(FDateAmort, a1, m1, j1);
    DecodeDate(FExerciceEnCours, a2, m2, j2);
    if (a1 == a2 && m1 == m2) p.Deb = FDateAmort;
  }
  return p;
}

// Tries three rules in turn: the bounds of an exercise the dossier knows, then a full year
// anchored on FDateFinAmort, then a plain shift by one year.
void TCalculDotation::PeriodeSuivante(TPeriode& P) const {
  const TDateTime lendemain = JourSeul(P.Fin) + 1;
  const int32_t k = IndiceExerciceDate(lendemain);
  if (k >= 1) {
    P = {DebutExerciceNMoins(k), FinExerciceNMoins(k)};
    return;
  }
  // The period ending on FDateFinAmort may be a short first one, so its start cannot simply move
  // by a year. From 1 July to 31 December 2024, the next period is 1 January to 31 December 2025,
  // not one starting on 1 July 2025.
  if (P.Fin == FDateFinAmort) {
    int a = 0, m = 0, j = 0;
    DecodeDate(FDateFinAmort, a, m, j);
    P = {JourSeul(FDateFinAmort) + 1, FinDeMois(a + 1, m)};
    return;
  }
  // A month end must stay a month end: 28 February 2023 is followed by 29 February 2024, which a
  // same-day shift would miss.
  const bool finDeMois = EstFinDeMois(P.Fin);
  int a = 0, m = 0, j = 0;
  DecodeDate(P.Fin, a, m, j);
  P.Deb = MemeJourAnnees(P.Deb, 1);
  P.Fin = finDeMois ? FinDeMois(a + 1, m) : MemeJourAnnees(P.Fin, 1);
}

Currency TCalculDotation::ProrataPeriode(const TPeriode& P, double Montant) {
  return Arrondi(Montant * Jours(P) / 360.0);
}

// Works out what each exit takes from the period's allowance A, computed on the base B0 before
// exits, and returns the sum for exits within the plan. It reads FVNC as the period's opening
// value, so DotationPeriode must call it before lowering FVNC.
Currency TCalculDotation::DotationSortiesPeriode(const TPeriode& P, Currency A, Currency B0) {
  const TDateTime finPlan = DateFinPlan(FDuree, FDateAmortOrigine);
  // The days are measured up to the plan's end when it comes before the period's end, since A is
  // earned only until then.
  const TDateTime limite = std::min(finPlan, P.Fin);
  const bool revisionApres = RevisionApresFinExercice();
  Currency total;
  for (int32_t i = 0; i < FSorties.Count(); ++i) {
    TSortie& s = FSorties[i];
    s.AmortissementEcoPratiquer = false;
    if (s.DateSortie < P.Deb) continue;
    if (s.DateSortie <= limite || !s.AnneeSortie) {
      if (s.AnneeSortie) {
        double cedee = s.ValeurCedee;
        // In an extra-deduction plan the part of the deduction base that leaves.
        if (FSurAmort40Pct) cedee = cedee * FSurAmortTaux / 100.0;
        // With A = 2000, B0 = 10000 and a full-year period, a part of 2500 leaving on 30 June gets
        // 2000 x 2500 / 10000 x 180 / 360 = 250.
        const int32_t joursLimite = KELDateHeure::NbJours(P.Deb, limite);
        Currency part = joursLimite == 0 || B0 == Currency()
                            ? Currency()
                            : Arrondi(Reel(A) * cedee / Reel(B0) * KELDateHeure::NbJours(P.Deb, s.DateSortie) /
                                      joursLimite);
        // An exit cannot take more depreciation than the whole asset still has to bear.
        part = std::min(part, FVNC);
        Currency supplement;
        // A scrapped part must leave fully depreciated, so the rest of its share of the VNC is
        // added. With a VNC of 6000, the part of 2500 out of 10000 owns 1500; after an ordinary
        // share of 250 the supplement is 1250.
        if (s.TypeSortie == tcRebut && !FSurAmort40Pct && part < FVNC && B0 != Currency()) {
          supplement = Arrondi(Reel(FVNC) * s.ValeurCedee / Reel(B0)) - part;
          s.AmortRebut += supplement;
        }
        if (revisionApres)
          s.AmortPrat = part;
        else
          s.AmortPrat += part + supplement;
        total += part + supplement;
      }
    } else {
      // An exit past the limit takes its share of the full allowance, without day prorata. When A
      // exceeds the VNC the share is taken on the VNC instead, and the flag records it. This part
      // stays on the exit and is left out of the returned total.
      Currency x = A;
      if (FVNC - A < Currency()) {
        x = FVNC;
        s.AmortissementEcoPratiquer = true;
      }
      const Currency part = B0 == Currency() ? Currency() : Arrondi(s.ValeurCedee / Reel(B0) * Reel(x));
      s.AmortPrat += part;
      s.AmortPratDebEx += part;
    }
    // Runs for exits without depreciation in their exercise too: these have gained no allowance
    // here, so their value is reduced only by what they already carried. The floor keeps rounding
    // from giving a negative value.
    s.VNCSortie = Max0(Arrondi(s.ValeurCedee) - s.AmortPrat - s.AmortPratDebEx);
  }
  return total;
}

// Montant is a yearly amount. The method prorates it, splits it between the parts leaving and the
// part staying, lowers FBase and FVNC, and finally advances P, so a caller that needs the period
// afterwards must copy it first.
Currency TCalculDotation::DotationPeriode(TPeriode& P, double Montant) {
  Currency a = Arrondi(Montant);
  // The base before exits is kept as the denominator of every share below; FBase itself shrinks in
  // the loop.
  const Currency b0 = FBase;
  bool apres = false;
  Currency horsPlan;
  const bool revisionApres = RevisionApresFinExercice();
  TDateTime finPlan = 0;
  bool finPlanConnue = false;
  for (int32_t i = 0; i < FSorties.Count(); ++i) {
    const TSortie& s = FSorties[i];
    if (s.DateSortie < P.Deb || s.DateSortie > P.Fin) {
      apres = revisionApres && s.DateSortie > P.Fin;
      continue;
    }
    // The plan's end is looked up once, and only when an exit falls inside the period.
    if (!finPlanConnue) {
      finPlan = DateFinPlan(FDuree, FDateAmortOrigine);
      finPlanConnue = true;
    }
    if (s.DateSortie <= finPlan || !s.AnneeSortie) {
      FBase = Max0(FBase - Arrondi(s.ValeurCedee));
    } else {
      // An exit after the plan's end does not reduce this period's allowance, so its value is set
      // aside and taken off the base only after the exits have been computed.
      apres = true;
      horsPlan += Arrondi(s.ValeurCedee);
    }
  }
  a = Arrondi(Reel(a) * Jours(P) / 360.0);
  // A manual amount replaces the prorated one as it is, without day prorata, and only for a period
  // starting in the current exercise.
  if (DebutExercice() <= P.Deb && P.Deb <= FinExercice() && FMtDotFisManuel != Currency())
    a = KELFormater::ArrondiMonnetaire(FMtDotFisManuel);
  Currency resultat;
  // An unchanged base means no exit shares this period's allowance: the asset bears it whole,
  // limited to the VNC.
  if (FBase == b0) {
    if (apres) {
      // The returned total is ignored on purpose of the split: the call serves here to fill in the
      // amounts on the exits, while the allowance itself stays whole.
      DotationSortiesPeriode(P, a, b0);
      FBase = Max0(FBase - horsPlan);
    }
    if (FVNC - a >= Currency()) {
      resultat = a;
      FVNC -= a;
    } else {
      resultat = FVNC;
      FVNC = Currency();
    }
  } else {
    // Base 10000, VNC 6000, allowance 2000, and 2500 sold on 30 June: the exit takes 250, the
    // remaining part 2000 x 7500 / 10000 = 1500, so the period yields 1750. The VNC becomes 6000 x
    // 7500 / 10000 - 1500 = 3000.
    a = std::min(a, FVNC);
    const Currency sorties = DotationSortiesPeriode(P, a, b0);
    const Currency reste = Arrondi(Reel(a) * Reel(FBase) / Reel(b0));
    resultat = sorties + reste;
    FVNC = Arrondi(Reel(FVNC) * Reel(FBase) / Reel(b0)) - reste;
  }
  PeriodeSuivante(P);
  return resultat;
}

// A period wholly before the depreciation start still gets a zero line, which keeps the list
// aligned with the periods and counts towards FNbDotations.
void TCalculDotation::PeriodeAvantDebut(TPeriode& P) {
  FListeMontants.Ajouter(Currency());
  PeriodeSuivante(P);
  if (P.Deb <= FDateAmort && FDateAmort <= P.Fin) {
    P.Deb = FDateAmort;
    // Once the start date falls inside the period, P begins mid-period. Moving FDateFinAmort to
    // its end makes PeriodeSuivante build the following period as a full year instead of shifting
    // the shortened start.
    FDateFinAmort = P.Fin;
  }
}

// Merges a positive last allowance that is under either minimum into the one before. With
// FMinAmort at 10, allowances of 2000 and 4 become a single 2004. A lone allowance stays, having
// nothing to join.
void TCalculDotation::RegrouperDerniereDotation() {
  const int32_t c = FListeMontants.Count();
  if (c <= 1) return;
  const Currency derniere = FListeMontants.LMontants(c - 1);
  if (derniere > Currency() && (derniere < FMinAmort || derniere < Currency::DepuisBrut(1000))) {
    FListeMontants.EMontants(c - 2, FListeMontants.LMontants(c - 2) + derniere);
    FListeMontants.Supprimer(c - 1);
    if (RevisionApresFinExercice() && c == FNbDotations) FVNC += FListeMontants.LMontants(c - 2);
  }
}

void TCalculDotation::VerifierProgression(const TPeriode& Periode, Currency VNCAvant, Currency Dotation) const {
  // A zero (or negative) allowance that leaves the VNC where it was repeats for ever.
  if (FNbDotations != 0 || Dotation > Currency() || FVNC <= Currency() || FVNC < VNCAvant) return;
  throw EGestion(Format(PlanSansFin, KELFormater::Date(Periode.Deb), KELFormater::Date(Periode.Fin),
                             KELFormater::Nombre(FVNC, ktcMonnetaire)));
}

// Calculators nest: TDegressif runs a TLineaire through CalculPlanLineaire, whose own Lancer shows
// the box and throws EAbort. The separate EAbort handler must come first, or the outer calculator
// would show a second box for the same failure.
void TCalculDotation::Lancer() {
  try {
    LancerCalcul();
  } catch (const EAbort&) {
    // An inner calculator has said it already.
    throw;
  } catch (const std::exception& e) {
    KelMessageDlg::Afficher(Format("Erreur sur l'immobilisation \"%s\" (%s)", FImNum, std::string(e.what())), mtError,
                            mbOKSeul);
    throw EAbort("Opération abandonnée");
  }
}

// In one pass this just runs LancerCalcul. In two passes the current exercise is computed apart:
// its allowance ends up in FAmPra and the list keeps only the later years, since each LancerCalcul
// starts by emptying it.
void TCalculDotation::Calculer() {
  int passes = 1;
  TDateTime finGardee = 0;
  if (RevisionApresFinExercice() && FDateFinAmort > FinExercice()) {
    passes = 2;
    finGardee = FDateFinAmort;
    FDateFinAmort = FinExercice();
  }
  Currency premiere;
  const int32_t nombre = FNbDotations;
  for (int passe = 1; passe <= passes; ++passe) {
    // The second pass cannot start before the next exercise; a later start date is kept.
    if (passe == 2 && FDateAmort <= DebutExerciceNPlus(1)) FDateAmort = DebutExerciceNPlus(1);
    // The first of two passes gives the current exercise's allowance alone: the second goes on from the VNC
    // it leaves (more periods would take the later years twice, and a plan without count would leave none).
    FNbDotations = passes == 2 && passe == 1 ? 1 : nombre;
    // With nothing left to depreciate the plan is not run. On the second pass the list must then
    // be emptied here, or the first pass's allowance would be returned as a later one.
    if (FVNC != Currency())
      Lancer();
    else if (passe == 2)
      FListeMontants.ToutSupprimer();
    if (passes == 2 && passe == 1) {
      premiere = FListeMontants.Count() > 0 ? FListeMontants.LMontants(0) : Currency();
      FDateFinAmort = finGardee;
    }
  }
  FNbDotations = nombre;
  if (passes == 2) {
    // FAmPra changes only after two passes. It gains the current exercise's allowance and loses
    // all the depreciation of the parts that left before the second start, because that
    // depreciation goes out with them.
    FAmPra += premiere;
    for (int32_t i = 0; i < FSorties.Count(); ++i) {
      const TSortie& s = FSorties[i];
      if (s.DateSortie < FDateAmort) FAmPra -= s.AmortPrat + s.AmortPratDebEx;
    }
  }
}

// ---- Straight line -------------------------------------------------------------------------------------------------

void TLineaire::LancerCalcul() {
  // Each turn takes FBase x rate, so an exit that lowers FBase also lowers the following years. At
  // 20 % on 10000 from 1 July, with calendar exercises and no exit, the allowances are 1000, four
  // times 2000, then 1000.
  FListeMontants.ToutSupprimer();
  // A rate stored to four decimals for the duration (33.3333 for 3 years) is the duration's exact rate.
  if (FTaux != 0 && FDuree != 0 && FTaux == Quatre(100 / FDuree)) FTaux = 100 / FDuree;
  if (FVNC <= Currency()) return;
  TPeriode p = PremierePeriode(false);
  if (p.Fin < p.Deb) return;
  // The loop counts from 1, so a FNbDotations of 0 never matches and the plan runs until the VNC
  // is exhausted.
  int32_t n = 0;
  do {
    ++n;
    if (FDateAmort <= p.Fin) {
      // DotationPeriode moves p on, so the period and the VNC before it are saved for the progress
      // check.
      const TPeriode periode = p;
      const Currency avant = FVNC;
      Currency dotation = DotationPeriode(p, Quatre(Reel(FBase) * FTaux / 100));
      // A remainder too small for a year of its own (the rounding cent of a base that the duration does not
      // divide) goes to this allowance, as the whole plan's last one takes it: a plan computed a few allowances
      // at a time would otherwise leave it to a year after the plan. Only a remainder that the next year would
      // take whole is the plan's last allowance (a larger one still has its years to come), and only when the
      // allowance that takes it is not itself below the minimum: the whole plan merges its last allowance once.
      if (FVNC > Currency() && (FVNC < FMinAmort || FVNC < Currency::DepuisBrut(1000)) &&
          FVNC <= Arrondi(Quatre(Reel(FBase) * FTaux / 100)) && dotation + FVNC >= FMinAmort &&
          dotation + FVNC >= Currency::DepuisBrut(1000)) {
        dotation += FVNC;
        FVNC = Currency();
      }
      FListeMontants.Ajouter(dotation);
      VerifierProgression(periode, avant, dotation);
    } else {
      PeriodeAvantDebut(p);
    }
  } while (FVNC != Currency() && n != FNbDotations);
  RegrouperDerniereDotation();
}

// ---- Declining balance -------------------------------------------------------------------------------------------------

Currency TDegressif::EcheanceLineaire(int32_t Ecoules, const TPeriode& Q, TModeEcheance Mode, double D, Currency V) {
  // With no whole year left, the rest counts as one year, so a full-year period takes all of V.
  double reste = D - Ecoules;
  if (reste <= 0) reste = 1;
  TListeSorties copie;
  // The comparison runs without exits and writes nothing back to this calculator. The final mode
  // runs with them, scaled because the inner plan's base is V and not the original base: with
  // 10000 at origin and V = 4000, an exit of 2500 becomes 1000.
  if (Mode == meFinal) {
    FSorties.Copier(copie);
    for (int32_t i = 0; i < copie.Count(); ++i) {
      TSortie& s = copie[i];
      s.ValeurCedee = s.DateSortie >= Q.Deb && FBaseOrigine != Currency()
                          ? Reel(Arrondi(s.ValeurCedee * Reel(V) / Reel(FBaseOrigine)))
                          : 0;
    }
  }
  TListeMontants montants;
  Currency base = V, ampra = FAmPra, vnc = V;
  // V serves as both base and VNC, so the inner plan starts with no past depreciation and its rate
  // spreads V over the remaining years. The dates of Q and a count of 1 limit it to this one
  // period.
  CalculPlanLineaire(montants, copie, base, Currency(), FExerciceEnCours, FImNum, Q.Fin, Q.Deb, 1, reste, 100 / reste,
                     FMinAmort, ampra, vnc);
  if (Mode == meFinal) {
    // The two lists match by position. AmortPratDebEx is not copied back, because the inner plan
    // starts from zero depreciation and would erase the opening share held here.
    for (int32_t i = 0; i < FSorties.Count() && i < copie.Count(); ++i) {
      TSortie& s = FSorties[i];
      if (s.DateSortie < Q.Deb || s.DateSortie > Q.Fin) continue;
      s.VNCSortie = copie[i].VNCSortie;
      s.AmortRebut = copie[i].AmortRebut;
      s.AmortPrat = copie[i].AmortPrat;
    }
    FVNC = vnc;
  }
  return montants.Count() > 0 ? montants.LMontants(0) : Currency();
}

// With 10000 over 5 full years at 35 %, the allowances are 3500, 2275 and 1478.75. In year four
// the declining amount, 961.19, falls below 2746.25 / 2, so the plan switches and the last two
// years take about 1373 each.
void TDegressif::LancerCalcul() {
  FListeMontants.ToutSupprimer();
  if (FVNC <= Currency()) return;
  int32_t ecoules = NombreExercicesEcoules(true, FExerciceEnCours, FDateAmort);
  if (RevisionApresFinExercice() && FDateAmort > FExerciceEnCours)
    ecoules = NombreExercicesEcoules(true, FDateAmort, FDateAmortOrigine);
  const double t = FTaux / 100;
  TPeriode p = PremierePeriode(true);
  if (p.Fin < p.Deb) return;
  bool lineaire = false;
  int32_t n = 0;
  do {
    ++n;
    if (FDateAmort <= p.Fin) {
      // Both methods must be compared on the same period and opening VNC, while DotationPeriode
      // changes p and FVNC; hence these copies.
      const TPeriode q = p;
      const Currency v0 = FVNC;
      Currency a;
      // The switch is final: from then on the VNC is spread evenly over the years left, and taken
      // whole once none remain.
      if (lineaire) {
        a = FDuree - ecoules > 0 ? DotationPeriode(p, Quatre(Reel(FVNC) / (FDuree - ecoules)))
                                 : DotationPeriode(p, Reel(FVNC));
      } else {
        const double annuel = FDuree <= 1 ? Reel(FVNC) : Quatre(Reel(FVNC) * t);
        // The amount compared with the straight line leaves the exits out, as the comparison plan
        // does; a, which is actually booked, takes them into account.
        const Currency d = ProrataPeriode(q, annuel);
        a = DotationPeriode(p, annuel);
        const Currency l = EcheanceLineaire(ecoules, q, meComparaison, FDuree, v0);
        if (d < l) {
          // The declining allowance has already been deducted, so the VNC is put back before the
          // straight-line amount replaces it.
          FVNC = v0;
          // A fractional duration is rounded to the nearest whole year for the amount booked, 4.5
          // giving 5, while the comparison above uses the exact duration.
          const double duree = FDuree != std::floor(FDuree) ? std::floor(FDuree + 0.5) : FDuree;
          a = EcheanceLineaire(ecoules, q, meFinal, duree, v0);
          lineaire = true;
        }
      }
      // The uplift covers the first year of the plan, which may straddle two periods. The first
      // period gets 30 % of its whole allowance; the next only for its days up to
      // finPremiereAnnee. If that day is 30 June 2025, a 2025 allowance of 2000 counts for 180
      // days: 1000 x 0.3 = 300.
      if (FAmort30Pct) {
        const TDateTime finPremiereAnnee = KELDateHeure::DatePlusUnAn(FDateAmort, true);
        Currency x;
        if (FDateAmort >= q.Deb)
          x = Currency::DepuisDouble(Quatre(0.3 * Reel(a)));
        else if (q.Deb <= finPremiereAnnee)
          x = Arrondi(Quatre(Quatre(Reel(a) / Jours(q)) * KELDateHeure::NbJours(q.Deb, finPremiereAnnee)) * 0.3);
        a += x;
        FVNC -= x;
      }
      FListeMontants.Ajouter(a);
      VerifierProgression(q, v0, a);
      // Only periods that bear an allowance count as elapsed; those before the start date leave
      // the remaining duration intact.
      ++ecoules;
    } else {
      PeriodeAvantDebut(p);
    }
  } while (FVNC != Currency() && FBase != Currency() && n != FNbDotations);
  RegrouperDerniereDotation();
}

// ---- The extra deduction -----------------------------------------------------------------------------------------

void TCalculSurAmort40Pct::LancerCalcul() {
  // A constant FBase / FDuree per year, without the merging of a small last allowance that the
  // other plans do.
  FListeMontants.ToutSupprimer();
  if (FVNC <= Currency()) return;
  TPeriode p = PremierePeriode(false);
  if (p.Fin < p.Deb) return;
  int32_t n = 0;
  do {
    ++n;
    const TPeriode periode = p;
    const Currency avant = FVNC;
    Currency dotation;
    // Without a duration there is no allowance and p stays put. An unlimited plan then fails in
    // VerifierProgression; a limited one runs out its count and returns an empty list.
    if (FDuree != 0) {
      dotation = DotationPeriode(p, Quatre(Reel(FBase) / FDuree));
      FListeMontants.Ajouter(dotation);
    }
    VerifierProgression(periode, avant, dotation);
  } while (FVNC != Currency() && n != FNbDotations);
}

// ---- One-call wrappers ----------------------------------------------------------------------------------------------

namespace {

// Must run before AjouterSorties, which needs the original base and VNC to give each exit its
// opening share.
void Preparer(TCalculDotation& Calcul, Currency Base, Currency MtDotFisManuel,
              TDateTime ExerciceEnCours, const std::string& ImNum, TDateTime DateFinAmort, TDateTime DateAmort,
              int32_t NbDotations, double Duree, double Taux, Currency MinAmort, Currency AmPra, Currency VNC) {
  if (ExerciceEnCours != 0) Calcul.SetExerciceEnCours(ExerciceEnCours);
  Calcul.SetBase(Base);
  Calcul.SetVNC(VNC);
  Calcul.SetAmPra(AmPra);
  Calcul.SetMinAmort(MinAmort);
  Calcul.SetTaux(Taux);
  Calcul.SetDuree(Duree);
  Calcul.SetNbDotations(NbDotations);
  Calcul.SetDateAmort(DateAmort);
  // The origin date stays fixed when Calculer moves FDateAmort for its second pass, so the plan's
  // end is still computed from the true start.
  Calcul.SetDateAmortOrigine(DateAmort);
  Calcul.SetDateFinAmort(DateFinAmort);
  Calcul.SetImNum(ImNum);
  Calcul.SetMtDotFisManuel(MtDotFisManuel);
}

// The copies of the input exits, each given again its share of depreciation at the start of the exercise
// against this calculator.
void AjouterSorties(TCalculDotation& Calcul, const TListeSorties& Sorties) {
  // Input order is preserved, but NumSortie becomes -1 and the computed amounts restart from zero.
  // Since Rendre copies these records back over the caller's list, a caller must match exits by
  // position, not by number.
  for (int32_t i = 0; i < Sorties.Count(); ++i) {
    const TSortie& s = Sorties[i];
    Calcul.Sorties().Ajouter(s.DateSortie, s.ValeurCedee, s.AnneeSortie, s.TypeSortie, -1, false);
  }
}

// Called only after a successful Calculer: when a failure throws EAbort, the caller's lists and
// amounts keep their input values.
void Rendre(TCalculDotation& Calcul, TListeMontants& Montants, TListeSorties& Sorties, Currency& Base,
            Currency& AmPra, Currency& VNC) {
  Calcul.ListeMontants().Copier(Montants);
  Calcul.Sorties().Copier(Sorties);
  VNC = Calcul.VNC();
  AmPra = Calcul.AmPra();
  Base = Calcul.Base();
}

}  // namespace

void CalculPlanLineaire(TListeMontants& Montants, TListeSorties& Sorties, Currency& Base, Currency MtDotFisManuel,
                        TDateTime ExerciceEnCours, const std::string& ImNum, TDateTime DateFinAmort,
                        TDateTime DateAmort, int32_t NbDotations, double Duree, double Taux, Currency MinAmort,
                        Currency& AmPra, Currency& VNC) {
  // Nothing is written in this case, so Montants keeps whatever it held before the call.
  if (Base <= Currency()) return;
  TLineaire calcul;
  Preparer(calcul, Base, MtDotFisManuel, ExerciceEnCours, ImNum, DateFinAmort, DateAmort, NbDotations, Duree,
           Taux, MinAmort, AmPra, VNC);
  AjouterSorties(calcul, Sorties);
  calcul.Calculer();
  Rendre(calcul, Montants, Sorties, Base, AmPra, VNC);
}

void CalculPlanDegressif(TListeMontants& Montants, TListeSorties& Sorties, Currency& Base, Currency MtDotFisManuel,
                         TDateTime ExerciceEnCours, const std::string& ImNum, bool Amort30Pct, TDateTime DateFinAmort,
                         TDateTime DateAmort, int32_t NbDotations, double Duree, double Taux, Currency Coeff,
                         Currency MinAmort, Currency& AmPra, Currency& VNC) {
  if (Base <= Currency()) return;
  TDegressif calcul;
  Preparer(calcul, Base, MtDotFisManuel, ExerciceEnCours, ImNum, DateFinAmort, DateAmort, NbDotations, Duree,
           Taux, MinAmort, AmPra, VNC);
  // The declining-balance settings have no place in Preparer, so they are set here, before
  // Calculer reads the uplift flag.
  calcul.SetCoeff(Coeff.EnDouble());
  calcul.SetAmort30Pct(Amort30Pct);
  AjouterSorties(calcul, Sorties);
  calcul.Calculer();
  Rendre(calcul, Montants, Sorties, Base, AmPra, VNC);
}

void CalculPlanSurAmort40Pct(TListeMontants& Montants, TListeSorties& Sorties, Currency& Base, int32_t SurAmortTaux,
                             bool SurAmort40Pct, TDateTime ExerciceEnCours, const std::string& ImNum,
                             TDateTime DateFinAmort, TDateTime DateAmort, int32_t NbDotations, double Duree,
                             Currency MinAmort, Currency& AmPra, Currency& VNC) {
  if (Base <= Currency()) return;
  TCalculSurAmort40Pct calcul;
  // The accumulated depreciation goes in as zero, so the AmPra returned does not include the value
  // the caller passed. The rate is zero too, as this plan works from the duration alone.
  Preparer(calcul, Base, Currency(), ExerciceEnCours, ImNum, DateFinAmort, DateAmort, NbDotations, Duree, 0,
           MinAmort, Currency(), VNC);
  // These calls must follow Preparer, which has just stored the exact date. A start on 17 March
  // becomes 1 March for both the first period and the plan's end.
  calcul.SetDateAmort(DebutDeMois(DateAmort));
  calcul.SetDateAmortOrigine(DebutDeMois(DateAmort));
  calcul.SetSurAmort40Pct(SurAmort40Pct);
  calcul.SetSurAmortTaux(SurAmortTaux);
  AjouterSorties(calcul, Sorties);
  calcul.Calculer();
  Rendre(calcul, Montants, Sorties, Base, AmPra, VNC);
}

}  // namespace kel
