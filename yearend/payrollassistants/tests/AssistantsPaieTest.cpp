// The payroll-based assistants on each store (exercise 2024, revision date 31/12/2024 unless a case moves it past
// the exercise end, accounts of 8 characters, two amount decimals): the paid-leave and compensatory-rest
// provisions and their entries, the remuneration payable and its entry, the best-paid persons' values.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/ReglagesDossier.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELRegistre.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/tests/EnvironnementTest.h"
#include "ui/TAttente.h"
#include "ui/qt/tests/AttentesNotees.h"
#include "dossier/context/AssistantsORI.h"
#include "dossier/context/ContexteDossier.h"
#include "yearend/payroll/CongesPaie.h"
#include "yearend/payroll/DataModuleBDDPaie.h"
#include "yearend/payroll/PaieExterne.h"
#include "yearend/payrollassistants/ColonnesPaie.h"
#include "yearend/payrollassistants/PlusPayes.h"
#include "yearend/payrollassistants/ProvisionsCP.h"
#include "yearend/payrollassistants/ProvisionsRTT.h"
#include "yearend/payrollassistants/RemunerationsAPayer.h"
#include "yearend/payrollassistants/SelectionSalaries.h"

namespace kel {
namespace {

Currency Mt(double V) { return Currency::DepuisDouble(V); }
std::string N(double V) { return KELValSQL::Double(V); }

class AssistantsPaie : public TDossierOuvertMagasinTest {
protected:
  AssistantsPaie() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Messages = test::RepondreAuxQuestions(mrYes);
    for (const char* t : {"PROVCP_SAL", "PROVCP_CPT", "RTTCOMP_SAL", "RTTCOMP_CPT", "REM_A_PAYER_SAL", "REM_A_PAYER_CPT", "REM_CATEG",
                          "REM_CATEG_SAL", "ED_PLUS_PAYES"})
      Rev(std::string("DELETE FROM ") + t);
    // The firm's defaults, one row per chart.
    for (const char* t : {"PROVCP_CPT", "RTTCOMP_CPT", "REM_A_PAYER_CPT"}) Cab(std::string("DELETE FROM ") + t);
    for (bool npc : {false, true}) {
      const std::string b = KELValSQLJet::Instance().Booleen(npc);
      Cab(Format("INSERT INTO PROVCP_CPT (PROVCP_CP_1, PROVCP_CP_2, PROVCP_CS_1, PROVCP_CS_2, PROVCP_CF_1, PROVCP_CF_2, PROVCP_GEST_CALC, "
                 "PROVCP_UTIL_NPC) VALUES ('6412', '4282', '645', '4382', '63', '%s', 0, %s)",
                 npc ? "44811" : "4482", b.c_str()));
      Cab(Format("INSERT INTO RTTCOMP_CPT (RTTCOMP_PROV_1, RTTCOMP_PROV_2, RTTCOMP_CS_1, RTTCOMP_CS_2, RTTCOMP_CF_1, RTTCOMP_CF_2, "
                 "RTTCOMP_GEST_CALC, RTTCOMP_UTIL_NPC) VALUES ('6412', '4282', '645', '4382', '63', '%s', 0, %s)",
                 npc ? "44811" : "4482", b.c_str()));
      Cab(Format("INSERT INTO REM_A_PAYER_CPT (REM_PRIME_3, REM_CS_1, REM_CS_2, REM_CF_1, REM_CF_2, REM_UTIL_NPC) VALUES ('4286', '6458', "
                 "'4386', '63', '%s', %s)",
                 npc ? "44812" : "4486", b.c_str()));
    }
    Compta("DELETE FROM EXTRA_COMPTABLE");
    Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
    for (const char* c : {"64120000", "42820000", "64500000", "43820000", "63000000", "44820000", "64110000", "64140000", "42860000",
                          "64580000", "43860000", "44860000"})
      Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte %s\", FALSE)", c, c));
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
    DateRev(EncodeDate(2024, 12, 31));
  }
  void TearDown() override { KelMessageDlg::DefinirDialogue(nullptr); }
  static void DateRev(TDateTime D) {
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_REV_DATE").SetValue(Variant(VarDate{D}));
    t.FieldByName("PAR_LONG_CPT").SetAsInteger(8);
    t.FieldByName("PAR_REV_JNL").SetAsString("OD");
    t.Post();
    DataModuleBDDCompta().MAJParametres();
  }
  static void Rev(const std::string& R) { KELBdd::ExecuterSQL("DB_D_REVISION", R); }
  static void Cab(const std::string& R) { KELBdd::ExecuterSQL("DB_C_REVISION", R); }
  static void Compta(const std::string& R) { KELBdd::ExecuterSQL("DB_D_COMPTA", R); }
  static std::vector<std::string> Lignes(const std::string& Ref) {
    return LignesRequete("SELECT CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_LIB FROM LIGNE_ECRITURE INNER JOIN ECRITURE ON ECRITURE.ECR_CODE = "
                         "LIGNE_ECRITURE.ECR_CODE WHERE ECR_REF = \"" + Ref + "\" ORDER BY LE_CODE");
  }
  static void SalarieCP(const char* Code, double Prov, double CS, double CF, const std::string& Suffixe = "") {
    Rev(Format("INSERT INTO PROVCP_SAL (PROVCP_CODE_SAL, PROVCP_NOM_SAL, PROVCP_PROV%s, PROVCP_TAUX_CS%s, PROVCP_TAUX_CF%s) VALUES ('%s', '%s', %s, "
               "%s, %s)",
               Suffixe.c_str(), Suffixe.c_str(), Suffixe.c_str(), Code, Code, N(Prov).c_str(), N(CS).c_str(), N(CF).c_str()));
  }
  std::shared_ptr<test::TDialogueReponses> Messages;
};

// ---- Paid-leave provision ----------------------------------------------------------------------------------

// One reversed entry: each total rounded per employee, a rate of 0 taking the global rate, the accounts padded,
// the credits carrying their annex, "SZT" the sum of the three totals; a second generation replaces the entry.
TEST_P(AssistantsPaie, EcritureProvisionsCP) {
  if (!Ouvert()) GTEST_SKIP();
  std::unique_ptr<TORIGenRetour> vide = GenererEcritureCPAuto(false);
  EXPECT_FALSE(vide->Generee);
  EXPECT_EQ(*vide->ListMsgGen, std::vector<std::string>{"Il n'y a pas d'écriture à générer !"});
  EcrireTauxGlobauxCP(40, 0);
  SalarieCP("S1", 1000, 0, 10);   // social at the global 40 %: 400; tax 100
  SalarieCP("S2", 200.005, 20, 0);  // provision 200.01; social 40.00; tax 0 (global 0)
  for (int passe = 0; passe < 2; ++passe) EXPECT_TRUE(GenererEcritureCPAuto(false)->Generee);
  EXPECT_EQ(LignesRequete("SELECT ECR_EXT FROM ECRITURE WHERE ECR_REF = \"ORI_RGCP\""), std::vector<std::string>{"True"});
  EXPECT_EQ(Lignes("ORI_RGCP"), (std::vector<std::string>{"64120000|1200,01|0|Congés payés", "42820000|0|1200,01|Dettes provisionnées sur C.P.",
                                                          "64500000|440|0|Charges sociales", "43820000|0|440|Charges sociales sur C.P.",
                                                          "63000000|100|0|Impôts, taxes, versements assimilés",
                                                          "44820000|0|100|Charges fiscales sur C.P."}));
  EXPECT_EQ(LignesRequete("SELECT EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'SZT'"), std::vector<std::string>{"1740,01"});
  EXPECT_EQ(LignesRequete("SELECT CPT_CODE, CAO_MT, CAO_ANNEXE, CODE_ORI FROM CENTRAL_ANNEXE_ORI WHERE ECR_REF = 'ORI_RGCP' ORDER BY CAO_CODE",
                          "DB_D_REVISION"),
            (std::vector<std::string>{Format("42820000|1200,01|2|%d", int(coProvisionsCP)), Format("43820000|440|2|%d", int(coProvisionsCP)),
                                      Format("44820000|100|2|%d", int(coProvisionsCP))}));
}

