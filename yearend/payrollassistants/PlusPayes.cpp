// The best-paid persons statement (see PlusPayes.h).
#include "yearend/payrollassistants/PlusPayes.h"

#include <filesystem>
#include <set>

#include "booklet/U_DataModuleBDDPlaq.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/relations/TBlocEcriture.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/context/AssistantsORI.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "yearend/payroll/PaieExterne.h"
#include "yearend/payrollassistants/ColonnesPaie.h"

namespace kel {

namespace {

// Turns the rows of ED_PLUS_PAYES into the extra-accounting values behind form 2067. A person's
// row is added excluded, then included with its total when it is closed; the selection keeps the
// best totals, and the generation deletes the former values before handing the new ones to the
// generator. CodesExtraComptablesPlusPayes ties these steps together: deletion, preparation and
// the layout's groupings all take their codes from it. The last functions serve the statement
// itself, giving formulas to its groupings and storing a field typed by the user in
// EXTRA_COMPTABLE.
constexpr const char* Rev = "DB_D_REVISION";
// Bounds the persons written as well as the numbers deleted, so a value written by one generation
// is found by the next deletion.
constexpr int32_t PersonnesMax = 10;
const KELValSQL& Jet() { return KELValSQLJet::Instance(); }
// The columns summed into EPP_TOTAL. PreparerExtraCptablesPlusPayes writes the same seven one by
// one, so a column added here also needs its own code there.
const char* const Montants[] = {"EPP_REMUN", "EPP_INDEMN_ALLOC", "EPP_AN", "EPP_REMBOURS_DEP", "EPP_FRAIS_VOYAGES", "EPP_DEP_VEH", "EPP_DEP_IMMOB"};

}  // namespace

// Counts every row, included or not: 6 rows give 5, 7 rows give 10.
int32_t PorteePlusPayes() { return KELBdd::CompterNbEnregTable(Rev, "ED_PLUS_PAYES") < 7 ? 5 : 10; }

std::string TitrePlusPayes(int32_t N) { return Format("Gestion des %d personnes les mieux rémunérées", N); }

// An exercise ending 31/12/2023 gives 2024, one ending 30/06/2023 gives 2023.
int32_t MillesimePlusPayes() {
  int32_t a = 0, m = 0, j = 0;
  DecodeDate(FinExercice(), a, m, j);
  return m == 12 && j == 31 ? a + 1 : a;
}

void ConserverMieuxRemuneres(int32_t N) {
  // Done before the ranking, so that excluded persons take no place among the N.
  KELBdd::ExecuterSQL(Rev, "DELETE * FROM ED_PLUS_PAYES WHERE ((EPP_TOTAL = 0) OR (EPP_INCLURE = False))");
  // The codes are collected first and deleted after the loop, so no row disappears under the open
  // query. With N = 2 and totals 900, 500 and 300, only the code of the third is collected.
  std::vector<int32_t> surplus;
  int32_t rang = 0;
  for (auto q = KELBdd::CreerRequete(Rev, "SELECT EPP_CODE, SAL_CODE, EPP_TOTAL, EPP_INCLURE FROM ED_PLUS_PAYES ORDER BY EPP_TOTAL DESC");
       !q->Eof(); q->Next())
    if (++rang > N) surplus.push_back(q->FieldByName("EPP_CODE").AsInteger());
  if (surplus.empty()) return;
  TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDGuideRev().DatabaseD_REVISION(), true);
  for (int32_t code : surplus) KELBdd::ExecuterSQL(Rev, Format("DELETE * FROM ED_PLUS_PAYES WHERE EPP_CODE = %d", code));
  bloc.Terminer();
}

int32_t NbEnregSelectPlusPayes() {
  auto q = KELBdd::CreerRequete(Rev, "SELECT Count(EPP_INCLURE) AS COMPTE FROM ED_PLUS_PAYES WHERE (EPP_INCLURE = True)");
  return q->Eof() ? 0 : q->FieldByName("COMPTE").AsInteger();
}

