// The revision balance's statement, line kinds, counters and earlier-year totals (see the header).
#include "revision/workspace/RequeteBalance.h"

#include <algorithm>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELListes.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"

#include "revision/workspace/SQLEspace.h"

namespace kel {

using espace::AliasDossier;
using espace::Jet;

namespace requete {


// Builds the balance as one UNION ALL of up to six SELECTs, then offers the line kinds, cycle
// counters and class totals that go with it. ConstruireFiltreBalance turns the selection into a
// condition; the account SELECTs use it whole, the collective ones without its tab part, and the
// total ones take little more than the cycle. The SELECTs are matched by position, so a column
// added to one must be added at the same place in all of them and in ColonnesRequeteBalance.
// TCompteursCycles and TLstTotal keep their own state, apart from the statement.
void Joindre(std::string& Filtre, const std::string& Condition) {
  if (!Filtre.empty()) Filtre += " AND ";
  Filtre += Condition;
}

// The second filter of the collective lines: without the tab's condition, and without the customers or
// suppliers whose class 4 totals are folded.
std::string FiltreCollectifs(const TSelectionBalance& S) {
  // Passing true leaves out the tab's condition, which on "Tous" keeps general accounts only and
  // would remove every customer and supplier these lines add up.
  std::string filtre = ConstruireFiltreBalance(S, true);
  for (const std::string& code : S.TotauxReplies) {
    // The folding conditions in the filter compare the start of the code, and customer or supplier
    // codes begin with "C" or "F", not 41 or 40. The category does the work here; folding "4"
    // removes both.
    if (code == "40" || code == "4") Joindre(filtre, "(COMPTE.CPT_CATEG <> \"F\")");
    if (code == "41" || code == "4") Joindre(filtre, "(COMPTE.CPT_CATEG <> \"C\")");
  }
  return filtre;
}

// The columns common to the grouped lines (collectives and the two aggregate lines): sums and the "all
// accounts revised / supervised" flags.
std::string SommesGroupees() {
  // The cycle is a blank because a grouped line can span several cycles. The text ends with a
  // comma, so another column must follow it.
  return "SUM(BALANCE.BAL_DEB_N) AS BAL_DEBIT_N, SUM(BALANCE.BAL_CRE_N) AS BAL_CREDIT_N, "
         "SUM(BALANCE.BAL_DEB_NP1) AS BAL_DEBIT_NP1, SUM(BALANCE.BAL_CRE_NP1) AS BAL_CREDIT_NP1, "
         "\" \" AS CYC_CODE, ";
}
std::string SoldesGroupes() {
  return "SUM(BALANCE.BAL_DEB_N - BALANCE.BAL_CRE_N) AS BAL_SOLDE_N, "
         "SUM(BALANCE.BAL_DEB_NP1 - BALANCE.BAL_CRE_NP1) AS BAL_SOLDE_NP1, "
         "SUM(BALANCE.BAL_DEB_N_REV) AS BAL_DEBIT_N_REV, SUM(BALANCE.BAL_CRE_N_REV) AS BAL_CREDIT_N_REV, "
         "SUM(BALANCE.BAL_DEB_NP1_REV) AS BAL_DEBIT_NP1_REV, SUM(BALANCE.BAL_CRE_NP1_REV) AS BAL_CREDIT_NP1_REV, "
         "SUM(BALANCE.BAL_DEB_N_REV - BALANCE.BAL_CRE_N_REV) AS BAL_SOLDE_N_REV, "
         "SUM(BALANCE.BAL_DEB_NP1_REV - BALANCE.BAL_CRE_NP1_REV) AS BAL_SOLDE_NP1_REV, ";
}
std::string DrapeauxGroupes() {
  // Compares the accounts meeting the condition with all accounts of the group: two revised out of
  // three gives 2 = 3, false, and the third one turns the flag true.
  const auto tous = [](const std::string& Condition) {
    return "(SUM(IIF(" + Condition + ", 1, 0)) = COUNT(BALANCE.CPT_CODE))";
  };
  return tous("BALANCE.BAL_REV = \"O\"") + " AS REVISE, " +
         tous("BALANCE.COL_CODE_SUP <> \"\" AND BALANCE.COL_CODE_SUP IS NOT NULL") + " AS SUPERVISE, " +
         tous("BALANCE.BAL_REV_NP1 = \"O\"") + " AS REVISE_NP1, " +
         tous("BALANCE.COL_CODE_SUP_NP1 <> \"\" AND BALANCE.COL_CODE_SUP_NP1 IS NOT NULL") + " AS SUPERVISE_NP1, ";
}
// The statement reads no notes; these columns hold their place with FALSE. They come last in the
// list, so the text ends without a comma.
const char* const NotesFaux =
    "FALSE AS NOTE_CPT, FALSE AS NOTE_CPT_NP1, FALSE AS NOTE_CPT_NM1, FALSE AS NOTE_SUSPENS, "
    "FALSE AS NOTE_SUSPENS_NP1, FALSE AS NOTE_TIERS";

// SELECTs 1 and 2: the accounts, general ones (Tiers false) or customers and suppliers.
std::string SelectComptes(bool Tiers, const std::string& Filtre) {
  // LIB is an expression: the first SELECT gives the result its column sizes, and an aggregate or total label
  // is longer than an account code.
  std::string s =
      "SELECT " + ConstruireConcatSQL({"BALANCE.CPT_CODE", ""}) + " AS LIB, \"\" AS SOUS_CLASSE, \"\" AS CLASSE, BALANCE.CPT_CODE AS ORDRE_COMPTE, "
      "BALANCE.CPT_CODE AS CPT_CODE, \"0\" AS ORDRE_CLASSE, "
      "(MID(BALANCE.CPT_CODE, 1, 1) = \"C\" OR MID(BALANCE.CPT_CODE, 1, 1) = \"F\") AS ORDRE_TIERS, "
      "BALANCE.CPT_CATEG AS CPT_CATEG, BALANCE.BAL_REV AS BAL_REV, BALANCE.BAL_DEB_N AS BAL_DEBIT_N, "
      "BALANCE.BAL_CRE_N AS BAL_CREDIT_N, BALANCE.BAL_DEB_NP1 AS BAL_DEBIT_NP1, BALANCE.BAL_CRE_NP1 AS BAL_CREDIT_NP1, "
      "BALANCE.CYC_CODE AS CYC_CODE, COMPTE.CPT_LIB AS CPT_LIB, "
      "(BALANCE.BAL_DEB_N - BALANCE.BAL_CRE_N) AS BAL_SOLDE_N, (BALANCE.BAL_DEB_NP1 - BALANCE.BAL_CRE_NP1) AS BAL_SOLDE_NP1, "
      "BALANCE.BAL_DEB_N_REV AS BAL_DEBIT_N_REV, BALANCE.BAL_CRE_N_REV AS BAL_CREDIT_N_REV, "
      "BALANCE.BAL_DEB_NP1_REV AS BAL_DEBIT_NP1_REV, BALANCE.BAL_CRE_NP1_REV AS BAL_CREDIT_NP1_REV, "
      "(BALANCE.BAL_DEB_N_REV - BALANCE.BAL_CRE_N_REV) AS BAL_SOLDE_N_REV, "
      "(BALANCE.BAL_DEB_NP1_REV - BALANCE.BAL_CRE_NP1_REV) AS BAL_SOLDE_NP1_REV, "
      "BALANCE.COL_CODE_REV AS COL_CODE_REV, BALANCE.COL_CODE_SUP AS COL_CODE_SUP, BALANCE.BAL_REV_NP1 AS BAL_REV_NP1, "
      "BALANCE.COL_CODE_REV_NP1 AS COL_CODE_REV_NP1, BALANCE.COL_CODE_SUP_NP1 AS COL_CODE_SUP_NP1, 0 AS COLLECTIF, "
      "(BALANCE.BAL_REV = \"O\") AS REVISE, "
      "(BALANCE.COL_CODE_SUP <> \"\" AND BALANCE.COL_CODE_SUP IS NOT NULL) AS SUPERVISE, "
      "(BALANCE.BAL_REV_NP1 = \"O\") AS REVISE_NP1, "
      "(BALANCE.COL_CODE_SUP_NP1 <> \"\" AND BALANCE.COL_CODE_SUP_NP1 IS NOT NULL) AS SUPERVISE_NP1, ";
  s += NotesFaux;
  s += " FROM BALANCE INNER JOIN COMPTE ON (BALANCE.CPT_CODE = COMPTE.CPT_CODE) WHERE ";
  // The two conditions are opposites, so an account appears in just one of the two SELECTs and
  // UNION ALL does not repeat it.
  s += Tiers ? "((BALANCE.CPT_CODE LIKE \"C*\") OR (BALANCE.CPT_CODE LIKE \"F*\"))"
             : "((BALANCE.CPT_CODE NOT LIKE \"C*\") AND (BALANCE.CPT_CODE NOT LIKE \"F*\"))";
  if (!Filtre.empty()) s += " AND " + Filtre;
  return s;
}

// SELECT 3: the collective accounts; empty when the filter keeps none.
std::string SelectCollectifs(const TSelectionBalance& S) {
  const std::string filtre = FiltreCollectifs(S);
  std::string where;
  // An empty filter skips the preliminary query, and the SELECT then takes every collective that
  // has an account in the balance.
  if (!filtre.empty()) {
    // The filter decides which collectives appear, not which accounts are summed. If only revised
    // accounts are asked for and a collective has one revised out of three, its line still adds up
    // all three.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        AliasDossier,
        "SELECT DISTINCT(CPT_CPT_COL) FROM COMPTE INNER JOIN BALANCE ON COMPTE.CPT_CODE = BALANCE.CPT_CODE WHERE " +
            filtre + " AND (CPT_CPT_COL <> \"\") AND (CPT_CPT_COL IS NOT NULL)");
    std::vector<std::string> codes;
    for (q->First(); !q->Eof(); q->Next()) codes.push_back(Jet(q->Fields().Fields(0)->AsString()));
    // An empty IN list would not be valid SQL, so the whole SELECT is dropped and the caller tests
    // for the empty text.
    if (codes.empty()) return std::string();
    std::string liste;
    for (const std::string& c : codes) liste += (liste.empty() ? "" : ",") + c;
    where = "WHERE COMPTE_COL.CPT_CODE IN (" + liste + ") ";
  }
  // COMPTE is joined twice: COMPTE_COL is the collective itself and gives code and label, COMPTE
  // is the attached account that links it to BALANCE. COLLECTIF is 1, which TypeLigneBalance
  // reads.
  return "SELECT COMPTE_COL.CPT_CODE AS LIB, \"\" AS SOUS_CLASSE, \"\" AS CLASSE, COMPTE_COL.CPT_CODE AS ORDRE_COMPTE, "
         "COMPTE_COL.CPT_CODE AS CPT_CODE, \"0\" AS ORDRE_CLASSE, "
         "(MID(COMPTE_COL.CPT_CODE, 1, 1) = \"C\" OR MID(COMPTE_COL.CPT_CODE, 1, 1) = \"F\") AS ORDRE_TIERS, "
         "\"\" AS CPT_CATEG, \"\" AS BAL_REV, " +
         SommesGroupees() + "COMPTE_COL.CPT_LIB AS CPT_LIB, " + SoldesGroupes() +
         "\" \" AS COL_CODE_REV, \" \" AS COL_CODE_SUP, \"\" AS BAL_REV_NP1, \" \" AS COL_CODE_REV_NP1, "
         "\" \" AS COL_CODE_SUP_NP1, 1 AS COLLECTIF, " +
         DrapeauxGroupes() + NotesFaux +
         " FROM COMPTE AS COMPTE_COL INNER JOIN (COMPTE INNER JOIN BALANCE ON COMPTE.CPT_CODE = BALANCE.CPT_CODE) "
         "ON COMPTE_COL.CPT_CODE = COMPTE.CPT_CPT_COL " +
         where + "GROUP BY COMPTE_COL.CPT_CODE, COMPTE_COL.CPT_LIB";
}

// SELECT 4: "Collectif client" and "Collectif fournisseur", the customers and suppliers without collective.
std::string SelectAgregats(const TSelectionBalance& S) {
  // The fixed conditions follow directly after WHERE, so the joining AND is added just when there
  // is a filter. Unlike in SelectCollectifs, the filter here applies to the accounts summed.
  std::string filtre = FiltreCollectifs(S);
  if (!filtre.empty()) filtre += " AND";
  // The lines take the codes "41" and "40", matching the sub-tabs for accounts without collective.
  // The WHERE keeps categories C and F alone, so the test on "Z" gives false and the lines are not
  // marked as third-party ones.
  return "SELECT IIF(COMPTE.CPT_CATEG = \"C\", \"Collectif client\", \"Collectif fournisseur\") AS LIB, "
         "\"\" AS SOUS_CLASSE, \"\" AS CLASSE, IIF(COMPTE.CPT_CATEG = \"C\", \"41\", \"40\") AS ORDRE_COMPTE, "
         "IIF(COMPTE.CPT_CATEG = \"C\", \"41\", \"40\") AS CPT_CODE, \"0\" AS ORDRE_CLASSE, "
         "(COMPTE.CPT_CATEG = \"Z\") AS ORDRE_TIERS, \"\" AS CPT_CATEG, \"\" AS BAL_REV, " +
         SommesGroupees() +
         "IIF(COMPTE.CPT_CATEG = \"C\", \"Collectif client\", \"Collectif fournisseur\") AS CPT_LIB, " + SoldesGroupes() +
         "\" \" AS COL_CODE_REV, \" \" AS COL_CODE_SUP, \"\" AS BAL_REV_NP1, \" \" AS COL_CODE_REV_NP1, "
         "\" \" AS COL_CODE_SUP_NP1, 1 AS COLLECTIF, " +
         DrapeauxGroupes() + NotesFaux +
         " FROM COMPTE INNER JOIN BALANCE ON COMPTE.CPT_CODE = BALANCE.CPT_CODE WHERE " + filtre +
         " ((CPT_CPT_COL = \"\") OR (CPT_CPT_COL IS NULL)) AND ((COMPTE.CPT_CATEG = \"C\") OR (COMPTE.CPT_CATEG = \"F\")) "
         "GROUP BY COMPTE.CPT_CATEG";
}

// SELECTs 5 and 6: the sub-class totals (SousClasse) or the class totals.
std::string SelectTotaux(const TSelectionBalance& S, bool SousClasse) {
  const int n = SousClasse ? 2 : 1;
  const std::string mid = Format("MID(BALANCE.CPT_CODE, 1, %d)", n);
  const std::string lib = ConstruireConcatSQL({SousClasse ? "\"TOTAL SOUS-CLASSE \"" : "\"TOTAL CLASSE \"", mid});
  // The "z" run places a total after what it sums: "606100" comes before "60zzzzzzzzzzz", which
  // comes before "6zzzzzzzzzzzz", since "z" sorts after the digits.
  const std::string ordreCompte = ConstruireConcatSQL({mid, SousClasse ? "\"zzzzzzzzzzz\"" : "\"zzzzzzzzzzzz\""});
  const std::string ordreClasse = SousClasse ? mid : ConstruireConcatSQL({mid, "\"zzzzzzzzzzzz\""});
  // A sub-class total fills SOUS_CLASSE and leaves CLASSE empty, a class total the reverse.
  // TypeLigneBalance recognises the totals by these two columns.
  std::string s = "SELECT " + lib + " AS LIB, " + (SousClasse ? mid : std::string("\"\"")) + " AS SOUS_CLASSE, " +
                  (SousClasse ? std::string("\"\"") : mid) + " AS CLASSE, " + ordreCompte + " AS ORDRE_COMPTE, " + mid +
                  " AS CPT_CODE, " + ordreClasse + " AS ORDRE_CLASSE, "
                  "(" + mid + " = \"C\" OR " + mid + " = \"F\") AS ORDRE_TIERS, \"\" AS CPT_CATEG, \"\" AS BAL_REV, " +
                  SommesGroupees() + "\" \" AS CPT_LIB, " + SoldesGroupes() +
                  "\"\" AS COL_CODE_REV, \"\" AS COL_CODE_SUP, \"\" AS BAL_REV_NP1, \"\" AS COL_CODE_REV_NP1, "
                  "\"\" AS COL_CODE_SUP_NP1, 0 AS COLLECTIF, FALSE AS REVISE, FALSE AS SUPERVISE, FALSE AS REVISE_NP1, "
                  "FALSE AS SUPERVISE_NP1, " +
                  NotesFaux + " FROM BALANCE INNER JOIN COMPTE ON (BALANCE.CPT_CODE = COMPTE.CPT_CODE)";
  // Customer and supplier codes have no sub-class, but they do get a class total under "C" or "F".
  // TLstTotal::Ajouter follows the same rule for the earlier years.
  if (SousClasse) {
    s += " WHERE ((BALANCE.CPT_CODE NOT LIKE \"C*\") AND (BALANCE.CPT_CODE NOT LIKE \"F*\"))";
    // Folding a class, a one-character code, also hides its sub-class totals. A folded sub-class
    // such as "60" keeps its total line, and class totals stay in every case.
    for (const std::string& code : S.TotauxReplies)
      if (code.size() == 1) s += " AND (LEFT(BALANCE.CPT_CODE, 1) <> " + Jet(code) + ")";
    // The filters on revised, supervised or settled accounts do not reach the totals, which
    // therefore count accounts whose own lines are hidden.
    if (!S.TousCycles()) s += " AND (BALANCE.CYC_CODE = " + Jet(S.Cycle) + ")";
    s += " GROUP BY MID(BALANCE.CPT_CODE, 1, 1), MID(BALANCE.CPT_CODE, 1, 2)";
  } else {
    if (!S.TousCycles()) s += " WHERE (BALANCE.CYC_CODE = " + Jet(S.Cycle) + ")";
    s += " GROUP BY MID(BALANCE.CPT_CODE, 1, 1)";
  }
  return s;
}

}  // namespace requete

