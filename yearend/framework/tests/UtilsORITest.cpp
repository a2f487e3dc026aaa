// The assistants' shared routines: the prorata and periodicity rules by themselves, then on a real dossier
// (exercise 2024, revision at its end) the validated-entry test, the N+1 filter, the revised-account test, the
// tax-form transfers into a key-value table and the year resets, one of them failing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/AssistantsORI.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"
#include "reports/U_Composants.h"
#include "yearend/framework/UtilsORI.h"

namespace kel {
namespace {

// Checks the assistants' helpers in two stages: plain tests that open no dossier, then
// parameterised tests on an opened one. The database tests share a fixture that opens the dossier,
// scripts the dialog answers and sets the revision date. They mostly plant their own rows by SQL,
// call the helper and check its answer or read the tables back as text, one string per row with
// the columns joined by "|". The revision date is the shared state that decides whether a helper
// works on N or on N+1, so it must be set before the calls that depend on it.
TDateTime D(int Jour, int Mois, int Annee) { return EncodeDate(Annee, Mois, Jour); }
Currency C(double Montant) { return Currency::DepuisDouble(Montant); }

// Both families of natures split the same 365 days, both ends included. From 1 October to 31
// December 92 days have run and 273 remain: the CONSTATE_AVANCE natures take the remainder, the
// accrued ones the days already run, so their two numerators add up to the divisor.
TEST(ProrataORI, ParNatureEtPositionDeLaReference) {
  struct TCas {
    int32_t Nature;
    TDateTime Deb, Fin, Ref;
    const char* Prorata;
  };
  const TDateTime deb = D(1, 10, 2022), fin = D(30, 9, 2023);
  // The reference given with + 0.75 carries a time of day (18:00) and must still give 92 days:
  // only the calendar day counts.
  for (const TCas& c : std::vector<TCas>{
           {tcpChargeConstateAvance, deb, fin, D(31, 12, 2022), "273/365"},
           {tcpProduitConstateAvance, deb, fin, D(31, 12, 2022), "273/365"},
           {tcpChargeAPayer, deb, fin, D(31, 12, 2022), "92/365"},
           {tcpProduitRecevoir, deb, fin, D(31, 12, 2022) + 0.75, "92/365"},
           // The end day counts as after: nothing left.
           {tcpChargeConstateAvance, deb, fin, fin, "0/365"},
           {tcpChargeAPayer, deb, fin, fin, "365/365"},
           {tcpChargeConstateAvance, deb, fin, D(30, 9, 2022), "365/365"},
           {tcpChargeAPayer, deb, fin, D(30, 9, 2022), "0/365"},
           {tcpAucun, deb, fin, D(31, 12, 2022), "0/0"},
           // No dates: 0/0 whatever the nature.
           {tcpChargeConstateAvance, 0, 0, D(31, 12, 2022), "0/0"},
           {tcpProduitRecevoir, 0, 0, D(31, 12, 2022), "0/0"},
       })
    EXPECT_EQ(LibelleProrata(CalculerProrata(c.Nature, c.Deb, c.Fin, c.Ref)), c.Prorata) << c.Nature << " " << c.Ref;
  // A nature outside the known values is refused with an exception, unlike tcpAucun, which is
  // accepted and gives 0/0.
  EXPECT_THROW(CalculerProrata(5, deb, fin, fin), EGestion);
  EXPECT_THROW(CalculerProrata(-1, deb, fin, fin), EGestion);

  // An item posted after the reference defers nothing; an accrued one still counts its days.
  EXPECT_EQ(LibelleProrata(CalculerProrataEcriture(tcpChargeConstateAvance, deb, fin, D(31, 12, 2022), D(5, 1, 2023))), "0/365");
  // The missing start date wins over the late posting: the result is 0/0 and not 0/365.
  EXPECT_EQ(LibelleProrata(CalculerProrataEcriture(tcpChargeConstateAvance, 0, fin, D(31, 12, 2022), D(5, 1, 2023))), "0/0");
  EXPECT_EQ(LibelleProrata(CalculerProrataEcriture(tcpChargeAPayer, deb, fin, D(31, 12, 2022), D(5, 1, 2023))), "92/365");
  // Posted on the reference day itself is not "after", so the usual 273 days are deferred.
  EXPECT_EQ(LibelleProrata(CalculerProrataEcriture(tcpChargeConstateAvance, deb, fin, D(31, 12, 2022), D(31, 12, 2022))), "273/365");

  // 1200 x 273 / 365 = 897.534 and 1200 x 92 / 365 = 302.466: rounded to cents, the two parts
  // still add up to 1200.
  EXPECT_EQ(AppliquerProrata(CalculerProrata(tcpChargeConstateAvance, deb, fin, D(31, 12, 2022)), C(1200)), C(897.53));
  EXPECT_EQ(AppliquerProrata(CalculerProrata(tcpChargeAPayer, deb, fin, D(31, 12, 2022)), C(1200)), C(302.47));
  EXPECT_EQ(AppliquerProrata(CalculerProrata(tcpChargeAPayer, deb, fin, D(31, 12, 2022)), C(-1200)), C(-302.47));
  // A 0/0 prorata must yield a zero amount, not a division by zero.
  EXPECT_EQ(AppliquerProrata(CalculerProrata(tcpChargeConstateAvance, 0, 0, D(31, 12, 2022)), C(1200)), Currency());
  EXPECT_EQ(CalculerPourcentage(C(1200), C(12.5)), C(150));
}

// The year-end assistants' editions are found by class name with the label the revision prints show.
TEST(EditionsORI, LibellesDesEditionsDesAssistants) {
  ReinitialiserTableORI();
  struct TCas {
    const char* Classe;
    const char* Libelle;
    TCodeORI Code;
  };
  // TCas is spelled out on each element because the loop deduces its list type from them; bare
  // inner braces would not compile.
  for (const TCas& c : {TCas{"TIQRCETDegrevAct", "CET - Edition du dégrévement de CFE pour réduction d'activité", coCET},
                        TCas{"TIQRCETDegrevTemp", "CET - Edition du dégrèvement transitoire", coCET}}) {
    std::string lib, cycles;
    TCodeORI code{};
    // Stops at a class that is not found, since the label and code compared below are only filled
    // by a successful search.
    ASSERT_TRUE(TrouverEditionORI(c.Classe, lib, code, cycles)) << c.Classe;
    EXPECT_EQ(lib, c.Libelle);
    EXPECT_EQ(code, c.Code);
  }
}

TEST(OutilsORI, PeriodicitesRacinesEtEcheances) {
  // Periods per year times months per period must always make a full year, for instance 4 quarters
  // of 3 months.
  for (int32_t p = tpMensuelle; p <= tpAnnuelle; ++p) {
    EXPECT_EQ(NbPeriodesAn(p) * NbMoisParPeriodicite(p), 12) << p;
    EXPECT_FALSE(LibellePeriodicite(p).empty());
  }
  EXPECT_EQ(LibelleDureePeriodicite(tpTrimestrielle), "Durée en trimestres :");
  // 4 lies just past the last periodicity: the numbers fall to 0 and the texts to a neutral form,
  // without an exception.
  EXPECT_EQ(NbPeriodesAn(4), 0);
  EXPECT_EQ(NbMoisParPeriodicite(4), 0);
  EXPECT_EQ(LibellePeriodicite(4), "");
  EXPECT_EQ(LibelleDureePeriodicite(4), "Durée");

  // The root is filled with "z" up to 12 characters to give the upper bound of an account range:
  // "401" gets nine of them. A code already longer, here 13 characters, comes back uncut.
  EXPECT_EQ(CompteFinRacine("401"), "401zzzzzzzzz");
  EXPECT_EQ(CompteFinRacine(""), "zzzzzzzzzzzz");
  EXPECT_EQ(CompteFinRacine("4010000000001"), "4010000000001");
  EXPECT_EQ(CaractereMonnaie('E'), "€");
  EXPECT_EQ(CaractereMonnaie('F'), "F");

  // The result is 0 on the due date, 1 from the start up to the day before it, and 2 after it. A
  // date before the start also gives 2, so 2 does not by itself mean "later".
  const TDateTime deb = D(1, 1, 2024), ech = D(1, 7, 2024), fin = D(31, 12, 2024);
  EXPECT_EQ(PositionDateEcheance(deb, fin, ech, D(1, 7, 2024)), 0);
  EXPECT_EQ(PositionDateEcheance(deb, fin, ech, D(30, 6, 2024)), 1);
  EXPECT_EQ(PositionDateEcheance(deb, fin, ech, deb), 1);
  EXPECT_EQ(PositionDateEcheance(deb, fin, ech, fin), 2);
  EXPECT_EQ(PositionDateEcheance(deb, fin, ech, D(31, 12, 2023)), 2);

  // The separators count too: this list is 12 characters long and fits in 13, while the one below,
  // with ";64" added, reaches 15.
  EXPECT_NO_THROW(ControlerListeRacines("6;63;641;645", "CSSP_RAC_CHG"));
  // Written as try/catch because the message is checked as well as the type; ADD_FAILURE marks the
  // case where nothing is thrown.
  try {
    ControlerListeRacines("6;63;641;645;64", "CSSP_RAC_CHG");
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_EQ(e.Message(), "La liste des racines dépasse les 13 caractères de la zone CSSP_RAC_CHG !");
  }
}

// Every test gets a fresh fixture with the revision date on 31/12/2024, the end of the exercise,
// and dialogs answered with mrOk.
class UtilsORIDossier : public TDossierOuvertMagasinTest {
protected:
  UtilsORIDossier() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    // Without an open dossier there is no parameter table to edit. The tests repeat the check with
    // ASSERT_TRUE(Ouvert()), because returning from here does not stop the body from running.
    if (!Ouvert()) return;
    Dialogue = test::RepondreAuxQuestions(mrOk);
    Revision(D(31, 12, 2024));
  }
  // Runs even when an ASSERT cut the test short. The scripted dialog is unhooked first, then the
  // 'CCCG' row is removed from the common database and the rights are reloaded, so that neither
  // reaches the next test. In tests that never inserted the row, the DELETE matches nothing.
  ~UtilsORIDossier() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    if (!Ouvert()) return;
    KELBdd::ExecuterSQL("DB_C_COMMUN", "DELETE FROM FONCTION WHERE FONC_CODE = 'CCCG'");
    ChargerSecuritesEnMemoire();
  }
  // Goes through the shared table object rather than SQL, so code reading that same object sees
  // the new date at once.
  static void Revision(TDateTime Date) {
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(Date);
    p.FieldByName("PAR_REV_JNL").SetAsString("OD");
    p.Post();
  }
  static void Compta(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_COMPTA", Sql); }
  static void Rev(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_REVISION", Sql); }
  // An entry of the reference on the given month, validated or not.
  static void Ecriture(int32_t Code, const std::string& Reference, int Mois, int Annee, bool Validee) {
    Compta(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF, ECR_DATE_VAL) "
                  "VALUES (%d, \"OD\", %d, %d, \"%s\", %s)",
                  Code, Annee, Mois, Reference, Validee ? KELValSQLJet::Instance().LaDate(D(15, 1, 2025)) : "NULL"));
    Compta(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV) "
                  "VALUES (%d, %d, \"613000\", 31, 10, 0)",
                  Code * 10, Code));
  }

  // Also records the messages shown, which the reset test compares.
  std::shared_ptr<test::TDialogueReponses> Dialogue;
};

