// The per-asset work of the allowance statements, without windows: the allowance of the period of each plan,
// the part due to the 30 % uplift, the asset's and its disposals' figures added into the statements' TCumul
// accumulators (cells in U_UtilsImmoTotaux.cpp), the landscape statement's movement cells, and the remark and
// acquisition columns. The four statements differ at the points TVarianteDotation names. The period figures
// read the open dossier's exercise and revision date. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "assets/engine/U_UtilsImmo.h"
#include "foundation/KELTypes.h"

namespace kel {

struct TEnregImmo;

enum TVarianteDotation : uint8_t { vdFiscal = 0, vdFiscalEco, vdPaysage, vdListe };

// The nine accumulators of a full statement: break group, internal sub-break and whole statement, each for
// the assets, the disposals of the period and the assets less disposals; and the landscape statement's
// movement accumulators (group, sub-break, statement).
struct TCumulsDotations {
  TCumul SsTotImmo{}, SsTotSortie{}, SsTotImmoHC{};
  TCumul SsTotImmoSection{}, SsTotSortieSection{}, SsTotImmoHCSection{};
  TCumul TotImmo{}, TotSortie{}, TotImmoHC{};
  TCumul SsTotPays{}, SsTotIntPays{}, TotPays{};
  void RAZGroupe();
  void RAZSection();
  void RAZ();
  // The group's cells added into the statement's (the landscape statement's movements too) at the group
  // footer.
  void CumulerGroupe(TVarianteDotation Variante);
};

// The number of allowances the engine computes for an asset: 1; 2 with IM_CODEAMOR; 3 with it when the
// revision date lies after the exercise end (the landscape statement stops at 2).
int32_t NombreDotationsDotation(bool CodeAmor, TVarianteDotation Variante);
// The allowance of the period of a plan: the second computed one when the revision date lies after the
// exercise end and there are two, else the first; 0 without any.
Currency DotationPeriodeDotation(const TEnregImmo& Plan);
// The part of the fiscal allowance DF due to the 30 % uplift: only for a declining plan subject to it in the
// exercise its depreciation starts.
Currency Majoration30Dotation(const TEnregImmo& Fiscal, Currency DF);

// What one asset's line needs besides its two plans.
struct TImmoDotation {
  Currency DF, DE, M30;
  std::string ImFisMode;             // the asset's own IM_FIS_MODE
  bool AcquiseDansExercice = false;  // IM_DATE within the current exercise
  bool CessionPeriode = false;       // a disposal between the exercise start and the stop date
  bool SortieDansPeriode = false;    // a disposal from the (revision's) exercise start to the stop date
};

// The asset's figures added into one accumulator (the caller adds into the group's and the sub-break's).
void AccumulerImmoDotation(TCumul& C, const TEnregImmo& Fiscal, const TEnregImmo& Eco, const TImmoDotation& I,
                           TVarianteDotation Variante);
// The disposals of the period added into one accumulator (only when I.CessionPeriode).
void AccumulerSortieDotation(TCumul& C, const TEnregImmo& Fiscal, const TEnregImmo& Eco, const TImmoDotation& I,
                             TVarianteDotation Variante);
// The landscape statement's quantities and movements of the asset added into one movement accumulator.
void AccumulerMouvementsDotation(TCumul& C, const TEnregImmo& Fiscal, const TEnregImmo& Eco, bool AcquiseDepuisDebut,
                                 bool AcquiseDansExercice, bool Virement);
// The landscape statement's assets less disposals: every cell the difference, the net values recomputed.
void RecalculerHorsSortiesDotation(TCumul& HorsSorties, const TCumul& Immo, const TCumul& Sorties);

// The transfers out of an account, from the landscape statement's transfer totals (Trouve false without a row).
struct TVirementsSortants {
  bool Trouve = false;
  Currency Somme, SommeEco, SommeFis;
};
// The 35 cells of a totalisation frame of the landscape statement from the assets, disposals, assets less
// disposals and movement accumulators of one level, the transfers out of the current account applied.
TCumul CumulsAffichageDotation(const TCumul& I, const TCumul& S, const TCumul& H, const TCumul& P,
                               const TVirementsSortants& Virements);
// The names of the frame's cells ("ActDeb"...) and their row captions, by cell.
const char* NomCelluleCadre(size_t Cellule);
const char* LibelleCelluleCadre(size_t Cellule);

// The remark column of the asset's line (empty for the list statement).
std::string RemarqueDotation(const TEnregImmo& Fiscal, const TEnregImmo& Eco, const TImmoDotation& I,
                             TVarianteDotation Variante);
// The acquisition column: "(Acq.)", "(Acquisition)" on the landscape statement, empty outside the exercise.
std::string MarqueAcquisitionDotation(bool AcquiseDansExercice, TVarianteDotation Variante);
// The mode's first letter, ' ' for none.
char LettreModeDotation(const TEnregImmo& Plan);

}  // namespace kel
