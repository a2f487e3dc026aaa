// The fiscal-result forms 2151, 2139-B, 2036 and 2035 (see ResultatFiscal.h).
#include "yearend/corporatetax/results/ResultatFiscal.h"

#include <cmath>

#include "booklet/engine/U_Generation.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/U_ControleBalanceGL.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "reports/LiaisonExcel.h"
#include "data/U_KELTable.h"
#include "yearend/corporatetax/DetailIS.h"
#include "yearend/corporatetax/ValeursExtraComptablesIS.h"

namespace kel {

namespace {

// Lines marked C take their amount from the groupings table that FGenerationES fills; lines marked
// S take it from the dossier's entered values.
constexpr TCalcSaisie C = TCalcSaisie::csCalcule;
constexpr TCalcSaisie S = TCalcSaisie::csSaisie;
// A marker for "no amount given", distinct from a real 0. It has to pass through Zero before any
// sum, otherwise the marker itself would be added as money.
const Currency Absent = MontantNonRenseigne;
const char* const kBenefice = "BENEFICE COMPTABLE DE L'EXERCICE";
const char* const kPerte = "PERTE COMPTABLE DE L'EXERCICE";

const KELValSQL& Val() { return KELValSQLJet::Instance(); }
TKELDataBase& Temp() { return DataModuleBDDCommun().DatabaseTEMP(); }
Currency Zero(Currency M) { return M == Absent ? Currency() : M; }
Currency Abs(Currency M) { return M < Currency() ? Currency() - M : M; }

bool Parmi(const std::string& Ref, std::initializer_list<const char*> Refs) {
  for (const char* r : Refs)
    if (Ref == r) return true;
  return false;
}

// BEN and DEF share one grouping, as do CP and CR: the same signed amount is read twice and
// ChargerLigne decides by its sign which of the pair shows it. A chart other than "BNC" or "BNA"
// takes the third column, so an unknown chart gets the same codes as "NOT".
std::vector<TLigneResultatFiscal> Lignes2035(const std::string& Plan) {
  // Ref, then the groupings under "BNC", "BNA" and any other chart.
  struct TL {
    const char *Ref, *BNC, *BNA, *Autre;
    TCalcSaisie Cs;
  };
  const TL lignes[] = {
      {"BEN", "BNC_RESULTAT_EXPLOITATION", "BNA_33_RESULTAT", "NOT_RESULTAT_EXP", C},
      {"DEF", "BNC_RESULTAT_EXPLOITATION", "BNA_33_RESULTAT", "NOT_RESULTAT_EXP", C},
      {"CB", "BNC_PVCT", "BNA_34_PV_CT", "BNC_PVCT", C},
      {"CD", "BNC_BEN_SCM", "BNA_36_BENEF_SCM", "NOT_BEN_SCM", C},
      {"CG", "BNC_FRAIS_ETAB", "BNA_39_FRAIS_ETAB", "NOT_FRAIS_ETAB", C},
      {"CH", "BNC_DOT_AMORT", "BNA_40_DOT_AMORT", "BNC_DOT_AMORT", C},
      {"CK", "BNC_MVCT", "BNA_42_MV_CT", "BNC_MVCT", C},
      {"CM", "BNC_DEF_SCM", "BNA_44_DEFICIT_SCM", "NOT_DEF_SCM", C},
      {"AF", "BNC_GAINS_DIVERS", "BNA_06_GAINS_DIVERS", "NOT_GAINS_DIVERS", S},
      {"AG", "BNC_RECETTES_TOTAL", "BNA_07_TOTAL_RECETTES", "NOT_RECETTES_TOT", C},
      {"GF", "BNC_FRAIS_VEH", "BNA_22_FRAIS_VEH", "NOT_FRAIS_VEH", C},
      {"BP", "BNC_PERTES_DIVERSES", "BNA_31_PERTES_DIVERSES", "NOT_PERTES_DIVERSES", S},
      {"BR", "BNC_DEPENSES_TOTAL", "BNA_32_TOTAL_DEPENSES", "NOT_TOTAL_DEPENSES", C},
      {"CC", "BNC_DIV_PLUS", "BNA_35_DIV_REINTEGRER", "REINT_TOT_NOT", S},
      {"CL", "BNC_DIV_MOINS", "BNA_43_DIVERS_DEDUIRE", "DEDUC_TOT_NOT", S},
      {"CP", "BNC_RES_FISCAL", "BNA_46_BENEFICE", "NOT_RESULTAT_FISCAL", C},
      {"CR", "BNC_RES_FISCAL", "BNA_47_PERTE", "NOT_RESULTAT_FISCAL", C},
  };
  std::vector<TLigneResultatFiscal> v;
  // The chart is tested for each line, and the order of the table is kept: it is the order in
  // which lines are generated, loaded and printed.
  for (const TL& l : lignes) v.push_back({Plan == "BNC" ? l.BNC : Plan == "BNA" ? l.BNA : l.Autre, l.Ref, l.Cs});
  return v;
}

std::vector<TLigneResultatFiscal> LignesForme(TFormeResultatFiscal F, const std::string& Plan) {
  switch (F) {
    case TFormeResultatFiscal::rf2151:
      return {{"BENEFICE", "WA", C},          {"AGB_WO", "WO", S}, {"AGB_WP", "WP", C},
              {"PERTE", "WQ", C},             {"AGB_WZ", "WZ", S}, {"AGB_XA", "XA", C},
              {"BEN_FISC_AV_DEFICIT", "XB", C}, {"PERT_FISC_AV_DEFICIT", "XC", C}};
    case TFormeResultatFiscal::rf2139B:
      // The reference and the grouping suffix usually agree, but AGR_RS_FQ and AGR_RS_JS carry the
      // references HM and HN. RemplirTableEdition turns these two back into the columns FQ and JS,
      // so a change here must be matched there.
      return {{"BENEFICE", "FK", C},  {"AGR_RS_FP", "FP", S}, {"PERTE", "FL", C},
              {"AGR_RS_FR", "FR", S}, {"BEN_FISC_AV_DEFICIT", "FS", C}, {"PERT_FISC_AV_DEFICIT", "FT", C},
              {"AGR_RS_FM", "FM", C}, {"AGR_RS_FN", "FN", C}, {"AGR_RS_FO", "FO", C},
              {"AGR_RS_FQ", "HM", C}, {"AGR_RS_JS", "HN", C}};
    case TFormeResultatFiscal::rf2036: {
      std::vector<TLigneResultatFiscal> v;
      // Here the grouping code doubles as the reference. Codes that start with a digit get a "V"
      // in front as print columns, for example 36112 becomes V36112.
      for (const char* c : {"T3612", "T3622", "36112", "36212", "T3611", "T3621", "T3613", "T3623", "T3614", "T3624",
                            "36108", "36208"})
        v.push_back({c, c, C});
      return v;
    }
    case TFormeResultatFiscal::rf2035:
      break;
  }
  return Lignes2035(Plan);
}

// The lines that have no label on the screen (they feed the totals and the print).
bool SansLibelle(TFormeResultatFiscal F, const std::string& Ref) {
  // A reference listed here gets no entry in FEtats, so FEtats.at would throw on it. Code that
  // needs its amount must read the groupings table, as the 2035 totals do.
  if (F == TFormeResultatFiscal::rf2139B) return Parmi(Ref, {"FM", "FN", "FO", "HM", "HN"});
  if (F == TFormeResultatFiscal::rf2035) return Parmi(Ref, {"CB", "CD", "CG", "CH", "CK", "CM"});
  return false;
}

// The columns of the print table, in their order.
std::vector<std::string> ColonnesEdition(TFormeResultatFiscal F) {
  // These names must match what the writer in RemplirTableEdition produces after its renaming,
  // since they create the table and are read back by name. CE and CN of the 2035 have a column but
  // no line, so they stay null there, and LignesEditionResultat works both totals out again.
  switch (F) {
    case TFormeResultatFiscal::rf2151: return {"WA", "WQ", "WO", "WP", "WZ", "XA", "XB", "XC"};
    case TFormeResultatFiscal::rf2139B: return {"FK", "FL", "FP", "FR", "FS", "FT", "FM", "FN", "FO", "FQ", "JS"};
    case TFormeResultatFiscal::rf2036:
      return {"T3612", "T3622", "V36112", "V36212", "T3611", "T3621", "T3613", "T3614", "T3624", "V36108", "V36208", "T3623"};
    case TFormeResultatFiscal::rf2035: break;
  }
  return {"AF", "AG", "GF", "BP", "BR", "CC", "CE", "CL", "CN", "CP", "CM",
          "CR", "CB", "CD", "CG", "CH", "CK", "BEN", "DEF"};
}

// csCalculeEtSaisie satisfies both this test and Saisi. ChargerLigne would then load the
// calculated amount first and replace it with the entered one.
bool Calcule(TCalcSaisie Cs) { return Cs == TCalcSaisie::csCalcule || Cs == TCalcSaisie::csCalculeEtSaisie; }
bool Saisi(TCalcSaisie Cs) { return Cs == TCalcSaisie::csSaisie || Cs == TCalcSaisie::csCalculeEtSaisie; }

// The N of a grouping of a result table: false when the row is missing.
bool LireN(const std::string& Table, const std::string& RegCode, Currency& N) {
  // There are three outcomes: a missing table or row gives false and leaves N untouched, a null N
  // gives true with Absent, and otherwise N is the stored amount. Callers that add amounts
  // therefore still need Zero after a true result.
  if (!KELBdd::ExisteTable(Temp(), Table)) return false;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Temp(), "SELECT N FROM " + Table + " WHERE REG_CODE = " + Val().Texte(RegCode));
  if (q->Eof()) return false;
  N = q->FieldByName("N").IsNull() ? Absent : q->FieldByName("N").AsCurrency();
  return true;
}

// Entered values are stored under a code derived from the grouping, not under the grouping code
// itself. The result can be Absent, which callers test to tell an empty entry from an entered 0.
Currency ValeurSaisie(const std::string& RegCode) { return LireValeurExtraComptable(CodeStatRegroupement(RegCode), 0, -1); }

}  // namespace