using namespace requete;

const std::vector<std::string>& ColonnesRequeteBalance() {
  // The names are in the order in which each SELECT lists its columns; a UNION takes its column
  // names from the first SELECT.
  static const std::vector<std::string> colonnes = {
      "LIB", "SOUS_CLASSE", "CLASSE", "ORDRE_COMPTE", "CPT_CODE", "ORDRE_CLASSE", "ORDRE_TIERS", "CPT_CATEG",
      "BAL_REV", "BAL_DEBIT_N", "BAL_CREDIT_N", "BAL_DEBIT_NP1", "BAL_CREDIT_NP1", "CYC_CODE", "CPT_LIB",
      "BAL_SOLDE_N", "BAL_SOLDE_NP1", "BAL_DEBIT_N_REV", "BAL_CREDIT_N_REV", "BAL_DEBIT_NP1_REV",
      "BAL_CREDIT_NP1_REV", "BAL_SOLDE_N_REV", "BAL_SOLDE_NP1_REV", "COL_CODE_REV", "COL_CODE_SUP", "BAL_REV_NP1",
      "COL_CODE_REV_NP1", "COL_CODE_SUP_NP1", "COLLECTIF", "REVISE", "SUPERVISE", "REVISE_NP1", "SUPERVISE_NP1",
      "NOTE_CPT", "NOTE_CPT_NP1", "NOTE_CPT_NM1", "NOTE_SUSPENS", "NOTE_SUSPENS_NP1", "NOTE_TIERS"};
  return colonnes;
}

