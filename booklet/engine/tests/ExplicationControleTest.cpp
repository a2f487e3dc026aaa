// What the control windows and their print show: the value of a grouping token, an expression cleaned and
// split into its two sides (the explanation's rule and the print's), the list's lines (blocking, anomaly,
// held, the unvalidated-entries line, a code no table holds), one control explained over "TMP_REGROUP" and
// the print's rows (a statement filter, a code no table holds).
#include "booklet/engine/U_ExplicationControle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "booklet/engine/tests/PlaquetteTest.h"
#include "foundation/log/U_KELException.h"

namespace kel {
namespace {

const TValeursRegroup Valeurs = {{"CA", {500, 400, 300, 200, 100}}, {"RES", {50, 40, 0, 0, 0}}};

TEST(ExplicationControle, JetonsDesRegroupements) {
  const struct {
    const char* Jeton;
    double Attendu;
  } cas[] = {{"R[CA]", 500}, {"R0[CA]", 500}, {"R1[CA]", 400}, {"R3[CA]", 200},
             {"R4[CA]", 100}, {"R5[CA]", 0},   {"R[ABSENT]", 0}, {"R2[ABSENT]", 0}};
  for (const auto& c : cas) EXPECT_EQ(ValeurJetonControle(c.Jeton, Valeurs), c.Attendu) << c.Jeton;
  EXPECT_THROW(ValeurJetonControle("RX[CA]", Valeurs), EConvertError);
}

TEST(ExplicationControle, NettoyageEtDecoupage) {
  EXPECT_EQ(NettoyerExpressionControle("@IS *(R[CA] - R1[CA]) <> @FILLE*R[RES]"), "R[CA] - R1[CA] <> R[RES]");
  const struct {
    const char* Nettoyee;
    bool Decoupee;
    const char *Signe, *Gauche, *Droite;
  } explication[] = {
      {"R1[CA] <> R1[RES]", true, "<>", "R1[CA] ", " R1[RES]"},
      {"R[CA] > 10", true, ">", "R[CA] ", " 10"},
      // "<" twice: the next sign found once is taken, here none.
      {"R[CA] < R[RES] < 3", false, "", "", ""},
      {"R[CA] = R[RES] + @XX", false, "", "", ""},
  };
  for (const auto& c : explication) {
    const TCotesControle cotes = DecouperExplication(c.Nettoyee);
    EXPECT_EQ(cotes.Decoupee, c.Decoupee) << c.Nettoyee;
    EXPECT_EQ(cotes.Signe, c.Signe) << c.Nettoyee;
    EXPECT_EQ(cotes.Gauche, c.Gauche) << c.Nettoyee;
    EXPECT_EQ(cotes.Droite, c.Droite) << c.Nettoyee;
  }
  // The print: blanks out, the first sign present, an unmatched outer bracket dropped.
  TCotesControle e = DecouperEdition("(R[CA] - 1 < R[RES])");
  EXPECT_EQ(e.Signe, "<");
  EXPECT_EQ(e.Gauche, "R[CA]-1");
  EXPECT_EQ(e.Droite, "R[RES]");
  e = DecouperEdition("R[CA] < R[RES] < 3");
  EXPECT_EQ(e.Gauche, "R[CA]");
  EXPECT_EQ(e.Droite, "R[RES]<3");

  TMontantsControle m = EvaluerCotes(DecouperExplication("R1[CA] <> R1[RES]"), Valeurs);
  EXPECT_EQ(m.Signe, "<>");
  EXPECT_EQ(m.Gauche, 400);
  EXPECT_EQ(m.Droite, 40);
  EXPECT_EQ(m.Ecart, 360);
  m = EvaluerCotes(DecouperExplication("R[CA] / 3 = R[RES]"), Valeurs);
  EXPECT_EQ(m.Gauche, 166.6667);
  // An "@" left: nothing valued.
  m = EvaluerCotes(DecouperExplication("@XX[1] = R[CA]"), Valeurs);
  EXPECT_EQ(m.Gauche, 0);
  EXPECT_EQ(m.Droite, 0);
  EXPECT_EQ(m.Ecart, 0);
}

class ExplicationControle : public TPlaquetteTest {
protected:
  // Written to "TMP_REGROUP" as a booklet run leaves it.
  static void Calculer() {
    TGenerationES g;
    CalculerCAEtRES(g, "TMP_REGROUP");
  }
};

TEST_P(ExplicationControle, LignesDeLaListe) {
  Controle("A", "R[CA] > 0", "Chiffre\r\nd'affaires", true);
  Controle("B", "R[RES] < 0", "Résultat");
  Controle("ECRNONVAL", "0", "Ecritures non validées", false, true);
  const std::vector<TLigneListeControle> l = LignesListeControles({"A;1", "B;0", "Z;1"}, true);
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[0].Texte, "*** BLOQUANT *** Chiffre d'affaires");
  EXPECT_TRUE(l[0].Bloquant);
  EXPECT_EQ(l[1].Texte, "*** OK *** Résultat");
  EXPECT_FALSE(l[1].Bloquant);
  EXPECT_EQ(l[2].Texte, "*** ANOMALIE *** Aucun contrôle ne correspond à ce code !");
  EXPECT_EQ(l[3].Code, "ECRNONVAL");
  EXPECT_EQ(l[3].Texte, "*** ANOMALIE *** Ecritures non validées");
  EXPECT_FALSE(l[3].Explicable);
  EXPECT_TRUE(l[2].Explicable);
  // Without unvalidated entries the list ends with its own last control.
  EXPECT_EQ(LignesListeControles({"A;1"}, false).size(), 1u);
  EXPECT_TRUE(LignesListeControles({"A;1"}, false)[0].Explicable);
}

TEST_P(ExplicationControle, ExplicationSurLesRegroupementsCalcules) {
  Calculer();
  Controle("C1", "(R1[CA] <> R1[RES]) + 0*R[ABSENT]", "Message C1", true);
  Controle("C1", "R1[CA] <> R1[RES]", "Message du cabinet", false, true);
  const TValeursRegroup v = LireValeursRegroup();
  ASSERT_EQ(v.count("CA"), 1u);
  EXPECT_EQ(v.at("CA")[1], 400);
  const TExplicationControle x =
      ExpliquerControle("C1", v, {{"2050.vre", "Bilan actif"}, {"2051.vre", "Bilan passif"}},
                        {{"C1", {"2050.vre", "2052.vre"}}});
  // The firm's control.
  EXPECT_EQ(x.Message, "Message du cabinet");
  EXPECT_FALSE(x.Bloquant);
  EXPECT_EQ(x.Etats, TStringList{"Bilan actif"});
  ASSERT_EQ(x.Regroupements.size(), 2u);
  EXPECT_EQ(x.Regroupements[0].first, "CA");
  EXPECT_EQ(x.Regroupements[1].first, "RES");
  EXPECT_EQ(x.Regroupements[1].second[1], 40);
  EXPECT_EQ(x.Montants.Signe, "<>");
  EXPECT_EQ(x.Montants.Gauche, 400);
  EXPECT_EQ(x.Montants.Droite, 40);
  EXPECT_EQ(x.Montants.Ecart, 360);
  try {
    ExpliquerControle("ZZ", v, {}, {});
    FAIL();
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "Aucun contrôle ne correspond à ce code !");
  }
}

