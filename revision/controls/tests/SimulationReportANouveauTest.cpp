// The simulated opening entry and reversals of N+1 posted through the real entry engine on each store, read back
// from the entry tables: the opening lines and the result on the first "120" account or on a created one, nothing
// for a zero balance, one reversal per situation journal leaving out lines converted, entries not flagged, dated
// after the end of N or outside situation journals, and a refused entry leaving no simulation behind.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "revision/controls/SimulationReportANouveau.h"

namespace kel {
namespace {

using V = std::vector<std::string>;

// Stands in for the message box: it keeps the text and answers mrOk, which lets a test check that
// a posting ran without any question or error shown.
class TMessagesSimulation : public IDialogueStandard {
public:
  int Executer(const std::string& Message, TMsgDlgType, TMsgDlgButtons, int) override {
    Messages.push_back(Message);
    return mrOk;
  }
  std::vector<std::string> Messages;
};

class SimulationReportANouveau : public TDossierOuvertMagasinTest {
protected:
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    KelMessageDlg::DefinirDialogue(Reponses);
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    for (const char* t : {"JOURNAL", "ECRITURE", "LIGNE_ECRITURE", "COMPTE", "BALANCE", "ANALYTIQUE"}) Sql(std::string("DELETE FROM ") + t);
    // OD and OS have nature 5 and count as situation journals; VT, of nature 2, is there to be
    // left out of the reversals.
    for (const char* j : {"\"OD\", \"Situation\", 5", "\"OS\", \"Situation bis\", 5", "\"VT\", \"Ventes\", 2"})
      Sql(std::string("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (") + j + ")");
    // The chart deliberately has no account starting with "120" or "129" and no 999999: the tests
    // rely on the first gap to have a result account created and on the last to make the engine
    // refuse an entry.
    for (const char* c : {"101000", "401000", "411000", "486000", "512000", "606000", "706000"})
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_CATEG, CPT_LIB, CPT_COL) VALUES (\"%s\", \"G\", \"Compte %s\", FALSE)", c, c));
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
    Parametre("PAR_REV_JNL", Variant(std::string("OD")));
    // The account length of 6 is what turns "120" into 120000 when the result account is created.
    Parametre("PAR_LONG_CPT", Variant(int32_t{6}));
  }
  void TearDown() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    TDossierOuvertMagasinTest::TearDown();
  }
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  static void Parametre(const std::string& Champ, const Variant& Valeur) {
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName(Champ).SetValue(Valeur);
    t.Post();
    DataModuleBDDCompta().MAJParametres();
  }
  static void Balance(const char* Compte, int Debit, int Credit) {
    Sql(Format("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, BAL_DEB_N, BAL_CRE_N) VALUES (\"%s\", \"G\", %d, %d)", Compte, Debit, Credit));
  }
  // Convertie has a default, so a test writes three values for an ordinary line and adds a fourth
  // only for a converted one.
  struct TLigne {
    const char* Compte;
    int Debit, Credit;
    bool Convertie = false;
  };
  // Writes the entry straight into the tables without the entry engine, so it can hold what the
  // engine would refuse, such as an unknown account. The texts carry the entry's code and the
  // line's rank: entry 1 gives piece P1, invoice F1 and labels "Lib 1", "Lib 2", which makes a
  // reversed line traceable to its source.
  static void Ecriture(int Code, const char* Jnl, int Annee, int Mois, bool Extourner, const std::vector<TLigne>& Lignes) {
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON, ECR_EXT, ECR_REF, ECR_COL_BLOQUE) "
               "VALUES (%d, \"%s\", %d, %d, \"E\", %s, \"\", \"\")",
               Code, Jnl, Annee, Mois, Extourner ? "TRUE" : "FALSE"));
    int ordre = 0;
    for (const TLigne& l : Lignes) {
      ++ordre;
      Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_PIECE, LE_FACTURE, LE_LIB, "
                 "LE_DEB_ORG, LE_CRE_ORG, LE_CONV, TVA_CODE, LE_TAUX) VALUES (%d, %d, %d, 30, \"%s\", \"P%d\", \"F%d\", \"Lib %d\", "
                 "%d, %d, %s, \"T1\", 1)",
                 Code * 10 + ordre, Code, ordre, l.Compte, Code, Code, ordre, l.Debit, l.Credit, l.Convertie ? "TRUE" : "FALSE"));
    }
  }
  // Reads header and lines together for one reference. The order is by journal then account, so a
  // journal with two lines on the same account would come back in no fixed order.
  static V Simulation(const char* Reference) {
    return LignesRequete(Format("SELECT JNL_CODE, ECR_ANNEE, ECR_MOIS, LE_JOUR, ECR_MON, CPT_CODE, LE_LIB, LE_DEB_ORG, LE_CRE_ORG, "
                                "LE_REGL, LE_PIECE FROM ECRITURE INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = "
                                "LIGNE_ECRITURE.ECR_CODE WHERE ECR_REF = \"%s\" ORDER BY JNL_CODE, CPT_CODE",
                                Reference),
                         "DB_D_COMPTA");
  }
  std::shared_ptr<TMessagesSimulation> Reponses = std::make_shared<TMessagesSimulation>();
};

