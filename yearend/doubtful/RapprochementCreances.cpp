/*
 * Builds a fixed grid that sets balances from the books against totals recomputed from the
 * receivables. CalculerRapprochementCreances reads the account roots first, then fills each figure
 * row through one lambda that also works out the difference. Book figures come from SoldeN and
 * SoldeFinNM1, the others from CREANCE and its two line tables, LE_CREANCE and LE_SUPPL. Nothing
 * is written or kept between calls, so each call shows the tables as they stand.
 */
#include "yearend/doubtful/RapprochementCreances.h"

#include <memory>
#include <vector>

#include "accounting/ValeursRevision.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "yearend/doubtful/Creances.h"

namespace kel {

namespace {

Currency AbsRapp(Currency M) { return M < Currency() ? Currency() - M : M; }
// A SUM that meets no row yields null, which is returned here as zero.
Currency SommeRapp(const std::string& Alias, const std::string& Sql, const char* Champ) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Alias, Sql);
  return q->Eof() || q->FieldByName(Champ).IsNull() ? Currency() : q->FieldByName(Champ).AsCurrency();
}
// Trimming turns a root made of spaces into an empty one, which the balance functions test for.
std::string RacineRapp(const char* Champ) { return Trim(LireValeurDossierTexte("CREANCE_PARAM_COMPTE", Champ)); }
// The star is the Jet wildcard: root 416 gives the pattern 416*. An empty root would give a lone
// star and match every account, so SoldeN and SoldeFinNM1 return before reaching this.
std::string MotifRapp(const std::string& Racine) { return KELValSQLJet::Instance().Texte(Racine + "*"); }

// The balance N of the accounts under the root; an empty root stands for no account.
Currency SoldeN(const std::string& R) {
  if (R.empty()) return Currency();
  // The sign is dropped after the sum, not account by account: balances of 100 and -30 give 70.
  return AbsRapp(SommeRapp("DB_D_COMPTA", "SELECT SUM(BAL_DEB_N-BAL_CRE_N) AS SOLDE_CPT FROM BALANCE WHERE CPT_CODE LIKE " + MotifRapp(R), "SOLDE_CPT"));
}
Currency SoldeFinNM1(const std::string& R) {
  if (R.empty()) return Currency();
  int a = 0, m = 0, j = 0;
  // ARCHIVAGE is searched by month and year, so the day of the closing date is decoded but not
  // used.
  DecodeDate(FinExerciceNMoins(1), a, m, j);
  return AbsRapp(SommeRapp("DB_D_COMPTA",
                   Format("SELECT SUM(ARC_DEB_CUM-ARC_CRE_CUM) AS SOLDE_CPT FROM ARCHIVAGE WHERE ((ARC_MOIS=%d) AND (ARC_ANNEE=%d) AND "
                          "(CPT_CODE LIKE %s))",
                          m, a, MotifRapp(R)),
                   "SOLDE_CPT"));
}

// The doubtful receivables of the customers whose account begins with Prefixe.
Currency CreancesDouteuses(const std::string& Prefixe) {
  Currency total;
  std::vector<int32_t> tiers;
  {
    // Keeps receivables of type 0 whose CRE_EXTR_DOUT is not ticked; a null type is left out
    // rather than read as 0. The codes are gathered first, so this query is closed before those of
    // each third party open.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT TIER_CODE, CRE_TYPE, CRE_EXTR_DOUT FROM CREANCE");
    for (; !q->Eof(); q->Next())
      if (!q->FieldByName("CRE_TYPE").IsNull() && q->FieldByName("CRE_TYPE").AsFloat() == 0 && !CocheCreance(q->FieldByName("CRE_EXTR_DOUT")))
        tiers.push_back(q->FieldByName("TIER_CODE").AsInteger());
  }
  for (int32_t t : tiers) {
    // rfind limited to position 0 is a "begins with" test.
    if (CompteDuTiers(t).rfind(Prefixe, 0) != 0) continue;
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete("DB_D_REVISION", Format("SELECT LE_CODE, LEC_CREANCE FROM LE_CREANCE WHERE TIER_CODE = %d", t));
    // Only ticked lines count. Here the amount comes from the entry line itself, while LE_SUPPL
    // below carries its own amount, tax included.
    for (; !q->Eof(); q->Next())
      if (CocheCreance(q->FieldByName("LEC_CREANCE")))
        total = KELFormater::ArrondiMonnetaire(total + SoldeLigneEcriture(q->FieldByName("LE_CODE").AsInteger()));
    std::unique_ptr<TKELQuery> s =
        KELBdd::CreerRequete("DB_D_REVISION", Format("SELECT LES_CREANCE, LES_MTT_TTC FROM LE_SUPPL WHERE TIER_CODE = %d", t));
    for (; !s->Eof(); s->Next())
      if (CocheCreance(s->FieldByName("LES_CREANCE"))) total = KELFormater::ArrondiMonnetaire(total + s->FieldByName("LES_MTT_TTC").AsCurrency());
  }
  return total;
}

}  // namespace

