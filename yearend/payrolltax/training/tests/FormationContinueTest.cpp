// The continuing-training assistant on a real dossier (exercise 2024, journal "OD"): the computation of a column with
// the Part's figures, the settings of each column read dossier over firm, the VAT of the payments to other bodies, and
// the entry "ORI_RFCP" on the accounts of each column's payment mode.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/AssistantsORI.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "yearend/payrolltax/training/FormationContinue.h"

namespace kel {
namespace {

// Takes day, month, year, the reverse of EncodeDate's order.
TDateTime D(int Jour, int Mois, int Annee) { return EncodeDate(Annee, Mois, Jour); }
Currency C(double M) { return Currency::DepuisDouble(M); }

// The Part's window figures as one column: base 200,000.00, code 2 (50 %), rate 1; CPF 0.2 of 200,000.00.
TColonneFC ColonneExemple() {
  TColonneFC c;
  c.FPC = C(200000);
  c.CIF = C(200000);
  return c;
}
// With ColonneExemple this gives 1,000 for the FCP part and 400 for the CIF part. Only the payment
// mode varies, since it decides whether the 20 % VAT can apply.
TParamColonneFC ParamExemple(int32_t Mode = tmlTresorPublic) {
  TParamColonneFC p;
  p.TauxFCP = C(1);
  p.TauxCIF = C(0.2);
  p.TauxTVA = C(20);
  p.CodeAbattement = 2;
  p.ModeLiberatoire = Mode;
  return p;
}

// Each case changes only what is entered, the mode or the VAT choices, so a failing line points to
// one rule of CalculerColonneFC.
TEST(CalculFormationContinue, PartiesFPCEtCPFEtTVA) {
  struct TCas {
    const char* Nom;
    // An empty optional means nothing entered, which is not the same input as 0.
    std::optional<double> DepLib, MtDu, Payer, MtTVA;
    int32_t Mode;
    bool GenFCP, GenCIF;
    double MtDuFCP, Total, Reste, TVAFCP, TVACIF, TTC;
    bool TVA;
  };
  // Columns follow TCas: four entered amounts, the mode and the two VAT choices, then the expected
  // results. In "exemple" both choices are on but the mode is the Treasury, so no VAT is expected.
  // In "TVA saisie" the computed 200 stays in TVAFCP while the 150 entered makes the total with
  // tax 1,550.
  const std::vector<TCas> cas{
      {"exemple", {}, {}, {}, {}, tmlTresorPublic, true, true, 1000, 1400, 1400, 0, 0, 0, false},
      {"dépenses libératoires", 1200, {}, {}, {}, tmlTresorPublic, false, false, -200, 200, 200, 0, 0, 0, false},
      {"total saisi et payé", {}, 1500, 300, {}, tmlTresorPublic, false, false, 1000, 1400, 1200, 0, 0, 0, false},
      {"payé seul", {}, {}, 400, {}, tmlInconnu, true, true, 1000, 1400, 1000, 0, 0, 0, false},
      {"autres organismes", {}, {}, {}, {}, tmlAutresOrganismes, true, false, 1000, 1400, 1400, 200, 0, 1600, true},
      {"TVA saisie", {}, {}, {}, 150, tmlAutresOrganismes, true, false, 1000, 1400, 1400, 200, 0, 1550, true},
      {"TVA des deux parts", {}, {}, {}, {}, tmlAutresOrganismes, true, true, 1000, 1400, 1400, 200, 80, 1680, true},
      {"autres organismes sans TVA", {}, {}, {}, {}, tmlAutresOrganismes, false, false, 1000, 1400, 1400, 0, 0, 0, false},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nom);
    TColonneFC col = ColonneExemple();
    if (c.DepLib) col.DepLib = C(*c.DepLib);
    if (c.MtDu) col.MtDu = C(*c.MtDu);
    if (c.Payer) col.Payer = C(*c.Payer);
    if (c.MtTVA) col.MtTVA = C(*c.MtTVA);
    const TResultatColonneFC r = CalculerColonneFC(col, ParamExemple(c.Mode), c.GenFCP, c.GenCIF);
    // The figures up to the gross amount, and the CIF part, are the same in every case:
    // discharging expenses, totals and payments come in after them.
    EXPECT_EQ(r.TxAbat, C(50));
    EXPECT_EQ(r.MtDedAbat, C(100000));
    EXPECT_EQ(r.BaseAbat, C(100000));
    EXPECT_EQ(r.MtBrut, C(1000));
    EXPECT_EQ(r.MtDuFCP, C(c.MtDuFCP));
    EXPECT_EQ(r.MtDuCIF, C(400));
    EXPECT_EQ(r.TotMtDuCalc, C(c.Total));
    EXPECT_EQ(r.ResteAPayeHT, C(c.Reste));
    EXPECT_EQ(r.TVAApplicable, c.TVA);
    EXPECT_EQ(r.TVAFCP, C(c.TVAFCP));
    EXPECT_EQ(r.TVACIF, C(c.TVACIF));
    EXPECT_EQ(r.ResteAPayeTTC, C(c.TTC));
  }
  // Nothing entered and no rate: every amount 0; an unknown abatement code is no abatement.
  EXPECT_EQ(CalculerColonneFC(TColonneFC{}, TParamColonneFC{}, true, true).ResteAPayeHT, C(0));
  EXPECT_EQ(TauxAbattement(7), C(0));
  // The highest known code, 75 percent.
  EXPECT_EQ(TauxAbattement(3), C(75));
}

// Opens a dossier with an exercise 2024 preceded by 2023, the journal "OD", and three pairs of
// charge and credit accounts, one per payment mode, plus a VAT account. The settings hold short
// roots such as "6333", while the accounts created have eight digits, so the expected lines also
// check the padding to "63330000".
class FormationContinue : public TDossierOuvertMagasinTest {
protected:
  FormationContinue() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    // When the dossier could not be opened nothing below may touch its tables. Each test repeats
    // the check with ASSERT_TRUE, because returning from SetUp does not stop the test body.
    if (!Ouvert()) return;
    // Questions raised during a test are answered yes, so none waits for a user.
    Dialogue = test::RepondreAuxQuestions(mrYes);
    Revision(D(31, 12, 2024));
    Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
    for (const char* c : {"63330000", "43860000", "63331000", "40100000", "44566000", "63332000", "46800000"})
      Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte\", FALSE)", c));
    // The journal and the accounts were inserted by direct SQL, so the tables already open are
    // refreshed to see them.
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    // The earlier exercise is what gives the previous column its year: its end on 31/12/2023 leads
    // to the label "2023".
    p.FieldByName("PAR_DEB_EX1").SetAsDateTime(D(1, 1, 2023));
    p.FieldByName("PAR_FIN_EX1").SetAsDateTime(D(31, 12, 2023));
    p.Post();
    // Leaves exactly one settings row, with no rate, code or VAT choice set; each test adds those
    // it needs.
    Rev("DELETE FROM FC_PARAM");
    Rev("INSERT INTO FC_PARAM (FCP_CHG_TP, FCP_CHG_PAY_TP, FCP_CHG_AUT_ORG, FCP_CHG_PAY_AUT_ORG, FCP_CPT_TVA, FCP_CHG_ICON, "
        "FCP_BIL_ICON) VALUES (\"6333\", \"4386\", \"63331\", \"401\", \"44566\", \"63332\", \"468\")");
  }
  // The dialogue is a global setting, so it is reset to keep this test's answers out of the
  // following ones.
  ~FormationContinue() override { KelMessageDlg::DefinirDialogue(nullptr); }
  // Sets the three parameters the generation depends on: date, journal and an account length of 8.
  // An empty journal is the way to provoke the refusal tested below.
  static void Revision(TDateTime Date, const std::string& Journal = "OD") {
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(Date);
    p.FieldByName("PAR_LONG_CPT").SetAsInteger(8);
    p.FieldByName("PAR_REV_JNL").SetAsString(Journal);
    p.Post();
  }
  static void Compta(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_COMPTA", Sql); }
  static void Rev(const std::string& Sql) { KELBdd::ExecuterSQL("DB_D_REVISION", Sql); }
  static void Cab(const std::string& Sql) { KELBdd::ExecuterSQL("DB_C_REVISION", Sql); }
  // Returns the lines of every entry carrying the reference, in line order. A second entry left
  // beside the first would therefore show up as extra lines.
  static std::vector<std::string> LignesEcriture() {
    return LignesRequete("SELECT L.CPT_CODE, L.LE_DEB_PIV, L.LE_CRE_PIV, L.LE_LIB FROM LIGNE_ECRITURE L INNER JOIN ECRITURE E ON "
                         "E.ECR_CODE = L.ECR_CODE WHERE E.ECR_REF = \"ORI_RFCP\" ORDER BY L.LE_CODE");
  }
  std::shared_ptr<test::TDialogueReponses> Dialogue;
};

