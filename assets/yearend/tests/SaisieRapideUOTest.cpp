// The fast entry of the units of production on a real dossier on each store: the assets listed (an annuity plan
// left out), the year's units stored with the fiscal plan in the same unit and not in another, the plans rebuilt,
// the calculator, and the module's shared table left unfiltered.
#include <gtest/gtest.h>

#include "assets/maintenance/tests/OutilsMaintenanceTest.h"
#include "assets/yearend/SaisieRapideUO.h"
#include "foundation/log/EGestion.h"

namespace kel {
namespace {

using namespace test_immo;

class TSaisieRapideUOTest : public TMaintenanceTest {
protected:
  static TChamps UO(const char* UniteFis) {
    return {{"IM_ECO_MODE", "M"},        {"IM_UO_ECO", "HEURES"},     {"IM_TOTAL_UO_ECO", 1000.0},
            {"IM_PRAT_UO_ECO", 0.0},     {"IM_FIS_MODE", "M"},         {"IM_UO_FIS", UniteFis},
            {"IM_TOTAL_UO_FIS", 1000.0}, {"IM_ANNUEL_UO_FIS", 50.0}};
  }
};

TEST_P(TSaisieRapideUOTest, UnitesDeLAnnee) {
  Actif("U1", UO("HEURES"));
  Actif("U2", UO("KM"));
  Actif("U3", {{"IM_ECO_MODE", "M"}, {"IM_UO_ECO", "ANNUITES"}});
  Actif("L1");
  EXPECT_TRUE(ExisteImmoUO());
  const std::vector<TLigneUO> l = ChargerLignesUO();
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0].ImNum + l[1].ImNum, "U1U2");
  EXPECT_EQ(l[0].TotalUoEco, C(1000));
  EnregistrerUO("U1", CalculerFormuleUO("120*3"));
  EnregistrerUO("U2", C(200));
  // Same unit: the fiscal side takes the year's units; another unit keeps its own.
  EXPECT_EQ(Lignes("SELECT IM_NUM, IM_ANNUEL_UO_ECO, IM_ANNUEL_UO_FIS FROM IMMOBILISATIONS WHERE IM_NUM LIKE 'U%' "
                   "AND IM_NUM <> 'U3' ORDER BY IM_NUM"),
            (std::vector<std::string>{"U1|360|360", "U2|200|50"}));
  // The plans rebuilt for the year: 360 of 1 000 units of 10 000.
  EXPECT_EQ(Lignes("SELECT IMM_AN, IMM_DOT FROM IMMO_MANUELLES WHERE IM_NUM = 'U1' AND IMM_AN = 2024"),
            (std::vector<std::string>{"2024|3600"}));
  EXPECT_EQ(Lignes("SELECT IMM_AN, IMM_DOT FROM IMMO_MANUELLES_FIS WHERE IM_NUM = 'U1' AND IMM_AN = 2024"),
            (std::vector<std::string>{"2024|3600"}));
  EXPECT_FALSE(DataModuleBDDImmo().TableIMMOBILISATIONS()->Filtered());
  // The calculator.
  EXPECT_EQ(CalculerFormuleUO(""), C(0));
  EXPECT_EQ(CalculerFormuleUO("10/3"), C(3.33));
  EXPECT_THROW(CalculerFormuleUO("1/0"), EGestion);
}

KEL_INSTANCIER_MAGASINS(TSaisieRapideUOTest);

}  // namespace
}  // namespace kel