// The rounding of P after each addition: 100.005 books 100.01, two of 0.005 give 0.02; three zero totals book no
// line and "SZT" 0.
TEST_P(AssistantsPaie, ArrondisProvisionsCP) {
  if (!Ouvert()) GTEST_SKIP();
  struct TCas {
    std::vector<double> Provisions;
    std::vector<std::string> Lignes;
    std::string SZT;
  };
  for (const TCas& c : {TCas{{100.005}, {"64120000|100,01|0|Congés payés", "42820000|0|100,01|Dettes provisionnées sur C.P."}, "100,01"},
                        TCas{{0.005, 0.005}, {"64120000|0,02|0|Congés payés", "42820000|0|0,02|Dettes provisionnées sur C.P."}, "0,02"},
                        TCas{{0, 0}, {}, "0"}}) {
    Rev("DELETE FROM PROVCP_SAL");
    int i = 0;
    for (double p : c.Provisions) SalarieCP(Format("S%d", ++i).c_str(), p, 0, 0);
    TGenererEcritureAssistant gen;
    std::string message;
    ASSERT_TRUE(PreparerEcritureCP(gen, true, message));
    EXPECT_EQ(gen.NombreEcriture(), static_cast<int32_t>(c.Lignes.size()));
    gen.GenererSansPrevisualisation(false);
    EXPECT_EQ(Lignes("ORI_RGCP"), c.Lignes);
    EXPECT_EQ(LignesRequete("SELECT EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'SZT'"), std::vector<std::string>{c.SZT});
  }
}

// After the exercise end the "_NP1" columns are booked and "SZT" goes to period 10 (the N+1 value).
TEST_P(AssistantsPaie, ProvisionsCPApresFinExercice) {
  if (!Ouvert()) GTEST_SKIP();
  SalarieCP("S1", 999, 0, 0);
  SalarieCP("S1B", 0, 0, 0);
  Rev("UPDATE PROVCP_SAL SET PROVCP_PROV_NP1 = 50 WHERE PROVCP_CODE_SAL = 'S1'");
  DateRev(EncodeDate(2025, 3, 31));
  EXPECT_EQ(TotauxCP().Provisions, Mt(50));
  ASSERT_TRUE(GenererEcritureCPAuto(false)->Generee);
  EXPECT_EQ(Lignes("ORI_RGCP").at(0), "64120000|50|0|Congés payés");
  EXPECT_EQ(LignesRequete("SELECT EC_V10 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'SZT'"), std::vector<std::string>{"50"});
}

// The settings: an account equal to the firm's default is stored empty (and the firm's later change reaches the
// dossier); the calculation-mode view recomputes every N provision from its salary (a row without salary, whose
// provision came from the payroll's day values, keeps it), the accounts view none; "Rétablir" empties the six accounts. An empty table resets the global rates at the next totals.
TEST_P(AssistantsPaie, ParametresCP) {
  if (!Ouvert()) GTEST_SKIP();
  Rev("INSERT INTO PROVCP_SAL (PROVCP_CODE_SAL, PROVCP_SALAIRE, PROVCP_DROITS, PROVCP_PROV) VALUES ('A', 2600, 5, 1), ('B', 0, 3, 77)");
  std::array<std::string, 6> comptes = ComptesCP();
  EXPECT_EQ(comptes[0], "64120000");
  comptes[1] = "42821000";
  EnregistrerParametresCP(comptes, 1, false);
  EXPECT_EQ(LignesRequete("SELECT PROVCP_CP_1, PROVCP_CP_2, PROVCP_GEST_CALC FROM PROVCP_CPT", "DB_D_REVISION"),
            std::vector<std::string>{"|42821|1"});
  EXPECT_EQ(LignesRequete("SELECT PROVCP_PROV FROM PROVCP_SAL ORDER BY PROVCP_CODE_SAL", "DB_D_REVISION"), (std::vector<std::string>{"1", "77"}));
  Cab("UPDATE PROVCP_CPT SET PROVCP_CP_1 = '6413'");
  EXPECT_EQ(ComptesCP()[0], "64130000");
  EXPECT_EQ(TitreProvisionsCP(), "Provisions pour congés payés (en jours ouvrables)");
  EnregistrerParametresCP(comptes, 1, true);
  EXPECT_EQ(LignesRequete("SELECT PROVCP_PROV FROM PROVCP_SAL ORDER BY PROVCP_CODE_SAL", "DB_D_REVISION"), (std::vector<std::string>{"500", "77"}));
  RetablirParametresCP();
  EXPECT_EQ(ComptesCP()[1], "42820000");
  EXPECT_EQ(ModeCalculCP(), 0);
  EcrireTauxGlobauxCP(12, 3);
  Rev("DELETE FROM PROVCP_SAL");
  TotauxCP();
  EXPECT_EQ(TauxGlobalCP(true) + TauxGlobalCP(false), 0);
}

// The recovery-mode dialog: a salary date after the revision date is refused with nothing changed, the revision
// date itself accepted (the mode then the firm's); "Ecraser" removes nothing at the dialog, and the removal
// keeps the employees added by hand.
TEST_P(AssistantsPaie, ModeRecuperationCP) {
  if (!Ouvert()) GTEST_SKIP();
  Rev("INSERT INTO PROVCP_CPT (PROVCP_GEST_CALC) VALUES (1)");
  Rev("INSERT INTO PROVCP_SAL (PROVCP_CODE_SAL) VALUES ('#00001'), ('P1')");
  TChoixRecupCP choix;
  EXPECT_EQ(ValiderModeRecuperationCP(true, EncodeDate(2025, 1, 1), false, true, choix),
            "Récupération impossible, la date saisie est postérieure à la date de révision");
  EXPECT_EQ(ModeCalculCP(), 1);
  EXPECT_EQ(ValiderModeRecuperationCP(true, EncodeDate(2024, 12, 31), false, true, choix), "");
  EXPECT_EQ(choix.Mode, TRecupMts::tSalaire);
  EXPECT_TRUE(choix.Ecraser);
  EXPECT_FALSE(choix.TauxGlobal);
  EXPECT_EQ(ModeCalculCP(), 0);
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM PROVCP_SAL", "DB_D_REVISION"), std::vector<std::string>{"2"});
  EcraserSalariesPaieCP();
  EXPECT_EQ(LignesRequete("SELECT PROVCP_CODE_SAL FROM PROVCP_SAL", "DB_D_REVISION"), std::vector<std::string>{"#00001"});
  ASSERT_EQ(ValiderModeRecuperationCP(false, 0, true, false, choix), "");
  EXPECT_EQ(choix.Date, EncodeDate(2024, 12, 31));
}

// The per-employee window: #00007 gives #00008; two rates of 0 leave PROVCP_TX_PERS false and print the global
// rates, an empty cell when the global one is 0 too; the provision follows the divisor, a salary of 0 keeps it.
TEST_P(AssistantsPaie, SalarieEtEditionCP) {
  if (!Ouvert()) GTEST_SKIP();
  EXPECT_EQ(AjouterSalarieCP("DURAND"), "#00001");
  Rev("INSERT INTO PROVCP_SAL (PROVCP_CODE_SAL, PROVCP_NOM_SAL, PROVCP_TAUX_CF, PROVCP_PROV, PROVCP_SALAIRE, PROVCP_DROITS) VALUES "
      "('#00007', 'MARTIN', 5, 100, 2200, 4)");
  EXPECT_EQ(AjouterSalarieCP("ZOE"), "#00008");
  MarquerTauxPersonnelCP("#00001");
  MarquerTauxPersonnelCP("#00007");
  EXPECT_EQ(LignesRequete("SELECT PROVCP_CODE_SAL, PROVCP_TX_PERS FROM PROVCP_SAL WHERE PROVCP_CODE_SAL IN ('#00001', '#00007') ORDER BY 1",
                          "DB_D_REVISION"),
            (std::vector<std::string>{"#00001|False", "#00007|True"}));
  EXPECT_EQ(ProvisionSalarieCP(Mt(2200), Mt(4), 0, Mt(1)), Mt(400));
  EXPECT_EQ(ProvisionSalarieCP(Mt(0), Mt(4), 0, Mt(1)), Mt(1));
  EXPECT_EQ(ProvisionSalarieCP(Mt(100), Mt(1), 0, Mt(1)), Mt(4.55));
  EcrireTauxGlobauxCP(20, 0);
  const TEditionTableau e = EditionProvisionsCP();
  EXPECT_EQ(e.Titre, "Provisions pour congés à payer");
  ASSERT_EQ(e.Lignes.size(), 3u);
  EXPECT_EQ(e.Lignes[1], (std::vector<std::string>{"MARTIN", "", "4,00", "2 200,00", "100,00", "20,00 %", "20,00", "5,00 %", "5,00", "25,00",
                                                   "125,00", "0,00"}));
  EXPECT_EQ(e.Lignes[0][7], "");
  EXPECT_EQ(e.Totaux[10], "125,00");
}

