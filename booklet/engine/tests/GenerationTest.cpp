// The grouping engine on an open dossier: the tokens of the formula language over a period balance, the
// periods shifted for N-1, the validity condition, repeated groupings, the extra-accounting values with their
// statistics, the values pushed by a caller, the errors that cost one grouping (cycles among them) and the
// run that stops at the first, a second run in the same process, the result table, the memory table and the
// budget values, and the balance built from the dossier itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "booklet/engine/U_Generation.h"
#include "booklet/engine/tests/PlaquetteTest.h"
#include "data/memtable/MemTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "foundation/log/EGestion.h"

namespace kel {
namespace {

using V = std::vector<std::string>;

class Generation : public TPlaquetteTest {
protected:
  // The balance of the cases: two accounts starting with 401, a 401 sub-account with a blank read as "_",
  // class 6 debits and one credit, a product.
  static void BalanceDesCas(TGenerationES& G) {
    Solde(G, "401", 0, 100, 0);
    Solde(G, "4011", 0, 50, 0);
    Solde(G, "4019", 0, 0, 30);
    Solde(G, "6011", 0, 30, 0);
    Solde(G, "607", 0, 20, 5);
    Solde(G, "706", 0, 0, 500);
    Solde(G, "706", 1, 0, 400);
  }
};

TEST_P(Generation, JetonsDuLangageDesFormules) {
  const std::pair<const char*, const char*> cas[] = {
      {"F[401]", "100"},                     // the account "401" alone
      {"F[401...]", "120"},                  // every account starting with 401
      {"F[401ZZZZZZZZZZZZ]", "120"},         // upper-case Z read as the "..."
      {"F[-6:6zzzzzzzzzzzz]", "-45"},        // class 6, negated
      {"F[6...,MD]", "50"},                  // debit movements
      {"F[6...,MC]", "5"},                   // credit movements
      {"F[4...,CD]", "150"},                 // debit balances only
      {"F[4...,CC]", "-30"},                 // credit balances, negative
      {"F[4...,ND]", "2"},                   // number of debit balances
      {"F[4...,NC]", "1"},                   // number of credit balances
      {"F[401:4011]", "150"},                // a range
      {"-F[706]", "500"},
      {"F[1...]", "0"},                      // no account
      {"F1[706]", "0"},                      // one period set: N-1 gives 0
      {"R[PRODUITS]", "500"},
      {"C[PRODUITS]", "0"},                  // the credit part of a positive value
      {"D[PRODUITS]", "500"},
      {"C[CHARGES]", "-45"},
      {"D[CHARGES]", "0"},                   // the debit part of a negative value
      {"1000/3", "333,33"},                  // rounded to the cent
      {"2/3 + 1/3", "1"},
      {"@IS * 7", "7"},                      // the dossier is subject to corporate tax
      {"@IR", "0"},
      {"@MILLESIMECERFAS", "2024"},
      {"@NB_MOIS_EX_N", "12"},
      {"@NB_JOURS_EX_N", "366"},
      {"", "0"},                             // an empty formula
  };
  Regroupement("PRODUITS", "-F[7...]");
  Regroupement("CHARGES", "F[-6...]");
  TGenerationES g;
  PreparerSansBalance(g, 1);
  BalanceDesCas(g);
  g.FMillesime = 2024;
  int n = 0;
  for (const auto& [formule, attendu] : cas) {
    const std::string code = "G" + std::to_string(++n);
    Regroupement(code, formule);
    g.FListeRegroup.push_back(code);
  }
  Sql("UPDATE DOSSIER SET DOS_IMP = 'S' WHERE DOS_CODE = 'D1'", "DB_C_COMMUN");
  DataModuleBDDCommun().EnregDossier().DOS_IMP = 'S';
  g.Executer();
  EXPECT_EQ(g.FListeErreurs, V{});
  n = 0;
  for (const auto& [formule, attendu] : cas) EXPECT_EQ(Valeur(g, "G" + std::to_string(++n)), attendu) << formule;
  // Groupings reached through formulas are computed and cached too.
  EXPECT_EQ(Valeur(g, "PRODUITS"), "500");
}

// A formula computed for period N-1 reads every reference one period further: «R0[A]» gives A's N-1 value;
// with two periods «F1[...]» reads N-1, and a validity condition is tested with the year of each period.
TEST_P(Generation, PeriodesDecaleesEtValidite) {
  Regroupement("CA", "-F[70...]");
  Regroupement("RAPPEL", "R0[CA] + F1[706]");
  Regroupement("VALIDE", "@VALIDE[2020,2023]R[CA]");
  Regroupement("INVALIDE", "@VALIDE[2025,2030]-F[706]");
  TGenerationES g;
  PreparerSansBalance(g, 2);
  Solde(g, "706", 0, 0, 500);
  Solde(g, "706", 1, 0, 400);
  g.FMillesime = 2024;
  g.FListeRegroup = {"RAPPEL", "VALIDE", "INVALIDE"};
  g.Executer();
  EXPECT_EQ(g.FListeErreurs, V{});
  EXPECT_EQ(Valeur(g, "CA", 0), "500");
  EXPECT_EQ(Valeur(g, "CA", 1), "400");
  EXPECT_EQ(Valeur(g, "RAPPEL", 0), "100");  // 500 + (-400)
  EXPECT_EQ(Valeur(g, "RAPPEL", 1), "400");  // F2 beyond the periods set
  EXPECT_EQ(Valeur(g, "VALIDE", 0), "0");    // 2024 is outside 2020..2023
  EXPECT_EQ(Valeur(g, "VALIDE", 1), "400");  // 2023 is inside
  EXPECT_EQ(Valeur(g, "INVALIDE", 0), "0");
  EXPECT_EQ(Valeur(g, "INVALIDE", 1), "0");
}

// A repeated grouping "CA#" asked as «CA°002»: "[#]" becomes 2 and every "#" «°002», in the formula and in the
// extra-accounting code, and the groupings it names are the repeated ones of the same index.
TEST_P(Generation, RegroupementRepete) {
  Regroupement("CA#", "R[X#] * 10 + [#]", "STAT#");
  Regroupement("X#", "F[70...]");
  ExtraComptable("STAT°003", 0, "", "7");
  TGenerationES g;
  PreparerSansBalance(g, 1);
  Solde(g, "706", 0, 3, 0);
  g.FListeRegroup = {"CA°002", "CA°003"};
  std::string stat, formule;
  g.FormuleRegroupement("CA°002", stat, formule, false);
  EXPECT_EQ(formule, "R0[X°002] * 10 + 2");
  EXPECT_EQ(stat, "STAT°002");
  g.Executer();
  EXPECT_EQ(g.FListeErreurs, V{});
  EXPECT_EQ(Valeur(g, "CA°002"), "32");
  EXPECT_EQ(Valeur(g, "X°002"), "3");
  EXPECT_EQ(Valeur(g, "CA°003"), "7");  // its extra-accounting value
  EXPECT_EQ(g.FListeRubStat, (std::set<std::string>{"N;CA°003"}));
}

// An extra-accounting value replaces the formula for its period only; a grouping that names none takes its
// own code; a firm's value never converted, or one ignored for the requested groupings, and a formula given
// by the caller's handler.
TEST_P(Generation, ValeursExtraComptables) {
  Regroupement("CA", "-F[70...]");
  Regroupement("EFFECTIF", "0");
  Regroupement("SAISI", "R[EFFECTIF] + 1");
  ExtraComptable("CA", 0, "Chiffre saisi", "1234.5");
  ExtraComptable("EFFECTIF", 0, "", "12", "10");
  TGenerationES g;
  PreparerSansBalance(g, 2);
  Solde(g, "706", 0, 0, 500);
  Solde(g, "706", 1, 0, 400);
  g.FListeRegroup = {"CA", "SAISI"};
  g.Executer();
  EXPECT_EQ(Valeur(g, "CA", 0), "1234,5");
  EXPECT_EQ(Valeur(g, "CA", 1), "400");  // no N-1 value: the formula
  EXPECT_EQ(Valeur(g, "SAISI", 0), "13");
  EXPECT_EQ(Valeur(g, "SAISI", 1), "11");
  EXPECT_EQ(g.FListeRubStat, (std::set<std::string>{"N-1;EFFECTIF", "N;CA", "N;EFFECTIF"}));

  // Ignored for the requested groupings only: the one reached through a formula still takes it.
  g.IgnorerExtraComptable1Niveau = true;
  g.FListeRegroup = {"CA", "SAISI", "EFFECTIF"};
  g.Executer();
  EXPECT_EQ(Valeur(g, "CA"), "500");
  EXPECT_EQ(Valeur(g, "EFFECTIF"), "0");
  g.FListeRegroup = {"CA", "SAISI"};
  g.Executer();
  EXPECT_EQ(Valeur(g, "SAISI"), "13");

  // The caller's formula and code.
  g.IgnorerExtraComptable1Niveau = false;
  g.SurDemandeFormule = [](const std::string& Code, std::string& Formule, std::string& Stat) {
    if (Code != "CA") return false;
    Formule = "F[706] * 2";
    Stat = "AUCUN";
    return true;
  };
  g.Executer();
  EXPECT_EQ(Valeur(g, "CA"), "-1000");
}

TEST_P(Generation, ConversionEtConditions) {
  Regroupement("CONV", "0", "S1");
  Regroupement("NONCONV", "0", "S2", "", true, true);
  EXPECT_TRUE(TGenerationES::RegroupementConvertible("S1"));
  EXPECT_FALSE(TGenerationES::RegroupementConvertible("S2"));
  EXPECT_TRUE(TGenerationES::RegroupementConvertible("INCONNU"));
  EXPECT_TRUE(TGenerationES::RegroupementConvertible("S1' OR '1'='1"));

  const std::pair<const char*, int> cas[] = {{"@VALIDE[2020,2023]", 1}, {"@VALIDE[ 2024 , 2030 ]", 0},
                                             {"@valide[2023,2023]", 1}, {"@BIC", 1},
                                             {"@SCI", 0},              {"@FILLE", 0},
                                             {"@IF", 0},               {"@SORTIE", 0}};
  DataModuleBDDCommun().EnregDossier().PR_CODE = "BIC";
  for (const auto& [code, attendu] : cas)
    EXPECT_EQ(TGenerationES::EvaluerConditionPlaquette(code, 2023), Currency::DepuisEntier(attendu)) << code;
  Sql("UPDATE DOSSIER SET DOS_GRP_SORTIE = TRUE WHERE DOS_CODE = 'D1'", "DB_C_COMMUN");
  EXPECT_EQ(TGenerationES::EvaluerConditionPlaquette("@SORTIE", 2023), Currency::DepuisEntier(1));
  for (const char* mauvais : {"@INCONNU", "@VALIDE[2020]", "@VALIDE[a,b]"})
    EXPECT_THROW(TGenerationES::EvaluerConditionPlaquette(mauvais, 2023), EGestion) << mauvais;
  try {
    TGenerationES::EvaluerConditionPlaquette("@INCONNU", 2023);
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "Fonction \"@INCONNU\" non reconnue !");
  }
}

// A missing grouping, a bad token or range, a cycle: each costs the groupings that depend on it, one error
// line each, and the others are computed; without progress the first failure ends the run.
TEST_P(Generation, ErreursParRegroupementEtCycles) {
  Regroupement("BON", "-F[706]");
  Regroupement("ORPHELIN", "R[INCONNU] + 1");
  Regroupement("SYNTAXE", "F[70...,XX]");
  Regroupement("BORNES", "F[7é:8]");
  Regroupement("A", "R[B] + 1");
  Regroupement("B", "R[A] + 1");
  Regroupement("C", "R[A]");
  Regroupement("SOI", "R[SOI]");
  TGenerationES g;
  PreparerSansBalance(g, 1);
  Solde(g, "706", 0, 0, 500);
  g.FListeRegroup = {"INCONNU", "BON", "ORPHELIN", "SYNTAXE", "BORNES", "A", "B", "C", "SOI", "BON"};
  g.Executer();
  EXPECT_EQ(Valeur(g, "BON"), "500");
  for (const char* code : {"INCONNU", "ORPHELIN", "SYNTAXE", "BORNES", "A", "B", "C", "SOI"})
    EXPECT_EQ(Valeur(g, code), "absent") << code;
  ASSERT_EQ(g.FListeErreurs.size(), 8u);
  const auto ligne = [&](const std::string& Code) {
    for (const std::string& l : g.FListeErreurs)
      if (l.size() > Code.size() + 3 && l.compare(l.size() - Code.size() - 2, Code.size() + 2, "[" + Code + "]") == 0)
        return l;
    return std::string("aucune");
  };
  EXPECT_EQ(ligne("inconnu"), "Regroupement \"INCONNU\" non trouvé ! [inconnu]");
  EXPECT_EQ(ligne("orphelin").rfind("Regroupement \"INCONNU\" non trouvé !", 0), 0u) << ligne("orphelin");
  EXPECT_EQ(ligne("syntaxe").rfind("Erreur de syntaxe seul \"CD\", \"CC\", \"MD\", \"MC\", \"ND\", \"NC\" sont autorisés ! \"XX\" !", 0), 0u);
  EXPECT_EQ(ligne("bornes").rfind("Erreur de syntaxe : les valeurs doivent être alpha-numérique (\"7é\"/\"8\")", 0), 0u);
  for (const char* code : {"a", "b", "c", "soi"})
    EXPECT_NE(ligne(code).find("Référence circulaire"), std::string::npos) << ligne(code);

  // The same run again in the process: the same values and the same lines, nothing left from the first.
  const V erreurs = g.FListeErreurs;
  g.Executer();
  EXPECT_EQ(g.FListeErreurs, erreurs);
  EXPECT_EQ(Valeur(g, "BON"), "500");
  EXPECT_EQ(Valeur(g, "A"), "absent");

  // The run without window stops at the first failure.
  TGenerationES sans;
  PreparerSansBalance(sans, 1);
  sans.SansProgression = true;
  sans.FListeRegroup = {"BON", "INCONNU"};
  EXPECT_THROW(sans.Executer(), EGestion);
}

// A value pushed by a caller is read by the groupings computed afterwards and belongs to that run only.
TEST_P(Generation, ValeursPousseesEtSecondeExecution) {
  Regroupement("ASSOCIES", "0");
  Regroupement("DOUBLE_ASSOCIES", "R[ASSOCIES] * 2");
  Regroupement("MANQUANT", "R[ABSENT]");
  TGenerationES g;
  PreparerSansBalance(g, 2);
  g.MAJRegroupCalc("N;ASSOCIES", true, Currency::DepuisEntier(250));
  g.MAJRegroupCalc("N-1;ASSOCIES", false, Currency::DepuisEntier(100));
  EXPECT_THROW(g.MAJRegroupCalc("N-7;ASSOCIES", false, Currency()), EGestion);
  EXPECT_THROW(g.MAJRegroupCalc("ASSOCIES", false, Currency()), EGestion);
  // Pushed again after the preparation a run does, as the screens do before computing.
  g.FListeRegroup = {"DOUBLE_ASSOCIES", "MANQUANT"};
  g.PreparerExecution();
  g.MAJRegroupCalc("N;ASSOCIES", true, Currency::DepuisEntier(250));
  g.MAJRegroupCalc("N-1;ASSOCIES", false, Currency::DepuisEntier(100));
  g.TrtExecuter();
  EXPECT_EQ(Valeur(g, "DOUBLE_ASSOCIES", 0), "500");
  EXPECT_EQ(Valeur(g, "DOUBLE_ASSOCIES", 1), "200");
  EXPECT_TRUE(g.FListeRubStat.count("N;ASSOCIES") == 0);  // cleared by the run, as the statistics are its own
  const V erreurs = g.FListeErreurs;
  EXPECT_EQ(erreurs.size(), 1u);
  g.Executer();
  EXPECT_EQ(g.FListeErreurs, erreurs);
  EXPECT_EQ(Valeur(g, "DOUBLE_ASSOCIES"), "0");  // the pushed value belonged to the first run
}

// The result table: one row per computed grouping (those reached through formulas too) with the display form
// of its formula or "#CHAMP_DESTINATION", its extra-accounting text and code, its five values, its budget
// columns 0 without budget; a row that cannot be written is reported and skipped.
TEST_P(Generation, TableDeResultat) {
  Regroupement("CA", "-F[70...]");
  Regroupement("MARGE", "R[CA] - F[60...,CD]");
  Regroupement("SAISI", "R[CA]", "SAISI_EC");
  Regroupement("CASSE", "F[6");
  ExtraComptable("SAISI_EC", 0, "Texte saisi", "99");
  TGenerationES g;
  PreparerSansBalance(g, 2);
  Solde(g, "706", 0, 0, 500);
  Solde(g, "706", 1, 0, 400);
  Solde(g, "601", 0, 120, 0);
  g.FNomTable = "TMP_RESULTATS";
  g.FListeRegroup = {"MARGE", "SAISI", "CASSE"};
  g.PreparerExecution();
  g.MAJRegroupCalc("N;CASSE", false, Currency::DepuisEntier(1));
  Messages.clear();
  g.TrtExecuter();
  EXPECT_EQ(Lignes("SELECT REG_CODE, FORMULE, TEXTE, EXTRA_COMPTABLE, N, [N-1], [N-2], [B+2], B, [B-2] FROM "
                   "TMP_RESULTATS ORDER BY REG_CODE",
                   "DB_TEMP"),
            (V{"CA|-[N;70zzzzzzzzzzzz]||CA|500|400|0|0|0|0",
               "MARGE|[N;CA] - [N;60zzzzzzzzzzzz,CD]||MARGE|380|400|0|0|0|0",
               "SAISI|#CHAMP_DESTINATION|Texte saisi|SAISI_EC|99|400|0|0|0|0"}));
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], "Formule incorrecte \"F0[6\" [CASSE]");
  EXPECT_TRUE(g.FListeRubStat.count("TEXTE;SAISI"));
  // A second run drops and makes the table again.
  g.Executer();
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM TMP_RESULTATS", "DB_TEMP"), V{"3"});
}

