// The payroll steps of variables and contribution flags, employees and grids, payroll commons references and
// collective-agreement hours, each run by a one-line script on a payroll base or on the firm's commons.
#include <gtest/gtest.h>

#include "data/U_KELDAL.h"
#include "data/migration/tests/OutilsPaieTest.h"
#include "dossier/U_UtilsGestionInitBDD.h"

using namespace kel;

namespace {

// Each test writes rows straight into the base files with SQLFichier, lets LancerPaie or
// LancerCommunPaie run the named steps in the order given, then reads the tables back as one text
// with "|" between rows. A step that fails leaves " -> EXE=" and its name in the report without
// ending the test. Several tests therefore look in the report first: an unchanged table could
// otherwise pass for a step that had nothing to do.
class EtapesPaieVariables : public TEspacePaie {
protected:
  // Only the delivered reference base open, as the firm steps read it while the firm's commons are updated.
  void OuvrirReference() { InitBDD(&DataModuleBDDPaie().DatabaseC_PAIEVR(), CPaieVR, false); }
};

// Three yearly files start from the same variables and go through the same steps, so the
// differences between their flags come from the year of the file alone.
TEST_F(EtapesPaieVariables, DrapeauxDesVariablesDuDossier) {
  // Period 3 of variable 100 has the nature 'V' and variable 101 has no row in period 1. Both are
  // there to show what a carry from January must leave alone.
  const char* const variables =
      "INSERT INTO VARIABLE (ETA_CODE, ACT_CODE, VAR_CODE, VAR_PERIODE, VAR_NAT, VAR_FORF_SOC, VAR_TCPP, VAR_CRDS) VALUES "
      "('E1', 0, 100, 1, 'F', 1, 1, 0), ('E1', 0, 100, 2, 'F', 0, 0, 0), ('E1', 0, 100, 3, 'V', 0, 0, 0), "
      "('E1', 0, 101, 2, 'F', 0, 0, 0)";
  const std::string f2010 = CreerPaie(2010), f2011 = CreerPaie(2011), f2012 = CreerPaie(2012);
  for (const std::string& f : {f2010, f2011, f2012}) SQLFichier(f, variables);
  // The March row of variable 23 holds 9 and not the 5.5 of E1, so an overwritten month would show
  // in the sum: 11 x 5.5 + 9 = 69.5 over twelve rows. E2 has a null value and must still get its
  // twelve rows.
  SQLFichier(f2011, "INSERT INTO ETABLISSEMENT (ETA_CODE, ETA_VAL_PT) VALUES ('E1', 5.5), ('E2', NULL);"
                    "INSERT INTO VARIABLE (ETA_CODE, ACT_CODE, VAR_CODE, VAR_PERIODE, VAR_NAT, VAR_TX_SAL) VALUES "
                    "('E1', 0, 23, 3, 'F', 9)");
  // The family row makes rubric 100, and not 101, one that takes the CRDS. The charge types '1'
  // and '3' serve the paid-leave rules checked at the end of the test.
  SQLFichier(CPaieVR, "INSERT INTO RUBRIQUE (RUB_CODE, RUB_TYPE_CHARGE) VALUES (100, '1'), (101, '3'), (102, '2');"
                      "INSERT INTO FAMILLE_RUBRIQUE (RUB_CODE, FAM_CODE, FR_VALEUR) VALUES (100, 'TYPCAISSE', 'MUTUELLE')");
  OuvrirCommunPaie();
  const std::vector<std::string> etapes = {"TMAJForfaitSociale2010", "TMajValeurPoint", "TMAJSupprTCPP_D_PAIE",
                                           "TMajD_PAIE_CRDS2012"};
  // The steps are called without regard to their year: they must recognise the files that do not
  // concern them and leave those as they were.
  for (int annee : {2010, 2011, 2012}) LancerPaie(annee, etapes);
  EXPECT_EQ(Rapport().find(" -> EXE="), std::string::npos) << Rapport();
  // The three digits are forfait social, TCPP and CRDS in that order. In 2012 the January row of
  // variable 100 goes from 110 to 101: the TCPP is cleared, the forfait social stays and the CRDS
  // is set. Variable 23 is left out because the point value step adds rows to it.
  const std::string drapeaux = "SELECT VAR_CODE || ':' || VAR_PERIODE || ':' || VAR_FORF_SOC || VAR_TCPP || VAR_CRDS FROM "
                               "VARIABLE WHERE VAR_CODE <> 23 ORDER BY VAR_CODE, VAR_PERIODE";
  // 2010: the January flag carried to the fixed rows of the same variable only.
  EXPECT_EQ(SQLFichier(f2010, drapeaux), "100:1:110|100:2:100|100:3:000|101:2:000");
  // The 2011 flags are exactly those inserted: neither the carry of 2010 nor the changes of 2012
  // apply.
  EXPECT_EQ(SQLFichier(f2011, drapeaux), "100:1:110|100:2:000|100:3:000|101:2:000");
  // After 2011: TCPP becomes the forfait social; the CRDS of the mutual-insurance rubric.
  EXPECT_EQ(SQLFichier(f2012, drapeaux), "100:1:101|100:2:001|100:3:001|101:2:000");
  // The point value: every month of each establishment, an existing month kept, no value giving 0.
  EXPECT_EQ(SQLFichier(f2011, "SELECT ETA_CODE || ':' || COUNT(*) || ':' || SUM(VAR_TX_SAL) FROM VARIABLE WHERE VAR_CODE = 23 "
                              "AND ACT_CODE = 0 GROUP BY ETA_CODE ORDER BY ETA_CODE"),
            "E1:12:69.5|E2:12:0.0");
  // The 2010 file has no establishment and held no row of variable 23, so a single row here would
  // come from a step.
  EXPECT_EQ(SQLFichier(f2010, "SELECT COUNT(*) FROM VARIABLE WHERE VAR_CODE = 23"), "0");

  // The paid-leave rules: set by the rubric's charge type while no row carries one, then never again.
  LancerPaie(2012, {"TMAJCocheCP"});
  // The two digits are VAR_REGLE_DIXIEME and VAR_REGLE_MAINTIEN, followed by VAR_ELT_8, which
  // reads as empty while it is null.
  const std::string regles = "SELECT VAR_CODE || ':' || VAR_PERIODE || ':' || VAR_REGLE_DIXIEME || VAR_REGLE_MAINTIEN || ':' "
                             "|| IFNULL(VAR_ELT_8, '') FROM VARIABLE ORDER BY VAR_CODE, VAR_PERIODE";
  // Charge type '1' sets the first rule alone and type '3' sets both; VAR_ELT_8 is 100 in either
  // case.
  EXPECT_EQ(SQLFichier(f2012, regles), "100:1:10:100.0|100:2:10:100.0|100:3:10:100.0|101:2:11:100.0");
  // January gets rules opposite to those the charge type gives, so the next run shows whether they
  // were overwritten or carried.
  SQLFichier(f2012, "UPDATE VARIABLE SET VAR_REGLE_DIXIEME = 0, VAR_REGLE_MAINTIEN = 1, VAR_ELT_8 = 50 WHERE VAR_CODE = 100 "
                    "AND VAR_PERIODE = 1");
  // The order matters to the proof. If TMAJCocheCP acted again, January would return to 10:100.0
  // and the second step would carry that to periods 2 and 3. Variable 101 has no January row to
  // carry from, so it keeps 11:100.0.
  LancerPaie(2012, {"TMAJCocheCP", "TMajcoche10emeMaintien"});
  // 2012: January's rules carried to the later periods of the same variable.
  EXPECT_EQ(SQLFichier(f2012, regles), "100:1:01:50.0|100:2:01:50.0|100:3:01:50.0|101:2:11:100.0");
}

// Firm variables are dated by year and month, so a change taking effect in 2012 needs a version of
// January 2012. One is made from the latest earlier version when it is missing, and not made for a
// variable that has nothing to change.
TEST_F(EtapesPaieVariables, ReportAJanvier2012DesVariablesDuCabinet) {
  // VAR_TX_SAL has a different value in each row, which tells from the result which version a new
  // row was copied from. Variable 1 gets 2.0 in January 2012, the rate of June 2011 and not the
  // 1.0 of 2010.
  SQLFichier(CPaie, "INSERT INTO VARIABLE (VAR_CODE, VAR_ANNEE, VAR_MOIS, VAR_TCPP, VAR_FORF_SOC, VAR_CRDS, VAR_TX_SAL) VALUES "
                    "(1, 2010, 1, 1, 0, 0, 1), (1, 2011, 6, 1, 0, 0, 2),"
                    "(2, 2010, 1, 1, 0, 0, 3), (2, 2011, 3, 0, 0, 0, 4),"
                    "(3, 2011, 1, 1, 0, 0, 5), (3, 2012, 1, 1, 0, 0, 6), (3, 2013, 4, 1, 0, 0, 7),"
                    "(4, 2011, 1, 0, 0, 0, 8);"
                    "INSERT INTO VAR_CAISSE (TB_CODE, VARC_CODE, VARC_ANNEE, VARC_MOIS, VARC_TCPP, VARC_FORF_SOC, VARC_CRDS) "
                    "VALUES ('T', 5, 2011, 2, 1, 0, 0);"
                    "INSERT INTO FAMILLE_RUBRIQUE (RUB_CODE, FAM_CODE, FR_VALEUR) VALUES (2, 'TYPCAISSE', 'MUTUELLE')");
  // The family counts from either base: variable 2 has it in the firm's commons, and code 5 of
  // VAR_CAISSE in the reference base. Variable 4 has the value 'PREVOYANCE' but under the family
  // code 'AUTRE', so it gets neither a flag nor a new version.
  SQLFichier(CPaieVR, "INSERT INTO FAMILLE_RUBRIQUE (RUB_CODE, FAM_CODE, FR_VALEUR) VALUES (5, 'TYPCAISSE', 'PREVOYANCE'), "
                      "(4, 'AUTRE', 'PREVOYANCE')");
  OuvrirReference();
  // Both steps may need the same January 2012 row. For code 5 the first makes it with the forfait
  // social and the second adds the CRDS to it, which gives one row reading 011 and not two.
  LancerCommunPaie({"TMAJSupprTCPP_C_PAIE", "TMajC_PAIE_CRDS2012"});
  EXPECT_EQ(Rapport().find(" -> EXE="), std::string::npos) << Rapport();
  // Here the digits are TCPP, forfait social and CRDS, an order different from that of the yearly
  // files' test: 010 is the forfait social alone.
  EXPECT_EQ(SQLFichier(CPaie, "SELECT VAR_CODE || ':' || VAR_ANNEE || '/' || VAR_MOIS || ':' || VAR_TCPP || VAR_FORF_SOC || "
                              "VAR_CRDS || ':' || VAR_TX_SAL FROM VARIABLE ORDER BY VAR_CODE, VAR_ANNEE, VAR_MOIS"),
            // 1: copied from its latest version, then changed; 2: its latest version has no TCPP, but CRDS;
            // 3: January 2012 existed, only updated; 4: no family.
            "1:2010/1:100:1.0|1:2011/6:100:2.0|1:2012/1:010:2.0|"
            "2:2010/1:100:3.0|2:2011/3:000:4.0|2:2012/1:001:4.0|"
            "3:2011/1:100:5.0|3:2012/1:010:6.0|3:2013/4:010:7.0|4:2011/1:000:8.0");
  EXPECT_EQ(SQLFichier(CPaie, "SELECT TB_CODE || ':' || VARC_CODE || ':' || VARC_ANNEE || '/' || VARC_MOIS || ':' || VARC_TCPP "
                              "|| VARC_FORF_SOC || VARC_CRDS FROM VAR_CAISSE ORDER BY VARC_ANNEE"),
            "T:5:2011/2:100|T:5:2012/1:011");
}

TEST_F(EtapesPaieVariables, SalariesActivitesEtGrilles) {
  const std::string f = CreerPaie(2013);
  // The activities go by near pairs. 1 and 2 differ in ACT_REG_RISQ_MALADIE, '200' against '300',
  // as 3 and 4 do with null against '200'; 5 and 8 differ in ACT_INSEE, '1234' against null. The
  // BONIFICATION rows carry a wrong employee, an activity that does not exist and a null employee.
  SQLFichier(f, "INSERT INTO ACTIVITE (ACT_CODE, SAL_CODE, ACT_STATUT_CATEG, ACT_REG_RISQ_MALADIE, ACT_STATUT_PROF, ACT_INSEE) "
                "VALUES (1, 'S1', '01', '200', '12', '1'), (2, 'S1', '01', '300', '12', '1'), (3, 'S2', '01', NULL, '05', '1'),"
                "(4, 'S2', '01', '200', '05', '1'), (5, 'S3', '02', '200', '03', '1234'), (6, 'S3', '02', '200', '02', '5'),"
                "(7, 'S3', '02', '200', '09', '9'), (8, 'S3', '02', '200', '03', NULL), (9, 'S3', '90', '200', '01', '1');"
                "INSERT INTO BONIFICATION (ACT_CODE, SAL_CODE) VALUES (1, 'X'), (99, 'Y'), (1, NULL)");
  LancerPaie(2013, {"TMajBonification", "TMajStatutCategConv"});
  // The employee is taken again from the activity, whatever the row held. Activity 99 does not
  // exist, so its 'Y' becomes an empty text.
  EXPECT_EQ(SQLFichier(f, "SELECT ACT_CODE || ':' || SAL_CODE FROM BONIFICATION ORDER BY BON_CODE"), "1:S1|99:|1:S1");
  // Activities 2, 3 and 8 keep their old category because one criterion is missing. Activity 9
  // goes from '90' to an empty text, which is why the expected string ends with a separator.
  EXPECT_EQ(SQLFichier(f, "SELECT ACT_STATUT_CATEG FROM ACTIVITE ORDER BY ACT_CODE"), "03|01|01|04|05|06|07|02|");

  // Each grid has two entries, and a threshold goes down by one only when its own entry is of a
  // kind concerned. G1 has 'MOISANCIEN' on the first and 'X' on the second, so 12 becomes 11 while
  // 7 stays. DUP has the same entries as G2 and differs by its code, which the reference base also
  // holds.
  SQLFichier(CPaie, "INSERT INTO GRILLE (GRI_CODE, GRI_REF_VAL_E1, GRI_REF_VAL_E2, GRI_TYPE_SORTIE) VALUES "
                    "('G1', 'MOISANCIEN', 'X', 0), ('G2', 'AGE', 'AGE', 0), ('DUP', 'AGE', 'AGE', 0);"
                    "INSERT INTO LIGNE_GRILLE (LGR_CODE, GRI_CODE, LGR_VAL_E1, LGR_VAL_E2) VALUES (1, 'G1', '12', '7'), "
                    "(2, 'G2', '2.5', '0'), (3, 'G2', 'abc', ''), (4, 'G2', ' ', '-1')");
  SQLFichier(CPaieVR, "INSERT INTO GRILLE (GRI_CODE) VALUES ('DUP')");
  OuvrirReference();
  LancerCommunPaie({"TMajLgnGrilleDesc1", "TMajGrilleC_PAIE"});
  const std::string seuils = "SELECT LGR_VAL_E1 || ':' || LGR_VAL_E2 FROM LIGNE_GRILLE ORDER BY LGR_CODE";
  // 2.5 becomes 1.5 and -1 becomes -2, but 0 stays 0, and empty, blank or non-numeric texts are
  // kept as they are.
  EXPECT_EQ(SQLFichier(CPaie, seuils), "11:7|1.5:0|abc:| :-2");
  // DUP is gone from the firm's grids since the reference base has that code; the two others end
  // with the output type 255.
  EXPECT_EQ(SQLFichier(CPaie, "SELECT GRI_CODE || ':' || GRI_TYPE_SORTIE FROM GRILLE ORDER BY GRI_CODE"), "G1:255|G2:255");
  // Marked: never lowered twice.
  LancerCommunPaie({"TMajLgnGrilleDesc1"});
  EXPECT_EQ(SQLFichier(CPaie, seuils), "11:7|1.5:0|abc:| :-2");
}

// Four activities cover an entry date to copy, an employee without one, an employee code with no
// SALARIE row, and a date already set, which must win over the employee's.
TEST_F(EtapesPaieVariables, DateDEntreeDansLEtablissementPriseDuSalarie) {
  // The step works on the year being opened, under the program's alias, as the opening runs the update.
  const std::string f = CreerPaie(2013);
  SQLFichier(f, "INSERT INTO SALARIE (SAL_CODE, SAL_DATE_ENT) VALUES ('S1', '2010-03-15 10:30:00'), ('S2', NULL);"
                "INSERT INTO ACTIVITE (ACT_CODE, SAL_CODE, ACT_DATE_ENT_ETAB) VALUES (1, 'S1', NULL), (2, 'S2', NULL), "
                "(3, 'S9', NULL), (4, 'S1', '2011-01-01 00:00:00')");
  // The script brings the base to version 2 and runs the step in its block 2, so the file is put
  // at version 1 just below for that block to be due.
  EcrireScript("D_PAIE", "D_PAIE=2\n#2\nEXE=TMajDateAncienneteEtablissement\n");
  SQLFichier(f, "UPDATE VERSION SET VER_NUM = 1");
  TKELDataBase& base = DataModuleBDDPaie().DatabaseD_PAIE();
  InitBDD(&base, f, true, "", "1", "D1");
  EXPECT_TRUE(base.Connected());
  base.Close();
  EXPECT_EQ(Version(f), 2);
  EXPECT_EQ(Rapport().find(" -> EXE="), std::string::npos) << Rapport();
  // The date part of the employee's entry; without an entry date (or an employee) the activity keeps none.
  EXPECT_EQ(SQLFichier(f, "SELECT IFNULL(substr(ACT_DATE_ENT_ETAB, 1, 10), 'NULL') FROM ACTIVITE ORDER BY ACT_CODE"),
            "2010-03-15|NULL|NULL|2011-01-01");
}

TEST_F(EtapesPaieVariables, ReferencesDesCommunsDePaie) {
  // The existing row of PARAM_OD_DUCS has one empty and one null account, two forms of a missing
  // value that must both be filled. The public holidays mix a day equal to the reference's, the
  // same day under a given year, one with another active flag and one the reference lacks.
  SQLFichier(CPaie, "INSERT INTO RUBRIQUE (RUB_CODE) VALUES (2050), (8500), (9950), (5080), (5202), (9005);"
                    "INSERT INTO PARAM_OD_DUCS (RUB_CODE, POD_SAL_DEB, POD_SAL_CRE) VALUES (9005, '', NULL);"
                    "INSERT INTO LIBELLE_DUCS (TB_CODE, LD_CODE, LD_LIB, LD_PLAF, LD_DEPLAF, LD_VERSION_CAISSE) VALUES "
                    "('URSSAF', 'A', 'ancien', 0, 0, 1), ('PERSO', 'B', 'le mien', 0, 0, 1);"
                    "INSERT INTO JOUR_FERIE (JF_ANNEE, JF_MOIS, JF_JOUR, JF_ACTIF) VALUES (0, 5, 1, 1), (2016, 5, 1, 1), "
                    "(0, 5, 8, 0), (0, 7, 14, 1)");
  SQLFichier(CPaieVR, "INSERT INTO RUBRIQUE (RUB_CODE) VALUES (9005), (5081), (2060);"
                      "INSERT INTO LIBELLE_DUCS (TB_CODE, LD_CODE, LD_LIB, LD_FORMAT, LD_PLAF, LD_DEPLAF, LD_VERSION_CAISSE) "
                      "VALUES ('URSSAF', 'A', 'nouveau', 'F', 1, 0, 2), ('ASSEDIC', 'C', 'chômage', '', 0, 1, 2), "
                      "('AUTRE', 'D', 'x', '', 0, 0, 2);"
                      "INSERT INTO JOUR_FERIE (JF_ANNEE, JF_MOIS, JF_JOUR, JF_ACTIF) VALUES (0, 5, 1, 1), (0, 5, 8, 1)");
  OuvrirReference();
  LancerCommunPaie({"TMajParamOD", "TMajLibelleDUCS", "TNettoyageJFPerso", "TTransfertRubrique", "TTransfertRubriqueC_PAIE"});
  EXPECT_EQ(Rapport().find(" -> EXE="), std::string::npos) << Rapport();
  // The debit and credit columns of each side are run together, salary first and then charges.
  // 8500 and 9950 get the charges side alone, while 5080, 5202 and 5081 get no row. 2060 is in the
  // reference base alone and still gets one, and 9005, present in both, stays a single row.
  EXPECT_EQ(SQLFichier(CPaie, "SELECT RUB_CODE || ':' || IFNULL(POD_SAL_DEB, '') || IFNULL(POD_SAL_CRE, '') || ':' || "
                              "IFNULL(POD_CHG_DEB, '') || IFNULL(POD_CHG_CRE, '') FROM PARAM_OD_DUCS ORDER BY RUB_CODE"),
            "2050:##:##|2060:##:##|8500::##|9005:##:##|9950::##");
  // The labels of URSSAF and ASSEDIC come from the reference base, replacing 'ancien' in the first
  // case. The firm's own PERSO stays, and AUTRE is not brought in.
  EXPECT_EQ(SQLFichier(CPaie, "SELECT TB_CODE || ':' || LD_CODE || ':' || LD_LIB || ':' || LD_PLAF || LD_DEPLAF || ':' || "
                              "LD_VERSION_CAISSE FROM LIBELLE_DUCS ORDER BY TB_CODE"),
            "ASSEDIC:C:chômage:01:2|PERSO:B:le mien:00:1|URSSAF:A:nouveau:10:2");
  // A firm holiday goes when the reference has the same day with the same active flag, even if the
  // firm's is tied to 2016. 8 May stays because its flag differs, and 14 July because the
  // reference does not have it.
  EXPECT_EQ(SQLFichier(CPaie, "SELECT JF_ANNEE || '/' || JF_MOIS || '/' || JF_JOUR FROM JOUR_FERIE ORDER BY 1"),
            "0/5/8|0/7/14");
}

TEST_F(EtapesPaieVariables, LibellesDUCSGardesQuandLaBaseLivreeNeSeLitPas) {
  // These are the two codes the step replaces when it succeeds, hence the rows that a deletion
  // done before a failed read would take away.
  SQLFichier(CPaie, "INSERT INTO LIBELLE_DUCS (TB_CODE, LD_CODE, LD_LIB, LD_PLAF, LD_DEPLAF, LD_VERSION_CAISSE) VALUES "
                    "('URSSAF', 'A', 'ancien', 0, 0, 1), ('ASSEDIC', 'C', 'chômage', 0, 1, 1)");
  // The delivered base is not open: the step fails, and the firm's labels are not lost with it.
  LancerCommunPaie({"TMajLibelleDUCS"});
  EXPECT_NE(Rapport().find(" -> EXE=TMajLibelleDUCS"), std::string::npos) << Rapport();
  EXPECT_EQ(SQLFichier(CPaie, "SELECT TB_CODE || ':' || LD_LIB FROM LIBELLE_DUCS ORDER BY TB_CODE"),
            "ASSEDIC:chômage|URSSAF:ancien");
}

TEST_F(EtapesPaieVariables, HeuresDeLaConventionCollective) {
  // The third reference has the type 'X' and the second formula a small 'v'. Neither is a
  // reference to a variable for this step, so both must come out unchanged.
  SQLFichier(CPaie, "INSERT INTO LIGNE_RUBRIQUE (RUB_CODE, LR_F1, LR_R1, LR_E1, LR_F2, LR_R2, LR_E2, LR_F3, LR_R3, LR_E3) VALUES "
                    "(1, 'V', 2551, 4, 'V', 2551, 5, 'X', 2551, 4);"
                    "INSERT INTO RUBRIQUE (RUB_CODE, RUB_FORMULE) VALUES (1, 'V4[2551]+V5[2551]*V4[2551]'), (2, 'v4[2551]')");
  LancerCommunPaie({"TMajConvCollC_Paie"});
  // Variable 2551 becomes 33 and its element changes too: 4 becomes 6 and 5 becomes 3. The yearly
  // file must follow the same mapping, or the converted formulas would read other columns.
  EXPECT_EQ(SQLFichier(CPaie, "SELECT LR_F1 || LR_R1 || '.' || LR_E1 || ' ' || LR_F2 || LR_R2 || '.' || LR_E2 || ' ' || LR_F3 || "
                              "LR_R3 || '.' || LR_E3 FROM LIGNE_RUBRIQUE"),
            "V33.6 V33.3 X2551.4");
  EXPECT_EQ(SQLFichier(CPaie, "SELECT RUB_FORMULE FROM RUBRIQUE ORDER BY RUB_CODE"), "V6[33]+V3[33]*V6[33]|v4[2551]");

  const std::string f = CreerPaie(2013);
  // Each activity is one case: entry during the year (10), hourly figure with a 2551 row (11),
  // left before the year (12), enters after it (13), no hours but a 2551 row (14), no hours at all
  // (15), variable 33 already there (16), and a nonzero ACT_ANC_CODE (17).
  SQLFichier(f, "INSERT INTO PARAMETRE_PAIE (PAR_CODE, PAR_PAIE_DECAL) VALUES (1, 0);"
                "INSERT INTO ACTIVITE (ACT_CODE, ACT_ANC_CODE, ACT_HRES_MENS, ACT_HRES_HOR, ACT_DATE_ENT, ACT_DATE_SOR, "
                "ACT_REM_TYPE) VALUES "
                "(10, 0, 151.67, 0, '2013-03-15 00:00:00', 0, NULL), (11, 0, 0, 10, '2012-01-01 00:00:00', 0, ''),"
                "(12, 0, 0, 0, '2012-06-01 00:00:00', '2012-12-15 00:00:00', NULL),"
                "(13, 0, NULL, NULL, '2014-01-01 00:00:00', 0, NULL), (14, 0, 0, 0, '2013-01-01 00:00:00', 0, NULL),"
                "(15, 0, 0, 0, '2013-01-01 00:00:00', 0, NULL), (16, 0, 35, 0, '2013-01-01 00:00:00', 0, '30'),"
                "(17, 3, 35, 0, '2013-01-01 00:00:00', 0, NULL);"
                "INSERT INTO VARIABLE (ETA_CODE, ACT_CODE, VAR_CODE, VAR_PERIODE, VAR_NAT, VAR_BASE_PAT, VAR_TX_PAT, "
                "VAR_MT_SAL) VALUES ('', 11, 2551, 2, 'F', 100, 5, NULL), ('', 14, 2551, 1, 'F', 0, 3, 7), "
                "('', 16, 33, 1, 'F', NULL, NULL, NULL), ('', 16, 2551, 1, 'F', 9, 9, NULL)");
  LancerPaie(2013, {"TMajConvCollD_Paie"});
  EXPECT_EQ(Rapport().find(" -> EXE="), std::string::npos) << Rapport();
  // Activity 10 enters on 15 March and gets periods 3 to 12, ten rows. 12, 13 and 17 get none, 14
  // gets just the period of its 2551 row, and 16 keeps the one it had.
  EXPECT_EQ(SQLFichier(f, "SELECT ACT_CODE || ':' || COUNT(*) || ':' || MIN(VAR_PERIODE) || '-' || MAX(VAR_PERIODE) FROM "
                          "VARIABLE WHERE VAR_CODE = 33 GROUP BY ACT_CODE ORDER BY ACT_CODE"),
            "10:10:3-12|11:12:1-12|14:1:1-1|15:12:1-12|16:1:1-1");
  // The six figures come in element order, salary base, rate and amount and then the employer's
  // three, with 'N' for null so that it differs from 0.0.
  const std::string montants = "SELECT IFNULL(VAR_BASE_SAL, 'N') || ':' || IFNULL(VAR_TX_SAL, 'N') || ':' || IFNULL(VAR_MT_SAL, "
                               "'N') || ':' || IFNULL(VAR_BASE_PAT, 'N') || ':' || IFNULL(VAR_TX_PAT, 'N') || ':' || "
                               "IFNULL(VAR_MT_PAT, 'N') FROM VARIABLE WHERE ";
  EXPECT_EQ(SQLFichier(f, montants + "ACT_CODE = 10 AND VAR_CODE = 33 AND VAR_PERIODE = 3"), "151.67:0.0:0.0:0.0:0.0:0.0");
  // Period 1 takes the hourly figure, 10, as its rate. Period 2 has a 2551 row: its employer base
  // of 100 moves to the employer amount and its employer rate of 5 to the salary amount, which is
  // the mapping 4 to 6 and 5 to 3, and the hourly figure is not written there.
  EXPECT_EQ(SQLFichier(f, montants + "ACT_CODE = 11 AND VAR_CODE = 33 AND VAR_PERIODE IN (1, 2) ORDER BY VAR_PERIODE"),
            "0.0:10.0:0.0:0.0:0.0:0.0|0.0:0.0:5.0:0.0:0.0:100.0");
  EXPECT_EQ(SQLFichier(f, montants + "ACT_CODE = 14 AND VAR_CODE = 33"), "0.0:0.0:3.0:0.0:0.0:0.0");
  EXPECT_EQ(SQLFichier(f, montants + "ACT_CODE = 15 AND VAR_CODE = 33 AND VAR_PERIODE = 12"), "0.0:N:0.0:0.0:0.0:0.0");
  // The employer figures of 2551: a row holding only them is gone, one with a salary figure keeps it; an
  // activity converted before is left alone.
  EXPECT_EQ(SQLFichier(f, "SELECT ACT_CODE || ':' || IFNULL(VAR_BASE_PAT, 'N') || ':' || IFNULL(VAR_MT_SAL, 'N') FROM VARIABLE "
                          "WHERE VAR_CODE = 2551 ORDER BY ACT_CODE"),
            "14:N:7.0|16:9.0:N");
  // An empty or null pay type is filled, even for activities that got no row of variable 33, such
  // as 12, 13 and 17. The '30' already set on 16 is kept.
  EXPECT_EQ(SQLFichier(f, "SELECT ACT_CODE || ':' || ACT_REM_TYPE FROM ACTIVITE ORDER BY ACT_CODE"),
            "10:10|11:20|12:10|13:10|14:21|15:10|16:30|17:10");
}

}  // namespace