// The recovery's writing of the work table: old method in provision mode (each period's days at its own daily
// value, salary 0), new method in salary mode on the "_NP1" set (days x the current daily cost); per-employee
// rates clear the global ones, global rates the employee's and become the means; hand rows stay.
TEST_P(AssistantsPaie, IntegrationRecuperationCP) {
  if (!Ouvert()) GTEST_SKIP();
  SalarieCP("#00001", 10, 0, 0);
  SalarieCP("P1", 10, 5, 5);
  EcrireTauxGlobauxCP(9, 9);
  CreerTablesTravailCP(TMethodeRecup::tAncienneMethode, 1);
  const std::string t = TableTravailCP(1);
  KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(), "INSERT INTO " + t + " (ETA_CODE, SAL_CODE, TMP_NOM, TMP_PRENOM, TMP_JPEC, TMP_JPP, "
                      "TMP_PJ_PEC, TMP_PJ_PP, TMP_BASEPEC, TMP_PCT_CS, TMP_PCT_CF) VALUES ('E', 'P1', 'DUPONT', 'Jean', 10, 5, 100, 80, 2000, 42, 8)");
  // In provision mode the wait window names each employee written.
  std::vector<std::string> attentes;
  {
    test::TTextesAttenteNotes notes(attentes);
    TAttente attente;
    attente.SurTraitement = [&](TAttente*) { IntegrerRecuperationCP(TMethodeRecup::tAncienneMethode, TRecupMts::tProvision, false, &attente); };
    attente.Executer();
  }
  EXPECT_EQ(attentes, (std::vector<std::string>{"Patientez / Traitement en cours...",
                                                "Récupération provisions et charges / Salarié \"DUPONT Jean\" (P1)"}));
  EXPECT_EQ(LignesRequete("SELECT PROVCP_CODE_SAL, PROVCP_NOM_SAL, PROVCP_DROITS, PROVCP_SALAIRE, PROVCP_PROV, PROVCP_TAUX_CS FROM PROVCP_SAL "
                          "ORDER BY PROVCP_CODE_SAL",
                          "DB_D_REVISION"),
            (std::vector<std::string>{"#00001|#00001|||10|0", "P1|DUPONT|15|0|1400|42"}));
  EXPECT_EQ(TauxGlobalCP(true), 0);
  CreerTablesTravailCP(TMethodeRecup::tNouvelleMethode, 1);
  KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(), "INSERT INTO " + t + " (ETA_CODE, SAL_CODE, TMP_NOM, TMP_PRENOM, "
                      "TMP_JOURS_ACQ_ENCOURS, TMP_JOURS_PRIS_ENCOURS, TMP_JOURS_ACQ_N, TMP_JOURS_PRIS_N, TMP_JOURS_ACQ_NM1, TMP_JOURS_PRIS_NM1, "
                      "TMP_COUT_JOURS_ENCOURS, TMP_BASE_SAL, TMP_PCT_CS, TMP_PCT_CF) VALUES ('E', 'P2', 'DURAND', 'Lise', 10, 2, 5, 5, 3, 1, 100.5, 2500, "
                      "40, 10), ('E', 'P3', 'PETIT', 'Luc', 0, 0, 0, 0, 0, 0, 0, 0, 20, 0)");
  DateRev(EncodeDate(2025, 3, 31));
  IntegrerRecuperationCP(TMethodeRecup::tNouvelleMethode, TRecupMts::tSalaire, true);
  RecupChargesGlobalesCP();
  EXPECT_EQ(LignesRequete("SELECT PROVCP_DROITS_NP1, PROVCP_SALAIRE_NP1, PROVCP_PROV_NP1, PROVCP_TAUX_CS_NP1 FROM PROVCP_SAL WHERE "
                          "PROVCP_CODE_SAL = 'P2'",
                          "DB_D_REVISION"),
            std::vector<std::string>{"10|2500|1005|0"});
  EXPECT_EQ(TauxGlobalCP(true), 30);
  EXPECT_EQ(TauxGlobalCP(false), 5);
}

// A recovery without payroll base for the year nor the next one says so; one whose payroll does not open (here
// the firm has no payroll commons) says why instead of ending in silence, removes nothing even with "Ecraser",
// and leaves the accounting dossier current.
TEST_P(AssistantsPaie, RecuperationCPSansPaie) {
  if (!Ouvert()) GTEST_SKIP();
  SalarieCP("P1", 10, 0, 0);
  const std::string dossier = DataModuleBDDCommun().EnregDossier().DOS_CODE;
  TChoixRecupCP choix;
  choix.Date = EncodeDate(2024, 12, 31);
  choix.Ecraser = true;
  auto messages = test::RepondreAuxQuestions(mrOk);
  RecupererPaieCP(choix);
  ASSERT_EQ(messages->Messages.size(), 1u);
  EXPECT_EQ(messages->Messages[0], Format("Il n'existe aucune donnée de paie pour le dossier %s (millésimes 2024 et 2025)", CodeDossierPaie().c_str()));
  const std::string base = FichierPaieDossier(CodeDossierPaie(), 2025);
  std::filesystem::create_directories(std::filesystem::path(base).parent_path());
  std::ofstream(base) << "pas une base";
  messages = test::RepondreAuxQuestions(mrOk);
  // Run in a wait window, which says the payroll dossier is being opened.
  std::vector<std::string> attentes;
  {
    test::TTextesAttenteNotes notes(attentes);
    TAttente attente;
    attente.SurTraitement = [&](TAttente*) { RecupererPaieCP(choix, &attente); };
    EXPECT_NO_THROW(attente.Executer());
  }
  EXPECT_EQ(attentes, (std::vector<std::string>{"Patientez / Traitement en cours...", "Verification des données / Ouverture du dossier de paie"}));
  std::filesystem::remove(base);
  ASSERT_EQ(messages->Messages.size(), 1u);
  EXPECT_NE(messages->Messages[0].find("C_PAIE.MDB"), std::string::npos) << messages->Messages[0];
  EXPECT_EQ(DataModuleBDDCommun().EnregDossier().DOS_CODE, dossier);
  EXPECT_EQ(LignesRequete("SELECT PROVCP_CODE_SAL FROM PROVCP_SAL", "DB_D_REVISION"), std::vector<std::string>{"P1"});
}

// ---- Compensatory rest -------------------------------------------------------------------------------------

// A recovery writes the work table's rows: 3 + 2 days at 100 in mode 0 give a salary of 22 x 100 and a provision
// of 5 x 100, the days at their value (the salary x days / 22 of the employee window); the global rates become the
// means; rows the payroll did not return stay; an empty table changes
// nothing.
TEST_P(AssistantsPaie, RecuperationRTT) {
  if (!Ouvert()) GTEST_SKIP();
  Rev("INSERT INTO RTTCOMP_SAL (RTTCOMP_CODE_SAL, RTTCOMP_NOM_SAL, RTTCOMP_SALAIRE_BASE) VALUES ('#1', 'MAIN', 9), ('S1', 'ANCIEN', 1)");
  EcrireTauxGlobauxRTT(7, 7);
  CreerTablesTravailCP(TMethodeRecup::tAncienneMethode, 2);
  EXPECT_FALSE(IntegrerRecuperationRTT(TMethodeRecup::tAncienneMethode));
  EXPECT_EQ(TauxGlobalRTT(true), 7);
  const std::string t = TableTravailCP(2);
  KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(), "INSERT INTO " + t + " (ETA_CODE, SAL_CODE, TMP_NOM, TMP_PRENOM, TMP_PCT_CS, TMP_PCT_CF, TMP_J_RTT, TMP_J_RC, "
                                 "TMP_PJ_PEC) VALUES ('E', 'S1', 'DUPONT', 'Jean', 40, 10, 3, 2, 100)");
  KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(), "INSERT INTO " + t + " (ETA_CODE, SAL_CODE, TMP_NOM, TMP_PRENOM, TMP_PCT_CS, TMP_PCT_CF, TMP_J_RTT, TMP_J_RC, "
                                 "TMP_PJ_PEC) VALUES ('E', 'S2', 'DURAND', 'Lise', 20, 5, 0, 0, 80)");
  ASSERT_TRUE(IntegrerRecuperationRTT(TMethodeRecup::tAncienneMethode));
  EXPECT_EQ(LignesRequete("SELECT RTTCOMP_CODE_SAL, RTTCOMP_NOM_SAL, RTTCOMP_SALAIRE, RTTCOMP_SALAIRE_BASE, RTTCOMP_TAUX_CS FROM RTTCOMP_SAL "
                          "ORDER BY RTTCOMP_CODE_SAL",
                          "DB_D_REVISION"),
            (std::vector<std::string>{"#1|MAIN||9|", "S1|DUPONT|2200|500|40", "S2|DURAND|1760|0|20"}));
  EXPECT_EQ(TauxGlobalRTT(true), 30);
  EXPECT_EQ(TauxGlobalRTT(false), 7.5);
}

