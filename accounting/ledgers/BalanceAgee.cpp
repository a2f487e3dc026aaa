// The aged balance's work table and its column rules (see BalanceAgee.h).
#include "accounting/ledgers/BalanceAgee.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "accounting/ledgers/OutilsEditionsLedgers.h"
#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteEcritures.h"
#include "dossier/context/ParametresDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELValSQL.h"
#include "platformlink/composant/U_DialogueQuibClientFabrique.h"

namespace kel {

namespace {

// Fills the temporary table TMP_BALAGEE with the open customer and supplier items to be aged, and
// supplies the arithmetic that spreads them over five age columns. AfficherFeuille rebuilds the
// table, then runs up to three passes in a fixed order: accounts reaching the minimum balance, due
// dates, and entry lines not already told by their due dates. The passes share the same SQL
// conditions, built by ConditionPeriode and ConditionLettrageComptes and turned into queries by
// Requetes. They also hand results on through member sets: FCptSoldeMini limits the accounts, and
// FEcheanceLE keeps the last pass from counting a line twice.
std::string Lit(const std::string& Valeur) { return KELValSQLJet::Instance().Texte(Valeur); }
std::string DateLit(TDateTime D) { return KELValSQLJet::Instance().LaDate(std::floor(D)); }
// A missing field and a null both read as 0, and decimals are cut off.
int Entier(TKELQuery& Q, const char* Nom) {
  TField* f = Q.FindField(Nom);
  return f == nullptr || f->IsNull() ? 0 : static_cast<int>(f->AsFloat());
}
// Returns Valeur with the sign of Modele, whatever sign it came with: both 50 and -50 become -50
// against a negative model. A zero model counts as positive.
Currency Signe(Currency Valeur, Currency Modele) {
  return (Valeur < Currency()) == (Modele < Currency()) ? Valeur : Currency() - Valeur;
}

// The year and month sit on the entry and the day on the line, so the date is rebuilt as a number
// that sorts correctly: 15 March 2024 gives 20240315. Period bounds must go through
// ledgers::DateEntiere to be comparable with it.
const char* const DateLigne = "(ECRITURE.ECR_ANNEE * 10000 + ECRITURE.ECR_MOIS * 100 + LIGNE_ECRITURE.LE_JOUR)";
const char* const FromLignes =
    " FROM ((LIGNE_ECRITURE INNER JOIN ECRITURE ON LIGNE_ECRITURE.ECR_CODE = ECRITURE.ECR_CODE) INNER JOIN JOURNAL ON "
    "ECRITURE.JNL_CODE = JOURNAL.JNL_CODE) INNER JOIN COMPTE ON LIGNE_ECRITURE.CPT_CODE = COMPTE.CPT_CODE";
// Shared by the due date pass and the line pass. The aliases are the names RangCommun reads back,
// so both must change together. LE_CODE is left out because each pass takes it from a different
// table.
const char* const ColonnesLignes =
    "LIGNE_ECRITURE.LE_JOUR AS LE_JOUR, ECRITURE.ECR_MOIS AS ECR_MOIS, ECRITURE.ECR_ANNEE AS ECR_ANNEE, ECRITURE.ECR_CODE AS "
    "ECR_CODE, ECRITURE.ECR_MON AS ECR_MON, JOURNAL.JNL_CODE AS JNL_CODE, JOURNAL.JNL_NATURE AS JNL_NATURE, "
    "LIGNE_ECRITURE.LE_LIB AS LE_LIB, LIGNE_ECRITURE.LE_ANC AS LE_ANC, LIGNE_ECRITURE.LE_TAUX AS LE_TAUX, "
    "LIGNE_ECRITURE.LE_PIECE AS LE_PIECE, LIGNE_ECRITURE.CPT_CODE AS CPT_CODE, COMPTE.CPT_REGROUP_EC AS CPT_REGROUP_EC, "
    "COMPTE.CPT_CATEG AS CPT_CATEG, LIGNE_ECRITURE.LE_DEB_PIV AS LE_DEB_PIV, LIGNE_ECRITURE.LE_CRE_PIV AS LE_CRE_PIV, "
    "LIGNE_ECRITURE.LE_LET AS LE_LET, LIGNE_ECRITURE.LE_REGL AS LE_REGL";

}  // namespace

// ---- Column rules ---------------------------------------------------------------------------------------------------

Currency TCumulCompteAgee::Ajouter(int Colonne, Currency Normal, Currency Reglement) {
  // Columns are numbered from 1 to 5 outside and 0 to 4 in the arrays; a number out of range falls
  // into the nearest end column.
  const size_t k = static_cast<size_t>(std::clamp(Colonne, 1, 5) - 1);
  // A non-zero Normal wins and Reglement is then ignored, so one call records one kind of
  // movement. The return value is the signed amount added to the column.
  if (Normal != Currency()) {
    Compte[k] += Normal;
    return Normal;
  }
  // Settlements are held as negative amounts, both in the column and in their own totals: 40
  // settled in column 2 lowers each by 40 and returns -40. VentilerReglements relies on that sign.
  Compte[k] -= Reglement;
  ReglCptPeriode[k] -= Reglement;
  TotalReglCpt -= Reglement;
  return Currency() - Reglement;
}

// Adds up from the oldest column to the newest, so column 1 ends with the whole balance: 10, 20,
// 30, 40, 50 gives 150, 140, 120, 90, 50.
TColonnesAgee TCumulCompteAgee::SoldeProgressif() const {
  TColonnesAgee p{};
  p[4] = Compte[4];
  for (int k = 3; k >= 0; --k) p[static_cast<size_t>(k)] = Compte[static_cast<size_t>(k)] + p[static_cast<size_t>(k) + 1];
  return p;
}

TColonnesAgee VentilerReglements(const TColonnesAgee& Compte, const TColonnesAgee& ReglCptPeriode, int Progressive) {
  // Modes 0 and 1 redistribute the settlements; any other value returns the columns as they were
  // accumulated.
  if (Progressive != 0 && Progressive != 1) return Compte;
  TColonnesAgee g{}, v{};
  Currency reglements;
  // As settlements are negative, subtracting them from the column leaves the invoices alone in g,
  // while their sum stays negative.
  for (size_t k = 0; k < 5; ++k) g[k] = Compte[k] - ReglCptPeriode[k], reglements += ReglCptPeriode[k];
  // The settlements eat the oldest invoices first; what they leave of the first column still open holds
  // the rest, and beyond every invoice column 1 holds the negative balance.
  Currency r = g[4] + reglements;
  size_t prise = 0;
  // Stops at index 1 because index 0 has no newer column to draw on; it is settled after the loop.
  for (size_t k = 4; k >= 1; --k) {
    if (r > Currency()) {
      v[k] = r, prise = k;
      break;
    }
    v[k] = Currency();
    r += g[k - 1];
  }
  if (prise == 0) v[0] = r;
  // Columns newer than the one that absorbed the last settlement are untouched by settlements. The
  // walk goes downwards because mode 0 needs the older neighbour already computed. With prise at 0
  // it does nothing, which keeps the value just stored.
  for (size_t k = prise; k-- > 0;) v[k] = Progressive == 0 ? g[k] + v[k + 1] : g[k];
  return v;
}

// ---- The edition --------------------------------------------------------------------------------------------------

// The portfolio through the client component: none when it cannot connect.
TEditionBalanceAgee::TPortefeuille TEditionBalanceAgee::PortefeuilleQuib(int Type, const std::string& Code, const std::string& Cabinet) {
  TEditionBalanceAgee::TPortefeuille p;
  TStringList comptes, cabinets;
  try {
    std::unique_ptr<TIConnexion> connexion = CreerDialogueQuibClient<TIConnexion>(true);
    if (!connexion || !connexion->Connecter()) return p;
    connexion->RecupererListeDossierCollaborateurQuibClientSQL(Type, Code, CodeCabinetEnCours(), comptes, true, Cabinet, &cabinets);
  } catch (const std::exception&) {
    // A component that cannot serve the call is one that cannot be reached: no portfolio, no row.
    return p;
  }
  // Filled only once the call has succeeded, so a failure part way returns an empty portfolio.
  // Codes are trimmed because Retenu looks up trimmed account codes.
  for (const std::string& c : comptes) p.Comptes.insert(Trim(c));
  for (const std::string& c : cabinets) {
    // Entries have the form account=office and are cut at the first equals sign; an entry without
    // one is skipped.
    const size_t egal = c.find('=');
    if (egal != std::string::npos) p.Cabinets[Trim(c.substr(0, egal))] = Trim(c.substr(egal + 1));
  }
  return p;
}

// The limits are derived values: call this again after changing the end date or any of Int1 to
// Int4, or ColonneAnciennete will keep using the old ones.
void TEditionBalanceAgee::DefinirIntervalles() {
  const TDateTime fin = std::floor(PeriodeBalanceAgee[0].Fin);
  DateIntervalle1 = fin - Int1, DateIntervalle2 = fin - Int2, DateIntervalle3 = fin - Int3, DateIntervalle4 = fin - Int4;
}

// Each limit belongs to the younger column. With intervals of 30, 60, 90 and 120 days, an item 30
// days old is in column 1, one of 31 days in column 2, and one of 121 days in column 5. Dates
// after the end of the period also fall in column 1. The tests run in order, so the intervals must
// increase.
int TEditionBalanceAgee::ColonneAnciennete(TDateTime D) const {
  const TDateTime d = std::floor(D);
  if (d >= std::floor(DateIntervalle1)) return 1;
  if (d >= std::floor(DateIntervalle2)) return 2;
  if (d >= std::floor(DateIntervalle3)) return 3;
  if (d >= std::floor(DateIntervalle4)) return 4;
  return 5;
}

int TEditionBalanceAgee::DelaiMois(TDateTime D) const {
  return KELDateHeure::NbMoisPeriode(std::floor(D), std::floor(PeriodeBalanceAgee[0].Fin));
}

// Cuts the account list so that no single query carries an unbounded chain of OR conditions. The
// last block may be shorter, and an empty list gives no block.
std::vector<std::vector<std::string>> TEditionBalanceAgee::BlocsComptes(const std::vector<std::string>& Comptes) {
  std::vector<std::vector<std::string>> blocs;
  for (size_t i = 0; i < Comptes.size(); i += TailleBlocComptes)
    blocs.emplace_back(Comptes.begin() + static_cast<long>(i), Comptes.begin() + static_cast<long>(std::min(Comptes.size(), i + TailleBlocComptes)));
  return blocs;
}

// The two orders repeat the columns of the two indexes created in AfficherFeuille; changing one
// side alone loses the match.
std::string TEditionBalanceAgee::OrdreLecture() const {
  return ParCompte ? "CPT_CODE, LE_DATE, ORIGINE, LE_CODE" : "CPT_CATEG, CPT_REGROUP, CPT_CODE, LE_DATE, ORIGINE, LE_CODE";
}

// Applies when the table is read, not when it is filled: rows of journal nature 5 are still
// stored. An empty result means no filter, so the caller must add WHERE only when there is text.
std::string TEditionBalanceAgee::FiltreLecture() const { return PasSituationInventaire ? "(JNL_NATURE <> 5)" : ""; }

std::string TEditionBalanceAgee::CabinetCompte(const std::string& Compte) const {
  const auto it = FPortefeuille.Cabinets.find(Compte);
  return it == FPortefeuille.Cabinets.end() ? std::string() : it->second;
}

// Returns conditions that start with AND and must follow an existing WHERE. The account ranges
// come back apart, in Fourchettes, because Requetes applies them to one query and the listed
// accounts to others.
std::string TEditionBalanceAgee::ConditionLettrageComptes(std::string& Fourchettes) const {
  // Lettered after the end date counts as still open at the end date.
  std::string sql = " AND ((LIGNE_ECRITURE.LE_LET IS NULL) OR (LIGNE_ECRITURE.LE_LET = \"\") OR (LIGNE_ECRITURE.LE_DATE_LET >= " +
                    DateLit(PeriodeBalanceAgee[0].Fin + 1) + ") OR (LIGNE_ECRITURE.LE_LET_PARTIEL = TRUE)";
  if (EcrLetNP1) sql += " OR (LIGNE_ECRITURE.LE_LETP1 = TRUE)";
  sql += ")";
  std::vector<std::string> plages;
  // Two ranges at most are read. An empty start or "#" means that the range is not set.
  for (size_t i = 0; i < 2; ++i) {
    const TFourchette& f = FourchetteCompte[i];
    if (f.Deb.empty() || f.Deb == "#") continue;
    plages.push_back("((LIGNE_ECRITURE.CPT_CODE >= " + Lit(f.Deb) + ") AND (LIGNE_ECRITURE.CPT_CODE <= " + Lit(f.Fin) + "))");
  }
  Fourchettes.clear();
  if (!plages.empty()) Fourchettes = " AND (" + plages[0] + (plages.size() > 1 ? " OR " + plages[1] : std::string()) + ")";
  // "#" switches the grouping filter off. Unlike the account ranges, this filter is part of the
  // common conditions and so also restricts accounts named in the list.
  if (RegDeb != "#")
    sql += " AND (COMPTE.CPT_REGROUP_EC >= " + Lit(RegDeb) + ") AND (COMPTE.CPT_REGROUP_EC <= " + Lit(RegFin) + ")";
  return sql;
}

std::string TEditionBalanceAgee::ConditionPeriode(bool EcheancesAussi, std::string& Fourchettes) const {
  const int32_t deb = ledgers::DateEntiere(PeriodeBalanceAgee[0].Deb), fin = ledgers::DateEntiere(PeriodeBalanceAgee[0].Fin);
  const std::string d = DateLigne;
  const std::string dansPeriode = Format("(%s >= %d) AND (%s <= %d)", d, deb, d, fin);
  std::string sql;
  if (!TousReglts) {
    sql = " WHERE (" + dansPeriode + ")";
  } else {
    // With TousReglts, the settlement side loses its upper date limit. For a period ending 31
    // December, a customer's payment of 10 January is kept but an invoice of the same day is not.
    // Suppliers mirror this, with debit and credit exchanged.
    const std::string depuis = Format("(%s >= %d)", d, deb);
    sql = " WHERE (((COMPTE.CPT_CATEG = \"C\") AND (((LIGNE_ECRITURE.LE_DEB_PIV <> 0) AND " + dansPeriode +
          ") OR ((LIGNE_ECRITURE.LE_CRE_PIV <> 0) AND " + depuis + "))) OR ((COMPTE.CPT_CATEG = \"F\") AND (((LIGNE_ECRITURE.LE_CRE_PIV <> 0) AND " +
          dansPeriode + ") OR ((LIGNE_ECRITURE.LE_DEB_PIV <> 0) AND " + depuis + "))))";
  }
  // Valid only when the query joins ECHEANCE. Comparing with the day after the end keeps
  // everything due on the last day, whatever its time.
  if (EcheancesAussi) sql += " AND (ECHEANCE.ECH_DATE < " + DateLit(PeriodeBalanceAgee[0].Fin + 1) + ")";
  return sql + ConditionLettrageComptes(Fourchettes);
}

std::vector<std::string> TEditionBalanceAgee::Requetes(const std::string& Select, const std::string& Conditions,
                                                       const std::string& Fourchettes, const std::string& Fin) const {
  // Produces one query for the ranges, if there are any, then one for each block of listed
  // accounts. With neither, there is no query and the passes write nothing. Fin closes each
  // statement, for instance with a GROUP BY.
  std::vector<std::string> requetes;
  if (!Fourchettes.empty()) requetes.push_back(Select + Conditions + Fourchettes + Fin);
  for (const std::vector<std::string>& bloc : BlocsComptes(ListeCompte)) {
    std::string comptes;
    for (const std::string& c : bloc) comptes += (comptes.empty() ? "" : " OR ") + std::string("(LIGNE_ECRITURE.CPT_CODE = ") + Lit(c) + ")";
    requetes.push_back(Select + Conditions + " AND (" + comptes + ")" + Fin);
  }
  return requetes;
}

// Expects a trimmed code. Under SoldeMini it depends on PasseSoldeMini having run first. With
// GestionCollabQuib on, an empty portfolio rejects every account.
bool TEditionBalanceAgee::Retenu(const std::string& Compte) const {
  if (SoldeMini && !FCptSoldeMini.count(Compte)) return false;
  return !GestionCollabQuib || FPortefeuille.Comptes.count(Compte) > 0;
}

// Sums debit minus credit for each account over the lines still open, and notes the accounts that
// reach the minimum. The period is applied strictly here, even when TousReglts widens it for the
// other passes.
void TEditionBalanceAgee::PasseSoldeMini() {
  FCptSoldeMini.clear();
  std::string fourchettes;
  const int32_t deb = ledgers::DateEntiere(PeriodeBalanceAgee[0].Deb), fin = ledgers::DateEntiere(PeriodeBalanceAgee[0].Fin);
  const std::string conditions = Format(" WHERE (%s >= %d) AND (%s <= %d)", DateLigne, deb, DateLigne, fin) + ConditionLettrageComptes(fourchettes);
  const std::string select =
      "SELECT LIGNE_ECRITURE.CPT_CODE AS CPT_CODE, SUM(LIGNE_ECRITURE.LE_DEB_PIV - LIGNE_ECRITURE.LE_CRE_PIV) AS SOLDE FROM "
      "(LIGNE_ECRITURE INNER JOIN ECRITURE ON LIGNE_ECRITURE.ECR_CODE = ECRITURE.ECR_CODE) INNER JOIN COMPTE ON "
      "LIGNE_ECRITURE.CPT_CODE = COMPTE.CPT_CODE";
  for (const std::string& sql : Requetes(select, conditions, fourchettes, " GROUP BY LIGNE_ECRITURE.CPT_CODE")) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", sql);
    for (q->First(); !q->Eof(); q->Next()) {
      const std::string compte = Trim(ledgers::Champ(*q, "CPT_CODE"));
      const Currency solde = ledgers::Montant(*q, "SOLDE");
      // Customers must owe at least the minimum, so their debit balance is tested; suppliers are
      // tested on the opposite sign. With a minimum of 100, a supplier with 50 debit and 200
      // credit has a balance of -150 and is kept. Codes starting with another letter never
      // qualify.
      if (((!compte.empty() && compte[0] == 'C') && solde >= MontantSoldeMini) || ((!compte.empty() && compte[0] == 'F') && Currency() - solde >= MontantSoldeMini))
        FCptSoldeMini.insert(compte);
    }
  }
}

