// The VAT reconciliation rows of a dossier (exercise 2024) on each store, with a fixture of firm lines: a start
// line (1) fed by an end line (2) and a various line (4, into 3), an end line whose carry-forward line does not
// exist (6); the rows of a revision date made once, the latest earlier date's various corrections carried into
// empty rows only, no statement without various lines, the change of exercise and its failure.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELLog.h"
#include "revision/ReportANouveauRapprochementTVA.h"

namespace kel {
namespace {

class TMessagesNotes : public IDialogueStandard {
public:
  int Executer(const std::string& Message, TMsgDlgType, TMsgDlgButtons, int) override {
    Messages.push_back(Message);
    return mrOk;
  }
  std::vector<std::string> Messages;
};

class RapprochementTVA : public TDossierOuvertMagasinTest {
protected:
  RapprochementTVA() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Messages);
    // The lines the firm's installation delivers: each source on its side, a start line and the end line
    // carried into it.
    Livrees = LignesRequete("SELECT L.RT_COL_DED AS COTE, L.RT_ASSISTANT AS SOURCE, D.RT_ASSISTANT AS SOURCE_RAN FROM RAPPROCHEMENT_TVA L LEFT JOIN "
                            "RAPPROCHEMENT_TVA D ON D.RT_CODE = L.RT_CODE_RAN WHERE L.RT_DEB_FIN = 'F' ORDER BY L.RT_CODE",
                            "DB_C_REVISION");
    Sql("DELETE FROM RAPPROCHEMENT_TVA", "DB_C_REVISION");
    Sql("DELETE FROM RAPPROCHEMENT_TVA", "DB_D_REVISION");
    for (const char* l : {"1, 'D', NULL", "2, 'F', 1", "3, 'D', NULL", "4, 'R', 3", "6, 'F', 99"})
      Sql(std::string("INSERT INTO RAPPROCHEMENT_TVA (RT_CODE, RT_DEB_FIN, RT_CODE_RAN) VALUES (") + l + ")", "DB_C_REVISION");
  }
  void TearDown() override { KelMessageDlg::DefinirDialogue(nullptr); }
  static void Sql(const std::string& Requete, const std::string& Alias) { KELBdd::ExecuterSQL(Alias, Requete); }
  // The dossier's rows: code, date, and the amounts of columns 1, 2 and 20 (blank when empty).
  static std::vector<std::string> Rangs() {
    return LignesRequete("SELECT RT_CODE, YEAR(RT_DATE_REVISION), MONTH(RT_DATE_REVISION), RT_TX1, RT_TX2, RT_TX20 FROM "
                         "RAPPROCHEMENT_TVA ORDER BY RT_DATE_REVISION, RT_CODE",
                         "DB_D_REVISION");
  }
  std::shared_ptr<TMessagesNotes> Messages = std::make_shared<TMessagesNotes>();
  std::vector<std::string> Livrees;
};

// The file installation's commons (a server's firm is installed apart).
TEST_P(RapprochementTVA, LignesLivrees) {
  if (!Ouvert() || (GetParam() != TMagasin::Jet && GetParam() != TMagasin::SQLite)) GTEST_SKIP();
  EXPECT_EQ(Livrees, (std::vector<std::string>{"C|RFAE|RFAE", "C|RAAE|RAAE", "C|RPCA|RPCA", "C|RCDO|RCDO", "C|RFAR|RFAR",
                                               "C|#A|#A",      "C|#B|#B",      "C|#C|#C",      "C|#D|#D",      "C|#E|#E",
                                               "C|#J|#J",      "D|RFAR|RFAR", "D|RAAR|RAAR", "D|RCCA|RCCA", "D|#F|#F",
                                               "D|#G|#G",      "D|REAP|REAP"}));
}