std::string ConstruireFiltreBalance(const TSelectionBalance& S, bool SansCollectif) {
  std::string filtre;
  if (!S.TousCycles()) filtre = "(CYC_CODE = " + Jet(S.Cycle) + ")";
  // The suffix chooses the exercise: with "_NP1" the condition reads BAL_REV_NP1. A value other
  // than these two adds no condition.
  if (S.CptRevises == fcEviter) Joindre(filtre, Format("(BAL_REV%s = \"N\")", S.Suffixe));
  if (S.CptRevises == fcUniquement) Joindre(filtre, Format("(BAL_REV%s = \"O\")", S.Suffixe));
  if (S.CptSupervises == fcEviter)
    Joindre(filtre, Format("((COL_CODE_SUP%s = NULL) OR (COL_CODE_SUP%s = \"\"))", S.Suffixe, S.Suffixe));
  if (S.CptSupervises == fcUniquement)
    Joindre(filtre, Format("((COL_CODE_SUP%s <> NULL) AND (COL_CODE_SUP%s <> \"\"))", S.Suffixe, S.Suffixe));
  // An account is settled when debit minus credit is 0. Situation 2 tests the revised amounts, any
  // other value the unrevised ones.
  if (S.CptSoldes != fcTous) {
    const char* operateur = S.CptSoldes == fcEviter ? "<>" : "=";
    Joindre(filtre, S.Situation == 2 ? Format("((BAL_DEB_N_REV - BAL_CRE_N_REV) %s 0)", operateur)
                                     : Format("((BAL_DEB_N - BAL_CRE_N) %s 0)", operateur));
  }
  // The tab counts only when all cycles are shown; within one cycle, accounts appear whatever
  // their collective. "Clients" and "41" give the same condition, because SelectionnerCollectif
  // returns the tab's name when it has no sub-tab.
  if (S.TousCycles() && !SansCollectif) {
    const std::string& onglet = S.OngletCollectif;
    if (S.OngletTous())
      Joindre(filtre, "((CPT_CPT_COL = \"\") OR (CPT_CPT_COL IS NULL)) AND (COMPTE.CPT_CATEG = \"G\")");
    else if (onglet == "Clients" || onglet == "41")
      Joindre(filtre, "(((CPT_CPT_COL = \"\") OR (CPT_CPT_COL IS NULL)) AND (COMPTE.CPT_CATEG = \"C\"))");
    else if (onglet == "Fournisseurs" || onglet == "40")
      Joindre(filtre, "(((CPT_CPT_COL = \"\") OR (CPT_CPT_COL IS NULL)) AND (COMPTE.CPT_CATEG = \"F\"))");
    else
      Joindre(filtre, "(CPT_CPT_COL = " + Jet(onglet) + ")");
  }
  // The length compared is that of the folded code: "60" hides 606100 through LEFT(..., 2), and
  // "4" hides all of class 4.
  for (const std::string& code : S.TotauxReplies)
    Joindre(filtre, Format("(LEFT(BALANCE.CPT_CODE, %d) <> ", static_cast<int>(code.size())) + Jet(code) + ")");
  return filtre;
}

