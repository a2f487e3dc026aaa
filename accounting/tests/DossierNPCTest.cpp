// The switch of a real dossier (exercise 2024, accounts of eight characters) to the 2025 chart, on the Jet
// files and SQLite, and the cases whose SQL differs on the run's MariaDB server (built with
// KEL_STOCKAGE_MARIADB): the accounts moved in the accounting, revision-guide and fixed-asset databases and
// the accounts created for them, what stays as it was, the applications that decide which parts run, a
// failure midway; where the new chart applies by date, and the per-exercise record of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting/DossierNPC.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/log/U_KELException.h"

using namespace kel;


namespace {

class DossierNPC : public TDossierOuvertMagasinTest {
protected:
  DossierNPC() : TDossierOuvertMagasinTest({aCompta, aImmo, aORI}) {
    if (!Ouvert()) return;
    FPlan = DataModuleBDDCommun().EnregDossier().PR_CODE;
    Parametre("PAR_LONG_CPT", 8);
  }
  ~DossierNPC() override { DataModuleBDDCommun().EnregDossier().PR_CODE = FPlan; }

  static void Sql(const std::string& Alias, const std::string& Requete) { KELBdd::ExecuterSQL(Alias, Requete); }
  static std::vector<std::string> Lignes(const std::string& Alias, const std::string& Requete) {
    return LignesRequete(Requete, Alias);
  }
  static void Parametre(const std::string& Champ, const Variant& Valeur) {
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName(Champ).SetValue(Valeur);
    t.Post();
  }
  static void Plan(const std::string& Code) { DataModuleBDDCommun().EnregDossier().PR_CODE = Code; }

private:
  std::string FPlan;
};

TEST_P(DossierNPC, LesComptesDeplacesEtCrees) {
  Plan("BIC");
  Sql("DB_D_COMPTA", "INSERT INTO COMPTE (CPT_CODE, CPT_ASSIMILE) VALUES ('64100000', '648')");
  Sql("DB_D_COMPTA", "INSERT INTO COMPTE (CPT_CODE, CPT_ASSIMILE) VALUES ('64200000', '649')");
  Sql("DB_D_COMPTA", "INSERT INTO COMPTE (CPT_CODE, CPT_ASSIMILE) VALUES ('64300000', '6481')");
  const char* const cca[][3] = {{"1", "3", "4860"},     {"2", "3", "48600000"}, {"3", "3", ""},
                                {"4", "3", "  "},        {"5", "1", "4860"},     {"6", "3", "48604860"}};
  for (const auto& c : cca)
    Sql("DB_D_REVISION", std::string("INSERT INTO CHARGE_CONSTATE_AVANCE (CCA_CODE, CCA_MODE, CCA_CPT_REGUL) VALUES (") +
                             c[0] + ", " + c[1] + ", '" + c[2] + "')");
  Sql("DB_D_REVISION", "INSERT INTO CET_PLAF_VA (CPV_CODE, CPV_CPT_DEB_N) VALUES ('1', '44860000')");
  Sql("DB_D_REVISION", "INSERT INTO CET_REDUC_ACT (CRA_CODE, CRA_CPT_DEB_N) VALUES (1, '4487')");
  Sql("DB_D_REVISION", "INSERT INTO SUB_EQUIP (SUB_CODE, CPT_PRODUIT) VALUES ('S1', '777')");
  Sql("DB_D_REVISION", "INSERT INTO VMP_PARAM (VP_PRODUIT, VP_CHARGE) VALUES ('7670', '6670')");
  Sql("DB_D_REVISION", "INSERT INTO EMPRUNT_PARAM_COMPTE (EPC_INT_ETAB_CREDIT, EPC_COM) VALUES ('1648', '627')");
  Sql("DB_D_IMMO", "INSERT INTO PARAMS (PA_CI, PA_CC, PA_CF) VALUES ('675100', '', '6756')");
  const char* const immos[][3] = {{"I1", "67560000", "2730"}, {"I2", "6756", "2610"}, {"I3", "6751", ""},
                                  {"I4", "6752", ""},          {"I5", "6754", ""}};
  for (const auto& im : immos)
    Sql("DB_D_IMMO", std::string("INSERT INTO IMMOBILISATIONS (IM_NUM, IM_NPCC, IM_NPCI) VALUES ('") + im[0] + "', '" +
                         im[1] + "', '" + im[2] + "')");

  TDossierNPC npc;
  npc.Activer();

  EXPECT_EQ(Lignes("DB_D_COMPTA", "SELECT CPT_CODE, CPT_ASSIMILE FROM COMPTE WHERE CPT_CODE LIKE '64*' ORDER BY CPT_CODE"),
            (std::vector<std::string>{"64100000|6480", "64200000|6490", "64300000|6481"}));
  // Mode 3 only, blank codes left alone; only the leading root moves.
  std::vector<std::string> regul =
      Lignes("DB_D_REVISION", "SELECT CCA_CODE, CCA_CPT_REGUL FROM CHARGE_CONSTATE_AVANCE ORDER BY CCA_CODE");
  for (std::string& l : regul) l = Trim(l);
  EXPECT_EQ(regul, (std::vector<std::string>{"1|46770000", "2|46770000", "3|", "4|", "5|4860", "6|46774860"}));
  EXPECT_EQ(Lignes("DB_D_REVISION", "SELECT CPV_CPT_DEB_N FROM CET_PLAF_VA"), std::vector<std::string>{"44820000"});
  EXPECT_EQ(Lignes("DB_D_REVISION", "SELECT CRA_CPT_DEB_N FROM CET_REDUC_ACT"), std::vector<std::string>{"44820000"});
  EXPECT_EQ(Lignes("DB_D_REVISION", "SELECT CPT_PRODUIT FROM SUB_EQUIP"), std::vector<std::string>{"74700000"});
  EXPECT_EQ(Lignes("DB_D_REVISION", "SELECT VP_PRODUIT, VP_CHARGE FROM VMP_PARAM"), std::vector<std::string>{"|"});
  EXPECT_EQ(Lignes("DB_D_REVISION", "SELECT EPC_INT_ETAB_CREDIT, EPC_COM FROM EMPRUNT_PARAM_COMPTE"),
            std::vector<std::string>{"|627"});
  EXPECT_EQ(Lignes("DB_D_IMMO", "SELECT PA_CI, PA_CC, PA_CF FROM PARAMS"),
            std::vector<std::string>{"65710000||66710000"});
  EXPECT_EQ(Lignes("DB_D_IMMO", "SELECT IM_NUM, IM_NPCC FROM IMMOBILISATIONS ORDER BY IM_NUM"),
            (std::vector<std::string>{"I1|66720000", "I2|66710000", "I3|65700000", "I4|65700000", "I5|6754"}));
  // Each new account once, with its label to the character.
  EXPECT_EQ(
      Lignes("DB_D_COMPTA",
             "SELECT CPT_CODE, CPT_CATEG, CPT_ACT, CPT_LIB FROM COMPTE WHERE CPT_CODE IN ('46770000', '44820000', "
             "'74700000', '65700000', '66710000', '66720000', '65710000') ORDER BY CPT_CODE"),
      (std::vector<std::string>{"44820000|G|O|Etat-Ch. à payer-Prod.à recev.",
                                "46770000|G|O|Divers comptes débiteur et produits à recevoir",
                                "65700000|G|O|Valeurs comptables des immo. inc. corp. cédées",
                                "66710000|G|O|Valeurs comptables des immos financières cédées",
                                "66720000|G|O|Charges nettes sur cessions de titres immobilisés",
                                "74700000|G|O|Quote-part des subv. d\u2019inv. virée au résultat"}));
  // The modules show what was written.
  EXPECT_EQ(DataModuleBDDImmo().TablePARAMS()->FieldByName("PA_CF").AsString(), "66710000");
}

#ifndef KEL_STOCKAGE_MARIADB  // the SQL of this case is that of the files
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
#endif

#ifndef KEL_STOCKAGE_MARIADB  // the SQL of this case is that of the files
TEST_P(DossierNPC, UneErreurArreteLeBasculementSansPerdreCeQuiEtaitFait) {
  Plan("BIC");
  Sql("DB_D_COMPTA", "INSERT INTO COMPTE (CPT_CODE, CPT_ASSIMILE) VALUES ('64100000', '648')");
  Sql("DB_D_IMMO", "INSERT INTO IMMOBILISATIONS (IM_NUM, IM_NPCC) VALUES ('I1', '6752')");
  // A revision database whose table is missing: the switch stops there.
  Sql("DB_D_REVISION", "DROP TABLE TIC_PARAM");
  EXPECT_ANY_THROW(Lignes("DB_D_REVISION", "SELECT * FROM TIC_PARAM"));
  EXPECT_THROW(ActiverNPCDossier(), EAbort);
  ASSERT_FALSE(Messages.empty());
  EXPECT_NE(Messages.back().find("TIC_PARAM"), std::string::npos) << Messages.back();
  // What the accounting block held is sent when it ends; the fixed assets were not reached.
  EXPECT_EQ(Lignes("DB_D_COMPTA", "SELECT CPT_ASSIMILE FROM COMPTE WHERE CPT_CODE = '64100000'"),
            std::vector<std::string>{"6480"});
  EXPECT_EQ(Lignes("DB_D_IMMO", "SELECT IM_NPCC FROM IMMOBILISATIONS"), std::vector<std::string>{"6752"});
  EXPECT_TRUE(Lignes("DB_C_COMPTA", "SELECT LAC_CODE_ACTION FROM LOG_ACTION_UTILISATEUR").empty());
}
#endif

#ifndef KEL_STOCKAGE_MARIADB  // the SQL of this case is that of the files
TEST_P(DossierNPC, LeBasculementEstJournalise) {
  Plan("BIC");
  ActiverNPCDossier();
  EXPECT_EQ(Lignes("DB_C_COMPTA", "SELECT DOS_CODE, LAC_CODE_ACTION FROM LOG_ACTION_UTILISATEUR"),
            std::vector<std::string>{"D1|5"});
}
#endif

#ifndef KEL_STOCKAGE_MARIADB  // the SQL of this case is that of the files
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
#endif

#ifndef KEL_STOCKAGE_MARIADB  // the SQL of this case is that of the files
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
#endif

KEL_INSTANCIER_MAGASINS(DossierNPC);

}  // namespace
