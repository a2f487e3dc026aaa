// The payroll steps of variables and contribution flags, employees and grids, the payroll commons references
// and the collective-agreement hours (see EtapesPaie.h).
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <tuple>

#include "data/U_KELTable.h"
#include "data/migration/EtapesPaie.h"
#include "data/migration/EtapesSecurite.h"
#include "data/migration/OutilsEtapesPaie.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELNombres.h"
#include "yearend/payroll/OutilsPaie.h"

namespace kel {

using namespace paie;

namespace {

// Migrates payroll databases in place: each step's Executer reads rows, decides what changes, and
// writes SQL updates back under a database alias. Several steps gather their rows or finished
// statements in memory first and write only once the reading query is done, so a query is not
// disturbed by changes to its own table. Firm data is often compared with, or completed from, the
// delivered base C_PAIEVR. Guards on the file name, the file year, existing rows or a marker value
// keep some steps off data they should not touch. TMajConvCollC_Paie and TMajConvCollD_Paie belong
// together: one redirects references, the other moves the amounts they point to.
const char* const BaseDPaie = "DB_MAJ_D_PAIE";
const char* const BaseCPaie = "DB_MAJ_C_PAIE";

// Drops the folder and upper-cases the rest, so that a path ending in "d_paie2010.mdb" equals
// "D_PAIE2010.MDB" whatever its directory or letter case.
std::string NomFichierMajuscules(const std::string& Fichier) {
  return UpperCase(std::filesystem::path(Fichier).filename().string());
}

// Returns SQL text, ready to be placed unquoted in a statement. An empty field gives the keyword
// NULL, so that a missing amount is not turned into 0 when it is copied to another row.
std::string MontantOuNull(const TField& Champ) {
  return Champ.IsNull() ? std::string("NULL") : KELValSQL::Monnaie(Champ.AsCurrency());
}

// The carry-forward to January 2012 of the firm's dated variables (see the firm steps of TCPP and CRDS): the
// latest pre-2012 version of each code that satisfies Selection and whose code has no January 2012 version
// is copied as January 2012; the updates of 2012 and later then run. Copies come first.
void ReporterJanvier2012(const std::string& Alias, const std::string& Table, const std::string& P,
                         const std::string& Selection, const std::vector<std::string>& MisesAJour) {
  // The column names are built from the prefix P, so the same code serves both tables: with "VARC"
  // they are VARC_CODE, VARC_ANNEE and VARC_MOIS.
  const std::string code = P + "_CODE", annee = P + "_ANNEE", mois = P + "_MOIS";
  std::map<int32_t, int32_t> derniere;  // code -> year * 100 + month of its latest version before 2012
  std::set<int32_t> avecJanvier2012;
  // This pass deliberately ignores Selection: the latest version must be known among all the
  // versions of a code. If the latest one fails Selection while an older one satisfies it, the
  // older one must not be revived as January 2012.
  for (auto q = Requete(Alias, Format("SELECT %s, %s, %s FROM %s", code, annee, mois, Table)); !q->Eof(); q->Next()) {
    const int32_t c = q->FieldByName(code).AsInteger(), a = q->FieldByName(annee).AsInteger(),
                  m = q->FieldByName(mois).AsInteger();
    if (a == 2012 && m == 1) avecJanvier2012.insert(c);
    // Year and month are packed in one number that sorts by date: July 2010 gives 201007 and March
    // 2011 gives 201103, so 201103 is kept. A code not seen yet starts from 0.
    if (a < 2012) derniere[c] = std::max(derniere.count(c) ? derniere[c] : 0, a * 100 + m);
  }
  std::vector<std::map<std::string, Variant>> copies;
  // Rows are copied to memory here and inserted further down, after the query has ended, because
  // both work on the same table.
  for (auto q = Requete(Alias, Format("SELECT * FROM %s WHERE %s < 2012 AND %s", Table, annee, Selection)); !q->Eof();
       q->Next()) {
    const int32_t c = q->FieldByName(code).AsInteger();
    // The test is made row by row, so when several rows of a code share its latest year and month,
    // each one that satisfies Selection is carried forward.
    if (avecJanvier2012.count(c) != 0 ||
        derniere[c] != q->FieldByName(annee).AsInteger() * 100 + q->FieldByName(mois).AsInteger())
      continue;
    std::map<std::string, Variant> ligne;
    for (int i = 0; i < q->Fields().Count(); ++i) ligne[q->Fields()[i]->FieldName()] = q->Fields()[i]->Value();
    copies.push_back(std::move(ligne));
  }
  if (!copies.empty()) {
    std::unique_ptr<TKELTable> table = KELBdd::CreerTable(Alias, Table, "PrimaryKey");
    for (const auto& ligne : copies) {
      KELBdd::AjouterEnreg(*table, -1);
      // Fields are matched by name, and a name the opened table does not know is skipped.
      for (const auto& [champ, valeur] : ligne)
        if (TField* f = table->Fields().FindField(champ)) f->SetValue(valeur);
      // The date is set after the field copy, which has just written the old year and month into
      // the new record; in the reverse order the copy would keep its former date.
      table->FieldByName(annee).SetAsInteger(2012);
      table->FieldByName(mois).SetAsInteger(1);
      KELBdd::ValiderOuAnnulerEnreg(*table);
    }
  }
  // Each entry of MisesAJour must already contain its WHERE clause, since the year condition is
  // appended with AND. That condition leaves the versions before 2012 with their old flags, while
  // the January 2012 copies made above are updated.
  for (const std::string& m : MisesAJour) Exec(Alias, Format("UPDATE %s SET %s AND %s >= 2012", Table, m, annee));
}

// Both tables of the firm's dated variables: VARIABLE (prefix "VAR") then VAR_CAISSE ("VARC").
void ReporterJanvier2012Partout(const std::string& Alias, const std::function<std::string(const std::string&)>& Selection,
                                const std::function<std::vector<std::string>(const std::string&)>& MisesAJour) {
  // Selection and MisesAJour are functions of the prefix because the column names differ between
  // the two tables; each is called once per table.
  for (const auto& [table, p] : {std::pair<const char*, const char*>{"VARIABLE", "VAR"}, {"VAR_CAISSE", "VARC"}})
    ReporterJanvier2012(Alias, table, p, Selection(p), MisesAJour(p));
}

}  // namespace

// ---- Variables and contribution flags ---------------------------------------------------------------------------

void TMAJForfaitSociale2010::Executer() {
  // The step applies to one file name only; any other payroll file is left unopened.
  if (NomFichierMajuscules(Param) != "D_PAIE2010.MDB") return;
  TBaseEtape base(BaseDPaie, Param);
  std::vector<std::tuple<int32_t, std::string, int32_t>> lignes;
  // The flag set on period 1 is the reference. The keys are collected first, since the updates
  // that follow change the table being read.
  for (auto q = Requete(BaseDPaie, "SELECT VAR_CODE, ETA_CODE, ACT_CODE FROM VARIABLE WHERE VAR_PERIODE = 1 AND "
                                   "VAR_FORF_SOC = TRUE");
       !q->Eof(); q->Next())
    lignes.emplace_back(q->FieldByName("VAR_CODE").AsInteger(), q->FieldByName("ETA_CODE").AsString(),
                        q->FieldByName("ACT_CODE").AsInteger());
  // There is no condition on the period: the flag spreads to all the periods of the same variable,
  // establishment and activity, but only to rows whose VAR_NAT is "F".
  for (const auto& [var, eta, act] : lignes)
    Exec(BaseDPaie, Format("UPDATE VARIABLE SET VAR_FORF_SOC = TRUE WHERE VAR_CODE = %d AND ETA_CODE = %s AND ACT_CODE = "
                           "%d AND VAR_NAT = \"F\"",
                           var, Txt(eta), act));
}

// Gives each establishment its point value as variable 23, one row per month from 1 to 12 with
// ACT_CODE 0, the value going into VAR_TX_SAL.
void TMajValeurPoint::Executer() {
  if (NomFichierMajuscules(Param) != "D_PAIE2011.MDB") return;
  TBaseEtape base(BaseDPaie, Param);
  std::vector<std::pair<std::string, Currency>> etablissements;
  for (auto q = Requete(BaseDPaie, "SELECT ETA_CODE, ETA_VAL_PT FROM ETABLISSEMENT ORDER BY ETA_CODE"); !q->Eof(); q->Next())
    etablissements.emplace_back(q->FieldByName("ETA_CODE").AsString(), q->FieldByName("ETA_VAL_PT").AsCurrency());
  for (const auto& [eta, point] : etablissements)
    for (int32_t mois = 1; mois <= 12; ++mois) {
      // A month that already has its row keeps it with its present value, so only the gaps are
      // filled and a second run inserts nothing. With rows for months 1 to 3, for example, months
      // 4 to 12 are added.
      if (Compter(BaseDPaie, Format("SELECT VAR_CODE FROM VARIABLE WHERE VAR_CODE = 23 AND ETA_CODE = %s AND ACT_CODE = 0 "
                                    "AND VAR_PERIODE = %d",
                                    Txt(eta), mois)) > 0)
        continue;
      Exec(BaseDPaie, Format("INSERT INTO VARIABLE (ETA_CODE, ACT_CODE, VAR_CODE, VAR_PERIODE, VAR_NAT, VAR_TX_SAL) VALUES "
                             "(%s, 0, 23, %d, \"F\", %s)",
                             Txt(eta), mois, KELValSQL::Monnaie(point)));
    }
}

void TMAJCocheCP::Executer() {
  TBaseEtape base(BaseDPaie, Param);
  // A single variable with either rule ticked stops the whole step, so choices already present in
  // the file are not overwritten by the delivered defaults.
  if (Compter(BaseDPaie, "SELECT VAR_CODE FROM VARIABLE WHERE VAR_REGLE_DIXIEME = TRUE OR VAR_REGLE_MAINTIEN = TRUE") > 0)
    return;
  // The loop can write while it reads because the query runs on the delivered base and the updates
  // go to the payroll file.
  for (auto q = Requete("DB_C_PAIEVR", "SELECT RUB_CODE, RUB_TYPE_CHARGE FROM RUBRIQUE WHERE RUB_TYPE_CHARGE IN (\"1\", "
                                       "\"2\", \"3\") ORDER BY RUB_CODE");
       !q->Eof(); q->Next()) {
    const std::string type = q->FieldByName("RUB_TYPE_CHARGE").AsString();
    // Type "1" ticks only VAR_REGLE_DIXIEME, type "2" only VAR_REGLE_MAINTIEN, and type "3" both,
    // since it differs from "2" and from "1". The query admits no other type.
    Exec(BaseDPaie, Format("UPDATE VARIABLE SET VAR_REGLE_DIXIEME = %s, VAR_REGLE_MAINTIEN = %s, VAR_ELT_8 = 100 WHERE "
                           "VAR_CODE = %d",
                           Bool(type != "2"), Bool(type != "1"), q->FieldByName("RUB_CODE").AsInteger()));
  }
}

// Spreads the two rule flags and VAR_ELT_8 from period 1 to the later periods of the same
// variable, establishment and activity, in files of 2012 only. Rows of period 1 with neither flag
// are not read, so their later periods stay as they are.
void TMajcoche10emeMaintien::Executer() {
  if (MillesimeFichierPaie(Param) != 2012) return;
  const char* const alias = "MAJ_DB_D_PAIE";
  TBaseEtape base(alias, Param);
  std::vector<std::string> misesAJour;
  for (auto q = Requete(alias, "SELECT * FROM VARIABLE WHERE VAR_PERIODE = 1 AND (VAR_REGLE_DIXIEME = TRUE OR "
                               "VAR_REGLE_MAINTIEN = TRUE)");
       !q->Eof(); q->Next())
    misesAJour.push_back(Format("UPDATE VARIABLE SET VAR_REGLE_DIXIEME = %s, VAR_REGLE_MAINTIEN = %s, VAR_ELT_8 = %s WHERE "
                                "VAR_CODE = %d AND ETA_CODE = %s AND ACT_CODE = %d AND VAR_PERIODE > 1",
                                Bool(q->FieldByName("VAR_REGLE_DIXIEME").AsBoolean()),
                                Bool(q->FieldByName("VAR_REGLE_MAINTIEN").AsBoolean()),
                                MontantOuNull(q->FieldByName("VAR_ELT_8")), q->FieldByName("VAR_CODE").AsInteger(),
                                Txt(q->FieldByName("ETA_CODE").AsString()), q->FieldByName("ACT_CODE").AsInteger()));
  // Run after the reading loop, because the statements modify the table it was reading. Their
  // VAR_PERIODE > 1 condition leaves the reference rows untouched.
  for (const std::string& sql : misesAJour) Exec(alias, sql);
}

void TMAJSupprTCPP_D_PAIE::Executer() {
  if (MillesimeFichierPaie(Param) <= 2011) return;
  TBaseEtape base(BaseDPaie, Param);
  // This must come before the next statement: VAR_TCPP is the only trace of which rows to convert,
  // and it is cleared there.
  Exec(BaseDPaie, "UPDATE VARIABLE SET VAR_FORF_SOC = TRUE WHERE VAR_TCPP = TRUE");
  Exec(BaseDPaie, "UPDATE VARIABLE SET VAR_TCPP = FALSE WHERE VAR_TCPP = TRUE");
}

void TMAJSupprTCPP_C_PAIE::Executer() {
  TBaseEtape base(BaseDPaie, Param, TConnexion::Simple);
  // Only codes whose latest version before 2012 has the TCPP flag get a January 2012 copy. The
  // older versions keep that flag, and the change to FORF_SOC shows from 2012 onwards.
  ReporterJanvier2012Partout(
      BaseDPaie, std::function<std::string(const std::string&)>([](const std::string& P) { return P + "_TCPP = TRUE"; }),
      std::function<std::vector<std::string>(const std::string&)>([](const std::string& P) {
        // The two updates run in this order: the first finds its rows through the TCPP flag, which
        // the second removes.
        return std::vector<std::string>{P + "_FORF_SOC = TRUE WHERE " + P + "_TCPP = TRUE",
                                        P + "_TCPP = FALSE WHERE " + P + "_TCPP = TRUE"};
      }));
}

void TMajD_PAIE_CRDS2012::Executer() {
  if (MillesimeFichierPaie(Param) <= 2011) return;
  const char* const alias = "MAJ_DB_D_PAIE";
  TBaseEtape base(alias, Param);
  // The distinct codes are read into a list first, so each code is classified once and then
  // updated in all its rows by one statement.
  for (int32_t code : Entiers(alias, "SELECT DISTINCT VAR_CODE FROM VARIABLE ORDER BY VAR_CODE"))
    for (const char* famille : {"TYPCAISSE=RETRAITE_SUP", "TYPCAISSE=PREVOYANCE", "TYPCAISSE=MUTUELLE"})
      if (TParamPaie::TypeRubrique(code, famille)) {
        Exec(alias, Format("UPDATE VARIABLE SET VAR_CRDS = TRUE WHERE VAR_CODE = %d", code));
        // One matching family is enough; going on would only repeat the same update.
        break;
      }
}

void TMajC_PAIE_CRDS2012::Executer() {
  const char* const alias = "MAJ_DB_C_PAIE";
  TBaseEtape base(alias, Param, TConnexion::Simple);
  const std::string familles = "SELECT DISTINCT RUB_CODE FROM FAMILLE_RUBRIQUE WHERE FAM_CODE = \"TYPCAISSE\" AND "
                               "FR_VALEUR IN (\"PREVOYANCE\", \"MUTUELLE\", \"RETRAITE_SUP\") ORDER BY RUB_CODE";
  std::vector<int32_t> rubriques;
  // The family links come from the delivered base and from the firm's own, merged without
  // duplicates, so a rubric known to only one of them is included.
  for (const char* source : {"DB_C_PAIEVR", alias})
    for (int32_t r : Entiers(source, familles))
      if (std::find(rubriques.begin(), rubriques.end(), r) == rubriques.end()) rubriques.push_back(r);
  // Without any rubric there is nothing to convert, and the lists built below with IN would have
  // no element.
  if (rubriques.empty()) return;
  const std::string ensemble = Liste(rubriques);
  ReporterJanvier2012Partout(
      alias, std::function<std::string(const std::string&)>([&](const std::string& P) {
        // Codes whose latest version already has the CRDS flag need no copy, hence the condition
        // on FALSE. The copies start with FALSE too, and the update that follows sets them to TRUE
        // with the other versions from 2012.
        return P + "_CRDS = FALSE AND " + P + "_CODE IN " + ensemble;
      }),
      std::function<std::vector<std::string>(const std::string&)>([&](const std::string& P) {
        return std::vector<std::string>{P + "_CRDS = TRUE WHERE " + P + "_CRDS = FALSE AND " + P + "_CODE IN " + ensemble};
      }));
}

// ---- Employees, activities and grids -----------------------------------------------------------------------------

void TMajBonification::Executer() {
  TBaseEtape base(BaseDPaie, Param);
  for (int32_t act : Entiers(BaseDPaie, "SELECT ACT_CODE FROM BONIFICATION")) {
    const std::vector<std::string> salarie =
        Textes(BaseDPaie, Format("SELECT SAL_CODE FROM ACTIVITE WHERE ACT_CODE = %d", act));
    Exec(BaseDPaie, Format("UPDATE BONIFICATION SET SAL_CODE = %s WHERE ACT_CODE = %d",
                           Txt(salarie.empty() ? std::string() : salarie.front()), act));
  }
}

void TMajDateAncienneteEtablissement::Executer() {
  std::vector<std::pair<int32_t, TDateTime>> activites;
  // The LEFT JOIN keeps activities whose employee is missing; they come back with a null date and
  // are dropped by the test below. Activities that already have a date are not selected.
  for (auto q = Requete("DB_D_PAIE", "SELECT ACTIVITE.ACT_CODE, SALARIE.SAL_DATE_ENT FROM ACTIVITE LEFT JOIN SALARIE ON "
                                     "ACTIVITE.SAL_CODE = SALARIE.SAL_CODE WHERE ACTIVITE.ACT_DATE_ENT_ETAB IS NULL");
       !q->Eof(); q->Next())
    // An employee without an entry date (or no employee) gives none: the activity keeps its empty date
    // rather than the calendar's day zero.
    if (!q->FieldByName("SAL_DATE_ENT").IsNull())
      activites.emplace_back(q->FieldByName("ACT_CODE").AsInteger(), q->FieldByName("SAL_DATE_ENT").AsDateTime());
  // The floor removes the time of day, which is the fractional part of the date: 40179.75 becomes
  // 40179.
  for (const auto& [act, entree] : activites)
    Exec("DB_D_PAIE",
         Format("UPDATE ACTIVITE SET ACT_DATE_ENT_ETAB = %s WHERE ACT_CODE = %d", Date(std::floor(entree)), act));
}

void TMajStatutCategConv::Executer() {
  TBaseEtape base(BaseDPaie, Param);
  const std::string horsInsee = "ACT_INSEE <> \"210x\" AND ACT_INSEE <> \"220x\"";
  // The order matters because narrow cases come before general ones. An activity "01" with
  // ACT_STATUT_PROF "12" and a risk code other than "300" becomes "03" and no longer matches the
  // second line, which turns the remaining "01" into "04". In the same way "05" and "06" are taken
  // out before "07". None of the new values is a source value of a later line, so no row is
  // converted twice.
  const std::string conversions[] = {
      "\"03\" WHERE ACT_STATUT_CATEG = \"01\" AND ACT_REG_RISQ_MALADIE <> \"300\" AND ACT_STATUT_PROF IN (\"12\", \"13\")",
      "\"04\" WHERE ACT_STATUT_CATEG = \"01\" AND ACT_REG_RISQ_MALADIE <> \"300\"",
      "\"05\" WHERE ACT_STATUT_CATEG = \"02\" AND ACT_STATUT_PROF = \"03\" AND " + horsInsee,
      "\"06\" WHERE ACT_STATUT_CATEG = \"02\" AND ACT_STATUT_PROF = \"02\" AND " + horsInsee,
      "\"07\" WHERE ACT_STATUT_CATEG = \"02\" AND " + horsInsee,
      "\"\" WHERE ACT_STATUT_CATEG = \"90\""};
  for (const std::string& c : conversions) Exec(BaseDPaie, "UPDATE ACTIVITE SET ACT_STATUT_CATEG = " + c);
}

// Deletes from the firm's GRILLE table the grids whose code also exists in the delivered base,
// leaving there only the codes specific to the firm.
void TMajGrilleC_PAIE::Executer() {
  TBaseEtape base(BaseCPaie, Param, TConnexion::Simple);
  const std::vector<std::string> livrees = Textes("DB_C_PAIEVR", "SELECT GRI_CODE FROM GRILLE");
  const std::set<std::string> ensemble(livrees.begin(), livrees.end());
  for (const std::string& code : Textes(BaseCPaie, "SELECT GRI_CODE FROM GRILLE"))
    if (ensemble.count(code) != 0) Exec(BaseCPaie, "DELETE FROM GRILLE WHERE GRI_CODE = " + Txt(code));
}

namespace {

// A threshold that is blank or a number ("." as decimal mark); Valeur receives it (0 when blank).
bool SeuilNumerique(const std::string& Texte, double& Valeur) {
  const std::string t = Trim(Texte);
  Valeur = 0;
  if (t.empty()) return true;
  char* fin = nullptr;
  Valeur = std::strtod(t.c_str(), &fin);
  // The whole text must have been consumed: "12" is accepted, "12abc" stops at the "a" and is
  // refused. The finiteness test rejects words such as "inf" and "nan", which strtod reads as
  // numbers.
  return fin != nullptr && *fin == '\0' && std::isfinite(Valeur);
}

}  // namespace

// Lowers by one the thresholds of grid entries based on MOISANCIEN or AGE. The value 255 in
// GRI_TYPE_SORTIE marks the base as done: it is tested first and written to all grids last, since
// a second pass would subtract one again.
void TMajLgnGrilleDesc1::Executer() {
  TBaseEtape base(BaseCPaie, Param, TConnexion::Simple);
  if (Compter(BaseCPaie, "SELECT GRI_CODE FROM GRILLE WHERE GRI_TYPE_SORTIE = 255") > 0) return;
  std::vector<std::string> misesAJour;
  for (auto q = Requete(BaseCPaie, "SELECT LIGNE_GRILLE.LGR_CODE, LIGNE_GRILLE.LGR_VAL_E1, LIGNE_GRILLE.LGR_VAL_E2, "
                                   "GRILLE.GRI_REF_VAL_E1, GRILLE.GRI_REF_VAL_E2 FROM LIGNE_GRILLE INNER JOIN GRILLE ON "
                                   "LIGNE_GRILLE.GRI_CODE = GRILLE.GRI_CODE");
       !q->Eof(); q->Next())
    for (const char* entree : {"1", "2"}) {
      const std::string reference = q->FieldByName(std::string("GRI_REF_VAL_E") + entree).AsString();
      if (reference != "MOISANCIEN" && reference != "AGE") continue;
      double valeur = 0;
      // Blank, zero and non-numeric thresholds stay as they are; a zero would otherwise become -1.
      if (!SeuilNumerique(q->FieldByName(std::string("LGR_VAL_E") + entree).AsString(), valeur) || valeur == 0) continue;
      char texte[40];
      // The format writes no useless zeros: "12" becomes "11" and "2.5" becomes "1.5". The
      // threshold column is handled as text, hence the quoting in the update.
      std::snprintf(texte, sizeof texte, "%.15g", valeur - 1);
      misesAJour.push_back(Format("UPDATE LIGNE_GRILLE SET LGR_VAL_E%s = %s WHERE LGR_CODE = %d", entree, Txt(texte),
                                  q->FieldByName("LGR_CODE").AsInteger()));
    }
  for (const std::string& sql : misesAJour) Exec(BaseCPaie, sql);
  Exec(BaseCPaie, "UPDATE GRILLE SET GRI_TYPE_SORTIE = 255");
}

// ---- Payroll commons references -----------------------------------------------------------------------------

namespace {

// Accepts the rubrics below 2100 and those from 5000 up, minus the listed exceptions: 1999 and
// 5100 are in, 2100, 4999 and 5080 are out.
bool ZoneCharges(int32_t R) {
  if (R < 2100) return true;
  if (R <= 4999) return false;
  for (int32_t exclue : {5080, 5081, 5200, 5202, 5220, 5222, 5223})
    if (R == exclue) return false;
  return true;
}

// The salary range; Livrees: 9000 to 9009 in place of 8200 to 9009.
bool ZoneSalaires(int32_t R, bool Livrees) {
  // The ranges leave gaps, such as 8180 to 8199 and 9010 to 9039. A code like 8500 is in the range
  // for the firm's rubrics but not for the delivered ones. From 9040 up everything is accepted
  // except 9950.
  return (R >= 2010 && R <= 2099) || (R >= 5000 && R <= 5079) || (R >= 5098 && R <= 5199) || (R >= 7000 && R <= 8179) ||
         (Livrees ? (R >= 9000 && R <= 9009) : (R >= 8200 && R <= 9009)) || (R >= 9040 && R != 9950);
}

}  // namespace

void TMajParamOD::Executer() {
  std::unique_ptr<TKELDataBase> livree = ConnecterFichierCommun("DB_PAIE_VR", "C_PAIEVR.MDB");
  std::unique_ptr<TKELDataBase> cabinet = ConnecterFichierCommun("DB_PAIE", "C_PAIE.MDB");
  // Closes both connections however the method ends, including by an exception. It is declared
  // after the two pointers and so is destroyed before them, while the databases still exist.
  struct TFermeture {
    TKELDataBase &A, &B;
    ~TFermeture() {
      A.Close();
      B.Close();
    }
  } fermeture{*livree, *cabinet};
  const std::vector<int32_t> rubriquesCabinet = Entiers("DB_PAIE", "SELECT RUB_CODE FROM RUBRIQUE ORDER BY RUB_CODE");
  const std::vector<int32_t> rubriquesLivrees = Entiers("DB_PAIE_VR", "SELECT RUB_CODE FROM RUBRIQUE ORDER BY RUB_CODE");
  // Inserts a row with "#" in the two given columns for each rubric of the zone that has no row
  // yet. Existing rows are never changed here, so for a code found in several lists the first call
  // decides which columns are filled.
  auto ajouter = [](const std::vector<int32_t>& Rubriques, bool (*Zone)(int32_t), const char* Colonnes) {
    for (int32_t r : Rubriques) {
      if (!Zone(r) || Compter("DB_PAIE", Format("SELECT RUB_CODE FROM PARAM_OD_DUCS WHERE RUB_CODE = %d", r)) > 0) continue;
      Exec("DB_PAIE", Format("INSERT INTO PARAM_OD_DUCS (RUB_CODE, %s) VALUES (%d, \"#\", \"#\")", Colonnes, r));
    }
  };
  ajouter(rubriquesCabinet, ZoneCharges, "POD_CHG_DEB, POD_CHG_CRE");
  ajouter(rubriquesCabinet, [](int32_t R) { return ZoneSalaires(R, false); }, "POD_SAL_DEB, POD_SAL_CRE");
  ajouter(rubriquesLivrees, [](int32_t R) { return ZoneSalaires(R, true); }, "POD_SAL_DEB, POD_SAL_CRE");
  ajouter(rubriquesLivrees, ZoneCharges, "POD_CHG_DEB, POD_CHG_CRE");
  // Completes the rows that the insertions gave only one side. Rubric 2050 is in both zones:
  // inserted by the charges call, it is skipped by the salary call and receives its salary
  // accounts here.
  for (const auto& [cote, zone] : {std::pair<std::string, bool (*)(int32_t)>{"SAL", [](int32_t R) { return ZoneSalaires(R, true); }},
                                   {"CHG", ZoneCharges}}) {
    const std::string deb = "POD_" + cote + "_DEB", cre = "POD_" + cote + "_CRE";
    // A side is filled only when both its debit and its credit are blank; one account already
    // entered is enough to leave the pair alone.
    for (int32_t r : Entiers("DB_PAIE", Format("SELECT RUB_CODE FROM PARAM_OD_DUCS WHERE (%s IS NULL OR %s = \"\") AND (%s "
                                               "IS NULL OR %s = \"\")",
                                               deb, deb, cre, cre)))
      if (zone(r))
        Exec("DB_PAIE", Format("UPDATE PARAM_OD_DUCS SET %s = \"#\", %s = \"#\" WHERE RUB_CODE = %d", deb, cre, r));
  }
}

void TMajLibelleDUCS::Executer() {
  TBaseEtape base(BaseCPaie, Param, TConnexion::Simple);
  // The delivered rows are read before the firm's are deleted: a delivered base that cannot be read leaves the
  // firm's labels as they were.
  std::vector<std::string> lignes;
  for (auto q = Requete("DB_C_PAIEVR", "SELECT * FROM LIBELLE_DUCS WHERE TB_CODE IN (\"URSSAF\", \"ASSEDIC\")"); !q->Eof();
       q->Next())
    lignes.push_back(Format("INSERT INTO LIBELLE_DUCS (TB_CODE, LD_CODE, LD_LIB, LD_FORMAT, LD_PLAF, LD_DEPLAF, "
                            "LD_VERSION_CAISSE) VALUES (%s, %s, %s, %s, %s, %s, %d)",
                            Txt(q->FieldByName("TB_CODE").AsString()), Txt(q->FieldByName("LD_CODE").AsString()),
                            Txt(q->FieldByName("LD_LIB").AsString()), Txt(q->FieldByName("LD_FORMAT").AsString()),
                            Bool(q->FieldByName("LD_PLAF").AsBoolean()), Bool(q->FieldByName("LD_DEPLAF").AsBoolean()),
                            q->FieldByName("LD_VERSION_CAISSE").AsInteger()));
  // The same two TB_CODE values are used for reading, deleting and inserting, so the labels of
  // other codes are not affected.
  Exec(BaseCPaie, "DELETE FROM LIBELLE_DUCS WHERE TB_CODE IN (\"URSSAF\", \"ASSEDIC\")");
  for (const std::string& sql : lignes) Exec(BaseCPaie, sql);
}
void TNettoyageJFPerso::Executer() {
  TBaseEtape base(BaseCPaie, Param, TConnexion::Simple);
  std::unique_ptr<TKELDataBase> livree = ConnecterFichierCommun("DB_C_PAIE_VR", "C_PAIEVR.MDB");
  struct TFermeture {
    TKELDataBase& B;
    ~TFermeture() { B.Close(); }
  } fermeture{*livree};
  // Month and day pairs of the delivered holidays stored with year 0, used below without regard to
  // the year.
  std::set<std::pair<int32_t, int32_t>> chaqueAnnee;
  for (auto q = Requete("DB_C_PAIE_VR", "SELECT JF_MOIS, JF_JOUR FROM JOUR_FERIE WHERE JF_ANNEE = 0"); !q->Eof(); q->Next())
    chaqueAnnee.emplace(q->FieldByName("JF_MOIS").AsInteger(), q->FieldByName("JF_JOUR").AsInteger());
  std::vector<std::string> suppressions;
  for (auto q = Requete(BaseCPaie, "SELECT JF_ANNEE, JF_MOIS, JF_JOUR FROM JOUR_FERIE WHERE JF_ACTIF = TRUE ORDER BY "
                                   "JF_ANNEE, JF_MOIS, JF_JOUR");
       !q->Eof(); q->Next()) {
    const int32_t mois = q->FieldByName("JF_MOIS").AsInteger(), jour = q->FieldByName("JF_JOUR").AsInteger();
    // A firm holiday is removed whatever its year when its day and month are in the delivered set:
    // a delivered 1 May with year 0 removes the firm's active 1 May 2011. Statements are kept
    // until the query on the same table is finished.
    if (chaqueAnnee.count({mois, jour}) != 0)
      suppressions.push_back(Format("DELETE FROM JOUR_FERIE WHERE JF_ANNEE = %d AND JF_MOIS = %d AND JF_JOUR = %d",
                                    q->FieldByName("JF_ANNEE").AsInteger(), mois, jour));
  }
  for (const std::string& sql : suppressions) Exec(BaseCPaie, sql);
}

void TTransfertRubrique::Executer() {}
void TTransfertRubriqueC_PAIE::Executer() {}

// ---- Collective-agreement hours ---------------------------------------------------------------------------------

void TMajConvCollC_Paie::Executer() {
  TBaseEtape base(BaseCPaie, Param, TConnexion::Simple);
  // A rubric line has three operands, numbered by k. Where one of type "V" points to element 4 or
  // 5 of rubric 2551, it now points to element 6 or 3 of rubric 33. An operand already converted
  // refers to 33 and cannot match the second pair.
  for (int k = 1; k <= 3; ++k)
    for (const auto& [ancien, nouveau] : {std::pair<int, int>{4, 6}, {5, 3}})
      Exec(BaseCPaie, Format("UPDATE LIGNE_RUBRIQUE SET LR_R%d = 33, LR_E%d = %d WHERE LR_F%d = \"V\" AND LR_R%d = 2551 "
                             "AND LR_E%d = %d",
                             k, k, nouveau, k, k, k, ancien));
  // Applies the same correspondence to the formulas written as text. The table is read again for
  // the second pair, so that a formula holding both is fully converted: "V4[2551]*V5[2551]"
  // becomes "V6[33]*V5[2551]", then "V6[33]*V3[33]".
  for (const auto& [ancien, nouveau] :
       {std::pair<std::string, std::string>{"V4[2551]", "V6[33]"}, {"V5[2551]", "V3[33]"}}) {
    std::vector<std::pair<int32_t, std::string>> formules;
    for (auto q = Requete(BaseCPaie, "SELECT RUB_CODE, RUB_FORMULE FROM RUBRIQUE"); !q->Eof(); q->Next()) {
      std::string formule = q->FieldByName("RUB_FORMULE").AsString();
      if (formule.find(ancien) == std::string::npos) continue;
      RemplacerChaine(formule, ancien, nouveau, true);
      formules.emplace_back(q->FieldByName("RUB_CODE").AsInteger(), formule);
    }
    for (const auto& [code, formule] : formules)
      Exec(BaseCPaie, Format("UPDATE RUBRIQUE SET RUB_FORMULE = %s WHERE RUB_CODE = %d", Txt(formule), code));
  }
}

namespace {

// An empty date becomes 0.0, the value handed to PeriodesActivite for an activity without an entry
// or leaving date.
TDateTime DateOuZero(const TField& Champ) { return Champ.IsNull() ? 0.0 : Champ.AsDateTime(); }

// Adds one row of variable 33 per period from Premiere to Derniere inclusive; 3 and 5 give three
// rows. BaseSal and TauxSal are SQL text, possibly "NULL". The caller must have opened the payroll
// base, and must choose activities that do not yet have these rows.
void AjouterVariables33(int32_t Act, int32_t Premiere, int32_t Derniere, const std::string& BaseSal,
                        const std::string& TauxSal) {
  // Bounds that are zero, negative or reversed mean no period to fill, and nothing is inserted.
  if (Premiere <= 0 || Derniere <= 0 || Premiere > Derniere) return;
  for (int32_t p = Premiere; p <= Derniere; ++p)
    Exec(BaseDPaie, Format("INSERT INTO VARIABLE (ETA_CODE, ACT_CODE, VAR_CODE, VAR_PERIODE, VAR_NAT, VAR_BASE_SAL, "
                           "VAR_TX_SAL, VAR_MT_SAL, VAR_BASE_PAT, VAR_TX_PAT, VAR_MT_PAT) VALUES (\"\", %d, 33, %d, \"F\", "
                           "%s, %s, 0, 0, 0, 0)",
                           Act, p, BaseSal, TauxSal));
}

}  // namespace

// Builds variable 33 in three stages: from the hours of the activity, from the amounts held in
// variable 2551, then with neutral rows for activities that still have none. The order counts,
// since the second stage overwrites the rows of the first for the same period and the third looks
// for what is left.
void TMajConvCollD_Paie::Executer() {
  TBaseEtape base(BaseDPaie, Param, TConnexion::Simple);
  const int32_t annee = MillesimeFichierPaie(Param);
  const bool decale = PaieDecalee(BaseDPaie);
  // This list is taken before any insertion. It holds the activities that had variable 33 at the
  // start, which the first two stages skip; read later, it would also contain those just created
  // and their 2551 amounts would not be moved.
  const std::vector<int32_t> liste = Entiers(BaseDPaie, "SELECT DISTINCT ACT_CODE FROM VARIABLE WHERE VAR_CODE = 33");
  const std::set<int32_t> convertis(liste.begin(), liste.end());
  int32_t premiere = 0, derniere = 0;

  std::vector<std::tuple<int32_t, TDateTime, TDateTime, std::string, std::string>> heures;
  for (auto q = Requete(BaseDPaie, "SELECT ACT_CODE, ACT_HRES_MENS, ACT_HRES_HOR, ACT_DATE_ENT, ACT_DATE_SOR FROM ACTIVITE "
                                   "WHERE ACT_ANC_CODE = 0 AND ((ACT_HRES_MENS IS NOT NULL AND ACT_HRES_MENS <> 0) OR "
                                   "(ACT_HRES_HOR IS NOT NULL AND ACT_HRES_HOR <> 0)) ORDER BY ACT_CODE");
       !q->Eof(); q->Next()) {
    const int32_t act = q->FieldByName("ACT_CODE").AsInteger();
    if (convertis.count(act) != 0) continue;
    const TField& horaire = q->FieldByName("ACT_HRES_HOR");
    // An hourly value takes precedence: the base is then 0 and the rate holds that value. Without
    // one, the monthly hours go into the base.
    const bool sansHoraire = horaire.IsNull() || horaire.AsCurrency() == Currency();
    heures.emplace_back(act, DateOuZero(q->FieldByName("ACT_DATE_SOR")), DateOuZero(q->FieldByName("ACT_DATE_ENT")),
                        sansHoraire ? MontantOuNull(q->FieldByName("ACT_HRES_MENS")) : std::string("0"),
                        MontantOuNull(horaire));
  }
  for (const auto& [act, sortie, entree, baseSal, tauxSal] : heures) {
    PeriodesActivite(sortie, entree, annee, decale, premiere, derniere);
    AjouterVariables33(act, premiere, derniere, baseSal, tauxSal);
  }

  struct TLigne2551 {
    int32_t Act, Periode;
    std::string Eta;
    Currency BasePat, TauxPat;
  };
  // The 2551 rows are loaded before the loop, which deletes or clears them. Their order by
  // activity and period is needed to recognise the first row of each activity.
  std::vector<TLigne2551> lignes;
  for (auto q = Requete(BaseDPaie, "SELECT ETA_CODE, ACT_CODE, VAR_PERIODE, VAR_BASE_PAT, VAR_TX_PAT FROM VARIABLE WHERE "
                                   "(ETA_CODE IS NULL OR ETA_CODE = \"\") AND VAR_CODE = 2551 AND ((VAR_BASE_PAT IS NOT "
                                   "NULL AND VAR_BASE_PAT <> 0) OR (VAR_TX_PAT IS NOT NULL AND VAR_TX_PAT <> 0)) ORDER BY "
                                   "ACT_CODE, VAR_PERIODE");
       !q->Eof(); q->Next())
    lignes.push_back({q->FieldByName("ACT_CODE").AsInteger(), q->FieldByName("VAR_PERIODE").AsInteger(),
                      q->FieldByName("ETA_CODE").AsString(), q->FieldByName("VAR_BASE_PAT").AsCurrency(),
                      q->FieldByName("VAR_TX_PAT").AsCurrency()});
  int32_t activitePrecedente = 0;
  bool premiereLigne = true;
  for (const TLigne2551& l : lignes) {
    if (convertis.count(l.Act) != 0) continue;
    // Only the first row of an activity, its lowest period, sets the type: "21" when the employer
    // base is zero, "20" otherwise. A type already entered is kept. The separate flag is needed
    // because an activity code of 0 would equal the initial value of activitePrecedente.
    if (premiereLigne || l.Act != activitePrecedente)
      Exec(BaseDPaie, Format("UPDATE ACTIVITE SET ACT_REM_TYPE = %s WHERE ACT_CODE = %d AND (ACT_REM_TYPE IS NULL OR "
                             "ACT_REM_TYPE = \"\")",
                             Txt(l.BasePat == Currency() ? "21" : "20"), l.Act));
    premiereLigne = false;
    activitePrecedente = l.Act;
    const std::string cleEta = "(ETA_CODE IS NULL OR ETA_CODE = \"\")";
    const std::string cle33 = Format("%s AND ACT_CODE = %d AND VAR_CODE = 33 AND VAR_PERIODE = %d", cleEta, l.Act, l.Periode);
    // The employer base goes to VAR_MT_PAT and the employer rate to VAR_MT_SAL, matching the new
    // references written by TMajConvCollC_Paie. A base of 151.67 with a rate of 0 gives VAR_MT_PAT
    // 151.67 and zero in the other five columns.
    const std::string montants = Format("VAR_BASE_SAL = 0, VAR_TX_SAL = 0, VAR_MT_SAL = %s, VAR_BASE_PAT = 0, VAR_TX_PAT = "
                                        "0, VAR_MT_PAT = %s",
                                        KELValSQL::Monnaie(l.TauxPat), KELValSQL::Monnaie(l.BasePat));
    // A missing row is created with its key only, so that the single update below serves both new
    // rows and those from the first stage.
    if (Compter(BaseDPaie, "SELECT VAR_CODE FROM VARIABLE WHERE " + cle33) == 0)
      Exec(BaseDPaie, Format("INSERT INTO VARIABLE (ETA_CODE, ACT_CODE, VAR_CODE, VAR_PERIODE, VAR_NAT) VALUES (%s, %d, "
                             "33, %d, \"F\")",
                             Txt(l.Eta), l.Act, l.Periode));
    Exec(BaseDPaie, "UPDATE VARIABLE SET " + montants + " WHERE " + cle33);
    const std::string cle2551 = Format("%s AND ACT_CODE = %d AND VAR_CODE = 2551 AND VAR_PERIODE = %d", cleEta, l.Act, l.Periode);
    // The 2551 row is deleted when its four other amounts are null, as nothing remains after the
    // move. Otherwise only the two moved columns are cleared; a stored 0 counts as a value and
    // keeps the row.
    if (Compter(BaseDPaie, "SELECT VAR_CODE FROM VARIABLE WHERE " + cle2551 +
                               " AND VAR_BASE_SAL IS NULL AND VAR_TX_SAL IS NULL AND VAR_MT_SAL IS NULL AND VAR_MT_PAT IS "
                               "NULL") > 0)
      Exec(BaseDPaie, "DELETE FROM VARIABLE WHERE " + cle2551);
    else
      Exec(BaseDPaie, "UPDATE VARIABLE SET VAR_BASE_PAT = NULL, VAR_TX_PAT = NULL WHERE " + cle2551);
  }

  // The query runs after the first two stages, so it finds the activities that still have no
  // variable 33 in any period. They get a base of 0 and a null rate over their active periods.
  std::vector<std::tuple<int32_t, TDateTime, TDateTime>> restantes;
  for (auto q = Requete(BaseDPaie, "SELECT ACT_CODE, ACT_DATE_ENT, ACT_DATE_SOR FROM ACTIVITE WHERE ACT_ANC_CODE = 0 AND "
                                   "ACT_CODE NOT IN (SELECT ACT_CODE FROM VARIABLE WHERE VAR_CODE = 33) ORDER BY ACT_CODE");
       !q->Eof(); q->Next())
    restantes.emplace_back(q->FieldByName("ACT_CODE").AsInteger(), DateOuZero(q->FieldByName("ACT_DATE_SOR")),
                           DateOuZero(q->FieldByName("ACT_DATE_ENT")));
  for (const auto& [act, sortie, entree] : restantes) {
    PeriodesActivite(sortie, entree, annee, decale, premiere, derniere);
    AjouterVariables33(act, premiere, derniere, "0", "NULL");
  }
  // This default comes last: it fills only the types still blank, after the second stage has set
  // its "20" and "21".
  Exec(BaseDPaie, "UPDATE ACTIVITE SET ACT_REM_TYPE = \"10\" WHERE ACT_REM_TYPE IS NULL OR ACT_REM_TYPE = \"\"");
}

}  // namespace kel
