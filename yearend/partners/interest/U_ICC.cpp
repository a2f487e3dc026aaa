// The current-account interest table and its sources (see U_ICC.h).
#include "yearend/partners/interest/U_ICC.h"

#include <cmath>
#include <map>
#include <memory>
#include <utility>

#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/Utf8.h"
#include "foundation/KELValSQL.h"

namespace kel {

// Must stay in step with the column list of the INSERT in EcrireTableICC, which also adds the
// indexes. Rows with an empty ICC_CPT_CODE carry the share capital, the others a partner's
// account.
const char* const CreationTableICC =
    "CREATE TABLE TMP_ICC (ICC_DATE_OPE DATETIME,ICC_CPT_CODE TEXT(13), ICC_DEBIT DOUBLE, ICC_CREDIT DOUBLE, "
    "ICC_LIBER DOUBLE,ICC_SOLDECC DOUBLE, ICC_BASE_DED DOUBLE, ICC_NBJ INTEGER, ICC_NBR_SOLDE DOUBLE,ICC_NBR_MAXDED "
    "DOUBLE, ICC_MVT_LIB TEXT(50), ICC_MVT_ECR BIT)";

namespace {

const KELValSQL& Val() { return KELValSQLJet::Instance(); }

// A null amount counts as 0.
Currency Montant(TKELQuery& Q, const char* Champ) {
  TField& f = Q.FieldByName(Champ);
  return f.IsNull() ? Currency() : Currency::DepuisDouble(f.AsFloat());
}
// Trimmed, so that codes read from different tables compare equal.
std::string Texte(TKELQuery& Q, const char* Champ) {
  TField& f = Q.FieldByName(Champ);
  return f.IsNull() ? std::string() : Trim(f.AsString());
}
// Drops the time part: the day number is the date half of the row key, and two operations of one
// day must meet on the same row.
int64_t Jour(TKELQuery& Q, const char* Champ) {
  TField& f = Q.FieldByName(Champ);
  return f.IsNull() ? 0 : static_cast<int64_t>(std::floor(f.AsDateTime()));
}

// A * B / C on fixed-point amounts, to four decimals, ties to even; 0 when C is 0.
Currency ProduitQuotient(Currency A, Currency B, Currency C) {
  if (C == Currency()) return Currency();
  // 128 bits hold the product of two 64-bit amounts before the division. The scale of B cancels
  // that of C, so the result keeps the four decimals of A.
  __int128 n = static_cast<__int128>(A.Brut()) * B.Brut();
  __int128 d = C.Brut();
  // The sign is taken out first so that the rounding works on positive numbers and is the same on
  // both sides of zero.
  if (d < 0) n = -n, d = -d;
  const bool negatif = n < 0;
  if (negatif) n = -n;
  __int128 q = n / d;
  const __int128 r2 = (n % d) * 2;
  // Doubling the remainder compares it with half the divisor without fractions. In raw units, 5 /
  // 2 stays at 2 because 2 is even, and 7 / 2 goes from 3 to 4.
  if (r2 > d || (r2 == d && q % 2 != 0)) ++q;
  return Currency::DepuisBrut(static_cast<int64_t>(negatif ? -q : q));
}

// A whole number of days keeps the four decimals exact, so nothing is rounded: 1000 over 92 days
// gives 92000.
Currency ParJours(Currency Solde, int32_t NbJ) { return Currency::DepuisBrut(Solde.Brut() * NbJ); }

// The managed accounts: code -> (managing partner, rate).
struct TCompteGere {
  bool Dirigeant = false;
  Currency Taux;
};
// A null managing-partner flag reads as false, and a null rate as 0.
std::map<std::string, TCompteGere> ComptesGeres() {
  std::map<std::string, TCompteGere> r;
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_REVISION", "SELECT ICC_GI_CPT, ICC_GI_DIR, ICC_GI_TAUX FROM ICC_GESINT ORDER BY ICC_GI_CPT");
  for (; !q->Eof(); q->Next()) {
    const std::string cpt = Texte(*q, "ICC_GI_CPT");
    // An empty code is the key of the capital rows in CalculerTableICC; an account under it would
    // be mixed with them.
    if (cpt.empty()) continue;
    TField& dir = q->FieldByName("ICC_GI_DIR");
    r[cpt] = {!dir.IsNull() && dir.AsBoolean(), Montant(*q, "ICC_GI_TAUX")};
  }
  return r;
}

// Rebuilds TMP_ICC from scratch, so the former rows never remain. The primary index needs one row
// per date and account, which the map of CalculerTableICC guarantees.
void EcrireTableICC(const std::vector<TLigneICC>& Lignes) {
  TDataModuleBDDCommun& commun = DataModuleBDDCommun();
  commun.RafraichirDBTemp();
  TKELDataBase& temp = commun.DatabaseTEMP();
  // The previous run's table must go first, or the CREATE TABLE would fail on the existing name.
  KELBdd::DetruireTableTemp(temp, "TMP_ICC");
  KELBdd::ExecuterSQL(temp, CreationTableICC);
  KELBdd::ExecuterSQL(temp, "CREATE INDEX PrimaryKey ON TMP_ICC (ICC_DATE_OPE, ICC_CPT_CODE) WITH PRIMARY");
  KELBdd::ExecuterSQL(temp, "CREATE INDEX SecondaryKey ON TMP_ICC (ICC_CPT_CODE)");
  for (const TLigneICC& l : Lignes)
    KELBdd::ExecuterSQL(
        temp,
        Format("INSERT INTO TMP_ICC (ICC_DATE_OPE, ICC_CPT_CODE, ICC_DEBIT, ICC_CREDIT, ICC_LIBER, ICC_SOLDECC, ICC_BASE_DED, "
               "ICC_NBJ, ICC_NBR_SOLDE, ICC_NBR_MAXDED, ICC_MVT_LIB, ICC_MVT_ECR) VALUES (%s, %s, %s, %s, %s, %s, %s, %d, %s, "
               "%s, %s, %s)",
               Val().LaDate(l.Date), Val().Texte(l.Compte), KELValSQL::Monnaie(l.Debit), KELValSQL::Monnaie(l.Credit),
               KELValSQL::Monnaie(l.Liber), KELValSQL::Monnaie(l.SoldeCC), KELValSQL::Monnaie(l.BaseDed), l.NbJ,
               KELValSQL::Monnaie(l.NbrSolde), KELValSQL::Monnaie(l.NbrMaxDed), Val().Texte(l.MvtLib),
               l.MvtEcr ? Val().Booleen(true) : std::string("NULL")));
  commun.RafraichirDBTemp();
}

// The ledger lines of one account up to a date (Jusquau 0: all dates), or of an account range.
std::unique_ptr<TKELQuery> LignesGrandLivre(const std::string& De, const std::string& A, TDateTime Jusquau) {
  // Bounds are inclusive: the same code twice reads one account, while a root and the root
  // followed by "zzz" read all that starts with the root.
  std::string sql =
      "SELECT ECRITURE.ECR_ANNEE, ECRITURE.ECR_MOIS, LIGNE_ECRITURE.LE_JOUR, LIGNE_ECRITURE.LE_LIB, LIGNE_ECRITURE.LE_DEB_PIV, "
      "LIGNE_ECRITURE.LE_CRE_PIV, LIGNE_ECRITURE.CPT_CODE FROM ECRITURE INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = "
      "LIGNE_ECRITURE.ECR_CODE WHERE (LIGNE_ECRITURE.CPT_CODE >= :CPTDE) AND (LIGNE_ECRITURE.CPT_CODE <= :CPTA)";
  // Year, month and day are separate columns, so the limit is tested in steps. For 30/06/2023 it
  // takes all of 2022 and before, January to May 2023, then June up to day 30.
  if (Jusquau != 0)
    sql +=
        " AND ((ECRITURE.ECR_ANNEE < :A1) OR ((ECRITURE.ECR_ANNEE = :A2) AND ((ECRITURE.ECR_MOIS < :M1) OR "
        "((ECRITURE.ECR_MOIS = :M2) AND (LIGNE_ECRITURE.LE_JOUR <= :J)))))";
  // LE_CODE last gives the lines of one day a fixed order.
  sql += " ORDER BY ECRITURE.ECR_ANNEE, ECRITURE.ECR_MOIS, LIGNE_ECRITURE.LE_JOUR, LIGNE_ECRITURE.LE_CODE";
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", sql, false);
  q->ParamByName("CPTDE").SetAsString(De);
  q->ParamByName("CPTA").SetAsString(A);
  if (Jusquau != 0) {
    int a = 0, m = 0, j = 0;
    DecodeDate(Jusquau, a, m, j);
    q->ParamByName("A1").SetAsInteger(a);
    q->ParamByName("A2").SetAsInteger(a);
    q->ParamByName("M1").SetAsInteger(m);
    q->ParamByName("M2").SetAsInteger(m);
    q->ParamByName("J").SetAsInteger(j);
  }
  q->Open();
  return q;
}

// The date of a ledger line; false for a day its month does not have.
bool DateLigne(TKELQuery& Q, TDateTime& Date) {
  // A null day or month becomes 0, which no date has, so TryEncodeDate refuses the line and the
  // callers skip it.
  const auto entier = [&Q](const char* Champ) { return Q.FieldByName(Champ).IsNull() ? 0 : Q.FieldByName(Champ).AsInteger(); };
  return TryEncodeDate(entier("ECR_ANNEE"), entier("ECR_MOIS"), entier("LE_JOUR"), Date);
}

void Rafraichir(TKELTable* Table) {
  if (Table != nullptr) KELBdd::RafraichirTables({Table});
}

}  // namespace

// Works on one map keyed by day, then account. The row without account sorts first in its day, and
// the passes rely on this: each account row finds its day's capital row already read. The order of
// the passes matters: amounts of the day, capital and ceiling, day counts, cumulative balances,
// then deductible share, each using what the one before left in the rows.
std::vector<TLigneICC> CalculerTableICC(bool AjouterLignesComptes, TKELTable* Table) {
  using TCle = std::pair<int64_t, std::string>;
  std::map<TCle, TLigneICC> lignes;
  // Finds or creates the row of a day and account. References into a map survive later insertions,
  // so a caller may keep one while adding other rows.
  const auto positionner = [&lignes](int64_t Jour, const std::string& Compte) -> TLigneICC& {
    auto [it, nouvelle] = lignes.try_emplace({Jour, Compte});
    if (nouvelle) {
      it->second.Date = static_cast<TDateTime>(Jour);
      it->second.Compte = Compte;
    }
    return it->second;
  };

  // Capital changes, several of one day on one row.
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
           "DB_D_REVISION",
           "SELECT ICC_CS_DATE, ICC_CS_AUG, ICC_CS_DIM, ICC_CS_LIB FROM ICC_CAPSOC ORDER BY ICC_CS_DATE, ICC_CS_ORD");
       !q->Eof(); q->Next()) {
    if (q->FieldByName("ICC_CS_DATE").IsNull()) continue;
    TLigneICC& l = positionner(Jour(*q, "ICC_CS_DATE"), "");
    // On capital rows Debit holds the increases and Credit the decreases, the reverse of the
    // partners' accounts, where a credit raises the balance.
    l.Debit += Montant(*q, "ICC_CS_AUG");
    l.Credit += Montant(*q, "ICC_CS_DIM");
    l.Liber += Montant(*q, "ICC_CS_LIB");
  }

  // Movements of the accounts managed with a rate; a capital row at each of their dates.
  const std::map<std::string, TCompteGere> comptes = ComptesGeres();
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION",
                                                           "SELECT ICC_MVT_DATE, ICC_MVT_LIB, ICC_GI_CPT, ICC_MVT_CRE, "
                                                           "ICC_MVT_DEB FROM ICC_MVTS ORDER BY ICC_MVT_DATE, ICC_MVT_ORD");
       !q->Eof(); q->Next()) {
    const auto c = comptes.find(Texte(*q, "ICC_GI_CPT"));
    // Accounts that are no longer managed, or have rate 0, bear no interest: their movements are
    // left out, and their dates do not split the periods.
    if (c == comptes.end() || c->second.Taux == Currency() || q->FieldByName("ICC_MVT_DATE").IsNull()) continue;
    const int64_t jour = Jour(*q, "ICC_MVT_DATE");
    TLigneICC& l = positionner(jour, c->first);
    // Several movements of one day add up on one row, which keeps the label of the last.
    l.MvtLib = Texte(*q, "ICC_MVT_LIB");
    l.Debit += Montant(*q, "ICC_MVT_DEB");
    l.Credit += Montant(*q, "ICC_MVT_CRE");
    l.MvtEcr = true;
    // The day counts are held by capital rows, so a movement date needs one even when the capital
    // does not change that day.
    positionner(jour, "");
  }

  // Paid-up capital and ceiling, in date order.
  std::vector<int64_t> datesCapital;
  Currency capital, libere;
  // Turns the day's amounts into running totals in place: from here Liber is the capital when the
  // payments cover it, otherwise 0. A fully paid capital of 10000 gives a ceiling of 15000; with
  // 6000 paid, the ceiling is 0.
  for (auto& [cle, l] : lignes) {
    if (!cle.second.empty()) continue;
    datesCapital.push_back(cle.first);
    capital += l.Debit - l.Credit;
    libere += l.Liber;
    l.Liber = libere >= capital ? capital : Currency();
    l.BaseDed = ProduitQuotient(l.Liber, Currency::DepuisEntier(3), Currency::DepuisEntier(2));
  }
  // Repeats the accounts at every date, so that a balance is also counted over periods opened by
  // someone else's movement or by a capital change. New rows have zero amounts and take the
  // balance in the cumulative pass.
  if (AjouterLignesComptes)
    for (const auto& [cpt, c] : comptes)
      for (int64_t jour : datesCapital) positionner(jour, cpt);

  // Day counts, from the last capital date back: each runs to the day before the next one.
  const TDateTime revision = DateRevisionICC();
  TDateTime limite = FinExercice();
  // Interest stops at the earlier of the revision date and the exercise end; a revision date of 0
  // means none.
  if (revision != 0 && revision < limite) limite = revision;
  int64_t borne = static_cast<int64_t>(std::floor(limite));
  for (auto it = datesCapital.rbegin(); it != datesCapital.rend(); ++it) {
    // Both ends count, hence the + 1. With a limit of 31/12/2023 and rows on 01/01 and 01/10, the
    // last runs 92 days and the first 273 (to 30/09), 365 in all.
    lignes[{*it, ""}].NbJ = static_cast<int32_t>(borne - *it + 1);
    borne = *it - 1;
  }

  // Cumulative balances of each account, the managing partners' total on the capital rows.
  for (const auto& [cpt, c] : comptes) {
    Currency cumDeb, cumCre;
    int32_t nbj = 0;
    // Scans the whole map for one account. The capital row met first in each day supplies the days
    // for the account row that follows it.
    for (auto& [cle, l] : lignes) {
      if (cle.second.empty()) {
        nbj = l.NbJ;
        continue;
      }
      if (cle.second != cpt) continue;
      // The row's own amounts must be added before they are replaced by the running totals.
      cumDeb += l.Debit;
      cumCre += l.Credit;
      l.Debit = cumDeb;
      l.Credit = cumCre;
      l.SoldeCC = l.Credit - l.Debit;
      l.NbJ = nbj;
      l.NbrSolde = ParJours(l.SoldeCC, l.NbJ);
      // The capital row exists for every account date, so this lookup adds nothing to the map
      // being read. The total is complete once all the accounts have been through, which is why
      // the sharing is a separate pass.
      if (c.Dirigeant) lignes[{cle.first, ""}].SoldeCC += l.SoldeCC;
    }
  }
  // The deductible part: the ceiling shared among the managing partners when their total exceeds it.
  for (auto& [cle, l] : lignes) {
    if (cle.second.empty()) continue;
    const TLigneICC& cap = lignes[{cle.first, ""}];
    const auto c = comptes.find(cle.second);
    const bool dirigeant = c != comptes.end() && c->second.Dirigeant;
    // The share follows the balances: with a ceiling of 15000 and two managing partners at 12000
    // and 8000, the total of 20000 exceeds it and they get 9000 and 6000. Other partners, or a
    // total within the ceiling, keep the whole balance as deductible.
    l.BaseDed = dirigeant && cap.SoldeCC > cap.BaseDed ? ProduitQuotient(cap.BaseDed, l.SoldeCC, cap.SoldeCC) : l.SoldeCC;
    l.NbrMaxDed = ParJours(l.BaseDed, l.NbJ);
  }

  std::vector<TLigneICC> r;
  r.reserve(lignes.size());
  for (auto& [cle, l] : lignes) r.push_back(std::move(l));
  EcrireTableICC(r);
  // The caller's table is optional; when given, it is reopened to show the rows just written.
  if (Table != nullptr) {
    if (Table->Active()) Table->Close();
    Table->Open();
  }
  return r;
}