// The order of the tests matters. "SCM" wins whatever the taxation, then the three 2035 charts
// under 'R', and only then does the regime count. For example "AGR" with 'R' gives 2151 under "RN"
// and 2139B under any other regime, while "AGR" without 'R' gives 2058A or 2033B.
TChoixResultatFiscal ChoixResultatFiscal(const std::string& Plan, char Imposition, const std::string& Regime) {
  const bool r = Imposition == 'R';
  if (Plan == "SCM") return TChoixResultatFiscal::cr2036;
  if (r && (Plan == "BNC" || Plan == "BNA" || Plan == "NOT")) return TChoixResultatFiscal::cr2035;
  if (Regime != "RN") return r && Plan == "AGR" ? TChoixResultatFiscal::cr2139B : TChoixResultatFiscal::cr2033B;
  return r && Plan == "AGR" ? TChoixResultatFiscal::cr2151 : TChoixResultatFiscal::cr2058A;
}

// Every state that the loading and the totals later reach with FEtats.at is created here, so a new
// reference must be added to the line table or to the extra entries below before it is used.
TResultatFiscal::TResultatFiscal(TFormeResultatFiscal Forme, const std::string& Plan)
    : FForme(Forme), FPlan(Plan), FLignes(LignesForme(Forme, Plan)), FGenerationES(std::make_unique<TGenerationES>()) {
  FGenerationES->FNomTable = NomTableRegroupements();
  // Pushed once per line, so for the 2035 the groupings shared by BEN and DEF and by CP and CR
  // appear twice in the list.
  for (const TLigneResultatFiscal& l : FLignes) FGenerationES->FListeRegroup.push_back(l.RegCode);
  for (const TLigneResultatFiscal& l : FLignes)
    if (!SansLibelle(FForme, l.Ref)) FEtats[l.Ref] = {};
  // Tot1 and Tot2 have no grouping of their own; they exist to hold the sums that
  // ChargementRegroupement passes to TotalResultFiscal.
  if (FForme == TFormeResultatFiscal::rf2139B) FEtats["Tot1"] = FEtats["Tot2"] = {};
  // CE and CN are likewise pure totals, filled after all the lines are loaded.
  if (FForme == TFormeResultatFiscal::rf2035) FEtats["CE"] = FEtats["CN"] = {};
  if (FForme == TFormeResultatFiscal::rf2036) FEtats["Resultat"] = {};
  Entete = kBenefice;
}

