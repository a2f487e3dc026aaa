// What the interest prints show (see ICCEditions.h).
#include "yearend/partners/interest/ICCEditions.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "foundation/Conversions.h"
#include "foundation/KELNombres.h"
#include "yearend/partners/interest/ICCGeneration.h"
#include "yearend/partners/interest/ICCParametres.h"
#include "yearend/partners/interest/U_ICC.h"

namespace kel {

namespace {

// Codes are trimmed so that they match the account codes looked up later. A negative rate is kept
// as stored: it means "use the deductible maximum", and the callers make that replacement.
std::map<std::string, Currency> TauxComptes() {
  std::map<std::string, Currency> r;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT ICC_GI_CPT, ICC_GI_TAUX FROM ICC_GESINT");
       !q->Eof(); q->Next())
    r[q->FieldByName("ICC_GI_CPT").IsNull() ? std::string() : Trim(q->FieldByName("ICC_GI_CPT").AsString())] =
        q->FieldByName("ICC_GI_TAUX").IsNull() ? Currency() : Currency::DepuisDouble(q->FieldByName("ICC_GI_TAUX").AsFloat());
  return r;
}

}  // namespace

std::vector<TCompteEditionICC> ComptesEditionCalculICC() {
  const std::vector<TLigneICC> table = CalculerTableICC(true);
  const std::map<std::string, Currency> taux = TauxComptes();
  const Currency tauxMax = TauxMaxiDeductible();
  const int32_t nbj = LireParametresICC().NbJours;
  const Currency nbMois = NbMoisEntreDates(DebutExercice(), DateRevision());
  std::map<std::string, TCompteEditionICC> comptes;
  for (const TLigneICC& l : table) {
    // Rows without an account are the capital rows. An account whose balance is 0 on all its rows
    // gets no map entry and so is not printed.
    if (l.Compte.empty() || l.SoldeCC == Currency()) continue;
    TCompteEditionICC& c = comptes[l.Compte];
    // The first row kept for an account opens a line even if it is no movement, because there is
    // no earlier line to merge it into.
    if (l.MvtEcr || c.Lignes.empty()) {
      c.Lignes.push_back({l.Date, l.MvtLib, l.SoldeCC, l.NbJ, l.NbrSolde});
    } else {
      // A capital date between two movements: its days go to the line of the earlier movement.
      TLigneEditionICC& d = c.Lignes.back();
      d.NbJ += l.NbJ;
      // The raw balance is multiplied by whole days, so nothing is rounded: 1,500.00 over 10 more
      // days adds 15,000.00.
      d.Nombre += Currency::DepuisBrut(d.Solde.Brut() * l.NbJ);
    }
  }
  std::vector<TCompteEditionICC> r;
  for (auto& [cpt, c] : comptes) {
    c.Compte = cpt;
    c.Intitule = LibelleCompte(cpt);
    for (const TLigneEditionICC& l : c.Lignes) c.NombreTot += l.Nombre;
    c.SoldeMoyen = SoldeMoyenICC(cpt, c.NombreTot, nbMois);
    c.NbJours = nbj;
    const auto t = taux.find(cpt);
    c.Taux = t == taux.end() ? Currency() : t->second;
    if (c.Taux < Currency()) c.Taux = tauxMax;
    c.TauxMax = tauxMax;
    // The same total is passed twice and the entry limit is 0, so the capital ceiling plays no
    // part here; only the gross interest is used from the result.
    const TInteretsICC i = CalculerInteretsCompte(c.NombreTot, c.NombreTot, c.Taux, tauxMax, nbj, 0);
    c.Interets = i.Brut;
    c.AVerser = c.Interets > Currency();
    // The limit is worked out to four decimals, not to the monetary ones used for the interest.
    c.LimiteTauxMax = InteretsNombres(c.NombreTot, tauxMax, nbj, 4);
    // With a total of 3,600,000, 360 days, a rate of 5 and a maximum of 4, the interest is 500,
    // the limit 400 and the excess 100. A negative limit gives no excess.
    c.LimiteTaux = c.LimiteTauxMax < Currency() ? Currency() : std::max(Currency(), c.Interets - c.LimiteTauxMax);
    r.push_back(std::move(c));
  }
  return r;
}

