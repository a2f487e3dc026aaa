// The add-back and deduction form 2058-A (see Formulaire2058A.h).
#include "yearend/corporatetax/addbacks/Formulaire2058A.h"

#include <cmath>

#include "accounting/ValeursRevision.h"
#include "booklet/engine/U_Generation.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "reports/LiaisonExcel.h"
#include "yearend/corporatetax/DetailIS.h"
#include "yearend/corporatetax/LignesIS.h"
#include "yearend/corporatetax/MontantsIS.h"
#include "yearend/corporatetax/TableDetailIS.h"
#include "yearend/corporatetax/ValeursExtraComptablesIS.h"

namespace kel {

namespace {

// Fills form 2058-A: the engine computes the booklet groupings into TMP_REGROUP_IS, their amounts
// become the boxes' computed values, and entered amounts are then read and compared with their
// justifying lines. Each mismatch counted on the way feeds FNbSomVerif, which the two refusal
// messages read. The totals must run in order, WR and XH before the fiscal result, because the
// result reads both from the shared box states. Box positions in the table below double as the
// ranges those totals add up.
constexpr TCalcSaisie C = TCalcSaisie::csCalcule;
constexpr TCalcSaisie S = TCalcSaisie::csCalculeEtSaisie;

// The order is part of the arithmetic: positions 1 to 15 are added into WR (16), 17 to 34 into XH
// (35), and ZL (38) and XL (39) come in only after that. Moving or inserting a row means revising
// those bounds. Grouping code and box reference are separate keys and can cross: BIC_2058A_WH
// feeds box WP, while box WH is fed by BIC_2058A_L8.
const std::array<TCase2058A, NbCases2058A> kCases = {{
    {"BENEFICE", "WA", C, false, "BENEFICE COMPTABLE DE L'EXERCICE"},
    {"BIC_2058A_WB", "WB", S, false, "Rémunération du travail de l'exploitant ou des associés (entreprises à l'IR)"},
    {"BIC_2058A_XE", "XE", C, false, "Somme des lignes \"WD\", \"WE\", \"WF\", \"WG\", \"RA\" (accessible par le bouton \"XE\")."},
    {"BIC_2058A_XW", "XW", C, false, "Somme des lignes \"WI\", \"XX\", \"WJ\", \"XZ\" (accessible par le bouton \"XW\"). "},
    {"BIC_2058A_XY", "XY", S, false, "Réintégrations prévues à l'article 155 du CGI*"},
    {"IMPOT_SOCIETE", "I7", S, true, "Impôt sur les sociétés (cf. page 9 de la notice 2032)"},
    {"BIC_2058A_WL", "K7", S, true, "Quote-part dans les bénéfices réalisés par une société de personnes ou un G.I.E*"},
    {"BIC_2058A_WM", "I8", C, true, "Moins-values nettes à long terme relevant du taux à 15% ou 19% (12,8% pour les entreprises soumises à l'I.R.)"},
    {"BIC_2058A_ZN", "ZN", C, true, "Moins-values nettes à long terme imposées au taux de 0%"},
    {"BIC_2058A_WN", "WN", C, true, "- Plus-values nettes à court terme"},
    {"BIC_2058A_WO", "WO", S, false, "- Plus-values soumises au régime des fusions"},
    {"BIC_2058A_XR", "XR", S, false, "Ecarts de valeurs liquidatives sur OPC* (entreprise à l'IS)"},
    {"BIC_2058A_WQ", "WQ", S, false, "Réintégrations diverses à détailler"},
    {"BIC_2058A_Y1", "Y1", S, false, "Réintégration des charges affectées aux activités éligibles au régime de taxation au tonnage"},
    {"BIC_2058A_Y3", "Y3", S, false, "Résultat fiscal afférent à l'activité relevant du régime optionnel de taxation au tonnage"},
    {"REINTEGRATIONS", "WR", C, false, "TOTAL I"},
    {"PERTE", "WS", C, false, "PERTE COMPTABLE DE L'EXERCICE"},
    {"BIC_2058A_WT", "WT", S, false, "Quote-part dans pertes subies par une société de personnes ou un G.I.E*"},
    {"BIC_2058B_YO", "WU", C, true, "Prov. et charges à payer non déduc., antérieurement taxées, ..."},
    {"BIC_2058A_WV", "WV", C, true, "- imposées aux taux de 15% (12,8% pour entreprises à l'I.R.)"},
    {"BIC_2058A_L8", "WH", C, true, "- imposées au taux de 0%"},
    {"BIC_2058A_WH", "WP", C, true, "- imposées au taux de 19%"},
    {"BIC_2058A_WW", "WW", S, false, "- imputées sur les moins-values nettes à long terme antérieures"},
    {"BIC_2058A_WXB", "XB", S, false, "- imputées sur déficits antérieurs"},
    {"BIC_2058A_I6", "I6", C, true, "Autres plus-values imposées au taux de 19%"},
    {"BIC_2058A_WZ", "WZ", C, true, "Fraction des plus-values nettes court terme de l'exercice dont l'imposition est différée*"},
    {"BIC_2058A_XA", "XA", S, false, "Régime des sociétés mères et des filiales*"},
    {"BIC_2058A_ZX", "ZX", S, false, "Produits de participations inéligibles au régime des sociétés mères déductibles à hauteur de 99% (art. 223 B du CGI)"},
    {"BIC_2058A_ZY", "ZY", S, false, "Déduction autorisée au titre des investissements réalisés dans collectivités d'Outre-Mer*."},
    {"BIC_2058A_XD", "XD", S, false, "Majoration d'amortissement*"},
    {"BIC_2058A_XF", "XF", S, true, "Abattement sur le bénéfice et exonérations*"},
    {"BIC_2058A_XS", "XS", S, false, "Ecarts de valeurs liquidatives sur OPC* (entreprises à l'IS)"},
    {"BIC_2058A_XG", "XG", S, false, "Déductions diverses à détailler"},
    {"BIC_2058A_Y2", "Y2", S, false, "Déductions des produits affectés aux activités éligibles au régime de taxation au tonnage"},
    {"DEDUCTIONS", "XH", C, false, "TOTAL II"},
    {"BEN_FISC_AV_DEFICIT", "XI", C, false, "Bénéfice (Total I - Total II)"},
    {"PERT_FISC_AV_DEFICIT", "XJ", C, false, "Déficit (Total II - Total I)"},
    {"BIC_2058A_ZL", "ZL", S, true, "Déficit de l'exercice reporté en arrière (entreprises à l'IS)"},
    {"BIC_2058A_XL2", "XL", S, false, "Déficits antérieurs imputés sur les résultats de l'exercice (entreprises à l'IS)"},
    {"BENEFICE_FISCAL", "XN", C, false, "Bénéfice (ligne XN) ou Déficit reportable en avant"},
    {"PERTE_FISCALE", "XO", C, false, " (ligne XO)"},
}};

const Currency Blanc = MontantNonRenseigne;

Currency SansBlanc(Currency M) { return SansBlancIS(M); }
Currency Absolu(Currency M) { return AbsoluIS(M); }
Currency ValeurSaisie(const std::string& RegCode) { return ValeurSaisieIS(RegCode); }

bool Parmi(const std::string& Ref, std::initializer_list<const char*> Refs) {
  for (const char* r : Refs)
    if (Ref == r) return true;
  return false;
}

}  // namespace

const std::array<TCase2058A, NbCases2058A>& CasesFormulaire2058A() { return kCases; }

// An unknown reference gives 0, which Etat and EtatModifiable turn into an out-of-range exception
// from at() instead of touching another box.
int IndexCase2058A(const std::string& Ref) { return IndexCaseIS(kCases, Ref); }

TFormulaire2058A::TFormulaire2058A() : FGenerationES(std::make_unique<TGenerationES>()) {
  // Must stay the table name that ChargementRegroupement reads the computed amounts back from.
  FGenerationES->FNomTable = "TMP_REGROUP_IS";
  FGenerationES->IgnorerExtraComptable1Niveau = true;
  for (const TCase2058A& c : kCases) FGenerationES->FListeRegroup.push_back(c.RegCode);
  // CA is computed along with the boxes' groupings but has no row in kCases, so no box receives
  // it.
  FGenerationES->FListeRegroup.push_back("CA");
}

TFormulaire2058A::~TFormulaire2058A() = default;

TPeriodes TFormulaire2058A::PeriodesEnCours() { return PeriodesRevisionIS(); }

// Stores the entered amount of one box, then picks the check that suits it: none beyond the
// storing for a Tableau box, a rebuilt detail for WQ and XG, and the stored IMPOT_SOCIETE lines
// for the others.
void TFormulaire2058A::AfficherSaisi(int Cpt, Currency Montant, bool& MtCompAff) {
  const TCase2058A& c = kCases[static_cast<size_t>(Cpt - 1)];
  TEtatCase2058A& e = EtatModifiable(Cpt);
  e.Saisi = Montant;
  if (c.Tableau) return;
  const std::string ref = c.Ref;
  // These two are compared with a total recalculated from their groupings through TMP_IS_REF. A
  // gap sets only the detail mark; neither MtCompAff nor FNbSomVerif is handed on.
  if (ref == "WQ" || ref == "XG") {
    const Currency total = ref == "WQ" ? TotalRecalculeLigneIS("TMP_IS_REF", "", "WQ", "BIC_2058A_WQ", {"BIC_2058A_WQ"},
                                                               *FGenerationES, "2058-A")
                                       : TotalRecalculeLigneIS("TMP_IS_REF", "BIC_2058A_XG", "XG", "", {"BIC_2058A_XG"},
                                                               *FGenerationES, "2058-A");
    e.DetailDifferent = total != SansBlanc(Montant);
    return;
  }
  // The lines of box XB are filed under WXB, so the reference is translated before they are
  // summed.
  ComparerSaisiIS(e, TotalLigneImpotSociete(ref == "XB" ? "WXB" : ref, "2058-A"), Montant, MtCompAff, FNbSomVerif);
}

bool TFormulaire2058A::ControlerSousLigne(const std::string& RegCode, const std::string& Ref) {
  const Currency v = ValeurSaisie(RegCode);
  // For these references the stored lines are not summed here; those that need a check go through
  // SousLigneDifferente, which rebuilds the detail first.
  if (Parmi(Ref, {"WE", "WF", "WG", "WJ", "XZ", "ZL", "RA"})) return false;
  return TotalLigneImpotSociete(Ref, "2058-A") != v;
}

// Rebuilds the detail of one sub-line in TMP_IS_REF, from the single grouping Code or, when Code
// is empty, from the several in Codes, then loads the stored lines of Ref and compares their
// entered total. Each call reuses the same work table, so its content is good only until the next
// one.
bool TFormulaire2058A::SousLigneDifferente(const std::string& RegCodeSaisi, const std::string& Code,
                                           const std::vector<std::string>& Codes, const std::string& Ref) {
  const Currency v = ValeurSaisie(RegCodeSaisi);
  if (Code.empty()) {
    GenererTableRegroupements("TMP_IS_REF", Codes, *FGenerationES);
    AjouterLignesRegroupements("TMP_IS_REF", Codes, Ref);
  } else {
    GenererTableRegroupement("TMP_IS_REF", Code, *FGenerationES);
  }
  ChargerLignesImpotSociete(Ref, "2058-A", "TMP_IS_REF");
  const Currency s = SansBlanc(TotalSaisiDetail("TMP_IS_REF"));
  // A blank entered amount is no difference, whatever the lines add up to. An entered 0 is
  // compared: with lines totalling 80 it reports a difference.
  return v != Blanc && v != s;
}

void TFormulaire2058A::ChargementRegroupement(bool PasEditionTIQR) {
  // The count starts afresh, since the checks below only add to it; otherwise reloading would
  // count the same sums twice.
  FNbSomVerif = 0;
  LancerRegroupementsIS(*FGenerationES, FEtats, PasEditionTIQR, &PeriodesEnCours);

  // Computed amounts: a grouping missing from the result leaves its box as it was.
  for (int cpt = 1; cpt <= NbCases2058A; ++cpt) {
    Currency n;
    if (MontantRegroupementIS("TMP_REGROUP_IS", kCases[static_cast<size_t>(cpt - 1)].RegCode, n)) EtatModifiable(cpt).Calcule = n;
  }

  // Runs after every computed amount is in place. Entered boxes get their own check; among the
  // purely computed ones only XE and XW are checked, through the sub-lines behind them.
  for (int cpt = 1; cpt <= NbCases2058A; ++cpt) {
    const TCase2058A& c = kCases[static_cast<size_t>(cpt - 1)];
    const std::string ref = c.Ref;
    TEtatCase2058A& e = EtatModifiable(cpt);
    if (c.CalcSaisie == S) {
      // The callback takes cpt by value and routes the amount to AfficherSaisi, which knows the
      // box's particular check.
      ChargerCaseSaisieIS(
          e, c, "2058-A", [this, cpt](Currency V, bool& MtCompAff) { AfficherSaisi(cpt, V, MtCompAff); }, FNbSomVerif);
    } else if (ref == "XE") {
      // The tests stop at the first difference, so XE adds at most one to the count even when
      // several sub-lines disagree, and the later details are then not rebuilt.
      const bool difference =
          ControlerSousLigne("BIC_2058A_WD", "WD") ||
          SousLigneDifferente("BIC_2058A_WE", "", {"BIC_2058A_WE_CB", "BIC_2058A_WE_ICC", "BIC_2058A_WE_IMMO"}, "WE") ||
          (ValeurSaisie("BIC_2058A_WF_CB"), false) || SousLigneDifferente("TVTS", "TVTS", {}, "WG") ||
          SousLigneDifferente("BIC_2058A_RA", "BIC_2058A_RA", {}, "RA");
      if (difference) {
        e.CalculeAVerifier = true;
        ++FNbSomVerif;
      }
    } else if (ref == "XW") {
      const bool difference = SousLigneDifferente("BIC_2058A_WJ", "BIC_2058A_WJ", {}, "WJ") ||
                              SousLigneDifferente("BIC_2058A_XZ", "BIC_2058A_XZ", {}, "XZ");
      if (difference) {
        e.CalculeAVerifier = true;
        ++FNbSomVerif;
      }
    }
  }

  // These overwrite whatever the first loop put in WR, XH and the result boxes. The third call
  // needs the results of the first two.
  TotalReintegration();
  TotalDeduction();
  TotalResultFiscal();
  FMessageVerification = MessageVerificationIS(FNbSomVerif, PasEditionTIQR);
}

// AfficherSaisi leaves I7 unchecked because it is a Tableau box; this does the comparison on
// demand. A blank entry counts as 0, and only the detail mark changes, not FNbSomVerif.
void TFormulaire2058A::VerifierI7() {
  const Currency total =
      TotalRecalculeLigneIS("TMP_IS_REF", "IMPOT_SOCIETE", "I7", "", {}, *FGenerationES, "2058-A");
  TEtatCase2058A& e = EtatModifiable(IndexCase2058A("I7"));
  e.DetailDifferent = total != SansBlanc(e.Saisi);
}

Currency TFormulaire2058A::CalculTotaux(int Cpt) const {
  const TCase2058A& c = kCases.at(static_cast<size_t>(Cpt - 1));
  const TEtatCase2058A& e = Etat(Cpt);
  // An entered amount wins even when it is 0: computed 500 with 0 entered contributes 0, while
  // computed 500 with a blank entry contributes 500.
  if (c.CalcSaisie == S) return e.Saisi != Blanc ? e.Saisi : SansBlanc(e.Calcule);
  if (Parmi(c.Ref, {"XE", "XW", "I8", "ZN", "WN", "WU", "WV", "WH", "WP", "I6", "WZ"})) return e.Calcule;
  // WA, WS, the totals and the result boxes contribute nothing here, which lets the totals loop
  // over whole ranges without adding them by accident.
  return Currency();
}

// Reads XI and XN as last set by TotalResultFiscal, so that must have run since the latest change.
TMontantsTauxReduit TFormulaire2058A::MontantsTauxReduit() const {
  return {Etat("XI").Calcule, CalculTotaux(IndexCase2058A("XL")), SansBlanc(Etat("XN").Calcule)};
}

void TFormulaire2058A::TotalReintegration() {
  std::vector<Currency> m{Currency()};
  for (int c = 1; c <= 15; ++c) m.push_back(CalculTotaux(c));
  // Added by hand because CalculTotaux gives 0 for WA, although the loop passes over it; the
  // profit therefore counts once. WS is treated the same way in TotalDeduction.
  m.push_back(Etat("WA").Calcule);
  EtatModifiable(IndexCase2058A("WR")).Calcule = SommeMontants(m);
}

void TFormulaire2058A::TotalDeduction() {
  std::vector<Currency> m{Currency()};
  for (int c = 17; c <= 34; ++c) m.push_back(CalculTotaux(c));
  m.push_back(Etat("WS").Calcule);
  EtatModifiable(IndexCase2058A("XH")).Calcule = SommeMontants(m);
}

// Works in two stages: WR less XH gives XI or XJ, then ZL is added and XL taken off to give XN or
// XO. With WR 1000, XH 400 and XL 100, XI is 600 and XN 500. With WR 300, XH 500 and ZL 50, XJ is
// 200 and XO 150.
void TFormulaire2058A::TotalResultFiscal() {
  const Currency d = SansBlanc(Etat("WR").Calcule) - SansBlanc(Etat("XH").Calcule);
  const Currency zl = SansBlanc(CalculTotaux(IndexCase2058A("ZL"))), xl = SansBlanc(CalculTotaux(IndexCase2058A("XL")));
  Currency r;
  TEtatCase2058A &xi = EtatModifiable(IndexCase2058A("XI")), &xj = EtatModifiable(IndexCase2058A("XJ"));
  // A zero difference takes the other branch and leaves both boxes at 0. In either case the
  // opposite box is reset, so no amount survives from an earlier calculation.
  if (d > Currency()) {
    xi.Calcule = d;
    xj.Calcule = Currency();
    r = zl + d - xl;
  } else {
    xj.Calcule = Absolu(d);
    xi.Calcule = Currency();
    r = zl - xj.Calcule - xl;
  }
  TEtatCase2058A &xn = EtatModifiable(IndexCase2058A("XN")), &xo = EtatModifiable(IndexCase2058A("XO"));
  if (r > Currency()) {
    xn.Calcule = r;
    xo.Calcule = Currency();
  } else {
    xo.Calcule = Absolu(r);
    xn.Calcule = Currency();
  }
  // One signed value stands for both boxes: 500 for a profit in XN, -150 for a deficit of 150 in
  // XO. It is rewritten at each calculation.
  EcrireValeurExtraComptableMois("BIC_2058A_RF_XNXO", 0, false, 0, r);
}

void TFormulaire2058A::DefinirSaisi(const std::string& Ref, Currency Resultat, Currency TotalCalcule) {
  TEtatCase2058A& e = EtatModifiable(IndexCase2058A(Ref));
  // Going back to blank lets the box follow its computed amount again: 1200 entered against 1200
  // computed is held as blank, and CalculTotaux then uses the computed value. Totals are not
  // redone here, so they must be run afterwards.
  e.Saisi = Resultat == TotalCalcule ? Blanc : Resultat;
  // The amount just entered is shown in its own colour until the next loading checks it again.
  e.SaisiAVerifier = e.DetailDifferent = false;
}

void TFormulaire2058A::BlanchirCalcule(const std::string& Ref) { EtatModifiable(IndexCase2058A(Ref)).CalculeAVerifier = false; }

// Goes by the count of the last loading; DefinirSaisi and BlanchirCalcule clear marks without
// lowering it, so the refusal holds until ChargementRegroupement runs again.
std::string TFormulaire2058A::RefusCalculIS() const {
  return FNbSomVerif > 0 ? Format("Impossible de calculer, il y a %d somme(s) à vérifier !", FNbSomVerif) : std::string();
}

std::string TFormulaire2058A::RefusEdition() const {
  return FNbSomVerif > 0 ? Format("Impossible d'éditer, il y a %d somme(s) à vérifier !", FNbSomVerif) : std::string();
}

}  // namespace kel
