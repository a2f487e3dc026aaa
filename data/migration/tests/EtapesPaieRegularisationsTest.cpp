// The payroll regularisation steps of 2020 and 2021 and the payroll data steps, each run by a one-line script
// on a payroll base of the dossier "1 D1" or on the firm's payroll commons.
#include <gtest/gtest.h>

#include "data/migration/tests/OutilsPaieTest.h"

using namespace kel;

namespace {

// Tests here seed payslips, their lines and the dossier's settings, run the steps, then check two
// kinds of result: rows changed in the payroll base, and payslips queued for recalculation. File
// gives the queue as payslip and year, Formules the assignments stored with each queued payslip.
// The steps also depend on the reference rows the constructor puts in CPaieVR, so the rubric
// numbers expected in the tests must match those rows. Repeated runs check that a step recognises
// its own earlier work.
class EtapesPaieRegularisations : public TEspacePaie {
protected:
  // The base class is fully constructed by then, so CPaieVR can be written, and GoogleTest builds
  // a new fixture for each test. Only 300 and 301 are expected in the recalculation formulas: 302
  // has another value and 303 another family. Likewise 4500 and 4502 are the general pension
  // rubrics taken, and 4501 is not.
  EtapesPaieRegularisations() {
    SQLFichier(CPaieVR, "INSERT INTO FAMILLE_RUBRIQUE (RUB_CODE, FAM_CODE, FR_VALEUR) VALUES (300, 'TYPCAISSE', 'PREVOYANCE'), "
                        "(301, 'TYPCAISSE', 'MUTUELLE'), (302, 'TYPCAISSE', 'URSSAF'), (303, 'AUTRE', 'PREVOYANCE');"
                        "INSERT INTO LIGNE_CAISSE (TB_CODE, RUB_CODE, LD_CODE) VALUES ('#RET_GEN', 4500, 'CEG'), "
                        "('#RET_GEN', 4501, 'AUTRE'), ('#RET_GEN', 4502, 'COT_SUP')");
  }
};

TEST_F(EtapesPaieRegularisations, RegularisationsCOVIDEtPlafondsOC2020) {
  const std::string f = CreerPaie(2020);
  // Each payslip has its own rates for rubric 500 (1.5, 1.6, 1.7, 1.8), so the rate in a created
  // variable shows which payslip it came from. ETA_AVANC has one "F" per closed period: two for
  // E1, twelve for E2. The end date 0 leaves the 8 rate open-ended.
  SQLFichier(f, "INSERT INTO ETABLISSEMENT (ETA_CODE, ETA_AVANC) VALUES ('E1', 'FF'), ('E2', 'FFFFFFFFFFFF');"
                "INSERT INTO ACTIVITE (ACT_CODE, ETA_CODE) VALUES (1, 'E1'), (2, 'E2');"
                "INSERT INTO BULLETIN (BUL_CODE, ACT_CODE, BUL_PERIODE) VALUES (1, 1, 1), (2, 1, 2), (3, 1, 3), (4, 2, 1), "
                "(5, 1, 0);"
                "INSERT INTO LIGNE_BULLETIN (BUL_CODE, RUB_CODE, LB_MT_2, LB_MT_5) VALUES (1, 500, 1.5, 2.5), (2, 500, 1.6, 2.6), "
                "(3, 500, 1.7, 2.7), (4, 500, 1.8, 2.8), (1, 5030, 0, 0), (1, 5030, 0, 0), (2, 5030, 0, 0), (5, 5030, 0, 0);"
                "INSERT INTO FICHE_PARAM_RUBRIQUE (FPR_ID, FP_ID, FPR_RUB_CODE, FPR_BASE_COTIS, FPR_CRDS, FPR_FORF_SOC, "
                "FPR_TYPE_BASE, FPR_EXCEDENT_RETPREV, FPR_LIB_RUB) VALUES (10, 1, 500, 2, 1, 0, '3', 1, 'Prévoyance');"
                "INSERT INTO FICHE_PARAM_EVO (FPR_ID, FPE_DATE_DEBUT, FPE_DATE_FIN, FPE_TAUX_FORF_SOC) VALUES "
                "(10, '2020-01-01 00:00:00', 0, 8);"
                "INSERT INTO VARIABLE (ETA_CODE, ACT_CODE, VAR_CODE, VAR_PERIODE, VAR_TX_SAL) VALUES ('', 1, 500, 2, 9)");
  OuvrirCommunPaie();
  LancerPaie(2020, {"TMajReguleCOVID", "TMajRegulePlafondOC"});
  EXPECT_EQ(Rapport().find(" -> EXE="), std::string::npos) << Rapport();
  // Period 1 of E1 frozen; period 2 had its variable; period 3 is E1's current one; E2 has closed December.
  EXPECT_EQ(SQLFichier(f, "SELECT ACT_CODE || ':' || VAR_PERIODE || ':' || IFNULL(VAR_NAT, 'N') || ':' || IFNULL(VAR_CRDS, 'N') "
                          "|| IFNULL(VAR_FORF_SOC, 'N') || ':' || VAR_TX_SAL || ':' || IFNULL(VAR_TX_PAT, 'N') || ':' || "
                          "IFNULL(VAR_ORIGINE, 'N') || ':' || IFNULL(VAR_ELT_9, 'N') || ':' || IFNULL(VAR_EXCEDENT_RETPREV, "
                          "'N') || ':' || IFNULL(VAR_TYPE_BASE, 'N') || ':' || IFNULL(VAR_LIB, 'N') || ':' || "
                          "IFNULL(VAR_BASE_COTIS, 'N') FROM VARIABLE ORDER BY ACT_CODE, VAR_PERIODE"),
            "1:1:F:10:1.5:2.5:P:8.0:1:3:Prévoyance:2|1:2:N:NN:9.0:N:N:N:N:N:N:N");
  // A payslip with two lines of 5030 is queued twice by each step.
  EXPECT_EQ(File(), "1:2020|1:2020|2:2020|1:2020|1:2020|2:2020");
  // Rows are queued in the order of the steps, so the lowest REC_IDX belongs to the first step and
  // the highest to the second, whose formulas name the rubrics 300 and 301 from the constructor.
  EXPECT_EQ(SQLFichier(Temp, "SELECT RUB_RECALCULER FROM TMP_RECALCUL ORDER BY REC_IDX LIMIT 1"),
            "B0[7631]:= B0[7631]\r\nB0[7632]:= B0[7632]\r\nB0[7633]:= B0[7633]\r\nB0[7634]:= B0[7634]\r\nB0[7635]:= "
            "B0[7635]\r\nB0[7636]:= B0[7636]\r\nB0[7637]:= B0[7637]\r\nB0[7638]:= B0[7638]\r\nB0[7639]:= B0[7639]\r\n"
            "B0[7640]:= B0[7640]");
  EXPECT_EQ(SQLFichier(Temp, "SELECT RUB_RECALCULER FROM TMP_RECALCUL ORDER BY REC_IDX DESC LIMIT 1"),
            "B8[300]:= B8[300]\r\nB8[301]:= B8[301]\r\n");
}

TEST_F(EtapesPaieRegularisations, RegularisationOCEtMoisExoneres2021) {
  const std::string f = CreerPaie(2021);
  // E1 has both bounds set, E2 has -1 as its start and E3 has bounds but no payslip. The existing
  // variable 2988 with 7 and 7 shows whether period 2 is updated or doubled.
  SQLFichier(f, "INSERT INTO ETABLISSEMENT (ETA_CODE, ETA_EXO_COVID_DEB, ETA_EXO_COVID_FIN) VALUES ('E1', 1, 4), ('E2', -1, 2), "
                "('E3', 2, 3);"
                "INSERT INTO ACTIVITE (ACT_CODE, ETA_CODE) VALUES (1, 'E1'), (2, 'E2'), (3, 'E3');"
                "INSERT INTO BULLETIN (BUL_CODE, ACT_CODE, BUL_PERIODE) VALUES (1, 1, 1), (2, 1, 2), (3, 1, 3), (4, 2, 1);"
                "INSERT INTO LIGNE_BULLETIN (BUL_CODE, RUB_CODE, LB_MT_1, LB_MT_2, LB_MT_3, LB_MT_4, LB_MT_5) VALUES "
                "(1, 7088, 10, 0, 99, 0, 5), (2, 7088, 0, 3, 0, 0, 0), (4, 7088, 1, 1, 1, 1, 1), "
                "(1, 1829, 0, 0, 4, 0, 0), (3, 1829, 0, 0, 4, 0, 0), (2, 1829, 0, 0, 0, 0, 0);"
                "INSERT INTO VARIABLE (ETA_CODE, ACT_CODE, VAR_CODE, VAR_PERIODE, VAR_ELT_9, VAR_ELT_10) VALUES "
                "('E1', 0, 2988, 2, 7, 7)");
  OuvrirCommunPaie();
  LancerPaie(2021, {"TMajReguleOC", "TMajPerExoCovid2021"});
  EXPECT_EQ(Rapport().find(" -> EXE="), std::string::npos) << Rapport();
  // Payslip 2 has a zero amount on rubric 1829. Payslip 3 has the same 4 as payslip 1, but it
  // belongs to period 3 and is not taken.
  EXPECT_EQ(File(), "1:2021");
  // Most assignments give a value back to itself; only B10 of 300 and 301 takes its value from
  // another column, B1.
  EXPECT_EQ(Formules(), "B10[300]:= B1[300]\r\nB8[300]:= B8[300]\r\nB10[301]:= B1[301]\r\nB8[301]:= B8[301]\r\n"
                        "B7[7010]:= B7[7010]\r\nB7[7012]:= B7[7012]\r\nB8[7010]:= B8[7010]\r\nB8[7012]:= B8[7012]\r\n"
                        "B10[7010]:= B10[7010]\r\nB10[7012]:= B10[7012]\r\n");
  // January and April of period 1 (the third amount unused), February of period 2; E3 had no line.
  EXPECT_EQ(SQLFichier(f, "SELECT ETA_CODE || ':' || ETA_EXO_COVID_DEB || ':' || ETA_EXO_COVID_FIN FROM ETABLISSEMENT ORDER BY "
                          "ETA_CODE"),
            "E1:-1:-1|E2:-1:2|E3:2:3");
  // Amounts 1, 2, 4 and 5 of rubric 7088 stand for months 1 to 4. Payslip 1 has amounts 1 and 5,
  // hence 1-4; payslip 2 has amount 2 alone, hence 2-2, which replaces the 7-7 already there.
  EXPECT_EQ(SQLFichier(f, "SELECT ETA_CODE || ':' || VAR_PERIODE || ':' || CAST(VAR_ELT_9 AS INTEGER) || '-' || "
                          "CAST(VAR_ELT_10 AS INTEGER) FROM VARIABLE WHERE VAR_CODE = 2988 ORDER BY VAR_PERIODE"),
            "E1:1:1-4|E1:2:2-2");
  // Nothing left to move.
  LancerPaie(2021, {"TMajPerExoCovid2021"});
  // The bounds of E1 are now -1, which the step takes as nothing to move, as it did for E2 from
  // the start. Two rows also show that period 2 was updated in place.
  EXPECT_EQ(SQLFichier(f, "SELECT COUNT(*) FROM VARIABLE"), "2");
}

TEST_F(EtapesPaieRegularisations, ExonerationsCOVIDEtLeursPeriodes2020) {
  const std::string f = CreerPaie(2020);
  SQLFichier(f, "INSERT INTO ETABLISSEMENT (ETA_CODE, ETA_PER_EXO_COVID_19, ETA_EXO_COVID_19_JUIN_SEPT, ETA_EXO_COVID_19_OCT_DEC) "
                "VALUES ('E1', 0, 1, -1), ('E2', 2, -1, 3), ('E3', 0, -1, -1);"
                "INSERT INTO ACTIVITE (ACT_CODE, ETA_CODE) VALUES (1, 'E1'), (2, 'E2'), (3, 'E3');"
                "INSERT INTO BULLETIN (BUL_CODE, ACT_CODE, BUL_PERIODE, PP_CODE) VALUES (1, 1, 3, 'X'), (2, 1, 6, 'D1'), "
                "(3, 1, 7, NULL), (4, 2, 5, 'X'), (5, 2, 4, 'X'), (6, 3, 2, 'X'), (7, 1, 1, 'X');"
                "INSERT INTO LIGNE_BULLETIN (BUL_CODE, RUB_CODE, LB_MT_1, LB_MT_2, LB_MT_3, LB_MT_7, LB_MT_10) VALUES "
                "(1, 7099, 100, 20, 0, 0, NULL), (1, 7099, 0, 0, 0, 0, NULL), (1, 7098, 0, 0, 50, 0, 0), (1, 2998, 0, 0, 0, 0, 0),"
                "(4, 7099, 0, 0, 0, 0, 0), (4, 7089, 5, 0, 0, 5, 1), (6, 7099, 0, 0, 0, 3, 0)");
  LancerPaie(2020, {"TMajExoCovidEff2020", "TMajEditionExoCovidEff2020"});
  EXPECT_EQ(Rapport().find(" -> EXE="), std::string::npos) << Rapport();
  // The label separates the lines added by the step from the 2998 line seeded without one.
  const std::string ajoutees = "SELECT BUL_CODE || ':' || RUB_CODE || ':' || LB_MT_6 || ':' || LB_LIB FROM LIGNE_BULLETIN WHERE "
                               "RUB_CODE IN (2999, 2998, 2989) AND LB_LIB IS NOT NULL ORDER BY BUL_CODE, RUB_CODE";
  // The added amount is the negative sum of the first three amounts: 100 + 20 gives -120, and 5
  // gives -5. Payslip 6 has only its seventh amount filled, so its sum is 0 and no line is added.
  EXPECT_EQ(SQLFichier(f, ajoutees), "1:2999:-120.0:Exonération COVID 1|4:2989:-5.0:Exonération COVID 3");
  // E1: March to May... of 7099 (value 0) and June-July of 7098 (value 1), payslip plan "D1" left out; E2: May.
  EXPECT_EQ(File(), "1:2020|3:2020|4:2020");
  EXPECT_EQ(Formules(), "B7[7099]:= B7[7099]\r\nB8[7099]:= B8[7099]\r\nB9[7099]:= B9[7099]|B7[7098]:= B7[7098]\r\nB8[7098]:= "
                        "B8[7098]\r\nB9[7098]:= B9[7098]|B7[7099]:= B7[7099]\r\nB8[7099]:= B8[7099]\r\nB9[7099]:= B9[7099]");
  LancerPaie(2020, {"TMajExoCovidEff2020"});
  // Three lines in all: the two added and the seeded 2998. The second run finds them and adds
  // nothing.
  EXPECT_EQ(SQLFichier(f, "SELECT COUNT(*) FROM LIGNE_BULLETIN WHERE RUB_CODE IN (2999, 2998, 2989)"), "3");
}

TEST_F(EtapesPaieRegularisations, DonneesDePaie2017EtToutesAnnees) {
  const std::string f = CreerPaie(2017);
  // PAR_PAIE_DECAL set to 1 makes this a shifted payroll, on which the dates and periods below
  // depend. E1 starts with two tax flags that no payslip line supports. Of the three dated rows,
  // the first two have no rate, and only the first can take one from the variable.
  SQLFichier(f, "INSERT INTO PARAMETRE_PAIE (PAR_CODE, PAR_PAIE_DECAL) VALUES (1, 1);"
                "INSERT INTO ETABLISSEMENT (ETA_CODE, ETA_ASS_TAXE_CPF_CDD, ETA_ASS_TAXE_FORMA_PRO, ETA_ASS_TAXE_CONSTRUCTION, "
                "ETA_ASS_TAXE_APPRENTISSAGE, ETA_ASS_TAXE_SUPP_APPRENTISSAGE) VALUES ('E1', 1, 0, 0, 0, 1), ('E2', 0, 0, 0, 0, 0);"
                "INSERT INTO ACTIVITE (ACT_CODE, ETA_CODE) VALUES (1, 'E1'), (2, 'E2');"
                "INSERT INTO BULLETIN (BUL_CODE, ACT_CODE, BUL_PERIODE) VALUES (1, 1, 1), (2, 2, 1);"
                "INSERT INTO LIGNE_BULLETIN (BUL_CODE, RUB_CODE) VALUES (1, 4920), (1, 4921), (2, 4945), (2, 4922);"
                "INSERT INTO VARIABLE (ETA_CODE, ACT_CODE, VAR_CODE, VAR_PERIODE, VAR_EXCEDENT_RETPREV, VAR_ORIGINE, VAR_ELT_9) "
                "VALUES ('', 1, 600, 1, 1, 'P', 5.5);"
                "INSERT INTO FICHE_PARAM (FP_ID) VALUES (1);"
                "INSERT INTO FICHE_PARAM_ACTIVITE (FP_ID, ACT_CODE) VALUES (1, 1);"
                "INSERT INTO FICHE_PARAM_RUBRIQUE (FPR_ID, FP_ID, FPR_RUB_CODE, FPR_EXCEDENT_RETPREV) VALUES (10, 1, 600, 1);"
                "INSERT INTO FICHE_PARAM_EVO (FPR_ID, FPE_DATE_DEBUT, FPE_DATE_FIN, FPE_TAUX_FORF_SOC) VALUES "
                "(10, '2017-12-31 00:00:00', 0, NULL), (10, '2016-01-15 00:00:00', '2017-11-30 00:00:00', NULL), "
                "(10, '2017-02-01 00:00:00', '2017-12-20 00:00:00', 3);"
                "INSERT INTO CICE_DETAIL (CD_MILLESIME, CD_PERIODE) VALUES (0, 1), (NULL, 3), (2017, 0);"
                "INSERT INTO PARAM_PERIODE (PAP_CODE, PAP_ACTIF) VALUES ('D1', 1), ('D2', 0), ('C1', 1);"
                "INSERT INTO PARAM_PERIODE_ISOLDA (PAP_CODE) VALUES ('C1')");
  // C1 is in the commons, in the dossier and in the target table already, so it shows that the
  // merge creates no duplicate.
  SQLFichier(CPaie, "INSERT INTO PARAM_PERIODE (PAP_CODE, PAP_ACTIF) VALUES ('C1', 1), ('C2', 1), ('C3', 0);"
                    "INSERT INTO PLAN_PAIE (PP_CODE) VALUES ('P1'), ('P2');"
                    "INSERT INTO LIGNE_PLAN_PAIE (PP_CODE, RUB_CODE) VALUES ('P2', 100)");
  OuvrirCommunPaie();
  LancerPaie(2017, {"TMajReintegrationExeFP", "TMajCICE2018", "TMajDatesContratsOC", "TMajMotifAbsISolda",
                    "TMajRadioBoxTaxeAssujettissement", "TMajFillonPerso"});
  EXPECT_EQ(Rapport().find(" -> EXE="), std::string::npos) << Rapport();
  // Shifted payroll, last period 1: December 2017 (31 days).
  EXPECT_EQ(SQLFichier(f, "SELECT substr(FPE_DATE_DEBUT, 1, 10) || ':' || IFNULL(FPE_TAUX_FORF_SOC, 'N') FROM FICHE_PARAM_EVO "
                          "ORDER BY FPE_ID"),
            "2017-12-01:5.5|2016-01-01:N|2017-02-01:3.0");
  // End dates also go to the first of their month, while 0, meaning no end, stays 0.
  EXPECT_EQ(SQLFichier(f, "SELECT substr(FPE_DATE_FIN, 1, 10) FROM FICHE_PARAM_EVO ORDER BY FPE_ID"), "0|2017-11-01|2017-12-01");
  // The year filled, then the periods of a shifted payroll moved back one month.
  EXPECT_EQ(SQLFichier(f, "SELECT CD_MILLESIME || '/' || CD_PERIODE FROM CICE_DETAIL ORDER BY CD_CODE"), "2016/12|2017/2|2017/0");
  // The active periods of the dossier and the commons together; the inactive D2 and C3 are left
  // out.
  EXPECT_EQ(SQLFichier(f, "SELECT PAP_CODE FROM PARAM_PERIODE_ISOLDA ORDER BY PAP_CODE"), "C1|C2|D1");
  // The flags follow the payslip lines: 4920 and 4921 give E1 its first two, 4945 and 4922 give E2
  // the third and fourth. The two flags E1 started with are cleared.
  EXPECT_EQ(SQLFichier(f, "SELECT ETA_CODE || ':' || ETA_ASS_TAXE_FORMA_PRO || ETA_ASS_TAXE_APPRENTISSAGE || "
                          "ETA_ASS_TAXE_CONSTRUCTION || ETA_ASS_TAXE_CPF_CDD || ETA_ASS_TAXE_SUPP_APPRENTISSAGE FROM "
                          "ETABLISSEMENT ORDER BY ETA_CODE"),
            "E1:11000|E2:00110");
  DataModuleBDDPaie().FermerCommun();
  // Each plan gets rubric 2561, even P1 which had no line, and the rubric 100 of P2 stays.
  EXPECT_EQ(SQLFichier(CPaie, "SELECT PP_CODE || ':' || RUB_CODE FROM LIGNE_PLAN_PAIE ORDER BY PP_CODE, RUB_CODE"),
            "P1:2561|P2:100|P2:2561");
  // A second run: the CICE year already there moves nothing; the flags set are kept.
  SQLFichier(f, "UPDATE ETABLISSEMENT SET ETA_ASS_TAXE_CPF_CDD = 1, ETA_ASS_TAXE_CONSTRUCTION = 1 WHERE ETA_CODE = 'E1'");
  OuvrirCommunPaie();
  LancerPaie(2017, {"TMajCICE2018", "TMajRadioBoxTaxeAssujettissement"});
  // No row lacks its year any more, and that is what stops the shift: otherwise 2017/2 would slide
  // to 2017/1 at each run.
  EXPECT_EQ(SQLFichier(f, "SELECT CD_MILLESIME || '/' || CD_PERIODE FROM CICE_DETAIL ORDER BY CD_CODE"), "2016/12|2017/2|2017/0");
  EXPECT_EQ(SQLFichier(f, "SELECT ETA_ASS_TAXE_FORMA_PRO || ETA_ASS_TAXE_APPRENTISSAGE || ETA_ASS_TAXE_CONSTRUCTION || "
                          "ETA_ASS_TAXE_CPF_CDD FROM ETABLISSEMENT ORDER BY ETA_CODE"),
            "1111|0011");
}

TEST_F(EtapesPaieRegularisations, DonneesDePaie2019) {
  const std::string f = CreerPaie(2019);
  // Payslip 1 has both reductions to split, 2 already has its 2563 line, 3 has a rate but a zero
  // exemption, and 4 is of period 0. E1 has one bordereau of type "R" and E2 two.
  SQLFichier(f, "INSERT INTO PARAMETRE_PAIE (PAR_CODE, PAR_EFF_3112_URSSAF) VALUES (1, 12);"
                "INSERT INTO ACTIVITE (ACT_CODE, ETA_CODE) VALUES (1, 'E1'), (2, 'E2');"
                "INSERT INTO ETABLISSEMENT (ETA_CODE, ETA_AVANC) VALUES ('E1', ''), ('E2', '');"
                "INSERT INTO BORDEREAUX (ETA_CODE, BDX_CODE, TB_CODE, BDX_TYPE) VALUES ('E1', 'R1', '#RET', 'R'), "
                "('E2', 'R2', '#RET', 'R'), ('E2', 'R3', '#RET2', 'R');"
                "INSERT INTO LIGNE_CAISSE (ETA_CODE, RUB_CODE, BDX_CODE, TB_CODE) VALUES ('E1', 4000, 'R1', '#RET'), "
                "('E2', 4000, 'R2', '#RET');"
                "INSERT INTO VARIABLE (ETA_CODE, ACT_CODE, VAR_CODE, VAR_PERIODE, VAR_TX_SAL, VAR_TX_PAT) VALUES "
                "('', 1, 4400, 1, 3.1, NULL), ('', 1, 4300, 1, 3.2, NULL);"
                "INSERT INTO BULLETIN (BUL_CODE, ACT_CODE, BUL_PERIODE) VALUES (1, 1, 1), (2, 1, 2), (3, 1, 3), (4, 1, 0);"
                "INSERT INTO LIGNE_BULLETIN (BUL_CODE, RUB_CODE, LB_MT_1, LB_MT_2, LB_MT_3, LB_MT_6, LB_MT_7) VALUES "
                "(1, 2561, 0, 0, 0, 100, 0), (1, 7460, 0, 0, 0, 0, 30), (1, 4995, 1500, 10, -200, 0, 0), "
                "(1, 7461, 4.72, 0, 0, 0, 0), (2, 2561, 0, 0, 0, 80, 0), (2, 7460, 0, 0, 0, 0, 20), (2, 2563, 0, 0, 0, 5, 0),"
                "(3, 4995, 1000.5, 0, 0, 0, 0), (3, 7461, 1.23, 0, 0, 0, 0), (4, 2561, 0, 0, 0, 50, 0), "
                "(4, 7460, 0, 0, 0, 0, 10)");
  OuvrirCommunPaie();
  LancerPaie(2019, {"TMajCalculEffectifMoyen", "TMajFussionAA", "TMajSeparationLBFillon2019"});
  EXPECT_EQ(Rapport().find(" -> EXE="), std::string::npos) << Rapport();
  // Without a 2018 base: the head count and the funds untouched.
  EXPECT_EQ(SQLFichier(f, "SELECT PAR_EFF_3112_URSSAF FROM PARAMETRE_PAIE"), "12");
  EXPECT_EQ(SQLFichier(f, "SELECT COUNT(*) FROM LIGNE_CAISSE"), "2");
  // Payslip 1: 100 less the 30 of rubric 7460 leaves 70 on 2561 and 30 on 2563. For the apprentice
  // line, 1500 at 4.72 % gives -70.8 on 4997, leaving 10 - 4.72 = 5.28 and -200 + 70.8 = -129.2 on
  // 4995. On payslip 3, 1000.5 at 1.23 % is 12.30615, rounded to four decimals. Payslips 2 and 4
  // are not split.
  EXPECT_EQ(SQLFichier(f, "SELECT BUL_CODE || ':' || RUB_CODE || ':' || IFNULL(LB_LIB, '') || ':' || IFNULL(LB_MT_1, '') || ':' "
                          "|| IFNULL(LB_MT_2, '') || ':' || IFNULL(LB_MT_3, '') || ':' || IFNULL(LB_MT_6, '') FROM LIGNE_BULLETIN WHERE RUB_CODE IN (2561, 2563, 4995, 4997) ORDER "
                          "BY BUL_CODE, RUB_CODE"),
            "1:2561:Réduction Fillon URSSAF:0.0:0.0:0.0:70.0|1:2563:Réduction Fillon retraite::::30.0|"
            "1:4995:Exonération apprenti URSSAF:1500.0:5.28:-129.2:0.0|1:4997:Exonération apprenti retraite:1500.0:4.72:-70.8:|"
            "2:2561::0.0:0.0:0.0:80.0|2:2563::0.0:0.0:0.0:5.0|"
            "3:4995:Exonération apprenti URSSAF:1000.5:-1.23:12.3062:0.0|"
            "3:4997:Exonération apprenti retraite:1000.5:1.23:-12.3062:|4:2561::0.0:0.0:0.0:50.0");

  // The previous year's base, even without any payslip, is enough for the two steps that did
  // nothing before to act.
  CreerPaie(2018);
  LancerPaie(2019, {"TMajCalculEffectifMoyen", "TMajFussionAA", "TMajSeparationLBFillon2019"});
  EXPECT_EQ(Rapport().find(" -> EXE="), std::string::npos) << Rapport();
  // The 2018 base holds no activity, and the step then writes -1 in place of the 12.
  EXPECT_EQ(SQLFichier(f, "SELECT PAR_EFF_3112_URSSAF FROM PARAMETRE_PAIE"), "-1");
  // E1's single "R" bordereau takes the general rubrics; E2 has two.
  EXPECT_EQ(SQLFichier(f, "SELECT ETA_CODE || ':' || RUB_CODE || ':' || BDX_CODE || ':' || TB_CODE FROM LIGNE_CAISSE ORDER BY "
                          "ETA_CODE, RUB_CODE"),
            "E1:4000:R1:#RET|E1:4500:R1:#RET|E1:4502:R1:#RET|E2:4000:R2:#RET");
  // Rates of the two schemes differ: variable 7951 of the activity, from period 1 to the year's end.
  EXPECT_EQ(SQLFichier(f, "SELECT ACT_CODE || ':' || MIN(VAR_PERIODE) || '-' || MAX(VAR_PERIODE) || ':' || COUNT(*) || ':' || "
                          "VAR_BASE_SAL || ':' || VAR_NAT || VAR_ORIGINE FROM VARIABLE WHERE VAR_CODE = 7951 GROUP BY ACT_CODE, "
                          "VAR_BASE_SAL, VAR_NAT, VAR_ORIGINE"),
            "1:1-12:12:1.0:FA");
  // Not split twice.
  EXPECT_EQ(SQLFichier(f, "SELECT COUNT(*) FROM LIGNE_BULLETIN WHERE RUB_CODE IN (2563, 4997)"), "4");
}

}  // namespace
