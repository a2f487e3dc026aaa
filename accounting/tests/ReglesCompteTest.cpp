// The account window's rules without a window: default letterable flag, collectives, the VAT columns that
// apply to an account, the tab and box rules, the roots of posts; the reference root's label on a real
// dossier; the chart list's ranges, balances, variations and totals.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "accounting/PlanComptableListe.h"
#include "accounting/ReglesCompte.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Format.h"
#include "foundation/log/EGestion.h"

using namespace kel;

namespace {

// The third digit matters: "411" is letterable while the bare "41" is not, and an empty code gives
// "N" instead of failing.
TEST(ReglesCompte, LettrableParDefaut) {
  for (const auto& [code, attendu] : std::vector<std::pair<std::string, std::string>>{
           {"CDUPONT", "O"}, {"FMARTIN", "O"}, {"4010000", "O"}, {"411", "O"}, {"41", "N"}, {"6011", "N"}, {"", "N"}})
    EXPECT_EQ(LettrableParDefaut(code), attendu) << code;
}

// The collective arrives as one text, its code alone or its code followed by its label. The two
// rules part on the last two rows only: no collective at all, and the bare "41", are both accepted
// on an account yet never proposed for it.
TEST(ReglesCompte, CollectifCompatibleEtPropose) {
  // Compte, collectif, compatible, offered by the chooser.
  for (const auto& [compte, collectif, compatible, propose] : std::vector<std::tuple<std::string, std::string, bool, bool>>{
           {"CDUPONT", "41 Clients", true, true},
           {"CDUPONT", "40 Fournisseurs", false, false},
           {"FMARTIN", "40 Fournisseurs", true, true},
           {"FMARTIN", "41 Clients", false, false},
           {"5121", "512 Banques", true, true},
           {"5121", "51", true, true},
           {"5121", "411 Clients", false, false},
           {"5121", "41 Clients", false, false},
           {"5121", "", true, false},
           {"CDUPONT", "41", true, false},  // the bare code fits a customer but is never offered
       }) {
    // In each row of the table an offered collective is also a compatible one, so a change that
    // offers an incompatible one breaks this pairing.
    EXPECT_EQ(CollectifCompatible(compte, collectif), compatible) << compte << " / " << collectif;
    EXPECT_EQ(CollectifPropose(compte, collectif), propose) << compte << " / " << collectif;
  }
}

TEST(ReglesCompte, ColonnesTVABloquees) {
  // The position of each text gives its role: tax-inclusive roots, then investment roots, then
  // franchise roots. A text may hold several roots separated by ";".
  const TRacinesTVA racines{"445;4457", "6068", "6071"};
  // The locked columns of each account among 2, 4, 5, 6, 7, 8.
  const std::vector<int> colonnes = {ctvaCompteHT, ctvaCodeTVA, ctvaAutoliquidation, ctvaTypeTVA, ctvaCA3, ctvaCA12};
  // Each digit answers for the column at the same position in the list above, 1 meaning locked.
  // For "607000" without reverse charge, "100011" locks ctvaCompteHT, ctvaCA3 and ctvaCA12 and
  // leaves the three columns between them open. Reordering that list changes the meaning of all
  // these texts.
  for (const auto& [code, intra, attendu] : std::vector<std::tuple<std::string, bool, std::string>>{
           {"607000", false, "100011"},   // a general class-6 account: no excluding-VAT account, no boxes
           {"607000", true, "100000"},    // reverse charge: the boxes apply
           {"606800", false, "100000"},   // an investment root
           {"FDUPONT", false, "010011"},  // a supplier: excluding-VAT account, no VAT code
           {"445660", false, "011111"},   // tax inclusive
           {"607100", false, "100000"},   // purchases under franchise: boxes always
           {"706000", false, "100000"},   // income
       }) {
    std::string r;
    for (int c : colonnes) r += ColonneTVACompteBloquee(c, code, intra, racines) ? "1" : "0";
    EXPECT_EQ(r, attendu) << code << (intra ? " autoliquidé" : "");
  }
  // A franchise root shows the boxes even on a tax-inclusive account.
  EXPECT_FALSE(ColonneTVACompteBloquee(ctvaCA3, "445660", false, TRacinesTVA{"445", "", "4456"}));
  EXPECT_TRUE(ColonneTVACompteBloquee(ctvaCode, "607000", false, racines));
  // An unhandled column must throw, not answer locked or open: one the function does not manage,
  // one past the last, and a negative one. The cast gives the braced list a single element type,
  // which the loop needs.
  for (int c : {static_cast<int>(ctvaMultiHT), 9, -1}) {
    try {
      ColonneTVACompteBloquee(c, "607000", false, racines);
      // Reached only when nothing was thrown. The failure is recorded without leaving the loop, so
      // the remaining values are still tried.
      ADD_FAILURE() << c;
    } catch (const EGestion& e) {
      EXPECT_STREQ(e.what(), "Colonne non gérée !");
    }
  }
}

TEST(ReglesCompte, OngletTVAEtComptesHT) {
  for (const auto& [code, visible] : std::vector<std::pair<std::string, bool>>{
           {"CDUPONT", true}, {"607000", true}, {"706", true}, {"2154", true}, {"4191", true}, {"4091", true},
           {"4886", true}, {"445710", true}, {"512000", false}, {"", false}})
    EXPECT_EQ(OngletTVAVisible(code, "4457"), visible) << code;
  // The order of the roots is checked along with their values. With the flag set, customer and
  // supplier roots are merged, whatever the account's side.
  EXPECT_EQ(RacinesComptesHT("CDUPONT", false), (std::vector<std::string>{"7", "4887"}));
  EXPECT_EQ(RacinesComptesHT("FDUPONT", false), (std::vector<std::string>{"6", "20", "21", "4886"}));
  EXPECT_EQ(RacinesComptesHT("CDUPONT", true), (std::vector<std::string>{"6", "7", "20", "21", "4886", "4887"}));
  // The brackets around the OR matter: AND binds tighter in SQL, so without them the exclusion of
  // collectives would cover the first root only and collectives under 4887 would come through.
  EXPECT_EQ(ConditionComptesHT({"7", "4887"}), "(CPT_COL = FALSE) AND (CPT_CODE LIKE \"7%\" OR CPT_CODE LIKE \"4887%\")");
  EXPECT_EQ(IndicationMultiHT(0), "Multi hors-taxe pour la saisie comptable (aucun compte)");
  EXPECT_EQ(IndicationMultiHT(1), "Multi hors-taxe pour la saisie comptable (1 compte)");
  EXPECT_EQ(IndicationMultiHT(3), "Multi hors-taxe pour la saisie comptable (3 comptes)");
}

TEST(ReglesCompte, OngletsEtCasesSelonLeCompte) {
  // One context keeps its defaults and the other has five options on. A refusal with "avec"
  // therefore comes from the account, and a refusal with "sans" on the same account from the
  // missing option.
  TContexteCompte sans;
  TContexteCompte avec;
  avec.GestionEcheances = avec.GestionQuantites = avec.DepensesRecettes = avec.Relances = avec.ImmoAuto = true;
  EXPECT_TRUE(DetailRANVisible("4011", true));
  EXPECT_FALSE(DetailRANVisible("4011", false));
  for (const char* c : {"6061", "706", "FDUPONT", "CDUPONT", ""}) EXPECT_FALSE(DetailRANVisible(c, true)) << c;
  EXPECT_TRUE(PlanEcheanceVisible("CDUPONT", avec));
  EXPECT_TRUE(PlanEcheanceVisible("401000", avec));
  EXPECT_FALSE(PlanEcheanceVisible("6061", avec));
  EXPECT_FALSE(PlanEcheanceVisible("CDUPONT", sans));
  for (const char* c : {"6110", "622", "6040", "70690"}) EXPECT_TRUE(CaseDAS2Visible(c, avec)) << c;
  EXPECT_FALSE(CaseDAS2Visible("6060", avec));
  EXPECT_FALSE(CaseDAS2Visible("622", sans));
  // The stock roots depend on the plan code passed: 3010 counts under "AGR" but not under "BIC".
  EXPECT_TRUE(CompteStock("3010", "AGR"));
  EXPECT_FALSE(CompteStock("3010", "BIC"));
  EXPECT_TRUE(CompteStock("3810", "BIC"));
  EXPECT_FALSE(CompteStock("3910", "AGR"));
  EXPECT_TRUE(OngletQuantiteVisible("6011", avec));
  EXPECT_FALSE(OngletQuantiteVisible("CDUPONT", avec));
  EXPECT_FALSE(OngletQuantiteVisible("6011", sans));
  EXPECT_TRUE(OngletRelanceVisible("CDUPONT", avec));
  EXPECT_FALSE(OngletRelanceVisible("FDUPONT", avec));
  EXPECT_FALSE(OngletRelanceVisible("CDUPONT", sans));
  EXPECT_TRUE(OngletImmoVisible("2154", avec));
  EXPECT_FALSE(OngletImmoVisible("2154", sans));
  EXPECT_FALSE(OngletImmoVisible("2810", avec));
  EXPECT_TRUE(BudgetVisible("606", true, true));
  EXPECT_FALSE(BudgetVisible("512", true, true));
  EXPECT_FALSE(BudgetVisible("606", false, true));
  // Each entry may hold several roots, split on ";" or ",", with blanks around them ignored:
  // "60610" matches through the 606 of the second entry.
  EXPECT_TRUE(EstPosteRacines("60610", {"70;71", "606, 607"}));
  EXPECT_FALSE(EstPosteRacines("60", {"606"}));  // a root longer than the code
  // Empty roots have to be skipped, since an empty prefix would match any code.
  EXPECT_FALSE(EstPosteRacines("512", {";;", ""}));
  EXPECT_TRUE(ChampLibreConcerne("PB", "512"));
  EXPECT_FALSE(ChampLibreConcerne("C", "706"));
  // The position is the level minus one, floored at zero: levels 0 and 1 share position 0, so a
  // level 0 cannot be recovered from its position.
  EXPECT_EQ(PositionNiveauRelance(0), 0);
  EXPECT_EQ(PositionNiveauRelance(1), 0);
  EXPECT_EQ(PositionNiveauRelance(4), 3);
  EXPECT_EQ(PositionNiveauRelance(10), 9);
  EXPECT_EQ(NiveauRelancePosition(9), 10);
}

// GoogleTest refuses TEST and TEST_F under one suite name, hence a separate name for the case that
// needs an open dossier.
class ReglesCompteDossier : public TDossierOuvertTest {};

TEST_F(ReglesCompteDossier, LibelleDeLaRacineLaPlusLongue) {
  int n = 0;
  for (const auto& [racine, libelle] : std::vector<std::pair<std::string, std::string>>{
           {"60", "Achats"}, {"607", "Achats de marchandises"}, {"607100", "Marchandises A"}})
    Sql(Format("INSERT INTO RACINE_REFERENCE (RR_CODE, PR_CODE, RR_RAC, RR_LIB) VALUES (\"R%d\", \"BIC\", \"%s\", \"%s\")",
               ++n, racine, libelle),
        "DB_C_COMMUN");
  DataModuleBDDCommun().EnregDossier().PR_CODE = "BIC";
  // Loaded after the inserts and the plan code, because the lookups below read the labels from
  // this in-memory table.
  DataModuleBDDCommun().ChargerKbmMemTableRACINE_REFERENCE();
  // All three roots begin this code and the longest wins. "607200" then falls back to 607, and
  // "601" to 60.
  EXPECT_EQ(LibelleRacineReference("6071005"), "Marchandises A");
  EXPECT_EQ(LibelleRacineReference("607200"), "Achats de marchandises");
  EXPECT_EQ(LibelleRacineReference("601"), "Achats");
  EXPECT_EQ(LibelleRacineReference("512"), "");
  // A code shorter than the roots matches none: the root must begin the code, not the reverse.
  EXPECT_EQ(LibelleRacineReference("6"), "");
}

// ---- The chart list -----------------------------------------------------------------------------------------

TEST(PlanComptableListe, FourchettesEnOrdreDeTexte) {
  const TFiltreCompte tableau = FiltreUneFourchette("401", "409");
  const std::vector<std::string> liste = {"401;409"};
  // Bounds are compared as text: "4010000" sorts between "401" and "409", but "4090" sorts after
  // "409", so the upper bound leaves out its own sub-accounts.
  for (const auto& [code, attendu] : std::vector<std::pair<std::string, bool>>{
           {"401", true}, {"4010000", true}, {"409", true}, {"4090", false}, {"41", false}, {"400", false}}) {
    EXPECT_EQ(CompteDansFiltre(code, tableau), attendu) << code;
    EXPECT_EQ(CompteDansFiltre(code, liste), attendu) << code;
  }
  // The empty ranges of the array hold the empty code only.
  EXPECT_TRUE(CompteDansFiltre("", tableau));
  EXPECT_FALSE(CompteDansFiltre("", liste));
  EXPECT_TRUE(CompteDansFiltre("401", std::vector<std::string>{"401;401"}));
  EXPECT_FALSE(CompteDansFiltre("4010", std::vector<std::string>{"401;401"}));
  // Two ranges of the list, a second one in the array.
  TFiltreCompte deux = tableau;
  // Empty ranges remain before this slot, so the search may not stop at the first empty one.
  deux[5] = TFourchette{"CA", "CZ"};
  EXPECT_TRUE(CompteDansFiltre("CDUPONT", deux));
  EXPECT_TRUE(CompteDansFiltre("CDUPONT", std::vector<std::string>{"401;409", "CA;CZ"}));
  EXPECT_FALSE(CompteDansFiltre("CDUPONT", tableau));
}

TEST(PlanComptableListe, SoldesParIndexEtVariations) {
  TLstValBalCpt liste;
  liste.Ajouter("401", Currency::DepuisDouble(10), Currency(), Currency(), Currency());
  liste.Ajouter("512", Currency::DepuisDouble(1500), Currency(), Currency::DepuisDouble(5), Currency::DepuisDouble(7));
  // The index follows the order of adding, from zero. The code must match whole: "51" does not
  // find "512".
  EXPECT_EQ(liste.Chercher("512"), 1);
  EXPECT_EQ(liste.Chercher("51"), -1);
  // The last two amounts are the debit and credit of this balance: 5 - 7 = -2.
  EXPECT_EQ(liste.Lire(1).SoldeNp1(), Currency::DepuisDouble(-2));
  liste.Effacer();
  EXPECT_EQ(liste.Chercher("512"), -1);

  double v = 0;
  // (1500 - (-1000)) / -1000 x 100 = -250: the divisor keeps its sign, so a rise from a negative
  // balance comes out negative.
  ASSERT_TRUE(VariationSolde(Currency::DepuisDouble(1500), Currency::DepuisDouble(-1000), v));
  EXPECT_DOUBLE_EQ(v, -250.0);
  // The raw result, (100000 - 0.01) / 0.01 x 100 = 999999900, is cut to the cap.
  ASSERT_TRUE(VariationSolde(Currency::DepuisDouble(100000), Currency::DepuisDouble(0.01), v));
  EXPECT_DOUBLE_EQ(v, 999999.99);
  ASSERT_TRUE(VariationSolde(Currency::DepuisDouble(-100000), Currency::DepuisDouble(0.01), v));
  EXPECT_LT(v, -999999.0);  // no lower cap
  // A zero reference balance has no percentage: the function answers false instead of dividing.
  EXPECT_FALSE(VariationSolde(Currency::DepuisDouble(5), Currency(), v));
}

TEST(PlanComptableListe, TotauxSoldesDebiteursEtCrediteurs) {
  TTotauxSoldes t;
  t.Ajouter(TTotauxSoldes::ligneN, Currency::DepuisDouble(100), Currency::DepuisDouble(30));  // +70
  t.Ajouter(TTotauxSoldes::ligneN, Currency::DepuisDouble(10), Currency::DepuisDouble(50));   // -40
  t.Ajouter(TTotauxSoldes::ligneN, Currency::DepuisDouble(5), Currency::DepuisDouble(5));     // 0
  const auto& n = t.Lignes[TTotauxSoldes::ligneN];
  // Columns 0 and 1 add the raw movements: 100 + 10 + 5 = 115 and 30 + 50 + 5 = 85.
  EXPECT_EQ(n[0], Currency::DepuisDouble(115));
  EXPECT_EQ(n[1], Currency::DepuisDouble(85));
  // Each call's balance goes whole to one side according to its sign, +70 here and 40 in the next
  // column. Netting the totals first would give 30 and 0.
  EXPECT_EQ(n[2], Currency::DepuisDouble(70));
  EXPECT_EQ(n[3], Currency::DepuisDouble(40));
  // The net agrees both ways: 115 - 85 and 70 - 40.
  EXPECT_EQ(n[4], Currency::DepuisDouble(30));
  EXPECT_EQ(t.Lignes[TTotauxSoldes::ligneNp1][0], Currency());
  // The name is cut to 30 characters, not bytes: the accented capital counts once, and the space
  // at the cut is kept.
  EXPECT_EQ(RaisonSocialeTiers("Établissements Dupont et fils réunis, Marseille"), "Établissements Dupont et fils ");
}

}  // namespace