// The entry keeps its sums at four decimals (two provisions of 10 at 12.345 % give 2.469), a rate of 0 takes the
// global one, a zero total books no pair, no extra-accounting value; a second generation replaces the entry.
TEST_P(AssistantsPaie, EcritureProvisionsRTT) {
  if (!Ouvert()) GTEST_SKIP();
  EXPECT_EQ(*GenererEcritureRTTAuto(false)->ListMsgGen, std::vector<std::string>{"Il n'y a pas d'écriture à générer !"});
  EcrireTauxGlobauxRTT(12.345, 0);
  Rev("INSERT INTO RTTCOMP_SAL (RTTCOMP_CODE_SAL, RTTCOMP_SALAIRE_BASE, RTTCOMP_TAUX_CS) VALUES ('A', 10, 12.345), ('B', 10, 0)");
  const TTotauxRTT t = TotauxRTT();
  EXPECT_EQ(t.Sociales, Mt(2.469));
  EXPECT_EQ(t.Total(), Mt(22.469));
  TGenererEcritureAssistant gen;
  std::string message;
  ASSERT_TRUE(PreparerEcritureRTT(gen, true, message));
  EXPECT_EQ(LignesRequete("SELECT LE_CRE_ORG FROM " + gen.NomTableTmp() + " WHERE LE_CRE_ORG <> 0 ORDER BY TMP_CODE", "DB_TEMP"),
            (std::vector<std::string>{"20", "2,469"}));
  EXPECT_EQ(gen.NombreExtraComptable(), 0);
  for (int passe = 0; passe < 2; ++passe) EXPECT_TRUE(GenererEcritureRTTAuto(false)->Generee);
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM ECRITURE WHERE ECR_REF = \"ORI_RRTT\""), std::vector<std::string>{"1"});
  const std::vector<std::string> lignes = Lignes("ORI_RRTT");
  ASSERT_EQ(lignes.size(), 4u);
  EXPECT_EQ(lignes[0], "64120000|20|0|R.T.T et repos compensateurs");
  EXPECT_EQ(lignes[3], "43820000|0|2,47|Charges sociales sur R.T.T et repos Compensateurs");
}

// The settings' "&OK" recomputes every N provision (2,200 x 5 / 26 in mode 1), also while the current set is
// N+1; manual codes fill the first gap.
TEST_P(AssistantsPaie, ParametresEtCodesRTT) {
  if (!Ouvert()) GTEST_SKIP();
  EXPECT_EQ(NouveauCodeSalarieRTT(), "#1");
  Rev("INSERT INTO RTTCOMP_SAL (RTTCOMP_CODE_SAL, RTTCOMP_SALAIRE, RTTCOMP_DROITS_RTT, RTTCOMP_DROITS_COMP) VALUES ('#1', 2200, 3, 2), "
      "('#3', 0, 1, 1)");
  EXPECT_EQ(AjouterSalarieRTT("NOUVEAU"), "#2");
  DateRev(EncodeDate(2025, 3, 31));
  EnregistrerParametresRTT(ComptesRTT(), 1);
  EXPECT_EQ(LignesRequete("SELECT RTTCOMP_SALAIRE_BASE FROM RTTCOMP_SAL WHERE RTTCOMP_CODE_SAL = '#1'", "DB_D_REVISION"),
            std::vector<std::string>{"423,0769"});
  EXPECT_EQ(LignesRequete("SELECT RTTCOMP_PROV_1, RTTCOMP_GEST_CALC FROM RTTCOMP_CPT", "DB_D_REVISION"), std::vector<std::string>{"|1"});
  EXPECT_EQ(ProvisionSalarieRTT(Mt(2200), Mt(5), 0), Mt(500));
  EXPECT_EQ(ProvisionSalarieRTT(Mt(2200), Mt(5), 1), Mt(423.0769));
  const TEditionTableau e = EditionProvisionsRTT();
  EXPECT_EQ(e.Titre, "Provisions pour RTT et repos compensateurs");
  EXPECT_EQ(e.Colonnes.back().Titre, "Mt. provision 31/12/2024");
  EXPECT_TRUE(e.PiedDateHeure);
}

// ---- Remuneration payable ----------------------------------------------------------------------------------

class RemunerationsAPayerTest : public AssistantsPaie {
protected:
  void SetUp() override {
    AssistantsPaie::SetUp();
    if (!Ouvert()) return;
    const std::string v = KELValSQLJet::Instance().Booleen(true), f = KELValSQLJet::Instance().Booleen(false);
    Rev("INSERT INTO REM_CATEG (REM_CODE_CATEG, REM_COMPTE, REM_LIBELLE, REM_SOUMIS) VALUES ('PRIME', '6411', 'Primes', " + v + "), ('COM', "
        "'6414', 'Commissions', " + f + "), ('ZERO', '6411', 'Régul', " + v + "), ('VIDE', '', 'Sans compte', " + v + ")");
    Rev("INSERT INTO REM_A_PAYER_SAL (REM_CODE_SAL, REM_NOM_SAL, REM_TAUX_CS, REM_TAUX_CF) VALUES ('E1', 'UN', 40, 0), ('E2', 'DEUX', 0, 0)");
    EcrireTauxDefautRAP(20, 10);
  }
  static void Detail(const char* Sal, const char* Categ, double Montant) {
    Rev(Format("INSERT INTO REM_CATEG_SAL (REM_CODE_SAL, REM_CATEGORIE, REM_MONTANT) VALUES ('%s', '%s', %s)", Sal, Categ, N(Montant).c_str()));
  }
};

// The entry: one debit per category with an account and a non-zero total, the credit of their sum; a subject
// category netting 0 books no debit but its charges (rates differing between its employees); a category without
// account neither; a non-subject one no charge. A second generation replaces the entry; nothing booked without a line.
TEST_P(RemunerationsAPayerTest, Ecriture) {
  if (!Ouvert()) GTEST_SKIP();
  EXPECT_FALSE(EcritureDisponibleRAP());
  EXPECT_FALSE(GenererEcritureRAPAuto(false)->Generee);
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM ECRITURE WHERE ECR_REF = \"ORI_RRAP\""), std::vector<std::string>{"0"});
  Detail("E1", "PRIME", 100);  // CS 40, CF 10 (default)
  Detail("E2", "COM", 50);
  Detail("E1", "ZERO", 10);    // CS 4, CF 1
  Detail("E2", "ZERO", -10);   // CS -2, CF -1
  Detail("E2", "VIDE", 1000);
  EXPECT_TRUE(EcritureDisponibleRAP());
  const TTotauxRAP t = TotauxRAP();
  EXPECT_EQ(t.NonSoumises, Mt(50));
  EXPECT_EQ(t.Sociales, Mt(242));
  for (int passe = 0; passe < 2; ++passe) EXPECT_TRUE(GenererEcritureRAPAuto(false)->Generee);
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM ECRITURE WHERE ECR_REF = \"ORI_RRAP\""), std::vector<std::string>{"1"});
  EXPECT_EQ(Lignes("ORI_RRAP"), (std::vector<std::string>{"64140000|50|0|Commissions", "64110000|100|0|Primes",
                                                          "42860000|0|150|Autres charges à payer", "64580000|42|0|Cot. autres org. sociaux",
                                                          "43860000|0|42|Charges à payer (SS et autres org.)", "63000000|10|0|Impôts, taxes, vers.",
                                                          "44860000|0|10|Autres charges à payer"}));
}

// A default rate change stores REM_PROVISION on every row of the employees who have a subject category, at the
// default rates; the others keep theirs.
TEST_P(RemunerationsAPayerTest, ProvisionsStockees) {
  if (!Ouvert()) GTEST_SKIP();
  Detail("E1", "PRIME", 100);
  Detail("E1", "COM", 50);
  Detail("E2", "COM", 30);
  EcrireTauxDefautRAP(20, 10);
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM REM_CATEG_SAL WHERE REM_PROVISION IS NOT NULL", "DB_D_REVISION"), std::vector<std::string>{"0"});
  EcrireTauxDefautRAP(30, 10);
  EXPECT_EQ(LignesRequete("SELECT REM_CODE_SAL, REM_CATEGORIE, REM_PROVISION FROM REM_CATEG_SAL ORDER BY REM_COMPTEUR", "DB_D_REVISION"),
            (std::vector<std::string>{"E1|PRIME|40", "E1|COM|20", "E2|COM|"}));
}

