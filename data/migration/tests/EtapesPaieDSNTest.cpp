// The payroll steps of the move to the monthly declaration, the payslip recomputation queue and its producers,
// the dossier parameter corrections and the wage mass, each run by a one-line script on a payroll base.
#include <gtest/gtest.h>

#include "data/KELBdd.h"
#include "data/migration/tests/OutilsPaieTest.h"

using namespace kel;

namespace {

// Adds nothing to TEspacePaie and gives these tests their own suite name. The strings from File()
// need a key: a row reads payslip:year, "absente" means the queue table does not exist, and an
// empty string means it exists without rows.
class EtapesPaieDSN : public TEspacePaie {};

TEST_F(EtapesPaieDSN, CodesDADSUConvertisUneFoisEnDSN) {
  // Rows 1 to 4 mix old codes that must change with values that must stay, NULL included, and row
  // 5 must come out untouched. Motives 1 and 2 swap, so two plain updates run one after the other
  // would merge them: 1 to 2, then 2 to 1, would leave both at 1.
  const char* const activites =
      "INSERT INTO ACTIVITE (ACT_CODE, ACT_TEF, ACT_CDD_MOTIF, ACT_CONTRAT_TRAVAIL, ACT_INTITULE_CONTRAT_TVL, ACT_MOD_EX_TVL, "
      "ACT_CODE_STATUT_EMP) VALUES (1, '02', 1, '90', '30', '90', '03'), (2, '01', 2, '31', '31', '10', '01'), "
      "(3, '00', 3, '01', '01', '01', '02'), (4, '05', 4, NULL, NULL, NULL, NULL), (5, NULL, 5, '02', '02', '02', '04')";
  const std::string f2015 = CreerPaie(2015), f2016 = CreerPaie(2016);
  SQLFichier(f2015, activites);
  SQLFichier(f2016, activites);
  // The older layout: no DSN identifier of the employees yet.
  SQLFichier(f2015, "ALTER TABLE SALARIE DROP COLUMN SAL_ID_DSN");
  LancerPaie(2015, {"TMajDADSUDSN"});
  LancerPaie(2016, {"TMajDADSUDSN"});
  EXPECT_EQ(Rapport().find(" -> EXE="), std::string::npos) << Rapport();
  // In SQLite a single NULL makes a whole concatenation NULL, hence the IFNULL calls. The 'N' also
  // keeps a NULL apart from a code emptied by the conversion, which shows as nothing between two
  // colons.
  const std::string lecture = "SELECT ACT_CODE || ':' || IFNULL(ACT_TEF, 'N') || ':' || ACT_CDD_MOTIF || ':' || "
                              "IFNULL(ACT_CONTRAT_TRAVAIL, 'N') || ':' || IFNULL(ACT_INTITULE_CONTRAT_TVL, 'N') || ':' || "
                              "IFNULL(ACT_MOD_EX_TVL, 'N') || ':' || IFNULL(ACT_CODE_STATUT_EMP, 'N') FROM ACTIVITE ORDER BY "
                              "ACT_CODE";
  // Read row 1 as '02' to '03', motive 1 to 2, '90' to '99', '30' to '82', '90' to '99' and '03'
  // to '06'. In row 2 the contract '31' and the status '01' become empty, but the title '31'
  // stays, so each column has its own table of codes.
  EXPECT_EQ(SQLFichier(f2015, lecture), "1:03:2:99:82:99:06|2:03:1::31:10:|3:99:11:01:01:01:|4:05:-1:N:N:N:N|5:N:5:02:02:02:04");
  // The 2016 base still has the employee identifier column and comes out exactly as inserted,
  // although its rows are the same as those of 2015.
  EXPECT_EQ(SQLFichier(f2016, lecture),
            "1:02:1:90:30:90:03|2:01:2:31:31:10:01|3:00:3:01:01:01:02|4:05:4:N:N:N:N|5:N:5:02:02:02:04");
}

TEST_F(EtapesPaieDSN, IdentifiantsDatesDeContratEffectifEtAlsaceMoselle) {
  const std::string f2015 = CreerPaie(2015), f2016 = CreerPaie(2016), f2014 = CreerPaie(2014);
  // The 2015 base is the source: it has an identifier on every kind of record, and its one
  // activity ends on 31 December, the day before activity 2 of 2016 begins.
  SQLFichier(f2015, "INSERT INTO ETABLISSEMENT (ETA_CODE, ETA_ID_DSN, ETA_NIC, ETA_SIREN) VALUES ('E1', 11, '00011', '111');"
                    "INSERT INTO SALARIE (SAL_CODE, SAL_DATE_NAISS, SAL_ID_DSN) VALUES ('S1', '1980-01-01 00:00:00', 21), "
                    "('S2', '1990-01-01 00:00:00', 22);"
                    "INSERT INTO ACTIVITE (ACT_CODE, ACT_ANC_CODE, SAL_CODE, ETA_CODE, ACT_DATE_ENT, ACT_DATE_SOR, ACT_ID_DSN, "
                    "ACT_DATE_DEB_CONTRAT, ACT_MOTIF_FIN, ACT_SITUATION_ADMIN) VALUES (1, 0, 'S1', 'E1', '2014-03-01 00:00:00', "
                    "'2015-12-31 00:00:00', 31, '2014-03-01 00:00:00', '011', '10');"
                    "INSERT INTO LIEU_TRAVAIL (LT_CODE, LT_ID_DSN) VALUES (1, 41);"
                    "INSERT INTO BORDEREAUX (ETA_CODE, BDX_CODE, PREV_ID_DSN) VALUES ('E1', 'B1', 51)");
  // Activity 2 follows the 2015 activity, and activity 5 starts on 1 June, the day after activity
  // 2 ends. Activity 6 refers to old activity 1 through ACT_ANC_CODE and is there for the
  // identifier check. S2 has a birth date one day off, and S3 already has an identifier that 2015
  // does not know.
  SQLFichier(f2016, "INSERT INTO PARAMETRE_PAIE (PAR_CODE, PAR_PAIE_DECAL) VALUES (1, 0);"
                    "INSERT INTO ETABLISSEMENT (ETA_CODE, ETA_ID_DSN, ETA_NIC, ETA_SIREN) VALUES ('E1', 0, '00011', '111');"
                    "INSERT INTO SALARIE (SAL_CODE, SAL_DATE_NAISS, SAL_ID_DSN) VALUES ('S1', '1980-01-01 00:00:00', 0), "
                    "('S2', '1990-01-02 00:00:00', 0), ('S3', '1970-01-01 00:00:00', 99);"
                    "INSERT INTO ACTIVITE (ACT_CODE, ACT_ANC_CODE, SAL_CODE, ETA_CODE, ACT_DATE_ENT, ACT_DATE_SOR, ACT_ID_DSN, "
                    "ACT_DATE_DEB_CONTRAT, ACT_MOTIF_DEBUT) VALUES "
                    "(2, 0, 'S1', 'E1', '2016-01-01 00:00:00', '2016-05-31 00:00:00', 7, 0, ''),"
                    "(3, 0, 'S2', 'E1', '2016-01-01 00:00:00', 0, 0, 0, '001'),"
                    "(4, 0, 'S1', 'E1', '2016-02-01 00:00:00', 0, 0, '2016-02-05 00:00:00', ''),"
                    "(5, 0, 'S1', 'E1', '2016-06-01 00:00:00', 0, 0, 0, ''),"
                    "(6, 1, 'S1', 'E1', '2014-03-01 00:00:00', 0, 0, 0, '');"
                    "INSERT INTO LIEU_TRAVAIL (LT_CODE, LT_ID_DSN) VALUES (1, 0), (2, 0);"
                    "INSERT INTO BORDEREAUX (ETA_CODE, BDX_CODE, TB_CODE, PREV_ID_DSN) VALUES ('E1', 'B1', 'URSSAF', 0), "
                    "('E1', 'ALS', '#URS_ALSMO', 0);"
                    "INSERT INTO LIGNE_CAISSE (ETA_CODE, RUB_CODE, TB_CODE) VALUES ('E1', 5, '#URS_ALSMO'), ('E1', 6, 'URSSAF')");
  SQLFichier(f2014, "INSERT INTO PARAMETRE_PAIE (PAR_CODE, PAR_PAIE_DECAL) VALUES (1, 0);"
                    "INSERT INTO ETABLISSEMENT (ETA_CODE, ETA_ID_DSN) VALUES ('E1', 0);"
                    "INSERT INTO BORDEREAUX (ETA_CODE, BDX_CODE, TB_CODE) VALUES ('E1', 'ALS', '#URS_ALSMO')");
  // The first three steps look into the base of the year before, so the 2015 file has to be filled
  // before the 2016 run starts.
  const std::vector<std::string> etapes = {"TMajID_DSN", "TMajACT_DATE_DEB_CONTRAT", "TMajEffectifURSSAF", "TMajSupprAlsMo"};
  LancerPaie(2016, etapes);
  LancerPaie(2014, etapes);
  EXPECT_EQ(Rapport().find(" -> EXE="), std::string::npos) << Rapport();
  // A zero counts as no identifier, so it is replaced by the 11 of the same establishment in 2015.
  EXPECT_EQ(SQLFichier(f2016, "SELECT ETA_ID_DSN FROM ETABLISSEMENT"), "11");
  // Same code, other birth date: not the same employee; an identifier already set is kept.
  EXPECT_EQ(SQLFichier(f2016, "SELECT SAL_CODE || ':' || SAL_ID_DSN FROM SALARIE ORDER BY SAL_CODE"), "S1:21|S2:0|S3:99");
  // Activity 6 takes 31 from the 2015 activity it refers to. Activities 3, 4 and 5 have no old
  // code and stay at 0, and activity 2 keeps its own 7.
  EXPECT_EQ(SQLFichier(f2016, "SELECT ACT_CODE || ':' || ACT_ID_DSN FROM ACTIVITE ORDER BY ACT_CODE"), "2:7|3:0|4:0|5:0|6:31");
  // Workplace 2 has no counterpart in 2015, so it stays at 0 and does not borrow another
  // identifier.
  EXPECT_EQ(SQLFichier(f2016, "SELECT LT_CODE || ':' || LT_ID_DSN FROM LIEU_TRAVAIL ORDER BY LT_CODE"), "1:41|2:0");
  EXPECT_EQ(SQLFichier(f2016, "SELECT BDX_CODE || ':' || PREV_ID_DSN FROM BORDEREAUX ORDER BY BDX_CODE"), "ALS:0|B1:51");
  // The contract of the previous year's base carries on; motive "001" starts one; a date already set stays;
  // a contract of the same base handled earlier in the run is followed too.
  EXPECT_EQ(SQLFichier(f2016, "SELECT ACT_CODE || ':' || substr(ACT_DATE_DEB_CONTRAT, 1, 10) FROM ACTIVITE WHERE ACT_ANC_CODE "
                              "= 0 ORDER BY ACT_CODE"),
            "2:2014-03-01|3:2016-01-01|4:2016-02-05|5:2014-03-01");
  // S1 has the only activity of the 2015 base. S2 exists there as an employee without any activity
  // and is not counted.
  EXPECT_EQ(SQLFichier(f2016, "SELECT PAR_EFF_3112_URSSAF FROM PARAMETRE_PAIE"), "1");
  EXPECT_EQ(SQLFichier(f2016, "SELECT BDX_CODE || ':' || TB_CODE FROM BORDEREAUX ORDER BY BDX_CODE"), "ALS:URSSAF|B1:URSSAF");
  // The cash line of the Alsace-Moselle code is deleted, whereas the bordereau with that code is
  // kept and changed to URSSAF.
  EXPECT_EQ(SQLFichier(f2016, "SELECT RUB_CODE FROM LIGNE_CAISSE"), "6");
  // 2014 without a 2013 base: no identifier, a head count of 0, the Alsace-Moselle bordereau kept.
  EXPECT_EQ(SQLFichier(f2014, "SELECT ETA_ID_DSN || ':' || PAR_EFF_3112_URSSAF FROM ETABLISSEMENT, PARAMETRE_PAIE"), "0:0");
  EXPECT_EQ(SQLFichier(f2014, "SELECT TB_CODE FROM BORDEREAUX"), "#URS_ALSMO");
  // A head count already recorded stays.
  SQLFichier(f2016, "UPDATE PARAMETRE_PAIE SET PAR_EFF_3112_URSSAF = 8");
  // Recomputing would give 1 again, so the 8 that remains proves that the step leaves a nonzero
  // value alone.
  LancerPaie(2016, {"TMajEffectifURSSAF"});
  EXPECT_EQ(SQLFichier(f2016, "SELECT PAR_EFF_3112_URSSAF FROM PARAMETRE_PAIE"), "8");
}

// Payslips of 2016: 1 (period 1, rubric 2120), 2 (period 0, rubric 2120), 3 (period 2, rubrics 550 and 2462),
// 4 (period 3, rubric 2462, activity with variable 2560).
const char* const Bulletins2016 =
    "INSERT INTO ACTIVITE (ACT_CODE, ETA_CODE) VALUES (10, 'E1'), (11, 'E2'), (12, 'E2');"
    "INSERT INTO BULLETIN (BUL_CODE, ACT_CODE, BUL_PERIODE, BUL_DEB, BUL_FIN, BUL_DATE_REGL) VALUES "
    "(1, 10, 1, '2016-01-01 00:00:00', '2016-01-31 00:00:00', '2016-02-02 00:00:00'), (2, 10, 0, 0, 0, 0), "
    "(3, 11, 2, 0, 0, 0), (4, 12, 3, 0, 0, 0);"
    "INSERT INTO LIGNE_BULLETIN (BUL_CODE, RUB_CODE) VALUES (1, 2120), (2, 2120), (3, 550), (3, 2462), (4, 2462);"
    "INSERT INTO VARIABLE (ETA_CODE, ACT_CODE, VAR_CODE, VAR_PERIODE, VAR_BASE_SAL) VALUES ('', 12, 2560, 1, 5)";

TEST_F(EtapesPaieDSN, ListesDeRecalculEnUneFile) {
  const std::string f2016 = CreerPaie(2016), f2017 = CreerPaie(2017);
  // Both years receive identical payslips, so a difference between the runs can only come from the
  // year.
  SQLFichier(f2016, Bulletins2016);
  SQLFichier(f2017, Bulletins2016);
  const std::vector<std::string> famille = {"TMajAF2016", "TMajLODEOM2016", "TMajLODEOM2016SansAf"};
  LancerPaie(2017, famille);
  // Outside 2016 the three steps must not even create the queue table; an empty one would read as
  // "" here.
  EXPECT_EQ(File(), "absente");
  LancerPaie(2016, famille);
  EXPECT_EQ(Rapport().find(" -> EXE="), std::string::npos) << Rapport();
  // Payslips 3 and 4 are queued twice, first with three formulas and then with 7462 alone; the
  // queue does not merge requests for one payslip. Payslip 2 has the same rubric as payslip 1 but
  // period 0, and stays out.
  EXPECT_EQ(File(), "1:2016|3:2016|4:2016|3:2016|4:2016");
  EXPECT_EQ(Formules(), "B0[7561]:= B0[7561]\r\nB4[7562]:= B4[7562]|B0[7462]:= B0[7462]\r\nB0[7561]:= B0[7561]\r\nB4[7562]:= "
                        "B4[7562]|B0[7462]:= B0[7462]\r\nB0[7561]:= B0[7561]\r\nB4[7562]:= B4[7562]|B0[7462]:= B0[7462]|"
                        "B0[7462]:= B0[7462]");
  // The queue row carries its own copy of activity, establishment, period and dates. Payslip 1 is
  // used because it is the one with real dates.
  EXPECT_EQ(SQLFichier(Temp, "SELECT ACT_CODE || ':' || ETA_CODE || ':' || BUL_PERIODE || ':' || substr(BUL_DEB, 1, 10) || ':' "
                             "|| substr(BUL_DATE_REGL, 1, 10) || ':' || RUB_BORNE FROM TMP_RECALCUL WHERE BUL_CODE = 1"),
            "10:E1:1:2016-01-01:2016-02-02:0");

  // A later producer of the run adds to the same list (its own creation used to fail when one existed).
  const std::string f2022 = CreerPaie(2022);
  // Rubric 110 appears twice on payslip 7 on purpose: the producer queues one row per matching
  // payslip line, giving 7:2022 twice. Payslip 8 has period 0 and is skipped.
  SQLFichier(f2022, "INSERT INTO ACTIVITE (ACT_CODE, ETA_CODE) VALUES (20, 'E9');"
                    "INSERT INTO BULLETIN (BUL_CODE, ACT_CODE, BUL_PERIODE) VALUES (7, 20, 4), (8, 20, 0);"
                    "INSERT INTO LIGNE_BULLETIN (BUL_CODE, RUB_CODE) VALUES (7, 110), (7, 110), (8, 110)");
  LancerPaie(2022, {"TMajFillonRemInfSmic"});
  EXPECT_EQ(Rapport().find(" -> EXE="), std::string::npos) << Rapport();
  // The 2016 rows are still in front, so one queue serves several years and the year has to be
  // stored with each row.
  EXPECT_EQ(File(), "1:2016|3:2016|4:2016|3:2016|4:2016|7:2022|7:2022");
  EXPECT_EQ(SQLFichier(Temp, "SELECT RUB_RECALCULER FROM TMP_RECALCUL WHERE MILLESIME = 2022 LIMIT 1"), "B6[7561]:= B6[7561]");
}

TEST_F(EtapesPaieDSN, ProducteursDeLaFile) {
  const std::string f2015 = CreerPaie(2015);
  // Payslip 2 qualifies through rubric 2480, even though that line's amount is 0, and payslip 3
  // through its own 7561 amount of 0. Payslip 1, with 12 on 7561 and nothing else, is the case
  // that must not be queued.
  SQLFichier(f2015, "INSERT INTO ACTIVITE (ACT_CODE, ETA_CODE) VALUES (1, 'E1');"
                    "INSERT INTO BULLETIN (BUL_CODE, ACT_CODE, BUL_PERIODE) VALUES (1, 1, 1), (2, 1, 2), (3, 1, 3), (4, 1, 0);"
                    "INSERT INTO LIGNE_BULLETIN (BUL_CODE, RUB_CODE, LB_MT_6) VALUES (1, 7561, 12), (2, 7561, 12), (2, 2480, 0), "
                    "(3, 7561, 0)");
  LancerPaie(2015, {"TMaj7561"});
  // 1 has 7561 above 0 and none of the six rubrics; 4 is of period 0.
  EXPECT_EQ(File(), "2:2015|3:2015");
  EXPECT_EQ(SQLFichier(Temp, "SELECT RUB_RECALCULER FROM TMP_RECALCUL LIMIT 1"),
            "B0[7561]:= B0[7561]\r\nB7[7515]:= B6[2515]\r\nB8[7515]:= B6[2462]\r\nB9[7515]:= B6[2513]\r\nB10[7515]:= "
            "B6[2517]\r\nB6[7515]:= B6[2480]\r\nB5[7515]:= B6[2473]\r\nB4[7515]:= B6[2474]\r\nB3[7515]:= B6[2475]\r\n"
            "B2[7515]:= B6[2476]\r\nB1[7515]:= B6[2463]");
  // The queue has to go, otherwise the 2015 rows would still be there and the check for "absente"
  // below could not hold.
  KELBdd::DetruireTableTemp("DB_TEMP", "TMP_RECALCUL");

  const std::string f2019 = CreerPaie(2019);
  SQLFichier(f2019, "INSERT INTO ACTIVITE (ACT_CODE, ETA_CODE) VALUES (1, 'E1');"
                    "INSERT INTO BULLETIN (BUL_CODE, ACT_CODE, BUL_PERIODE) VALUES (1, 1, 9), (2, 1, 10), (3, 1, 11);"
                    "INSERT INTO LIGNE_BULLETIN (BUL_CODE, RUB_CODE, LB_MT_3, LB_MT_4) VALUES (1, 2561, 0, 0), (2, 2571, 0, 0), "
                    "(3, 2561, 0, 0), (3, 7563, 0, 5)");
  // No rubric 153: the 7560 step makes the empty list; no October or November payslip of the Fillon rubrics
  // at first: those steps make none.
  SQLFichier(f2019, "UPDATE BULLETIN SET BUL_PERIODE = 9");
  LancerPaie(2019, {"TMajFillonOct2019"});
  EXPECT_EQ(File(), "absente");
  LancerPaie(2019, {"TMaj7560"});
  // An existing but empty queue, unlike the "absente" just before: this step creates the table
  // before it knows whether any payslip matches.
  EXPECT_EQ(File(), "");
  // Gives the payslips back their periods: 9 + 1 - 1 = 9, then 10 and 11 for payslips 2 and 3.
  SQLFichier(f2019, "UPDATE BULLETIN SET BUL_PERIODE = 9 + BUL_CODE - 1");
  LancerPaie(2019, {"TMajFillonOct2019", "TMajFillonDec2019", "TMajHSDefiscalisee"});
  // Three steps leave two rows in all, and payslip 1 of period 9 is in none of them. The rows go
  // into the empty table made by the 7560 step.
  EXPECT_EQ(File(), "2:2019|3:2019");

  const std::string f2017 = CreerPaie(2017);
  // The entry dates lie on both sides of the new year. Payslip 10 belongs to an activity that
  // began on 1 January 2017 and payslip 11 to one that began a day earlier.
  SQLFichier(f2017, "INSERT INTO ACTIVITE (ACT_CODE, ETA_CODE, ACT_DATE_ENT) VALUES (1, 'E1', '2017-01-01 00:00:00'), "
                    "(2, 'E1', '2016-12-31 00:00:00');"
                    "INSERT INTO BULLETIN (BUL_CODE, ACT_CODE, BUL_PERIODE) VALUES (10, 1, 0), (11, 2, 1);"
                    "INSERT INTO LIGNE_BULLETIN (BUL_CODE, RUB_CODE) VALUES (10, 2264), (11, 2260)");
  LancerPaie(2017, {"TMajRecalculExoACCRE"});
  // Payslip 10 is queued although its period is 0, so this producer does not apply the period
  // filter seen in the others.
  EXPECT_EQ(File(), "2:2019|3:2019|10:2017");

  const std::string f2020 = CreerPaie(2020);
  // No payslip lines are inserted at all. Payslip 21 is still queued, which shows that this step
  // selects by period and not by rubric; payslip 20 has period 0 and is left out.
  SQLFichier(f2020, "INSERT INTO ACTIVITE (ACT_CODE, ETA_CODE) VALUES (1, 'E1');"
                    "INSERT INTO BULLETIN (BUL_CODE, ACT_CODE, BUL_PERIODE) VALUES (20, 1, 0), (21, 1, 5)");
  LancerPaie(2020, {"TMajAbattFillon2020"});
  EXPECT_EQ(File(), "2:2019|3:2019|10:2017|21:2020");
  // The list is compared as one exact string, so the order of the formulas and the CRLF between
  // them count as well.
  EXPECT_EQ(SQLFichier(Temp, "SELECT RUB_RECALCULER FROM TMP_RECALCUL WHERE MILLESIME = 2020"),
            "B7[868]:= B7[868]\r\nB7[872]:= B7[872]\r\nB7[873]:= B7[873]\r\nB7[861]:= B7[861]\r\nB7[862]:= B7[862]\r\n"
            "B7[863]:= B7[863]\r\nB7[864]:= B7[864]\r\nB7[866]:= B7[866]\r\nB7[867]:= B7[867]\r\nB10[7567]:= B10[7567]\r\n"
            "B1[7562]:= B1[7562]\r\nB8[7567]:= B8[7567]\r\nB7[2020]:= B7[2020]\r\nB7[9050]:= B7[9050]");
}

TEST_F(EtapesPaieDSN, CorrectionsDesParametresDuDossier) {
  const std::string f = CreerPaie(2016);
  // The rows sit on the edges of each rule: an activity begun before the year, holidays one day
  // away from a movable one, and variables just inside and just outside the period from April to
  // September.
  SQLFichier(f, "INSERT INTO PARAMETRE_PAIE (PAR_CODE, PAR_PAIE_DECAL) VALUES (1, 0);"
                "INSERT INTO ACTIVITE (ACT_CODE, SAL_CODE, ETA_CODE, ACT_DATE_ENT, ACT_DATE_SOR) VALUES "
                "(1, 'S1', 'E1', '2016-03-15 00:00:00', 0), (2, 'S2', 'E1', '2015-06-01 00:00:00', '2016-09-30 00:00:00');"
                "INSERT INTO PENIBILITE (PEN_CODE, PEN_LIBELLE, TMP_SAL_CODE, ACT_CODE) VALUES ('P1', 'Bruit', 'S1', 0), "
                "('P2', 'Nuit', 'S2', 0);"
                "INSERT INTO JOUR_FERIE (JF_ANNEE, JF_MOIS, JF_JOUR) VALUES (2016, 3, 28), (2016, 5, 5), (2016, 5, 16), "
                "(2016, 5, 1), (0, 3, 28), (2017, 4, 17), (2017, 4, 18);"
                "INSERT INTO FICHE_PARAM (FP_ID) VALUES (1);"
                "INSERT INTO FICHE_PARAM_ACTIVITE (FP_ID, ACT_CODE) VALUES (1, 1);"
                "INSERT INTO FICHE_PARAM_RUBRIQUE (FPR_ID, FP_ID, FPR_RUB_CODE, FPR_TYPE_BASE) VALUES (10, 1, 500, '2'), "
                "(11, 1, 501, '');"
                "INSERT INTO FICHE_PARAM_EVO (FPR_ID, FPE_DATE_DEBUT, FPE_DATE_FIN) VALUES (10, '2016-04-01 00:00:00', "
                "'2016-09-30 00:00:00'), (11, '2016-01-01 00:00:00', 0);"
                "INSERT INTO VARIABLE (ETA_CODE, ACT_CODE, VAR_CODE, VAR_PERIODE, VAR_ORIGINE) VALUES ('', 1, 500, 3, 'P'), "
                "('', 1, 500, 4, 'P'), ('', 1, 500, 5, 'A'), ('', 1, 500, 9, 'P'), ('', 1, 500, 10, 'P'), ('', 1, 501, 4, 'P')");
  LancerPaie(2016, {"TMajPenibilite", "TNettoyageJFDossier", "TMajTypeBase"});
  EXPECT_EQ(Rapport().find(" -> EXE="), std::string::npos) << Rapport();
  // The activity is found through the employee code in TMP_SAL_CODE. P1 takes the entry date of 15
  // March, and its open end stays 0. P2 entered in June 2015, so its start is moved up to 1
  // January of the base's year, while its real end date is kept.
  EXPECT_EQ(SQLFichier(f, "SELECT PEN_CODE || ':' || ACT_CODE || ':' || substr(PEN_DATE_DEBUT, 1, 10) || ':' || PEN_DATE_FIN FROM "
                          "PENIBILITE ORDER BY PEN_CODE"),
            "P1:1:2016-03-15:0|P2:2:2016-01-01:2016-09-30 00:00:00");
  // The rows removed are the movable holidays of their own year: Easter Monday, Ascension and Whit
  // Monday for 2016, and Easter Monday, 17 April, for 2017. A row with year 0 stays even on the
  // same day and month, as do 1 May and the ordinary 18 April.
  EXPECT_EQ(SQLFichier(f, "SELECT JF_ANNEE || '/' || JF_MOIS || '/' || JF_JOUR FROM JOUR_FERIE ORDER BY JF_ANNEE, JF_MOIS, "
                          "JF_JOUR"),
            "0/3/28|2016/5/1|2017/4/18");
  // The base type '2' reaches periods 4 and 9, the first and last months of the evolution, so both
  // bounds are included. Periods 3 and 10 fall outside, period 5 has origin 'A' instead of 'P',
  // and rubric 501 has an empty type to copy.
  EXPECT_EQ(SQLFichier(f, "SELECT VAR_CODE || ':' || VAR_PERIODE || ':' || IFNULL(VAR_TYPE_BASE, 'N') FROM VARIABLE ORDER BY "
                          "VAR_CODE, VAR_PERIODE"),
            "500:3:N|500:4:2|500:5:N|500:9:2|500:10:N|501:4:N");
}

TEST_F(EtapesPaieDSN, MasseSalarialeDuMoisPrecedent) {
  const std::string f2022 = CreerPaie(2022);
  // Only two lines may count: 1000 + 50.5 = 1050.5. Left out are rubric 9999, the 300 of the
  // activity that ended on 1 December 2021, and the 900 of period 2.
  SQLFichier(f2022, "INSERT INTO PARAMETRE_PAIE (PAR_CODE, PAR_PAIE_DECAL) VALUES (1, 0);"
                    "INSERT INTO ETABLISSEMENT (ETA_CODE, ETA_AVANC) VALUES ('E1', 'F'), ('E2', 'V');"
                    "INSERT INTO ACTIVITE (ACT_CODE, ETA_CODE, ACT_CONTRAT_TRAVAIL, ACT_DATE_SOR) VALUES (1, 'E1', '04', 0), "
                    "(2, 'E1', '01', '2021-12-01 00:00:00');"
                    "INSERT INTO BULLETIN (BUL_CODE, ACT_CODE, BUL_PERIODE) VALUES (1, 1, 1), (2, 2, 1), (3, 1, 2);"
                    "INSERT INTO LIGNE_BULLETIN (BUL_CODE, RUB_CODE, LB_MT_1) VALUES (1, 2100, 1000), (1, 2141, 50.5), "
                    "(1, 9999, 7), (2, 2100, 300), (3, 2100, 900)");
  // The second step is meant for 2024 and runs here on 2022 to show that it leaves the value of
  // the first one alone.
  LancerPaie(2022, {"TMajMasseSalariale", "TMajCalculMasseSalariale012024"});
  EXPECT_EQ(Rapport().find(" -> EXE="), std::string::npos) << Rapport();
  EXPECT_EQ(SQLFichier(f2022, "SELECT PAR_MASSE_SALARIALE_M1 FROM PARAMETRE_PAIE"), "1050.5");
  // One establishment past January: nothing written.
  SQLFichier(f2022, "UPDATE PARAMETRE_PAIE SET PAR_MASSE_SALARIALE_M1 = NULL; UPDATE ETABLISSEMENT SET ETA_AVANC = 'FV' WHERE "
                    "ETA_CODE = 'E2'");
  LancerPaie(2022, {"TMajMasseSalariale"});
  // The value was set to NULL beforehand, so "NULL" proves that nothing was written; a computed
  // zero would read "0.0". The 'V' in second place for E2 alone is enough to stop the step.
  EXPECT_EQ(SQLFichier(f2022, "SELECT PAR_MASSE_SALARIALE_M1 FROM PARAMETRE_PAIE"), "NULL");

  const std::string f2024 = CreerPaie(2024);
  SQLFichier(f2024, "INSERT INTO PARAMETRE_PAIE (PAR_CODE, PAR_EFF_3112_URSSAF) VALUES (1, 8);"
                    "INSERT INTO ETABLISSEMENT (ETA_CODE, ETA_AVANC) VALUES ('E1', '')");
  // Run before the 2023 base exists, because the step for 2024 takes its figures from December of
  // the previous year. The failed connection goes to the run report and does not interrupt the
  // test.
  LancerPaie(2024, {"TMajCalculMasseSalariale012024"});
  EXPECT_NE(Rapport().find("Erreur de connexion à la base " + Paie(2023) + " !"), std::string::npos) << Rapport();
  const std::string f2023 = CreerPaie(2023);
  // Activity 2 ends on 1 December and still counts, while activity 3 ended the day before and does
  // not, so its 10 must never show up in a total. Activity 1 is the only one of kind '05'.
  SQLFichier(f2023, "INSERT INTO ACTIVITE (ACT_CODE, ACT_CONTRAT_TRAVAIL, ACT_INTITULE_CONTRAT_TVL, ACT_DATE_SOR) VALUES "
                    "(1, '05', '64', 0), (2, '01', '01', '2023-12-01 00:00:00'), (3, '01', '01', '2023-11-30 00:00:00');"
                    "INSERT INTO BULLETIN (BUL_CODE, ACT_CODE, BUL_PERIODE) VALUES (1, 1, 12), (2, 2, 12), (3, 3, 12);"
                    "INSERT INTO LIGNE_BULLETIN (BUL_CODE, RUB_CODE, LB_MT_1) VALUES (1, 2100, 500), (2, 2364, 700), "
                    "(3, 2100, 10)");
  // With a head count of 8 the 500 of activity 1 is left out and 700 remains; with 20 it is added,
  // 500 + 700 = 1200. The head count is read from the 2024 base, the amounts from the 2023 one.
  for (const auto& [effectif, attendu] : {std::pair<int, const char*>{8, "700.0"}, {20, "1200.0"}}) {
    SQLFichier(f2024, "UPDATE PARAMETRE_PAIE SET PAR_EFF_3112_URSSAF = " + std::to_string(effectif));
    LancerPaie(2024, {"TMajCalculMasseSalariale012024"});
    EXPECT_EQ(SQLFichier(f2024, "SELECT PAR_MASSE_SALARIALE_M1 FROM PARAMETRE_PAIE"), attendu) << effectif;
  }
  // No employment of kind "04" or "05" present on 1 December: 0.
  SQLFichier(f2023, "UPDATE ACTIVITE SET ACT_CONTRAT_TRAVAIL = '01'");
  LancerPaie(2024, {"TMajCalculMasseSalariale012024"});
  // The former 1200 is overwritten with zero, so a dossier without such an employment does not
  // keep an outdated figure.
  EXPECT_EQ(SQLFichier(f2024, "SELECT PAR_MASSE_SALARIALE_M1 FROM PARAMETRE_PAIE"), "0.0");
  // Any processed period of 2024 stops the step.
  SQLFichier(f2024, "UPDATE ETABLISSEMENT SET ETA_AVANC = '  V'; UPDATE PARAMETRE_PAIE SET PAR_MASSE_SALARIALE_M1 = 3");
  LancerPaie(2024, {"TMajCalculMasseSalariale012024"});
  // A run that went through would have written 0.0 again, so the 3 placed beforehand shows that
  // the step stopped before writing. The 'V' is in third place, which means a later month blocks
  // it as well as January.
  EXPECT_EQ(SQLFichier(f2024, "SELECT PAR_MASSE_SALARIALE_M1 FROM PARAMETRE_PAIE"), "3.0");
}

// Without an operator the once-only offer answers "&Annuler": nothing written, the warning and the list in
// the run report.
TEST_F(EtapesPaieDSN, OffreFillon2012SansOperateur) {
  for (int annee : {2011, 2013}) {
    // The activity starts on 2 January 2012 in both bases, and the list in the message prints that
    // date in the order day, month, year.
    SQLFichier(CreerPaie(annee), "INSERT INTO ETABLISSEMENT (ETA_CODE, ETA_AVANC) VALUES ('E1', 'F');"
                                 "INSERT INTO SALARIE (SAL_CODE, SAL_PRE, SAL_NOM_MAR) VALUES ('S1', 'Jean', 'Martin');"
                                 "INSERT INTO ACTIVITE (ACT_CODE, SAL_CODE, ETA_CODE, ACT_DATE_ENT, ACT_DATE_SOR) VALUES "
                                 "(1, 'S1', 'E1', '2012-01-02 00:00:00', 0)");
    LancerPaie(annee, {"TMajFillon2011"});
  }
  EXPECT_EQ(Rapport().find(" -> EXE="), std::string::npos) << Rapport();
  // Two yearly bases go through the step but a single message comes out. ASSERT is needed instead
  // of EXPECT because the loop below reads Messages[0], which must exist.
  ASSERT_EQ(Messages.size(), 1u);
  for (const char* attendu : {"Avertissement !\r\n\r\nCe module ne vous sera proposé qu'une seule fois par dossier.",
                              "Les salariés suivants ont une date de début et/ou de fin d'activité",
                              "E1 / S1 Jean Martin Activité du 02/01/2012\r\n"})
    EXPECT_NE(Messages[0].find(attendu), std::string::npos) << Messages[0];
  // The progress mark still reads 'F', so the default answer left the dossier's periods as they
  // were.
  EXPECT_EQ(SQLFichier(Paie(2013), "SELECT ETA_AVANC FROM ETABLISSEMENT"), "F");
}

}  // namespace
