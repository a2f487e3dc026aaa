// Grouping and section codes (see RegroupementsSections.h).
#include "assets/maintenance/RegroupementsSections.h"

#include <memory>

#include "assets/database/DataModuleBDDImmo.h"
#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "foundation/Conversions.h"

namespace kel {

namespace {

// Maintains two kinds of code, grouping and section, with one set of functions. Each function
// takes the kind, turns it into table and column names through Noms, and builds its SQL from those
// names while the codes themselves travel as parameters. A deletion moves the assets to "0000" and
// removes the code in one transaction, then has the module's tables read again.
struct TNomsCodes {
  const char *Table, *Code, *Libelle, *Colonne, *Mot;
};

// Any value other than ersSection gets the grouping names. The strings go straight into SQL text,
// so they must remain fixed names and never come from input.
TNomsCodes Noms(TEditionRegSec T) {
  if (T == ersSection) return {"SECTION", "CODE_SEC", "LIB_SEC", "IM_SEC", "section"};
  return {"REGROUPEMENT_IMMO", "CODE_REG", "LIB_REG", "IM_REG", "regroupement"};
}

// The deletion works by direct statements, not through the module's tables, so these must be
// reread to show it. The assets are included because their code may have become "0000".
void Rafraichir(TEditionRegSec T) {
  TDataModuleBDDImmo& m = DataModuleBDDImmo();
  KELBdd::RafraichirTables({T == ersSection ? m.TableSECTION() : m.TableREGROUPEMENT_IMMO(), m.TableIMMOBILISATIONS()});
}

}  // namespace

char CaractereCode(char Touche) {
  if (Touche == ' ') return '_';
  if (Touche >= 'a' && Touche <= 'z') return static_cast<char>(Touche - 'a' + 'A');
  // Accented letters, digits and signs pass unchanged, as only a to z are converted.
  return Touche;
}

bool ControlerNouveauCode(TEditionRegSec Table, const std::string& Code) {
  const TNomsCodes n = Noms(Table);
  // A code of blanks alone counts as empty, and " AB " is looked up as "AB". The trimmed copy
  // serves the check only; the caller's text stays as typed.
  const std::string code = Trim(Code);
  if (code.empty()) {
    Information(Table == ersSection ? "Opération annulée, la saisie d'un code section est obligatoire"
                                    : "Opération annulée, la saisie d'un code Regroupement est obligatoire");
    return false;
  }
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasImmo, std::string("SELECT ") + n.Code + " FROM " + n.Table + " WHERE " + n.Code + " = :CODE", false);
  q->ParamByName("CODE").SetAsString(code);
  q->Open();
  if (q->Eof()) return true;
  Avertissement("Code déjà existant, veuillez modifier votre saisie.");
  return false;
}

bool SupprimerCode(TEditionRegSec Table, const std::string& Code, const TQuestion& Question) {
  const TNomsCodes n = Noms(Table);
  // "0000" is where the assets of deleted codes are sent, so it has to stay in the table. The test
  // comes before any query.
  if (Code == "0000") {
    Information("Impossible de supprimer le code '0000' (valeur par défaut).");
    return false;
  }
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasImmo, std::string("SELECT COUNT(*) AS NOMBRE FROM IMMOBILISATIONS WHERE ") + n.Colonne + " = :CODE", false);
  q->ParamByName("CODE").SetAsString(Code);
  q->Open();
  // COUNT returns a row even when no asset matches, so the field can be read without testing for
  // the end. The result decides both whether to ask and whether the update below runs.
  const bool lies = q->FieldByName("NOMBRE").AsInteger() > 0;
  if (lies && !Question(std::string("Des immobilisations sont liées à ce code ") + n.Mot +
                        ", \rvoulez vous réelement le supprimer ?"))
    return false;
  // The assets are moved and the code deleted together: never a code gone with assets still carrying it.
  TTransactionEcriture transaction(DataModuleBDDImmo().DatabaseD_IMMO());
  if (lies) {
    q = KELBdd::CreerRequete(AliasImmo, std::string("UPDATE IMMOBILISATIONS SET ") + n.Colonne + " = '0000' WHERE " +
                                            n.Colonne + " = :CODE", false);
    q->ParamByName("CODE").SetAsString(Code);
    q->ExecSQL();
  }
  q = KELBdd::CreerRequete(AliasImmo, std::string("DELETE FROM ") + n.Table + " WHERE " + n.Code + " = :CODE", false);
  q->ParamByName("CODE").SetAsString(Code);
  q->ExecSQL();
  // Both statements must have run before this point, and the refresh comes after it so that the
  // tables are reread once the change is validated.
  transaction.Valider();
  Rafraichir(Table);
  return true;
}

// Both bounds are compared as text by the store: 0150 falls between 0100 and 0199. An empty result
// is returned after the warning, so the caller has to test for it before printing.
std::vector<std::pair<std::string, std::string>> CodesAEditer(TEditionRegSec Table, const std::string& Debut,
                                                              const std::string& Fin) {
  const TNomsCodes n = Noms(Table);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      AliasImmo, std::string("SELECT ") + n.Code + ", " + n.Libelle + " FROM " + n.Table + " WHERE " + n.Code +
                     " >= :DEBUT AND " + n.Code + " <= :FIN ORDER BY " + n.Code,
      false);
  q->ParamByName("DEBUT").SetAsString(Debut);
  q->ParamByName("FIN").SetAsString(Fin);
  q->Open();
  std::vector<std::pair<std::string, std::string>> r;
  // Position 0 is the code and 1 the label, following the column list of the SELECT.
  for (q->First(); !q->Eof(); q->Next()) r.emplace_back(q->Fields()[0]->AsString(), q->Fields()[1]->AsString());
  if (r.empty()) Avertissement("Il n'y a aucune donnée à éditer !");
  return r;
}

}  // namespace kel