namespace {

// One row of the work table before it is written. A Date of 0 stands for no date and is stored as
// NULL.
struct TRangAgee {
  TDateTime Date = 0;
  std::string Regroup, Categ, Compte, Regl, Jnl, Lib, Piece, Origine;
  int Nature = 0;
  int64_t Code = 0;
  Currency Debit, Credit;
};

// Fills what both passes have in common; the caller still has to set the date, code, origin and
// amounts.
TRangAgee RangCommun(TKELQuery& q) {
  TRangAgee r;
  r.Compte = Trim(ledgers::Champ(q, "CPT_CODE"));
  r.Regroup = ledgers::Champ(q, "CPT_REGROUP_EC");
  // The category is the first letter of the account code, not the CPT_CATEG column; an empty code
  // gives an empty category.
  r.Categ = r.Compte.substr(0, 1);
  const std::string regl = ledgers::Champ(q, "LE_REGL");
  // The mark R is stored as blank, and other marks are kept.
  r.Regl = regl == "R" ? std::string() : regl;
  r.Jnl = ledgers::Champ(q, "JNL_CODE");
  r.Nature = Entier(q, "JNL_NATURE");
  r.Lib = ledgers::Champ(q, "LE_LIB");
  r.Piece = ledgers::Champ(q, "LE_PIECE");
  return r;
}

// The values are written as literals, so their order must follow the column list exactly. Texts go
// through Lit to be quoted for the database.
void Inserer(TKELDataBase& Temp, const TRangAgee& r) {
  KELBdd::ExecuterSQL(
      Temp, Format("INSERT INTO TMP_BALAGEE (LE_DATE, CPT_REGROUP, CPT_CATEG, CPT_CODE, LE_REGL, JNL_CODE, JNL_NATURE, LE_LIB, LE_PIECE, "
                   "LE_CODE, LE_DEBIT, LE_CREDIT, ORIGINE) VALUES (%s, %s, %s, %s, %s, %s, %d, %s, %s, %s, %s, %s, %s)",
                   r.Date == 0 ? std::string("NULL") : DateLit(r.Date), Lit(r.Regroup), Lit(r.Categ), Lit(r.Compte), Lit(r.Regl), Lit(r.Jnl),
                   r.Nature, Lit(r.Lib), Lit(r.Piece), std::to_string(r.Code), KELValSQL::Monnaie(r.Debit), KELValSQL::Monnaie(r.Credit),
                   Lit(r.Origine)));
}

}  // namespace