TEST_P(Generation, TableEnMemoireSansFenetre) {
  Regroupement("CA", "-F[70...]");
  Regroupement("MARGE", "R[CA] - 20");
  TGenerationES g;
  PreparerSansBalance(g, 1);
  Solde(g, "706", 0, 0, 500);
  g.SansProgression = true;
  g.FNomTable = "TMP_JAMAIS";
  g.FListeRegroup = {"MARGE"};
  g.Executer();
  TMemTable* t = g.KbmMemTableTemp();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->RecordCount(), 2);
  ASSERT_TRUE(t->FindKey({Variant("MARGE")}));
  EXPECT_EQ(t->FieldByName("FORMULE").AsString(), "[N;CA] - 20");
  EXPECT_EQ(t->FieldByName("N").AsFloat(), 480.0);
  EXPECT_TRUE(t->FieldByName("B").IsNull());
  EXPECT_FALSE(KELBdd::ExisteTable("DB_TEMP", "TMP_JAMAIS"));
  std::unique_ptr<TMemTable> pris = g.PrendreKbmMemTableTemp();
  EXPECT_EQ(g.KbmMemTableTemp(), nullptr);
  EXPECT_EQ(pris->RecordCount(), 2);
}

// The balance built from the dossier (exercise N of BALANCE), the budget values of a second run over the
// budget periods written beside them, and the dossier's own periods for "TMP_REGROUP".
TEST_P(Generation, BalanceDuDossierEtBudget) {
  Compte("706000");
  Compte("601000");
  Sql("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, BAL_DEB_N, BAL_CRE_N) VALUES ('706000', 'G', 0, 800), "
      "('601000', 'G', 300, 0)");
  // A product's budget is entered positive.
  Sql("INSERT INTO BUDGET (BU_CPT, BU_ANNEE, BU_MOIS, BU_MT) VALUES ('706000', 2024, 6, 1000), "
      "('706000', 2025, 3, 1500)");
  Regroupement("CA", "-F[70...]");
  Regroupement("RESULTAT", "-F[6:7zzzzzzzzzzzz]");
  for (bool budgetaire : {false, true}) {
    TGenerationES g;
    g.SetPeriodes(Periodes(1));
    g.FBudgetaire = budgetaire;
    g.FNomTable = "TMP_BUDGET";
    g.FListeRegroup = {"CA", "RESULTAT"};
    g.Executer();
    EXPECT_EQ(g.FListeErreurs, V{});
    EXPECT_EQ(Lignes("SELECT REG_CODE, N, [B+2], [B+1], B FROM TMP_BUDGET ORDER BY REG_CODE", "DB_TEMP"),
              (budgetaire ? V{"CA|800|0|1500|1000", "RESULTAT|500|0|1500|1000"}
                          : V{"CA|800|0|0|0", "RESULTAT|500|0|0|0"}))
        << budgetaire;
  }
  // The dossier's periods: N to the revision date, no earlier year kept here.
  TPeriodes p;
  PeriodesDossier(p);
  EXPECT_EQ(p[0].Deb, DebutExercice());
  EXPECT_EQ(p[0].Fin, DateRevision());
  EXPECT_EQ(p[1].Deb, 0);
  Sql("UPDATE PARAMETRE_COMPTA SET PAR_REV_DATE = " + KELValSQLJet::Instance().LaDate(EncodeDate(2024, 12, 31)));
  KELBdd::RafraichirTables({DataModuleBDDCompta().TablePARAMETRE()});
  CalculerRegroupements({"CA"});
  EXPECT_EQ(Lignes("SELECT REG_CODE, N FROM TMP_REGROUP", "DB_TEMP"), V{"CA|800"});
}

