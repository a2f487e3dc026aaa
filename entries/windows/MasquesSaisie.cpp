// The rules of the entry-mask chooser (see the header).
#include "entries/windows/MasquesSaisie.h"

#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCompta.h"

namespace kel {

namespace {

// The statement must carry a :CODE parameter, the one bound here. The caller runs the query.
std::unique_ptr<TKELQuery> RequeteMasque(const std::string& Sql, const std::string& Code) {
  auto q = KELBdd::CreerRequete("DB_D_COMPTA", Sql, false);
  q->ParamByName("CODE").SetAsString(Code);
  return q;
}

}  // namespace

bool CompteParametrableExiste() {
  // The prefixes are tested here rather than in the statement, whose pattern syntax differs between engines.
  auto q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_CODE FROM COMPTE");
  // Stops at the first account that fits; the whole table is read only when there is none among
  // the earlier rows.
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string c = q->FieldByName("CPT_CODE").AsString();
    if (!c.empty() && (c[0] == '2' || c[0] == '6' || c[0] == '7')) return true;
  }
  return false;
}

bool MasqueAffecteAComptes(const std::string& CodeMasque) {
  // COUNT gives one row even when no account matches, so the answer rests on NB.
  auto q = RequeteMasque("SELECT COUNT(*) AS NB FROM COMPTE WHERE CPT_ECR_TYPE = :CODE", CodeMasque);
  q->Open();
  q->First();
  return !q->Eof() && q->FieldByName("NB").AsInteger() > 0;
}

void SupprimerMasqueSaisie(const std::string& CodeMasque) {
  // Accounts are freed first and the mask's lines go before the mask itself, so no statement
  // leaves a row pointing to a mask already deleted. Valider comes last: an exception in one of
  // the three statements skips it.
  TTransactionEcriture bloc(DataModuleBDDCompta().DatabaseD_COMPTA());
  RequeteMasque("UPDATE COMPTE SET CPT_ECR_TYPE = NULL WHERE CPT_ECR_TYPE = :CODE", CodeMasque)->ExecSQL();
  RequeteMasque("DELETE FROM LIGNE_TYPE WHERE ET_CODE = :CODE", CodeMasque)->ExecSQL();
  RequeteMasque("DELETE FROM ECRITURE_TYPE WHERE ET_CODE = :CODE", CodeMasque)->ExecSQL();
  bloc.Valider();
}

}  // namespace kel