// Defined in this file because unique_ptr needs the complete TGenerationES type to destroy it.
TResultatFiscal::~TResultatFiscal() = default;

// This text is also part of the names of both temporary tables and of the print table's key
// column, so changing it renames them all.
std::string TResultatFiscal::Code() const {
  switch (FForme) {
    case TFormeResultatFiscal::rf2151: return "2151";
    case TFormeResultatFiscal::rf2139B: return "2139B";
    case TFormeResultatFiscal::rf2036: return "2036";
    case TFormeResultatFiscal::rf2035: break;
  }
  return "2035";
}

std::string TResultatFiscal::NomTableRegroupements() const { return "TMP_REGROUP_" + Code(); }
std::string TResultatFiscal::NomTableEdition() const { return "TMP_ED_" + Code(); }

TPeriodes TResultatFiscal::PeriodesEnCours() { return PeriodesRevisionIS(); }

// Gives null for an unknown reference and for lines without a label. The pointer leads into the
// object's own map, so it must not outlive the object, and a new load changes what it shows.
const TEtatLigneResultat* TResultatFiscal::Etat(const std::string& Ref) const {
  const auto i = FEtats.find(Ref);
  return i == FEtats.end() ? nullptr : &i->second;
}

// A calculated line whose row is missing keeps its earlier state without any error;
// RemplirTableEdition is stricter and throws in that case.
void TResultatFiscal::ChargerLigne(const TLigneResultatFiscal& L) {
  Currency n;
  if (Calcule(L.CalcSaisie) && LireN(NomTableRegroupements(), L.RegCode, n) && !SansLibelle(FForme, L.Ref)) {
    TEtatLigneResultat& e = FEtats.at(L.Ref);
    const Currency m = Zero(n);
    e.Montant = m;
    e.Couleur = TCouleurLigneResultat::clrCalcule;
    const bool compte2151 = FForme == TFormeResultatFiscal::rf2151 || FForme == TFormeResultatFiscal::rf2139B;
    // On these two forms profit and loss come from separate groupings, so each line shows itself
    // when its amount is not zero and sets the heading. When both are zero neither is visible and
    // the heading keeps its previous text.
    if (compte2151 && Parmi(L.Ref, {"WA", "WQ", "FK", "FL"})) {
      e.Visible = m != Currency();
      if (e.Visible) Entete = Parmi(L.Ref, {"WA", "FK"}) ? kBenefice : kPerte;
    } else if (FForme == TFormeResultatFiscal::rf2035 && Parmi(L.Ref, {"BEN", "DEF"})) {
      // Both lines receive the same signed amount and the sign picks the visible one. With -1200,
      // DEF is visible, BEN is hidden and both hold -1200; a result of 0 counts as a profit.
      const bool perte = m < Currency();
      e.Visible = (L.Ref == "DEF") == perte;
      Entete = perte ? kPerte : kBenefice;
    } else if (FForme == TFormeResultatFiscal::rf2035 && Parmi(L.Ref, {"CP", "CR"})) {
      // One signed result is split over two lines: 500 gives CP 500 and CR 0, while -500 gives CP
      // 0 and CR -500. CR keeps its minus sign here.
      e.Montant = L.Ref == "CP" ? (m >= Currency() ? m : Currency()) : (m < Currency() ? m : Currency());
    }
  }
  if (Saisi(L.CalcSaisie) && !SansLibelle(FForme, L.Ref)) {
    TEtatLigneResultat& e = FEtats.at(L.Ref);
    const Currency v = ValeurSaisie(L.RegCode);
    // An absent entry shows as 0, so the colour alone tells it from an entered 0.
    e.Montant = v == Absent ? Currency() : v;
    e.Couleur = v == Absent ? TCouleurLigneResultat::clrSaisiAbsent : TCouleurLigneResultat::clrSaisi;
  }
}

