// The entry forms' writes that reach the dossier's web copy "d_d1" on the test run's MariaDB server: a journal
// posted in its master, a label change, a deleted journal. Texts reach the copy as they were typed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/web/tests/CopieWebOuverteTest.h"
#include "entries/forms/Journaux.h"
#include "entries/forms/ModifLibelle.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/tests/OutilsEditionsQt.h"

namespace kel {
namespace {

// Gives each test an open web copy, dialogs answered with mrYes, and helpers to write straight to
// the copy or position the dossier's journal table.
class FormulairesWeb : public TCopieWebOuverteTest {
protected:
  // When the copy could not be opened, the message hooks are left untouched.
  FormulairesWeb() {
    if (!Ouverte) return;
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Operateur);
  }
  // The dialog handler is shared by the whole process, so it is cleared here; otherwise this
  // operator would go on answering in later tests.
  ~FormulairesWeb() override { KelMessageDlg::DefinirDialogue(nullptr); }
  void Web(const std::string& Requete) { ConnexionBrute("d_d1")->Executer(Requete); }
  // Sql writes behind the table object's back, so the table is refreshed before the search. The
  // reference returned is the one shared JOURNAL table: each call moves its current row. An
  // unknown code fails the test but still returns the table.
  static TKELTable& Journal(const std::string& Code) {
    TKELTable& j = *Compta().TableJOURNAL();
    KELBdd::RafraichirTables({&j});
    EXPECT_TRUE(j.Locate("JNL_CODE", {Variant(Code)}, {})) << Code;
    return j;
  }

  std::shared_ptr<test::TOperateurReponses> Operateur = std::make_shared<test::TOperateurReponses>(mrYes);
};

TEST_F(FormulairesWeb, JournalCopieLibelleModifieJournalSupprime) {
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TVA, JNL_CPT_TVA) VALUES (\"AC\", \"L'achat \\ \"\"n°1\"\"\", "
      "1, 5.5, \"445660\")");
  CopierJournalWeb(Journal("AC"));
  EXPECT_EQ(LireWeb("SELECT JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TVA, JNL_CPT_TVA FROM JOURNAL"),
            std::vector<std::string>{"AC|L'achat \\ \"n°1\"|1|5.5|445660"});
  // The label must arrive as plain text. The single row expected below also shows that a second
  // copy of "AC" updates its row instead of adding one.
  Sql("UPDATE JOURNAL SET JNL_LIB = \"A'; DROP TABLE JOURNAL; --\", JNL_NATURE = 2 WHERE JNL_CODE = \"AC\"");
  CopierJournalWeb(Journal("AC"));
  EXPECT_EQ(LireWeb("SELECT JNL_CODE, JNL_LIB, JNL_NATURE FROM JOURNAL"),
            std::vector<std::string>{"AC|A'; DROP TABLE JOURNAL; --|2"});

  // Lines of the copy carry the dossier's codes.
  const int32_t ecr = KELBdd::ExecuterSQLInsert(
      "DB_D_COMPTA", "INSERT INTO ECRITURE (ECR_ANNEE, ECR_MOIS, ECR_MON, JNL_CODE, ECR_EXT) VALUES (2024, 3, \"E\", \"AC\", FALSE)",
      true);
  std::vector<int32_t> lignes;
  for (const char* compte : {"601000", "401000"})
    lignes.push_back(KELBdd::ExecuterSQLInsert(
        "DB_D_COMPTA",
        Format("INSERT INTO LIGNE_ECRITURE (ECR_CODE, LE_JOUR, LE_ORDRE, CPT_CODE, LE_LIB) VALUES (%d, 4, 0, \"%s\", \"L\")",
               ecr, compte),
        true));
  Web(Format("INSERT INTO ECRITURE (ECR_ANNEE, ECR_MOIS, JNL_CODE, ECR_CODE_MDB) VALUES (2024, 3, 'AC', %d)", ecr));
  // The copy numbers its entries itself and keeps the dossier's code in ECR_CODE_MDB. Its lines
  // hang on its own number, hence this read back.
  const std::string ecrWeb = LireWeb(Format("SELECT ECR_CODE FROM ECRITURE WHERE ECR_CODE_MDB = %d", ecr)).at(0);
  for (int32_t le : lignes)
    Web(Format("INSERT INTO LIGNE_ECRITURE (ECR_CODE, LE_LIB, LE_CODE_MDB) VALUES (%s, 'L', %d)", ecrWeb, le));
  // A control row whose LE_CODE_MDB matches neither line above: its label must stay "L" through
  // both changes.
  Web("INSERT INTO LIGNE_ECRITURE (ECR_CODE, LE_LIB, LE_CODE_MDB) VALUES (0, 'L', 999999)");

  EXPECT_EQ(ModifierLibelleLignes({lignes[1]}, "D'abord \\ un", false, false), 1);
  EXPECT_EQ(LireWeb("SELECT LE_CODE_MDB, LE_LIB FROM LIGNE_ECRITURE ORDER BY LE_CODE_MDB"),
            (std::vector<std::string>{Format("%d|L", lignes[0]), Format("%d|D'abord \\ un", lignes[1]), "999999|L"}));
  // With the third argument true, naming one line relabels both lines of the entry. The result is
  // still 1, so it does not count the lines changed.
  EXPECT_EQ(ModifierLibelleLignes({lignes[0]}, "Toute l'écriture", true, false), 1);
  EXPECT_EQ(LireWeb("SELECT LE_CODE_MDB, LE_LIB FROM LIGNE_ECRITURE ORDER BY LE_CODE_MDB"),
            (std::vector<std::string>{Format("%d|Toute l'écriture", lignes[0]), Format("%d|Toute l'écriture", lignes[1]),
                                      "999999|L"}));

  // A journal that no entry of either side uses goes from the copy with the dossier's row.
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"VI\", \"Vide\", 4)");
  CopierJournalWeb(Journal("VI"));
  // Without this check, the last expectation would also pass if "VI" had never reached the copy.
  ASSERT_EQ(LireWeb("SELECT COUNT(*) FROM JOURNAL").at(0), "2");
  // The second callback deletes the table's current row, so it relies on Journal("VI") having
  // positioned the shared table first.
  EXPECT_TRUE(SupprimerJournal(Journal("VI"), "VI", [](const auto&) { return std::string(); }, [] {
    Compta().TableJOURNAL()->Delete();
    return true;
  }));
  EXPECT_EQ(LireWeb("SELECT JNL_CODE FROM JOURNAL"), std::vector<std::string>{"AC"});
}

}  // namespace
}  // namespace kel