TEST_P(ExplicationControle, LignesDeLEdition) {
  Controle("A", "R[CA] = R[RES]", "Message A", true);
  Controle("B", "(R[CA] > 1000)", "Message B");
  Controle("C", "@IS*R[CA] < 1", "Message C");
  const std::map<std::string, std::string> infos = {{"2050.vre", "Bilan"}, {"2052.vre", "Compte de résultat"}};
  const std::map<std::string, TStringList> vre = {{"A", {"2050.vre", "2052.vre"}}, {"B", {"2052.vre"}}};
  std::vector<TLigneEditionControle> l = LignesEditionControles({"A;1", "B;0", "C;1"}, "", infos, vre, Valeurs);
  ASSERT_EQ(l.size(), 3u);
  EXPECT_TRUE(l[0].Anomalie);
  EXPECT_TRUE(l[0].Bloquant);
  EXPECT_EQ(l[0].Libelle, "Message A\r\nListe des états pris en compte dans le contrôle :\r\nBilan\r\nCompte de résultat");
  EXPECT_EQ(l[0].Montants.Ecart, 450);
  EXPECT_EQ(l[1].Montants.Signe, ">");
  EXPECT_EQ(l[1].Montants.Gauche, 500);
  // A control that reads no statement: its message alone.
  EXPECT_EQ(l[2].Libelle, "Message C\r\n");
  EXPECT_EQ(l[2].Montants.Gauche, 500);
  // With a statement filter, only the controls that read it; one absent from the dictionary never.
  l = LignesEditionControles({"A;1", "B;0", "C;1"}, "2050.vre", infos, vre, Valeurs);
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].Code, "A");
  EXPECT_EQ(l[0].Libelle, "Message A\r\n");
  EXPECT_THROW(LignesEditionControles({"ZZ;1"}, "", infos, vre, Valeurs), EGestion);

}

KEL_INSTANCIER_MAGASINS(ExplicationControle);

}  // namespace
}  // namespace kel
