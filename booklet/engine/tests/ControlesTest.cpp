// The booklet controls over the groupings of a run: failed, counted and blocking controls, a firm's control
// replacing the delivered one, controls on groupings the run did not compute left out, repeated forms the
// dossier does not use read as 0, the layouts each control concerns (a grouping met again later in the input
// joining its list), and the syntax error that ends the run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "booklet/engine/U_Controles.h"
#include "booklet/engine/tests/PlaquetteTest.h"

namespace kel {
namespace {

using V = std::vector<std::string>;

class Controles : public TPlaquetteTest {
protected:
  static void Controle(const std::string& Code, const std::string& Expression, bool Bloquant = false,
                       bool Perso = false) {
    TPlaquetteTest::Controle(Code, Expression, "Message " + Code, Bloquant, Perso);
  }
  // CA is 500 in N and 400 in N-1, RES 50 in N.
  void Calculer(TGenerationES& G) {
    Regroupement("CA", "-F[70...]");
    Regroupement("RES", "F[-6:7zzzzzzzzzzzz]");
    PreparerSansBalance(G, 2);
    Solde(G, "706", 0, 0, 500);
    Solde(G, "706", 1, 0, 400);
    Solde(G, "601", 0, 450, 0);
    G.FListeRegroup = {"CA", "RES"};
    G.Executer();
  }
};

TEST_P(Controles, EchecsComptesEtEtatsConcernes) {
  TGenerationES g;
  Calculer(g);
  Controle("C1", "R[CA] - R0[CA]");
  Controle("C2", "R[CA] - 499");
  Controle("C3", "R1[CA] / 200");        // 2: counted, not failed
  Controle("C4", "R[RES] - 51");         // -1: counted, not failed
  Controle("C5", "R[ABSENT] + 1");       // a grouping the run did not compute: left out
  Controle("C6", "R[X°004] + 1");        // a repeated form the dossier does not use: 0
  Controle("C7", "R1[CA] - 399", true);  // blocking
  Controle("C8", "@IS + 1");             // the dossier is subject to corporate tax: 2
  Controle("C1", "R[RES] / 50", false, true);  // the firm's control replaces the delivered one
  Controle("P9", "0", false, true);
  const TStringList entrees = {"CA;2050.vre;Bilan", "CA;2051.vre;Compte", "RES;2052.vre;Résultat",
                               "CA;2053.vre;Annexe", "CA;2050.vre;Bilan bis"};
  TTraitementControles t;
  t.RegroupDejaCalc = &g.FRegroupCalc;
  t.ListeRegroupDesVre = &entrees;
  t.FMillesime = 2024;
  t.Executer();
  EXPECT_EQ(t.FNbControles, 8);
  EXPECT_EQ(t.FNbAnomalies, 3);
  EXPECT_EQ(t.FNbBloquants, 1);
  EXPECT_EQ(t.FControlesFaux, (V{"C1;1", "C2;1", "C6;1", "C7;1"}));
  EXPECT_EQ(t.FDictionaryVreDesControles["C1"], (V{"2052.vre"}));
  EXPECT_EQ(t.FDictionaryVreDesControles["C2"], (V{"2050.vre", "2051.vre", "2053.vre"}));
  EXPECT_EQ(t.FDictionaryVreDesControles["C6"], V{});
  EXPECT_EQ(t.FListeVreAvecControle, (V{"2052.vre", "2050.vre", "2051.vre", "2053.vre"}));
  EXPECT_EQ(t.FDictionaryInfosVre["2050.vre"], "Bilan");

  // Every evaluated control listed, each once; the same run again gives the same counts.
  t.AfficherTousLesCtrls = true;
  t.Executer();
  EXPECT_EQ(t.FNbControles, 8);
  EXPECT_EQ(t.FControlesFaux, (V{"C1;1", "P9;0", "C2;1", "C3;2", "C4;-1", "C6;1", "C7;1", "C8;2"}));
}

TEST_P(Controles, ErreurDeSyntaxeArreteLesControles) {
  TGenerationES g;
  Calculer(g);
  Controle("A1", "R[CA] - 499");
  Controle("B1", "R[CA] + INCONNU");
  Controle("C1", "R[CA] - 499");
  TTraitementControles t;
  t.RegroupDejaCalc = &g.FRegroupCalc;
  try {
    t.Executer();
    ADD_FAILURE();
  } catch (const ESyntaxeControle& e) {
    EXPECT_STREQ(e.what(), "Erreur de syntaxe dans le contrôle \"B1\" (R[CA] + INCONNU) !");
  }
  EXPECT_EQ(t.FNbControles, 1);
  EXPECT_EQ(t.FControlesFaux, V{"A1;1"});
}

KEL_INSTANCIER_MAGASINS(Controles);

}  // namespace
}  // namespace kel
