/*
 * Keeps the working list of doubtful customers, a table of the temporary database named by the
 * caller, in step with their CREANCE records in the revision database. CandidatsDouteux offers the
 * customers not yet listed, AjouterTiersDouteux creates the list row and the record, and
 * SupprimerTiersDouteux removes both. A row is added with blank figures, which
 * MajFiguresListeDouteux fills in from the receivables. On closing, the state of the list decides
 * which question to ask about the entry.
 */
#include "yearend/doubtful/ListeDouteux.h"

#include <memory>
#include <set>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/context/EcrituresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELCodes.h"
#include "foundation/KELValSQL.h"
#include "foundation/Utf8.h"
#include "yearend/doubtful/Creances.h"
#include "yearend/framework/UtilsORI.h"

namespace kel {

namespace {

const KELValSQL& LitLD() { return KELValSQLJet::Instance(); }
TKELDataBase& TempLD() { return DataModuleBDDCommun().DatabaseTEMP(); }
std::unique_ptr<TKELQuery> ReqLD(const std::string& Alias, const std::string& Sql) { return KELBdd::CreerRequete(Alias, Sql); }

// The codes are all read before the function returns, so MajFiguresListeDouteux can update the
// table while going through them with no query open on it.
std::set<int32_t> CodesListe(const std::string& NomTable) {
  std::set<int32_t> r;
  std::unique_ptr<TKELQuery> q = ReqLD("DB_TEMP", Format("SELECT TIER_CODE FROM %s ORDER BY TIER_CODE", NomTable));
  for (; !q->Eof(); q->Next()) r.insert(q->FieldByName("TIER_CODE").AsInteger());
  return r;
}

}  // namespace

// CandidatsDouteux states the account prefixes again in its SQL; a change here has to be made
// there too, or customers would be offered and then refused.
bool EstCompteClientCreance(const std::string& Compte) {
  return CategorieCompte(Compte) == 'C' || Compte.rfind("416", 0) == 0 || Compte.rfind("411", 0) == 0;
}

// Gives the lowest third party code of the account, creating a third party named after the
// account's label if there is none. 0 means that the account does not exist, and nothing is then
// inserted.
int32_t TiersDuCompteClient(const std::string& Compte, bool& Cree) {
  Cree = false;
  const auto premier = [&Compte]() {
    std::unique_ptr<TKELQuery> q =
        ReqLD("DB_D_COMPTA", "SELECT TIER_CODE FROM TIERS WHERE CPT_CODE=" + LitLD().Texte(Compte) + " ORDER BY TIER_CODE");
    return q->Eof() ? 0 : q->FieldByName("TIER_CODE").AsInteger();
  };
  if (const int32_t code = premier(); code != 0) return code;
  std::unique_ptr<TKELQuery> c = ReqLD("DB_D_COMPTA", "SELECT CPT_LIB FROM COMPTE WHERE CPT_CODE=" + LitLD().Texte(Compte));
  if (c->Eof()) return 0;
  KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO TIERS (CPT_CODE, TIER_RS) VALUES (%s, %s)", LitLD().Texte(Compte),
                                            LitLD().Texte(utf8::Debut(Trim(c->FieldByName("CPT_LIB").AsString()), 30))));
  Cree = true;
  // The insert does not return the new code, so the same search is run again to read it.
  return premier();
}

TAjoutDouteux AjouterTiersDouteux(int32_t TierCode, const std::string& NomTable) {
  const std::string compte = CompteDuTiers(TierCode);
  std::string regroup;
  {
    std::unique_ptr<TKELQuery> q =
        ReqLD("DB_D_COMPTA", "SELECT CPT_ACT, CPT_REGROUP_EC FROM COMPTE WHERE CPT_CODE=" + LitLD().Texte(compte));
    // The tests stop at the first that fails, so CPT_ACT is read only when the account was found.
    // A refusal comes before anything is written.
    if (compte.empty() || q->Eof() || Trim(q->FieldByName("CPT_ACT").AsString()) != "O" || !EstCompteClientCreance(compte))
      return TAjoutDouteux::Refuse;
    regroup = q->FieldByName("CPT_REGROUP_EC").AsString();
  }
  // Raises for an account missing from the balance, before the list or the receivables are touched.
  const bool revise = CompteRevise(compte);
  TAjoutDouteux r = TAjoutDouteux::DejaListe;
  if (CodesListe(NomTable).count(TierCode) == 0) {
    KELBdd::ExecuterSQL(TempLD(), Format("INSERT INTO %s (TIER_CODE, CPT_CODE, TIER_RS, BAL_REV, DOTATION, CREANCE_SAISIE, "
                                         "TYPE_CREANCE, CPT_REGROUP_EC) VALUES (%d, %s, %s, %s, 0, %s, 0, %s)",
                                         NomTable, TierCode, LitLD().Texte(compte),
                                         LitLD().Texte(utf8::Debut(RaisonSocialeTiers(TierCode), 30)), LitLD().Booleen(revise),
                                         LitLD().Booleen(false), LitLD().Texte(utf8::Debut(regroup, 20))));
    r = TAjoutDouteux::Ajoute;
  }
  // Checked for a customer already listed too, so a missing record is created even when the result
  // is DejaListe. 2 is also what TableauCreances assumes for a null CRE_TYPE_NM1.
  if (!KELBdd::ExisteValeur("DB_D_REVISION", "CREANCE", "TIER_CODE", TierCode))
    KELBdd::ExecuterSQL("DB_D_REVISION", Format("INSERT INTO CREANCE (TIER_CODE, CRE_TYPE_NM1) VALUES (%d, %d)", TierCode, 2));
  return r;
}