std::array<TLigneRappCreance, 10> CalculerRapprochementCreances() {
  const std::string douteux = RacineRapp("CPC_CLIENT_DOUTEUX"), provision = RacineRapp("CPC_PROVISION"), dotation = RacineRapp("CPC_DOTATION"),
                    reprise = RacineRapp("CPC_REPRISE"), perte = RacineRapp("CPC_PERTE");
  // Rows 0, 1, 3 and 8 are headings and keep Chiffres false; the indexes passed to the lambda
  // below must avoid them.
  std::array<TLigneRappCreance, 10> r;
  r[0].Libelle = "";
  r[1].Libelle = "CREANCES DOUTEUSES";
  r[3].Libelle = "PROVISIONS SUR CREANCES DOUTEUSES";
  r[8].Libelle = "CREANCES IRRECOUVRABLES";
  const auto ligne = [&r](size_t i, const std::string& Libelle, Currency Compta, Currency Douteux) {
    r[i].Libelle = Libelle;
    r[i].Chiffres = true;
    r[i].Compta = Compta;
    r[i].Douteux = Douteux;
    // Positive when the books exceed the receivables: 1000 against 950 gives 50.
    r[i].Ecart = KELFormater::ArrondiMonnetaire(Compta - Douteux);
  };
  // The two prefixes cannot both match one account, so no customer counts twice. Each total loses
  // its sign before the addition: -100 and 40 give 140, not 60.
  ligne(2, "      Clients douteux " + douteux, SoldeN(douteux),
        KELFormater::ArrondiMonnetaire(AbsRapp(CreancesDouteuses("C")) + AbsRapp(CreancesDouteuses("416"))));
  Currency dotations, reprises;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT CRE_PROV_CLOT, CRE_PROV_OUV FROM CREANCE");
    for (; !q->Eof(); q->Next()) {
      // Each receivable goes to one side by its own change. From 200 to 500 adds 300 to the
      // allowances, from 500 to 400 adds 100 to the reversals; the two are not netted to 200, and
      // an unchanged provision adds nothing.
      const Currency ecart = q->FieldByName("CRE_PROV_CLOT").AsCurrency() - q->FieldByName("CRE_PROV_OUV").AsCurrency();
      if (ecart > Currency()) dotations += ecart;
      else if (ecart < Currency()) reprises += AbsRapp(ecart);
    }
  }
  ligne(4, "      A l'ouverture " + provision, SoldeFinNM1(provision),
        AbsRapp(SommeRapp("DB_D_REVISION", "SELECT SUM(CRE_PROV_OUV) as SOLDE FROM CREANCE", "SOLDE")));
  ligne(5, "      Dotation de l'exercice " + dotation, SoldeN(dotation), KELFormater::ArrondiMonnetaire(dotations));
  ligne(6, "      Reprise de l'exercice " + reprise, SoldeN(reprise), KELFormater::ArrondiMonnetaire(reprises));
  ligne(7, "      A la clôture " + provision, SoldeN(provision),
        AbsRapp(SommeRapp("DB_D_REVISION", "SELECT SUM(CRE_PROV_CLOT) as SOLDE FROM CREANCE", "SOLDE")));
  Currency irrecouvrables;
  {
    // Type 1 receivables are summed before tax, unlike the doubtful ones. The two line tables are
    // read separately because a single join of both would repeat each line of one for every line
    // of the other.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_REVISION", "SELECT LE_CREANCE.LEC_MTT_HT, LE_CREANCE.LEC_CREANCE FROM CREANCE INNER JOIN LE_CREANCE ON CREANCE.TIER_CODE = "
                         "LE_CREANCE.TIER_CODE WHERE CREANCE.CRE_TYPE = 1");
    for (; !q->Eof(); q->Next())
      if (CocheCreance(q->FieldByName("LEC_CREANCE"))) irrecouvrables += q->FieldByName("LEC_MTT_HT").AsCurrency();
    std::unique_ptr<TKELQuery> s = KELBdd::CreerRequete(
        "DB_D_REVISION", "SELECT LE_SUPPL.LES_MTT_HT, LE_SUPPL.LES_CREANCE FROM CREANCE INNER JOIN LE_SUPPL ON CREANCE.TIER_CODE = "
                         "LE_SUPPL.TIER_CODE WHERE CREANCE.CRE_TYPE = 1");
    for (; !s->Eof(); s->Next())
      if (CocheCreance(s->FieldByName("LES_CREANCE"))) irrecouvrables += s->FieldByName("LES_MTT_HT").AsCurrency();
  }
  ligne(9, "      " + perte, SoldeN(perte), AbsRapp(KELFormater::ArrondiMonnetaire(irrecouvrables)));
  return r;
}

// Stops at the first ticked row; an empty table gives false.
bool CreancesEnregistrees() {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT CRE_COCHER FROM CREANCE");
  for (; !q->Eof(); q->Next())
    if (CocheCreance(q->FieldByName("CRE_COCHER"))) return true;
  return false;
}

}  // namespace kel