// Reads the seven amounts back from the stored row, NULL counting as 0, so the person's amounts
// must be saved before the call. An unknown code changes nothing.
void CloturerPersonnePlusPayes(int32_t EppCode) {
  std::string somme;
  for (const char* m : Montants) somme += std::string(somme.empty() ? "" : ", ") + m;
  auto q = KELBdd::CreerRequete(Rev, Format("SELECT %s, EPP_INCLURE, EPP_TOTAL FROM ED_PLUS_PAYES WHERE EPP_CODE = %d", somme.c_str(), EppCode));
  if (q->Eof()) return;
  Currency total;
  for (const char* m : Montants) total += MontantPaie(*q, m);
  // A person already included with that total is left as stored.
  const bool inclus = !q->FieldByName("EPP_INCLURE").IsNull() && q->FieldByName("EPP_INCLURE").AsBoolean();
  // A NULL total is not up to date even when the sum is 0: the row is then written with an
  // explicit 0.
  const bool aJour = inclus && !q->FieldByName("EPP_TOTAL").IsNull() && MontantPaie(*q, "EPP_TOTAL") == total;
  // Releases the query before the same row is updated.
  q.reset();
  if (aJour) return;
  KELBdd::ExecuterSQL(Rev, Format("UPDATE ED_PLUS_PAYES SET EPP_INCLURE = %s, EPP_TOTAL = %s WHERE EPP_CODE = %d", Jet().Booleen(true).c_str(),
                                  KELValSQL::Double(total.EnDouble()).c_str(), EppCode));
}

// The row starts excluded with a total of 0, which ConserverMieuxRemuneres would delete;
// CloturerPersonnePlusPayes has to include it first.
int32_t AjouterPersonnePlusPayes(const std::string& Nom) {
  const std::string code = NouveauCodeSalarie("ED_PLUS_PAYES", "SAL_CODE");
  return KELBdd::ExecuterSQLInsert(Rev,
                                   Format("INSERT INTO ED_PLUS_PAYES (SAL_CODE, EPP_NOM, EPP_INCLURE, EPP_TOTAL) VALUES (%s, %s, %s, 0)",
                                          Jet().Texte(code).c_str(), Jet().Texte(Nom).c_str(), Jet().Booleen(false).c_str()),
                                   true);
}

// The position in the list is a contract with PreparerExtraCptablesPlusPayes, which addresses the
// codes by index. Person 3 gets "SC206731" and "SC20673EMP", person 10 "SC2067101" and
// "SC2067AEMP". The numeric endings skip 5.
std::vector<std::string> CodesExtraComptablesPlusPayes(int32_t n) {
  const std::string num = std::to_string(n);
  const std::string texte = n >= 10 ? "A" : num;
  return {"SC2067" + num + "1",      "SC2067" + num + "2",  "SC2067" + texte + "EMP", "SC2067" + texte + "COMPL",
          "SC2067" + texte + "ADR",  "SC2067" + texte + "CP", "SC2067" + num + "3",    "SC2067" + num + "4",
          "SC2067" + num + "6",      "SC2067" + num + "7",  "SC2067" + num + "8"};
}

// Deletes by code alone, whatever the month. The codes of ChampsSaisisCerfa2067 are not in the
// list and are left in place.
void SupprExtraCptablesPlusPayes() {
  TBlocEcriture bloc = TBlocEcriture::SurBase(DataModuleBDDCompta().DatabaseD_COMPTA(), true);
  for (int32_t n = 0; n <= PersonnesMax; ++n)
    for (const std::string& code : CodesExtraComptablesPlusPayes(n))
      KELBdd::ExecuterSQL("DB_D_COMPTA", Format("DELETE * FROM EXTRA_COMPTABLE WHERE EC_CODE = %s", Jet().Texte(code).c_str()));
  bloc.Terminer();
}

