// The payroll steps of the annual declaration and of the funds and bordereaux, each run by a one-line script
// on a payroll base of the dossier "1 D1" or on the firm's payroll commons.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/migration/tests/OutilsPaieTest.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "foundation/log/U_KELException.h"

using namespace kel;

namespace {

// The fixture adds nothing to TEspacePaie. Tests seed tables through SQLFichier, run named steps
// with LancerPaie or LancerCommunPaie, then read the tables back through SQLFichier, which returns
// the rows as one string joined by "|", so row order is part of the expected value.
// OuvrirCommunPaie comes before the steps that work with the firm's commons, and the commons are
// closed again before a test reads what such a step wrote there. Several steps are run twice,
// because data already converted must stay as it is.
class EtapesPaieDeclarations : public TEspacePaie {};

TEST_F(EtapesPaieDeclarations, GenerationsLieesAuxDonneesEtAuJournalDuCabinet) {
  const std::string f = CreerPaie(2010);
  // Activity 10 passes both filters, 11 fails through its establishment E2 and 12 through its own
  // flag. Generation 3 starts with a fee link, and the OPS_ACTIVITE row starts with code 0,
  // meaning not yet linked.
  SQLFichier(f, "INSERT INTO DADS_GENERATION (DADS_CODE, DADS_TYPE_DEST, DADS_NAT_DECL) VALUES (1, 'D', '04'), (2, 'D', '01'), "
                "(3, 'C', '01');"
                "INSERT INTO ACTIVITE (ACT_CODE, ETA_CODE, ACT_DADSU_EXCLURE) VALUES (10, 'E1', 0), (11, 'E2', 0), (12, 'E1', 1);"
                "INSERT INTO ETABLISSEMENT (ETA_CODE, ETA_DADSU_EXCLURE) VALUES ('E1', 0), ('E2', 1);"
                "INSERT INTO HONORAIRE (HN_CODE, HN_DADSU_EXCLURE) VALUES (5, 0);"
                "INSERT INTO DADS_GEN_HONORAIRE (DADS_CODE, HN_CODE) VALUES (3, 5);"
                "INSERT INTO OPS_ACTIVITE (ACT_CODE, DADS_CODE) VALUES (10, 0);"
                "INSERT INTO DADS_FISCALE_SOCIALE (DADS_CODE, ACT_CODE) VALUES (1, 10), (1, 11), (1, 12), (3, 10)");
  // Five log rows, one per case: two to be linked for 2010, one of another year, one without a
  // nature, and one already linked to 7.
  SQLFichier(CPaie, "INSERT INTO GENERATION_DADSU (CAB_CODE, DOS_CODE, GD_MILLESIME, GD_NAT_DECL, GD_DADS_CODE) VALUES "
                    "('1', 'D1', 2010, '04', NULL), ('1', 'D1', 2010, '01', NULL), ('1', 'D1', 2009, '01', NULL), "
                    "('1', 'D1', 2010, NULL, NULL), ('1', 'D1', 2010, '01', 7)");
  LancerCommunPaie({"TMajDADSCodeC_PAIE"});
  // The commons step only marks the unlinked rows: -2 for nature "04", -1 for another nature. The
  // dossier step run next swaps these markers for real generation codes, so the two must run in
  // this order.
  EXPECT_EQ(SQLFichier(CPaie, "SELECT IFNULL(GD_DADS_CODE, 'NULL') FROM GENERATION_DADSU ORDER BY GD_CODE"), "-2|-1|-1|NULL|7");
  OuvrirCommunPaie();
  LancerPaie(2010, {"TMajDadsCode", "TMajDadsTaxeEtab", "TMajNettoyageDFS"});
  // A step stopped by an error is named in the report rather than thrown to the test, so this
  // check tells a failed step from one that found nothing to do.
  EXPECT_EQ(Rapport().find(" -> EXE="), std::string::npos) << Rapport();
  // Generation 3 already had a fee record: not refilled, though it had no activity.
  EXPECT_EQ(SQLFichier(f, "SELECT DADS_CODE || '-' || ACT_CODE FROM DADS_GEN_ACTIVITE ORDER BY 1"), "1-10|1-11|2-10|2-11");
  // E2 is left out here although its activity 11 was linked above: the activity fill looks at the
  // activity's own flag, the establishment fill at the establishment's.
  EXPECT_EQ(SQLFichier(f, "SELECT DADS_CODE || '-' || ETA_CODE FROM DADS_GEN_ETABLISSEMENT ORDER BY 1"), "1-E1|2-E1");
  EXPECT_EQ(SQLFichier(f, "SELECT DADS_CODE || '-' || HN_CODE FROM DADS_GEN_HONORAIRE ORDER BY 1"), "1-5|2-5|3-5");
  // The last "D" generation in key order.
  EXPECT_EQ(SQLFichier(f, "SELECT DADS_CODE FROM OPS_ACTIVITE"), "2");
  // The log rows of the year: "04" took the -2 row, the last other generation the -1 row; 2009 and linked rows kept.
  DataModuleBDDPaie().FermerCommun();
  EXPECT_EQ(SQLFichier(CPaie, "SELECT IFNULL(GD_DADS_CODE, 'NULL') FROM GENERATION_DADSU ORDER BY GD_CODE"), "1|2|-1|NULL|7");
  // Six is three generations by two establishments, so the excluded E2 is counted too.
  EXPECT_EQ(SQLFichier(f, "SELECT COUNT(*) FROM DADS_TAXE_ETABLISSEMENT"), "6");
  // Activity 11's establishment is excluded, 12 is excluded itself; generation 3 covers no activity.
  EXPECT_EQ(SQLFichier(f, "SELECT DADS_CODE || '-' || ACT_CODE FROM DADS_FISCALE_SOCIALE ORDER BY 1"), "1-10");

  // A second run: nothing refilled, nothing more deleted, no second tax row.
  OuvrirCommunPaie();
  LancerPaie(2010, {"TMajDadsCode", "TMajDadsTaxeEtab"});
  EXPECT_EQ(SQLFichier(f, "SELECT COUNT(*) FROM DADS_GEN_ACTIVITE"), "4");
  EXPECT_EQ(SQLFichier(f, "SELECT COUNT(*) FROM DADS_TAXE_ETABLISSEMENT"), "6");
}

TEST_F(EtapesPaieDeclarations, AnneeIlliseibleArreteLeLienAuJournalApresLaPremiereGeneration) {
  std::filesystem::create_directories(Chemin("dossiers/1 D1"));
  // The base is built by hand because its name must end in letters where the step expects a year.
  const std::string f = Chemin("dossiers/1 D1/D_PAIEABCD.MDB");
  CreerBaseDepuisStructureCopie(Chemin("prog/Base/DB_D_PAIE.STRUCT"), f);
  SQLFichier(f, "INSERT INTO DADS_GENERATION (DADS_CODE, DADS_TYPE_DEST, DADS_NAT_DECL) VALUES (1, 'D', '01'), (2, 'D', '01');"
                "INSERT INTO ACTIVITE (ACT_CODE, ETA_CODE, ACT_DADSU_EXCLURE) VALUES (10, 'E1', 0);"
                "INSERT INTO OPS_ACTIVITE (ACT_CODE, DADS_CODE) VALUES (10, 0)");
  OuvrirCommunPaie();
  EcrireScript("D_PAIE", "D_PAIE=2\n#2\nEXE=TMajDadsCode\n");
  // Puts the base one version behind the script's 2, so that section "#2" is still to be run.
  SQLFichier(f, "UPDATE VERSION SET VER_NUM = 1");
  MettreAJour("D_PAIEABCD", 1);
  EXPECT_NE(Rapport().find("TMajDadsCode"), std::string::npos) << Rapport();
  // The work done for generation 1 stays in the base, and generation 2 is never reached: the error
  // does not undo the links already written.
  EXPECT_EQ(SQLFichier(f, "SELECT DADS_CODE FROM DADS_GEN_ACTIVITE"), "1");
  EXPECT_EQ(SQLFichier(f, "SELECT DADS_CODE FROM OPS_ACTIVITE"), "1");
}

TEST_F(EtapesPaieDeclarations, ConversionN4DSV01X06) {
  const std::string f = CreerPaie(2011);
  // Activity 1 has old codes and gaps to fill, 2 has empty strings where 1 has NULL, 3 mixes old
  // and current codes, and 4 has a value already set in ACT_SITUATION_ADMIN that must win over the
  // one derived from its status.
  SQLFichier(f, "INSERT INTO ACTIVITE (ACT_CODE, ACT_STATUT_PROF, ACT_SITUATION_ADMIN, ACT_CARACT_ACTIVITE, ACT_MOD_EX_TVL, "
                "ACT_CONTRAT_TRAVAIL, ACT_TEF, ACT_CP_CODE, ACT_REG_RISQ_MALADIE, ACT_REG_BASE_OBLIG) VALUES "
                "(1, '12', NULL, '01', NULL, '28', '#', '05', '', '200'),"
                "(2, '40', '', '02', '', '03', '', '00', NULL, '300'),"
                "(3, '58', '', '04', NULL, NULL, '01', '01', '100', '300'),"
                "(4, '99', '11', NULL, NULL, NULL, NULL, NULL, '100', '300');"
                "INSERT INTO SALARIE (SAL_CODE, SAL_NB_ENF) VALUES ('A', NULL), ('B', '90'), ('C', '2');"
                "INSERT INTO PARAM_PERIODE (PAP_CODE, PAP_DADSU_CODE) VALUES ('P1', '04'), ('P2', '63'), ('P3', '15');"
                "INSERT INTO SITUATION_PARTICULIERE (SP_TYPE) VALUES ('62');"
                "INSERT INTO EVENEMENT_ACTIVITE (PAP_DADSU_CODE) VALUES ('44')");
  SQLFichier(CPaie, "INSERT INTO PARAM_PERIODE (PAP_CODE, PAP_DADSU_CODE) VALUES ('P1', '59'), ('P2', '110')");
  // ACT_SITUATION_ADMIN and ACT_REG_RISQ_MALADIE are read without IFNULL on purpose of the result:
  // one NULL there would turn the whole concatenated row into NULL, so the step must have filled
  // both.
  const std::string lecture = "SELECT ACT_CODE || ':' || ACT_SITUATION_ADMIN || ':' || IFNULL(ACT_MOD_EX_TVL, '') || ':' || "
                              "IFNULL(ACT_CARACT_ACTIVITE, '') || ':' || IFNULL(ACT_INTITULE_CONTRAT_TVL, '') || ':' || "
                              "IFNULL(ACT_TEF, '') || ':' || IFNULL(ACT_CP_CODE, '') || ':' || ACT_REG_RISQ_MALADIE || ':' || "
                              "IFNULL(ACT_REG_RISQ_VIEIL_PP, '') FROM ACTIVITE ORDER BY ACT_CODE";
  // The second pass reads converted data. Activity 1 went from "01" to "90" with ACT_MOD_EX_TVL
  // "10"; deriving that again from "90" would give another value, so only empty columns may be
  // filled.
  for (int passage = 0; passage < 2; ++passage) {
    LancerPaie(2011, {"TMajN4DSV01X06D_PAIE"});
    EXPECT_EQ(Rapport().find(" -> EXE="), std::string::npos) << Rapport();
    // Activity 1 gets "200" in both ACT_REG_RISQ_MALADIE and ACT_REG_RISQ_VIEIL_PP from its
    // ACT_REG_BASE_OBLIG. Activities 3 and 4 already had "100" in the first, so it is kept and the
    // second stays empty. An empty ACT_TEF becomes "00", while the NULL of activity 4 stays.
    EXPECT_EQ(SQLFichier(f, lecture), "1:40:10:90:90:00:01:200:200|2:42:20:90::00:00:300:300|3:43:90:04::01:01:100:|"
                                      "4:11:90:::::100:")
        << "passage " << passage;
    // NULL and "90" both become "99"; a real number of children is kept.
    EXPECT_EQ(SQLFichier(f, "SELECT SAL_NB_ENF FROM SALARIE ORDER BY SAL_CODE"), "99|99|2");
    EXPECT_EQ(SQLFichier(f, "SELECT PAP_DADSU_CODE FROM PARAM_PERIODE ORDER BY PAP_CODE"), "110|206|15");
    EXPECT_EQ(SQLFichier(f, "SELECT SP_TYPE FROM SITUATION_PARTICULIERE"), "701");
    EXPECT_EQ(SQLFichier(f, "SELECT PAP_DADSU_CODE FROM EVENEMENT_ACTIVITE"), "106");
  }
  LancerCommunPaie({"TMajN4DSV01X06C_PAIE"});
  // "59" is converted, while "110", already a new code, passes through unchanged.
  EXPECT_EQ(SQLFichier(CPaie, "SELECT PAP_DADSU_CODE FROM PARAM_PERIODE ORDER BY PAP_CODE"), "206|110");
}

TEST_F(EtapesPaieDeclarations, RubriquesDesCaissesDuDossier) {
  const std::string f = CreerPaie(2013);
  // Two types start with "#" and one does not: the steps bring the dossier in line with the firm's
  // rubrics for the first two and leave "PERSO" alone.
  SQLFichier(CPaie, "INSERT INTO TYPE_BORDEREAU (TB_CODE) VALUES ('#URS_ALSMO'), ('#RET'), ('PERSO');"
                    "INSERT INTO LIGNE_CAISSE (TB_CODE, RUB_CODE) VALUES ('#URS_ALSMO', 100), ('#URS_ALSMO', 101), "
                    "('#RET', 200), ('#RET', 201), ('PERSO', 300)");
  SQLFichier(f, "INSERT INTO LIGNE_CAISSE (ETA_CODE, TB_CODE, RUB_CODE) VALUES ('E1', '#URS_ALSMO', 99), ('E1', '#RET', 200),"
                "('E2', 'AUTRE', 201), ('E2', '#RET', 202), ('E3', 'PERSO', 1)");
  OuvrirCommunPaie();
  LancerPaie(2013, {"TMajRubCaisseALS_MO", "TMajCaisseDossier"});
  // The types are treated differently: rubric 99, unknown to the firm, is removed from
  // "#URS_ALSMO", whereas 202, just as unknown, stays under "#RET". E3 does not receive rubric
  // 300.
  EXPECT_EQ(SQLFichier(f, "SELECT ETA_CODE || ':' || TB_CODE || ':' || RUB_CODE FROM LIGNE_CAISSE ORDER BY ETA_CODE, RUB_CODE"),
            "E1:#URS_ALSMO:100|E1:#URS_ALSMO:101|E1:#RET:200|E1:#RET:201|E2:#RET:200|E2:AUTRE:201|E2:#RET:202|"
            "E3:PERSO:1");
  EXPECT_NE(Rapport().find("Ajout de rubrique de caisse : E1, #RET, 201"), std::string::npos) << Rapport();
  // Rubric 201 of E2 belongs to another type already.
  EXPECT_EQ(Rapport().find("Ajout de rubrique de caisse : E2, #RET, 201"), std::string::npos) << Rapport();
}

TEST_F(EtapesPaieDeclarations, ScissionMornay2011) {
  // The same rows go into both years, so any difference afterwards comes from the year alone.
  // "DADS" shares the number G023 with "MOR" but has the type "#DADSU", which must keep it out of
  // the split.
  const char* const bordereaux =
      "INSERT INTO BORDEREAUX (ETA_CODE, BDX_CODE, BDX_NUM_AGR, TB_CODE, BDX_LIB, BDX_TYPE, BDX_VILLE) VALUES "
      "('E1', 'MOR', 'G023', 'X', 'Mornay', 'R', 'Lyon'), ('E1', 'DADS', 'G023', '#DADSU', 'Déclaration', 'R', ''),"
      "('E1', 'DO', 'G025', 'Y', 'DO', 'R', 'Paris');"
      "INSERT INTO LIGNE_CAISSE (ETA_CODE, TB_CODE, RUB_CODE) VALUES ('E1', 'X', 1), ('E1', 'Z', 2)";
  SQLFichier(CPaie, "INSERT INTO LIGNE_CAISSE (TB_CODE, RUB_CODE) VALUES ('X', 1), ('#MORNAY_RT', 10), ('#MORNAY_RT', 1), "
                    "('#DO_PREV', 20)");
  const std::string f2011 = CreerPaie(2011);
  const std::string f2012 = CreerPaie(2012);
  SQLFichier(f2011, bordereaux);
  SQLFichier(f2012, bordereaux);
  OuvrirCommunPaie();
  LancerPaie(2011, {"TMajMornayDossier"});
  LancerPaie(2012, {"TMajMornayDossier"});
  EXPECT_EQ(Rapport().find(" -> EXE="), std::string::npos) << Rapport();
  // The existing "MOR" row becomes the provident half under H023 and a new row takes over G023 for
  // the pension half. For G025 it is the reverse: "DO" stays and the new row gets H025. Each new
  // row copies the town of its source, Lyon or Paris.
  EXPECT_EQ(SQLFichier(f2011, "SELECT BDX_CODE || ':' || BDX_NUM_AGR || ':' || TB_CODE || ':' || BDX_TYPE || ':' || BDX_LIB "
                              "|| ':' || BDX_VILLE FROM BORDEREAUX ORDER BY BDX_CODE"),
            "DADS:G023:#DADSU:R:Déclaration:|DO:G025:Y:R:DO:Paris|DO_PREV:H025:#DO_PREV:I:Prevoyance D&O IPRIAC/CARCEPT "
            "prévoyance:Paris|MOR:H023:X:I:Prevoyance Mornay:Lyon|MORNAY_RT:G023:#MORNAY_RT:R:MORNAY retraite:Lyon");
  // Rubric 2 of no firm type dropped; rubric 1 kept under X, the other firm rubrics added.
  EXPECT_EQ(SQLFichier(f2011, "SELECT TB_CODE || ':' || RUB_CODE FROM LIGNE_CAISSE ORDER BY RUB_CODE"),
            "X:1|#MORNAY_RT:10|#DO_PREV:20");
  EXPECT_EQ(SQLFichier(f2012, "SELECT COUNT(*) FROM BORDEREAUX WHERE BDX_NUM_AGR = 'G023'"), "2");
  // Already split: a second run changes nothing.
  const std::string avant = SQLFichier(f2011, "SELECT BDX_CODE || BDX_LIB FROM BORDEREAUX ORDER BY 1");
  LancerPaie(2011, {"TMajMornayDossier"});
  EXPECT_EQ(SQLFichier(f2011, "SELECT BDX_CODE || BDX_LIB FROM BORDEREAUX ORDER BY 1"), avant);
}

TEST_F(EtapesPaieDeclarations, URSSAFDesSiretRemplaces) {
  // LU_ANC_SIRET can list several old numbers on separate lines, here with a blank line between
  // them. The second entry has no old number and must match nothing.
  SQLFichier(CPaieVR, "INSERT INTO LISTE_URSSAF (LU_SIRET, LU_ANC_SIRET, LU_LIB, LU_ADRESSE_1, LU_ADRESSE_2, LU_CP, LU_VILLE, "
                      "LU_NNE) VALUES ('11111111100011', '22222222200022' || char(13) || char(10) || char(13) || char(10) || "
                      "'33333333300033', 'URSSAF Nouvelle', 'rue A', '', '69000', 'Lyon', 'NNE1'), ('44444444400044', '', "
                      "'Autre', '', '', '', '', '')");
  // U1 matches through its two parts: "333333333" and "00033" joined give the second old number of
  // the list.
  const char* const bordereaux = "INSERT INTO BORDEREAUX (ETA_CODE, BDX_CODE, BDX_TYPE, BDX_SIREN, BDX_NIC, BDX_LIB) VALUES "
                                 "('E1', 'U1', 'U', '333333333', '00033', 'Ancienne'), ('E1', 'I1', 'I', '555555555', "
                                 "'00055', 'Prév')";
  const std::string f2012 = CreerPaie(2012), f2013 = CreerPaie(2013);
  SQLFichier(f2012, bordereaux);
  SQLFichier(f2013, bordereaux);
  OuvrirCommunPaie();
  LancerPaie(2012, {"TMajURSSAFDossier"});
  LancerPaie(2013, {"TMajURSSAFDossier"});
  // The step leaves a 2012 base as it is, even though the same bordereau matches.
  EXPECT_EQ(SQLFichier(f2012, "SELECT BDX_LIB FROM BORDEREAUX WHERE BDX_CODE = 'U1'"), "Ancienne");
  // The new number is cut back into its two columns: 11111111100011 gives "111111111" and "00011".
  // LU_NNE goes to BDX_NUM_PAYEUR.
  EXPECT_EQ(SQLFichier(f2013, "SELECT BDX_LIB || ':' || BDX_ADR1 || ':' || BDX_CP || ':' || BDX_VILLE || ':' || BDX_SIREN || "
                              "':' || BDX_NIC || ':' || BDX_NUM_PAYEUR FROM BORDEREAUX WHERE BDX_CODE = 'U1'"),
            "URSSAF Nouvelle:rue A:69000:Lyon:111111111:00011:NNE1");
  EXPECT_EQ(SQLFichier(f2013, "SELECT BDX_LIB || BDX_SIREN FROM BORDEREAUX WHERE BDX_CODE = 'I1'"), "Prév555555555");
}

// The base cannot be connected: the program ends inside the step, and the base is left as it was before the
// run, without the update's working files.
TEST_F(EtapesPaieDeclarations, URSSAFSansConnexionFinitLeProgrammeSansToucherLaBase) {
  const std::string f = CreerPaie(2014);
  OuvrirCommunPaie();
  // The DELETE runs before the failing step, so a VERSION row found at the end proves that the
  // base was put back and not merely left unwritten.
  EcrireScript("D_PAIE", "D_PAIE=2\n#2\nSQL=DELETE FROM VERSION\nEXE=TMajURSSAFDossier\n");
  // The dossier bases are said to live on a dossier server that does not answer: only the step's own
  // connection goes there, the update works on the file.
  TServicesInitBDD services;
  services.BaseDossierSurServeur = [](const std::string&, const std::string&) { return true; };
  DefinirServicesInitBDD(services);
  InstallerMiseAJourBase();
  ParametrageCommun().AdrSrvDossiers = "127.0.0.1:1";
  // The end of the program leaves the update's work procedure through its wait window as the step raised it.
  try {
    MettreAJour("D_PAIE2014", 1);
    // Reached only if the update returns normally, which would mean that the failed connection did
    // not end the program.
    ADD_FAILURE() << Rapport();
  } catch (const EFinProcessus& e) {
    EXPECT_EQ(e.CodeSortie(), 1);
  }
  // The services and the server address are shared by the whole test program, so they are reset
  // before the checks and before another test can run.
  ParametrageCommun().AdrSrvDossiers.clear();
  DefinirServicesInitBDD({});
  InstallerMiseAJourBase();
  EXPECT_EQ(SQLFichier(f, "SELECT COUNT(*) FROM VERSION"), "1");
  EXPECT_EQ(FichiersDeTravail("D_PAIE2014"), std::vector<std::string>{});
  EXPECT_NE(std::find(Messages.begin(), Messages.end(),
                      "Erreur lors de la connexion à la base de données !\r\nFichier : \"" + f + "\""),
            Messages.end());
}

TEST_F(EtapesPaieDeclarations, ComptesParDefautDesRubriques) {
  std::string valeurs;
  // The inner parentheses build a std::string first; without them the separator and "(" would be
  // two character pointers, which cannot be added. Neighbouring codes such as 5080, 5081 and 5082
  // show where the step's choice changes.
  for (int r : {2050, 2100, 4999, 5080, 5081, 5082, 5150, 5201, 5203, 5220, 5221, 5222, 5225, 8000, 9005, 9045, 9951})
    valeurs += (valeurs.empty() ? "" : ", ") + ("(" + std::to_string(r) + ", '', '', '', '')");
  SQLFichier(CPaie, "INSERT INTO PARAM_OD_DUCS (RUB_CODE, POD_SAL_DEB, POD_SAL_CRE, POD_CHG_DEB, POD_CHG_CRE) VALUES " + valeurs +
                        ", (2060, '421', '', '', '')");
  OuvrirCommunPaie();
  CreerPaie(2013);
  LancerPaie(2013, {"TMajTrfComptable"});
  // The commons must be closed before their file is read directly.
  DataModuleBDDPaie().FermerCommun();
  // Each pair of accounts is judged as a whole. Rubric 2060 has a debit account only, so its
  // salary pair stays "421" with the credit empty, while its empty charge pair is filled. Some
  // rubrics, such as 5082, get the charge pair alone, and others, such as 2100, get nothing.
  EXPECT_EQ(SQLFichier(CPaie, "SELECT RUB_CODE || ':' || POD_SAL_DEB || POD_SAL_CRE || ':' || POD_CHG_DEB || POD_CHG_CRE FROM "
                              "PARAM_OD_DUCS ORDER BY RUB_CODE"),
            "2050:##:##|2060:421:##|2100::|4999::|5080::|5081::|5082::##|5150:##:##|5201::|5203::##|5220::|"
            "5221::##|5222::|5225::##|8000:##:##|9005:##:##|9045:##:##|9951:##:##");
}

}  // namespace