TEST_P(RapprochementTVA, RangsDUneDateDeRevision) {
  if (!Ouvert()) GTEST_SKIP();
  TReportANouveauRapprochementTVA r("DAZ : Rapprochement de TVA", false);
  // A row already there for the first end line: the lines after it get theirs all the same.
  Sql("INSERT INTO RAPPROCHEMENT_TVA (RT_CODE, RT_DATE_REVISION) VALUES (2, DATESERIAL(2024, 6, 30))", "DB_D_REVISION");
  r.InitialiserRevision(EncodeDate(2024, 6, 30));
  const std::vector<std::string> juin = {"2|2024|6|||", "4|2024|6|||", "6|2024|6|||"};
  EXPECT_EQ(Rangs(), juin);
  r.InitialiserRevision(EncodeDate(2024, 6, 30));
  EXPECT_EQ(Rangs(), juin);
  // The various corrections of June go into the empty rows of September, not into October's that holds one.
  Sql("UPDATE RAPPROCHEMENT_TVA SET RT_TX1 = 100, RT_TX20 = 5 WHERE RT_CODE = 4", "DB_D_REVISION");
  Sql("INSERT INTO RAPPROCHEMENT_TVA (RT_CODE, RT_DATE_REVISION, RT_TX2) VALUES (4, DATESERIAL(2024, 10, 31), 7)",
      "DB_D_REVISION");
  r.InitialiserRevision(EncodeDate(2024, 9, 30));
  EXPECT_EQ(LignesRequete("SELECT RT_TX1, RT_TX20 FROM RAPPROCHEMENT_TVA WHERE RT_CODE = 4 AND MONTH(RT_DATE_REVISION) = 9",
                          "DB_D_REVISION"),
            std::vector<std::string>{"100|5"});
  r.InitialiserRevision(EncodeDate(2024, 10, 31));
  EXPECT_EQ(LignesRequete("SELECT RT_TX1, RT_TX2 FROM RAPPROCHEMENT_TVA WHERE RT_CODE = 4 AND MONTH(RT_DATE_REVISION) = 10",
                          "DB_D_REVISION"),
            std::vector<std::string>{"|7"});
  // Without any various line nothing is carried, and no statement fails.
  Sql("DELETE FROM RAPPROCHEMENT_TVA WHERE RT_DEB_FIN = 'R'", "DB_C_REVISION");
  EXPECT_NO_THROW(r.InitialiserRevision(EncodeDate(2024, 11, 30)));
  EXPECT_EQ(LignesRequete("SELECT RT_CODE FROM RAPPROCHEMENT_TVA WHERE MONTH(RT_DATE_REVISION) = 11 ORDER BY RT_CODE",
                          "DB_D_REVISION"),
            (std::vector<std::string>{"2", "6"}));
}

TEST_P(RapprochementTVA, ChangementDExercice) {
  if (!Ouvert()) GTEST_SKIP();
  TReportANouveauRapprochementTVA r("DAZ : Rapprochement de TVA", false);
  r.InitialiserRevision(EncodeDate(2024, 6, 30));
  r.InitialiserRevision(EncodeDate(2024, 12, 31));
  Sql("UPDATE RAPPROCHEMENT_TVA SET RT_TX1 = 50 WHERE RT_CODE = 2 AND MONTH(RT_DATE_REVISION) = 12", "DB_D_REVISION");
  Sql("UPDATE RAPPROCHEMENT_TVA SET RT_TX2 = 30 WHERE RT_CODE = 4 AND MONTH(RT_DATE_REVISION) = 12", "DB_D_REVISION");
  // A simulation of the next exercise.
  r.InitialiserRevisionNp1(EncodeDate(2025, 3, 31));
  EXPECT_EQ(LignesRequete("SELECT RT_CODE, RT_TX1, RT_TX2 FROM RAPPROCHEMENT_TVA WHERE RT_CODE IN (1, 3) "
                          "ORDER BY RT_CODE",
                          "DB_D_REVISION"),
            (std::vector<std::string>{"1|50|0", "3|0|30"}));
  ASSERT_TRUE(r.Executer());
  // The start rows take all twenty amounts of their end and various rows.
  EXPECT_EQ(Rangs(), (std::vector<std::string>{"1|2024|12|50|0|0", "2|2024|12|50||", "3|2024|12|0|30|0", "4|2024|12|0|30|0",
                                               "6|2024|12|||", "2|2025|12|||", "4|2025|12|||", "6|2025|12|||"}));
  EXPECT_TRUE(Messages->Messages.empty());
}

TEST_P(RapprochementTVA, EchecDuReportSignale) {
  if (!Ouvert()) GTEST_SKIP();
  const std::string dossier = Chemin("rapport");
  std::filesystem::create_directories(dossier);
  ASSERT_TRUE(KELLog::CreerFichierLog(dossier, "rapport.rpt", true));
  Sql("DROP TABLE RAPPROCHEMENT_TVA", "DB_C_REVISION");
  TReportANouveauRapprochementTVA r("DAZ : Rapprochement de TVA", false);
  EXPECT_FALSE(r.Executer());
  EXPECT_EQ(Messages->Messages, std::vector<std::string>{"Erreur lors du report à nouveau de l'DAZ Rapprochement TVA !"});
  std::ifstream f(dossier + "/rapport.rpt", std::ios::binary);
  std::stringstream contenu;
  contenu << f.rdbuf();
  EXPECT_NE(contenu.str().find("Rapprochement TVA "), std::string::npos) << contenu.str();
  KELLog::Finaliser();
}

KEL_INSTANCIER_MAGASINS(RapprochementTVA);

}  // namespace
}  // namespace kel
