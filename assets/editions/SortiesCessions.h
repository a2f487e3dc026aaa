// The disposals statement's figures, without windows: for one disposal of an asset and one of its depreciation
// plans (economic or fiscal, as the depreciation engine computes them up to the stop date), the gross value taken
// out, the depreciation on that part, the net book value, the gain or loss and its split into short and long
// term under the rules on professional gains (income tax: by holding period and whether the asset is
// depreciable; any other taxation: all short term). Amounts are rounded to the dossier's amount decimals where
// the rules say so. A disposal dated before its plan's entry date raises EGestion. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

struct TEnregImmo;

// One row of the statement's selection: the asset's columns and the disposal's that the figures read.
struct TLigneCession {
  std::string ImNum;
  TDateTime ImDate = 0;
  double ImQte = 0;
  bool ImNeg = false, ImPrev = false, CodeAmor = false;
  int32_t OrigineInt = 0;    // IM_INTIT_ORIG_INT
  std::string EcoMode;       // IM_ECO_MODE ("N": not depreciable)
  Currency FisAmpra;         // IM_FIS_AMPRA
  int32_t CeNum = -1;
  TDateTime CeDate = 0;
  double CeDejCed = 0;       // quantity taken out
  Currency CeValVent;        // sale price
  std::string TypeCession;   // "V", "M", "R"
};

// The four parts of a gain or loss; CT and LT are what the statement prints.
struct TPartsPlusMoinsValue {
  Currency PVCT, PVLT, MVCT, MVLT;
  Currency CT() const { return PVCT + MVCT; }
  Currency LT() const { return PVLT + MVLT; }
};

// The split of the gain or loss G with the net book value N and the long-term base L; ImpotRevenu: the dossier
// is taxed under income tax (taxation letter "R").
TPartsPlusMoinsValue RepartirPlusMoinsValue(const TLigneCession& Ligne, Currency N, Currency L, Currency G,
                                            bool ImpotRevenu);
// Held short: fewer than 2 years of 360 counted days between acquisition and disposal.
bool DetentionCourte(TDateTime Acquisition, TDateTime Cession);

// The figures of one plan for one disposal. Retenue false: the plan has no such disposal, or it lies outside
// the period (exercise start to stop date, both included).
struct TSortieCalculee {
  bool Retenue = false;
  Currency V;  // gross value taken out (unsigned)
  Currency A;  // depreciation on the part taken out (unsigned)
  Currency N;  // net book value (signed)
  Currency E;  // entry value (signed)
  Currency G;  // gain (positive) or loss (negative)
  Currency L;  // long-term base (never negative)
  TPartsPlusMoinsValue Parts;
  bool VNCSortieNonNulle = false;  // the disposal's own net book value is not zero
};
TSortieCalculee CalculerSortiePlan(const TLigneCession& Ligne, const TEnregImmo& Plan, bool Fiscal, bool ImpotRevenu,
                                   TDateTime DebutExercice, TDateTime DateArrete);

// "Vente", "Mise au rebut", "Retour patr. privé" or "Indéfini" from the kind's first letter.
std::string LibelleTypeSortie(const std::string& Type);
// The acquisition bound of the printed disposals: the revision date, or the end of the exercise without one.
TDateTime BorneAcquisitionCessions();

}  // namespace kel