// Each column reads its own suffix: the rates dossier over firm, the abatement and payment mode of the dossier's row.
TEST_P(FormationContinue, ParametresDesDeuxColonnes) {
  ASSERT_TRUE(Ouvert());
  Cab("DELETE FROM FC_PARAM");
  // The firm has a rate for "_1" as well, 0.55, to show that it gives way to the dossier's 0.8.
  Cab("INSERT INTO FC_PARAM (FCP_TX_N, FCP_TX_N_1, FCP_CIF_N, FCP_TX_TVA_N, FCP_TVA_GEN_ECR, FCP_TVA_GEN_ECR_CIF) VALUES "
      "(1, 0.55, 0.2, 20, \"1\", \"0\")");
  // The -1 must be read as "see the firm", whose choice is 1. The CPF choice is left NULL in the
  // dossier and takes the firm's 0.
  Rev("UPDATE FC_PARAM SET FCP_TX_N_1 = 0.8, FCP_ABAT_N = \"2\", FCP_LIB_N = \"1\", FCP_ABAT_N_1 = \"3\", FCP_TVA_GEN_ECR = \"-1\"");
  // The three suffixes give the fields ending in N, N_1 and NP1.
  const TParamColonneFC n = LireParamColonneFC(""), n1 = LireParamColonneFC("_1"), np1 = LireParamColonneFC("P1");
  EXPECT_EQ(n.TauxFCP, C(1));
  EXPECT_EQ(n.TauxCIF, C(0.2));
  EXPECT_EQ(n.TauxTVA, C(20));
  EXPECT_EQ(n.CodeAbattement, 2);
  EXPECT_EQ(n.ModeLiberatoire, tmlAutresOrganismes);
  EXPECT_EQ(n1.TauxFCP, C(0.8));
  EXPECT_EQ(n1.CodeAbattement, 3);
  // No mode is stored for this column, and the missing value reads as 0, the Treasury.
  EXPECT_EQ(n1.ModeLiberatoire, tmlTresorPublic);
  // Set neither in the dossier nor at the firm: the rate must come out as 0, not as the marker for
  // an unset amount.
  EXPECT_EQ(np1.TauxFCP, C(0));
  EXPECT_TRUE(TVAGenereeFCP());
  EXPECT_FALSE(TVAGenereeCIF());
}

