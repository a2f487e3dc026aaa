// The label rules of the chart's bulk tools and the web copy's statements.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "accounting/OutilsPlanComptable.h"

namespace kel {
namespace {

TEST(OutilsPlanComptable, CasseDesIntitules) {
  for (const auto& [libelle, majuscules, minuscules] : std::vector<std::tuple<std::string, std::string, std::string>>{
           {"Frais d'électricité", "FRAIS D'ELECTRICITE", "Frais d'électricité"},
           {"Reçus", "REçUS", "Reçus"},
           {"CAISSE EURO", "CAISSE EURO", "Caisse euro"},
           {"ÉCOLE", "ÉCOLE", "École"},
           {"àâä èéêë îï ôö ùûü ÿ", "AAA EEEE II OO UUU Y", "àâä èéêë îï ôö ùûü ÿ"},
           {"", "", ""}}) {
    EXPECT_EQ(EnMajusculesSansAccents(libelle), majuscules) << libelle;
    EXPECT_EQ(EnMinusculesPremiereMajuscule(libelle), minuscules) << libelle;
  }
}

TEST(OutilsPlanComptable, Remplacement) {
  TOptionsIntitules o;
  o.Mode = miRemplacement;
  o.Rechercher = "SARL";
  EXPECT_EQ(NouvelIntitule(o, "SARL"), "");
  EXPECT_EQ(NouvelIntitule(o, "Dupont SARL et SARL"), "Dupont  et ");
  // Case-sensitive; a replacement holding the searched text is not searched again.
  EXPECT_EQ(NouvelIntitule(o, "Dupont sarl"), "Dupont sarl");
  o.RemplacerPar = "SARL SARL";
  EXPECT_EQ(NouvelIntitule(o, "A SARL"), "A SARL SARL");
}

// The label and the code go as literals with their quotes doubled, whatever they hold.
TEST(OutilsPlanComptable, RequetesWebParametrees) {
  EXPECT_EQ(RequetesIntitulesWeb({{"401000", "L'Épi \" x"}, {"4\"; --", "B"}}),
            (std::vector<std::string>{"UPDATE COMPTE SET CPT_LIB = \"L'Épi \"\" x\" WHERE CPT_CODE = \"401000\"",
                                      "UPDATE COMPTE SET CPT_LIB = \"B\" WHERE CPT_CODE = \"4\"\"; --\""}));
}

}  // namespace
}  // namespace kel