void PreparerExtraCptablesPlusPayes(TGenererEcritureAssistant& Gen) {
  Gen.CreerTableTemporaire();
  Gen.SetCodeORI(coPersMieuxRemun);
  Gen.SetFctCode("QGEN");
  Gen.SousTitre = "Personnes les mieux rémunérées";
  int32_t n = 0;
  // EPP_CODE settles equal totals, so the numbering stays the same from one generation to the
  // next.
  for (auto q = KELBdd::CreerRequete(Rev, "SELECT * FROM ED_PLUS_PAYES WHERE (EPP_INCLURE = True) ORDER BY EPP_TOTAL DESC, EPP_CODE");
       !q->Eof() && n < PersonnesMax; q->Next()) {
    const std::vector<std::string> codes = CodesExtraComptablesPlusPayes(++n);
    const std::string nom = TextePaie(*q, "EPP_NOM"), jf = TextePaie(*q, "EPP_NOM_JF"), prenom = TextePaie(*q, "EPP_PRENOM");
    // With a second name: "DURAND (MARTIN) Anne"; without one: "DURAND Anne".
    const std::string identite = jf.empty() ? nom + " " + prenom : nom + " (" + jf + ") " + prenom;
    // One code can carry a label and an amount together: index 0 holds the identity and EPP_REMUN,
    // index 1 EPP_BUREAU and EPP_INDEMN_ALLOC. Indexes 2 to 5 are text with a zero amount, 6 to 10
    // amounts without label.
    const auto valeur = [&](size_t i, const std::string& Libelle, Currency V) { Gen._AjouterExtraComptable(codes[i], 0, V, Libelle); };
    valeur(0, identite, MontantPaie(*q, "EPP_REMUN"));
    valeur(1, TextePaie(*q, "EPP_BUREAU"), MontantPaie(*q, "EPP_INDEMN_ALLOC"));
    valeur(2, TextePaie(*q, "EPP_EMPLOI"), Currency());
    valeur(3, TextePaie(*q, "EPP_ADR"), Currency());
    valeur(4, TextePaie(*q, "EPP_CPLT"), Currency());
    valeur(5, TextePaie(*q, "EPP_CP"), Currency());
    valeur(6, "", MontantPaie(*q, "EPP_AN"));
    valeur(7, "", MontantPaie(*q, "EPP_REMBOURS_DEP"));
    valeur(8, "", MontantPaie(*q, "EPP_FRAIS_VOYAGES"));
    valeur(9, "", MontantPaie(*q, "EPP_DEP_VEH"));
    valeur(10, "", MontantPaie(*q, "EPP_DEP_IMMOB"));
  }
}

std::unique_ptr<TORIGenRetour> GenererPlusPayesAuto(bool SaisieAnaAuto) {
  // Counts all rows, not only the included ones: with rows but nobody included, the former values
  // are deleted and no new one is prepared.
  if (KELBdd::CompterNbEnregTable(Rev, "ED_PLUS_PAYES") == 0) {
    auto r = std::make_unique<TORIGenRetour>(true);
    r->ListMsgGen->emplace_back("Il n'y a aucun salarié.");
    return r;
  }
  // Must come before the preparation: going from 8 persons to 5 would otherwise leave the values
  // of persons 6 to 8 in the statement.
  SupprExtraCptablesPlusPayes();
  TGenererEcritureAssistant gen;
  PreparerExtraCptablesPlusPayes(gen);
  return gen.GenererAutoOuMessage(true, SaisieAnaAuto, "");
}

const std::vector<std::string>& ChampsSaisisCerfa2067() {
  static const std::vector<std::string> champs = {"C2067B1", "C2067B2", "C2067C0", "C2067C2", "C2067C3",
                                                  "C2067C4", "VILLE",   "DATE",    "SIGN_NOM", "SIGN_QUALITE"};
  return champs;
}