TEST_P(UtilsORIDossier, EcritureValideeSelonLaReferenceEtLeCote) {
  ASSERT_TRUE(Ouvert());
  // Three cases: validated in N, not validated in N, and validated in January of N+1. "ORI_RIEN"
  // below has no entry at all and counts as not validated.
  Ecriture(1, "ORI_RCCA", 12, 2024, true);
  Ecriture(2, "ORI_RCAP", 12, 2024, false);
  Ecriture(3, "ORI_RPAR", 1, 2025, true);
  EXPECT_TRUE(EcritureORIValidee("ORI_RCCA", false));
  EXPECT_TRUE(EcritureORIValidee("ORI_RCCA", true));
  EXPECT_FALSE(EcritureORIValidee("ORI_RCAP", false));
  EXPECT_FALSE(EcritureORIValidee("ORI_RIEN", false));
  // An entry after the exercise end is not on the revision's side while it works on N.
  EXPECT_FALSE(EcritureORIValidee("ORI_RPAR", false));
  // Past the exercise end the sides swap: the January entry is now found and the December one no
  // longer is.
  Revision(D(31, 3, 2025));
  EXPECT_TRUE(EcritureORIValidee("ORI_RPAR", true));
  EXPECT_FALSE(EcritureORIValidee("ORI_RCCA", false));

  // The condition is added with AND after the caller's own filter, which is passed already in
  // brackets. The last argument switches the literal from TRUE to VRAI.
  EXPECT_EQ(AjouterFiltreRevNP1("(CCA_MODE = 0)", "CCA_REV_NP1", false), "(CCA_MODE = 0) AND (CCA_REV_NP1 = TRUE)");
  EXPECT_EQ(AjouterFiltreRevNP1("(X)", "FAC_REV_NP1", true), "(X) AND (FAC_REV_NP1 = VRAI)");
  EXPECT_EQ(SuffixesDeuxColonnesORI().Precedent, "");
  EXPECT_EQ(SuffixesDeuxColonnesORI().EnCours, "P1");
  Revision(D(31, 12, 2024));
  EXPECT_EQ(AjouterFiltreRevNP1("(CCA_MODE = 0)", "CCA_REV_NP1", false), "(CCA_MODE = 0) AND (CCA_REV_NP1 = FALSE)");
  // On the exercise end itself the columns are N-1 and N.
  EXPECT_EQ(SuffixesDeuxColonnesORI().Precedent, "_1");
  EXPECT_EQ(SuffixesDeuxColonnesORI().EnCours, "");
}

