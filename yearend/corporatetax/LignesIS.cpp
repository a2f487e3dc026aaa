// The corporate-tax statement lines (see LignesIS.h).
#include "yearend/corporatetax/LignesIS.h"

#include <memory>

#include "booklet/U_DataModuleBDDPlaq.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "foundation/log/EGestion.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "accounting/ValeursRevision.h"

namespace kel {

namespace {

const char* const kAliasRevision = "DB_D_REVISION";

// The share of a line of box "XA" at rate 1 or 5, rounded to the cent; 0 at any other rate.
Currency QuotePartTauxXA(Currency Montant, const TField& Taux) {
  // A line without rate leaves before the integer conversion and bears no share.
  if (Taux.IsNull()) return Currency();
  const int32_t t = Taux.AsInteger();
  if (t != 1 && t != 5) return Currency();
  // Example: 1234.56 at rate 5 gives 61.728, hence 61.73. As the rounding is done line by line,
  // two lines of 0.60 at rate 1 take off 0.01 each, 0.02 in all, where their sum of 1.20 would
  // take off 0.01.
  return KELFormater::ArrondiMonnetaire(Montant.EnDouble() * t / 100);
}

}  // namespace

std::string LibelleRegroupement(const std::string& Code) {
  TKELTable* t = DataModuleBDDPlaq().TrouverTableRegroupement(Code);
  // The pointer is tested before any field is read, as a null one means that no table was found
  // for the code.
  if (t == nullptr) throw EGestion(Format("Paramétrage de regroupement non trouvé : (%s)", Code));
  return t->FieldByName("REG_LIB").AsString();
}

void AjouterLigneImpotSociete(const std::string& IsRef, const std::string& IsEtat, const std::string& IsCpt,
                              int32_t TauxXA, const std::string& CodeEC, Currency Montant, const std::string& IsLib) {
  // Empty columns are NULL literals: a parameter left without value has no type to bind.
  // A line without sub-box has none (NULL), as one of another box.
  const bool cpt = !IsCpt.empty(), tx = IsRef == "XA", code = (IsRef == "WQ" || IsRef == "XG") && !CodeEC.empty();
  // The flags cpt, tx and code choose between a parameter and NULL in the text, and the same flags
  // guard the bindings below; the two must change together. For "XA" without account the values
  // are :REF, :ETAT, NULL, :TX, NULL, :MT, :LIB.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      kAliasRevision,
      Format("INSERT INTO IMPOT_SOCIETE (IS_REF, IS_ETAT, IS_CPT, IS_TX_XA, IS_CODE_EC, IS_MT_SAIS, IS_LIB) "
             "VALUES (:REF, :ETAT, %s, %s, %s, :MT, :LIB)",
             cpt ? ":CPT" : "NULL", tx ? ":TX" : "NULL", code ? ":CODE" : "NULL"),
      false);
  q->ParamByName("REF").SetAsString(IsRef);
  q->ParamByName("ETAT").SetAsString(IsEtat);
  if (cpt) q->ParamByName("CPT").SetAsString(IsCpt);
  if (tx) q->ParamByName("TX").SetAsInteger(TauxXA);
  if (code) q->ParamByName("CODE").SetAsString(CodeEC);
  q->ParamByName("MT").SetAsCurrency(Montant);
  q->ParamByName("LIB").SetAsString(IsLib);
  q->ExecSQL();
}

void SupprimerLignesImpotSociete(const std::string& IsRef, const std::string& IsEtat, const std::string& IsLib,
                                 const std::string& CodeEC) {
  // Box, form, label and code must all match, and the amount plays no part: several lines that
  // share the four go together.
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
  // The parameter :CODE is in the text only when a code is given, so the binding below has to keep
  // the same test.
  if (!CodeEC.empty()) sql += " AND IS_CODE_EC = :CODE";
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(kAliasRevision, sql, false);
  q->ParamByName("REF").SetAsString(IsRef);
  q->ParamByName("ETAT").SetAsString(IsEtat);
  if (!CodeEC.empty()) q->ParamByName("CODE").SetAsString(CodeEC);
  q->Open();
  Currency total;
  // No box gets special treatment here: the lines of "XA" are added without taking off their rate
  // shares, unlike in TotalLigneImpotSociete.
  for (; !q->Eof(); q->Next()) total += q->FieldByName("IS_MT_SAIS").AsCurrency();
  return total;
}

Currency TotalLigneImpotSociete(const std::string& Ref, const std::string& Etat) {
  std::string sql = "SELECT IS_MT_SAIS, IS_TX_XA FROM IMPOT_SOCIETE WHERE IS_ETAT = :ETAT AND ";
  // The brackets matter: AND binds tighter than OR, so without them the "WY" lines of every form
  // would be counted. This branch has no :REF, hence the test before the binding.
  sql += (Ref == "XB") ? "(IS_REF = 'WX' OR IS_REF = 'WY')" : "IS_REF = :REF";
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(kAliasRevision, sql, false);
  q->ParamByName("ETAT").SetAsString(Etat);
  if (Ref != "XB") q->ParamByName("REF").SetAsString(Ref);
  q->Open();
  // Tested before the loop to keep two cases apart: no line at all gives the blank amount, while
  // lines that cancel out give 0.
  if (q->Eof()) return MontantNonRenseigne;
  Currency total;
  for (; !q->Eof(); q->Next()) {
    const Currency m = q->FieldByName("IS_MT_SAIS").AsCurrency();
    total += m;
    // Example for "XA": 1000 at rate 1, 2000 at rate 5 and 300 without rate make 3300 less 10 less
    // 100, so 3190.
    if (Ref == "XA") total = total - QuotePartTauxXA(m, q->FieldByName("IS_TX_XA"));
  }
  return total;
}

}  // namespace kel
