// The accounts and work-table lines of the fixed-asset transfer on a real dossier on each store: the account
// recomposition (length, a section in place of trailing zeros or after the last digit, the too-long account
// kept and reported once), the accounts of an asset, and the signed rows of the allowance, of a negative asset
// (its sides exchanged), of an account-to-account transfer, of a disposal, with the assets the pass leaves out;
// the statistics by chart and regime (the twelve-character comparison, the 2182 row's slots, the agricultural
// chart without regime, the derogatory reversal's "STN"); the posting read back from the dossier (two assets of
// one account in one line, the missing account created, the disposal's VAT code, the statistics as values of
// month 0, a second transfer replacing the first, a run limited to the values).
#include <array>
#include <filesystem>

#include <gtest/gtest.h>

#include "assets/maintenance/tests/OutilsMaintenanceTest.h"
#include "assets/transfer/DataModuleTrfImmo.h"
#include "booklet/FichierDetail.h"
#include "booklet/U_DataModuleBDDPlaq.h"
#include "booklet/tests/BasesPlaquetteTest.h"
#include "dossier/ModulesAnnexes.h"
#include "foundation/KELValSQL.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "entries/assistants/GenererEcritureAssistant.h"

namespace kel {
namespace {

using namespace test_immo;

class TDataModuleTrfImmoTest : public TMaintenanceTest {
protected:
  void SetUp() override {
    TMaintenanceTest::SetUp();
    if (!Ouvert()) return;
    Sql("DELETE FROM PARAMS");
    Sql("INSERT INTO PARAMS (PA_VENTIL_OD, PA_CPT_VENTIL, PA_DC, PA_CC, PA_DD, PA_DR, PA_AD, PA_MR, PA_DEPC, "
        "PA_DEPC_DOT, PA_DEPC_REP, PA_DI, PA_CI) VALUES ('A', '', '681120', '675200', '687250', '787250', '145', "
        "'675300', '2915', '681620', '781620', '681110', '675100')");
  }
  ~TDataModuleTrfImmoTest() override {
    if (!Ouvert() || !FPlanChange) return;
    DataModuleBDDCommun().EnregDossier().PR_CODE = FPlan;
    DataModuleBDDCommun().EnregDossier().DOS_REG_FISC = FRegime;
  }
  // The dossier's chart and regime for the test; the first call keeps those the test found, given back after.
  void Plan(const std::string& Plan, const std::string& Regime) {
    if (!FPlanChange) {
      FPlan = DataModuleBDDCommun().EnregDossier().PR_CODE;
      FRegime = DataModuleBDDCommun().EnregDossier().DOS_REG_FISC;
      FPlanChange = true;
    }
    DataModuleBDDCommun().EnregDossier().PR_CODE = Plan;
    DataModuleBDDCommun().EnregDossier().DOS_REG_FISC = Regime;
  }
  static std::vector<std::string> Stats() {
    return LignesRequete("SELECT NUM_CPT, NUM_PCI, DEBIT, CREDIT FROM TMP_TRANSFERT WHERE TYPE = 'S' AND NUM_CPT NOT "
                         "IN ('SWE_IGEC', 'SWE_IGEC_CB', 'SWF_IGEC_CB') ORDER BY NUM_CPT",
                         "DB_TEMP");
  }
  std::string FPlan, FRegime;
  bool FPlanChange = false;
  static std::vector<std::string> Rangs(const std::string& Condition = "") {
    return LignesRequete("SELECT NUM_PCI, NUM_CPT, INTITULE, DEBIT, CREDIT, TYPE, AVOIR FROM TMP_TRANSFERT" +
                             Condition + " ORDER BY TEST",
                         "DB_TEMP");
  }
};

TEST_P(TDataModuleTrfImmoTest, RecompositionDesComptes) {
  TDataModuleTrfImmo m;
  const struct {
    const char* Compte;
    const char* Regroup;
    const char* Section;
    int Lg;
    bool Ventilation, VentTotale;
    const char* Attendu;
  } cas[] = {
      {"606100", "", "AB", 6, true, false, "6061AB"},            // the section takes the trailing zeros
      {"606100", "", "SECT01", 6, true, false, "6061SECT01"},    // longer: after the last digit
      {"215400", "", "AB", 6, true, false, "215400"},            // an asset account keeps its number
      {"215400", "", "AB", 6, true, true, "2154AB"},             // every account with the whole option
      {"7061", "R1", "", 8, true, false, "706100R1"},            // padded first, then the grouping
      {"2154", "", "", 8, false, false, "21540000"},
      {"", "", "", 6, false, false, "000000"},
      {"123456789012345", "", "", -1, false, false, "123456789012"},
      {"681120", "", "ABCDEFGHIJ", 6, true, false, "681120"},    // 14 characters: the number given
  };
  for (const auto& c : cas)
    EXPECT_EQ(m.LongueurCpts(c.Compte, c.Regroup, c.Section, c.Lg, c.Ventilation, c.VentTotale), c.Attendu) << c.Compte;
  m.LongueurCpts("681120", "", "ABCDEFGHIJ", 6, true, false);
  EXPECT_EQ(m.Erreurs().Liste().Lignes(),
            (TStringList{"***** LISTE DES COMPTES EN ERREUR *****", "",
                         "Compte : 681120, Section: ABCDEFGHIJ: Impossible de recomposer le compte (trop long)"}));
}

TEST_P(TDataModuleTrfImmoTest, ComptesDUneImmobilisation) {
  Sql("UPDATE PARAMS SET PA_VENTIL_OD = 'S'");
  Actif("A1", {{"IM_NPCI", "21540000"}, {"IM_SEC", "AB"}, {"IM_CPT_VIR", "2183"}, {"IM_NPCC", "675900"}});
  Actif("I1", {{"IM_NPCI", "20500000"}});
  TDataModuleTrfImmo m;
  std::unique_ptr<TKELTable> t = KELBdd::CreerTable("DB_D_IMMO", "IMMOBILISATIONS", "PrimaryKey", true);
  ASSERT_TRUE(t->FindKey({Variant("A1")}));
  const TComptesTrf a = m.TrtComptes(*t);
  EXPECT_EQ(a.Immobilisation, "21540000");
  EXPECT_EQ(a.Amortissement, "28154000");
  EXPECT_EQ(a.Dotation, "681120AB");
  EXPECT_EQ(a.Sorties, "675900AB");
  EXPECT_EQ(a.CptOrigine, "21830000");
  EXPECT_EQ(a.Virement, "28183000");
  EXPECT_EQ(a.Depreciation, "29150000");
  EXPECT_EQ(a.RANDeb, "00000000");
  ASSERT_TRUE(t->FindKey({Variant("I1")}));
  const TComptesTrf i = m.TrtComptes(*t);
  // Its section is the register's default "0000": four characters for the three trailing zeros.
  EXPECT_EQ(t->FieldByName("IM_SEC").AsString(), "0000");
  EXPECT_EQ(i.Dotation + "|" + i.Sorties + "|" + i.CptOrigine, "681110000|67510000|00000000");
}

TEST_P(TDataModuleTrfImmoTest, LignesDuTransfert) {
  Actif("A1");
  // A credit note: its allowance rows swap sides.
  Actif("N1", {{"IM_NEG", true}, {"IM_NPCI", "21830000"}});
  // Transferred from 2183 at the start of its plan.
  Actif("V1", {{"IM_NPCI", "21820000"}, {"IM_CPT_VIR", "2183"}});
  // Acquired after the stop date; not depreciable.
  Actif("F1", {{"IM_DATE", VarDate{EncodeDate(2025, 3, 1)}}});
  Actif("Z1", {{"IM_ECO_MODE", "N"}, {"IM_FIS_MODE", "N"}, {"IM_NPCI", "21100000"}});
  // A declining fiscal plan over a straight-line economic one: 1 500 of derogatory allowance.
  Actif("D1", {{"IM_NPCI", "21810000"}, {"IM_FIS_MODE", "D"}, {"IM_FIS_TAUX", 35.0}, {"IM_FIS_COEFF", 1.75}});
  // A negative asset transferred: the stored signed form.
  Actif("W1", {{"IM_NEG", true}, {"IM_NPCI", "21840000"}, {"IM_CPT_VIR", "2185"}});
  TDataModuleTrfImmo m;
  m.Traiter(EncodeDate(2024, 12, 31), false);
  EXPECT_TRUE(Rangs(" WHERE NUM_PCI = '21100000' AND (DEBIT <> 0 OR CREDIT <> 0)").empty());
  EXPECT_EQ(Rangs(" WHERE NUM_PCI = '21540000' AND TYPE <> 'S'"),
            (std::vector<std::string>{"21540000|68112000|Trf immob. Dotation|2000|0|C|False",
                                      "21540000|28154000|Trf immob. Dotation|0|2000|C|False",
                                      "21540000|21540000|Trf immob. Sortie|0|0|C|False",
                                      "21540000|67520000|Trf immob. Sortie|0|0|C|False"}));
  EXPECT_EQ(Rangs(" WHERE NUM_PCI = '21830000' AND INTITULE = 'Trf immob. Dotation'"),
            (std::vector<std::string>{"21830000|68112000|Trf immob. Dotation|0|-2000|C|True",
                                      "21830000|28183000|Trf immob. Dotation|-2000|0|C|True"}));
  EXPECT_EQ(Rangs(" WHERE NUM_PCI = '21820000' AND TYPE = 'V'"),
            (std::vector<std::string>{"21820000|21820000|Trf immob. Vir P. à P.|10000|0|V|False",
                                      "21820000|21830000|Trf immob. Vir P. à P.|0|10000|V|False"}));
  EXPECT_EQ(Rangs(" WHERE NUM_PCI = '21810000' AND INTITULE = 'Trf immob. Dérog.'"),
            (std::vector<std::string>{"21810000|68725000|Trf immob. Dérog.|1500|0|C|False",
                                      "21810000|14500000|Trf immob. Dérog.|0|1500|C|False"}));
  EXPECT_EQ(Rangs(" WHERE NUM_PCI = '21840000' AND TYPE = 'V'"),
            (std::vector<std::string>{"21840000|21840000|Trf immob. Vir P. à P.|0|-10000|V|True",
                                      "21840000|21850000|Trf immob. Vir P. à P.|10000|0|V|True"}));
  // A second run replaces the first.
  m.Traiter(EncodeDate(2024, 12, 31), false);
  EXPECT_EQ(Rangs(" WHERE NUM_PCI = '21540000' AND TYPE <> 'S'").size(), 4u);
}

TEST_P(TDataModuleTrfImmoTest, SortieDeLExercice) {
  Actif("S1", {{"IM_QTE", 2.0}, {"IM_STRUCT_TYPE", true}});
  Sql("INSERT INTO CESSION (IM_NUM, CE_CODE, CE_CESSION, CE_DEJ_CED, CE_DATE, CE_MON_VAL_VENT, CE_MON_CESSION, "
      "CE_TYPE_CESSION, CE_VAL_VENT, CE_CODE_AMORT) VALUES ('S1', 'Q', 1, 1, DATESERIAL(2024, 6, 30), 'E', 'E', 'V', "
      "3000, TRUE)");
  TDataModuleTrfImmo m;
  m.Traiter(EncodeDate(2024, 12, 31), false);
  const std::vector<std::string> sortie = Rangs(" WHERE INTITULE = 'Trf immob. Sortie'");
  ASSERT_EQ(sortie.size(), 3u);
  // Half the asset leaves: its base out of the asset account, its depreciation back, the rest as net book value.
  EXPECT_EQ(sortie[0], "21540000|21540000|Trf immob. Sortie|0|5000|C|False");
  EXPECT_EQ(sortie[1], "21540000|28154000|Trf immob. Sortie|500|0|C|False");
  EXPECT_EQ(sortie[2], "21540000|67520000|Trf immob. Sortie|4500|0|C|False");
}

// A structure asset's change of method in the exercise: the register keeps its own number as its structure, so its
// depreciation adjustment is posted on its own depreciation account against retained earnings, never on an empty
// account.
TEST_P(TDataModuleTrfImmoTest, ChangementDeMethodeDUneStructure) {
  Actif("M1", {{"IM_STRUCT_TYPE", true}, {"IM_ECO_AMPRA", 2000.0}, {"IM_DECOMP_METHODE", "R"},
               {"IM_DECOMP_DATE", VarDate{EncodeDate(2024, 1, 1)}}, {"IM_DECOMP_AMPRA_ORIG", 3000.0}});
  TDataModuleTrfImmo m;
  m.Traiter(EncodeDate(2024, 12, 31), false);
  EXPECT_EQ(Rangs(" WHERE INTITULE = 'Chang. méthode (Amt.)'"),
            (std::vector<std::string>{"21540000|00000000|Chang. méthode (Amt.)|0|1000|X|False",
                                      "21540000|28154000|Chang. méthode (Amt.)|1000|0|X|False"}));
}

TEST_P(TDataModuleTrfImmoTest, Statistiques) {
  Plan("BIC", "RN");
  // 1 500 of derogatory allowance on 2154 and on 2182; a derogatory reversal of 1 500 on 2183.
  const TChamps derog = {{"IM_FIS_MODE", "D"}, {"IM_FIS_TAUX", 35.0}, {"IM_FIS_COEFF", 1.75}, {"IM_STRUCT_TYPE", true}};
  TChamps d1 = derog, d2 = derog;
  d2["IM_NPCI"] = "21820000";
  Actif("D1", d1);
  Actif("D2", d2);
  Actif("R1", {{"IM_NPCI", "21830000"}, {"IM_ECO_MODE", "D"}, {"IM_ECO_TAUX", 35.0}, {"IM_ECO_COEFF", 1.75},
               {"IM_STRUCT_TYPE", true}});
  TDataModuleTrfImmo m;
  m.Traiter(EncodeDate(2024, 12, 31), false);
  // 2183's reversal: its declining allowance (slot 2), the reversal as positive (4, 11), signed (13), and "STN".
  EXPECT_EQ(Stats(), (std::vector<std::string>{
                         "S3C|21540000|1500|0", "S3G|21820000|1500|0", "S3H|21830000|1500|0", "SRW|21830000|3500|0",
                         "ST4|21540000|1500|0", "ST9|21540000|1500|0", "STN|21830000|1500|0", "SU9|21820000|1500|0",
                         "SV5|21820000|1500|0", "SW1|21830000|1500|0", "SW3|21830000|-1500|0"}));
  // The two leasing codes are there once an asset has been seen.
  EXPECT_EQ(LignesRequete("SELECT NUM_CPT, DEBIT FROM TMP_TRANSFERT WHERE NUM_CPT LIKE 'SW%_CB' ORDER BY NUM_CPT", "DB_TEMP"),
            (std::vector<std::string>{"SWE_IGEC_CB|0", "SWF_IGEC_CB|0"}));
  // The agricultural chart ignores the regime.
  Plan("AGR", "RN");
  m.Traiter(EncodeDate(2024, 12, 31), false);
  const std::vector<std::string> agr = Stats();
  EXPECT_NE(std::find(agr.begin(), agr.end(), "SRX|21540000|1500|0"), agr.end());
  EXPECT_NE(std::find(agr.begin(), agr.end(), "SEU|21540000|1500|0"), agr.end());
}

// The year's 40 % over-depreciation goes to "SURAMORT" for the assets that have it, on every chart but the
// non-commercial, agricultural-profits and notaries' ones, whatever the regime; a second run gives the same.
TEST_P(TDataModuleTrfImmoTest, SuramortissementSelonLePlan) {
  Actif("A1", {{"IM_SURAMORT_40PCT", true}, {"IM_SURAMORT_TX", 40}, {"IM_STRUCT_TYPE", true}});
  Actif("A2", {{"IM_SURAMORT_40PCT", false}, {"IM_SURAMORT_TX", 40}, {"IM_STRUCT_TYPE", true}});
  const auto suramort = [] {
    return LignesRequete("SELECT NUM_PCI, DEBIT FROM TMP_TRANSFERT WHERE TYPE = 'S' AND NUM_CPT = 'SURAMORT'",
                         "DB_TEMP");
  };
  const struct {
    const char* Plan;
    const char* Regime;
    bool Suramort;
  } cas[] = {{"BIC", "RN", true}, {"BIC", "RS", true}, {"IS", "RN", true}, {"AGR", "", true},
             {"BNC", "RN", false}, {"BNA", "RN", false}, {"NOT", "RN", false}, {"BNC", "RS", false}};
  TDataModuleTrfImmo m;
  for (const auto& c : cas) {
    SCOPED_TRACE(std::string(c.Plan) + " " + c.Regime);
    Plan(c.Plan, c.Regime);
    for (int passage = 0; passage < 2; ++passage) {
      m.Traiter(EncodeDate(2024, 12, 31), false);
      EXPECT_EQ(suramort(), c.Suramort ? std::vector<std::string>{"21540000|800"} : std::vector<std::string>{});
    }
  }
}

TEST_P(TDataModuleTrfImmoTest, Comptabilisation) {
  auto compta = [](const std::string& R) { KELBdd::ExecuterSQL("DB_D_COMPTA", R); };
  compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 4)");
  for (const char* c : {"21540000", "28154000"})
    compta(std::string("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"") + c + "\", \"Compte\", FALSE)");
  TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
  p.Edit();
  p.FieldByName("PAR_REV_JNL").SetAsString("OD");
  p.Post();
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
  Actif("A1");
  Actif("A2", {{"IM_QTE", 2.0}});
  Sql("INSERT INTO CESSION (IM_NUM, CE_CODE, CE_CESSION, CE_DEJ_CED, CE_DATE, CE_MON_VAL_VENT, CE_MON_CESSION, "
      "CE_TYPE_CESSION, CE_VAL_VENT, CE_CODE_AMORT) VALUES ('A2', 'Q', 1, 1, DATESERIAL(2024, 6, 30), 'E', 'E', 'V', "
      "3000, TRUE)");
  const auto lignes = [] {
    return LignesRequete("SELECT E.ECR_REF, E.JNL_CODE, E.ECR_MOIS, L.LE_JOUR, L.CPT_CODE, L.LE_LIB, L.LE_DEB_PIV, "
                         "L.LE_CRE_PIV, L.TVA_CODE FROM LIGNE_ECRITURE L INNER JOIN ECRITURE E ON L.ECR_CODE = "
                         "E.ECR_CODE ORDER BY L.CPT_CODE, L.LE_LIB",
                         "DB_D_COMPTA");
  };
  const std::vector<std::string> attendu = {
      "ORI_IGEC_NORMALE|OD|12|31|21540000|Trf immob. Sortie|0|5000|NON_AFFECTE",
      "ORI_IGEC_NORMALE|OD|12|31|28154000|Trf immob. Dotation|0|3500|",
      "ORI_IGEC_NORMALE|OD|12|31|28154000|Trf immob. Sortie|500|0|NON_AFFECTE",
      "ORI_IGEC_NORMALE|OD|12|31|67520000|Trf immob. Sortie|4500|0|NON_AFFECTE",
      "ORI_IGEC_NORMALE|OD|12|31|68112000|Trf immob. Dotation|3500|0|"};
  for (int passage = 0; passage < 2; ++passage) {
    TDataModuleTrfImmo m;
    m.GenAuto = true;
    m.TrtEcritures(EncodeDate(2024, 12, 31), true, false, false);
    ASSERT_NE(m.ORIGenRetour(), nullptr);
    EXPECT_TRUE(m.ORIGenRetour()->Generee);
    // A second transfer replaces the first.
    EXPECT_EQ(lignes(), attendu) << passage;
  }
  EXPECT_EQ(LignesRequete("SELECT CPT_LIB, CPT_CATEG FROM COMPTE WHERE CPT_CODE = '68112000'", "DB_D_COMPTA"),
            (std::vector<std::string>{"Compte n° 68112000|G"}));
  // Both assets are not structures of 215: their entry values, for the closing month as month 0.
  EXPECT_EQ(LignesRequete("SELECT EC_MOIS, EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'SM3'", "DB_D_COMPTA"),
            (std::vector<std::string>{"0|20000"}));
  EXPECT_FALSE(KELBdd::ExisteTable("DB_TEMP", "TMP_TRANSFERT"));
  // The values alone: the entries stay as they are.
  TDataModuleTrfImmo m;
  m.GenAuto = true;
  m.TrtEcritures(EncodeDate(2024, 12, 31), true, true, false);
  EXPECT_EQ(lignes(), attendu);
}

KEL_INSTANCIER_MAGASINS(TDataModuleTrfImmoTest);

// The simplified regime: the detail of line 350 of form 2033-B rewritten even without over-depreciation (its other
// lines kept) and its total carried as "RS350"; the normal regime leaves that file alone.
TEST_P(TDataModuleTrfImmoTest, SuramortissementDuRegimeSimplifie) {
  ASSERT_TRUE(Ouvert());
  ASSERT_TRUE(DataModuleBDDGuideRev().DatabaseD_REVISION().Connected());
  JournalDeRevision();
  Actif("A1");
  const std::string chemin = RepDossierCompta() + "/2033B_DET2-1_2026.det";
  TFichierDetail f;
  f.Lignes = {"en-tête", "AUT-Réintégrations diverses;100", "AMO-Déduction exceptionnelle investissement;40"};
  EcrireFichierDetail(chemin, f);
  const auto rs350 = [] {
    return LignesRequete("SELECT EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'RS350' AND EC_MOIS = 0", "DB_D_COMPTA");
  };
  Plan("BIC", "RN");
  {
    TDataModuleTrfImmo m;
    m.GenAuto = true;
    m.TrtEcritures(EncodeDate(2024, 12, 31), true, false, false);
  }
  EXPECT_EQ(LireFichierDetail(chemin).Lignes, f.Lignes);
  EXPECT_EQ(rs350(), std::vector<std::string>{});
  DataModuleBDDCommun().EnregDossier().DOS_REG_FISC = "RS";
  TDataModuleTrfImmo m;
  m.GenAuto = true;
  m.TrtEcritures(EncodeDate(2024, 12, 31), true, false, false);
  ASSERT_NE(m.ORIGenRetour(), nullptr);
  EXPECT_TRUE(m.ORIGenRetour()->Generee);
  const std::vector<std::string> lignes = LireFichierDetail(chemin).Lignes;
  ASSERT_EQ(lignes.size(), 2u);
  EXPECT_EQ(lignes[1], "AUT-Réintégrations diverses;100");
  EXPECT_EQ(rs350(), std::vector<std::string>{"100"});
}

// The normal regime: the over-depreciation's line of box XG of form 2058-A replaces an earlier transfer's and
// leaves the box's other lines; the box's total is read as the form reads it, from the grouping's accounts with
// the box's lines merged in (a line keyed in on an account of the grouping, 1500, takes the place of that
// account's computed 2000: it is not counted twice), the over-depreciation statistic the total of the box's "X9"
// lines; the 2058-A detail carries the amount. A second run changes nothing (the total it wrote is not read
// back); another regime than the normal and simplified ones only takes the earlier line away.
TEST_P(TDataModuleTrfImmoTest, SuramortissementDuRegimeNormal) {
  ASSERT_TRUE(Ouvert());
  ASSERT_TRUE(DataModuleBDDGuideRev().DatabaseD_REVISION().Connected());
  InstallerBasesPlaquette([this](const std::string& r) { return Chemin(r); }, GetParam() == TMagasin::MariaDB);
  DataModuleBDDPlaq().OuvrirCommun(false);
  struct TLiberation {
    ~TLiberation() { LibererDataModuleBDDPlaq(); }
  } liberation;
  TDataModuleBDDPlaq& p = DataModuleBDDPlaq();
  for (const auto& [code, formule, libelle] : std::vector<std::array<std::string, 3>>{
           {"SURAMORT", "0", "Suramortissement"}, {"BIC_2058A_XG", "F[68112...]", "Déductions diverses"}})
    KELBdd::ExecuterSQL(p.DatabaseC_PLAQVR(),
                        "INSERT INTO REGROUPEMENT (REG_CODE, REG_FORMULE, REG_STAT, REG_LIB, REG_NON_CONVERT) VALUES (" +
                            KELValSQLJet::Instance().Texte(code) + ", " + KELValSQLJet::Instance().Texte(formule) +
                            ", '', " + KELValSQLJet::Instance().Texte(libelle) + ", FALSE)");
  KELBdd::RafraichirTables({p.TableRegroupementVR(), p.TableRegroupementPERS()});
  JournalDeRevision();
  Plan("BIC", "RN");
  Actif("A1", {{"IM_SURAMORT_40PCT", true}, {"IM_SURAMORT_TX", 40}});
  const auto is = [](const std::string& Lignes) {
    KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO IMPOT_SOCIETE (IS_REF, IS_ETAT, IS_CPT, IS_LIB, IS_CODE_EC, "
                                         "IS_MT_SAIS) VALUES " + Lignes);
  };
  is("('XG', '2058-A', '', 'AMO-Suramortissement', 'X9', 999)");
  is("('XG', '2058-A', '', 'Autre déduction', '', 50)");
  is("('XG', '2058-A', '68112000', 'Dotation corrigée', '', 1500)");
  const auto lignes = [] {
    return LignesRequete("SELECT IS_LIB, IS_CODE_EC, IS_MT_SAIS FROM IMPOT_SOCIETE WHERE IS_REF = 'XG' ORDER BY IS_LIB",
                         "DB_D_REVISION");
  };
  const auto ec = [](const char* Code) {
    return LignesRequete(std::string("SELECT EC_V0 FROM EXTRA_COMPTABLE WHERE EC_MOIS = 0 AND EC_CODE = '") + Code + "'",
                         "DB_D_COMPTA");
  };
  const std::string chemin = RepDossierCompta() + "/2058A_DET2-1_2026.det";
  for (int passage = 0; passage < 2; ++passage) {
    SCOPED_TRACE(passage);
    TDataModuleTrfImmo m;
    m.GenAuto = true;
    m.TrtEcritures(EncodeDate(2024, 12, 31), true, false, false);
    ASSERT_NE(m.ORIGenRetour(), nullptr);
    EXPECT_TRUE(m.ORIGenRetour()->Generee);
    EXPECT_EQ(lignes(), (std::vector<std::string>{"AMO-Suramortissement|X9|800", "Autre déduction||50", "Dotation corrigée||1500"}));
    EXPECT_EQ(ec("BIC_2058A_XG"), std::vector<std::string>{"2350"});
    EXPECT_EQ(ec("SURAMORT"), std::vector<std::string>{"800"});
    const std::vector<std::string> detail = LireFichierDetail(chemin).Lignes;
    ASSERT_FALSE(detail.empty());
    EXPECT_EQ(detail.back(), "AMO-Déduction exceptionnelle investissement;800");
  }
  DataModuleBDDCommun().EnregDossier().DOS_REG_FISC = "MI";
  TDataModuleTrfImmo m;
  m.GenAuto = true;
  m.TrtEcritures(EncodeDate(2024, 12, 31), true, false, false);
  EXPECT_EQ(lignes(), (std::vector<std::string>{"Autre déduction||50", "Dotation corrigée||1500"}));
  EXPECT_EQ(ec("BIC_2058A_XG"), std::vector<std::string>{"2350"});
}

// A passenger vehicle over its ceiling: its non-deductible allowance in the statistics and a line in the 2035-B
// detail file, opened with the header of the states folder's template of the year (the previous year's when the
// next one has no folder); without a template the statistics stay and the file is not touched.
TEST_P(TDataModuleTrfImmoTest, VehiculeParticulierAuDelaDuPlafond) {
  ASSERT_TRUE(Ouvert());
  const std::string repEtat = ParametrageCommun().RepEtat;
  ParametrageCommun().RepEtat = Chemin("etats");
  std::filesystem::create_directories(Chemin("etats") + "/2024");
  const std::string modele = Chemin("etats") + "/2024/2035B_DET1-1.det";
  TFichierDetail m;
  m.Lignes = {"Entête 2035B", "ligne du modèle;1"};
  EcrireFichierDetail(modele, m);
  Plan("BIC", "RN");
  Poster(*DataModuleBDDImmo().TablePLAFOND_VEH_PART(),
         {{"PVP_DATE", VarDate{EncodeDate(1993, 11, 1)}}, {"PVP_PLAFOND", "18300"}});
  TChamps v = {{"IM_STRUCT_TYPE", true}, {"IM_NPCI", "21820000"}, {"IM_VEH_PART", true}, {"IM_VEH_EXCE", "O"},
               {"IM_VEH_DATE", VarDate{EncodeDate(2000, 1, 1)}}, {"IM_VAL", 30000.0}, {"IM_ECO_BASE", 30000.0},
               {"IM_FIS_BASE", 30000.0}};
  Actif("V1", v);
  const auto scc = [] {
    return LignesRequete("SELECT DEBIT FROM TMP_TRANSFERT WHERE TYPE = 'S' AND NUM_CPT = 'SCC'", "DB_TEMP");
  };
  const std::string detail = RepDossierCompta() + "/2035B_DET1-1_2024.det";
  {
    TDataModuleTrfImmo t;
    t.Traiter(EncodeDate(2024, 12, 31), false);
    EXPECT_EQ(scc(), std::vector<std::string>{"2340"});
  }
  const std::vector<std::string> attendu = {
      "Entête 2035B", "Véhicules particuliers-Amortissements excédentaires (immobilisation n° V1);" + CurrToStr(C(2340))};
  EXPECT_EQ(LireFichierDetail(detail).Lignes, attendu);
  std::filesystem::remove(modele);
  {
    TDataModuleTrfImmo t;
    t.Traiter(EncodeDate(2024, 12, 31), false);
    EXPECT_EQ(scc(), std::vector<std::string>{"2340"});
  }
  EXPECT_EQ(LireFichierDetail(detail).Lignes, attendu);
  ParametrageCommun().RepEtat = repEtat;
}

}  // namespace
}  // namespace kel
