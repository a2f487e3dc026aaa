// The key figures of the exercise filed: the groupings the dossier's chart, taxation and regime call for,
// computed by the booklet's grouping engine into TMP_REGROUP_CC (kept there for the run's checks), then read.
#include <map>
#include <memory>
#include <optional>

#include "booklet/engine/U_Generation.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/CreationTableBalArc.h"
#include "dossier/DataModuleBDDCommun.h"
#include "edi/tdfc/GenerationTDFC.h"
#include "edi/tdfc/OutilsTDFC.h"
#include "foundation/Format.h"

namespace kel {

using namespace tdfc;

// Each section below adds the codes of one figure, and CalculerChiffresCles can read back just the
// codes put in this list. A figure whose code is not pushed stays empty there. For Plan "BIC" and
// Regime "RN" the list is CA, TOT_PASSIF, RESULTAT, RESULTAT_FISCAL, TOTAL_CHARGES and
// TOTAL_PRODUITS, followed by the fifteen codes kept for the checks. The two bool references are
// outputs, written whatever they held before.
TStringList TGenerationTDFC::RegroupementsChiffresCles(const std::string& Plan, char Imposition,
                                                       const std::string& Regime, bool& BilanVisible,
                                                       bool& ResultatComptableVisible) {
  TStringList r;
  // Every letter other than 'S' counts as ir. A "NOT" chart under 'S' therefore misses the
  // NOT_RECETTES_NET test below and falls through to CA.
  const bool is = Imposition == 'S', ir = !is;
  // "SS" is handled exactly as "RS". A regime outside these three sets neither flag, so a "BIC"
  // chart then gets no balance-sheet code and no fiscal result.
  const bool rs = Regime == "RS" || Regime == "SS", rn = Regime == "RN";
  // Turnover.
  if (Plan == "BNA") r.push_back("BNA_04_RECETTES");
  else if (Plan == "BNC") r.push_back("BNC_RECETTES_NET");
  else if (Plan == "NOT" && ir) r.push_back("NOT_RECETTES_NET");
  else if (Plan != "SCI") r.push_back("CA");
  // Balance-sheet total.
  BilanVisible = true;
  // The "AGR" chart takes its total whatever the regime, while the next group depends on rs or rn
  // and hides the balance sheet when neither holds.
  if (Plan == "AGR") {
    r.push_back("TOT_GEN_PAS");
  } else if (Plan == "BIC" || Plan == "SCM" || (Plan == "NOT" && is)) {
    if (rs) r.push_back("RS_TOT_PASSIF");
    else if (rn) r.push_back("TOT_PASSIF");
    else BilanVisible = false;
  } else if (Plan != "SCI") {
    BilanVisible = false;
  }
  // Accounting result.
  ResultatComptableVisible = Parmi(Plan, {"AGR", "BIC", "SCM", "SCI"}) || ((Plan == "ASS" || Plan == "NOT") && is);
  if (ResultatComptableVisible) r.push_back("RESULTAT");
  // Fiscal result.
  const bool x = Plan == "BIC" || Plan == "SCM" || (Parmi(Plan, {"AGR", "ASS", "NOT"}) && is);
  // The first code is the base and the following ones are amounts that CalculerChiffresCles takes
  // off it. The names must stay the same in both methods.
  if (Plan == "AGR" && !is && rs) {
    for (const char* c : {"AGR_RS_RESFIS", "39CE", "39CF", "39DEP"}) r.push_back(c);
  } else if (Plan == "AGR" && !is && rn) {
    for (const char* c : {"RES_FISCAL", "AGB_XJ", "AGB_XP"}) r.push_back(c);
  } else if (x && rs) {
    r.push_back("RS_RESULTAT_FISCAL");
  } else if (x && rn) {
    r.push_back("RESULTAT_FISCAL");
  } else if (Plan == "BNC") {
    r.push_back("BNC_RES_FISCAL");
  } else if (Plan == "BNA") {
    r.push_back("BNA_46_RESULTAT");
  } else if (Plan == "NOT" && ir) {
    r.push_back("NOT_RESULTAT_FISCAL");
  } else if (Plan == "SCI") {
    // 72C_REVENUS is a selector here, not an amount to add: its value decides which of the other
    // three codes make the result.
    for (const char* c : {"72CA8RE35", "72CBARE35", "72C_REVENUS", "72CD27"}) r.push_back(c);
  }
  // Charges and products.
  if (Parmi(Plan, {"AGR", "BIC", "SCM", "SCI"}) || (Plan == "NOT" && is)) {
    r.push_back("TOTAL_CHARGES");
    r.push_back("TOTAL_PRODUITS");
  } else if (Plan == "BNC") {
    // These go in pairs, a main code and its complement, which CalculerChiffresCles adds together
    // when both were computed.
    for (const char* c : {"BNC_DEPENSES_EDI", "BNC_DIV_MOINS", "BNC_RECETTES_EDI", "BNC_DIV_PLUS"}) r.push_back(c);
  } else if (Plan == "BNA") {
    for (const char* c : {"BNA_DEPENSES_EDI", "BNA_43_DIVERS_DEDUIRE", "BNA_RECETTES_EDI", "BNA_35_DIV_REINTEGRER"})
      r.push_back(c);
  } else if (Plan == "NOT") {
    for (const char* c : {"NOT_DEPENSES_EDI", "DEDUC_TOT_NOT", "NOT_RECETTES_EDI", "REINT_TOT_NOT"}) r.push_back(c);
  }
  // For the run's checks.
  for (const char* c : {"CVAE_CA_REFEREN", "CVAE_CA_REFER", "CVAE_CA_REF", "CVAE_COCHE", "CVAE_EFFECTIF", "CVAE_EFF",
                        "CVAE_CA_REF_GR", "BIC_2058PAP_SIREN"})
    r.push_back(c);
  // ControlerEtats reads these three when OGBNC05 or OGBNC06 is among the states sent.
  if (Parmi(Plan, {"BNC", "BNA", "NOT"}))
    for (const char* c : {"35RD", "35CD", "OGBIC03Q8"}) r.push_back(c);
  // DL_ANNEE serves the DECLOYER check and the CRM codes the mission report check. A code absent
  // from the table makes those checks pass over it.
  for (const char* c : {"DL_ANNEE", "CRM_SITNON", "CRM_DEFCOM", "CRM_ABSREP", "CRM_REPINC", "CRM_DES", "CRM_DEFCOJUST"})
    r.push_back(c);
  return r;
}

// The engine is fully configured first, then run, then its table is read into a map from which
// each figure is picked. Every figure is optional, so "not computed" stays distinct from a
// computed zero.
TChiffresClesTDFC TGenerationTDFC::CalculerChiffresCles(bool AfficherProgression) {
  TChiffresClesTDFC c;
  const TEnregDossier& d = DataModuleBDDCommun().EnregDossier();
  TGenerationES g(AfficherProgression);
  g.SetMonnaie('E');
  g.FMillesime = Millesime;
  g.FNomTable = TableChiffresCles;
  // This is a reference to an object reached through g, so the settings must be made before
  // Executer runs.
  TCreationTableBalArc& b = *g.CreationTableBalArc();
  b.Equilibrer = true;
  b.CollectifsG = false;
  b.DetailCF = false;
  b.CollectifsCF = true;
  b.SetNiveauAnalytique("");
  TPeriodes periodes;
  RemplirPeriodes(periodes);
  g.SetPeriodes(periodes);
  // The call also fills the two visibility flags of c, so they are set even when the method
  // returns early below.
  g.FListeRegroup = RegroupementsChiffresCles(d.PR_CODE, d.DOS_IMP, d.DOS_REG_FISC, c.BilanVisible,
                                              c.ResultatComptableVisible);
  g.Executer();
  // After a cancelled run the error list is left as it was in c. The table is still looked for.
  if (!g.Annuler()) c.Erreurs = g.FListeErreurs;
  // Without the table there is nothing to read: the caller gets the flags and perhaps errors, with
  // all the amounts empty.
  if (!KELBdd::ExisteTable(Temp(), TableChiffresCles)) return c;

  std::map<std::string, Currency> valeurs;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Temp(), Format("SELECT REG_CODE, N FROM %s", TableChiffresCles));
    // If a code appears on several rows the last one read wins. A NULL amount is stored as a
    // default Currency, so its code still counts as found.
    for (; !q->Eof(); q->Next())
      valeurs[q->FieldByName("REG_CODE").AsString()] = q->FieldByName("N").IsNull() ? Currency() : q->FieldByName("N").AsCurrency();
  }
  // V is left untouched when the code is missing, so callers must test the returned value before
  // using it.
  auto trouve = [&](const char* Code, Currency& V) {
    const auto i = valeurs.find(Code);
    if (i == valeurs.end()) return false;
    V = i->second;
    return true;
  };
  // The order of the codes is the priority, and a code present with a zero amount stops the
  // search.
  auto premier = [&](std::initializer_list<const char*> Codes) -> std::optional<Currency> {
    Currency v;
    for (const char* k : Codes)
      if (trouve(k, v)) return v;
    return std::nullopt;
  };
  // A first grouping, with the others added or taken off when found.
  auto somme = [&](const char* Premier, std::initializer_list<const char*> Autres, int Signe) -> std::optional<Currency> {
    // With a base of 1000, 39CE at 200, 39CF absent and 39DEP at 50, a negative Signe gives 750. A
    // missing base gives no result, even if the others exist.
    Currency v, a;
    if (!trouve(Premier, v)) return std::nullopt;
    for (const char* k : Autres)
      if (trouve(k, a)) v = Signe > 0 ? v + a : v - a;
    return v;
  };
  c.ChiffreAffaires = premier({"CA", "BNC_RECETTES_NET", "BNA_04_RECETTES", "NOT_RECETTES_NET"});
  c.TotalBilan = premier({"TOT_GEN_PAS", "RS_TOT_PASSIF", "TOT_PASSIF", "TOT_PAS_NOT"});
  c.ResultatComptable = premier({"RESULTAT"});
  // The "AGR" bases are tried first because they need their deductions; the single-code results
  // come last.
  c.ResultatFiscal = somme("AGR_RS_RESFIS", {"39CE", "39CF", "39DEP"}, -1);
  if (!c.ResultatFiscal) c.ResultatFiscal = somme("RES_FISCAL", {"AGB_XJ", "AGB_XP"}, -1);
  if (!c.ResultatFiscal)
    c.ResultatFiscal =
        premier({"RS_RESULTAT_FISCAL", "RESULTAT_FISCAL", "BNC_RES_FISCAL", "BNA_46_RESULTAT", "NOT_RESULTAT_FISCAL"});
  Currency revenus;
  if (!c.ResultatFiscal && trouve("72C_REVENUS", revenus)) {
    Currency v, a;
    // With 72C_REVENUS at 1 the result is 72CD27 alone. With another value, 72CA8RE35 at 100 and
    // 72CBARE35 at 50 give 150.
    if (revenus == Currency::DepuisEntier(1)) {
      if (trouve("72CD27", a)) v = a;
    } else {
      if (trouve("72CA8RE35", a)) v += a;
      if (trouve("72CBARE35", a)) v += a;
    }
    // Once 72C_REVENUS is found the result is always set, even if none of the amounts it points to
    // exists.
    c.ResultatFiscal = v;
  }
  // Each target field comes with its ordered pairs of codes; a null second code means that the
  // first stands alone.
  for (auto [cible, paires] :
       {std::pair{&c.TotalCharges, std::vector<std::pair<const char*, const char*>>{{"TOTAL_CHARGES", nullptr},
                                                                                   {"BNC_DEPENSES_EDI", "BNC_DIV_MOINS"},
                                                                                   {"BNA_DEPENSES_EDI", "BNA_43_DIVERS_DEDUIRE"},
                                                                                   {"NOT_DEPENSES_EDI", "DEDUC_TOT_NOT"}}},
        std::pair{&c.TotalProduits, std::vector<std::pair<const char*, const char*>>{{"TOTAL_PRODUITS", nullptr},
                                                                                    {"BNC_RECETTES_EDI", "BNC_DIV_PLUS"},
                                                                                    {"BNA_RECETTES_EDI", "BNA_35_DIV_REINTEGRER"},
                                                                                    {"NOT_RECETTES_EDI", "REINT_TOT_NOT"}}}}) {
    for (const auto& [premierCode, second] : paires) {
      Currency v, a;
      // A pair counts only if its first code was found; a complement on its own is ignored.
      // BNC_DEPENSES_EDI at 800 with BNC_DIV_MOINS at 40 gives charges of 840.
      if (!trouve(premierCode, v)) continue;
      if (second && trouve(second, a)) v += a;
      *cible = v;
      // The first pair found settles the figure; going on would let a later pair overwrite it.
      break;
    }
  }
  return c;
}

}  // namespace kel