TDateTime DateRevisionICC() { return DateRevision(); }

// Looks for the revision month's rate in the firm's table. The result is 0 when there is no
// revision date, no row for the month or a null rate, so callers cannot tell these cases apart.
Currency TauxMaxiDeductible() {
  const TDateTime revision = DateRevisionICC();
  if (revision == 0) return Currency();
  int a = 0, m = 0, j = 0;
  DecodeDate(revision, a, m, j);
  const TDateTime debut = EncodeDate(a, m, 1);
  // The next month's first day is excluded: for a revision on 31/12/2023 the range is 01/12/2023
  // to before 01/01/2024, which accepts rows dated on the first or the last day of the month. If
  // there are several, the earliest is taken.
  const TDateTime suivant = IncMonth(debut, 1);
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_C_REVISION",
                           "SELECT ICC_TMD_TAUX FROM ICC_TAUXDEDMAX WHERE (ICC_TMD_DATE >= :DEBUT) AND (ICC_TMD_DATE < :SUIVANT) "
                           "ORDER BY ICC_TMD_DATE, ICC_TMD_ORD",
                           false);
  q->ParamByName("DEBUT").SetAsDateTime(debut);
  q->ParamByName("SUIVANT").SetAsDateTime(suivant);
  q->Open();
  return q->Eof() ? Currency() : Montant(*q, "ICC_TMD_TAUX");
}

