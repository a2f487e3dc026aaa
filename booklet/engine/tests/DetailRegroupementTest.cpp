// The grouping windows' rules: the variation percentage, a repeated grouping's title, when totals are shown,
// which account a ledger may open; the tree's period, node texts, a formula expanded down to its ranges (a
// grouping that reaches itself stopped at the limit), the signed ranges of a period and their values.
#include "booklet/engine/U_DetailRegroupement.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "booklet/engine/tests/PlaquetteTest.h"
#include "foundation/evaluator/TEvaluateur.h"

namespace kel {
namespace {

TEST(DetailRegroupement, VariationTitreEtTotaux) {
  EXPECT_EQ(PourcentageVariation(150, 100), 50);
  EXPECT_EQ(PourcentageVariation(150, 0), 0);
  EXPECT_EQ(PourcentageVariation(100, 300), -66.6667);
  EXPECT_EQ(CodeEntreeDetail("2;;BILAN"), "BILAN");
  bool arbre = false;
  EXPECT_EQ(TitreRegroupement("X°003", arbre), "X#3");
  EXPECT_FALSE(arbre);
  EXPECT_EQ(TitreRegroupement("X°012 bis", arbre), "X#2 bis");
  EXPECT_EQ(TitreRegroupement("BILAN", arbre), "BILAN");
  EXPECT_TRUE(arbre);
  EXPECT_EQ(CodeArbreDepuisTitre("  CA (CA_STAT) "), "CA");
  EXPECT_EQ(CodeArbreDepuisTitre(" CA "), "CA");
  const struct {
    const char* Formule;
    bool Totaux;
  } cas[] = {{"F[70...]+R[CA]", true}, {"F[70...] - R[CA]", false}, {"R[CA] -F[60...]", false},
             {"-F[70...]", false},     {"F[7...]-1", true}};
  for (const auto& c : cas) EXPECT_EQ(TotauxSignificatifs(c.Formule), c.Totaux) << c.Formule;
}

TEST(DetailRegroupement, PeriodesEtNoeuds) {
  const std::map<std::string, int> periodes = {{"N", 0}, {"N-1", 1}, {"N-2", 2}, {"N-4", 4},
                                               {"N-5", -1}, {"-1", -1}, {"", -1}};
  for (const auto& [texte, periode] : periodes) EXPECT_EQ(PeriodeChoisie(texte), periode) << texte;
  EXPECT_EQ(TexteNoeudRegroupement("Chiffre d'affaires", "CA_NET"), "Chiffre d'affaires [ca_net]");
  EXPECT_EQ(CodeNoeudRegroupement("Chiffre [d'affaires] [ca_net]"), "ca_net");
  EXPECT_EQ(CodeNoeudRegroupement("sans code"), "");
  EXPECT_EQ(CodeRechercheRegroupement("+ca-net"), "CANET");
}

// Groupings by code, as a table would give them.
TLireRegroupement Lecture(std::map<std::string, std::string> Formules) {
  return [F = std::move(Formules)](const std::string& Code) {
    TRegroupementLu r;
    if (const auto it = F.find(Code); it != F.end()) r = {true, Code, it->second};
    return r;
  };
}

TEST(DetailRegroupement, DepliageDesFormules) {
  TDeplieurFormule d(Lecture({{"CA", "F[706]+R1[PROD]"}, {"PROD", "F[701...]\r\n-F[709]"}, {"EFF", ""}}));
  int etapes = 0;
  d.SurEtape = [&etapes](const std::string& Texte) {
    ++etapes;
    EXPECT_EQ(Texte.rfind("Traitement du regroupement en cours, dépliage n° ", 0), 0u);
  };
  EXPECT_EQ(d.Deplier("R[CA]+R[EFF]-R[ABSENT]"), "F[706]+F[701...]-F[709]+EXTRA-EFF-");
  EXPECT_EQ(etapes, d.Profondeur);
  EXPECT_FALSE(d.LimiteAtteinte);
  // An extra-accounting value's own formula, "[" + code + "]".
  TDeplieurFormule extra(Lecture({{"EFF", ""}}));
  EXPECT_EQ(extra.Deplier("[EFF]"), "EXTRA-EFF");

  EXPECT_EQ(TexteDetailDeplie("F[706] + F[701...] -F[709]"), "F[706]\r\n+F[701...]\r\n-F[709]");

  // Through another grouping back to itself: stopped at the limit, nothing shown.
  TDeplieurFormule boucle(Lecture({{"A", "R[B]+F[1]"}, {"B", "R[A]"}}));
  EXPECT_EQ(boucle.Deplier("R[A]"), "");
  EXPECT_TRUE(boucle.LimiteAtteinte);
  EXPECT_EQ(boucle.Profondeur, TDeplieurFormule::LimiteDepliages);
}

TEST(DetailRegroupement, FourchettesSigneesEtValeurs) {
  EXPECT_EQ(FourchettesSignees("F[706...] - F[601]", 1), (TStringList{"+F1[706zzzzzzzzzzzz]", "-F1[601]"}));
  EXPECT_EQ(FourchettesSignees("", 2), TStringList{});
  // A range not preceded by a sign is not listed.
  EXPECT_EQ(FourchettesSignees("2*F[706]+F[601]", 0), TStringList{"+F0[601]"});
  TEvaluateur e;
  e.SurErreurConversion = [](const std::string& Jeton) -> double {
    // The evaluator hands its tokens in upper case.
    if (Jeton == "F1[706ZZZZZZZZZZZZ]") return 1234.567;
    if (Jeton == "F1[601]") return 450;
    throw EZeroDivide("Division par zéro !");
  };
  EXPECT_EQ(TexteValorisation({"+F1[706zzzzzzzzzzzz]", "-F1[601]", "+F1[999]"}, e),
            "+(1234,57)\r\n-(450)\r\n+(0)\r\n");
}

class DetailRegroupementCompte : public TPlaquetteTest {};

TEST_P(DetailRegroupementCompte, CompteDuGrandLivre) {
  std::string message;
  EXPECT_EQ(CompteDetail("", true, message), TCompteDetail::Aucun);
  EXPECT_EQ(message, "Aucun compte à visualiser !");
  EXPECT_EQ(CompteDetail("0TEMP", false, message), TCompteDetail::Temporaire);
  EXPECT_EQ(message, "Ce compte est créé temporairement : il ne peut pas être détaillé !");
  EXPECT_EQ(CompteDetail("999999", false, message), TCompteDetail::Inconnu);
  EXPECT_EQ(message, "Compte \"999999\" non trouvé !");
  // An account created after the table was read (as the ledger or an entry form may).
  for (const char* valeurs : {"'706000', 'Ventes', FALSE", "'411', 'Clients', TRUE"})
    Sql(std::string("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (") + valeurs + ")");
  EXPECT_EQ(CompteDetail("706000", false, message), TCompteDetail::Compte);
  EXPECT_EQ(message, "");
  EXPECT_EQ(CompteDetail("411", false, message), TCompteDetail::Collectif);
}

KEL_INSTANCIER_MAGASINS(DetailRegroupementCompte);

}  // namespace
}  // namespace kel
