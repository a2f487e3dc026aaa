// The interest settings, rate table and managed accounts (see ICCParametres.h).
#include "yearend/partners/interest/ICCParametres.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "accounting/ValeursRevision.h"
#include "data/KELBdd.h"
#include "data/TTransactionEcriture.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"

namespace kel {

namespace {

// The Jet flavour of the SQL literals, used to build the statements below.
const KELValSQL& ValPar() { return KELValSQLJet::Instance(); }

constexpr const char* TableParam = "ICC_PARAM";

// The text settings that InitialiserParametresICC fills in one loop. A name added here needs its
// pair in DefautParametreICC, otherwise it is written as an empty text when the firm has no value.
const char* const ChampsTexte[] = {"ICC_PARAM_CRE", "ICC_PARAM_COU",     "ICC_PARAM_DEB",   "ICC_PARAM_REC",
                                   "ICC_PARAM_CAP", "ICC_PARAM_CAPNAPP", "ICC_PARAM_CPTASS"};

// Indexed by month number minus one.
const char* const NomsMois[] = {"Janvier", "Février", "Mars",      "Avril",   "Mai",      "Juin",
                                "Juillet", "Août",    "Septembre", "Octobre", "Novembre", "Décembre"};

// A three-choice setting: 2 means the firm's.
int32_t TroisChoix(const char* Champ) {
  // The firm's value is returned as read, with no second fallback, which is why
  // InitialiserParametresICC gives the firm's row 0 and not 2.
  const int32_t v = LireValeurDossierEntier(TableParam, Champ);
  return v == 2 ? LireValeurCabinetEntier(TableParam, Champ) : v;
}

// True when a rate row falls within the day. The range runs from Jour included to the next day
// excluded, so a stored date with a time part is still found; Jour must be a whole day, as the
// caller's floor ensures.
bool ExisteDate(TDateTime Jour) {
  // The last argument false leaves the query closed, so that its parameters can be set before
  // Open. The queries created without it in this program are read straight away.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_C_REVISION", "SELECT ICC_TMD_ORD FROM ICC_TAUXDEDMAX WHERE (ICC_TMD_DATE >= :DE) AND (ICC_TMD_DATE < :A)", false);
  q->ParamByName("DE").SetAsDateTime(Jour);
  q->ParamByName("A").SetAsDateTime(Jour + 1);
  q->Open();
  return !q->Eof();
}

}  // namespace

// The name must match exactly; an unknown one gives an empty text.
std::string DefautParametreICC(const std::string& Champ) {
  static const std::pair<const char*, const char*> defauts[] = {
      {"ICC_PARAM_CRE", "6615"}, {"ICC_PARAM_COU", "45586"},   {"ICC_PARAM_DEB", "7638"},  {"ICC_PARAM_REC", "45587"},
      {"ICC_PARAM_CAP", "101"},  {"ICC_PARAM_CAPNAPP", "109"}, {"ICC_PARAM_CPTASS", "455"}};
  for (const auto& [c, v] : defauts)
    if (Champ == c) return v;
  return {};
}

// Collects column and literal pairs once, then turns the same list into an UPDATE or an INSERT, so
// both ways of writing the row set the same columns.
void InitialiserParametresICC(bool Cabinet, bool Retablir) {
  const std::string alias = Cabinet ? "DB_C_REVISION" : "DB_D_REVISION";
  const bool existe = KELBdd::CompterNbEnregTable(alias, TableParam) > 0;
  if (existe && !Retablir) return;
  std::vector<std::pair<std::string, std::string>> valeurs;
  for (const char* champ : ChampsTexte) {
    // A firm's text made of blanks counts as missing and gives way to the default.
    std::string v = Trim(LireValeurCabinetTexte(TableParam, champ));
    if (v.empty()) v = DefautParametreICC(champ);
    // Values are kept as finished SQL literals: texts are quoted here, while the numbers below are
    // added bare.
    valeurs.emplace_back(champ, ValPar().Texte(v));
  }
  valeurs.emplace_back("ICC_PARAM_NBJ", "360");
  const std::string choix = Cabinet ? "0" : "2";
  for (const char* champ : {"ICC_PARAM_LIMITE", "ICC_PARAM_AFFDUSAUX", "ICC_PARAM_AFFDUSPAR"}) valeurs.emplace_back(champ, choix);
  std::string sql;
  // The UPDATE has no WHERE because the table holds a single row per base; a second row would be
  // overwritten as well.
  if (existe) {
    for (const auto& [c, v] : valeurs) sql += (sql.empty() ? "" : ", ") + c + " = " + v;
    sql = "UPDATE ICC_PARAM SET " + sql;
  } else {
    std::string colonnes, litteraux;
    for (const auto& [c, v] : valeurs) {
      colonnes += (colonnes.empty() ? "" : ", ") + c;
      litteraux += (litteraux.empty() ? "" : ", ") + v;
    }
    sql = "INSERT INTO ICC_PARAM (" + colonnes + ") VALUES (" + litteraux + ")";
  }
  KELBdd::ExecuterSQL(alias, sql);
}

// Turns the line breaks into "|" and cuts there. "455\r\n4551\n\n108" becomes "455|4551||108" and
// gives 455 and 4551: the empty piece stops the list before 108. A "|" typed in the text separates
// too.
std::vector<std::string> RacinesComptesICC(const std::string& Texte) {
  std::string t = Texte;
  // "\r\n" is one separator: an empty root between the two would end the list at the first line.
  std::string::size_type p = 0;
  while ((p = t.find("\r\n", p)) != std::string::npos) t.replace(p, 2, "|");
  std::replace(t.begin(), t.end(), '\n', '|');
  std::replace(t.begin(), t.end(), '\r', '|');
  std::vector<std::string> r;
  std::string::size_type debut = 0;
  // With "<=", a text ending in a separator yields one last empty piece, which ends the loop
  // through the break; without a final separator, debut goes past the size after the last root.
  while (debut <= t.size()) {
    std::string::size_type fin = t.find('|', debut);
    if (fin == std::string::npos) fin = t.size();
    const std::string racine = Trim(t.substr(debut, fin - debut));
    if (racine.empty()) break;
    r.push_back(racine);
    debut = fin + 1;
  }
  return r;
}

TParametresICC LireParametresICC() {
  TParametresICC p;
  p.CptCrediteurs = LireValeurDossierCompte(TableParam, "ICC_PARAM_CRE");
  p.CptCourus = LireValeurDossierCompte(TableParam, "ICC_PARAM_COU");
  p.CptDebiteurs = LireValeurDossierCompte(TableParam, "ICC_PARAM_DEB");
  p.CptARecevoir = LireValeurDossierCompte(TableParam, "ICC_PARAM_REC");
  // The two capital settings are read as plain trimmed text, unlike the accounts above: they are
  // prefixes, and padding them would narrow what they match.
  p.RacineCapital = Trim(LireValeurDossierTexte(TableParam, "ICC_PARAM_CAP"));
  p.RacineCapNonAppele = Trim(LireValeurDossierTexte(TableParam, "ICC_PARAM_CAPNAPP"));
  p.RacinesComptes = RacinesComptesICC(LireValeurDossierTexte(TableParam, "ICC_PARAM_CPTASS"));
  p.NbJours = LireValeurDossierEntier(TableParam, "ICC_PARAM_NBJ");
  // A year of no day would divide by zero: the days are then the first choice of the settings.
  if (p.NbJours <= 0) p.NbJours = 360;
  p.LimiteEcriture = LireValeurDossierEntier(TableParam, "ICC_PARAM_LIMITE_ECR");
  p.AffectationDusAux = TroisChoix("ICC_PARAM_AFFDUSAUX");
  p.AffectationDusPar = TroisChoix("ICC_PARAM_AFFDUSPAR");
  return p;
}

// Can be run again without effect: a row added by one run is found by ExisteDate in the next, and
// a reference date listed twice is added once. The inserts are not grouped in a transaction here,
// so those done before a failure are completed by a later run.
int32_t CompleterTauxMaxiDeductible() {
  int32_t ajoutes = 0;
  // Without the booklet's common base (booklet not installed or not open) there is no reference to copy.
  if (const TKELDataBase* plaquette = TKELDataBase::ChercherDataBase("DB_C_PLAQVR");
      plaquette == nullptr || !plaquette->Connected())
    return 0;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
           "DB_C_PLAQVR", "SELECT ICC_TMD_DATE_REF, ICC_TMD_TAUX_REF FROM ICC_TAUXDED_REF ORDER BY ICC_TMD_ORD_REF");
       !q->Eof(); q->Next()) {
    if (q->FieldByName("ICC_TMD_DATE_REF").IsNull()) continue;
    const TDateTime date = std::floor(q->FieldByName("ICC_TMD_DATE_REF").AsDateTime());
    int a = 0, m = 0, j = 0;
    DecodeDate(date, a, m, j);
    // Rows may be dated on the month's first day or on the reference date, hence two tests. A
    // reference of 31/03/2024 is skipped when a row exists on 31/03/2024 or on 01/03/2024.
    if (ExisteDate(date) || ExisteDate(EncodeDate(a, m, 1))) continue;
    // A missing reference rate is stored as 0, the value TauxMaxiDeductible also returns when the
    // month has no row.
    const double taux = q->FieldByName("ICC_TMD_TAUX_REF").IsNull() ? 0 : q->FieldByName("ICC_TMD_TAUX_REF").AsFloat();
    KELBdd::ExecuterSQL("DB_C_REVISION", Format("INSERT INTO ICC_TAUXDEDMAX (ICC_TMD_DATE, ICC_TMD_TAUX) VALUES (%s, %s)",
                                                ValPar().LaDate(date), KELValSQL::Double(taux)));
    ++ajoutes;
  }
  return ajoutes;
}