void TResultatFiscal::TotalResultFiscal(const std::string& Total1, const std::string& Total2, const std::string& Benefice,
                                        const std::string& Deficit) {
  // At most one of the two results is nonzero, and both are positive. Totals of 1000 and 1300 give
  // a difference of -300, hence profit 0 and deficit 300; equal totals give 0 for both.
  const Currency r = Zero(FEtats.at(Total1).Montant) - Zero(FEtats.at(Total2).Montant);
  FEtats.at(Benefice).Montant = r > Currency() ? r : Currency();
  FEtats.at(Deficit).Montant = r > Currency() ? Currency() : Abs(r);
}

// The order is fixed: periods and form year are set before Executer, the groupings are generated,
// the temporary database is refreshed, the lines are loaded, and only then are the totals formed
// from them. When PasEditionTIQR is true the periods already held by FGenerationES are left as
// they are.
void TResultatFiscal::ChargementRegroupement(bool PasEditionTIQR) {
  DataModuleBDDCommun().RafraichirDBTemp();
  if (!PasEditionTIQR) FGenerationES->SetPeriodes(PeriodesEnCours());
  FGenerationES->FMillesime = NumeroMillesimeCerfaIS();
  FGenerationES->Executer();
  DataModuleBDDCommun().RafraichirDBTemp();
  for (const TLigneResultatFiscal& l : FLignes) ChargerLigne(l);

  switch (FForme) {
    case TFormeResultatFiscal::rf2151:
      // Replaces the amounts that XB and XC have just loaded from their groupings, so the result
      // follows from the two totals WP and XA.
      TotalResultFiscal("WP", "XA", "XB", "XC");
      break;
    case TFormeResultatFiscal::rf2139B: {
      // The entered values of "AGR_RS_" + X at the revision month, 0 when the code has no row at all.
      const auto valeur = [](const char* X) {
        const std::string code = CodeStatRegroupement(std::string("AGR_RS_") + X);
        if (KELBdd::CompterNbEnregRequete("DB_D_COMPTA", "SELECT EC_CODE FROM EXTRA_COMPTABLE WHERE EC_CODE = " +
                                                              Val().Texte(code)) == 0)
          return Currency();
        return Zero(LireValeurExtraComptable(code, 0, -1));
      };
      // FM, FN, FO, FQ and JS have no state in FEtats, so they are read from the entered values
      // rather than from the groupings table. With FK 1000, FM 50 and FP 200 and the others 0,
      // Tot1 is 1250.
      FEtats.at("Tot1").Montant = Zero(FEtats.at("FK").Montant) + valeur("FM") + valeur("FN") + valeur("FO") + valeur("FP");
      FEtats.at("Tot2").Montant = Zero(FEtats.at("FL").Montant) + valeur("FQ") + valeur("JS") + valeur("FR");
      TotalResultFiscal("Tot1", "Tot2", "FS", "FT");
      break;
    }
    case TFormeResultatFiscal::rf2036: {
      // The sign runs opposite to the 2035: a negative or zero result is a profit. For example
      // -5000 is shown as 5000 under the profit heading.
      const Currency r = ResultatExercice(true);
      FEtats.at("Resultat").Montant = Abs(r);
      Entete = r <= Currency() ? kBenefice : kPerte;
      break;
    }
    case TFormeResultatFiscal::rf2035: {
      Currency ce, cn, n;
      // The lines without a label have no state, so their amounts are read again from the
      // groupings table. A missing row simply adds nothing.
      for (const TLigneResultatFiscal& l : FLignes) {
        if (Calcule(l.CalcSaisie) && LireN(NomTableRegroupements(), l.RegCode, n)) {
          if (Parmi(l.Ref, {"CB", "CD"})) ce += Zero(n);
          if (Parmi(l.Ref, {"CG", "CH", "CK", "CM"})) cn += Zero(n);
        }
      }
      // CC and CL are entered lines; ChargerLigne has already turned an absent entry into 0, so
      // they can be added directly.
      ce += FEtats.at("CC").Montant;
      cn += FEtats.at("CL").Montant;
      // Exactly one side takes the accounting result. DEF holds a negative amount, hence Abs: with
      // a result of -800 and CC 300, and the rest 0, CE is 300 and CN is 800.
      if (FEtats.at("BEN").Visible)
        ce += FEtats.at("BEN").Montant;
      else
        cn += Abs(FEtats.at("DEF").Montant);
      FEtats.at("CE").Montant = ce;
      FEtats.at("CN").Montant = cn;
      break;
    }
  }
}

