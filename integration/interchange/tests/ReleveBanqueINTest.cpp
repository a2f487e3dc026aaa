// A bank statement transferred as an interchange file "IN" (the entries kind's lines written by the entry
// generator instead of posted), then that file read back by the accounting importer into the dossier: the same
// entries, each balanced by its bank line, and nothing posted before the import.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "accounting/bank/ExportKELBanque.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Format.h"
#include "integration/interchange/U_ImportationCompta.h"
#include "integration/interchange/U_IntErreurs.h"
#include "integration/interchange/tests/ImportationTestOutils.h"

namespace kel {
namespace {

// Each test starts from one statement of two lines in KEL_BANQUE and KEL_BANQUE_LIGNE, with the
// journal and accounts those lines need already in the dossier.
class ReleveBanqueIN : public TDossierOuvertTest {
protected:
  ReleveBanqueIN() {
    Parametre("PAR_LONG_CPT", 6);
    // Both tables are emptied first, so statement 1 holds exactly the two lines inserted below.
    Sql("DELETE FROM KEL_BANQUE", "DB_C_COMPTA");
    Sql("DELETE FROM KEL_BANQUE_LIGNE");
    // The journal names 512000 as its JNL_CF0 account, and the same code comes back on every
    // balancing line the test expects.
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_TYPE, JNL_NATURE, JNL_CF0, JNL_MON, JNL_LIB_CONTR) VALUES (\"BQ\", "
        "\"Banque\", \"P\", 3, \"512000\", \"E\", \"\")");
    for (const char* c : {"627000", "706000", "512000"})
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_INTRA_COMM, CPT_INTERDIT_SAISIE, CPT_LETTRABLE) VALUES "
                 "(\"%s\", \"Compte %s\", FALSE, FALSE, FALSE, \"N\")",
                 c, c));
    // The rows above were written by plain SQL, so the dossier's own table objects are refreshed
    // before anything looks up an account or journal through them.
    KELBdd::RafraichirTables({Compta().TableCOMPTE(), Compta().TableJOURNAL()});
    // KEL_TRANSFERT starts at 0, the zero date that reads back as 30/12/1899; the test relies on
    // it to see that the transfer changed it.
    Sql("INSERT INTO KEL_BANQUE (KEL_CODE, CAB_CODE, DOS_CODE, KEL_BQCPT, KEL_JNL, KEL_CPT, KEL_PERD, KEL_PERF, KEL_CONTENU, "
        "KEL_AVANC, KEL_TRANSFERT) VALUES (1, \"1\", \"D1\", \"00012345678\", \"BQ\", \"512000\", DATESERIAL(2024, 3, 1), "
        "DATESERIAL(2024, 3, 31), \"memo\", 100, 0)",
        "DB_C_COMPTA");
    // The two amounts after "O" are debit then credit: 10 debit on 627000, then 25 credit on
    // 706000, so both directions of the bank line are covered.
    const char* lignes[] = {"(1, 0, 0, DATESERIAL(2024, 3, 5), \"627000\", \"Frais\", \"P1\", \"O\", 10, 0, \"V\", \"\", 0, \"\")",
                            "(1, 1, 0, DATESERIAL(2024, 3, 6), \"706000\", \"Vente\", \"P2\", \"O\", 0, 25, \"V\", \"\", 0, \"\")"};
    for (const char* l : lignes)
      Sql(std::string("INSERT INTO KEL_BANQUE_LIGNE (KEL_CODE, KEL_LI_LOT, KEL_LI_ORDRE, KEL_LI_DATM, KEL_LI_CPT, KEL_LI_LIBM, "
                      "KEL_LI_PIEM, KEL_LI_NATM, KEL_LI_DEBM, KEL_LI_CREM, KEL_LI_REGL, KEL_LI_NOTE, LE_CODE, KEL_LI_GED) VALUES ") +
          l);
  }
  // Sorting by entry and then by line makes the whole list comparable in one go; it is empty when
  // nothing has been posted.
  static std::vector<std::string> Ecritures() {
    return Lignes("SELECT ECRITURE.JNL_CODE, LIGNE_ECRITURE.LE_JOUR, LIGNE_ECRITURE.CPT_CODE, LIGNE_ECRITURE.LE_LIB, "
                  "LIGNE_ECRITURE.LE_PIECE, LIGNE_ECRITURE.LE_DEB_ORG, LIGNE_ECRITURE.LE_CRE_ORG FROM ECRITURE INNER JOIN "
                  "LIGNE_ECRITURE ON ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE ORDER BY ECRITURE.ECR_CODE, LIGNE_ECRITURE.LE_CODE");
  }
};

TEST_F(ReleveBanqueIN, FichierINRelisParLImport) {
  const std::string fichier = Chemin("in/1D1in");
  // The "in" folder is created beforehand, as the path given to the export lies one level below
  // the dossier's own.
  std::filesystem::create_directories(std::filesystem::path(fichier).parent_path());
  TExportKELBanque e;
  e.ListeRB = {1};
  e.FormatExp = feIN;
  e.Fichier = fichier;
  e.Silencieux = true;
  ASSERT_TRUE(e.Executer());
  ASSERT_TRUE(std::filesystem::exists(fichier));
  EXPECT_TRUE(Ecritures().empty());  // written to the file, not posted
  // Any value other than the zero date means the statement was marked as transferred, although its
  // entries so far exist only in the file.
  EXPECT_NE(Lignes("SELECT KEL_TRANSFERT FROM KEL_BANQUE WHERE KEL_CODE = 1", "DB_C_COMPTA")[0], "30/12/1899");

  TListeErreurs erreurs;
  TImportationComptaVelta imp;
  imp.SetFichier(fichier);
  imp.SetErreurs(&erreurs);
  imp.Executer();
  // A failure prints the collected error texts, which tell more than the missing entries would.
  EXPECT_FALSE(ListeContient(erreurs, "Import interrompu")) << TexteListe(erreurs);
  // LE_JOUR holds the day alone, so 5 March gives 5. Each bank line mirrors its statement line:
  // the 10 debit on 627000 becomes 10 credit on 512000, and the 25 credit on 706000 becomes 25
  // debit.
  EXPECT_EQ(Ecritures(), (std::vector<std::string>{"BQ|5|627000|Frais|P1|10|0", "BQ|5|512000|Frais|P1|0|10",
                                                   "BQ|6|706000|Vente|P2|0|25", "BQ|6|512000|Vente|P2|25|0"}));
}

}  // namespace
}  // namespace kel
