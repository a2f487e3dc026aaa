// The 1327 forms' rules without a dossier: six or eight pages by layout year in load and preview order, the
// establishments written at most, the SIRET of an establishment without SIREN, the months key by reference chart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "yearend/cet/Formulaires1327CET.h"

namespace kel {
namespace {

using Noms = std::vector<std::string>;

TEST(Regle1327CET, PagesParMillesime) {
  EXPECT_EQ(PagesApercu1327CET(2021), (Noms{"1327CET1", "1327CET2", "1327CET5", "1327CET3", "1327CET4", "1327CET6"}));
  EXPECT_EQ(PagesApercu1327CET(2022),
            (Noms{"1327CET1", "1327CET2", "1327CET5", "1327CET7", "1327CET3", "1327CET4", "1327CET6", "1327CET8"}));
  EXPECT_EQ(NomsPages1327CET(2021).size(), 6u);
  EXPECT_EQ(NomsPages1327CET(2022).back(), "1327CET8");
  const auto chargement = PagesChargement1327CET(2022);
  ASSERT_EQ(chargement.size(), 8u);
  // Only pages 2 and 3 compute their groupings.
  for (const auto& [page, calcul] : chargement) EXPECT_EQ(calcul, page == "1327CET2" || page == "1327CET3") << page;
  EXPECT_EQ(PagesChargement1327CET(2021).size(), 6u);
}

TEST(Regle1327CET, EtablissementsEtMois) {
  EXPECT_EQ(MaximumEtablissements1327(true), 112);
  EXPECT_EQ(MaximumEtablissements1327(false), 11);
  EXPECT_EQ(Siret1327("", "00012"), " 00012");
  EXPECT_EQ(Siret1327("123456789", "00012"), "12345678900012");
  EXPECT_EQ(Adresse1327("12", "rue", "", "B"), "12 rue  B");
  const std::pair<const char*, const char*> cas[] = {{"BIC", "KEL2024_NB_MOIS_EX_BIC"}, {"BNA", "KEL2024_NB_MOIS_EX_BNC"},
                                                     {"NOT", "KEL2024_NB_MOIS_EX_BNC"}, {"SCI", "KEL2024_NB_MOIS_EX_SCI"},
                                                     {"AGR", ""}};
  for (const auto& [plan, cle] : cas) EXPECT_EQ(CodeMoisExercice1327(plan, "2024"), cle) << plan;
  EXPECT_EQ(QuestionMillesime1327("1327-CET", "2024"),
            "\"Le cerfa 1327-CET au titre de l'année 2024 n'est pas encore disponible. \nVoulez-vous utiliser celui de l'année précédente ?");
}

}  // namespace
}  // namespace kel