TEST_P(UtilsORIDossier, CompteReviseDansLaBalance) {
  ASSERT_TRUE(Ouvert());
  Compta("INSERT INTO BALANCE (CPT_CODE, BAL_REV) VALUES (\"613000\", \"O\")");
  Compta("INSERT INTO BALANCE (CPT_CODE, BAL_REV) VALUES (\"626000\", \"N\")");
  EXPECT_TRUE(CompteRevise("613000"));
  EXPECT_FALSE(CompteRevise("626000"));
  // An account absent from the balance is an error, not "not revised". The quote inside the code
  // must come through to the message unchanged instead of breaking the query.
  try {
    CompteRevise("6\"1");
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_EQ(e.Message(), "Compte \"6\"1\" non présent dans la balance !");
  }
}

TEST_P(UtilsORIDossier, ParametreDesEditionsEtCreationDeCompte) {
  ASSERT_TRUE(Ouvert());
  // An UPDATE on an empty table changes nothing and reports no error, so a row is made first.
  if (LignesRequete("SELECT COUNT(*) FROM PARAMETRE_COMPTA", "DB_D_COMPTA") == std::vector<std::string>{"0"})
    Compta("INSERT INTO PARAMETRE_COMPTA (PAR_EDITION_ORI) VALUES (\"RJ\")");
  Compta("UPDATE PARAMETRE_COMPTA SET PAR_EDITION_ORI = \"S\"");
  EXPECT_EQ(LireParametreEditionORI(), "S");
  // "C": the firm's.
  Compta("UPDATE PARAMETRE_COMPTA SET PAR_EDITION_ORI = \"C\"");
  KELBdd::ExecuterSQL("DB_C_COMPTA", "UPDATE CABINET_PARAMETRE SET CAB_EDITION_ORI = \"RJ\" WHERE CAB_CODE = \"" +
                                         CodeCabinetEnCours() + "\"");
  // Confirms that the firm's row exists and took the value; otherwise the next check could fail
  // for a reason unrelated to the reading.
  EXPECT_EQ(LignesRequete("SELECT CAB_EDITION_ORI FROM CABINET_PARAMETRE WHERE CAB_CODE = \"" + CodeCabinetEnCours() + "\"",
                          "DB_C_COMPTA"),
            std::vector<std::string>{"RJ"});
  EXPECT_EQ(LireParametreEditionORI(), "RJ");

  // An account to create: not there, not empty, and the right of its category held.
  Compta("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"613000\", \"Locations\", FALSE)");
  // The account was inserted by SQL behind the open table, which has to be refreshed before 613000
  // can be seen as existing.
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  // This one right is enough for 626000 but not for C0001. It takes effect once the rights held in
  // memory are reloaded.
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO FONCTION (FONC_CODE) VALUES ('CCCG')");
  ChargerSecuritesEnMemoire();
  EXPECT_TRUE(PeutCreerCompte("626000"));
  EXPECT_FALSE(PeutCreerCompte("613000"));
  EXPECT_FALSE(PeutCreerCompte(""));
  // A customer account without the customers' right.
  EXPECT_FALSE(PeutCreerCompte("C0001"));
}