void TEditionBalanceAgee::PasseEcheances() {
  std::string fourchettes;
  const std::string conditions = ConditionPeriode(true, fourchettes);
  // Joining ECHEANCE returns one row per due date: a line payable in three parts gives three rows,
  // each with its own date and amount.
  const std::string select = Format("SELECT %s%s", ColonnesLignes,
                             ", ECHEANCE.LE_CODE AS LE_CODE, ECHEANCE.ECH_DATE AS ECH_DATE, ECHEANCE.ECH_MONTANT AS ECH_MONTANT, "
                             "ECHEANCE.ECH_CODE AS ECH_CODE FROM (((LIGNE_ECRITURE INNER JOIN ECRITURE ON LIGNE_ECRITURE.ECR_CODE = "
                             "ECRITURE.ECR_CODE) INNER JOIN JOURNAL ON ECRITURE.JNL_CODE = JOURNAL.JNL_CODE) INNER JOIN COMPTE ON "
                             "LIGNE_ECRITURE.CPT_CODE = COMPTE.CPT_CODE) INNER JOIN ECHEANCE ON LIGNE_ECRITURE.LE_CODE = ECHEANCE.LE_CODE");
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  for (const std::string& sql : Requetes(select, conditions, fourchettes, "")) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", sql);
    FEcrits.clear();
    // Groups the inserts of one query in a transaction. They are validated after the loop, so an
    // exception while reading never reaches that step.
    TTransactionEcriture bloc(temp);
    for (q->First(); !q->Eof(); q->Next()) {
      TRangAgee r = RangCommun(*q);
      if (!Retenu(r.Compte)) continue;
      r.Date = ledgers::DateChamp(*q, "ECH_DATE");
      // The code stored here is that of the due date, whereas PasseLignes stores that of the line.
      // The two numberings may coincide, and ORIGINE keeps such rows apart in the index.
      r.Code = static_cast<int64_t>(ledgers::Reel(*q, "ECH_CODE"));
      r.Origine = "ECH";
      Currency b = ledgers::Montant(*q, "ECH_MONTANT");
      const std::string mon = ledgers::Champ(*q, "ECR_MON");
      // An entry without a currency is taken to be in the dossier's own, so its amount is not
      // converted.
      const char monnaie = mon.empty() ? FMonnaie : mon[0];
      if (monnaie != FMonnaie) b = ConvertirDevise(FMonnaie, monnaie, ledgers::Reel(*q, "LE_TAUX"), b, r.Date);
      FEcrits.insert(Trim(ledgers::Champ(*q, "LE_CODE")));
      // A due date has an amount but no side, so the side comes from whichever of the line's
      // amounts is not zero.
      const Currency deb = ledgers::Montant(*q, "LE_DEB_PIV"), cre = ledgers::Montant(*q, "LE_CRE_PIV");
      if ((!r.Compte.empty() && r.Compte[0] == 'C')) {
        if (deb != Currency()) r.Debit = b;
        // On the settlement side the amount takes the sign of the line: a due amount of 80 on a
        // credit of -80 is stored as -80. The invoice side keeps the due amount as it is. For
        // suppliers the two sides change places.
        if (cre != Currency()) r.Credit = Signe(b, cre);
      } else if ((!r.Compte.empty() && r.Compte[0] == 'F')) {
        if (deb != Currency()) r.Debit = Signe(b, deb);
        if (cre != Currency()) r.Credit = b;
      }
      Inserer(temp, r);
    }
    bloc.Valider();
  }
  FEcheanceLE.clear();
  // Lists every line that has a due date, without any period or account filter. PasseLignes needs
  // the full list to leave out a line whose due dates all fall after the end date.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT DISTINCT(LE_CODE) AS LE_CODE FROM ECHEANCE");
  for (q->First(); !q->Eof(); q->Next()) FEcheanceLE.insert(Trim(ledgers::Champ(*q, "LE_CODE")));
}

