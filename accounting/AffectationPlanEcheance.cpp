// The payment-term plans assigned to accounts (see the header).
#include "accounting/AffectationPlanEcheance.h"

#include <memory>

#include "accounting/CopieWebTables.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "foundation/Utf8.h"

namespace kel {

// Builds text only, from fixed fragments, so no value needs quoting. The third case, "<> G", also
// covers categories other than C and F. Sans narrows whichever category was chosen, hence the
// parentheses around its OR: without them the null test and the AND would group differently.
std::string RequeteComptesPlanEcheance(TComptesPlanEcheance Comptes, bool Sans) {
  std::string condition = Comptes == cpeClients       ? "CPT_CATEG = \"C\""
                          : Comptes == cpeFournisseurs ? "CPT_CATEG = \"F\""
                                                       : "CPT_CATEG <> \"G\"";
  // An empty text is a plan code of its own kind here: only a single blank or no value at all means none
  // (a MySQL comparison would take "" and " " for one another without the length).
  if (Sans) condition += " AND (CPT_PEC_CODE IS NULL OR (CPT_PEC_CODE = \" \" AND LEN(CPT_PEC_CODE) = 1))";
  return "SELECT CPT_CATEG, CPT_CODE, CPT_LIB, CPT_PEC_CODE FROM COMPTE WHERE " + condition + " ORDER BY CPT_CATEG, CPT_CODE";
}

// Copies the rows out, so the result stays usable once the query is gone; the order is that of the
// statement.
std::vector<TComptePlanEcheance> ComptesPlanEcheance(TComptesPlanEcheance Comptes, bool Sans) {
  std::vector<TComptePlanEcheance> r;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", RequeteComptesPlanEcheance(Comptes, Sans));
  for (q->First(); !q->Eof(); q->Next())
    r.push_back({q->FieldByName("CPT_CATEG").AsString(), q->FieldByName("CPT_CODE").AsString(),
                 q->FieldByName("CPT_LIB").AsString(), q->FieldByName("CPT_PEC_CODE").AsString()});
  return r;
}

// Comptes must be open on the index whose key is category then code, as FindKey gets its values in
// that order. An unknown account is skipped and not counted, so the result can be lower than the
// size of the list; a pair given twice counts twice. Each account is posted on its own.
int AffecterPlanEcheance(TKELTable& Comptes, const std::vector<std::pair<std::string, std::string>>& CategoriesCodes,
                         const std::string& Plan) {
  int n = 0;
  for (const auto& [categorie, code] : CategoriesCodes) {
    if (!Comptes.FindKey({Variant(categorie), Variant(utf8::Debut(code, 13))})) continue;
    Comptes.Edit();
    Comptes.FieldByName("CPT_PEC_CODE").SetAsString(Plan);
    Comptes.Post();
    ++n;
  }
  return n;
}

// The column names must be fields of the tables passed in. SynchroniserPlansEcheanceWeb selects
// the same names, so a column added here has to be added to its queries as well.
void SynchroniserCommunMySQL(TMemTable& Plans, TMemTable& Lignes) {
  RecopierTablesWeb(DataModuleBDDCompta()._MySQLDatabaseDB_C_COMPTA(),
                    {LireTableWeb("PLAN_ECHEANCIER", Plans, {"PEC_CODE", "PEC_LIB"}),
                     LireTableWeb("LIGNE_PLAN_ECHEANCIER", Lignes,
                                  {"LPE_DELAIS", "LPE_FIN_MOIS", "LPE_JOUR", "LPE_TAUX", "PEC_CODE", "LPE_DECAD"})});
}

// Prepares one UPDATE per account, with the values already substituted, because ExecuterEnBloc
// takes finished statements.
void RecopierPlansComptesWeb() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_CODE, CPT_PEC_CODE FROM COMPTE");
  std::vector<std::string> requetes;
  for (q->First(); !q->Eof(); q->Next()) {
    TParams p;
    p.CreateParam(ftString, "CODE").SetAsString(q->FieldByName("CPT_CODE").AsString());
    // A null plan is written as the keyword NULL, and PLAN is then neither created nor named in
    // the statement. An empty text goes through the parameter and so stays distinct from null.
    const bool sans = q->FieldByName("CPT_PEC_CODE").IsNull();
    if (!sans) p.CreateParam(ftString, "PLAN").SetAsString(q->FieldByName("CPT_PEC_CODE").AsString());
    requetes.push_back(TKELQuery::SubstituerParametres(
        std::string("UPDATE COMPTE SET CPT_PEC_CODE = ") + (sans ? "NULL" : ":PLAN") + " WHERE CPT_CODE = :CODE", p));
  }
  ExecuterEnBloc(DataModuleBDDCompta().MySQLDataBaseDB_D_COMPTA(), requetes);
}

bool SynchroniserPlansEcheanceWeb(bool DonneesModifiees, bool& CommunAJour) {
  // The change flag is tested first, so the connection is not even checked when nothing was
  // modified.
  if (!DonneesModifiees || !DossierWebConnecte(true)) return false;
  if (!DataModuleBDDCommun().ModeAccesClient()) {
    std::unique_ptr<TKELQuery> plans = KELBdd::CreerRequete("DB_C_COMPTA", "SELECT PEC_CODE, PEC_LIB FROM PLAN_ECHEANCIER");
    std::unique_ptr<TKELQuery> lignes = KELBdd::CreerRequete(
        "DB_C_COMPTA", "SELECT LPE_DELAIS, LPE_FIN_MOIS, LPE_JOUR, LPE_TAUX, PEC_CODE, LPE_DECAD FROM LIGNE_PLAN_ECHEANCIER");
    SynchroniserCommunMySQL(*plans, *lignes);
    // Set only after the commons were written. In company-access mode the caller's value is left
    // as it was.
    CommunAJour = true;
  }
  // Runs in both modes, after the commons' plans when those are written, so the accounts then
  // refer to plans already copied.
  RecopierPlansComptesWeb();
  return true;
}

}  // namespace kel
