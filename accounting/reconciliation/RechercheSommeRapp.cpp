// The amount search of bank reconciliation (see the header).
#include "accounting/reconciliation/RechercheSommeRapp.h"

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"

namespace kel {

// Searches TMP_RAPP for lines that may explain an amount: amount and tolerance become two SQL
// bounds, the query picks and orders the lines, and the loop drops the ticked ones while filling
// the result. The tolerance proposed here is a raw Currency value that the search does not apply
// by itself; it uses the one it is given. The work table is read, not changed.
Currency ToleranceRechercheSommeRapp() { return Currency::DepuisBrut(700); }

std::vector<TLigneRapp> RechercherSommeRapp(Currency Somme, Currency Tolerance, const std::set<std::string>* Cochees) {
  std::vector<TLigneRapp> lignes;
  if (Cochees == nullptr) return lignes;
  // An amount of 100 with a tolerance of 5 gives the bounds 95 and 105, used for both columns.
  const std::string sd = KELValSQL::Monnaie(Somme - Tolerance), sf = KELValSQL::Monnaie(Somme + Tolerance);
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      DataModuleBDDCommun().DatabaseTEMP(),
      Format("SELECT ECR_CODE, LE_CODE, TY_LE, LE_DATE, LE_PIECE, LE_LIB, CPT_CODE, LE_DEBIT, LE_CREDIT FROM TMP_RAPP WHERE "
             "(((LE_DEBIT BETWEEN %s AND %s) AND (LE_CREDIT = 0)) OR ((LE_CREDIT BETWEEN %s AND %s) AND (LE_DEBIT = 0))) "
             "ORDER BY LE_DATE, ECR_CODE, LE_CODE;",
             sd, sf, sd, sf));
  for (q->First(); !q->Eof(); q->Next()) {
    TLigneRapp l;
    l.TyLe = q->FieldByName("TY_LE").AsString();
    l.LeCode = q->FieldByName("LE_CODE").AsInteger();
    // The ticked set is looked up by this joined key, so its form must match: type X and code 12
    // give "X12".
    l.Id = l.TyLe + std::to_string(l.LeCode);
    if (Cochees->count(l.Id) > 0) continue;
    l.EcrCode = q->FieldByName("ECR_CODE").AsInteger();
    l.Date = q->FieldByName("LE_DATE").AsDateTime();
    l.Piece = q->FieldByName("LE_PIECE").AsString();
    l.Lib = q->FieldByName("LE_LIB").AsString();
    l.Compte = q->FieldByName("CPT_CODE").AsString();
    l.Debit = Currency::DepuisDouble(q->FieldByName("LE_DEBIT").AsFloat());
    l.Credit = Currency::DepuisDouble(q->FieldByName("LE_CREDIT").AsFloat());
    lignes.push_back(std::move(l));
  }
  return lignes;
}

}  // namespace kel