// Must run after PasseEcheances when due dates are in use, because it skips the lines recorded
// there.
void TEditionBalanceAgee::PasseLignes() {
  std::string fourchettes;
  const std::string conditions = ConditionPeriode(false, fourchettes);
  const std::string select = Format("SELECT %s, LIGNE_ECRITURE.LE_CODE AS LE_CODE%s", ColonnesLignes, FromLignes);
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  for (const std::string& sql : Requetes(select, conditions, fourchettes, "")) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", sql);
    TTransactionEcriture bloc(temp);
    for (q->First(); !q->Eof(); q->Next()) {
      TRangAgee r = RangCommun(*q);
      if (!Retenu(r.Compte)) continue;
      const std::string code = Trim(ledgers::Champ(*q, "LE_CODE"));
      // A line with due dates is told by them (or not at all when none is due by the end date).
      if (Echeances && FEcheanceLE.count(code)) continue;
      if (FEcrits.count(code)) continue;
      // A date in LE_ANC takes precedence over the entry's date for ageing; 0 means that none was
      // given.
      const TDateTime anc = ledgers::DateChamp(*q, "LE_ANC");
      r.Date = anc != 0 ? anc : ledgers::DateEcriture(*q);
      r.Code = static_cast<int64_t>(ledgers::Reel(*q, "LE_CODE"));
      r.Debit = ledgers::Montant(*q, "LE_DEB_PIV"), r.Credit = ledgers::Montant(*q, "LE_CRE_PIV");
      r.Origine = "ECR";
      Inserer(temp, r);
    }
    bloc.Valider();
  }
}

