// The shares' prints on a real dossier (exercise 2024; Jet files, SQLite engine and MariaDB): the plan of ten
// reintegrations on two lines whose columns read consecutive years, four rows on one line, a share without rows
// absent; the follow-up of a year with the amounts before, of the year, their total and what remains, a share
// without a row of the year absent, the account's subtotal and the total.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Format.h"
#include "yearend/deductions/PartsSocialesDPI.h"
#include "yearend/deductions/assistant/EditionsPartsSocialesDPI.h"

namespace kel {
namespace {

Currency P(double v) { return Currency::DepuisDouble(v); }

class TEditionsPartsSocialesDPITest : public TDossierOuvertMagasinTest {
protected:
  TEditionsPartsSocialesDPITest() : TDossierOuvertMagasinTest({aCompta, aImmo, aORI}) {}
  static void Sql(const std::string& Requete, const std::string& Alias) { KELBdd::ExecuterSQL(Alias, Requete); }
  // An asset with its share and the yearly rows given.
  static void Part(const std::string& Numero, double Valeur, const std::string& Compte, const std::vector<std::pair<int, double>>& Rows) {
    Sql(Format("INSERT INTO IMMOBILISATIONS (IM_NUM, IM_LIB, IM_VAL, IM_QTE, IM_NPCI) VALUES (\"%s\", \"Parts %s\", %s, 1, \"%s\")",
               Numero, Numero, std::to_string(Valeur), Compte),
        "DB_D_IMMO");
    Sql(Format("INSERT INTO DPI_PARTS_SOC (IM_NUM) VALUES (\"%s\")", Numero), "DB_D_REVISION");
    const std::string code =
        LignesRequete(Format("SELECT DPS_CODE FROM DPI_PARTS_SOC WHERE IM_NUM = \"%s\"", Numero), "DB_D_REVISION").at(0);
    for (const auto& [a, m] : Rows)
      Sql(Format("INSERT INTO DPI_PARTS_SOC_DETAIL (DPS_CODE, DPSD_ANNEE, DPSD_MONTANT) VALUES (%s, %d, %s)", code, a, std::to_string(m)),
          "DB_D_REVISION");
  }
};

TEST_P(TEditionsPartsSocialesDPITest, PlanEtSuivi) {
  ASSERT_TRUE(Ouvert());
  std::vector<std::pair<int, double>> dix;
  for (int a = 2024; a <= 2033; ++a) dix.emplace_back(a, 100);
  Part("A1", 1000, "26100000", dix);
  Part("A2", 500, "26100000", {{2022, 50}, {2023, 50}, {2024, 300}, {2025, 50}});
  Part("A3", 700, "27100000", {});
  const std::vector<TLignePlanEtalementDPI> plan = LignesPlanEtalementDPI();
  ASSERT_EQ(plan.size(), 3u);
  std::vector<std::array<int32_t, 5>> annees;
  for (const auto& l : plan)
    if (l.ImNum == "A1") annees.push_back(l.Annees);
  EXPECT_EQ(annees, (std::vector<std::array<int32_t, 5>>{{2024, 2026, 2028, 2030, 2032}, {2025, 2027, 2029, 2031, 2033}}));
  for (const auto& l : plan)
    if (l.ImNum == "A2") {
      EXPECT_EQ(l.Annees, (std::array<int32_t, 5>{2022, 2023, 2024, 2025, 0}));
      EXPECT_EQ(l.Montant, P(500));
    }
  EXPECT_EQ(EditionPlanEtalementDPI().Lignes.size(), 3u);
  // The follow-up of 2026 of 1000 spread from 2024; A2 has no row of 2026.
  const std::vector<TLigneSuiviDeductionDPI> suivi = LignesSuiviDeductionDPI(2026);
  ASSERT_EQ(suivi.size(), 1u);
  EXPECT_EQ((std::vector<Currency>{suivi[0].Anterieur, suivi[0].Reintegration, suivi[0].Cumul, suivi[0].Reste}),
            (std::vector<Currency>{P(200), P(100), P(300), P(700)}));
  // 2024: both shares, one account, its subtotal and the total.
  const TEditionTableau e = EditionSuiviDeductionDPI(2024);
  ASSERT_EQ(e.Lignes.size(), 3u);
  EXPECT_EQ(e.Lignes[2][0], "Total des comptes 261...");
  EXPECT_EQ(e.Totaux, (std::vector<std::string>{"Total", "", "", "1500", "100", "400", "500", "1000"}));
  EXPECT_TRUE(EditionSuiviDeductionDPI(2040).Lignes.empty());
}

KEL_INSTANCIER_MAGASINS(TEditionsPartsSocialesDPITest);

}  // namespace
}  // namespace kel