// Etat and Regroupement are written only when the result is true; on false they keep the caller's
// values.
bool TResultatFiscal::DetailLigne(const std::string& Ref, std::string& Etat, std::string& Regroupement) const {
  struct TD {
    TFormeResultatFiscal F;
    const char *Ref, *Etat;
  };
  const TD details[] = {{TFormeResultatFiscal::rf2151, "WO", "2151_DET1-1"},  {TFormeResultatFiscal::rf2151, "WZ", "2151_DET2-1"},
                        {TFormeResultatFiscal::rf2139B, "FP", "2139B_DET1-1"}, {TFormeResultatFiscal::rf2139B, "FR", "2139B_DET2-1"}};
  for (const TD& d : details)
    if (d.F == FForme && Ref == d.Ref) {
      Etat = d.Etat;
      // Rebuilds the grouping code used in the line table, for example "AGB_" and "WO" give
      // "AGB_WO".
      Regroupement = (FForme == TFormeResultatFiscal::rf2151 ? "AGB_" : "AGR_RS_") + Ref;
      return true;
    }
  if (FForme == TFormeResultatFiscal::rf2035 && Parmi(Ref, {"AF", "BP", "CC", "CL"})) {
    // "?" marks a chart without detail pages. It has to differ from the empty prefix, which is the
    // valid one for "BNC".
    const std::string prefixe = FPlan == "BNA" ? "A" : FPlan == "NOT" ? "N" : FPlan == "BNC" ? "" : "?";
    if (prefixe == "?") return false;
    // The prefix and the page name combine, so CC under "BNA" gives "A2035B_DET1-1". These names
    // must agree with those in PagesCerfa.
    Etat = prefixe + (Ref == "AF" ? "2035A_DET1-1" : Ref == "BP" ? "2035A_DET2-1" : Ref == "CC" ? "2035B_DET1-1" : "2035B_DET2-1");
    for (const TLigneResultatFiscal& l : FLignes)
      if (l.Ref == Ref) Regroupement = l.RegCode;
    return true;
  }
  return false;
}