// Builds the work table afresh and tells whether there is anything to show. Sets and currency are
// prepared before the passes that use them.
bool TEditionBalanceAgee::AfficherFeuille() {
  FPortefeuille = TPortefeuille{};
  FLibelleIntitule = GestionCollabQuib ? "Intitulé - Cab. de rattachement" : "Intitulé";
  // If no portfolio function is set, the portfolio stays empty and Retenu then rejects every
  // account.
  if (GestionCollabQuib && PortefeuilleCollaborateur) FPortefeuille = PortefeuilleCollaborateur(TypeCollab, CodeCollab, CabinetRatt);
  TKELDataBase& temp = DataModuleBDDCommun().DatabaseTEMP();
  // The drop uses TableTravail while the statements below spell the name out. Both must designate
  // the same table, or a second run would try to create one that exists.
  KELBdd::DetruireTableTemp(temp, TableTravail);
  KELBdd::ExecuterSQL(temp,
                      "CREATE TABLE TMP_BALAGEE (LE_DATE DATETIME, CPT_REGROUP TEXT(20), CPT_CATEG TEXT(1), CPT_CODE TEXT(13), LE_REGL "
                      "TEXT(1), JNL_CODE TEXT(4), JNL_NATURE INTEGER, LE_LIB TEXT(50), LE_PIECE TEXT(16), LE_CODE LONG, LE_DEBIT DOUBLE, "
                      "LE_CREDIT DOUBLE, ORIGINE TEXT(3))");
  // ORIGINE and LE_CODE end the key so that several items of one account on the same day remain
  // distinct.
  KELBdd::ExecuterSQL(temp, "CREATE INDEX PrimaryKey ON TMP_BALAGEE (CPT_CODE, LE_DATE, ORIGINE, LE_CODE) WITH PRIMARY");
  KELBdd::ExecuterSQL(temp, "CREATE INDEX SecondaryKey ON TMP_BALAGEE (CPT_CATEG, CPT_REGROUP, CPT_CODE, LE_DATE, ORIGINE, LE_CODE)");
  DataModuleBDDCommun().RafraichirDBTemp();
  FEcrits.clear();
  FEcheanceLE.clear();
  FMonnaie = MonnaieDossier();
  // The minimum balance comes first because both later passes call Retenu, and due dates come
  // before lines because the lines depend on FEcheanceLE.
  if (SoldeMini) PasseSoldeMini();
  if (Echeances) PasseEcheances();
  PasseLignes();
  // Counts with the reading filter, so a table holding only filtered rows reports nothing to show.
  const std::string filtre = FiltreLecture();
  std::unique_ptr<TKELQuery> n =
      KELBdd::CreerRequete(temp, "SELECT COUNT(*) AS NB FROM TMP_BALAGEE" + (filtre.empty() ? std::string() : " WHERE " + filtre));
  return !n->IsEmpty() && n->FieldByName("NB").AsInteger() > 0;
}

// Sets the default choices, from the start of the financial year to today, and builds the table at
// once.
bool TEditionBalanceAgee::Preparer() {
  PeriodeBalanceAgee = TPeriodes{};
  PeriodeBalanceAgee[0] = {DebutExercice(), std::floor(Now())};
  EcrLetNP1 = false;
  const std::string ech = TexteParametreDossier("PAR_ECH");
  // Only a first letter of O or N decides; any other value, or none, leaves Echeances as it was.
  if ((!ech.empty() && ech[0] == 'O')) Echeances = true;
  if ((!ech.empty() && ech[0] == 'N')) Echeances = false;
  VentilReglt = false;
  ParCompte = true, Detail = true;
  RegDeb = "#";
  FourchettesParDefaut(FourchetteCompte);
  FourchetteCompte[2] = TFourchette{};
  ListeCompte.clear();
  SoldeMini = false;
  Int1 = 30, Int2 = 60, Int3 = 90, Int4 = 120;
  // Has to come after the period and the four intervals are set, since it computes the column
  // limits from them.
  DefinirIntervalles();
  GestionCollabQuib = false;
  return AfficherFeuille();
}

}  // namespace kel