std::vector<TCandidatDouteux> CandidatsDouteux(const std::string& NomTable, bool EviterRevises, const std::string& Regroupement) {
  std::string conditions;
  if (EviterRevises) conditions += " AND (BALANCE.BAL_REV = \"N\")";
  if (!Regroupement.empty()) conditions += " AND CPT_REGROUP_EC = " + LitLD().Texte(Regroupement);
  const std::set<int32_t> listes = CodesListe(NomTable);
  std::vector<TCandidatDouteux> r;
  // The join with BALANCE drops the accounts missing from it, for which AjouterTiersDouteux would
  // raise. The extra conditions go inside the WHERE bracket, closed just before ORDER BY.
  std::unique_ptr<TKELQuery> q = ReqLD(
      "DB_D_COMPTA",
      "SELECT TIERS.TIER_RS, TIERS.CPT_CODE, TIERS.TIER_CODE, COMPTE.CPT_ACT, BALANCE.BAL_REV FROM (COMPTE INNER JOIN TIERS ON "
      "COMPTE.CPT_CODE = TIERS.CPT_CODE) INNER JOIN BALANCE ON (TIERS.CPT_CODE = BALANCE.CPT_CODE) AND (COMPTE.CPT_CODE = "
      "BALANCE.CPT_CODE) WHERE (((COMPTE.CPT_CODE LIKE \"C*\") OR (COMPTE.CPT_CODE LIKE \"416*\") OR (COMPTE.CPT_CODE LIKE "
      "\"411*\")) AND (COMPTE.CPT_ACT = \"O\")" +
          conditions + ") ORDER BY TIERS.TIER_RS, TIERS.CPT_CODE, TIERS.TIER_CODE");
  for (; !q->Eof(); q->Next()) {
    const int32_t code = q->FieldByName("TIER_CODE").AsInteger();
    // Filtered here and not in the SQL, as the list is in the temporary database and the customers
    // in the accounting one.
    if (listes.count(code) != 0) continue;
    r.push_back({code, q->FieldByName("TIER_RS").AsString(), Trim(q->FieldByName("CPT_CODE").AsString())});
  }
  return r;
}

void SupprimerTiersDouteux(int32_t TierCode, const std::string& NomTable) {
  TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDGuideRev().DatabaseD_REVISION(), true);
  // CREANCE goes last, after the tables of its lines. The list row is deleted once the block is
  // finished, so an error raised here leaves the customer listed.
  for (const char* t : {"LE_CREANCE", "LE_SUPPL", "CREANCE"})
    KELBdd::ExecuterSQL("DB_D_REVISION", Format("DELETE FROM %s WHERE TIER_CODE = %d", t, TierCode));
  bloc.Terminer();
  KELBdd::ExecuterSQL(TempLD(), Format("DELETE FROM %s WHERE TIER_CODE = %d", NomTable, TierCode));
}

void MajFiguresListeDouteux(const std::string& NomTable) {
  for (int32_t code : CodesListe(NomTable))
    KELBdd::ExecuterSQL(TempLD(), Format("UPDATE %s SET DOTATION = %s, CREANCE_SAISIE = %s, TYPE_CREANCE = %d WHERE (TIER_CODE = %d)",
                                         NomTable, LitLD().Reel(VariationProvisionTiers(code).EnDouble()),
                                         LitLD().Booleen(CreanceSaisieTiers(code)), TypeCreanceTiers(code), code));
}

TQuestionFermeture QuestionFermetureListeDouteux(const std::string& NomTable, bool Modification) {
  // Customers still listed call for an entry only if something changed. With an empty list
  // Modification plays no part: what counts is whether an "ORI_RCDO" entry remains to be deleted.
  if (!CodesListe(NomTable).empty()) return Modification ? TQuestionFermeture::CreerEcriture : TQuestionFermeture::Aucune;
  return ChercherEcritureParReference("ORI_RCDO", false) > 0 ? TQuestionFermeture::SupprimerEcriture : TQuestionFermeture::Aucune;
}

}  // namespace kel
