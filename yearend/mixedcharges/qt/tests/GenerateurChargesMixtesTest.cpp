// The mixed charges generator of the mass generation on a real dossier: the entry without any question, and the
// reason in the result when the revision journal is missing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "yearend/mixedcharges/qt/GenerateurChargesMixtes.h"

namespace kel {
namespace {

class GenerateurChargesMixtes : public TDossierOuvertMagasinTest {
protected:
  GenerateurChargesMixtes() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  // Sets all three revision settings at each call, so that the journal is the one thing that
  // differs between the two halves of the test. The assignments have to stand between Edit and
  // Post.
  static void Journal(const char* Jnl) {
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 31));
    p.FieldByName("PAR_LONG_CPT").SetAsInteger(8);
    p.FieldByName("PAR_REV_JNL").SetAsString(Jnl);
    p.Post();
  }
};

TEST_P(GenerateurChargesMixtes, EcritureOuRaison) {
  ASSERT_TRUE(Ouvert());
  // The date is filled by this call too: with both missing, the check names the date and not the
  // journal.
  Journal("");
  TOGETC gen(true);
  std::unique_ptr<TORIGenRetour> r = gen.Generer();
  ASSERT_TRUE(r && r->ListMsgGen);
  EXPECT_EQ(*r->ListMsgGen,
            std::vector<std::string>{"Le journal de révision n'est pas renseigné : \"Fichier\", \"Dossier\", \"Paramètre\" !"});

  Journal("OD");
  KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 5)");
  // The second account is the "108" of TC_PARAM filled with zeros to the eight characters of
  // PAR_LONG_CPT.
  for (const char* c : {"62600000", "10800000"})
    KELBdd::ExecuterSQL("DB_D_COMPTA", Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"%s\", \"Compte\", FALSE)", c));
  // The rows above went in by SQL, past the open tables, which are refreshed to show them.
  KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL(), DataModuleBDDCompta().TableCOMPTE()});
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO TC_PARAM (TCP_CPT_EXP, TCP_TVA_DEDUC) VALUES (\"108\", \"44566\")");
  // Type 0 is quantity by unit price: 2 x 50 gives 100. Rate and forced VAT are both 0, so no line
  // on 44566 is expected.
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO TRANSFERT_CHARGE (TC_CODE, TC_LIB, TC_TYPE_CALCUL, TC_QTE, TC_PU, TC_TX_TVA, "
                                       "TC_MT_TVA_FORCE, TC_CPT_CRE, TC_SELECTION, TC_NP1) VALUES (1, \"LOYER\", 0, 2, 50, 0, 0, "
                                       "\"62600000\", TRUE, FALSE)");
  r = gen.Generer();
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->Generee);
  // The 100 credited to the charge account is balanced by 100 debited to the 108 account. Sorting
  // by LE_CODE makes the order of the lines part of the check.
  EXPECT_EQ(LignesRequete("SELECT L.CPT_CODE, L.LE_DEB_PIV, L.LE_CRE_PIV FROM LIGNE_ECRITURE L INNER JOIN ECRITURE E ON E.ECR_CODE = "
                          "L.ECR_CODE WHERE E.ECR_REF = \"ORI_RCHM\" ORDER BY L.LE_CODE",
                          "DB_D_COMPTA"),
            (std::vector<std::string>{"62600000|0|100", "10800000|100|0"}));
}

KEL_INSTANCIER_MAGASINS(GenerateurChargesMixtes);

}  // namespace
}  // namespace kel
