// The dossier's grouping codes without windows (see the header).
#include "accounting/Regroupements.h"

#include <memory>

#include "accounting/CopieWebTables.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/CopieWebDossier.h"
#include "dossier/DataModuleBDDCompta.h"
#include "foundation/Conversions.h"
#include "foundation/KELValSQL.h"

namespace kel {

namespace {

// Every statement here runs on this one database, which holds both REGROUPEMENT and the accounts'
// CPT_REGROUP_EC.
constexpr const char* AliasRegroupements = "DB_D_COMPTA";

// Quotes a code as a Jet text literal; the three statements below that embed a code all build it
// here.
std::string LitteralRegroupement(const std::string& Code) { return KELValSQLJet::Instance().Texte(Code); }

}  // namespace

// Letters outside A to Z, such as "é", and control keys other than Backspace (8), such as Enter
// (13), give 0 too.
char32_t FiltrerToucheRegroupement(char32_t Touche) {
  if (Touche == U' ') return U'_';
  if (Touche >= U'a' && Touche <= U'z') return Touche - U'a' + U'A';
  if ((Touche >= U'0' && Touche <= U'9') || (Touche >= U'A' && Touche <= U'Z') || Touche == U'_' || Touche == 8) return Touche;
  return 0;
}

bool CodeRegroupementExiste(const std::string& Code) {
  return KELBdd::ExisteClause(AliasRegroupements, "REGROUPEMENT", "WHERE REG_CODE = " + LitteralRegroupement(Code));
}

bool ComptesLiesRegroupement(const std::string& Code) {
  return KELBdd::ExisteClause(AliasRegroupements, "COMPTE", "WHERE CPT_REGROUP_EC = " + LitteralRegroupement(Code));
}

// Only the accounts change: the code's own row in REGROUPEMENT stays.
void SupprimerAffectationsRegroupement(const std::string& Code) {
  KELBdd::ExecuterSQL(AliasRegroupements,
                      "UPDATE COMPTE SET CPT_REGROUP_EC = \"\" WHERE CPT_REGROUP_EC = " + LitteralRegroupement(Code));
}

// Also feeds the web copy below, which reads both columns by name, so a change of columns touches
// the print and the copy.
const char* RequeteEditionRegroupements() { return "SELECT REG_CODE, REG_LIBELLE FROM REGROUPEMENT ORDER BY REG_CODE"; }

// Modifie is tested first, so an unchanged table costs no connection check.
bool RecopierRegroupementsWeb(bool Modifie) {
  if (!Modifie || !DossierWebConnecte(true)) return false;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(AliasRegroupements, RequeteEditionRegroupements());
  RecopierTablesWeb(DataModuleBDDCompta().MySQLDataBaseDB_D_COMPTA(),
                    {LireTableWeb("REGROUPEMENT", *q, {"REG_CODE", "REG_LIBELLE"})});
  return true;
}

}  // namespace kel
