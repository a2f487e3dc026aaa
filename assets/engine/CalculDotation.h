// The calculators of one depreciation plan (the economic or the fiscal plan of one asset): from the base, the
// net book value (VNC), the accumulated depreciation, the dates, the duration and the rate, and the asset's
// exits of the period, the yearly allowances from the first period computed on, and what each exit takes with
// it. TCalculDotation holds the common state and the period arithmetic (30-day months, a year of 360 days);
// TLineaire, TDegressif (with its switch to straight line and the 30 % uplift) and TCalculSurAmort40Pct (the
// extra deduction) compute. The three CalculPlan functions wrap a calculator for one call; the depreciation run,
// the units-of-production and manual-plan routines and the maintenance windows use them.
//
// Amounts are Currency, rounded to the amount decimals at the steps the plan rules name; exercise dates come
// from the open dossier. A failure inside a computation is shown once ("Erreur sur l'immobilisation "%s" (%s)",
// an error box) and the computation ends with the silent abort (EAbort), which unwinds the caller. A plan asked
// for every period (NbDotations 0) whose period yields no allowance while its VNC stays positive would never end:
// it fails that way too. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/KELDateHeure.h"
#include "foundation/KELListes.h"
#include "foundation/KELTypes.h"

namespace kel {

enum TTypeSortie { tcVente, tcRebut, TcRetourPatrimoine };

// One exit (disposal) of part of an asset, as the calculators see it.
struct TSortie {
  TDateTime DateSortie = 0;
  Currency AmortPrat;       // allowance of the exercise carried by the part that leaves
  Currency AmortPratDebEx;  // depreciation accumulated at the start of the exercise on that part
  Currency VNCSortie;       // its net book value
  Currency AmortRebut;      // additional depreciation of a scrapped part (the rest of its VNC)
  double ValeurCedee = 0;   // value of the asset that leaves
  bool AnneeSortie = false; // the exercise of exit bears depreciation for the part (CE_CODE_AMORT)
  TTypeSortie TypeSortie = tcVente;
  int32_t NumSortie = -1;   // CE_NUM; -1 inside a calculator
  bool AmortissementEcoPratiquer = false;  // its allowance had to be taken on the remaining VNC
};

class TCalculDotation;

// The exits of an asset, owned records, optionally in a calculator (whose accumulated depreciation gives each new
// exit its share at the start of the exercise).
class TListeSorties {
public:
  explicit TListeSorties(TCalculDotation* Calcul = nullptr) : FCalculDotation(Calcul) {}

  TCalculDotation* CalculDotation() const { return FCalculDotation; }
  // Appends an exit; AmortPratDebEx = ValeurCedee x the container's AmortPratique / BaseOrigine, rounded (0
  // without container or without base).
  void Ajouter(TDateTime DateSortie, double ValeurCedee, bool AnneeSortie, TTypeSortie TypeSortie, int32_t NumSortie,
               bool AmortissementEcoPratiquer);
  void Supprimer(int32_t Index);
  void ToutSupprimer() { FSorties.clear(); }
  TSortie LSorties(int32_t Index) const;
  void ESorties(int32_t Index, const TSortie& Sortie);
  TSortie& operator[](int32_t Index);
  const TSortie& operator[](int32_t Index) const;
  // Destination emptied, then given a copy of every exit.
  void Copier(TListeSorties& Destination) const;
  // AmortPrat, AmortPratDebEx, VNCSortie and AmortRebut of every exit back to 0.
  void RAZVariablesSorties();
  int32_t Count() const { return static_cast<int32_t>(FSorties.size()); }

private:
  void VerifierIndex(int32_t Index) const;
  TCalculDotation* FCalculDotation;
  std::vector<TSortie> FSorties;
};

class TCalculDotation {
public:
  TCalculDotation();
  virtual ~TCalculDotation();
  TCalculDotation(const TCalculDotation&) = delete;
  TCalculDotation& operator=(const TCalculDotation&) = delete;

  // Runs the plan (both passes when the revision lies after the exercise end and the plan stops after it).
  void Calculer();