std::vector<TCompteMouvementsICC> ComptesEditionMouvementsICC(bool AccesEntreprise) {
  const std::map<std::string, Currency> taux = TauxComptes();
  const Currency tauxMax = TauxMaxiDeductible();
  std::vector<TCompteMouvementsICC> r;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION",
                                                           "SELECT ICC_GI_CPT, ICC_MVT_DATE, ICC_MVT_LIB, ICC_MVT_DEB, "
                                                           "ICC_MVT_CRE FROM ICC_MVTS ORDER BY ICC_GI_CPT, ICC_MVT_DATE, "
                                                           "ICC_MVT_ORD");
       !q->Eof(); q->Next()) {
    const std::string cpt = q->FieldByName("ICC_GI_CPT").IsNull() ? std::string() : Trim(q->FieldByName("ICC_GI_CPT").AsString());
    // Movements of accounts absent from ICC_GESINT are skipped, which also guarantees that
    // taux.at(cpt) below finds its key.
    if (taux.count(cpt) == 0) continue;
    // Comparing with the last account is enough because the query sorts by account first; without
    // that order an account could appear several times.
    if (r.empty() || r.back().Compte != cpt) {
      TCompteMouvementsICC c;
      c.Compte = cpt;
      c.Intitule = LibelleCompte(cpt);
      c.Taux = taux.at(cpt) < Currency() ? tauxMax : taux.at(cpt);
      r.push_back(c);
    }
    // Taken after the push_back, which may move the elements and would leave an earlier reference
    // dangling.
    TCompteMouvementsICC& c = r.back();
    const auto mt = [&q](const char* C) {
      return q->FieldByName(C).IsNull() ? Currency() : Currency::DepuisDouble(q->FieldByName(C).AsFloat());
    };
    TMouvementEditionICC m;
    m.Date = q->FieldByName("ICC_MVT_DATE").IsNull() ? 0 : std::floor(q->FieldByName("ICC_MVT_DATE").AsDateTime());
    m.Libelle = q->FieldByName("ICC_MVT_LIB").IsNull() ? std::string() : q->FieldByName("ICC_MVT_LIB").AsString();
    m.Debit = mt("ICC_MVT_DEB");
    m.Credit = mt("ICC_MVT_CRE");
    c.CumDeb += m.Debit;
    c.CumCre += m.Credit;
    // Credit less debit: a credit of 1,000 followed by a debit of 300 shows 1,000 and then 700.
    c.Solde = c.CumCre - c.CumDeb;
    m.Solde = c.Solde;
    c.Mouvements.push_back(m);
  }
  const std::string exercices = RevisionApresFinExercice() ? "(NC_EXE = 10) OR (NC_EXE = 0)" : "(NC_EXE = 0)";
  for (TCompteMouvementsICC& c : r) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", "SELECT NC_NOTE, NC_TYP FROM NOTES_COMPTE WHERE (CPT_CODE = :CPT) AND (" + exercices + ") ORDER BY NC_EXE",
        false);
    // The query is created with false and opened by hand, so that the account parameter has its
    // value before it runs.
    q->ParamByName("CPT").SetAsString(c.Compte);
    q->Open();
    for (; !q->Eof(); q->Next()) {
      // A note whose type is NULL is kept even in company-access mode; just an explicit 0 hides
      // it.
      if (AccesEntreprise && !q->FieldByName("NC_TYP").IsNull() && q->FieldByName("NC_TYP").AsInteger() == 0) continue;
      if (!q->FieldByName("NC_NOTE").IsNull()) c.Notes.push_back(q->FieldByName("NC_NOTE").AsString());
    }
  }
  return r;
}

std::vector<TLignePlafondICC> LignesEditionPlafondICC() {
  std::vector<TLignePlafondICC> r;
  // The rows keep the order of the table, and a capital row, having no account to name, is
  // labelled as a total.
  for (const TLigneICC& l : CalculerTableICC(true))
    r.push_back({l.Date, l.Compte, l.Compte.empty() ? std::string(" Total ") : LibelleCompte(l.Compte), l.SoldeCC});
  return r;
}

}  // namespace kel