// 10 persons x 11 codes + 10 typed fields = 120 codes.
std::vector<std::string> RegroupementsCerfa2067() {
  std::vector<std::string> codes;
  for (int32_t n = 1; n <= PersonnesMax; ++n)
    for (const std::string& c : CodesExtraComptablesPlusPayes(n)) codes.push_back(c);
  for (const std::string& c : ChampsSaisisCerfa2067()) codes.push_back(c);
  return codes;
}

TPeriodes PeriodesPlusPayes() {
  TPeriodes p{};
  p[0] = TPeriode{DebutExercice(), DateRevision()};
  return p;
}

bool VerifMillEtatPlusPayes(const std::string& Millesime, const std::string& RepertoireEtats) {
  const std::string m = Trim(Millesime);
  // The vintage must be a single folder name, so that the path built below stays directly under
  // RepertoireEtats: "2024" passes, "../2024" does not.
  if (m.empty() || m == "." || m == ".." || m.find_first_of("/\\") != std::string::npos || RepertoireEtats.empty()) return false;
  std::error_code ec;
  return std::filesystem::is_directory(std::filesystem::path(RepertoireEtats) / m, ec);
}

bool FormuleRegroupementCerfa2067(const std::string& Code, std::string& Formule, std::string& Stat) {
  static const std::vector<std::string> liste = RegroupementsCerfa2067();
  static const std::set<std::string> codes(liste.begin(), liste.end());
  // The layout's list of fields gives its codes in lower case.
  const std::string code = UpperCase(Code);
  // A definition found in the booklet bases wins over ours. Formule and Stat are left untouched
  // when the result is false.
  if (codes.count(code) == 0 || DataModuleBDDPlaq().TrouverTableRegroupement(code) != nullptr) return false;
  Formule = "0";
  Stat = code;
  return true;
}

bool EnregistrerChampCerfa2067(const std::string& Cle, bool EstTexte, const std::string& Texte, double Valeur) {
  // This scope closes the query on the temporary base before anything is written to the dossier.
  std::string code;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(DataModuleBDDCommun().DatabaseTEMP(),
                                                        "SELECT EXTRA_COMPTABLE FROM TMP_EXTRACPT WHERE REG_CODE = :CLE", false);
    q->ParamByName("CLE").SetAsString(Cle);
    q->Open();
    q->First();
    if (q->Eof()) throw EGestion(Format("Regroupement \"%s\" non calculé !", Cle));
    code = Trim(q->FieldByName("EXTRA_COMPTABLE").AsString());
  }
  if (code.empty()) return false;
  const auto requete = [&](const std::string& Sql) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", Sql, false);
    q->ParamByName("CODE").SetAsString(code);
    return q;
  };
  bool existe = false;
  {
    std::unique_ptr<TKELQuery> q = requete("SELECT COUNT(*) AS NB FROM EXTRA_COMPTABLE WHERE EC_CODE = :CODE AND EC_MOIS = 0");
    q->Open();
    q->First();
    existe = q->FieldByName("NB").AsInteger() > 0;
  }
  // The update below needs a row to act on; without this one, a first entry for the code would be
  // lost.
  if (!existe) requete("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_REPRISE) VALUES (:CODE, 0, FALSE)")->ExecSQL();
  // Only the column name is chosen here, between two literals; the typed value is bound as a
  // parameter, so quotes in a text need no escaping.
  std::unique_ptr<TKELQuery> u =
      requete(std::string("UPDATE EXTRA_COMPTABLE SET ") + (EstTexte ? "EC_LIB" : "EC_V0") + " = :VAL WHERE EC_CODE = :CODE AND EC_MOIS = 0");
  if (EstTexte) u->ParamByName("VAL").SetAsString(Texte);
  else u->ParamByName("VAL").SetAsCurrency(Currency::DepuisDouble(Valeur));
  u->ExecSQL();
  // Comes after the write, so that the refreshed table shows the new value.
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
  return true;
}

}  // namespace kel
