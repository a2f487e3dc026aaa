// The depreciation run of one asset up to a stop date: from its row of IMMOBILISATIONS and its exits in CESSION,
// the fiscal plan and (unless FiscalUni) the economic plan, each a TEnregImmo holding the allowances year by
// year (the first being the allowance of the exercise of the stop date), the exits with what each carries, and
// the totals the editions, the asset card and the year-end transfer read. Francs and euros are converted when
// asked (6.55957, each amount rounded to the cent before the plan); a manual plan (IMMO_MANUELLES,
// IMMO_MANUELLES_FIS) replaces a straight-line or declining one; a current value below the book value gives an
// impairment and a new plan from the next exercise; a credit-note asset comes out negative.
//
// Guarantees:
//   - the run reads the current row of its dataset (the caller positions it) and never writes;
//   - the filters it sets on the module's CESSION and manual tables are removed on every way out, so a caller
//     must not keep a filter of its own on them across a run;
//   - executed again, it reloads both records from the current row and gives the same plan;
//   - failures: a calculator's error is shown and ends the run with EAbort (CalculDotation.h); an exit without
//     kind raises EGestion "Le type de sortie n'est pas indiqué !"; an empty plan method raises EGestion; a
//     currency other than "E" or "F" raises EGestion "Monnaie "%s" non supportée !".
// Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "assets/engine/CalculDotation.h"
#include "foundation/KELListes.h"
#include "foundation/KELTypes.h"

namespace kel {

class TMemTable;

// One plan of an asset as the run leaves it.
struct TEnregImmo {
  std::string ImNum, Mode, DecompMethode, DecompMode, CrCode, Section1, Section2, Section3;
  char MonnaieImmo = 'E';
  int32_t Annee = 0;
  bool Major = false, Negative = false, Prev = false, UnitOeuvre = false, ImmoStructure = false, DedVRFis = false;
  TDateTime DateDebut = 0, DateEntree = 0, DecompDate = 0;
  Currency Duree, Ampra, BaseOrigine, Valeur, TotValSortie, TotValBaseSortie, TotValSortieSurN,
      TotValBaseSortieSurN, PartAmpraDebEx, VNCOrigine, AmpraSuramort, MinAmort, Taux, Coeff, PartSortie,
      MARSortie, MtMAR, Mt30Pcts, MtTVA, ValVenale, ValUsage, ValeurActuelle, AmpraDeprec, DecompBaseOrig,
      DecompAmpraOrig, DecompAmpraDeprecOrig, DecompAmpra, DecompAmpraDeprec, DecompDuree, DecompCoeff, DecompTaux,
      ValResiduelle, PartDotationSortie, Base, VNC, Depreciation, AmpraGlobal, MtDotFisManuel;
  double Qte = 0, QteRestante = 0, TotQteSortie = 0, TotQteSortieSurN = 0;
  // First period first.
  TListeMontants Dotation;
  TListeSorties Sorties;
};

class TCalculImmo {
public:
  TCalculImmo(const std::string& ImNum, TDateTime DateArret, char Monnaie, bool Previsionnelle,
              int32_t NbrOccurences, bool Conversion, bool CalculRetrospectif, bool SurAmort40Pct,
              int32_t SurAmortTaux);

  // Runs the computation on the current row of DataSet, or of the module's IMMOBILISATIONS when none is set.
  void Executer();

  const std::string& ImNum() const { return FImNum; }
  TDateTime DateArret() const { return FDateArret; }
  int32_t NbDotations() const { return FNbDotations; }
  int32_t SurAmortTaux() const { return FSurAmortTaux; }
  void SetSurAmortTaux(int32_t Valeur) { FSurAmortTaux = Valeur; }
  bool Previsionnelle() const { return FPrevisionnelle; }
  bool Conversion() const { return FConversion; }
  bool CalculRetrospectif() const { return FCalculRetrospectif; }
  bool SurAmort40Pct() const { return FSurAmort40Pct; }
  void SetSurAmort40Pct(bool Valeur) { FSurAmort40Pct = Valeur; }
  bool FiscalUni() const { return FFiscalUni; }
  void SetFiscalUni(bool Valeur) { FFiscalUni = Valeur; }
  bool PrendreSortie() const { return FPrendreSortie; }
  void SetPrendreSortie(bool Valeur) { FPrendreSortie = Valeur; }
  bool SupprimerSortieAnt() const { return FSupprimerSortieAnt; }
  void SetSupprimerSortieAnt(bool Valeur) { FSupprimerSortieAnt = Valeur; }
  bool PrendreDotMin() const { return FPrendreDotMin; }
  void SetPrendreDotMin(bool Valeur) { FPrendreDotMin = Valeur; }
  char Monnaie() const { return FMonnaie; }
  const TEnregImmo& ImmoEco() const { return FEnregEco; }
  const TEnregImmo& ImmoFiscal() const { return FEnregFis; }
  TMemTable* DataSet() const { return FDataSet; }
  void SetDataSet(TMemTable* Valeur) { FDataSet = Valeur; }

private:
  void Charger(TEnregImmo& R, bool Fiscal);
  void Convertir(TEnregImmo& R);
  void LireSorties(TEnregImmo& R);
  // False when the stop date lies before the plan's start outside a forecast (nothing computed).
  bool CalculerPlan(TEnregImmo& R, bool Fiscal, bool AnneeSuivante);
  void PlanManuel(TEnregImmo& R, bool Fiscal);
  void Depreciation(TEnregImmo& R, bool Fiscal);
  void PartsSorties(TEnregImmo& R);
  void DeplacerSortiesExercice(TEnregImmo& R);
  static void Negativer(TEnregImmo& R);
  Currency VersMonnaie(const TEnregImmo& R, Currency Montant) const;

  std::string FImNum;
  TDateTime FDateArret;
  int32_t FNbDotations;
  int32_t FSurAmortTaux;
  bool FPrevisionnelle, FConversion, FCalculRetrospectif, FSurAmort40Pct;
  bool FFiscalUni = false, FPrendreSortie = true, FSupprimerSortieAnt = true, FPrendreDotMin = true;
  char FMonnaie;
  TEnregImmo FEnregEco, FEnregFis;
  TMemTable* FDataSet = nullptr;
  TMemTable* DataSetImmo = nullptr;
};

// The allowances of one plan of an asset (Plan 0 fiscal, 1 economic), computed up to DateArret in the dossier's
// currency on a table of its own; DateDebut receives that plan's start. EGestion "Immobilisation  non trouvée !"
// when the asset is not stored.
void DotationsImmobilisation(const std::string& ImNum, TListeMontants& Dotations, TDateTime& DateDebut, int32_t Plan,
                             bool CalculRetrospectif, TDateTime DateArret);

// The kind of an exit from its letter: "M" scrapping, "R" return to private property, any other sale; EGestion
// "Le type de sortie n'est pas indiqué !" for an empty text.
TTypeSortie TypeSortieCession(const std::string& Type);

}  // namespace kel