// The Part's five lines: the previous column paid to the Treasury, the current one to other bodies with its VAT; a
// second generation replaces the first.
TEST_P(FormationContinue, EcritureSelonLeModeLiberatoire) {
  ASSERT_TRUE(Ouvert());
  // The columns are filled by hand, without ChargerAssistantFC, so this test covers the booking
  // alone.
  TColonnesEcritureFC c;
  c.Precedent.A = C(1000);
  c.Precedent.Mode = tmlTresorPublic;
  c.EnCours.A = C(800);
  c.EnCours.V = C(160);
  c.EnCours.Mode = tmlAutresOrganismes;
  c.EnCours.TVA = true;
  TOptionsGenerationFC o;
  o.GenAuto = true;
  // The second pass finds the first entry by its reference and reuses its number; the five lines
  // expected afterwards would be ten if it added a new entry.
  for (int passage = 0; passage < 2; ++passage) {
    std::unique_ptr<TORIGenRetour> r = GenererEcritureFC(c, o);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->Generee);
  }
  // The 800 and its VAT of 160 are debited separately and credited together as 960. The previous
  // column has no VAT line. Labels are read back without the space that ends the generated text.
  EXPECT_EQ(LignesEcriture(), (std::vector<std::string>{"63330000|1000|0|Formation continue 2023 à payer",
                                                        "43860000|0|1000|Formation continue 2023 à payer",
                                                        "63331000|800|0|Formation continue 2024 à payer",
                                                        "44566000|160|0|Formation continue 2024 à payer",
                                                        "40100000|0|960|Formation continue 2024 à payer"}));
  // Only the two credit lines are tracked as amounts to pay, VAT included. Sorting by amount puts
  // 960 before 1000, whatever the order of booking.
  EXPECT_EQ(LignesRequete("SELECT CPT_CODE, CAO_MT, CODE_ORI FROM CENTRAL_ANNEXE_ORI ORDER BY CAO_MT", "DB_D_REVISION"),
            (std::vector<std::string>{Format("40100000|960|%d", static_cast<int>(coFormationContinue)),
                                      Format("43860000|1000|%d", static_cast<int>(coFormationContinue))}));
  // Other bodies with VAT booked but none due, and "Inconnu" on its own accounts; a negative amount still books.
  c.Precedent = TColonneEcritureFC{C(500), C(0), tmlAutresOrganismes, true, true};
  // Values follow the struct's order: A, V, Mode, TVA, Actif. The -200 must stay negative on its
  // usual sides instead of swapping debit and credit.
  c.EnCours = TColonneEcritureFC{C(-200), C(0), tmlInconnu, false, true};
  ASSERT_TRUE(GenererEcritureFC(c, o)->Generee);
  // VAT is switched on for the first column but amounts to 0, so no line on 44566000 appears. The
  // lines of the earlier entry are gone as well.
  EXPECT_EQ(LignesEcriture(), (std::vector<std::string>{"63331000|500|0|Formation continue 2023 à payer",
                                                        "40100000|0|500|Formation continue 2023 à payer",
                                                        "63332000|-200|0|Formation continue 2024 à payer",
                                                        "46800000|0|-200|Formation continue 2024 à payer"}));
}

