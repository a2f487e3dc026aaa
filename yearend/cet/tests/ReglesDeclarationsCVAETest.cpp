// The rules of the CVAE forms that need no dossier: the "Edition" items around 152,500, the layout of form E by
// chart and regime, the page count of the 1330-CVAE and its keys.
#include <gtest/gtest.h>

#include <string>

#include "yearend/cet/DeclarationsCVAE.h"

namespace kel {
namespace {

TEST(MenuEditionCVAE, SeuilDesDeclarations) {
  struct Cas {
    double CARef1, CARef2;
    int Colonne;
    bool Colonne1Active;
    bool Decl1330, Decl1329;
  };
  // The threshold is inclusive: 152499 opens nothing, 152500 opens the 1330. A filing column of 0
  // or 1 selects the reference tested; with -1, Colonne1Active decides between the two columns.
  const Cas cas[] = {
      {152499, 0, 0, true, false, false},
      {152500, 0, 0, true, true, true},
      {0, 152500, 1, true, true, true},
      {152500, 0, -1, true, true, false},   // no filing column: never the 1329-DEF
      {152500, 0, -1, false, false, false}, // column 1 disabled: column 2 decides
      {0, 152500, -1, false, true, false},
  };
  for (const Cas& c : cas) {
    // A new calculation for each case keeps the references of the previous one from leaking in.
    TCalculCVAE k;
    k.Colonnes[0].CARef = Currency::DepuisDouble(c.CARef1);
    k.Colonnes[1].CARef = Currency::DepuisDouble(c.CARef2);
    const TMenuEditionCVAE m = MenuEditionCVAE(k, c.Colonne, c.Colonne1Active);
    EXPECT_EQ(m.Declaration1330, c.Decl1330) << c.CARef1 << " " << c.Colonne;
    EXPECT_EQ(m.Declaration1329DEF, c.Decl1329) << c.CARef1 << " " << c.Colonne;
  }
}

TEST(ImprimeECVAE, ParPlanEtRegime) {
  struct Cas {
    const char* Plan;
    char Imposition;
    const char* Regime;
    const char* Fichier;
    bool Interaction;
  };
  // NOT depends on the taxation letter: with 'S' it follows the regime (2033E for RS, 2059E for
  // RN), with 'I' it takes N2035E even under RS. SCM has a form under RN but none under RS, and
  // BNC gets 2035E even with the unknown regime XX.
  const Cas cas[] = {
      {"BIC", 'I', "RS", "2033E-1.vre", false}, {"ASS", 'I', "RS", "2033E-1.vre", false},
      {"NOT", 'S', "RS", "2033E-1.vre", false}, {"SCM", 'I', "RS", "", false},
      {"SCM", 'I', "RN", "2059E-1.vre", false}, {"BIC", 'I', "RN", "2059E-1.vre", false},
      {"NOT", 'S', "RN", "2059E-1.vre", false}, {"NOT", 'S', "MI", "", false},
      {"BIC", 'I', "MI", "", false},            {"BNC", 'I', "XX", "2035E-1.vre", false},
      {"BNA", 'I', "", "A2035E-1.vre", true},   {"NOT", 'I', "RS", "N2035E-1.vre", true},
      {"SCI", 'I', "RN", "2072E-1.vre", false}, {"AGR", 'I', "RN", "", false},
  };
  for (const Cas& c : cas) {
    const TImprimeECVAE e = ImprimeECVAE(c.Plan, c.Imposition, c.Regime, true);
    EXPECT_EQ(e.Fichier, c.Fichier) << c.Plan << " " << c.Regime;
    EXPECT_EQ(e.Interaction, c.Interaction) << c.Plan << " " << c.Regime;
  }
  // The last argument alone turns the interaction off: the same BNA case gives true in the table
  // above.
  EXPECT_FALSE(ImprimeECVAE("BNA", 'I', "", false).Interaction);
}

TEST(Pages1330CVAE, NombreDePages) {
  // A page holds five, so the sixth opens a second page, and zero needs none.
  EXPECT_EQ(PagesMinimum1330CVAE(0), 0);
  EXPECT_EQ(PagesMinimum1330CVAE(5), 1);
  EXPECT_EQ(PagesMinimum1330CVAE(6), 2);
  struct Cas {
    const char* Reponse;
    int Minimum, Pages;
    const char* Message;
  };
  // An answer under the minimum is raised to it with a message, so "1" with minimum 2 returns 2.
  // Text that is no number, or 100, returns -1 instead. "0" passes silently when the minimum is 0.
  const Cas cas[] = {
      {"0", 0, 0, ""},
      {"3", 2, 3, ""},
      {"1", 2, 2, "Le nombre de page minimum doit être de : 2 !"},
      {"100", 1, -1, "Le nombre de page doit-être compris entre 1 et 99 !"},
      {"ab", 1, -1, "Le nombre de page est incorrect !"},
      {"", 1, -1, "Le nombre de page est incorrect !"},
  };
  for (const Cas& c : cas) {
    std::string m;
    EXPECT_EQ(NombrePages1330CVAE(c.Reponse, c.Minimum, m), c.Pages) << c.Reponse;
    EXPECT_EQ(m, c.Message) << c.Reponse;
  }
  EXPECT_EQ(Prefixe1330CVAE(12), "CVAE°012");
  // The part up to the semicolon is dropped and '#' becomes '°' with the three-digit page number.
  EXPECT_EQ(Cle1330CVAE("TEXTE;CVAE#_NIC1", 1), "CVAE°001_NIC1");
  EXPECT_EQ(Cle1330CVAE("N;TOTAL#", 2), "TOTAL°002");
}

}  // namespace
}  // namespace kel