TEST(OutilsFormules, FourchettesAffichageEtListes) {
  const auto f = LireFourchette("-401 A:409,NC");
  EXPECT_TRUE(f.Negatif);
  EXPECT_EQ(f.De, "401 A");
  EXPECT_EQ(f.Type, tfNombreCrediteurs);
  EXPECT_THROW(LireFourchette("401_A"), EGestion);  // "_" is no letter or digit
  EXPECT_EQ(LireFourchette("°401").De, "401");
  EXPECT_EQ(LireFourchette("401,CD").A, "401");
  EXPECT_THROW(ContributionCompte(9, Currency(), Currency()), EGestion);
  TStringList liste;
  ListerRegroupementsFormule("R0[A] + R3[B] * R[C] - F0[6...]", liste);
  EXPECT_EQ(liste, (TStringList{"A", "B", "C"}));
  EXPECT_THROW(ListerRegroupementsFormule("R[A] + R[B", liste), EGestion);
  EXPECT_EQ(FormuleAffichee("R0[CA] + C1[CA] * F0[60:60zzzzzzzzzzzz,CD]"),
            "[N;CA] + [N-1;CA] * [N;60:60zzzzzzzzzzzz,CD]");
  EXPECT_THROW(FormuleAffichee("R0[CA"), EGestion);
}

KEL_INSTANCIER_MAGASINS(Generation);

}  // namespace
}  // namespace kel