// The automatic path stops with the check's reason and books nothing; a closed current column books nothing.
TEST_P(FormationContinue, VerificationsDeLaGenerationAutomatique) {
  ASSERT_TRUE(Ouvert());
  TOptionsGenerationFC o;
  o.GenAuto = true;
  TColonnesEcritureFC c;
  std::string message;
  // The date and the journal are set, so the check gets as far as the amounts, both 0.
  EXPECT_FALSE(VerificationPourGenerationAutomatiqueFC(c, message));
  EXPECT_EQ(message, "Il n'y a pas d'écriture à générer !");
  c.EnCours.A = C(300);
  c.EnCours.Actif = false;
  // The check looks at amounts only, so the inactive column with 300 passes; it is the generation
  // that leaves it out, hence Generee false just below.
  EXPECT_TRUE(VerificationPourGenerationAutomatiqueFC(c, message));
  std::unique_ptr<TORIGenRetour> r = GenererEcritureFC(c, o);
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->Generee);
  EXPECT_TRUE(LignesEcriture().empty());
  // Made active again so that the empty journal is the one remaining reason to refuse.
  c.EnCours.Actif = true;
  Revision(D(31, 12, 2024), "");
  r = GenererEcritureFC(c, o);
  // A refusal in automatic mode still returns an object; the list is tested before it is read.
  ASSERT_TRUE(r && r->ListMsgGen);
  EXPECT_FALSE(r->Generee);
  EXPECT_EQ(*r->ListMsgGen,
            std::vector<std::string>{"Le journal de révision n'est pas renseigné : \"Fichier\", \"Dossier\", \"Paramètre\" !"});
  EXPECT_TRUE(LignesEcriture().empty());
}

// A dossier never opened in the window: its stored bases and settings give the same entry as the window's amounts.
TEST_P(FormationContinue, AssistantChargeCommeSaFenetre) {
  ASSERT_TRUE(Ouvert());
  // The current column is paid to other bodies with VAT on the FCP part only; the previous one
  // uses mode 2, at rate 1 and without abatement.
  Rev("UPDATE FC_PARAM SET FCP_TX_N = 1, FCP_CIF_N = 0.2, FCP_TX_TVA_N = 20, FCP_ABAT_N = \"2\", FCP_LIB_N = \"1\", "
      "FCP_TVA_GEN_ECR = \"1\", FCP_TVA_GEN_ECR_CIF = \"0\", FCP_LIB_N_1 = \"2\", FCP_TX_N_1 = 1");
  // The first write creates the row of FORMATION_CONTINUE and the next ones fill other fields of
  // that same row.
  EcrireChampFC("FC_FPC_N", C(200000));
  EcrireChampFC("FC_CIF_N", C(200000));
  EcrireChampFC("FC_PAYER_N", C(400));
  EcrireChampFC("FC_FPC_N_1", C(10000));
  // Loaded without the window, so both columns stay active and no training body is emptied.
  const TEtatAssistantFC e = ChargerAssistantFC(false);
  // 1,000 of FCP plus 400 of CIF, less the 400 already paid.
  EXPECT_EQ(e.ResultatEnCours.ResteAPayeHT, C(1000));
  // 20 % of the 1,000 due for the FCP part; the payment does not reduce it, and the CIF part has
  // its choice at 0.
  EXPECT_EQ(e.ResultatEnCours.TVA, C(200));
  // 1 % of 10,000; with no code stored, the full base counts.
  EXPECT_EQ(e.ResultatPrecedent.ResteAPayeHT, C(100));
  const TColonnesEcritureFC c = ColonnesEcritureFC(e);
  TOptionsGenerationFC o;
  o.GenAuto = true;
  ASSERT_TRUE(GenererEcritureFC(c, o)->Generee);
  // The credit of 1,200 is the remainder of 1,000 plus 200 of VAT. The previous column uses the
  // accounts of "Inconnu", which have no VAT account.
  EXPECT_EQ(LignesEcriture(), (std::vector<std::string>{"63332000|100|0|Formation continue 2023 à payer",
                                                        "46800000|0|100|Formation continue 2023 à payer",
                                                        "63331000|1000|0|Formation continue 2024 à payer",
                                                        "44566000|200|0|Formation continue 2024 à payer",
                                                        "40100000|0|1200|Formation continue 2024 à payer"}));
}

