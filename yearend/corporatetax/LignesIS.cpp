// The corporate-tax statement lines (see LignesIS.h).
#include "yearend/corporatetax/LignesIS.h"

#include <memory>

#include "booklet/U_DataModuleBDDPlaq.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "foundation/log/EGestion.h"
#include "foundation/Format.h"

namespace kel {

namespace {

const char* const kAliasRevision = "DB_D_REVISION";

}  // namespace

std::string LibelleRegroupement(const std::string& Code) {
  TKELTable* t = DataModuleBDDPlaq().TrouverTableRegroupement(Code);
  if (t == nullptr) throw EGestion(Format("Paramétrage de regroupement non trouvé : (%s)", Code));
  return t->FieldByName("REG_LIB").AsString();
}

void AjouterLigneImpotSociete(const std::string& IsRef, const std::string& IsEtat, const std::string& IsCpt,
                              int32_t TauxXA, const std::string& CodeEC, Currency Montant, const std::string& IsLib) {
  if (Montant == Currency()) return;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      kAliasRevision,
      "INSERT INTO IMPOT_SOCIETE (IS_REF, IS_ETAT, IS_CPT, IS_TX_XA, IS_CODE_EC, IS_MT_SAIS, IS_LIB) "
      "VALUES (:REF, :ETAT, :CPT, :TX, :CODE, :MT, :LIB)",
      false);
  q->ParamByName("REF").SetAsString(IsRef);
  q->ParamByName("ETAT").SetAsString(IsEtat);
  q->ParamByName("CPT").SetAsString(IsCpt);
  q->ParamByName("TX").SetAsInteger(TauxXA);
  q->ParamByName("CODE").SetAsString(CodeEC);
  q->ParamByName("MT").SetAsCurrency(Montant);
  q->ParamByName("LIB").SetAsString(IsLib);
  q->ExecSQL();
}

void SupprimerLignesImpotSociete(const std::string& IsRef, const std::string& IsEtat, const std::string& IsLib,
                                 const std::string& CodeEC) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      kAliasRevision,
      "DELETE FROM IMPOT_SOCIETE WHERE IS_REF = :REF AND IS_ETAT = :ETAT AND IS_LIB = :LIB AND IS_CODE_EC = :CODE",
      false);
  q->ParamByName("REF").SetAsString(IsRef);
  q->ParamByName("ETAT").SetAsString(IsEtat);
  q->ParamByName("LIB").SetAsString(IsLib);
  q->ParamByName("CODE").SetAsString(CodeEC);
  q->ExecSQL();
}

Currency TotalLignesImpotSociete(const std::string& IsRef, const std::string& IsEtat, const std::string& CodeEC) {
  std::string sql = "SELECT IS_MT_SAIS FROM IMPOT_SOCIETE WHERE IS_REF = :REF AND IS_ETAT = :ETAT";
  if (!CodeEC.empty()) sql += " AND IS_CODE_EC = :CODE";
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(kAliasRevision, sql, false);
  q->ParamByName("REF").SetAsString(IsRef);
  q->ParamByName("ETAT").SetAsString(IsEtat);
  if (!CodeEC.empty()) q->ParamByName("CODE").SetAsString(CodeEC);
  q->Open();
  Currency total;
  for (; !q->Eof(); q->Next()) total += q->FieldByName("IS_MT_SAIS").AsCurrency();
  return total;
}

}  // namespace kel
