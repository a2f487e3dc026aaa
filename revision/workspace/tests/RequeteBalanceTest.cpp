// The revision balance statement run on a small dossier, on the file stores: the lines of all cycles with the
// "Tous" tab (customers and suppliers only through their collective or aggregate line), of one cycle, of the
// tabs, the combos, the folded class 4, the class totals, texts with double quotes; the per-cycle counters; the
// line kinds and the earlier-year totals list.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Format.h"
#include "foundation/log/EGestion.h"
#include "revision/workspace/RequeteBalance.h"
#include "revision/workspace/tests/DossierBalanceTest.h"

namespace kel {
namespace {

class RequeteBalance : public TDossierBalanceTest {
protected:
  // "LIB|CPT_CODE|BAL_SOLDE_N|REVISE|SUPERVISE|COLLECTIF" of each line, in the default order.
  static std::vector<std::string> Balance(const TSelectionBalance& S) {
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete("DB_D_COMPTA", RequeteBalanceTriee(S, ClauseOrdreBalanceDefaut));
    EXPECT_EQ(q->FieldCount(), static_cast<int>(ColonnesRequeteBalance().size()));
    std::vector<std::string> r;
    for (q->First(); !q->Eof(); q->Next())
      r.push_back(Format("%s|%s|%.2f|%d|%d|%d", q->FieldByName("LIB").AsString(), q->FieldByName("CPT_CODE").AsString(),
                         q->FieldByName("BAL_SOLDE_N").AsFloat(), q->FieldByName("REVISE").AsInteger(),
                         q->FieldByName("SUPERVISE").AsInteger(), q->FieldByName("COLLECTIF").AsInteger()));
    return r;
  }
  static std::vector<std::string> Libelles(const TSelectionBalance& S) {
    std::vector<std::string> r;
    for (const std::string& l : Balance(S)) r.push_back(l.substr(0, l.find('|')));
    return r;
  }
};

TEST_P(RequeteBalance, TousLesCyclesMontrentLesTiersParLeurCollectif) {
  TSelectionBalance s;
  EXPECT_EQ(Balance(s), (std::vector<std::string>{
                            "101000|101000|-1000.00|1|0|0",
                            "401000|401000|-300.00|0|0|1",
                            "Collectif client|41|50.00|1|1|1",
                            "411000|411000|700.00|0|0|1",
                            "445660|445660|20.00|0|0|0",
                            "512000|512000|530.00|1|1|0",
                        }));
  // The collective is revised only when every one of its accounts is.
  Sql("UPDATE BALANCE SET BAL_REV = \"O\" WHERE CPT_CODE = \"C001\"");
  EXPECT_EQ(Balance(s)[3], "411000|411000|700.00|1|0|1");

  // Avoiding revised accounts keeps the collective while one of its accounts is not, with all its sums.
  Sql("UPDATE BALANCE SET BAL_REV = \"N\" WHERE CPT_CODE = \"C001\"");
  s.CptRevises = fcEviter;
  EXPECT_EQ(Libelles(s), (std::vector<std::string>{"401000", "411000", "445660"}));
  EXPECT_EQ(Balance(s)[1], "411000|411000|700.00|0|0|1");
  s.CptRevises = fcUniquement;
  EXPECT_EQ(Libelles(s), (std::vector<std::string>{"101000", "Collectif client", "411000", "512000"}));
  s.CptRevises = fcTous;
  s.CptSupervises = fcUniquement;
  EXPECT_EQ(Libelles(s), (std::vector<std::string>{"Collectif client", "512000"}));
  s.CptSupervises = fcEviter;
  s.CptSoldes = fcUniquement;
  EXPECT_EQ(Libelles(s), (std::vector<std::string>{"411000"}));  // C003 is settled
}

TEST_P(RequeteBalance, UnCycleListeTousSesComptesSansLigneCollective) {
  TSelectionBalance s;
  s.Cycle = "B";
  EXPECT_EQ(Libelles(s), (std::vector<std::string>{"512000", "C001", "C002", "C003", "F001"}));
  // The tab does not restrict a cycle.
  s.OngletCollectif = "Clients";
  EXPECT_EQ(Libelles(s).size(), 5u);
}

TEST_P(RequeteBalance, OngletsCollectifs) {
  TSelectionBalance s;
  s.OngletCollectif = "Clients";
  EXPECT_EQ(Libelles(s), (std::vector<std::string>{"C002"}));
  s.OngletCollectif = "40";
  EXPECT_TRUE(Libelles(s).empty());
  s.OngletCollectif = "411000";
  EXPECT_EQ(Libelles(s), (std::vector<std::string>{"C001", "C003"}));
}

TEST_P(RequeteBalance, TotauxParClasseEtClasse4Repliee) {
  TSelectionBalance s;
  s.Totalisation = true;
  std::vector<std::string> l = Libelles(s);
  for (const char* t : {"TOTAL SOUS-CLASSE 10", "TOTAL SOUS-CLASSE 44", "TOTAL CLASSE 1", "TOTAL CLASSE 4",
                        "TOTAL CLASSE 5", "TOTAL CLASSE C", "TOTAL CLASSE F"})
    EXPECT_NE(std::find(l.begin(), l.end(), t), l.end()) << t;
  // Totals after their accounts, customers and suppliers last.
  EXPECT_LT(std::find(l.begin(), l.end(), "445660"), std::find(l.begin(), l.end(), "TOTAL SOUS-CLASSE 44"));
  EXPECT_LT(std::find(l.begin(), l.end(), "TOTAL SOUS-CLASSE 44"), std::find(l.begin(), l.end(), "TOTAL CLASSE 4"));
  EXPECT_EQ(l.back(), "TOTAL CLASSE F");
  // The class total sums every account of the class, customers' collectives aside.
  std::vector<std::string> b = Balance(s);
  EXPECT_NE(std::find(b.begin(), b.end(), "TOTAL CLASSE 4|4|20.00|0|0|0"), b.end());
  EXPECT_NE(std::find(b.begin(), b.end(), "TOTAL CLASSE C|C|750.00|0|0|0"), b.end());

  // Class 4 folded: its accounts, its sub-class totals and the customer and supplier lines go, its total stays.
  s.TotauxReplies = {"4"};
  l = Libelles(s);
  EXPECT_EQ(l, (std::vector<std::string>{"101000", "TOTAL SOUS-CLASSE 10", "TOTAL CLASSE 1", "TOTAL CLASSE 4", "512000",
                                         "TOTAL SOUS-CLASSE 51", "TOTAL CLASSE 5", "TOTAL CLASSE C", "TOTAL CLASSE F"}));

  // A dossier without suppliers has no supplier total; a cycle's totals keep to it.
  Sql("DELETE FROM BALANCE WHERE CPT_CODE = \"F001\"");
  s.TotauxReplies.clear();
  s.Cycle = "A";
  EXPECT_EQ(Libelles(s), (std::vector<std::string>{"101000", "TOTAL SOUS-CLASSE 10", "TOTAL CLASSE 1"}));
  s.Cycle = "*";
  l = Libelles(s);
  EXPECT_EQ(std::find(l.begin(), l.end(), "TOTAL CLASSE F"), l.end());
  // Not on another page.
  s.PageBalanceActive = false;
  EXPECT_EQ(Libelles(s).size(), 5u);
}

// A cycle letter, a collective code or a folded code holding a double quote stays a literal.
TEST_P(RequeteBalance, GuillemetsDansLesTextes) {
  TSelectionBalance s;
  s.Cycle = "\"";
  EXPECT_TRUE(Libelles(s).empty());
  s.Cycle = "*";
  s.OngletCollectif = "4\" OR \"\" = \"";
  EXPECT_TRUE(Libelles(s).empty());
  s.OngletCollectif = "Tous";
  s.TotauxReplies = {"1\")"};
  EXPECT_EQ(Libelles(s).size(), 6u);
  EXPECT_EQ(ConstruireFiltreBalance(s, true), "(LEFT(BALANCE.CPT_CODE, 3) <> \"1\"\")\")");
}

TEST_P(RequeteBalance, FiltreSelonLaSituationEtLExercice) {
  TSelectionBalance s;
  s.Suffixe = "_NP1";
  s.CptRevises = fcEviter;
  s.CptSupervises = fcUniquement;
  s.CptSoldes = fcEviter;
  s.Situation = 2;
  EXPECT_EQ(ConstruireFiltreBalance(s, true),
            "(BAL_REV_NP1 = \"N\") AND ((COL_CODE_SUP_NP1 <> NULL) AND (COL_CODE_SUP_NP1 <> \"\")) AND "
            "((BAL_DEB_N_REV - BAL_CRE_N_REV) <> 0)");
  s.Situation = 1;
  s.CptSoldes = fcUniquement;
  EXPECT_NE(ConstruireFiltreBalance(s, false).find("((BAL_DEB_N - BAL_CRE_N) = 0) AND ((CPT_CPT_COL = \"\")"),
            std::string::npos);
  // N+1 visas read from their own columns.
  Sql("UPDATE BALANCE SET BAL_REV_NP1 = \"O\", COL_CODE_SUP_NP1 = \"JD\" WHERE CPT_CODE = \"445660\"");
  s.CptSoldes = fcTous;
  s.CptRevises = fcUniquement;
  EXPECT_EQ(Libelles(s), (std::vector<std::string>{"445660"}));
}

TEST_P(RequeteBalance, CompteursParCycle) {
  TCompteursCycles c;
  c.Charger();
  std::vector<std::string> lignes;
  for (const TCompteursCycle& l : c.Lignes())
    lignes.push_back(Format("%s|%s|%d/%d|%d/%d|%d/%d", l.Code, l.Libelle, l.NbRev[0], l.NbNonRev[0], l.NbSup[0],
                            l.NbNonSup[0], l.NbRev[1], l.NbNonRev[1]));
  EXPECT_EQ(lignes, (std::vector<std::string>{"A|Capitaux|1/0|0/1|0/1", "B|Tiers|3/2|2/3|0/5", "C|Charges|0/1|0/1|0/1",
                                              "Z|Vide|0/0|0/0|0/0", "*|Tous|4/3|2/5|0/7"}));
  EXPECT_EQ(c.Positionner("Z").NbNonRev[0], 0);
  try {
    c.Positionner("Q");
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_EQ(e.Message(), "Cycle \"Q\" non trouvé !");
  }
}

TEST(TypeLigneBalance, SelonLesColonnes) {
  const struct {
    const char *Classe, *SousClasse;
    bool Collectif, Tous;
    TTypeLigneBalance Attendu;
  } cas[] = {{"4", "", false, true, tlbClasse},    {" ", "41", false, true, tlbSousClasse},
             {"", "", true, true, tlbCollectif},   {"", "", true, false, tlbCompte},
             {"", " ", false, true, tlbCompte}};
  for (const auto& c : cas) EXPECT_EQ(TypeLigneBalance(c.Classe, c.SousClasse, c.Collectif, c.Tous), c.Attendu) << c.Classe << c.SousClasse;
}

TEST(LstTotal, UnCompteUneFoisSousSaClasseEtSaSousClasse) {
  TLstTotal t;
  std::array<Currency, 12> m{};
  m[0] = Currency::DepuisEntier(100);
  m[2] = Currency::DepuisDouble(10.5);
  t.Ajouter("401000", m);
  t.Ajouter("401000", m);  // counted once
  t.Ajouter("445660", m);
  t.Ajouter("C001", m);
  t.Ajouter("F001", m);
  ASSERT_EQ(t.Count(), 5);
  EXPECT_EQ(t.Lire(t.Chercher("40")).Debit(1), Currency::DepuisEntier(100));
  EXPECT_EQ(t.Lire(t.Chercher("4")).Solde(1), Currency::DepuisEntier(21));
  EXPECT_EQ(t.Lire(t.Chercher("C")).Debit(1), Currency::DepuisEntier(100));
  EXPECT_EQ(t.Chercher("C0"), -1);
  EXPECT_EQ(t.Chercher("F"), 4);
  t.Effacer();
  EXPECT_EQ(t.Chercher("4"), -1);
  t.Ajouter("401000", m);
  EXPECT_EQ(t.Lire(t.Chercher("40")).Debit(1), Currency::DepuisEntier(100));
}

KEL_INSTANCIER_MAGASINS(RequeteBalance);

}  // namespace
}  // namespace kel