TEST_P(SimulationReportANouveau, EcritureDANouveauEtResultat) {
  // Nothing to carry over: no entry at all.
  Balance("512000", 0, 0);
  // A zero balance is not a failure: the call returns true and writes nothing.
  EXPECT_TRUE(SimulerReportANouveau());
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM ECRITURE", "DB_D_COMPTA"), V{"0"});

  // A profit of 1 000, no "120" account in the chart: "120" padded, created.
  Sql("DELETE FROM BALANCE");
  // Charges of 2000 against products of 3000 give the profit of 1000. The balance sheet accounts
  // lack the same 1000 on the credit side, 1500 against 500, so the result line is what balances
  // the entry.
  Balance("101000", 0, 500);
  Balance("512000", 1500, 0);
  Balance("606000", 2000, 0);
  Balance("706000", 0, 3000);
  ASSERT_TRUE(SimulerReportANouveau());
  // The charge and product accounts are not carried over themselves; they appear only through the
  // result on 120000.
  EXPECT_EQ(Simulation("SIMU_REP"), (V{"OD|2025|1|1|E|101000|Simulation de report à nouveau|0|500|R|",
                                       "OD|2025|1|1|E|120000|Simulation résultat exercice|0|1000|R|",
                                       "OD|2025|1|1|E|512000|Simulation de report à nouveau|1500|0|R|"}));
  EXPECT_EQ(LignesRequete("SELECT CPT_CATEG, CPT_LIB FROM COMPTE WHERE CPT_CODE = \"120000\"", "DB_D_COMPTA"),
            V{"G|Résultat exercice"});
  EXPECT_TRUE(Reponses->Messages.empty());

  // A loss goes to the first "129" account the chart holds.
  Sql("DELETE FROM LIGNE_ECRITURE");
  Sql("DELETE FROM ECRITURE");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_CATEG, CPT_LIB, CPT_COL) VALUES (\"129100\", \"G\", \"Perte\", FALSE)");
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableCOMPTE()});
  // Products fall to 1000 against charges of 2000, a loss of 1000. Capital goes up to 2500 in the
  // next statement so that the entry still balances: 1500 and 1000 debit against 2500 credit. The
  // 120000 created earlier is still in the chart, yet the loss must not go there.
  Sql("UPDATE BALANCE SET BAL_CRE_N = 1000 WHERE CPT_CODE = \"706000\"");
  Sql("UPDATE BALANCE SET BAL_CRE_N = 2500 WHERE CPT_CODE = \"101000\"");
  ASSERT_TRUE(SimulerReportANouveau());
  EXPECT_EQ(Simulation("SIMU_REP"), (V{"OD|2025|1|1|E|101000|Simulation de report à nouveau|0|2500|R|",
                                       "OD|2025|1|1|E|129100|Simulation résultat exercice|1000|0|R|",
                                       "OD|2025|1|1|E|512000|Simulation de report à nouveau|1500|0|R|"}));
}