// Each pair is a page code followed by its title.
std::vector<std::pair<std::string, std::string>> TResultatFiscal::PagesCerfa() const {
  switch (FForme) {
    case TFormeResultatFiscal::rf2151:
      return {{"2151-1", "AGR-RN  Cerfa  RESULTAT FISCAL - 2151 /1"},
              {"2151_DET1-1", "Divers à réintégrer"},
              {"2151_DET2-1", "Divers à dédduire"},
              {"2151_DET3-1", "PVNLT exonérées d'impôt sur le revenu"},
              {"2151BIS-1", "AGR-RN  Cerfa DEFICITS ET PROVISIONS - 2151BIS /1"},
              {"2151BIS_DET1-1", "Détail des provisions pour risques et charges"},
              {"2151BIS_DET2-1", "Détail des autres provisions pour dépréciation"},
              {"2151BIS_DET3-1", "Détail des charges à payer"}};
    case TFormeResultatFiscal::rf2139B:
      return {{"2139B-1", "AGR-RS  Cerfa  COMPTE DE RESULTAT - 2139B /1"},
              {"2139B_DET1-1", "Divers à réintégrer"},
              {"2139B_DET2-1", "Divers à déduire"}};
    case TFormeResultatFiscal::rf2036:
      return {{"20361-1", "Rectifications apportées au résultat Membre"}};
    case TFormeResultatFiscal::rf2035:
      break;
  }
  const std::string p = FPlan == "BNA" ? "A" : FPlan == "NOT" ? "N" : "";
  // An empty prefix alone cannot tell "BNC" from an unsupported chart, so the chart is tested
  // itself; an unsupported one gets no pages.
  if (FPlan != "BNA" && FPlan != "NOT" && FPlan != "BNC") return {};
  return {{p + "2035A-1", p + "2035A-1 - Cerfa  RESULTAT FISCAL"},  {p + "2035A_DET1-1", "Gains divers"},
          {p + "2035A_DET2-1", "Pertes diverses"},                  {p + "2035B-1", p + "2035B-1 - Cerfa  RESULTAT FISCAL"},
          {p + "2035B_DET1-1", "Réintégrations diverses"},          {p + "2035B_DET2-1", "Déductions diverses"},
          {p + "2035B_DET3-1", "Barèmes kilométriques"}};
}

// Builds a table of a single row with one column per amount. ChargementRegroupement must have run
// first, since the groupings table and the totals in FEtats are both read here.
void TResultatFiscal::RemplirTableEdition(const std::function<void()>& Avancer) {
  const std::string table = NomTableEdition(), cle = "CODE_ED_" + Code();
  std::string colonnes;
  for (const std::string& c : ColonnesEdition(FForme)) colonnes += (colonnes.empty() ? "" : ", ") + c + " DOUBLE";
  // The table may remain from an earlier print, and CREATE TABLE would fail on an existing name.
  KELBdd::DetruireTableTemp("DB_TEMP", table);
  KELBdd::ExecuterSQL(Temp(), Format("CREATE TABLE %s (%s COUNTER, %s)", table, cle, colonnes));
  KELBdd::ExecuterSQL(Temp(), Format("CREATE INDEX PrimaryKey ON %s (%s) WITH PRIMARY", table, cle));
  DataModuleBDDCommun().RafraichirDBTemp();

  // Tells whether the single row exists yet. If no amount is written at all the table stays empty,
  // which LireTableEditionResultat reports as an empty map.
  bool ligne = false;
  // Colonne is taken by value because it may be renamed on the way from line reference to column
  // name.
  const auto ecrire = [&](std::string Colonne, Currency Montant) {
    if (FForme == TFormeResultatFiscal::rf2139B && Colonne == "HM") Colonne = "FQ";
    if (FForme == TFormeResultatFiscal::rf2139B && Colonne == "HN") Colonne = "JS";
    // "36112" becomes "V36112" while "T3612" stays as it is, matching ColonnesEdition.
    if (FForme == TFormeResultatFiscal::rf2036 && Colonne[0] != 'T') Colonne = "V" + Colonne;
    // The first amount creates the row and later ones update it. The UPDATE needs no WHERE because
    // the table, just created, never holds more than this one row.
    if (!ligne)
      KELBdd::ExecuterSQL(Temp(), Format("INSERT INTO %s (%s) VALUES (%s)", table, Colonne, Val().Monnaie(Montant)));
    else
      KELBdd::ExecuterSQL(Temp(), Format("UPDATE %s SET %s = %s", table, Colonne, Val().Monnaie(Montant)));
    ligne = true;
  };
  for (const TLigneResultatFiscal& l : FLignes) {
    if (Avancer) Avancer();
    if (l.CalcSaisie == TCalcSaisie::csCalcule) {
      Currency n;
      // A grouping missing from the results stops the print instead of printing a form with a
      // silent gap. By then the table has been created and may be partly filled.
      if (!LireN(NomTableRegroupements(), l.RegCode, n)) throw EGestion(Format("Regroupement \"%s\" non trouvé !", l.RegCode));
      n = Zero(n);
      // For these references the print takes the total worked out by TotalResultFiscal, not the
      // grouping's own amount, so it agrees with the screen.
      if (Parmi(l.Ref, {"XB", "FS"})) n = FEtats.at(l.Ref).Montant;
      if (Parmi(l.Ref, {"XC", "FT"})) n = FEtats.at(l.Ref).Montant;
      // Decides whether a zero is written. Where it stays false, a zero leaves the column null,
      // which reads back as no entry in the map.
      bool toujours = false;
      switch (FForme) {
        case TFormeResultatFiscal::rf2151: toujours = true; break;
        case TFormeResultatFiscal::rf2139B: toujours = Parmi(l.Ref, {"FK", "FL", "FS", "FT"}); break;
        case TFormeResultatFiscal::rf2036: toujours = true; break;
        case TFormeResultatFiscal::rf2035: toujours = Parmi(l.Ref, {"AG", "BR", "CP", "CR"}); break;
      }
      if (n != Currency() || toujours) ecrire(l.Ref, n);
    } else {
      // An absent entry leaves its column null, whereas an entered 0 is written as 0.
      const Currency v = ValeurSaisie(l.RegCode);
      if (v != Absent) ecrire(l.Ref, v);
    }
  }
  DataModuleBDDCommun().RafraichirDBTemp();
}

