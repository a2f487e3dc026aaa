// The year-end settings' checks on a real dossier on each store, its reference chart given roots: an account left
// outside the chart emptied with its message, the close check stopping at the first empty or incorrect mandatory
// account with its hint (the optional ones may stay empty), and passing once all are filled.
#include <gtest/gtest.h>

#include "assets/maintenance/tests/OutilsMaintenanceTest.h"
#include "assets/yearend/ParamORIImmo.h"
#include "dossier/DataModuleBDDCommun.h"

namespace kel {
namespace {

using namespace test_immo;

class TParamORIImmoTest : public TMaintenanceTest {
protected:
  void SetUp() override {
    TMaintenanceTest::SetUp();
    if (!Ouvert()) return;
    KELBdd::ExecuterSQL("DB_C_COMMUN", "DELETE * FROM RACINE_REFERENCE");
    int n = 0;
    for (const char* r : {"1", "4", "6", "7"})
      KELBdd::ExecuterSQL("DB_C_COMMUN", std::string("INSERT INTO RACINE_REFERENCE (RR_CODE, PR_CODE, RR_RAC) VALUES (\"R") +
                                             std::to_string(++n) + "\", \"BIC\", \"" + r + "\")");
    FPlan = DataModuleBDDCommun().EnregDossier().PR_CODE;
    DataModuleBDDCommun().EnregDossier().PR_CODE = "BIC";
    DataModuleBDDCommun().ChargerKbmMemTableRACINE_REFERENCE();
  }
  void TearDown() override {
    if (Ouvert()) {
      DataModuleBDDCommun().EnregDossier().PR_CODE = FPlan;
      KELBdd::ExecuterSQL("DB_C_COMMUN", "DELETE * FROM RACINE_REFERENCE");
      DataModuleBDDCommun().ChargerKbmMemTableRACINE_REFERENCE();
    }
    TMaintenanceTest::TearDown();
  }
  std::string FPlan;
};

TEST_P(TParamORIImmoTest, ControlesDesComptes) {
  Messages.clear();
  EXPECT_EQ(QuitterCompteParamORI(" 687250 "), "687250");
  EXPECT_EQ(QuitterCompteParamORI("275000"), "");
  EXPECT_EQ(Messages, (std::vector<std::string>{"Compte \"275000\" non présent dans le plan de référence \"BIC\" !"}));
  std::map<std::string, std::string> comptes;
  for (const TCompteParamORIImmo& c : ComptesParamORIImmo())
    if (c.Obligatoire) comptes[c.Champ] = "681000";
  // The optional accounts stay empty.
  Messages.clear();
  EXPECT_EQ(ControlerParamORIImmo(comptes), "");
  EXPECT_TRUE(Messages.empty());
  comptes["PA_DEPC_DOT"] = "";
  comptes["PA_DEPI_DOT"] = "";
  EXPECT_EQ(ControlerParamORIImmo(comptes), "PA_DEPC_DOT");
  EXPECT_EQ(Messages, (std::vector<std::string>{"Compte de dépréciations corporelles (dotation)  non renseigné"}));
  comptes["PA_AD"] = "";
  Messages.clear();
  EXPECT_EQ(ControlerParamORIImmo(comptes), "PA_AD");
  EXPECT_EQ(Messages, (std::vector<std::string>{"Compte d''amortissements dérogatoires  non renseigné"}));
  comptes["PA_AD"] = "290000";
  Messages.clear();
  EXPECT_EQ(ControlerParamORIImmo(comptes), "PA_AD");
  EXPECT_EQ(Messages, (std::vector<std::string>{"Compte d''amortissements dérogatoires incorrect"}));
}

KEL_INSTANCIER_MAGASINS(TParamORIImmoTest);

}  // namespace
}  // namespace kel
