// What the payroll update steps share (see OutilsEtapesPaie.h).
#include "data/migration/OutilsEtapesPaie.h"

#include "data/migration/TExecuterDB.h"
#include "dossier/SecuriteDossier.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "foundation/Format.h"
#include "foundation/log/EGestion.h"
#include "yearend/payroll/OutilsPaie.h"

namespace kel::paie {

// The connection is made during construction, so a step holding a TBaseEtape has passed it. When
// the constructor raises, ~TBaseEtape does not run; only the members already built are destroyed.
TBaseEtape::TBaseEtape(const std::string& Alias, const std::string& Fichier, TConnexion Connexion,
                       const std::string& MessageRefus)
    : FAlias(Alias) {
  FBase.SetName(Alias);
  FBase.SetDatabaseName(Alias);
  // The simple mode needs no firm and dossier codes, so the folder name is not examined and
  // MessageRefus plays no part.
  if (Connexion == TConnexion::Simple) {
    InitBDD(&FBase, Fichier, false, "", "", "", false, true);
    return;
  }
  std::string cabinet, dossier;
  ExtraireCabinetDossier(Fichier, cabinet, dossier);
  if (!InitBDDDossier(cabinet, dossier, &FBase, Fichier, false))
    throw EGestion(MessageRefus.empty() ? Format("Erreur de connexion à la base %s !", Fichier) : MessageRefus);
}

TBaseEtape::~TBaseEtape() { FBase.Close(); }

std::string Date(TDateTime Valeur) { return SQL().LaDate(Valeur); }

void Exec(const std::string& Alias, const std::string& Sql) { KELBdd::ExecuterSQL(Alias, Sql); }

std::unique_ptr<TKELQuery> Requete(const std::string& Alias, const std::string& Sql) {
  return KELBdd::CreerRequete(Alias, Sql);
}

// Values keep the order of the query and its duplicates; a query without rows gives an empty
// vector.
std::vector<int32_t> Entiers(const std::string& Alias, const std::string& Sql) {
  std::vector<int32_t> v;
  for (auto q = Requete(Alias, Sql); !q->Eof(); q->Next()) v.push_back((*q->Fields()[0]).AsInteger());
  return v;
}

std::vector<std::string> Textes(const std::string& Alias, const std::string& Sql) {
  std::vector<std::string> v;
  for (auto q = Requete(Alias, Sql); !q->Eof(); q->Next()) v.push_back((*q->Fields()[0]).AsString());
  return v;
}

int32_t Compter(const std::string& Alias, const std::string& Sql) { return KELBdd::CompterNbEnregRequete(Alias, Sql); }

// The separator is put before each value except the first, which is recognised by t still being
// empty. An empty vector gives "()", which is not a valid IN list in standard SQL, so callers
// should test for emptiness before building a condition.
std::string Liste(const std::vector<int32_t>& Valeurs) {
  std::string t;
  for (int32_t v : Valeurs) t += (t.empty() ? "" : ", ") + std::to_string(v);
  return "(" + t + ")";
}

// Each text goes through Txt, so quotes inside a value are escaped and the result can be placed
// directly in a Jet statement.
std::string Liste(const std::vector<std::string>& Valeurs) {
  std::string t;
  for (const std::string& v : Valeurs) t += (t.empty() ? "" : ", ") + Txt(v);
  return "(" + t + ")";
}

// {"A", "", "B"} gives "A", a blank line, then "B": an empty line after the first text is kept.
std::string Lignes(const std::vector<std::string>& Lignes) {
  std::string t;
  for (const std::string& l : Lignes) t += (t.empty() ? "" : "\r\n") + l;
  return t;
}

void MettreEnFile(const std::string& Alias, const std::string& Sql, int32_t Millesime, const std::string& Formule,
                  bool SiLignes) {
  auto q = Requete(Alias, Sql);
  // Without SiLignes an empty query is still handed to AjouterFileRecalcul; with it, nothing is
  // called.
  if (SiLignes && q->Eof()) return;
  AjouterFileRecalcul(*q, Millesime, Formule);
}

// The parentheses round Ou are required: AND binds tighter than OR, so a bare "x OR y" would
// escape the join condition and pair payslips with unrelated activities. The join also leaves out
// payslips whose ACT_CODE has no row in ACTIVITE.
std::string SelectionBulletins(const std::string& Ou) {
  return "SELECT B.ACT_CODE, A.ETA_CODE, B.BUL_CODE, B.BUL_PERIODE, B.BUL_DEB, B.BUL_FIN, B.BUL_DATE_REGL FROM BULLETIN "
         "B, ACTIVITE A WHERE B.ACT_CODE = A.ACT_CODE AND (" + Ou + ") ORDER BY B.BUL_CODE";
}

// IN keeps a payslip once however many of its lines match, where a join would repeat it. The alias
// B is the one SelectionBulletins gives BULLETIN, so the result can serve as its Ou.
std::string ALigne(const std::string& Condition) {
  return "B.BUL_CODE IN (SELECT BUL_CODE FROM LIGNE_BULLETIN WHERE " + Condition + ")";
}

}  // namespace kel::paie