void MarquerMethodeComptable2035() {
  TKELTable& parametre = *DataModuleBDDCompta().TablePARAMETRE();
  const TField& f = parametre.FieldByName("PAR_DEPENSES_RECETTES");
  // A null parameter counts as false.
  const bool depensesRecettes = !f.IsNull() && f.AsBoolean();
  const bool existe = KELBdd::CompterNbEnregRequete("DB_D_COMPTA", "SELECT EC_CODE FROM EXTRA_COMPTABLE WHERE EC_MOIS = 0 AND "
                                                                    "(EC_CODE = 'S35RD' OR EC_CODE = 'S35CD')") > 0;
  // With the parameter off, marks already present are kept, so an earlier choice survives. With it
  // on, both codes are rewritten every time, since the parameter then decides.
  if (existe && !depensesRecettes) return;
  // Both codes are written together so that the "X" sits on one of them and is taken off the
  // other.
  EcrireLibelleExtraComptable("S35RD", depensesRecettes ? "X" : "", 0);
  EcrireLibelleExtraComptable("S35CD", depensesRecettes ? "" : "X", 0);
}

std::map<std::string, Currency> LireTableEditionResultat(TFormeResultatFiscal Forme) {
  std::map<std::string, Currency> v;
  // The object serves only to give the table's name, which depends on the form alone; the chart
  // passed here has no effect on the result.
  const TResultatFiscal f(Forme, "BNC");
  if (!KELBdd::ExisteTable(Temp(), f.NomTableEdition())) return v;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Temp(), "SELECT * FROM " + f.NomTableEdition());
  if (q->Eof()) return v;
  for (const std::string& c : ColonnesEdition(Forme)) {
    const TField& champ = q->FieldByName(c);
    // Null columns are left out of the map, so a caller can tell "not written" from 0.
    if (!champ.IsNull()) v[c] = champ.AsCurrency();
  }
  return v;
}

