// The switch of a real dossier (exercise 2024, accounts of eight characters) to the 2025 chart, on the stores
// of each program (the Jet files and SQLite, or the run's MariaDB server): the accounts moved in the
// accounting, revision-guide and fixed-asset databases and the accounts created for them, what stays as it
// was (the cases whose SQL is that of the files are in DossierNPCFichiersTest.cpp).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting/DossierNPC.h"
#include "assets/database/DataModuleBDDImmo.h"
#include "dossier/DataModuleBDDCommun.h"
#include "accounting/tests/DossierNPCTest.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"
#include "foundation/log/U_KELException.h"

using namespace kel;

namespace {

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
  // The module made the settings' single row when it opened.
  Sql("DB_D_IMMO", "UPDATE PARAMS SET PA_CI = '675100', PA_CC = '', PA_CF = '6756'");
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

KEL_INSTANCIER_MAGASINS(DossierNPC);

}  // namespace
