// The switch of a real dossier to the 2025 chart, the cases whose SQL is that of the files (run in the program
// on the Jet files and SQLite): the root of the disposals by chart and open applications, a failure midway
// keeping what was done, the log of the switch, where the new chart applies by date, and nothing recorded
// before 2025 or for the chart NOT.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting/DossierNPC.h"
#include "accounting/tests/DossierNPCTest.h"
#include "assets/database/DataModuleBDDImmo.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/ModulesAnnexes.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/log/U_KELException.h"

using namespace kel;

namespace {

TEST_P(DossierNPC, RacineDesCessionsSelonLePlanEtApplicationsOuvertes) {
  Plan("AES");
  Sql("DB_D_IMMO", "INSERT INTO IMMOBILISATIONS (IM_NUM, IM_NPCC) VALUES ('I1', '6752')");
  Sql("DB_D_REVISION", "INSERT INTO VMP_PARAM (VP_PRODUIT) VALUES ('7670')");
  const TAppli applis = AppliEnCours();
  AppliEnCours() = {aCompta, aImmo};
  TDossierNPC npc;
  npc.Traiter();
  AppliEnCours() = applis;
  EXPECT_EQ(Lignes("DB_D_IMMO", "SELECT IM_NPCC FROM IMMOBILISATIONS"), std::vector<std::string>{"65200000"});
  // Without the revision application its database is left alone.
  EXPECT_EQ(Lignes("DB_D_REVISION", "SELECT VP_PRODUIT FROM VMP_PARAM"), std::vector<std::string>{"7670"});
}

TEST_P(DossierNPC, UneErreurArreteLeBasculementEnGardantCeQuiEstFait) {
  Plan("BIC");
  Sql("DB_D_COMPTA", "INSERT INTO COMPTE (CPT_CODE, CPT_ASSIMILE) VALUES ('64100000', '648')");
  Sql("DB_D_REVISION", "INSERT INTO CHARGE_CONSTATE_AVANCE (CCA_CODE, CCA_MODE, CCA_CPT_REGUL) VALUES (1, 3, '4860')");
  Sql("DB_D_IMMO", "UPDATE PARAMS SET PA_CF = '6756'");
  KELBdd::RafraichirTables({DataModuleBDDImmo().TablePARAMS()});
  // A fixed-asset database whose assets table is missing: the switch stops there, after the revision guide's
  // part and the fixed-asset settings.
  Sql("DB_D_IMMO", "DROP TABLE IMMOBILISATIONS");
  EXPECT_THROW(ActiverNPCDossier(), EAbort);
  ASSERT_FALSE(Messages.empty());
  EXPECT_NE(Messages.back().find("IMMOBILISATIONS"), std::string::npos) << Messages.back();
  // Every block was ended on the way out: the accounts renamed and created are kept with the revision guide's
  // accounts that name them.
  EXPECT_EQ(Lignes("DB_D_COMPTA", "SELECT CPT_ASSIMILE FROM COMPTE WHERE CPT_CODE = '64100000'"),
            std::vector<std::string>{"6480"});
  EXPECT_EQ(Lignes("DB_D_REVISION", "SELECT CCA_CPT_REGUL FROM CHARGE_CONSTATE_AVANCE"),
            std::vector<std::string>{"46770000"});
  EXPECT_EQ(Lignes("DB_D_COMPTA", "SELECT CPT_CODE FROM COMPTE WHERE CPT_CODE = '46770000'"),
            std::vector<std::string>{"46770000"});
  // The fixed-asset settings moved before the failure are what its module shows.
  EXPECT_EQ(Lignes("DB_D_IMMO", "SELECT PA_CF FROM PARAMS"), std::vector<std::string>{"66710000"});
  EXPECT_EQ(DataModuleBDDImmo().TablePARAMS()->FieldByName("PA_CF").AsString(), "66710000");
  EXPECT_TRUE(Lignes("DB_C_COMPTA", "SELECT LAC_CODE_ACTION FROM LOG_ACTION_UTILISATEUR").empty());

  // A failure in the revision guide's part keeps the accounting part done before it.
  Sql("DB_D_COMPTA", "UPDATE COMPTE SET CPT_ASSIMILE = '649' WHERE CPT_CODE = '64100000'");
  Sql("DB_D_REVISION", "DROP TABLE TIC_PARAM");
  EXPECT_THROW(ActiverNPCDossier(), EAbort);
  EXPECT_NE(Messages.back().find("TIC_PARAM"), std::string::npos) << Messages.back();
  EXPECT_EQ(Lignes("DB_D_COMPTA", "SELECT CPT_ASSIMILE FROM COMPTE WHERE CPT_CODE = '64100000'"),
            std::vector<std::string>{"6490"});
}

TEST_P(DossierNPC, LeBasculementEstJournalise) {
  Plan("BIC");
  ActiverNPCDossier();
  EXPECT_EQ(Lignes("DB_C_COMPTA", "SELECT DOS_CODE, LAC_CODE_ACTION FROM LOG_ACTION_UTILISATEUR"),
            std::vector<std::string>{"D1|5"});
}

TEST_P(DossierNPC, OuSAppliqueLeNouveauPlan) {
  Plan("BIC");
  // N is 2024; N-1 and N-2 are known exercises.
  Parametre("PAR_DEB_EX1", Variant(VarDate{EncodeDate(2023, 1, 1)}));
  Parametre("PAR_FIN_EX1", Variant(VarDate{EncodeDate(2023, 12, 31)}));
  Parametre("PAR_DEB_EX2", Variant(VarDate{EncodeDate(2022, 1, 1)}));
  Parametre("PAR_FIN_EX2", Variant(VarDate{EncodeDate(2022, 12, 31)}));
  EXPECT_TRUE(NPCApplicableADate("15/03/2025"));
  EXPECT_FALSE(NPCApplicableADate("15/03/2024"));
  Parametre("PAR_UTIL_NPC", Variant(std::string("True")));
  EXPECT_TRUE(NPCApplicableADate("15/03/2024"));
  EXPECT_FALSE(NPCApplicableADate("15/03/2022"));
  EXPECT_FALSE(NPCApplicableADate("pas une date"));

  MemoriserApplicationNPC(false);  // N+1 only
  const std::string lecture =
      "SELECT EC_MOIS, EC_V0, EC_V10 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'ANC202206' ORDER BY EC_MOIS";
  std::vector<std::string> attendu;
  for (int m = 0; m <= 12; ++m) attendu.push_back(std::to_string(m) + "||1");
  EXPECT_EQ(Lignes("DB_D_COMPTA", lecture), attendu);
  MemoriserApplicationNPC(true);
  for (std::string& l : attendu) l.replace(l.find("||"), 2, "|1|");
  EXPECT_EQ(Lignes("DB_D_COMPTA", lecture), attendu);

  KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE EXTRA_COMPTABLE SET EC_V2 = 1 WHERE EC_CODE = 'ANC202206' AND EC_MOIS = 0");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableEXTRA_COMPTABLE()});
  EXPECT_TRUE(NPCApplicableADate("15/03/2022"));
  EXPECT_FALSE(NPCApplicableADate("15/03/2023"));
  Plan("NOT");
  EXPECT_FALSE(NPCApplicableADate("15/03/2025"));
}

TEST_P(DossierNPC, RienAMemoriserAvant2025NiPourLePlanNOT) {
  Plan("NOT");
  MemoriserApplicationNPC(true);
  Plan("BIC");
  // An exercise N of 2023: neither N nor N+1 starts in 2025.
  TEnregDossier& dossier = DataModuleBDDCommun().EnregDossier();
  const TDateTime debut = dossier.DOS_DEB_EX0, fin = dossier.DOS_FIN_EX0;
  dossier.DOS_DEB_EX0 = EncodeDate(2023, 1, 1);
  dossier.DOS_FIN_EX0 = EncodeDate(2023, 12, 31);
  MemoriserApplicationNPC(false);
  dossier.DOS_DEB_EX0 = debut;
  dossier.DOS_FIN_EX0 = fin;
  EXPECT_TRUE(Lignes("DB_D_COMPTA", "SELECT EC_MOIS FROM EXTRA_COMPTABLE WHERE EC_CODE = 'ANC202206'").empty());
}

}  // namespace