// A new employee's code is stored upper case, an existing one refused, a blank one ignored; a detail line's
// checks in their order; a retrieval updates names and rates and keeps detail lines, appends new codes, and
// the default rates become the means; finding none keeps the default rates.
TEST_P(RemunerationsAPayerTest, SalariesEtRecuperation) {
  if (!Ouvert()) GTEST_SKIP();
  std::string message;
  EXPECT_TRUE(AjouterSalarieRAP("e3", "TROIS", "", message));
  EXPECT_FALSE(AjouterSalarieRAP("E3", "AUTRE", "", message));
  EXPECT_EQ(message, "Le code salarié saisi existe déjà !");
  EXPECT_FALSE(AjouterSalarieRAP("  ", "X", "", message));
  EXPECT_EQ(message, "");
  EXPECT_EQ(LignesRequete("SELECT REM_CODE_SAL, REM_NOM_SAL FROM REM_A_PAYER_SAL WHERE REM_CODE_SAL = 'E3'", "DB_D_REVISION"),
            std::vector<std::string>{"E3|TROIS"});
  struct TCas {
    const char* Categorie;
    double Montant;
    const char* Message;
  };
  for (const TCas& c : {TCas{"", 0, "Le code catégorie doit être renseigné !"}, TCas{"XX", 0, "Le code catégorie doit être existant !"},
                        TCas{"prime", 0, "Le montant doit être renseigné !"}, TCas{"prime", 5, ""}}) {
    EXPECT_EQ(AjouterDetailRAP("E1", c.Categorie, Mt(c.Montant), message), *c.Message == 0) << c.Categorie;
    EXPECT_EQ(message, c.Message);
  }
  CreerTablesTravailCP(TMethodeRecup::tAncienneMethode, 3);
  EXPECT_FALSE(IntegrerRecuperationRAP());
  EXPECT_EQ(TauxDefautRAP(true), 20);
  const std::string t = TableTravailCP(3);
  KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(), "INSERT INTO " + t + " (ETA_CODE, SAL_CODE, TMP_NOM, TMP_PRENOM, TMP_PCT_CS, TMP_PCT_CF) VALUES ('E', 'E1', "
                                 "'UNIQUE', 'Ana', 30, 6)");
  KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(), "INSERT INTO " + t + " (ETA_CODE, SAL_CODE, TMP_NOM, TMP_PRENOM, TMP_PCT_CS, TMP_PCT_CF) VALUES ('E', 'E9', "
                                 "'NEUF', 'Luc', 10, 2)");
  ASSERT_TRUE(IntegrerRecuperationRAP());
  EXPECT_EQ(LignesRequete("SELECT REM_CODE_SAL, REM_NOM_SAL, REM_TAUX_CS FROM REM_A_PAYER_SAL ORDER BY REM_CODE_SAL", "DB_D_REVISION"),
            (std::vector<std::string>{"E1|UNIQUE|30", "E2|DEUX|0", "E3|TROIS|0", "E9|NEUF|10"}));
  EXPECT_EQ(LignesRequete("SELECT REM_CATEGORIE FROM REM_CATEG_SAL WHERE REM_CODE_SAL = 'E1'", "DB_D_REVISION"), std::vector<std::string>{"PRIME"});
  EXPECT_EQ(TauxDefautRAP(true), 20);
  EXPECT_EQ(TauxDefautRAP(false), 4);
  SupprimerSalarieRAP("E1");
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM REM_CATEG_SAL", "DB_D_REVISION"), std::vector<std::string>{"0"});
}

// The N-1 amount of a line: open to typing when it is 0 or empty or was typed here (the line then marked typed
// here), never when it came from the year before; writing it touches only a line typed here. Deleting a line
// tells when its employee has none left. The entries without detail go with their annexes.
TEST_P(RemunerationsAPayerTest, MontantsNM1EtSuppressions) {
  if (!Ouvert()) GTEST_SKIP();
  const std::string v = KELValSQLJet::Instance().Booleen(true), f = KELValSQLJet::Instance().Booleen(false);
  Rev("INSERT INTO REM_CATEG_SAL (REM_CODE_SAL, REM_CATEGORIE, REM_MONTANT, REM_MONTANT_NM1, REM_MONTANT_EST_SAISIE) VALUES "
      "('E1', 'PRIME', 100, NULL, " + f + "), ('E1', 'COM', 10, 0, " + f + "), ('E2', 'PRIME', 20, 50, " + f + "), ('E2', 'COM', 5, 70, " + v + ")");
  const auto compteur = [](const char* Sal, const char* Categ) {
    return std::stoi(LignesRequete(Format("SELECT REM_COMPTEUR FROM REM_CATEG_SAL WHERE REM_CODE_SAL = '%s' AND REM_CATEGORIE = '%s'", Sal, Categ),
                                   "DB_D_REVISION").at(0));
  };
  struct TCas {
    const char *Sal, *Categ;
    bool Ouvert;
    const char* Apres;  // N-1 amount and flag after typing 12.5
  };
  for (const TCas& c : {TCas{"E1", "PRIME", true, "12,5|True"}, TCas{"E1", "COM", true, "12,5|True"}, TCas{"E2", "PRIME", false, "50|False"},
                        TCas{"E2", "COM", true, "12,5|True"}}) {
    SCOPED_TRACE(std::string(c.Sal) + c.Categ);
    const int32_t n = compteur(c.Sal, c.Categ);
    EXPECT_EQ(AutoriserSaisieNM1RAP(n), c.Ouvert);
    EcrireMontantNM1RAP(n, Mt(12.5));
    EXPECT_EQ(LignesRequete(Format("SELECT REM_MONTANT_NM1, REM_MONTANT_EST_SAISIE FROM REM_CATEG_SAL WHERE REM_COMPTEUR = %d", n), "DB_D_REVISION"),
              std::vector<std::string>{c.Apres});
  }
  EXPECT_FALSE(SupprimerDetailRAP(compteur("E1", "PRIME"), "E1"));
  EXPECT_TRUE(SupprimerDetailRAP(compteur("E1", "COM"), "E1"));

  ASSERT_TRUE(GenererEcritureRAPAuto(false)->Generee);
  ASSERT_EQ(LignesRequete("SELECT COUNT(*) FROM ECRITURE WHERE ECR_REF = \"ORI_RRAP\""), std::vector<std::string>{"1"});
  ASSERT_NE(LignesRequete("SELECT COUNT(*) FROM CENTRAL_ANNEXE_ORI WHERE ECR_REF = 'ORI_RRAP'", "DB_D_REVISION"), std::vector<std::string>{"0"});
  EXPECT_TRUE(SupprimerEcrituresRAP());
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM ECRITURE WHERE ECR_REF = \"ORI_RRAP\""), std::vector<std::string>{"0"});
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM CENTRAL_ANNEXE_ORI WHERE ECR_REF = 'ORI_RRAP'", "DB_D_REVISION"), std::vector<std::string>{"0"});
  EXPECT_TRUE(SupprimerEcrituresRAP());
}

// The retrieval: without category its message and nothing else; without the payroll base of the revision year the
// window is to offer the selection (nothing said); a payroll that does not open says why and leaves the accounting
// dossier current; the employees stay as they were.
TEST_P(RemunerationsAPayerTest, RecuperationSansPaie) {
  if (!Ouvert()) GTEST_SKIP();
  const std::string dossier = DataModuleBDDCommun().EnregDossier().DOS_CODE;
  Rev("DELETE FROM REM_CATEG");
  Messages->Messages.clear();
  EXPECT_EQ(RecupererPaieRAP(), rpSansCategorie);
  EXPECT_EQ(Messages->Messages, std::vector<std::string>{"Vous devez renseigner au moins une catégorie !"});
  Rev("INSERT INTO REM_CATEG (REM_CODE_CATEG, REM_COMPTE, REM_LIBELLE, REM_SOUMIS) VALUES ('PRIME', '6411', 'Primes', " +
      KELValSQLJet::Instance().Booleen(true) + ")");
  Messages->Messages.clear();
  EXPECT_FALSE(BasePaieRevision());
  EXPECT_EQ(RecupererPaieRAP(), rpSansBasePaie);
  EXPECT_TRUE(Messages->Messages.empty());
  const std::string base = FichierPaieDossier(CodeDossierPaie(), 2024);
  std::filesystem::create_directories(std::filesystem::path(base).parent_path());
  std::ofstream(base) << "pas une base";
  EXPECT_TRUE(BasePaieRevision());
  EXPECT_EQ(RecupererPaieRAP(), rpRefusee);
  std::filesystem::remove(base);
  ASSERT_EQ(Messages->Messages.size(), 1u);
  EXPECT_NE(Messages->Messages[0].find("C_PAIE.MDB"), std::string::npos) << Messages->Messages[0];
  EXPECT_EQ(DataModuleBDDCommun().EnregDossier().DOS_CODE, dossier);
  EXPECT_EQ(LignesRequete("SELECT REM_CODE_SAL FROM REM_A_PAYER_SAL ORDER BY REM_CODE_SAL", "DB_D_REVISION"), (std::vector<std::string>{"E1", "E2"}));
}

