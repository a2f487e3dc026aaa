// The reconciliation print on a real dossier, read back from its PDF: an account with its security, subtotal,
// ledger figures and differences; the latent column hidden on request; only the differences leaving out an
// account that has none; the registered edition and its empty case.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Format.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "yearend/holdings/qt/F_RappComptaVMP.h"
#include "yearend/holdings/qt/IQRVMP.h"

namespace kel {
namespace {

// Each test starts from one security on account 50300000: 10 units bought for 1200 and priced at
// 110, against a ledger debit of 1000. The two sides therefore differ by 200, and the holding is
// worth 100 less than it cost.
class RappComptaVMP : public TDossierOuvertMagasinTest {
protected:
  RappComptaVMP() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    // Nothing is seeded when the dossier did not open; every test repeats this check and skips
    // itself.
    if (!Ouvert()) return;
    Messages = test::RepondreAuxQuestions(mrOk);
    // Emptying the register keeps the expected totals down to the rows inserted below.
    Revision("DELETE FROM LIGNE_VMP");
    Revision("DELETE FROM VMP");
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    // The closing date puts the 2024 movements below in the year being closed.
    t.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 31));
    t.Post();
    DataModuleBDDCompta().MAJParametres();
    Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"BQ\", \"Banque\", 3)");
    Compta("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"50300000\", \"Actions cotees\", FALSE)");
    // The rows above were written by direct SQL, so the module's own tables are refreshed before a
    // report reads them.
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
    Revision("INSERT INTO VMP (VMP_CODE, VMP_CATEG, VMP_LIB, VMP_CPT, VMP_COURS) VALUES (1, \"ACTIONS\", \"Actions\", \"50300000\", 110)");
    Revision("INSERT INTO LIGNE_VMP (VMP_CODE, LGN_VMP_DATE, LGN_VMP_MODE, LGN_VMP_MONTANT, LGN_VMP_QTE) VALUES (1, DATESERIAL(2024, 2, "
             "10), \"A\", 1200, 10)");
    Compta("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (1, \"BQ\", 2024, 2, \"\")");
    Compta("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_LIB, LE_DEB_PIV, LE_CRE_PIV) VALUES (1, 1, 1, "
           "10, \"50300000\", \"Achat\", 1000, 0)");
  }
  // This also runs after a skipped test, so no scripted answer carries over to the next one.
  void TearDown() override { KelMessageDlg::DefinirDialogue(nullptr); }
  static void Compta(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  static void Revision(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_REVISION", Requete); }
  // Exports the report as it currently stands, without calculating it: the caller must have run
  // Calculer first. The process id in the file name keeps test processes running side by side from
  // overwriting each other's PDF.
  static std::string Texte(TFormRappComptaVMP& F) {
    const std::string pdf = (std::filesystem::temp_directory_path() / ("rvmp" + std::to_string(getpid()) + ".pdf")).string();
    ExporterQuickRepPDF(F.Rapport(), pdf);
    std::string texte;
    // Runs of spaces shrink to one, so the expected strings need not depend on the gaps between
    // printed columns.
    for (char c : test::TextePDF(pdf))
      if (!(c == ' ' && !texte.empty() && texte.back() == ' ')) texte += c;
    std::filesystem::remove(pdf);
    return texte;
  }
  // Stays null when the dossier did not open, so read it only after the Ouvert check.
  std::shared_ptr<test::TDialogueReponses> Messages;
};

TEST_P(RappComptaVMP, CompteEtEcarts) {
  if (!Ouvert()) GTEST_SKIP();
  TFormRappComptaVMP f;
  ASSERT_TRUE(f.Calculer());
  std::string t = Texte(f);
  EXPECT_NE(t.find("Edition rapprochement Compta/VMP"), std::string::npos) << t;
  EXPECT_NE(t.find("Exprimé en "), std::string::npos) << t;
  EXPECT_NE(t.find("Compte Intitulé (du compte)"), std::string::npos) << t;
  EXPECT_NE(t.find("Compte n° 50300000 Actions cotees"), std::string::npos) << t;
  // 10 units at 110 make 1100, less the cost of 1200: a latent value of -100.
  EXPECT_NE(t.find("ACTIONS Actions 0,00 1 200,00 0,00 0,00 1 200,00 -100,00"), std::string::npos) << t;
  EXPECT_NE(t.find("Comptabilité 0,00 1 000,00 0,00 0,00 1 000,00"), std::string::npos) << t;
  // The difference is securities minus ledger: 1200 - 1000 = 200. With a single account, the grand
  // total repeats it.
  EXPECT_NE(t.find("Ecart 0,00 200,00 0,00 0,00 200,00"), std::string::npos) << t;
  EXPECT_NE(t.find("Total des écarts 0,00 200,00 0,00 0,00 200,00"), std::string::npos) << t;
  // No new Calculer here: the option must take effect on figures already computed, when the report
  // is laid out.
  f.SansLatente = true;
  t = Texte(f);
  EXPECT_EQ(t.find("-100,00"), std::string::npos) << t;
  EXPECT_EQ(t.find("+/- value latente"), std::string::npos) << t;

  // The ledger now agrees: no account with only the differences.
  Compta("UPDATE LIGNE_ECRITURE SET LE_DEB_PIV = 1200 WHERE LE_CODE = 1");
  f.SeulementEcarts = true;
  // Calculating again picks up the changed posting: 1200 - 1200 leaves no difference, hence false,
  // and the preview then refuses with a message.
  EXPECT_FALSE(f.Calculer());
  EXPECT_FALSE(f.Previsualiser());
  EXPECT_EQ(Messages->Messages.back(), "Aucune donnée à éditer !");
}

// "Ne pas inclure les VMP sans mouvement": a security with nothing to show leaves its line out, not its account's
// footer when the ledger moved the account, nor the ledger's figures from the totals.
TEST_P(RappComptaVMP, SansMouvementGardeLeCompteMouvementeEnComptabilite) {
  if (!Ouvert()) GTEST_SKIP();
  // Account 50800000 gets no COMPTE row, so its heading is checked by number alone.
  Revision("INSERT INTO VMP (VMP_CODE, VMP_CATEG, VMP_LIB, VMP_CPT, VMP_COURS) VALUES (2, \"BONS\", \"Bons\", \"50800000\", 0)");
  Revision("INSERT INTO LIGNE_VMP (VMP_CODE, LGN_VMP_DATE, LGN_VMP_MODE, LGN_VMP_MONTANT, LGN_VMP_QTE) VALUES (2, DATESERIAL(2024, 3, "
           "10), \"A\", 0, 1)");
  Compta("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (2, \"BQ\", 2024, 3, \"\")");
  Compta("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_LIB, LE_DEB_PIV, LE_CRE_PIV) VALUES (2, 2, 1, "
         "10, \"50800000\", \"Achat\", 300, 0)");
  TFormRappComptaVMP f;
  f.SansMouvement = true;
  ASSERT_TRUE(f.Calculer());
  const std::string t = Texte(f);
  EXPECT_NE(t.find("Compte n° 50800000"), std::string::npos) << t;
  EXPECT_EQ(t.find("BONS"), std::string::npos) << t;
  EXPECT_NE(t.find("Comptabilité 0,00 300,00 0,00 0,00 300,00"), std::string::npos) << t;
  // 0 in securities against 300 in the ledger gives -300.
  EXPECT_NE(t.find("Ecart 0,00 -300,00 0,00 0,00 -300,00"), std::string::npos) << t;
  // Ledger total: 1000 + 300. The differences add up likewise: 200 - 300 = -100.
  EXPECT_NE(t.find("Total comptabilité 0,00 1 300,00 0,00 0,00 1 300,00"), std::string::npos) << t;
  EXPECT_NE(t.find("Total des écarts 0,00 -100,00 0,00 0,00 -100,00"), std::string::npos) << t;
}

TEST_P(RappComptaVMP, EditionIntegree) {
  if (!Ouvert()) GTEST_SKIP();
  // Registration comes before the lookup by class name just below.
  EnregistrerEditionsVMP();
  std::unique_ptr<TIntegrationQR> e = CreerClasseIntegrationQR("TIQRVMPCOMPTA");
  ASSERT_NE(e, nullptr);
  e->Preparer();
  e->Executer();
  // The page count is read before Liberer, and the same object then serves a second cycle.
  EXPECT_GT(e->NbPagesEdition(), 0);
  e->Liberer();
  // The security and its ledger posting of 1000 remain; without movement lines the edition still
  // has no page.
  Revision("DELETE FROM LIGNE_VMP");
  e->Preparer();
  e->Executer();
  EXPECT_EQ(e->NbPagesEdition(), 0);
  e->Liberer();
}

KEL_INSTANCIER_MAGASINS(RappComptaVMP);

}  // namespace
}  // namespace kel
