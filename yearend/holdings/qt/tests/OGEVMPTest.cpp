// The securities' generator of the mass generation on a real dossier: the year-end entry generated and the
// latent gains recorded; without revision journal, the refusal in the result and no entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/EcrituresDossier.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Format.h"
#include "yearend/holdings/qt/OGEVMP.h"

namespace kel {
namespace {

// Fixture with one selected security whose stored allowance is 200, on a dossier opened for each
// store. The tests run the generator on it and read back the result object, the entry found by its
// reference and the security's row.
class GenerateurVMP : public TDossierOuvertMagasinTest {
protected:
  GenerateurVMP() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    // Returning here does not stop the test body, so each test checks Ouvert() again and skips.
    if (!Ouvert()) return;
    Messages = test::RepondreAuxQuestions(mrYes);
    Revision("DELETE FROM LIGNE_VMP");
    Revision("DELETE FROM VMP");
    Revision("DELETE FROM VMP_PARAM");
    // One settings row for each value of the chart flag, with the same accounts, so the expected
    // entry does not depend on the dossier's chart.
    for (const char* npc : {"False", "True"})
      Revision(Format("INSERT INTO VMP_PARAM (VP_PROVISION, VP_DOTATION, VP_REPRISE, VP_PRODUIT, VP_CHARGE, VP_UTIL_NPC) VALUES "
                      "(\"590\", \"6866\", \"7866\", \"767\", \"667\", \"%s\")",
                      npc));
    Journal("OD");
    Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
    for (const char* c : {"68660000", "59000000"})
      Compta(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte %s\", FALSE)", c, c));
    // The rows above were inserted by direct SQL, so the shared table objects are refreshed to see
    // them.
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
    // No purchase line is inserted: the 200 of the entry comes from VMP_DOT_REP, positive for an
    // allowance. The 55 is there to be overwritten.
    Revision("INSERT INTO VMP (VMP_CATEG, VMP_LIB, VMP_COURS, VMP_DOT_REP, VMP_PLUS_VALUE_N, VMP_SELECT) VALUES (\"ACTIONS\", "
             "\"Actions\", 8, 200, 55, TRUE)");
  }
  // The dialog replacement is global and must not outlive the test.
  void TearDown() override { KelMessageDlg::DefinirDialogue(nullptr); }
  // Can be called again after SetUp to change the journal alone, as the date and account length
  // are rewritten with the same values; MAJParametres then reloads the settings.
  static void Journal(const std::string& Jnl) {
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 31));
    t.FieldByName("PAR_LONG_CPT").SetAsInteger(8);
    t.FieldByName("PAR_REV_JNL").SetAsString(Jnl);
    t.Post();
    DataModuleBDDCompta().MAJParametres();
  }
  static void Compta(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  static void Revision(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_REVISION", Requete); }
  std::shared_ptr<test::TDialogueReponses> Messages;
};

TEST_P(GenerateurVMP, EcritureGeneree) {
  if (!Ouvert()) GTEST_SKIP();
  TOGEVMP g(false);
  const std::unique_ptr<TORIGenRetour> r = g.Generer();
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(r->Generee);
  EXPECT_TRUE(r->GenerationEcriture);
  const int32_t ecr = ChercherEcritureParReference("ORI_RVMP", false);
  ASSERT_GT(ecr, 0);
  // The roots are filled with zeros to 8 digits: 6866 gives 68660000, debited 200, and 590 gives
  // 59000000, credited 200.
  EXPECT_EQ(LignesRequete(Format("SELECT CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_LIB FROM LIGNE_ECRITURE WHERE ECR_CODE = %d ORDER BY "
                                 "LE_ORDRE",
                                 ecr)),
            (std::vector<std::string>{"68660000|200|0|Dotation de l'exercice - ACTIONS", "59000000|0|200|Dotation de l'exercice - ACTIONS"}));
  // With no shares held there is no latent gain, so 0 replaces the 55.
  EXPECT_EQ(LignesRequete("SELECT VMP_PLUS_VALUE_N FROM VMP", "DB_D_REVISION"), std::vector<std::string>{"0"});
}

TEST_P(GenerateurVMP, SansJournalDeRevision) {
  if (!Ouvert()) GTEST_SKIP();
  Journal("");
  TOGEVMP g(false);
  const std::unique_ptr<TORIGenRetour> r = g.Generer();
  ASSERT_NE(r, nullptr);
  EXPECT_FALSE(r->Generee);
  ASSERT_TRUE(r->ListMsgGen);
  EXPECT_EQ(*r->ListMsgGen,
            std::vector<std::string>{"Le journal de révision n'est pas renseigné : \"Fichier\", \"Dossier\", \"Paramètre\" !"});
  EXPECT_EQ(ChercherEcritureParReference("ORI_RVMP", false), -1);
  // The refusal travels only in ListMsgGen; no dialog may open.
  EXPECT_TRUE(Messages->Messages.empty());
}

KEL_INSTANCIER_MAGASINS(GenerateurVMP);

}  // namespace
}  // namespace kel