// The settings window's writes: a rate equal to the firm's stores null, another value itself; the default rates
// empty all six; "Oui" for FPC and "Non" for CPF empties the entered VAT of both columns.
TEST_P(FormationContinue, TauxDuDossierEtTVASaisie) {
  ASSERT_TRUE(Ouvert());
  Cab("DELETE FROM FC_PARAM");
  Cab("INSERT INTO FC_PARAM (FCP_TX_N, FCP_TVA_GEN_ECR, FCP_TVA_GEN_ECR_CIF) VALUES (1, '0', '0')");
  // Counts the NULL rates in the single row: "1" means the dossier follows the firm, "0" that it
  // holds its own rate.
  const std::string tx = "SELECT COUNT(*) FROM FC_PARAM WHERE FCP_TX_N IS NULL";
  // The dossier has no rate yet, so the firm's 1 is read.
  EXPECT_EQ(LireParamColonneFC("").TauxFCP, C(1));
  EcrireTauxFC("FCP_TX_N", C(1));
  EXPECT_EQ(LignesRequete(tx, "DB_D_REVISION"), std::vector<std::string>{"1"});
  EcrireTauxFC("FCP_TX_N", C(0.8));
  EXPECT_EQ(LignesRequete(tx, "DB_D_REVISION"), std::vector<std::string>{"0"});
  // The rate comes back as text with a decimal comma.
  EXPECT_EQ(LignesRequete("SELECT FCP_TX_N FROM FC_PARAM", "DB_D_REVISION"), std::vector<std::string>{"0,8"});
  EcrireTauxFC("FCP_TX_N_1", C(2));
  // The suffixes are given previous first, then current. After the reset the current rate is the
  // firm's 1 again, while the previous one, which the firm does not set, reads 0.
  RetablirTauxDefautFC({"_1", ""});
  EXPECT_EQ(LireParamColonneFC("").TauxFCP, C(1));
  EXPECT_EQ(LireParamColonneFC("_1").TauxFCP, C(0));
  EXPECT_EQ(ControlerTauxFC("EditMonnaieTxCIF_EnCours", C(100.5)),
            "Le pourcentage saisie dans la case CIF de l'année en cours est supérieur à 100%");
  // Exactly 100 is allowed and gives no message.
  EXPECT_EQ(ControlerTauxFC("EditMonnaieTxCIF_EnCours", C(100)), "");

  EcrireChampFC("FC_MT_TVA_N", C(150));
  EcrireChampFC("FC_MT_TVA_N_1", C(50));
  EcrireChoixTVAFC(false, 1);
  EcrireChoixTVAFC(true, 1);
  // Both choices are 1, so the entered amounts must survive this call.
  ViderTVASaisieFC({"_1", ""});
  EXPECT_EQ(LireColonneFC("").MtTVA, C(150));
  // Turning off the CPF choice alone is enough: the next call empties the VAT of both columns,
  // although the FPC choice is still on.
  EcrireChoixTVAFC(true, 0);
  EXPECT_TRUE(TVAGenereeFCP());
  EXPECT_FALSE(TVAGenereeCIF());
  ViderTVASaisieFC({"_1", ""});
  EXPECT_FALSE(LireColonneFC("").MtTVA);
  EXPECT_FALSE(LireColonneFC("_1").MtTVA);
  // Written as text and read back as a number through the suffix "P1", which shows that writer and
  // reader agree on the format.
  EcrireCodeFC("FCP_LIB_NP1", 2);
  EXPECT_EQ(LireParamColonneFC("P1").ModeLiberatoire, tmlInconnu);
}

// TEST_P only defines the cases; they need this instantiation to run. The computation test above
// is a plain TEST and does not depend on it.
KEL_INSTANCIER_MAGASINS(FormationContinue);

}  // namespace
}  // namespace kel