// Date 0 means no date and gives an empty label.
std::string LibelleMoisTauxICC(TDateTime Date) {
  if (Date == 0) return {};
  int a = 0, m = 0, j = 0;
  DecodeDate(Date, a, m, j);
  return Format("%s %d", NomsMois[m - 1], a);
}

TDateTime DateTauxSuivant(TDateTime Derniere) {
  const TDateTime base = Derniere == 0 ? EncodeDate(2000, 12, 1) : std::floor(Derniere);
  int a = 0, m = 0, j = 0;
  DecodeDate(base, a, m, j);
  // Goes through the first of the month so that month lengths do not matter: 31/01/2024 becomes
  // 01/01/2024, two months on 01/03/2024, less one day 29/02/2024. With no previous date, the base
  // 01/12/2000 gives 31/01/2001.
  return IncMonth(EncodeDate(a, m, 1), 2) - 1;
}

// The chart decides which accounts are managed, and ICC_GESINT follows it. Accounts already there
// are not rewritten, so their rate and managing-partner flag survive.
std::vector<TCompteICC> SynchroniserComptesICC() {
  std::vector<TCompteICC> comptes;
  std::set<std::string> vus;
  for (const std::string& racine : RacinesComptesICC(LireValeurDossierTexte(TableParam, "ICC_PARAM_CPTASS"))) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", "SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE (CPT_CODE >= :DE) AND (CPT_CODE <= :A) ORDER BY CPT_CODE",
        false);
    q->ParamByName("DE").SetAsString(racine);
    q->ParamByName("A").SetAsString(racine + "zzzzz");
    q->Open();
    for (; !q->Eof(); q->Next()) {
      const std::string code = Trim(q->FieldByName("CPT_CODE").AsString());
      // Roots may overlap: with 455 and 4551, account 45510 comes up twice and is kept at its
      // first place. A second entry would also lead to a second insert below.
      if (!vus.insert(code).second) continue;
      comptes.push_back({code, q->FieldByName("CPT_LIB").IsNull() ? std::string() : q->FieldByName("CPT_LIB").AsString()});
    }
  }
  std::set<std::string> geres;
  for (std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_REVISION", "SELECT ICC_GI_CPT FROM ICC_GESINT"); !q->Eof();
       q->Next())
    geres.insert(q->FieldByName("ICC_GI_CPT").IsNull() ? std::string() : Trim(q->FieldByName("ICC_GI_CPT").AsString()));
  // Opened after the reads, so the transaction covers just the inserts and deletes, which are kept
  // together or not at all.
  TTransactionEcriture transaction(KELBdd::ObtenirBase("DB_D_REVISION"));
  // A new account starts at rate 0, and CalculerTableICC leaves out its movements until a rate is
  // entered.
  for (const TCompteICC& c : comptes)
    if (geres.count(c.Code) == 0)
      KELBdd::ExecuterSQL(
          "DB_D_REVISION",
          Format("INSERT INTO ICC_GESINT (ICC_GI_CPT, ICC_GI_DIR, ICC_GI_TAUX) VALUES (%s, FALSE, 0)", ValPar().Texte(c.Code)));
  // Deleting the row loses the account's rate and flag. An empty roots text makes vus empty and so
  // clears the accounts listed.
  for (const std::string& g : geres)
    if (!vus.count(g)) KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM ICC_GESINT WHERE ICC_GI_CPT = " + ValPar().Texte(g));
  transaction.Valider();
  return comptes;
}

}  // namespace kel