std::string ConstruireRequeteBalance(const TSelectionBalance& S) {
  const std::string filtre = ConstruireFiltreBalance(S, false);
  std::vector<std::string> selects = {SelectComptes(false, filtre), SelectComptes(true, filtre)};
  // On "Tous" the account SELECTs keep only general accounts without collective, so the accounts
  // grouped in these lines are not also listed one by one.
  if (S.TousCycles() && S.OngletTous()) {
    if (std::string col = SelectCollectifs(S); !col.empty()) selects.push_back(std::move(col));
    selects.push_back(SelectAgregats(S));
  }
  // Within one cycle the totals appear whatever the tab, since the tab has no effect there.
  if (S.PageBalanceActive && S.Totalisation && (S.OngletTous() || !S.TousCycles())) {
    selects.push_back(SelectTotaux(S, true));
    selects.push_back(SelectTotaux(S, false));
  }
  std::string texte;
  // UNION ALL keeps every line, where a plain UNION would merge identical ones. The separator is
  // left out before the first SELECT.
  for (const std::string& s : selects) texte += (texte.empty() ? "" : "\nUNION ALL\n") + s;
  return texte;
}

std::string RequeteBalanceTriee(const TSelectionBalance& S, const std::string& ClauseOrdre) {
  // An ORDER BY at the end of a union sorts the whole result, so the clause can come only after
  // the last SELECT.
  return ConstruireRequeteBalance(S) + "\n" + ClauseOrdre;
}