TEST_P(SimulationReportANouveau, UneExtourneParJournalDeSituation) {
  // The last two lines are marked as converted. Their amount of 7 differs from the 100, so it
  // would be visible in the expected lines if they were reversed.
  Ecriture(1, "OD", 2024, 6, true, {{"606000", 100, 0}, {"401000", 0, 100}, {"606000", 7, 0, true}, {"401000", 0, 7, true}});
  // December 2024 is the last month of N and is still reversed, whereas entry 4, a month later, is
  // not.
  Ecriture(2, "OS", 2024, 12, true, {{"486000", 50, 0}, {"606000", 0, 50}});
  Ecriture(3, "OD", 2024, 9, false, {{"606000", 30, 0}, {"401000", 0, 30}});   // not flagged
  Ecriture(4, "OD", 2025, 1, true, {{"606000", 40, 0}, {"401000", 0, 40}});    // after the end of N
  Ecriture(5, "VT", 2024, 6, true, {{"411000", 60, 0}, {"706000", 0, 60}});    // not a situation journal
  ASSERT_TRUE(SimulerExtournes(true));
  // Debit and credit change sides, the label gains "Ext." and the piece is kept: the 100 debited
  // to 606000 in June comes back as 100 credited on 1 January 2025.
  EXPECT_EQ(Simulation("SIMU_EXT"), (V{"OD|2025|1|1|E|401000|Ext.Lib 2|100|0|R|P1", "OD|2025|1|1|E|606000|Ext.Lib 1|0|100|R|P1",
                                       "OS|2025|1|1|E|486000|Ext.Lib 1|0|50|R|P2", "OS|2025|1|1|E|606000|Ext.Lib 2|50|0|R|P2"}));
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM ECRITURE WHERE ECR_REF = \"SIMU_EXT\"", "DB_D_COMPTA"), V{"2"});
  // A single distinct row shows that both reversed lines kept the VAT code and invoice number of
  // their source.
  EXPECT_EQ(LignesRequete("SELECT DISTINCT TVA_CODE, LE_FACTURE FROM LIGNE_ECRITURE INNER JOIN ECRITURE ON ECRITURE.ECR_CODE = "
                          "LIGNE_ECRITURE.ECR_CODE WHERE ECR_REF = \"SIMU_EXT\" AND JNL_CODE = \"OD\"",
                          "DB_D_COMPTA"),
            V{"T1|F1"});
  // Without simulation, the reference of the change of exercise.
  ASSERT_TRUE(SimulerExtournes(false));
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM ECRITURE WHERE ECR_REF = \"CRAN_EXT\"", "DB_D_COMPTA"), V{"2"});
}

// The second journal's reversal fails in the engine (an account it does not know): the first one, already
// stored, goes too.
TEST_P(SimulationReportANouveau, ExtourneRefuseeNeLaisseRienDeLaSimulation) {
  Ecriture(1, "OD", 2024, 6, true, {{"606000", 100, 0}, {"401000", 0, 100}});
  // OS is the second journal, so its unknown account stops the work when the reversal for OD has
  // already been written.
  Ecriture(2, "OS", 2024, 12, true, {{"486000", 50, 0}, {"999999", 0, 50}});
  try {
    SimulerExtournes(true);
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "Compte \"999999\" non trouvé !");
  }
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM ECRITURE WHERE ECR_REF = \"SIMU_EXT\"", "DB_D_COMPTA"), V{"0"});
  // The four lines left are those of the two source entries, which the clean-up must not touch.
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM LIGNE_ECRITURE", "DB_D_COMPTA"), V{"4"});
}

KEL_INSTANCIER_MAGASINS(SimulationReportANouveau);

}  // namespace
}  // namespace kel
