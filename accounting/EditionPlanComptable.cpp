// The data of the chart-of-accounts print (see the header).
#include "accounting/EditionPlanComptable.h"

#include <memory>
#include <utility>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteEcritures.h"
#include "foundation/KELChaine.h"

namespace kel {

namespace {

// Each pair becomes a parameter, and its name must match a :NAME of the query without the colon.
// SubstituerParametres then returns the text with the values put in, so callers get one complete
// query text.
std::string AvecValeurs(const std::string& Requete, const std::vector<std::pair<std::string, std::string>>& Valeurs) {
  TParams params;
  for (const auto& [nom, valeur] : Valeurs) params.CreateParam(ftUnknown, nom).SetValue(Variant(valeur));
  return TKELQuery::SubstituerParametres(Requete, params);
}

}  // namespace

std::string RequetePlanComptable(const TOptionsPlanComptable& O) {
  // The substitution clause ends in AND, which works only because the CPT_ACT test follows it in
  // both cases. The three code ranges share one outer parenthesis so that their OR cannot bypass
  // these filters.
  std::string where = O.CptAssim ? "(CPT_ASSIMILE <> \"\") AND " : "";
  where += O.CPTIn ? "(CPT_ACT IN (\"O\", \"N\"))" : "(CPT_ACT = \"O\")";
  where += " AND ((CPT_CODE >= :DC AND CPT_CODE <= :FC) OR (CPT_CODE >= :DF AND CPT_CODE <= :FF) OR "
           "(CPT_CODE >= :DG AND CPT_CODE <= :FG))";
  return AvecValeurs("SELECT CPT_CATEG, CPT_CODE, CPT_LIB, CPT_LIB1, CPT_LIB2, CPT_ACT, CPT_ASSIMILE, CPT_LETTRABLE, "
                     "CPT_REGROUP_EC, CPT_JNL_CENTR, CPT_CPT_COL, CPT_QTE, CPT_ANA, CR_CODE, CPT_COMPTE_REF FROM COMPTE "
                     "WHERE " + where + " ORDER BY CPT_CATEG, CPT_CODE",
                     {{"DC", O.PCDebC}, {"FC", O.PCFinC}, {"DF", O.PCDebF}, {"FF", O.PCFinF}, {"DG", O.PCDebG}, {"FG", O.PCFinG}});
}

std::set<std::string> ComptesRevises() {
  std::set<std::string> r;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_CODE FROM BALANCE WHERE BAL_REV = \"O\"");
       !q->Eof(); q->Next())
    r.insert(q->FieldByName("CPT_CODE").AsString());
  return r;
}

std::string LibellePlanComptable(int Language, const std::string& Lib, const std::string& Lib1, const std::string& Lib2) {
  if (Language == 1 && !Lib1.empty()) return Lib1;
  if (Language == 2 && !Lib2.empty()) return Lib2;
  return Lib;
}

std::string TitreCategoriePlanComptable(const std::string& Categorie) {
  if (Categorie == "C") return "Clients";
  if (Categorie == "F") return "Fournisseurs";
  if (Categorie == "G") return "Généraux";
  return std::string();
}

std::vector<TLigneCompteHT> LignesComptesHT(const std::string& Compte, const std::string& CompteRef) {
  std::vector<TLigneCompteHT> lignes;
  // A reference made of blanks counts as none: no lookup and no line.
  const std::string reference = Trim(CompteRef);
  if (!reference.empty()) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", AvecValeurs("SELECT CPT_LIB FROM COMPTE WHERE CPT_CODE = :C", {{"C", reference}}));
    if (!q->Eof()) lignes.push_back({reference, q->FieldByName("CPT_LIB").AsString(), true});
  }
  // Fixed before the loop because the loop itself fills lignes: tested inside, the title would
  // stop after the first alternative account. A reference "607000" found in COMPTE gives false
  // here; an empty one, or one without a row, gives true.
  const bool titreSurChaque = lignes.empty();
  // The left join keeps an alternative account that has no row in COMPTE, so its code still gets a
  // line. ACH_ORDRE sets the order and the code settles ties.
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
           "DB_D_COMPTA", AvecValeurs("SELECT A.ACH_CPT_CODE, C.CPT_LIB FROM AUTRE_COMPTE_HT A LEFT JOIN COMPTE C ON "
                                      "C.CPT_CODE = A.ACH_CPT_CODE WHERE A.CPT_CODE = :C ORDER BY A.ACH_ORDRE, A.ACH_CPT_CODE",
                                      {{"C", Compte}}));
       !q->Eof(); q->Next())
    lignes.push_back({q->FieldByName("ACH_CPT_CODE").AsString(), q->FieldByName("CPT_LIB").AsString(), titreSurChaque});
  return lignes;
}

}  // namespace kel