// Works from its arguments alone, without any database access. R is used by the 2036 only, with a
// negative or zero value meaning a profit.
std::vector<TLigneEditionResultat> LignesEditionResultat(TFormeResultatFiscal Forme,
                                                         const std::map<std::string, Currency>& Valeurs, Currency R) {
  // A column missing from the map counts as 0, so the sums below need no test for absent amounts.
  const auto m = [&Valeurs](const char* C) {
    const auto i = Valeurs.find(C);
    return i == Valeurs.end() ? Currency() : i->second;
  };
  switch (Forme) {
    case TFormeResultatFiscal::rf2151: {
      const Currency wa = m("WA"), wo = m("WO"), wp = m("WP"), wq = m("WQ"), wz = m("WZ"), xa = m("XA"), xb = m("XB"),
                     xc = m("XC");
      // The calculated part is found by taking the entered part off the total: WP 900 and WO 200
      // print 700, then 200, then 900.
      return {{"WA", "Bénéfice comptable de l'exercice", wa}, {"", "Réintégrations", wp - wo},
              {"WO", "Réintégrations diverses", wo},          {"", "Total", (wp - wo) + wo},
              {"WP", "Total 1", wp},                          {"WQ", "Perte comptable de l'exercice", wq},
              {"", "Déductions", xa - wz},                    {"WZ", "Déduction diverses", wz},
              {"", "Total", (xa - wz) + wz},                  {"XA", "Total 2", xa},
              {xc != Currency() ? "XC" : "XB", "Bénéfice fiscal", xc != Currency() ? xc : xb}};
    }
    case TFormeResultatFiscal::rf2139B: {
      // r and d gather the calculated adjustments, which are printed as one line each. With FK
      // 1000, FP 200 and r 50, the lines give a total of 250 and a Total 1 of 1250.
      const Currency fk = m("FK"), fp = m("FP"), fl = m("FL"), fr = m("FR"), fs = m("FS"), ft = m("FT"),
                     r = m("FM") + m("FN") + m("FO"), d = m("FQ") + m("JS");
      return {{"FK", "Bénéfice comptable de l'exercice", fk}, {"", "Réintégrations", r},
              {"FP", "Réintégrations diverses", fp},          {"", "Total", r + fp},
              {"", "Total 1", r + fk + fp},                   {"FL", "Perte comptable de l'exercice", fl},
              {"", "Déductions", d},                          {"FR", "Déduction diverses", fr},
              {"", "Total", d + fr},                          {"", "Total 2", d + fl + fr},
              {ft != Currency() ? "FT" : "FS", "Bénéfice fiscal", ft != Currency() ? ft : fs}};
    }
    case TFormeResultatFiscal::rf2036:
      // Most lines carry two amounts, one for each pair of groupings, such as T3612 and T3622. The
      // V columns are included in the T totals, so they are subtracted to print the remainder on
      // its own line.
      return {{"", "Bénéfice comptable de l'exercice", R <= Currency() ? Abs(R) : Currency()},
              {"", "Produits", m("T3612") - m("V36112"), m("T3622") - m("V36212")},
              {"12", "Réintégrations diverses", m("V36112"), m("V36212")},
              {"", "Total", m("T3612"), m("T3622")},
              {"", "Perte comptable de l'exercice", R > Currency() ? R : Currency()},
              {"", "Charges", m("T3611") - m("V36108"), m("T3621") - m("V36208")},
              {"8", "Déduction diverses", m("V36108"), m("V36208")},
              {"", "Total", m("T3611"), m("T3621")},
              {"13", "Bénéfice fiscal", m("T3613"), m("T3623")},
              {"14", "Déficit fiscal", m("T3614"), m("T3624")}};
    case TFormeResultatFiscal::rf2035:
      break;
  }
  // BEN holds the signed result even for a loss, so DEF is not needed: -800 gives p 0 and l 800.
  const Currency ben = m("BEN"), p = ben >= Currency() ? ben : Currency(), l = ben < Currency() ? Abs(ben) : Currency();
  // The same sums as CE and CN in ChargementRegroupement, formed again because those two columns
  // are not filled in the print table.
  const Currency t3 = m("CC") + p + m("CB") + m("CD"), t4 = m("CG") + l + m("CH") + m("CK") + m("CM") + m("CL");
  const Currency x = m("AG") - m("BR"), insuffisance = x <= Currency() ? Abs(x) : Currency();
  // Equal totals count as a profit, so CP is printed with its amount.
  const bool benefice = t3 >= t4;
  // The title rows carry the marker for no amount rather than 0, so they are not taken for a line
  // worth zero.
  TLigneEditionResultat titreA{"", "2035 A", MontantNonRenseigne}, titreB{"", "2035 B", MontantNonRenseigne};
  titreA.Titre = titreB.Titre = true;
  // The surplus is taken out of the adjustments line so that the parts still add up to Total 3.
  // With AG 10000, BR 7000, BEN 3000, CC 200 and CB 500, Total 3 is 3700 and prints as 3000, 500
  // and 200. The shortfall is taken out of the deductions in the same way.
  return {titreA,
          {"", "Recettes", m("AG") - m("AF")},
          {"AF", "Gains divers", m("AF")},
          {"AG", "Total 1", m("AG")},
          {"", "Dépenses", Abs(m("BR") - (m("GF") + m("BP")))},
          {"", "Frais de véhicules", Abs(m("GF"))},
          {"BP", "Pertes diverses", Abs(m("BP"))},
          {"BR", "Total 2", Abs(m("BR"))},
          titreB,
          {"", "Excédent", x > Currency() ? x : Currency()},
          {"", "Réintégrations", x > Currency() ? t3 - m("CC") - x : t3 - m("CC")},
          {"CC", "Réintégrations diverses", Abs(m("CC"))},
          {"CE", "Total 3", t3},
          {"", "Insuffisance", insuffisance},
          {"", "Déductions", Abs(t4 - m("CL") - insuffisance)},
          {"CL", "Déductions diverses", Abs(m("CL"))},
          {"CN", "Total 4", t4},
          {benefice ? "CP" : "CR", benefice ? "Bénéfice fiscal (Total 3 - Total 4)" : "Déficit fiscal (Total 4 - Total 3)",
           benefice ? m("CP") : Abs(m("CR"))}};
}

}  // namespace kel