// The retrieval from a payroll shifted by one month (period 1 is December of the year before) revised on
// 31/12/2024, which the payroll counts in period 1 of 2025. S1 was paid 1000 a month in the twelve periods of
// 2024 on activity 1, with social charges of 100 and fiscal ones of 25 a month; his new contract (activity 2)
// starts on 1 December, the first payslip of 2025's base. The rates are those of the current acquisition
// period up to period 12 of 2024, read on activity 1: 1200 / 12000 = 10 % and 300 / 12000 = 2.5 %; read at
// the revision date they would be activity 2's, which has no pay in 2024.
TEST_P(RemunerationsAPayerTest, RecuperationPaieDecaleeRevueEnDecembre) {
  if (!Ouvert()) GTEST_SKIP();
  const std::filesystem::path base = Chemin("prog/Base");
  for (const char* nom : {"C_PAIE", "C_PAIEVR", "D_PAIE"})
    std::filesystem::copy_file(RepertoireStructuresSources() / (std::string("DB_") + nom + ".STRUCT"),
                               base / (std::string("DB_") + nom + ".STRUCT"), std::filesystem::copy_options::overwrite_existing);
  const std::string commun = ParametrageCommun().RepCommun;
  CreerBaseDepuisStructureCopie((base / "DB_C_PAIE.STRUCT").string(), commun + "/C_PAIE.MDB");
  CreerBaseDepuisStructureCopie((base / "DB_C_PAIEVR.STRUCT").string(), commun + "/C_PAIEVR.MDB");
  ExecuterSurFichier(commun + "/C_PAIEVR.MDB",
                     "INSERT INTO REGROUPEMENT (REG_CODE, REG_FORMULE) VALUES ('BASE_BRUTE_SS_PERIODE', 'F3[1000]')");
  Ecrire("commun/CacheRUBRIQUE.KEL", "RUB_CODE\tRUB_TYPE_CHARGE\n5010\tS\n5020\tF\n");
  Ecrire("commun/CacheLIGNE_RUBRIQUE.KEL", "RUB_CODE\n");
  const std::string code = CodeDossierPaie();
  std::filesystem::create_directories(std::filesystem::path(FichierPaieDossier(code, 2024)).parent_path());
  for (int annee : {2024, 2025}) {
    CreerBaseDepuisStructureCopie((base / "DB_D_PAIE.STRUCT").string(), FichierPaieDossier(code, annee));
    ExecuterSurFichier(FichierPaieDossier(code, annee),
                       "INSERT INTO PARAMETRE_PAIE (PAR_CODE, PAR_PAIE_DECAL, PAR_PAIE_DECAL_FISCAL, PAR_DECALAGE_PAIE) VALUES (1, 1, 0, NULL);"
                       "INSERT INTO ETABLISSEMENT (ETA_CODE, ETA_AVANC) VALUES ('E1', 'FFFFFFFFFFFF');"
                       "INSERT INTO SALARIE (SAL_CODE, SAL_NOM_MAR, SAL_PRE) VALUES ('S1', 'Martin', 'Anne')");
  }
  std::string paie2024 = "INSERT INTO ACTIVITE (ACT_CODE, SAL_CODE, ETA_CODE, ACT_DATE_ENT, ACT_DATE_SOR) VALUES "
                         "(1, 'S1', 'E1', '2020-01-01 00:00:00', '2024-11-30 00:00:00');";
  for (int p = 1; p <= 12; ++p)
    paie2024 += Format("INSERT INTO BULLETIN (BUL_CODE, ACT_CODE, BUL_PERIODE) VALUES (%d, 1, %d);"
                       "INSERT INTO LIGNE_BULLETIN (BUL_CODE, RUB_CODE, SAL_CODE, ETA_CODE, LB_MT_3, LB_MT_6) VALUES "
                       "(%d, 1000, 'S1', 'E1', 1000, NULL), (%d, 5010, 'S1', 'E1', NULL, -100), (%d, 5020, 'S1', 'E1', NULL, -25);",
                       p, p, p, p, p);
  ExecuterSurFichier(FichierPaieDossier(code, 2024), paie2024);
  ExecuterSurFichier(FichierPaieDossier(code, 2025),
                     "INSERT INTO ACTIVITE (ACT_CODE, SAL_CODE, ETA_CODE, ACT_DATE_ENT) VALUES (2, 'S1', 'E1', '2024-12-01 00:00:00');"
                     "INSERT INTO BULLETIN (BUL_CODE, ACT_CODE, BUL_PERIODE) VALUES (1, 2, 1)");
  Messages->Messages.clear();
  EXPECT_EQ(RecupererPaieRAP(), rpFaite) << (Messages->Messages.empty() ? "" : Messages->Messages[0]);
  EXPECT_EQ(LignesRequete("SELECT REM_CODE_SAL, REM_NOM_SAL, REM_PRENOM_SAL, REM_TAUX_CS, REM_TAUX_CF FROM REM_A_PAYER_SAL WHERE "
                          "REM_CODE_SAL = 'S1'",
                          "DB_D_REVISION"),
            std::vector<std::string>{"S1|Martin|Anne|10|2,5"});
  EXPECT_EQ(TauxDefautRAP(true), 10);
  EXPECT_EQ(TauxDefautRAP(false), 2.5);
  EXPECT_EQ(DataModuleBDDCommun().EnregDossier().DOS_CODE, "D1");
}

// The print: categories subject, not subject, subject in code order open three subject groups, each with its
// footer; a subject employee's rates of 0 print the default ones and the charges at them; a non-subject row no charge.
TEST_P(RemunerationsAPayerTest, Edition) {
  if (!Ouvert()) GTEST_SKIP();
  Rev("INSERT INTO REM_CATEG (REM_CODE_CATEG, REM_COMPTE, REM_LIBELLE, REM_SOUMIS) VALUES ('AAA', '6411', 'Avances', " +
      KELValSQLJet::Instance().Booleen(true) + ")");
  Detail("E2", "AAA", 100);
  Detail("E2", "COM", 50);
  Detail("E1", "PRIME", 10);
  const TEditionTableau e = EditionRemunerationsAPayer();
  EXPECT_EQ(e.Titre, "Provisions pour rémunérations à payer");
  EXPECT_TRUE(e.PiedDateHeure);
  std::vector<std::string> premieres;
  for (const std::vector<std::string>& l : e.Lignes) premieres.push_back(l.at(0));
  EXPECT_EQ(premieres, (std::vector<std::string>{"Rémunérations soumises à charges", "\"AAA\": Avances", "DEUX", "", "Total \"Avances\" ",
                                                 "Total des rémunérations soumises à charges ", "Rémunérations non soumises à charges",
                                                 "\"COM\": Commissions", "DEUX", "Total \"Commissions\" ",
                                                 "Total des rémunérations non soumises à charges ", "Rémunérations soumises à charges",
                                                 "\"PRIME\": Primes", "UN", "", "Total \"Primes\" ", "Total des rémunérations soumises à charges "}));
  EXPECT_EQ(e.Lignes[2], (std::vector<std::string>{"DEUX", "", "", "20,00 %", "", "10,00 %"}));
  EXPECT_EQ(e.Lignes[3], (std::vector<std::string>{"", "", "100,00", "", "20,00", "", "10,00", "30,00", "130,00", "0,00"}));
  EXPECT_EQ(e.Lignes[8], (std::vector<std::string>{"DEUX", "", "50,00", "", "", "", "", "", "50,00", "0,00"}));
  EXPECT_EQ(e.Lignes[9][4], "");
  EXPECT_EQ(e.Totaux, (std::vector<std::string>{"Total ", "", "160,00", "", "24,00", "", "11,00", "35,00", "195,00", "0,00"}));
}