TTypeLigneBalance TypeLigneBalance(const std::string& Classe, const std::string& SousClasse, bool Collectif,
                                   bool OngletTous) {
  // The order of the tests matters: a total is recognised before COLLECTIF is looked at. Outside
  // the "Tous" tab a line that is not a total is a plain account.
  if (!Trim(Classe).empty()) return tlbClasse;
  if (!Trim(SousClasse).empty()) return tlbSousClasse;
  if (OngletTous && Collectif) return tlbCollectif;
  return tlbCompte;
}

TTypeLigneBalance TypeLigneBalance(TMemTable& B, bool OngletTous) {
  return TypeLigneBalance(B.FieldByName("CLASSE").AsString(), B.FieldByName("SOUS_CLASSE").AsString(),
                          B.FieldByName("COLLECTIF").AsInteger() == 1, OngletTous);
}

// ---- Counters ----------------------------------------------------------------------------------------------------

void TCompteursCycles::Charger() {
  FLignes.clear();
  // Lowered before the query and raised only at the very end, so a load stopped by an exception is
  // not taken for a complete one.
  FCharge = false;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasDossier,
      "SELECT CYC_CODE, SUM(IIF(COL_CODE_SUP <> \"\" AND COL_CODE_SUP IS NOT NULL, 1, 0)) AS NB_SUP, "
      "SUM(IIF(COL_CODE_SUP_NP1 <> \"\" AND COL_CODE_SUP_NP1 IS NOT NULL, 1, 0)) AS NB_SUP_NP1, "
      "SUM(IIF(COL_CODE_SUP = \"\" OR COL_CODE_SUP IS NULL, 1, 0)) AS NB_NON_SUP, "
      "SUM(IIF(COL_CODE_SUP_NP1 = \"\" OR COL_CODE_SUP_NP1 IS NULL, 1, 0)) AS NB_NON_SUP_NP1, "
      "SUM(IIF(BAL_REV = \"O\", 1, 0)) AS NB_BAL_REV, SUM(IIF(BAL_REV_NP1 = \"O\", 1, 0)) AS NB_BAL_REV_NP1, "
      "SUM(IIF(BAL_REV = \"N\", 1, 0)) AS NB_BAL_NON_REV, SUM(IIF(BAL_REV_NP1 = \"N\", 1, 0)) AS NB_BAL_NON_REV_NP1 "
      "FROM BALANCE GROUP BY CYC_CODE");
  for (q->First(); !q->Eof(); q->Next()) {
    TCompteursCycle c;
    c.Code = q->FieldByName("CYC_CODE").AsString();
    // Index 0 holds N and index 1 holds N+1; the second column's name is the first with "_NP1"
    // added.
    const auto lire = [&](std::array<int32_t, 2>& Compteur, const char* Nom) {
      Compteur[0] = q->FieldByName(Nom).AsInteger();
      Compteur[1] = q->FieldByName(std::string(Nom) + "_NP1").AsInteger();
    };
    lire(c.NbSup, "NB_SUP");
    lire(c.NbNonSup, "NB_NON_SUP");
    lire(c.NbRev, "NB_BAL_REV");
    lire(c.NbNonRev, "NB_BAL_NON_REV");
    FLignes.push_back(std::move(c));
  }
  // This is the data module's own table: it is opened if needed, left open, and its current record
  // ends up past the last cycle.
  TKELTable& cycles = *DataModuleBDDCompta().TableCYCLE();
  if (!cycles.Active()) cycles.Open();
  for (cycles.First(); !cycles.Eof(); cycles.Next()) {
    const std::string code = cycles.FieldByName("CYC_CODE").AsString();
    const std::string libelle = cycles.FieldByName("CYC_LIB").AsString();
    // The table supplies the labels. A cycle without any balance account gets a line of its own
    // here, and a cycle code found only in the balance keeps its line without a label from the
    // table.
    auto it = std::find_if(FLignes.begin(), FLignes.end(), [&](const TCompteursCycle& c) { return c.Code == code; });
    if (it != FLignes.end()) {
      it->Libelle = libelle;
    } else {
      TCompteursCycle c;
      c.Code = code;
      c.Libelle = libelle;
      FLignes.push_back(std::move(c));
    }
  }
  TCompteursCycle total;
  total.Code = "*";
  total.Libelle = "Tous";
  // The total is computed before it joins the list, so it does not count itself. It is the last
  // line and is found under the code "*".
  for (const TCompteursCycle& c : FLignes)
    for (size_t i = 0; i < 2; ++i) {
      total.NbSup[i] += c.NbSup[i];
      total.NbNonSup[i] += c.NbNonSup[i];
      total.NbRev[i] += c.NbRev[i];
      total.NbNonRev[i] += c.NbNonRev[i];
    }
  FLignes.push_back(std::move(total));
  FCharge = true;
}

