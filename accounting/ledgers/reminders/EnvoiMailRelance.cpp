// The reminders sent by e-mail (see EnvoiMailRelance.h).
#include "accounting/ledgers/reminders/EnvoiMailRelance.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "accounting/ledgers/reminders/Relances.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"

namespace kel {

namespace {

std::string TxtMail(TKELQuery& Q, const char* Nom) {
  // A column absent from the query and a null value both read as an empty text.
  TField* f = Q.FindField(Nom);
  return f == nullptr || f->IsNull() ? std::string() : Trim(f->AsString());
}
std::string AdresseTiers(const std::string& Compte) {
  // Several third parties may share an account: the order makes the lowest TIER_CODE the one used.
  // Its reminder address comes first, then its general one; the following rows are not tried.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT TIER_ADR_EMAIL_RELANCE, TIER_ADR_EMAIL FROM TIERS WHERE CPT_CODE = " + KELValSQLJet::Instance().Texte(Compte) +
                         " ORDER BY TIER_CODE");
  if (q->IsEmpty()) return "";
  const std::string relance = TxtMail(*q, "TIER_ADR_EMAIL_RELANCE");
  return relance.empty() ? TxtMail(*q, "TIER_ADR_EMAIL") : relance;
}

}  // namespace

bool TEnvoiMailRelance::AdresseConnue(const std::string& Adresse) {
  // The work table may hold the SansAdresse wording in place of an address, so a text that is not
  // empty is not enough to count as known.
  const std::string a = Trim(Adresse);
  return !a.empty() && a != SansAdresse;
}

std::vector<TErreurRelance> TEnvoiMailRelance::VerifTiers(TReferenceRelance Reference, std::string& FiltreErreurs) {
  const KELValSQL& v = KELValSQLJet::Instance();
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  // The accounts that stand for one of the firm's dossiers are read once, so that the loop below
  // can choose between dossier and third party without a query for each account.
  std::set<std::string> dossiers;
  {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete("DB_C_COMMUN", "SELECT DISTINCT CPT_CODE FROM DOSSIER WHERE CAB_CODE = " + v.Texte(CodeCabinetEnCours()));
    for (q->First(); !q->Eof(); q->Next()) dossiers.insert(TxtMail(*q, "CPT_CODE"));
  }
  struct TCompte {
    std::string Code, Libelle;
    bool Adresse = false;
  };
  std::vector<TCompte> comptes;
  {
    // The accounts are gathered in memory and the query released before the loop below updates the
    // same table.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        temp, "SELECT CPT_CODE, LIB_CPT, ADR_MAIL FROM TMP_RELANCE WHERE CPT_SELECT = " + v.Booleen(true) + " ORDER BY CPT_CODE");
    for (q->First(); !q->Eof(); q->Next()) {
      const std::string c = TxtMail(*q, "CPT_CODE");
      // Comparing with the last entry is enough because the rows come in account order: rows 411A,
      // 411A, 411B give two entries. One row with a known address is enough for the whole account.
      if (comptes.empty() || comptes.back().Code != c) comptes.push_back({c, TxtMail(*q, "LIB_CPT")});
      comptes.back().Adresse = comptes.back().Adresse || AdresseConnue(TxtMail(*q, "ADR_MAIL"));
    }
  }
  std::vector<TErreurRelance> erreurs;
  for (const TCompte& c : comptes) {
    if (c.Adresse) continue;
    // Each account is looked up under its own code: an address is never carried over from the account before.
    std::string adresse;
    // With rrDossier, an account that has no dossier is still looked up in the third parties. One
    // that has a dossier is not: if its first dossier holds no address, the account goes to the
    // errors.
    if (Reference == rrDossier && dossiers.count(c.Code) != 0) {
      std::unique_ptr<TKELQuery> d = KELBdd::CreerRequete(
          "DB_C_COMMUN", "SELECT DOS_ADR_EMAIL FROM DOSSIER WHERE CAB_CODE = " + v.Texte(CodeCabinetEnCours()) + " AND CPT_CODE = " +
                             v.Texte(c.Code) + " ORDER BY DOS_CODE");
      if (!d->IsEmpty()) adresse = TxtMail(*d, "DOS_ADR_EMAIL");
    } else {
      adresse = AdresseTiers(c.Code);
    }
    if (!adresse.empty()) {
      KELBdd::ExecuterSQL(temp, "UPDATE TMP_RELANCE SET ADR_MAIL = " + v.Texte(adresse) + " WHERE CPT_CODE = " + v.Texte(c.Code));
      continue;
    }
    // What the caller already had in the filter is kept. Each condition has its own brackets, so
    // two accounts give two bracketed tests joined by " OR ", the form TErreursRelanceRapport puts
    // in its WHERE clause.
    FiltreErreurs += (FiltreErreurs.empty() ? "" : " OR ") + Format("(CPT_CODE = %s)", v.Texte(c.Code));
    erreurs.push_back({Format("%-20s", c.Code), c.Libelle, "E-mail non renseigné", Reference == rrTiers});
  }
  DataModuleBDDCommun().RafraichirDBTemp();
  return erreurs;
}

std::string TEnvoiMailRelance::TexteMailRelance(const std::string& Compte, int Niveau, TReferenceRelance Reference, bool ChoixDevise,
                                                const std::string& ItemDevise) {
  const KELValSQL& v = KELValSQLJet::Instance();
  // Tested first so that a level without a letter gives an empty body without reading the
  // account's lines.
  if (KELBdd::CompterNbEnregRequete("DB_C_COMMUN", "SELECT LET_CODE FROM LETTRE_COMMUN WHERE LET_CODE = " + std::to_string(Niveau)) == 0)
    return "";
  // Only the ticked lines are read, so the balance quoted in the text leaves out those the user
  // unticked.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      DataModuleBDDCommun().DatabaseTEMP(), "SELECT CPT_CODE, LIB_CPT, DEBIT, CREDIT, REGROUP FROM TMP_RELANCE WHERE CPT_CODE = " +
                                                v.Texte(Compte) + " AND REL_SELECT = " + v.Booleen(true));
  std::string lib, regroup;
  Currency solde;
  for (q->First(); !q->Eof(); q->Next()) {
    // Label and group are taken together from the first row that has either of them, never mixed
    // from two rows.
    if (lib.empty() && regroup.empty()) lib = TxtMail(*q, "LIB_CPT"), regroup = TxtMail(*q, "REGROUP");
    // Debit less credit, each converted to Currency before it is added so that no floating-point
    // remainder builds up: a debit of 120 and a credit of 20 give 100.
    solde = solde + Currency::DepuisDouble(q->FieldByName("DEBIT").AsFloat()) - Currency::DepuisDouble(q->FieldByName("CREDIT").AsFloat());
  }
  TRelances r;
  return r.FormatageTexteRelance(r.RecupererTexteRelance("LET_TXT_MAIL", Niveau, rvreNon), Compte, Reference, solde, ChoixDevise,
                                 ItemDevise, regroup, lib);
}

}  // namespace kel