TEST_P(UtilsORIDossier, ReportsDesCellulesCalculees) {
  ASSERT_TRUE(Ouvert());
  Rev("INSERT INTO TS_2501 (TS_2501_CODE, TS_VALEUR) VALUES (\"A_MT_TAXE_DUE\", 125)");
  TKELTable table;
  table.SetDatabaseName("DB_D_REVISION");
  table.SetTableName("TS_2501");
  table.SetIndexName("PrimaryKey");
  table.Open();
  int editions = 0;
  // Counts the edits of existing rows, which shows whether an unchanged value is really left
  // alone; appended rows do not pass through here.
  table.BeforeEdit = [&editions](TMemTable&) { ++editions; };
  TCChampDynamique cellule;
  const auto Reporter = [&](const std::string& Code, double Valeur, const std::string& Suffixe = "") {
    cellule.SetCode(Code);
    cellule.SetEnDecimal(Valeur);
    EnregistrerReport(cellule, table, "TS_2501_CODE", Suffixe);
  };
  // Rounded to the whole number, a half away from zero: the same value touches nothing.
  Reporter("REPORT=TS_VALEUR;A_MT_TAXE_DUE", 124.5);
  // 124.5 rounds to 125, the value already stored, so the row is not even put in edit mode.
  EXPECT_EQ(editions, 0);
  Reporter("REPORT=TS_VALEUR;A_MT_TAXE_DUE", 130.2);
  EXPECT_EQ(editions, 1);
  // A missing key is appended; the suffix fills the "#".
  Reporter("REPORT=TS_VALEUR;#_MT_TAXE_DUE", -2.5, "B");
  // The key first, the column after: the same row and column.
  Reporter("REPORT=A_MT_TAXE_DUE;TS_VALEUR", 130.4);
  // 130.4 rounds to the 130 written before, and the row appended for "B" is not an edit: the count
  // stays at 1.
  EXPECT_EQ(editions, 1);
  Reporter("REPORT=#_MT_TAXE_DUE;TS_VALEUR", 4, "D");
  // Another kind of cell does nothing.
  Reporter("TOTAL;C_MT_TAXE_DUE", 7);
  // The REPORNA prefix belongs to the other function: EnregistrerReport ignores it, then
  // EnregistrerReportNA stores the value with its cents, 130.46 instead of 130.
  cellule.SetCode("REPORNA=TS_VALEUR;A_MT_TAXE_DUE");
  cellule.SetEnDecimal(130.456);
  EnregistrerReport(cellule, table, "TS_2501_CODE", "");
  EXPECT_EQ(editions, 1);
  EnregistrerReportNA(cellule, table, "TS_2501_CODE", "");
  // No row C: the TOTAL cell created nothing. -2.5 became -3, away from zero.
  EXPECT_EQ(LignesRequete("SELECT TS_2501_CODE, TS_VALEUR FROM TS_2501 ORDER BY TS_2501_CODE", "DB_D_REVISION"),
            (std::vector<std::string>{"A_MT_TAXE_DUE|130,46", "B_MT_TAXE_DUE|-3", "D_MT_TAXE_DUE|4"}));
}

