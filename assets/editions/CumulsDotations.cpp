// The per-asset work of the allowance statements (see CumulsDotations.h).
#include "assets/editions/CumulsDotations.h"

#include "assets/engine/CalculImmo.h"
#include "assets/engine/TauxAmortissement.h"
#include "dossier/context/ContexteDossier.h"

namespace kel {

namespace {

// Quantities are turned into Currency because they share the TCumul cells with the amounts.
Currency Qte(double Valeur) { return Currency::DepuisDouble(Valeur); }

// Fin is the last cell added, not a count: 47 adds 48 cells, and the size test stops earlier on a
// shorter TCumul.
void Ajouter(TCumul& Cible, const TCumul& Source, size_t Fin) {
  for (size_t i = 0; i <= Fin && i < Cible.size(); ++i) Cible[i] += Source[i];
}

// The mode cell of a plan's allowance (first of straight line, declining, units), -1 for another mode.
int32_t CelluleMode(const TEnregImmo& Plan, int32_t Premiere, bool ModeMAdmis) {
  // With Premiere 11, L gives 11, D 12 and M 13; with 15 they give 15, 16 and 17. The callers skip
  // the addition on -1, so it must never be used as an index.
  switch (LettreModeDotation(Plan)) {
    case 'L': return Premiere;
    case 'D': return Premiere + 1;
    case 'M': return ModeMAdmis ? Premiere + 2 : -1;
    default: return -1;
  }
}

// These two variants also fill the economic cells (6 to 10, 15 to 18, 43 and 45); the others leave
// them alone.
bool Economique(TVarianteDotation V) { return V == vdFiscalEco || V == vdPaysage; }
// The fiscal statement gives the units cell only to an asset whose own fiscal mode says so too.
bool ModeMAdmis(const TImmoDotation& I, TVarianteDotation V) { return V != vdFiscal || I.ImFisMode == "M"; }

}  // namespace

// The resets nest: the statement's clears the group's, which clears the sub-break's, so a new
// group never starts with figures of the previous sub-break.
void TCumulsDotations::RAZGroupe() {
  SsTotImmo.fill(Currency()), SsTotSortie.fill(Currency()), SsTotImmoHC.fill(Currency());
  SsTotPays.fill(Currency());
  RAZSection();
}

void TCumulsDotations::RAZSection() {
  SsTotImmoSection.fill(Currency()), SsTotSortieSection.fill(Currency()), SsTotImmoHCSection.fill(Currency());
  SsTotIntPays.fill(Currency());
}

void TCumulsDotations::RAZ() {
  RAZGroupe();
  TotImmo.fill(Currency()), TotSortie.fill(Currency()), TotImmoHC.fill(Currency()), TotPays.fill(Currency());
}

// The group's accumulators are added but not cleared; without RAZGroupe before the next group, the
// same figures would be counted twice in the statement.
void TCumulsDotations::CumulerGroupe(TVarianteDotation Variante) {
  Ajouter(TotImmo, SsTotImmo, 47);
  Ajouter(TotSortie, SsTotSortie, 47);
  Ajouter(TotImmoHC, SsTotImmoHC, 47);
  if (Variante == vdPaysage) Ajouter(TotPays, SsTotPays, 10);
}

char LettreModeDotation(const TEnregImmo& Plan) { return Plan.Mode.empty() ? ' ' : Plan.Mode[0]; }

int32_t NombreDotationsDotation(bool CodeAmor, TVarianteDotation Variante) {
  if (!CodeAmor) return 1;
  return Variante != vdPaysage && RevisionApresFinExercice() ? 3 : 2;
}

Currency DotationPeriodeDotation(const TEnregImmo& Plan) {
  const TListeMontants& d = Plan.Dotation;
  if (d.Count() == 0) return Currency();
  // The count is tested because an asset without IM_CODEAMOR gets a single allowance, which then
  // serves even when the revision date lies after the exercise end.
  return RevisionApresFinExercice() && d.Count() >= 2 ? d.LMontants(1) : d.LMontants(0);
}

Currency Majoration30Dotation(const TEnregImmo& Fiscal, Currency DF) {
  if (LettreModeDotation(Fiscal) != 'D' || !Fiscal.Major) return Currency();
  // Any result other than 0 means that the depreciation did not start in the current exercise, and
  // the uplift is then zero.
  if (NombreExercicesEcoules(false, DebutExercice(), Fiscal.DateDebut) != 0) return Currency();
  // MtMAR is taken out first, so the uplift share is worked out on the rest of the allowance only.
  return Majoration30Pct(DF - Fiscal.MtMAR);
}

// Cells 0 to 5 take the fiscal values and cells 6 to 10 the economic ones. Most cells add up from
// asset to asset, but 14 and 18 are totals rebuilt from their neighbours at each call.
void AccumulerImmoDotation(TCumul& C, const TEnregImmo& F, const TEnregImmo& E, const TImmoDotation& I,
                           TVarianteDotation V) {
  if (V == vdListe) return;
  // The landscape statement moves the assets acquired within the exercise to its movement cells.
  if (V != vdPaysage || !I.AcquiseDansExercice) C[0] += F.Valeur;
  C[1] += F.AmpraGlobal;
  C[2] += F.BaseOrigine;
  C[4] += F.AmpraGlobal + I.DF;
  C[5] += F.BaseOrigine - (F.AmpraGlobal + I.DF);
  const Currency derog = I.DF - I.DE;
  // The sign test is reversed for a negative asset. DF 300 and DE 200 give 100 in cell 3; DF 100
  // and DE 250 give -150 in cell 41, kept with its sign; a negative asset with DF -300 and DE -200
  // puts its -100 in cell 3.
  const bool dotation = (derog >= Currency()) != F.Negative;
  C[dotation ? 3 : 41] += derog;
  C[42] += F.MtMAR + I.M30;
  C[44] += F.Depreciation;
  // The mode cell takes what is left once the parts of cells 42 and 44 are removed. With DF 1000,
  // MtMAR 100, M30 150 and Depreciation 50, cell 11 gets 700, cell 42 gets 250 and cell 44 gets
  // 50, which brings cell 14 back to 1000.
  if (const int32_t c = CelluleMode(F, 11, ModeMAdmis(I, V)); c >= 0) C[c] += I.DF - (F.MtMAR + I.M30 + F.Depreciation);
  // Assigned, not added: the cells on the right already hold the earlier assets, so this must come
  // after all of them are updated.
  C[14] = C[11] + C[12] + C[13] + C[42] + C[44];
  if (!Economique(V)) return;
  C[6] += E.AmpraGlobal;
  C[7] += E.BaseOrigine;
  C[9] += E.AmpraGlobal + I.DE;
  C[10] += E.BaseOrigine - (E.AmpraGlobal + I.DE);
  C[43] += E.MtMAR;
  C[45] += E.Depreciation;
  // The uplift has no economic counterpart, so only MtMAR and Depreciation are removed, and the
  // units cell is open in both economic variants.
  if (const int32_t c = CelluleMode(E, 15, true); c >= 0) C[c] += I.DE - (E.MtMAR + E.Depreciation);
  C[18] = C[15] + C[16] + C[17] + C[43] + C[45];
}

void AccumulerSortieDotation(TCumul& C, const TEnregImmo& F, const TEnregImmo& E, const TImmoDotation& I,
                             TVarianteDotation V) {
  if (V == vdListe || !I.CessionPeriode) return;
  const bool eco = Economique(V);
  C[0] += F.TotValSortie;
  C[1] += F.PartAmpraDebEx;
  C[2] += F.TotValBaseSortie;
  if (eco) {
    C[6] += E.PartAmpraDebEx;
    C[7] += E.TotValBaseSortie;
  }
  // Outside the units mode, the depreciation leaving is the opening part plus the part of the
  // exercise. A value of 1000 against 800 gives 800, against 1200 gives 1000; a negative asset
  // skips the cap. The fiscal comparison decides for both plans.
  if (LettreModeDotation(F) != 'M') {
    // The depreciation a disposed part takes with it is capped at its value.
    if (F.TotValSortie >= F.PartSortie + F.PartAmpraDebEx || F.Negative) {
      C[4] += F.PartSortie + F.PartAmpraDebEx;
      if (eco) C[9] += E.PartAmpraDebEx + E.PartSortie;
    } else {
      C[4] += F.TotValSortie;
      if (eco) C[9] += E.TotValSortie;
    }
  } else if (V != vdFiscal || F.Sorties.Count() > 0) {
    // In units mode the period's whole allowance stands in for PartSortie, and no cap applies.
    C[4] += F.PartAmpraDebEx + I.DF;
    if (eco) C[9] += E.PartAmpraDebEx + I.DE;
  }
  // Rebuilt from the accumulated cells, so cells 2 and 4 must be complete first.
  C[5] = C[2] - C[4];
  // MARSortie goes to cell 42, so it is taken out of the mode cell to count once in cell 14.
  if (const int32_t c = CelluleMode(F, 11, ModeMAdmis(I, V)); c >= 0) C[c] += F.PartSortie - F.MARSortie;
  C[42] += F.MARSortie;
  C[14] = C[11] + C[12] + C[13] + C[42];
  if (eco) {
    C[10] = C[7] - C[9];
    if (const int32_t c = CelluleMode(E, 15, true); c >= 0) C[c] += E.PartSortie - E.MARSortie;
    C[43] += E.MARSortie;
    C[18] = C[15] + C[16] + C[17] + C[43];
  }
  // The economic plan's PartSortie is read in every variant that gets here, the fiscal one
  // included.
  const Currency derog = F.PartSortie - E.PartSortie;
  C[derog >= Currency() ? 3 : 41] += derog;
}

// The cells here are numbered on their own and do not match those of the asset accumulators;
// CumulsAffichageDotation reads them as P. Cells 3, 7 and 9 are filled for transferred assets
// only.
void AccumulerMouvementsDotation(TCumul& C, const TEnregImmo& F, const TEnregImmo& E, bool AcquiseDepuisDebut,
                                 bool AcquiseDansExercice, bool Virement) {
  C[AcquiseDepuisDebut ? 0 : 1] += Qte(F.Qte);
  if (AcquiseDansExercice) C[2] += F.Valeur;
  C[4] += Qte(F.TotQteSortie);
  C[6] += Qte(F.QteRestante);
  if (!Virement) return;
  C[3] += F.Valeur;
  C[7] += F.AmpraGlobal;
  C[9] += E.AmpraGlobal;
}

// HC is overwritten rather than added to, so it can be rebuilt at will from the two sources. The
// loop must run before the net values, which read the differences it has just stored.
void RecalculerHorsSortiesDotation(TCumul& HC, const TCumul& Immo, const TCumul& Sorties) {
  for (size_t k = 0; k <= 46; ++k) HC[k] = Immo[k] - Sorties[k];
  HC[5] = HC[2] - HC[4];
  HC[10] = HC[7] - HC[9];
}

// The order of the cells is that of CellulesCadre, and each index here must keep its row there.
TCumul CumulsAffichageDotation(const TCumul& I, const TCumul& S, const TCumul& H, const TCumul& P,
                               const TVirementsSortants& V) {
  TCumul a{};
  // Amounts transferred in (P[3]) are taken out of the opening figure because cell 4 shows them
  // apart; when a transfer out is found, its sum is added back instead and shown in cell 7.
  a[0] = V.Trouve ? V.Somme + I[0] : I[0] - P[3];
  a[1] = P[0];
  a[2] = P[1];
  a[3] = P[2];
  a[4] = P[3];
  a[5] = P[4];
  a[6] = S[0];
  a[7] = V.Trouve ? V.Somme : Currency();
  a[8] = P[6];
  // I[0] leaves out the exercise's acquisitions, so P[2] brings them in. Without a transfer out,
  // I[0] 1000, P[3] 200, P[2] 300 and S[0] 100 open at 800 and close at 1200, which is 800 + 300 +
  // 200 - 100.
  a[9] = H[0] + P[2];
  a[10] = I[1] - P[7];
  a[11] = P[7];
  a[12] = I[11];
  a[13] = I[12];
  a[14] = I[13] + I[42];
  a[15] = I[14];
  a[16] = S[4];
  a[17] = V.Trouve ? V.SommeFis : Currency();
  a[18] = H[4];
  a[19] = H[5];
  a[20] = I[6] - P[9];
  a[21] = P[9];
  a[22] = I[15];
  a[23] = I[16];
  a[24] = I[17] + I[43];
  a[25] = I[18];
  a[26] = S[9];
  a[27] = V.Trouve ? V.SommeEco : Currency();
  a[28] = H[9];
  a[29] = H[10];
  a[30] = I[1] - I[6];
  a[31] = I[3];
  // Cell 41 accumulates signed differences, negative for an ordinary asset, and the sign is turned
  // for display.
  a[32] = -I[41];
  a[33] = S[4] - S[9];
  // This agrees with the four cells before it: opening 200, allowances 80, reversals 30 and
  // disposals 50 leave 200.
  a[34] = (I[4] - I[9]) - (S[4] - S[9]);
  return a;
}

namespace {
// Each row holds a cell's name, then its caption. A row added or moved shifts the indexes of those
// after it, and the bound 35 is repeated in both functions below.
constexpr const char* CellulesCadre[35][2] = {
    {"ActDeb", "Actif début d'exercice"},
    {"Qte", "Valeur actuelle"},
    {"ValActuelle", "Quantité immobilisée"},
    {"AcqEnCours", "Acquisitions en cours"},
    {"AugPaP", "Augmentation poste à poste"},
    {"QteDejaSortie", "Quantité déjà sortie"},
    {"CesReb", "Cessions / Rebuts"},
    {"DimPaP", "Diminution poste à poste"},
    {"QteRest", "Quantité restante"},
    {"ActFin", "Actif fin d'exercice"},
    {"AmortDebFis", "Amortissement début d'exercice"},
    {"AmortVirtEntPaPFis", "Amort. virt entrée poste à poste"},
    {"DotLinFis", "Dotations Linéaires"},
    {"DotDegFis", "Dotations Dégressives"},
    {"DotExFis", "Dotations Exceptionnelles"},
    {"TotDotFis", "Total des dotations"},
    {"AmortSortieFis", "Amortissement sortie d'actif"},
    {"AmortVirtSortPaPFis", "Amort. virt sortie poste à poste"},
    {"AmortFinFis", "Amortissement fin d'exercice"},
    {"VNCFis", "VNC hors sorties"},
    {"AmortDebEco", "Amortissement début d'exercice"},
    {"AmortVirtEntPaPEco", "Amort. virt entrée poste à poste"},
    {"DotLinEco", "Dotations Linéaires"},
    {"DotDegEco", "Dotations Dégressives"},
    {"DotExEco", "Dotations Exceptionnelles"},
    {"TotDotEco", "Total des dotations"},
    {"AmortSortieEco", "Amortissement sortie d'actif"},
    {"AmortVirtSortPaPEco", "Amort. virt sortie poste à poste"},
    {"AmortFinEco", "Amortissement fin d'exercice"},
    {"VNCEco", "VNC hors sorties"},
    {"AmortDebDerog", "Amortissement début d'exercice"},
    {"DotDerog", "Dotations"},
    {"Reintegre", "Réintégrations"},
    {"RepSort", "Reprise liée à la sortie"},
    {"AmortFinDerog", "Amortissement fin d'exercice"},
};
}  // namespace

const char* NomCelluleCadre(size_t Cellule) { return Cellule < 35 ? CellulesCadre[Cellule][0] : ""; }
const char* LibelleCelluleCadre(size_t Cellule) { return Cellule < 35 ? CellulesCadre[Cellule][1] : ""; }

std::string RemarqueDotation(const TEnregImmo& F, const TEnregImmo& E, const TImmoDotation& I, TVarianteDotation V) {
  std::string r;
  // The text built so far goes through LibelleSortieDotation with each new piece, so the order of
  // the calls sets the order of the remark.
  const auto ajouter = [&r](const char* Piece) { r = LibelleSortieDotation(r, Piece); };
  switch (V) {
    case vdListe: return {};
    case vdFiscal:
      if (I.M30 != Currency()) ajouter("30%");
      if (F.Depreciation != Currency()) ajouter("Dépréc.");
      if (F.MtMAR != Currency()) ajouter("Rebut");
      break;
    case vdFiscalEco:
    case vdPaysage:
      // One plan with an amount is enough for the mention, since the line shows both.
      if (F.Depreciation != Currency() || E.Depreciation != Currency())
        ajouter(V == vdPaysage ? "(Dépréciation)" : "(Dépréc.)");
      if (F.MtMAR != Currency() || E.MtMAR != Currency()) ajouter("(Rebut)");
      if (I.M30 != Currency()) ajouter("(30%)");
      break;
  }
  if (F.Sorties.Count() == 0) return r;
  const bool reste = F.QteRestante > 0;
  // The landscape statement mentions any recorded disposal, the others only one within the period;
  // what remains of the quantity tells partial from total.
  if (V == vdPaysage)
    ajouter(reste ? "(Sortie partielle)" : "(Sortie totale)");
  else if (I.SortieDansPeriode)
    ajouter(reste ? "(Sortie part.)" : "(Sortie tot.)");
  return r;
}

std::string MarqueAcquisitionDotation(bool AcquiseDansExercice, TVarianteDotation Variante) {
  if (!AcquiseDansExercice || Variante == vdListe) return {};
  return Variante == vdPaysage ? "(Acquisition)" : "(Acq.)";
}

}  // namespace kel