// A category needs an account and a free code (stored upper case); deleting one in use takes its lines and the
// employee whose only line it was, the others stay.
TEST_P(RemunerationsAPayerTest, Categories) {
  if (!Ouvert()) GTEST_SKIP();
  std::string message;
  EXPECT_FALSE(EnregistrerCategorieRAP("bonus", "", "Bonus", true, true, message));
  EXPECT_EQ(message, "Vous devez renseigner un compte pour cette catégorie !");
  EXPECT_TRUE(EnregistrerCategorieRAP("bonus", "6413", "Bonus", true, true, message));
  EXPECT_FALSE(EnregistrerCategorieRAP("BONUS", "6413", "Autre", true, true, message));
  EXPECT_EQ(message, "Code déjà existant !");
  EXPECT_TRUE(EnregistrerCategorieRAP("BONUS", "6414", "Bonus", false, false, message));
  EXPECT_EQ(LignesRequete("SELECT REM_COMPTE, REM_SOUMIS FROM REM_CATEG WHERE REM_CODE_CATEG = 'BONUS'", "DB_D_REVISION"),
            std::vector<std::string>{"6414|False"});
  Detail("E1", "BONUS", 10);
  Detail("E1", "PRIME", 10);
  Detail("E2", "BONUS", 20);
  EXPECT_EQ(LignesCategorieRAP("BONUS"), 2);
  SupprimerCategorieRAP("BONUS");
  EXPECT_EQ(LignesRequete("SELECT REM_CODE_SAL FROM REM_A_PAYER_SAL ORDER BY 1", "DB_D_REVISION"), std::vector<std::string>{"E1"});
  EXPECT_EQ(LignesRequete("SELECT REM_CATEGORIE FROM REM_CATEG_SAL", "DB_D_REVISION"), std::vector<std::string>{"PRIME"});
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM REM_CATEG WHERE REM_CODE_CATEG = 'BONUS'", "DB_D_REVISION"), std::vector<std::string>{"0"});
}

// The settings: a typed account equal to the firm's text is stored empty, a padded one stored as typed; the
// 2025 chart reads its own firm row.
TEST_P(RemunerationsAPayerTest, Comptes) {
  if (!Ouvert()) GTEST_SKIP();
  std::array<std::string, 5> c = ComptesRAP();
  EXPECT_EQ(c[4], "44860000");
  c[0] = "4286";
  EnregistrerComptesRAP(c);
  EXPECT_EQ(LignesRequete("SELECT REM_PRIME_3, REM_CS_1 FROM REM_A_PAYER_CPT", "DB_D_REVISION"), std::vector<std::string>{"|64580000"});
  RetablirComptesRAP();
  EXPECT_EQ(LignesRequete("SELECT REM_CS_1 FROM REM_A_PAYER_CPT", "DB_D_REVISION"), std::vector<std::string>{""});
}

// ---- Best-paid persons -------------------------------------------------------------------------------------

class PlusPayesTest : public AssistantsPaie {
protected:
  static void Personne(const char* Nom, double Remun, bool Inclure = true, const char* NomJF = "") {
    Rev(Format("INSERT INTO ED_PLUS_PAYES (SAL_CODE, EPP_NOM, EPP_NOM_JF, EPP_PRENOM, EPP_EMPLOI, EPP_ADR, EPP_CPLT, EPP_REMUN, EPP_AN, EPP_TOTAL, "
               "EPP_INCLURE) VALUES ('%s', '%s', '%s', 'P', 'Emploi %s', 'Rue %s', 'Bat %s', %s, 1, %s, %s)",
               Nom, Nom, NomJF, Nom, Nom, Nom, N(Remun).c_str(), N(Remun + 1).c_str(), KELValSQLJet::Instance().Booleen(Inclure).c_str()));
  }
};

// The scope from the row count, the vintage from the exercise end, the pruning (excluded and zero totals
// dropped, then the best N, one of a tie at the N-th place dropped).
TEST_P(PlusPayesTest, PorteeEtSelection) {
  if (!Ouvert()) GTEST_SKIP();
  for (const char* n : {"A", "B", "C", "D", "E", "F"}) Personne(n, 100);
  EXPECT_EQ(PorteePlusPayes(), 5);
  Personne("G", 50, false);
  EXPECT_EQ(PorteePlusPayes(), 10);
  Rev("UPDATE ED_PLUS_PAYES SET EPP_TOTAL = 0 WHERE SAL_CODE = 'A'");
  Rev("UPDATE ED_PLUS_PAYES SET EPP_TOTAL = 500 WHERE SAL_CODE = 'B'");
  ConserverMieuxRemuneres(3);
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM ED_PLUS_PAYES", "DB_D_REVISION"), std::vector<std::string>{"3"});
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM ED_PLUS_PAYES WHERE SAL_CODE IN ('A', 'G')", "DB_D_REVISION"), std::vector<std::string>{"0"});
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM ED_PLUS_PAYES WHERE SAL_CODE = 'B'", "DB_D_REVISION"), std::vector<std::string>{"1"});
  EXPECT_EQ(MillesimePlusPayes(), 2025);
  TDateTime& fin = DataModuleBDDCommun().EnregDossier().DOS_FIN_EX0;
  const TDateTime avant = fin;
  fin = EncodeDate(2024, 6, 30);
  EXPECT_EQ(MillesimePlusPayes(), 2024);
  fin = avant;
}

// The values of the statement: the birth name in the label of "SC2067<n>1", person 10's text codes with "A";
// twelve persons included write ten, and the deletion removes every value written.
TEST_P(PlusPayesTest, ValeursExtraComptables) {
  if (!Ouvert()) GTEST_SKIP();
  EXPECT_EQ(*GenererPlusPayesAuto(false)->ListMsgGen, std::vector<std::string>{"Il n'y a aucun salarié."});
  EXPECT_EQ(CodesExtraComptablesPlusPayes(10)[0], "SC2067101");
  EXPECT_EQ(CodesExtraComptablesPlusPayes(10)[3], "SC2067ACOMPL");
  Personne("MARTIN", 9000, true, "DUVAL");
  for (int i = 1; i <= 11; ++i) Personne(Format("N%02d", i).c_str(), 1000 - i);
  ASSERT_TRUE(GenererPlusPayesAuto(false)->Generee);
  EXPECT_EQ(LignesRequete("SELECT EC_LIB, EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'SC206711'"), std::vector<std::string>{"MARTIN (DUVAL) P|9000"});
  EXPECT_EQ(LignesRequete("SELECT EC_LIB FROM EXTRA_COMPTABLE WHERE EC_CODE = 'SC206721'"), std::vector<std::string>{"N01 P"});
  EXPECT_EQ(LignesRequete("SELECT EC_LIB FROM EXTRA_COMPTABLE WHERE EC_CODE = 'SC2067AEMP'"), std::vector<std::string>{"Emploi N09"});
  EXPECT_EQ(LignesRequete("SELECT EC_LIB FROM EXTRA_COMPTABLE WHERE EC_CODE = 'SC2067ACOMPL'"), std::vector<std::string>{"Rue N09"});
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM EXTRA_COMPTABLE WHERE EC_CODE = 'SC2067111'"), std::vector<std::string>{"0"});
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM EXTRA_COMPTABLE WHERE EC_CODE LIKE 'SC2067%'"), std::vector<std::string>{"110"});
  SupprExtraCptablesPlusPayes();
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM EXTRA_COMPTABLE WHERE EC_CODE LIKE 'SC2067%'"), std::vector<std::string>{"0"});
}

// ---- Employees copied from the paid-leave table --------------------------------------------------------------

