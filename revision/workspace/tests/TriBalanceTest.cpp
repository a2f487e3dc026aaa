// The order of the revision balance and its earlier-year class totals: the sort clauses (run on the dossier's
// balance statement, on the file stores), the title clicks, the totals read from the monthly archives with an
// exercise kept in francs.
#include <gtest/gtest.h>

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "revision/workspace/TriBalance.h"
#include "revision/workspace/tests/DossierBalanceTest.h"

namespace kel {
namespace {

// Compares whole strings, so the trailing space that an ascending CPT_CODE clause ends with counts
// as well.
TEST(TriBalance, ClausesOrdre) {
  struct Cas {
    const char* Champ;
    TOrdreTriBalance Ordre;
    bool Serveur;
    const char* Clause;
  };
  // On CPT_CODE, ORDRE_TIERS leads and its direction turns round on a server: ascending gives DESC
  // there and plain order on files. On other keys, ORDRE_CLASSE stays ahead of the key so that
  // classes remain grouped, and the order asked for applies to each column of a
  // semicolon-separated list. ORDRE_TIERS and ORDRE_COMPTE then only settle ties, ORDRE_COMPTE
  // staying ascending.
  for (const Cas& c : {
           Cas{"CPT_CODE", totCroissant, false, "ORDER BY ORDRE_TIERS, ORDRE_COMPTE "},
           Cas{"CPT_CODE", totDecroissant, false, "ORDER BY ORDRE_TIERS DESC, ORDRE_COMPTE DESC"},
           Cas{"CPT_CODE", totCroissant, true, "ORDER BY ORDRE_TIERS DESC, ORDRE_COMPTE "},
           Cas{"CPT_CODE", totDecroissant, true, "ORDER BY ORDRE_TIERS, ORDRE_COMPTE DESC"},
           Cas{"BAL_DEBIT_N", totCroissant, false, "ORDER BY ORDRE_CLASSE, BAL_DEBIT_N, ORDRE_TIERS, ORDRE_COMPTE"},
           Cas{"BAL_DEBIT_N", totDecroissant, true, "ORDER BY ORDRE_CLASSE, BAL_DEBIT_N DESC, ORDRE_TIERS DESC, ORDRE_COMPTE"},
           Cas{"SUPERVISE;REVISE", totDecroissant, false, "ORDER BY ORDRE_CLASSE, SUPERVISE DESC, REVISE DESC, ORDRE_TIERS, ORDRE_COMPTE"},
           // A server sorts its flags the other way round.
           Cas{"SUPERVISE_NP1;REVISE_NP1", totCroissant, true,
               "ORDER BY ORDRE_CLASSE, SUPERVISE_NP1 DESC, REVISE_NP1 DESC, ORDRE_TIERS DESC, ORDRE_COMPTE"},
           Cas{"NOTE_SUSPENS;NOTE_CPT;NOTE_TIERS", totCroissant, false,
               "ORDER BY ORDRE_CLASSE, NOTE_SUSPENS, NOTE_CPT, NOTE_TIERS, ORDRE_TIERS, ORDRE_COMPTE"},
       })
    EXPECT_EQ(ClauseOrdreTri({c.Champ, c.Ordre}, c.Serveur), c.Clause) << c.Champ << c.Ordre << c.Serveur;
}

TEST(TriBalance, ClicsSurUnTitre) {
  // One state carried through all the clicks: a click on the current key flips the order, so each
  // step depends on the one before. TitreTri drops an old marker before adding the new one: "Débit
  // N>" becomes "Débit N<", not "Débit N><".
  TTriBalance t;
  CliquerTitreTri(t, "BAL_DEBIT_N");
  EXPECT_EQ(t.Ordre, totCroissant);
  EXPECT_EQ(TitreTri("Débit N", true, t.Ordre), "Débit N>");
  CliquerTitreTri(t, "BAL_DEBIT_N");
  EXPECT_EQ(t.Ordre, totDecroissant);
  EXPECT_EQ(TitreTri("Débit N>", true, t.Ordre), "Débit N<");
  EXPECT_EQ(TitreTri("Débit N<", false, t.Ordre), "Débit N");
  CliquerTitreTri(t, "CPT_CODE");  // another key starts ascending
  EXPECT_EQ(t.Champ, "CPT_CODE");
  EXPECT_EQ(t.Ordre, totCroissant);
  EXPECT_EQ(TitreSansMarqueur(""), "");
}

class TriBalanceDossier : public TDossierBalanceTest {
protected:
  // Adds one monthly archive row with its cumulative debit and credit. Five decimals keep an
  // amount such as 655.957 whole.
  static void Archive(const char* Compte, int Mois, int Annee, double Debit, double Credit) {
    Sql(Format("INSERT INTO ARCHIVAGE (CPT_CODE, ARC_MOIS, ARC_ANNEE, ARC_DEB_CUM, ARC_CRE_CUM) VALUES (\"%s\", %d, %d, %.5f, %.5f)",
               Compte, Mois, Annee, Debit, Credit));
  }
};

TEST_P(TriBalanceDossier, LaClauseTrieLaBalance) {
  TSelectionBalance s;
  s.Cycle = "B";
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_COMPTA", RequeteBalanceTriee(s, ClauseOrdreTri({"BAL_DEBIT_N", totDecroissant}, false)));
  std::vector<std::string> comptes;
  for (q->First(); !q->Eof(); q->Next()) comptes.push_back(q->FieldByName("CPT_CODE").AsString());
  // ORDRE_CLASSE comes before the debit, so amounts descend only inside a class group, not down
  // the whole list.
  EXPECT_EQ(comptes, (std::vector<std::string>{"C001", "512000", "C003", "C002", "F001"}));
}

TEST_P(TriBalanceDossier, TotauxAnterieursDesArchives) {
  // Exercise 1 is 2023 in euros and exercise 2 is 2022 in francs; the argument of Debit and Solde
  // below picks between them.
  Parametre("PAR_DEB_EX1", Variant(VarDate{EncodeDate(2023, 1, 1)}));
  Parametre("PAR_FIN_EX1", Variant(VarDate{EncodeDate(2023, 12, 31)}));
  Parametre("PAR_MON_EX1", Variant(std::string("E")));
  Parametre("PAR_DEB_EX2", Variant(VarDate{EncodeDate(2022, 1, 1)}));
  Parametre("PAR_FIN_EX2", Variant(VarDate{EncodeDate(2022, 12, 31)}));
  Parametre("PAR_MON_EX2", Variant(std::string("F")));
  Compta().MAJParametres();
  Archive("101000", 12, 2023, 0, 500);
  Archive("101000", 11, 2023, 0, 9999);  // another month
  Archive("445660", 12, 2023, 10, 0);
  // At 6.55957 francs to the euro, 655.957 / 6.55957 = 100.
  Archive("512000", 12, 2022, 655.957, 0);  // francs: 100 euros
  Archive("411000", 12, 2023, 77, 0);       // a collective is left out
  TLstTotal t;
  TContexteTotauxAnterieurs c;
  c.Totalisation = true;
  ChargerTotauxAnterieurs(t, c);
  // Chercher gives -1 for an absent class, so the test stops here rather than read with that
  // index.
  ASSERT_GE(t.Chercher("1"), 0);
  EXPECT_EQ(t.Lire(t.Chercher("1")).Solde(1), -Currency::DepuisEntier(500));
  EXPECT_EQ(t.Lire(t.Chercher("44")).Debit(1), Currency::DepuisEntier(10));
  // An account counts under both its one-digit and two-digit class: 445660 feeds "44" and "4".
  // With the collective 411000 let in, "4" would be 87.
  EXPECT_EQ(t.Lire(t.Chercher("4")).Debit(1), Currency::DepuisEntier(10));
  EXPECT_EQ(t.Lire(t.Chercher("5")).Debit(2), Currency::DepuisEntier(100));
  EXPECT_EQ(t.Lire(t.Chercher("51")).Solde(2), Currency::DepuisEntier(100));
  EXPECT_EQ(t.Lire(t.Chercher("5")).Debit(1), Currency());
  EXPECT_EQ(t.Chercher("41"), -1);

  // One cycle: its accounts only; without the class totals, or on a collective tab of all cycles: nothing.
  c.Cycle = "A";
  // The same list is loaded again: class "4" from the previous load must be gone, as loading
  // replaces the content.
  ChargerTotauxAnterieurs(t, c);
  EXPECT_GE(t.Chercher("1"), 0);
  EXPECT_EQ(t.Chercher("4"), -1);
  c.Cycle = "*";
  c.TousCyclesAutreOnglet = true;
  ChargerTotauxAnterieurs(t, c);
  EXPECT_EQ(t.Count(), 0);
  // Put back first, so that the missing Totalisation alone explains the empty list.
  c.TousCyclesAutreOnglet = false;
  c.Totalisation = false;
  ChargerTotauxAnterieurs(t, c);
  EXPECT_EQ(t.Count(), 0);
}

// Gives the TEST_P cases their stores; the two plain TEST cases above need none.
KEL_INSTANCIER_MAGASINS(TriBalanceDossier);

}  // namespace
}  // namespace kel