// Replaces all the movements of the account, those typed by hand included, with its ledger lines
// up to the revision date, or to the exercise end when there is none. An account without ledger
// lines ends with no movements.
void RecupererMouvementsICC(const std::string& Compte, TKELTable* Table) {
  const TDateTime revision = DateRevisionICC();
  std::unique_ptr<TKELQuery> q = LignesGrandLivre(Compte, Compte, revision != 0 ? revision : FinExercice());
  // The former movements go in the same write block as the new ones: a failure keeps them.
  TTransactionEcriture transaction(KELBdd::ObtenirBase("DB_D_REVISION"));
  KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM ICC_MVTS WHERE ICC_GI_CPT = " + Val().Texte(Compte));
  for (; !q->Eof(); q->Next()) {
    TDateTime date = 0;
    // A ledger line whose day does not exist in its month is left out, and the import goes on.
    if (!DateLigne(*q, date)) continue;
    KELBdd::ExecuterSQL(
        "DB_D_REVISION",
        Format(
            "INSERT INTO ICC_MVTS (ICC_GI_CPT, ICC_MVT_DATE, ICC_MVT_LIB, ICC_MVT_DEB, ICC_MVT_CRE) VALUES (%s, %s, %s, %s, %s)",
            Val().Texte(Compte), Val().LaDate(date), Val().Texte(utf8::Debut(Texte(*q, "LE_LIB"), 40)),
            KELValSQL::Monnaie(Montant(*q, "LE_DEB_PIV")), KELValSQL::Monnaie(Montant(*q, "LE_CRE_PIV"))));
  }
  transaction.Valider();
  Rafraichir(Table);
}