// Each target takes the checked employees with their names (and salary); one already there adds nothing but
// the rates are still written; nothing checked changes nothing.
// Which payroll the dossier reads. A payroll dossier of the firm needs "P" among its applications and a payroll
// base file of any year (letter case aside); the external product, once installed, counts with its base under the
// payroll code or under the firm code and that code joined, while its recovery looks under the code, then the
// dossier folder name; without either, the employees already in PROVCP_SAL count unless payroll only is asked.
TEST_P(AssistantsPaie, LiaisonPaieDisponible) {
  if (!Ouvert()) GTEST_SKIP();
  const std::string code = CodeDossierPaie();
  const std::filesystem::path rep = std::filesystem::path(Chemin("paie_cabinet")) / NomRepertoireDossier(CodeCabinetEnCours(), code);
  struct TRetour {
    std::string Rep = ParametrageCommun().RepPaie;
    ~TRetour() { ParametrageCommun().RepPaie = Rep; }
  } retour;
  ParametrageCommun().RepPaie = Chemin("paie_cabinet");
  const struct {
    const char* Appli;
    const char* Fichier;
    bool Existe;
  } cas[] = {{"C", "D_PAIE2024.MDB", false}, {"CP", "D_PAIE2024.MDB", true}, {"P", "", false},
             {"P", "d_paie2019.mdb", true},  {"P", "D_PAIE2024.TXT", false}, {"", "D_PAIE2024.MDB", false}};
  for (const auto& c : cas) {
    std::filesystem::remove_all(rep);
    std::filesystem::create_directories(rep);
    if (*c.Fichier != 0) std::ofstream(rep / c.Fichier) << "base";
    KELBdd::ExecuterSQL("DB_C_COMMUN", Format("UPDATE DOSSIER SET DOS_APPLI = '%s' WHERE DOS_CODE = '%s'", c.Appli, code));
    EXPECT_EQ(DossierPaieExiste(), c.Existe) << c.Appli << " " << c.Fichier;
    EXPECT_EQ(LiaisonPaieDisponible(true), c.Existe) << c.Appli << " " << c.Fichier;
  }
  EXPECT_FALSE(DossierPaieExiste("AUTRE"));
  SalarieCP("#00001", 10, 0, 0);
  EXPECT_FALSE(LiaisonPaieDisponible(true));
  EXPECT_TRUE(LiaisonPaieDisponible(false));
  Rev("DELETE FROM PROVCP_SAL");
  EXPECT_FALSE(LiaisonPaieDisponible(false));

  TEnvironnementGarde appData{"APPDATA"};
  ::unsetenv("APPDATA");
  std::filesystem::create_directories(Chemin("zvpaie"));
  KELRegistre::Ecrire(HKEY_LOCAL_MACHINE, "SOFTWARE\\Praxova\\ZVPaie", "RepExe", Chemin("zvpaie"));
  Ecrire("zvpaie/Sendrel.exe", "");
  Ecrire("config/praxova/zvllumo.ini", "[ZVPAIE]\nDernierEnv=" + Chemin("envpaie") + "\n");
  const std::string cabinet = DataModuleBDDCommun().EnregCabinet().CAB_CODE;
  const auto base = [&](const std::string& Code) {
    std::filesystem::create_directories(Chemin("envpaie/" + Code));
    Ecrire("envpaie/" + Code + "/ZVPAIE" + Code + ".MDB", "");
  };
  base(cabinet + code);
  EXPECT_TRUE(LiaisonPaieDisponible(true));
  EXPECT_EQ(BasePaieExterneDossier(), NomRepertoireDossier(cabinet, code) == cabinet + code);
  base(code);
  EXPECT_TRUE(BasePaieExterneDossier());
}

// The recovery from the external product shows where it stands: the folders checked while its export program
// runs, then each person read from the export file.
TEST_P(AssistantsPaie, RecuperationPaieExterneEnAttente) {
  if (!Ouvert()) GTEST_SKIP();
  TEnvironnementGarde appData{"APPDATA"};
  ::unsetenv("APPDATA");
  struct TRetour {
    std::string Temp = ParametrageCommun().RepTemporaire;
    ~TRetour() {
      ParametrageCommun().RepTemporaire = Temp;
      DefinirExecutionExportPaieExterne(nullptr);
      TAttente::DefinirFabrique(nullptr);
    }
  } retour;
  ParametrageCommun().RepTemporaire = Chemin("temp_paie");
  std::filesystem::create_directories(Chemin("zvpaie"));
  KELRegistre::Ecrire(HKEY_LOCAL_MACHINE, "SOFTWARE\\Praxova\\ZVPaie", "RepExe", Chemin("zvpaie"));
  Ecrire("zvpaie/Sendrel.exe", "");
  Ecrire("config/praxova/zvllumo.ini", "[ZVPAIE]\nDernierEnv=" + Chemin("envpaie") + "\n");
  const std::string code = CodeDossierPaie();
  Ecrire("envpaie/" + code + "/ZVPAIE" + code + ".MDB", "");
  std::vector<std::string> textes;
  DefinirExecutionExportPaieExterne([&](const std::vector<std::string>&) {
    textes.push_back("(export)");
    Ecrire("temp_paie/" + RepertoireDossierEnCours() + "/Export" + code + ".txt",
           "Dupont;x;Jean;4;5;6;7;8;9;10;11;12;13;14;15;2400;25;;10;20\r\nMartin;x;Paul;;;;;;;;;;;;;100;;;;\r\n");
  });
  TAttente::DefinirFabrique(test::NoterTextesAttente(textes));
  TAttente attente;
  attente.SurTraitement = [&attente](TAttente*) { RecupererPaieExterne("PROVCP_SAL", false, &attente); };
  attente.Executer();
  EXPECT_EQ(textes, (std::vector<std::string>{"Patientez / Traitement en cours...", "Patientez / Verification des répertoires", "(export)",
                                              "Informations salariés / Jean - Dupont...",
                                              "Informations salariés / Paul - Martin..."}));
  EXPECT_EQ(LignesRequete("SELECT PROVCP_CODE_SAL, PROVCP_NOM_SAL, PROVCP_SALAIRE FROM PROVCP_SAL ORDER BY 1", "DB_D_REVISION"),
            (std::vector<std::string>{"#00001|Dupont|2400", "#00002|Martin|100"}));
}

TEST_P(AssistantsPaie, SelectionDesSalaries) {
  if (!Ouvert()) GTEST_SKIP();
  Rev("INSERT INTO PROVCP_SAL (PROVCP_CODE_SAL, PROVCP_NOM_SAL, PROVCP_PRENOM_SAL, PROVCP_SALAIRE) VALUES ('S2', 'MARTIN', 'Paul', 2500), "
      "('S1', 'DUPONT', 'Anne', 1800)");
  ASSERT_EQ(SalariesProvisionsCP().size(), 2u);
  EXPECT_EQ(SalariesProvisionsCP()[0].Nom, "DUPONT");
  Rev("INSERT INTO RTTCOMP_SAL (RTTCOMP_CODE_SAL, RTTCOMP_NOM_SAL) VALUES ('S1', 'GARDE')");
  AjouterSalariesSelectionnes(tasRTT, {}, Mt(1), Mt(1));
  EXPECT_EQ(TauxGlobalRTT(true), 0);
  AjouterSalariesSelectionnes(tasRTT, {"S1"}, Mt(40), Mt(8));
  EXPECT_EQ(LignesRequete("SELECT RTTCOMP_CODE_SAL, RTTCOMP_NOM_SAL FROM RTTCOMP_SAL", "DB_D_REVISION"), std::vector<std::string>{"S1|GARDE"});
  EXPECT_EQ(TauxGlobalRTT(true), 40);
  AjouterSalariesSelectionnes(tasRTT, {"S1", "S2", "XX"}, Mt(40), Mt(8));
  EXPECT_EQ(LignesRequete("SELECT RTTCOMP_CODE_SAL, RTTCOMP_SALAIRE FROM RTTCOMP_SAL ORDER BY 1", "DB_D_REVISION"),
            (std::vector<std::string>{"S1|", "S2|2500"}));
  AjouterSalariesSelectionnes(tasRemunAPayer, {"S2"}, Mt(30), Mt(5));
  EXPECT_EQ(LignesRequete("SELECT REM_CODE_SAL, REM_NOM_SAL, REM_PRENOM_SAL FROM REM_A_PAYER_SAL", "DB_D_REVISION"),
            std::vector<std::string>{"S2|MARTIN|Paul"});
  EXPECT_EQ(TauxDefautRAP(false), 5);
  AjouterSalariesSelectionnes(tasMieuxRemun, {"S1"}, Mt(30), Mt(5));
  EXPECT_EQ(LignesRequete("SELECT SAL_CODE, EPP_NOM, EPP_REMUN, EPP_TOTAL, EPP_INCLURE FROM ED_PLUS_PAYES", "DB_D_REVISION"),
            std::vector<std::string>{"S1|DUPONT|1800|1800|True"});
}

KEL_INSTANCIER_MAGASINS(AssistantsPaie);
KEL_INSTANCIER_MAGASINS(RemunerationsAPayerTest);
KEL_INSTANCIER_MAGASINS(PlusPayesTest);

}  // namespace
}  // namespace kel