TEST_P(UtilsORIDossier, ReinitialisationsDAnneeGardentNPlus1) {
  ASSERT_TRUE(Ouvert());
  // Two items alike but for CCA_REV_NP1: the first must be emptied, the second must keep its
  // amounts, tick and line code.
  Rev("INSERT INTO CHARGE_CONSTATE_AVANCE (CCA_CODE, CCA_MODE, CCA_MT_SAISIE, CCA_POURCENTAGE, CCA_DIVIDENDE, "
      "CCA_DIVISEUR, CCA_COCHER, LE_CODE, CCA_REV_NP1) VALUES (1, 0, 100, 50, 3, 12, TRUE, 7, FALSE)");
  Rev("INSERT INTO CHARGE_CONSTATE_AVANCE (CCA_CODE, CCA_MODE, CCA_MT_SAISIE, CCA_POURCENTAGE, CCA_DIVIDENDE, "
      "CCA_DIVISEUR, CCA_COCHER, LE_CODE, CCA_REV_NP1) VALUES (2, 0, 200, 0, 1, 2, TRUE, 8, TRUE)");
  // Invoice items: untied, tied to a line of N, tied to a line of N+1, and one of N+1.
  Ecriture(1, "FAC", 12, 2024, false);
  Ecriture(2, "FAC", 1, 2025, false);
  for (const char* v : {"(1, 0, FALSE, TRUE)", "(2, 10, FALSE, TRUE)", "(3, 20, FALSE, TRUE)", "(4, 0, TRUE, TRUE)"})
    Rev(std::string("INSERT INTO FAC_ECRITURE (FAC_CODE, LE_CODE, FAC_REV_NP1, FAC_TRANSFERT) VALUES ") + v);
  Rev("UPDATE FAC_ECRITURE SET FAC_MT_HT = 100, FAC_MT_TVA = 20, FAC_TX_TVA = 20, FAC_MT_TTC = 120");
  Rev("INSERT INTO STOCK_SAISIE (CPT_CODE, MT_N) VALUES (\"310000\", 55)");
  // The accrued bank charges' table is gone: that reset fails, the others run.
  Rev("DROP TABLE AGIOS");
  const std::string rapport = Chemin("rapport");
  std::filesystem::create_directories(rapport);
  ASSERT_TRUE(KELLog::CreerFichierLog(rapport, "rapport.rpt", true));

  // The failing reset is called third on purpose, so that the stocks after it prove that the
  // failure does not stop the sequence.
  InitialiserChargesConstateesAvance();
  InitialiserFacturesEtAvoirs();
  InitialiserAgiosAPayer();
  InitialiserStocks();

  // The emptied item is kept as a row; its link to an entry line becomes -1, not 0.
  EXPECT_EQ(LignesRequete("SELECT CCA_CODE, CCA_MT_SAISIE, CCA_POURCENTAGE, CCA_DIVIDENDE, CCA_DIVISEUR, LE_CODE "
                          "FROM CHARGE_CONSTATE_AVANCE ORDER BY CCA_CODE",
                          "DB_D_REVISION"),
            (std::vector<std::string>{"1|0|0|0|0|-1", "2|200|0|1|2|8"}));
  EXPECT_EQ(LignesRequete("SELECT CCA_CODE FROM CHARGE_CONSTATE_AVANCE WHERE CCA_COCHER = TRUE", "DB_D_REVISION"),
            std::vector<std::string>{"2"});
  EXPECT_EQ(LignesRequete("SELECT FAC_CODE, FAC_MT_HT, FAC_MT_TTC FROM FAC_ECRITURE ORDER BY FAC_CODE", "DB_D_REVISION"),
            (std::vector<std::string>{"1|0|0", "2|0|0", "3|100|120", "4|100|120"}));
  // The transfer mark follows a different rule from the amounts: item 3 loses it although it kept
  // its 100 and 120.
  EXPECT_EQ(LignesRequete("SELECT FAC_CODE FROM FAC_ECRITURE WHERE FAC_TRANSFERT = TRUE", "DB_D_REVISION"),
            std::vector<std::string>{"4"});
  EXPECT_EQ(LignesRequete("SELECT MT_N FROM STOCK_SAISIE", "DB_D_REVISION"), std::vector<std::string>{"0"});
  // Exactly one message: the three resets that worked say nothing.
  EXPECT_EQ(Dialogue->Messages, std::vector<std::string>{"Erreur pendant l'initialisation des agios à payer !"});
  // The log is closed before the file is read back.
  KELLog::Finaliser();
  std::ifstream f(rapport + "/rapport.rpt", std::ios::binary);
  std::stringstream contenu;
  contenu << f.rdbuf();
  // The report file is written in the Windows code page: the title is looked for by its plain part.
  EXPECT_NE(contenu.str().find(" payer "), std::string::npos);
  EXPECT_NE(contenu.str().find("Agios "), std::string::npos);
  // Only the failure is reported: the stocks, reset without error, leave no title.
  EXPECT_EQ(contenu.str().find("Stocks"), std::string::npos);
}

// A TEST_P body runs only for the parameters its suite is instantiated with; without this line
// none of the dossier tests above would run.
KEL_INSTANCIER_MAGASINS(UtilsORIDossier);

}  // namespace
}  // namespace kel