void RecupererCapitalICC(const std::string& RacineCompte, TKELTable* Table) {
  // No root would take every account of the ledger for capital: the history stays.
  if (Trim(RacineCompte).empty()) return;
  // The 0 removes the date limit: the capital is a running total and needs its whole history.
  std::unique_ptr<TKELQuery> q = LignesGrandLivre(RacineCompte, RacineCompte + "zzz", 0);
  // With no capital line in the ledger, the method leaves before the DELETE and the existing
  // history stays.
  if (q->Eof()) return;
  TTransactionEcriture transaction(KELBdd::ObtenirBase("DB_D_REVISION"));
  KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM ICC_CAPSOC");
  for (; !q->Eof(); q->Next()) {
    TDateTime date = 0;
    if (!DateLigne(*q, date)) continue;
    // The ledger does not tell called from paid, so a credit is booked as both: 8000 credited
    // gives an increase of 8000 and 8000 paid up. Debits go to the decreases and leave the paid-up
    // total alone.
    const Currency credit = Montant(*q, "LE_CRE_PIV");
    KELBdd::ExecuterSQL("DB_D_REVISION",
                        Format("INSERT INTO ICC_CAPSOC (ICC_CS_DATE, ICC_CS_DIM, ICC_CS_AUG, ICC_CS_LIB) VALUES (%s, %s, %s, %s)",
                               Val().LaDate(date), KELValSQL::Monnaie(Montant(*q, "LE_DEB_PIV")), KELValSQL::Monnaie(credit),
                               KELValSQL::Monnaie(credit)));
  }
  transaction.Valider();
  Rafraichir(Table);
}

}  // namespace kel
