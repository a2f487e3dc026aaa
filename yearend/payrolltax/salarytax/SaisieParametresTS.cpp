// What the salary-tax parameter window reads and writes (see SaisieParametresTS.h).
#include "yearend/payrolltax/salarytax/SaisieParametresTS.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "foundation/Conversions.h"
#include "foundation/log/EGestion.h"
#include "yearend/payrolltax/salarytax/DatamoduleTS.h"
#include "yearend/payrolltax/salarytax/EtablissementsTS.h"
#include "yearend/payrolltax/salarytax/EtablissementsTSOutils.h"

namespace kel {

using namespace ts;

namespace {

// Reads and writes single columns of two TS_PARAM tables: the general one in this base, with a row
// per year, and the dossier's in BaseTS, used as a single row without a year filter. Column names
// are joined into the SQL text, so each function taking one calls ControlerColonne first; values
// are bound.
const char* const BaseCab = "DB_C_REVISION";

// Decides how EcrireParametreGeneralTS binds a value: as a number for these columns, as text for
// the rest.
bool EstTaux(const std::string& Colonne) {
  static const std::set<std::string> taux = {"TS_PARAM_TAUX_1", "TS_PARAM_TAUX_2", "TS_PARAM_TAUX_3",
                                             "TS_PARAM_TAUX_NORMAL", "TS_PARAM_TAUX_SPEC_1", "TS_PARAM_TAUX_SPEC_2"};
  return taux.count(Colonne) > 0;
}

// Only the columns of TS_PARAM go into a statement's text.
void ControlerColonne(const std::string& Colonne) {
  // The name must start with TS_PARAM_ or be exactly TS_JNL_OD; the loop then refuses lower case,
  // spaces and punctuation.
  if (Colonne.rfind("TS_PARAM_", 0) != 0 && Colonne != "TS_JNL_OD") throw EGestion("Colonne \"" + Colonne + "\" inconnue !");
  for (char c : Colonne)
    if (!(std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '_'))
      throw EGestion("Colonne \"" + Colonne + "\" inconnue !");
}

}  // namespace

std::vector<int32_t> AnneesParametresTS() {
  std::vector<int32_t> r;
  for (auto q = Requete(BaseCab, "SELECT TS_PARAM_ANNEE FROM TS_PARAM ORDER BY TS_PARAM_ANNEE", {}); !q->Eof(); q->Next())
    r.push_back(q->Fields()[0]->AsInteger());
  return r;
}

std::string LireParametreGeneralTS(int32_t Annee, const std::string& Colonne) {
  ControlerColonne(Colonne);
  auto q = Requete(BaseCab, "SELECT " + Colonne + " FROM TS_PARAM WHERE TS_PARAM_ANNEE = :AN", {{"AN", Variant(Annee)}});
  return q->Eof() || q->Fields()[0]->IsNull() ? std::string() : Trim(q->Fields()[0]->AsString());
}

std::string EcrireParametreGeneralTS(int32_t Annee, const std::string& Colonne, const std::string& Texte) {
  ControlerColonne(Colonne);
  const std::string t = Trim(Texte);
  const std::string sql = "UPDATE TS_PARAM SET " + Colonne + " = :V WHERE TS_PARAM_ANNEE = :AN";
  if (t.empty() || t == "+" || t == "-" || t == ".") {
    Executer(BaseCab, "UPDATE TS_PARAM SET " + Colonne + " = NULL WHERE TS_PARAM_ANNEE = :AN", {{"AN", Variant(Annee)}});
    return "";
  }
  std::string virgule = t;
  // A typed "8000.50" becomes "8000,50", the form that is converted and that text columns store.
  std::replace(virgule.begin(), virgule.end(), '.', ',');
  Currency m;
  if (!TryStrToCurr(virgule, m)) return "Veuillez entrer un nombre valide !";
  std::string refus;
  // The refusal does not stop the write: 0 replaces the old value, so a caller should read the
  // column again after this message.
  if (m < Currency()) {
    m = Currency();
    refus = "Veuillez entrer un nombre positif !";
  }
  auto q = KELBdd::CreerRequete(BaseCab, sql, false);
  if (EstTaux(Colonne))
    q->ParamByName("V").SetAsFloat(m.EnDouble());
  else
    q->ParamByName("V").SetAsString(refus.empty() ? virgule : "0");
  q->ParamByName("AN").SetAsInteger(Annee);
  q->ExecSQL();
  return refus;
}

std::string LireReglageDossierTS(const std::string& Colonne) {
  ControlerColonne(Colonne);
  auto q = Requete(BaseTS, "SELECT " + Colonne + " FROM TS_PARAM", {});
  return q->Eof() || q->Fields()[0]->IsNull() ? std::string() : Trim(q->Fields()[0]->AsString());
}

void EcrireReglageDossierTS(const std::string& Colonne, const std::string& Valeur) {
  ControlerColonne(Colonne);
  // The UPDATE below has no WHERE and would change nothing in an empty table, hence this row, with
  // 0 as its year.
  if (Entier(BaseTS, "SELECT COUNT(*) AS NB FROM TS_PARAM", {}) == 0) KELBdd::ExecuterSQL(BaseTS, "INSERT INTO TS_PARAM (TS_PARAM_ANNEE) VALUES (0)");
  // An empty value is stored as NULL, which LireReglageDossierTS reads back as "".
  Executer(BaseTS, "UPDATE TS_PARAM SET " + Colonne + " = :V", {{"V", Valeur.empty() ? Variant::Null() : Variant(Valeur)}});
}

}  // namespace kel
