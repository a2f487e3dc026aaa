// The add-back and deduction form 2033-B (see Formulaire2033B.h).
#include "yearend/corporatetax/addbacks/Formulaire2033B.h"

#include "booklet/engine/U_Generation.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "reports/LiaisonExcel.h"
#include "yearend/corporatetax/DetailIS.h"
#include "yearend/corporatetax/LignesIS.h"
#include "yearend/corporatetax/TableDetailIS.h"
#include "yearend/corporatetax/ValeursExtraComptablesIS.h"
#include "yearend/corporatetax/addbacks/Formulaire2058A.h"

namespace kel {

namespace {

// Loads the 2033-B and works out its totals. The constructor registers the groupings;
// ChargementRegroupement computes them, copies the amounts into the line states, checks the
// entered lines, reconciles the detail files of 350 and 330 and then totals. Each stage reads what
// the previous one left in those states, so the order cannot be changed freely. Lines are
// addressed by their position in kCases, counted from 1, and the totals rely on ranges of those
// positions.
constexpr TCalcSaisie C = TCalcSaisie::csCalcule;
constexpr TCalcSaisie S = TCalcSaisie::csCalculeEtSaisie;

// The order is part of the calculation: TotalReintegDeduction adds positions 3 to 10 (316 to 999)
// and deducts 11 to 13 (997, 342, 350). Inserting or moving a line means changing those bounds.
const std::array<TCaseFormulaireIS, NbCases2033B> kCases = {{
    {"BENEFICE", "312", C, false, "Reporter le bénéfice comptable col.1, le déficit comptable col.2"},
    {"PERTE", "314", C, false, ""},
    {"RS316", "316", S, false, "Rémunérations et avantages personnels non déductibles*"},
    {"BIC_2058A_WE", "318", S, false, "Amort. excédentaires (art. 39-4 CGI) et autres amort. non déduct."},
    {"RS780", "322", C, true, "Provisions non déductibles*"},
    {"RS324", "324", S, false, "Impôts et taxes non déductibles* (cf nouv. page 7 notice 2033 not)"},
    {"RS330", "330", S, true, "Divers*, dont :"},
    {"BIC_2058A_RA", "251", S, false,
     "Fraction des loyers à réintégrer dans le cadre d'un crédit bail immobilier  et de levée d'option"},
    {"BIC_2058A_Y1", "998", S, false,
     "Charges afférentes à l'activité relevant du régime optionnel de taxation  au tonnage des entreprises de "
     "transport maritime"},
    {"BIC_2058A_Y3", "999", S, false,
     "Résultat fiscal afférent à l'activité relevant du régime optionnel de taxation  au tonnage des entreprises de "
     "transport maritime"},
    {"BIC_2058A_Y2", "997", S, false,
     "Produits afférents à l'activité relevant du régime optionnel de taxation  au tonnage des entreprises de "
     "transport maritime"},
    {"BIC_2058A_XF", "342", S, true, "Exonérations ou abattements sur le bénéfice"},
    {"RS350", "350", S, true, "Divers*, dont :"},
    {"RS_BEN_FISC_AV_DEFICIT", "352", C, false,
     "Résultat fiscal avant imputation des déficits antérieurs: Bénéfice col. 1        Déficit col. 2"},
    {"RS_PERT_FISC_AV_DEFICIT", "354", C, false, ""},
    {"BIC_2058A_ZL", "356", S, true, "Déficit de l'exercice reporté en arrière (Entreprises I.S. seulement)"},
    {"RS360", "360", C, true, "Déficits antérieurs reportables :*............... dont imputés sur le résultat : "},
    {"RS_BENEFICE_FISCAL", "370", C, false,
     "Résultat fiscal après imputation des déficits: Bénéfice (col. 1)            Déficit (col. 2)"},
    {"RS_PERTE_FISCALE", "372", C, false, ""},
}};

const Currency Blanc = MontantNonRenseigne;

Currency SansBlanc(Currency M) { return SansBlancIS(M); }
Currency Absolu(Currency M) { return AbsoluIS(M); }

// The computed amount of a grouping of the form's result table: absent when the table lacks it.
bool MontantRegroupement(const std::string& RegCode, Currency& Montant) {
  return MontantRegroupementIS(TFormulaire2033B::NomTableRegroupements, RegCode, Montant);
}

}  // namespace

const std::array<TCaseFormulaireIS, NbCases2033B>& CasesFormulaire2033B() { return kCases; }

int IndexCase2033B(const std::string& Ref) { return IndexCaseIS(kCases, Ref); }

// Brings a detail file into line with the computed amount and returns the result of the last
// write, which the form takes as the line's entered amount. The fixed line is also written when
// its new amount is 0 but the file still holds one, so an old amount does not linger.
Currency ReconcilierFichierDetail(const std::string& Nom, const std::string& Ligne, const std::string& CodeAuto,
                                  const std::string& LibAuto, Currency Calcule, const std::string& CodeFixe,
                                  Currency MontantFixe) {
  // The standard line of the accounted amount (the fines of line 330); a line without such a code has none.
  if (!CodeFixe.empty() && (MontantFixe != Currency() || LireTotalFichierDetail(Nom, CodeFixe, false) != Currency()))
    EcrireFichierDetailIS(Nom, CodeFixe, Ligne, false, false, MontantFixe);
  // Read after the fixed line has been written, so the total reflects the file as it now stands.
  const Currency autres = LireTotalFichierDetail(Nom, CodeAuto, true);
  // The automatic line carries only the part not yet explained: 500 computed with 200 in autres
  // writes 300.
  if (Calcule != Currency() && Calcule > autres) return EcrireFichierDetailIS(Nom, LibAuto, Ligne, false, false, Calcule - autres);
  // Taken when nothing is computed or the other lines already reach the amount, for instance 150
  // computed against 200; the automatic line then gets 0.
  return EcrireFichierDetailIS(Nom, LibAuto, Ligne, false, true, Currency());
}

TFormulaire2033B::TFormulaire2033B() : FGenerationES(std::make_unique<TGenerationES>()) {
  FGenerationES->FNomTable = NomTableRegroupements;
  FGenerationES->IgnorerExtraComptable1Niveau = true;
  for (const TCaseFormulaireIS& c : kCases) {
    FGenerationES->FListeRegroup.push_back(c.RegCode);
    if (std::string(c.Ref) == "330") FGenerationES->FListeRegroup.push_back("BIC_2058A_WJ");
  }
  FGenerationES->FListeRegroup.push_back("CA");
}

TFormulaire2033B::~TFormulaire2033B() = default;

void TFormulaire2033B::AfficherSaisi(int Cpt, Currency Montant, bool& MtCompAff) {
  const TCaseFormulaireIS& c = kCases[static_cast<size_t>(Cpt - 1)];
  TEtatCaseIS& e = EtatModifiable(Cpt);
  e.Saisi = Montant;
  if (c.Tableau) return;
  const std::string ref = c.Ref;
  // Lines 316, 318 and 324 are rebuilt from their groupings and lines: a difference is marked, not counted.
  if (ref == "316" || ref == "318" || ref == "324") {
    Currency total;
    if (ref == "316")
      total = TotalRecalculeLigneIS(NomTableDetail, "", ref, "", {"BIC_2058A_WB", "BIC_2058A_WC", "BIC_2058A_WD"},
                                    *FGenerationES, "2033-B");
    else if (ref == "318")
      total = TotalRecalculeLigneIS(NomTableDetail, "", ref, "",
                                    {"BIC_2058A_WE_CB", "BIC_2058A_WE_ICC", "BIC_2058A_WE_IMMO", "BIC_2058A_WF_CB"},
                                    *FGenerationES, "2033-B");
    else
      total = TotalRecalculeLigneIS(NomTableDetail, "RS324", ref, "", {}, *FGenerationES, "2033-B");
    // A rebuilt 900 against an entered 850 sets the mark. This runs only for a box with an entered
    // value during loading; a blank 316, 318 or 324 is still compared, and counted, by
    // ChargerCaseSaisieIS.
    e.DetailDifferent = total != SansBlanc(Montant);
    return;
  }
  // Reached by 251, 997, 998 and 999 only; the member keeps the total of the last line compared.
  MtComparaison = TotalLigneImpotSociete(ref, "2033-B");
  ComparerSaisiIS(e, MtComparaison, Montant, MtCompAff, FNbSomVerif);
}

// Reloads the whole form. The counter restarts at 0 because the checks below only ever add to it.
void TFormulaire2033B::ChargementRegroupement(bool PasEditionTIQR) {
  FNbSomVerif = 0;
  LancerRegroupementsIS(*FGenerationES, FEtats, PasEditionTIQR, &TFormulaire2058A::PeriodesEnCours);

  // Computed amounts: a grouping missing from the result leaves its line as it was.
  for (int cpt = 1; cpt <= NbCases2033B; ++cpt) {
    Currency n;
    if (MontantRegroupement(kCases[static_cast<size_t>(cpt - 1)].RegCode, n)) EtatModifiable(cpt).Calcule = n;
  }
  const Currency c350 = SansBlanc(Etat("350").Calcule), c330 = SansBlanc(Etat("330").Calcule);
  Currency amendes;
  // A table without the fines grouping is not an error: the amount is taken as 0.
  if (!MontantRegroupement("BIC_2058A_WJ", amendes)) amendes = Currency();
  amendes = SansBlanc(amendes);

  // A second pass, because the check of a blank entered line compares its stored lines with the
  // computed amount set by the first.
  for (int cpt = 1; cpt <= NbCases2033B; ++cpt) {
    const TCaseFormulaireIS& c = kCases[static_cast<size_t>(cpt - 1)];
    if (c.CalcSaisie != S) continue;
    ChargerCaseSaisieIS(
        EtatModifiable(cpt), c, "2033-B", [this, cpt](Currency V, bool& MtCompAff) { AfficherSaisi(cpt, V, MtCompAff); },
        FNbSomVerif);
  }

  // The detail files of lines 350 and 330 follow the computed amounts (and the accounted fines for 330).
  FMt350 = ReconcilierFichierDetail(NomDetail2033B350, "350", "AUT", "AUT-Déductions diverses", c350, "", Currency());
  FMt330 = ReconcilierFichierDetail(NomDetail2033B330, "330", "AUT", "AUT-Réintégrations diverses", c330, "AMD", amendes);
  // Replaces the value the pass above loaded for these two lines, so the totals below use the
  // reconciled file amounts.
  EtatModifiable(IndexCase2033B("350")).Saisi = FMt350;
  EtatModifiable(IndexCase2033B("330")).Saisi = FMt330;
  // Stores the same amounts as extra-accounting values, which the next loading and the print read
  // back as the entered values.
  EcrireValeurExtraComptable("RS350", false, FMt350);
  EcrireValeurExtraComptable("RS330", false, FMt330);

  // Must precede TotalResultatFiscal, which starts from the 352 and 354 set here.
  TotalReintegDeduction();
  TotalResultatFiscal();
  FMessageVerification = MessageVerificationIS(FNbSomVerif, PasEditionTIQR);
}

// The amount a line brings to the totals: the entered one if there is one, else the computed one.
// An entered 0 over a computed 400 therefore counts as 0, a blank as 400. Among the computed lines
// only 322 gives its amount, the others 0. Position 0 wraps to a huge index and at() throws.
Currency TFormulaire2033B::CalculTotaux(int Cpt) const {
  const TCaseFormulaireIS& c = kCases.at(static_cast<size_t>(Cpt - 1));
  const TEtatCaseIS& e = Etat(Cpt);
  if (c.CalcSaisie == S) return e.Saisi != Blanc ? e.Saisi : SansBlanc(e.Calcule);
  if (std::string(c.Ref) == "322") return SansBlanc(e.Calcule);
  return Currency();
}

TMontantsTauxReduit TFormulaire2033B::MontantsTauxReduit() const {
  // 352 is passed on without turning a blank into 0, so the totals should have run before this is
  // called.
  return {Etat("352").Calcule, SansBlanc(Etat("360").Calcule), SansBlanc(Etat("370").Calcule)};
}

void TFormulaire2033B::TotalReintegDeduction() {
  const Currency benefice = SansBlanc(Etat("312").Calcule);
  std::vector<Currency> r{Currency()}, d{Currency()};
  for (int c = 3; c <= 10; ++c) r.push_back(CalculTotaux(c));
  for (int c = 11; c <= 13; ++c) d.push_back(CalculTotaux(c));
  // Profit and loss are never both used: the loss of 314 joins the deductions only when 312 is 0
  // or blank.
  if (benefice != Currency())
    r.push_back(benefice);
  else
    d.push_back(SansBlanc(Etat("314").Calcule));
  // With a profit of 1000, additions of 300 and deductions of 500, the difference is 800: 352
  // takes 800 and 354 takes 0. With a loss of 1000 it is 300 - 1500 = -1200, so 354 takes 1200.
  const Currency ecart = SansBlanc(SommeMontants(r)) - SansBlanc(SommeMontants(d));
  EtatModifiable(IndexCase2033B("352")).Calcule = ecart > Currency() ? ecart : Currency();
  EtatModifiable(IndexCase2033B("354")).Calcule = ecart > Currency() ? Currency() : Absolu(ecart);
}

void TFormulaire2033B::TotalResultatFiscal() {
  const Currency r356 = SansBlanc(CalculTotaux(IndexCase2033B("356"))), d360 = SansBlanc(Etat("360").Calcule);
  const Currency ecart = Etat("352").Calcule != Currency() ? r356 + Etat("352").Calcule - d360
                                                            : r356 - d360 - SansBlanc(Etat("354").Calcule);
  EtatModifiable(IndexCase2033B("370")).Calcule = ecart > Currency() ? ecart : Currency();
  EtatModifiable(IndexCase2033B("372")).Calcule = ecart > Currency() ? Currency() : Absolu(ecart);
}

// Changes the state of this one line only: the totals are not recalculated and nothing is stored
// here.
void TFormulaire2033B::DefinirSaisi(const std::string& Ref, Currency Resultat) {
  TEtatCaseIS& e = EtatModifiable(IndexCase2033B(Ref));
  e.Saisi = Resultat;
  // The amount just entered is shown in its own colour until the next loading checks it again.
  e.SaisiAVerifier = e.DetailDifferent = false;
}

}  // namespace kel