  TListeMontants& ListeMontants() { return FListeMontants; }
  TListeSorties& Sorties() { return FSorties; }
  Currency BaseOrigine() const { return FBaseOrigine; }
  Currency VNCOrigine() const { return FVNCOrigine; }
  Currency AmortPratique() const { return FBaseOrigine - FVNCOrigine; }
  Currency MinAmort() const { return FMinAmort; }
  void SetMinAmort(Currency Valeur) { FMinAmort = Valeur; }
  Currency Base() const { return FBase; }
  void SetBase(Currency Valeur) { FBase = FBaseOrigine = Valeur; }
  Currency VNC() const { return FVNC; }
  void SetVNC(Currency Valeur) { FVNC = FVNCOrigine = Valeur; }
  Currency AmPra() const { return FAmPra; }
  void SetAmPra(Currency Valeur) { FAmPra = Valeur; }
  Currency AmpraSuramort() const { return FAmpraSuramort; }
  void SetMtDotFisManuel(Currency Valeur) { FMtDotFisManuel = Valeur; }
  TDateTime DateAmort() const { return FDateAmort; }
  void SetDateAmort(TDateTime Valeur) { FDateAmort = Valeur; }
  TDateTime DateAmortOrigine() const { return FDateAmortOrigine; }
  void SetDateAmortOrigine(TDateTime Valeur) { FDateAmortOrigine = Valeur; }
  TDateTime DateFinAmort() const { return FDateFinAmort; }
  void SetDateFinAmort(TDateTime Valeur) { FDateFinAmort = Valeur; }
  TDateTime ExerciceEnCours() const { return FExerciceEnCours; }
  void SetExerciceEnCours(TDateTime Valeur) { FExerciceEnCours = Valeur; }
  int32_t NbDotations() const { return FNbDotations; }
  void SetNbDotations(int32_t Valeur) { FNbDotations = Valeur; }
  bool SurAmort40Pct() const { return FSurAmort40Pct; }
  void SetSurAmort40Pct(bool Valeur) { FSurAmort40Pct = Valeur; }
  int32_t SurAmortTaux() const { return FSurAmortTaux; }
  void SetSurAmortTaux(int32_t Valeur) { FSurAmortTaux = Valeur; }
  double Duree() const { return FDuree; }
  void SetDuree(double Valeur) { FDuree = Valeur; }
  double Taux() const { return FTaux; }
  void SetTaux(double Valeur) { FTaux = Valeur; }
  const std::string& ImNum() const { return FImNum; }
  void SetImNum(const std::string& Valeur) { FImNum = Valeur; }

protected:
  virtual void LancerCalcul() = 0;

  TPeriode PremierePeriode(bool MemeMois) const;
  void PeriodeSuivante(TPeriode& P) const;
  static Currency ProrataPeriode(const TPeriode& P, double Montant);
  // The allowance of period P for the yearly amount, the exits of the period taken off; P moves on.
  Currency DotationPeriode(TPeriode& P, double Montant);
  void PeriodeAvantDebut(TPeriode& P);
  void RegrouperDerniereDotation();
  // Fails when a plan without a count limit stopped moving: its VNC is positive and the period before did not
  // lower it.
  void VerifierProgression(const TPeriode& Periode, Currency VNCAvant, Currency Dotation) const;

  TListeMontants FListeMontants;
  Currency FBaseOrigine, FVNCOrigine, FMinAmort, FBase, FVNC, FAmPra, FAmpraSuramort, FMtDotFisManuel;
  TDateTime FDateAmort = 0, FDateAmortOrigine = 0, FDateFinAmort = 0, FExerciceEnCours = 0;
  int32_t FNbDotations = 0;
  bool FSurAmort40Pct = false;
  int32_t FSurAmortTaux = 40;
  TListeSorties FSorties;
  double FDuree = 0, FTaux = 0;
  std::string FImNum;

private:
  Currency DotationSortiesPeriode(const TPeriode& P, Currency A, Currency B0);
  void Lancer();
};

class TLineaire : public TCalculDotation {
protected:
  void LancerCalcul() override;
};

class TDegressif : public TCalculDotation {
public:
  bool Amort30Pct() const { return FAmort30Pct; }
  void SetAmort30Pct(bool Valeur) { FAmort30Pct = Valeur; }
  double Coeff() const { return FCoeff; }
  void SetCoeff(double Valeur) { FCoeff = Valeur; }

protected:
  void LancerCalcul() override;

private:
  enum TModeEcheance { meComparaison, meFinal };
  Currency EcheanceLineaire(int32_t Ecoules, const TPeriode& Q, TModeEcheance Mode, double D, Currency V);
  bool FAmort30Pct = false;
  double FCoeff = 0;
};

class TCalculSurAmort40Pct : public TCalculDotation {
protected:
  void LancerCalcul() override;
};

// One straight-line plan: nothing when Base is not positive; otherwise Montants receives the allowances,
// Sorties what each exit carries, and Base, AmPra and VNC the calculator's final values. ExerciceEnCours 0
// keeps the calculator's default (the current exercise's start).
void CalculPlanLineaire(TListeMontants& Montants, TListeSorties& Sorties, Currency& Base, Currency MtDotFisManuel,
                        TDateTime ExerciceEnCours, const std::string& ImNum, TDateTime DateFinAmort,
                        TDateTime DateAmort, int32_t NbDotations, double Duree, double Taux, Currency MinAmort,
                        Currency& AmPra, Currency& VNC);
// The same, declining balance (with the 30 % uplift when Amort30Pct).
void CalculPlanDegressif(TListeMontants& Montants, TListeSorties& Sorties, Currency& Base, Currency MtDotFisManuel,
                         TDateTime ExerciceEnCours, const std::string& ImNum, bool Amort30Pct, TDateTime DateFinAmort,
                         TDateTime DateAmort, int32_t NbDotations, double Duree, double Taux, Currency Coeff,
                         Currency MinAmort, Currency& AmPra, Currency& VNC);
// The extra deduction at SurAmortTaux percent, from the first day of the month of DateAmort.
void CalculPlanSurAmort40Pct(TListeMontants& Montants, TListeSorties& Sorties, Currency& Base, int32_t SurAmortTaux,
                             bool SurAmort40Pct, TDateTime ExerciceEnCours, const std::string& ImNum,
                             TDateTime DateFinAmort, TDateTime DateAmort, int32_t NbDotations, double Duree,
                             Currency MinAmort, Currency& AmPra, Currency& VNC);

}  // namespace kel
