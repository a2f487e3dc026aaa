// The invoices and credit notes generator of the mass generation on a real dossier: the selected lines of one
// nature become its entry without any question; a nature without its parameter row is warned of and still
// generated; nothing to generate returns an empty result.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "yearend/invoices/qt/GenerateurFactureAvoir.h"

namespace kel {
namespace {

// Opens a dossier whose revision closes on 31/12/2024, with one selected line for each of two
// natures. Only "FAR" has its parameter row, so the same test can compare a silent generation with
// one that warns.
class GenerateurFactures : public TDossierOuvertMagasinTest {
protected:
  GenerateurFactures() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    // Questions are answered with mrYes and recorded in Dialogue, so an empty Messages shows that
    // nothing was asked.
    Dialogue = test::RepondreAuxQuestions(mrYes);
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 31));
    // The accounts inserted below have eight characters to match this length.
    p.FieldByName("PAR_LONG_CPT").SetAsInteger(8);
    p.FieldByName("PAR_REV_JNL").SetAsString("OD");
    p.Post();
    // PAR_REV_JNL above names this journal, which the entry is booked in.
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
    for (const char* c : {"60610000", "40810000", "44586000", "40110000"})
      KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte\", FALSE)", c));
    // The rows were inserted by SQL, behind the open tables, which must be reread to see them.
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
    KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO FAC_NATURE_ECRITURE_VERS2 (NE_CODE_NATURE, NE_TAUX_TVA) VALUES (\"FAR\", 20)");
    // Each line carries 100 + 20 = 120, is selected and belongs to the current exercise. Only the
    // nature and the TTC account differ.
    for (const char* n : {"FAR", "SDAF"})
      KELBdd::ExecuterSQL("DB_D_REVISION",
                          Format("INSERT INTO FAC_ECRITURE (EA_CODE_NATURE, FAC_CPT_HT, FAC_CPT_TVA, FAC_CPT_TTC, FAC_MT_HT, FAC_MT_TVA, "
                                 "FAC_MT_TTC, FAC_LIB_ECR, FAC_TRANSFERT, FAC_REV_NP1) VALUES (\"%s\", \"60610000\", \"44586000\", "
                                 "\"%s\", 100, 20, 120, \"Facture\", TRUE, FALSE)",
                                 n, std::string(n) == "FAR" ? "40810000" : "40110000"));
  }
  // The dialogue is set through a static call and would otherwise stay in place for the tests that
  // follow.
  ~GenerateurFactures() override { KelMessageDlg::DefinirDialogue(nullptr); }
  // Gives one "account|debit|credit" string per line of the entry with this reference, in the
  // order of the line codes.
  static std::vector<std::string> Lignes(const std::string& Ref) {
    return LignesRequete("SELECT L.CPT_CODE, L.LE_DEB_PIV, L.LE_CRE_PIV FROM LIGNE_ECRITURE L INNER JOIN ECRITURE E ON "
                         "E.ECR_CODE = L.ECR_CODE WHERE E.ECR_REF = \"" + Ref + "\" ORDER BY L.LE_CODE",
                         "DB_D_COMPTA");
  }
  std::shared_ptr<test::TDialogueReponses> Dialogue;
};

TEST_P(GenerateurFactures, GenereUneNatureSansQuestion) {
  ASSERT_TRUE(Ouvert());
  TOGEFEA gen(true);
  std::unique_ptr<TORIGenRetour> r = gen.Generer("FAR");
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->Generee);
  EXPECT_TRUE(Dialogue->Messages.empty());
  // The HT and VAT amounts go to the debit and the TTC amount to the credit: 100 + 20 = 120, so
  // the entry balances.
  EXPECT_EQ(Lignes("ORI_FAR"), (std::vector<std::string>{"60610000|100|0", "44586000|20|0", "40810000|0|120"}));

  // Without its parameter row: the warning, and the entry all the same.
  r = gen.Generer("SDAF");
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->Generee);
  // The first generation left no message, so the list holds this warning alone.
  EXPECT_EQ(Dialogue->Messages, std::vector<std::string>{"Le paramètre d'appel de la fiche est incorrect !"});
  EXPECT_EQ(Lignes("ORI_SDAF").size(), 3u);

  // Nothing to generate.
  Dialogue->Messages.clear();
  r = gen.Generer("AAR");
  // No line was stored for this nature: the result object still exists, and only Generee tells
  // that no entry was made.
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->Generee);
  EXPECT_TRUE(Lignes("ORI_AAR").empty());
}

KEL_INSTANCIER_MAGASINS(GenerateurFactures);

}  // namespace
}  // namespace kel