const TCompteursCycle* TCompteursCycles::Chercher(const std::string& Cycle) const {
  // The pointer leads into FLignes, which Charger clears and refills, so it must not be kept
  // across a reload.
  for (const TCompteursCycle& c : FLignes)
    if (c.Code == Cycle) return &c;
  return nullptr;
}

TCompteursCycle& TCompteursCycles::Positionner(const std::string& Cycle) {
  for (TCompteursCycle& c : FLignes)
    if (c.Code == Cycle) return c;
  // For callers that need the cycle to exist; Chercher returns null for the same case.
  throw EGestion(Format("Cycle \"%s\" non trouvé !", Cycle));
}

// ---- Earlier-year totals -------------------------------------------------------------------------------------

void TLstTotal::Effacer() {
  // Both lists go together: an account still remembered in FComptes would be refused by Ajouter
  // although its amounts had gone.
  FItems.clear();
  FComptes.clear();
}

int32_t TLstTotal::Chercher(const std::string& Classe) const {
  for (size_t i = 0; i < FItems.size(); ++i)
    if (FItems[i].Classe == Classe) return static_cast<int32_t>(i);
  return -1;
}

void TLstTotal::AjouterA(const std::string& Classe, const std::array<Currency, 12>& Montants) {
  const int32_t i = Chercher(Classe);
  // The first amounts of a class are stored as given; rounding takes place at each later addition.
  if (i < 0) {
    TEnregTotal t;
    t.Classe = Classe;
    t.Montants = Montants;
    FItems.push_back(std::move(t));
    return;
  }
  TEnregTotal& t = FItems[static_cast<size_t>(i)];
  for (size_t k = 0; k < Montants.size(); ++k) t.Montants[k] = KELFormater::ArrondiMonnetaire(t.Montants[k] + Montants[k]);
}

void TLstTotal::Ajouter(const std::string& Compte, const std::array<Currency, 12>& Montants) {
  if (Compte.empty()) return;
  // FComptes is kept sorted for this binary search. An account already counted is ignored, so
  // passing it twice does not double its amounts.
  auto it = std::lower_bound(FComptes.begin(), FComptes.end(), Compte);
  if (it != FComptes.end() && *it == Compte) return;
  // "606100" is added to "60" and to "6", whereas a code beginning with "C" goes to "C" alone.
  if (Compte[0] != 'C' && Compte[0] != 'F') AjouterA(Compte.substr(0, 2), Montants);
  AjouterA(Compte.substr(0, 1), Montants);
  // Inserting at the place found keeps the list sorted. The iterator is still valid because
  // AjouterA changes FItems and not FComptes.
  FComptes.insert(it, Compte);
}

}  // namespace kel
