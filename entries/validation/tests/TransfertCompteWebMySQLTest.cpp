// The transfers of an account's entries and of a single line on an open dossier (Jet files) whose web copy
// "d_d1" is connected on the test run's MariaDB server: each change reaches the copy's rows, found by their
// own codes (the lines by LE_CODE_MDB), and a line of the copy that stands for no moved line stays.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/MajBalance.h"
#include "dossier/web/tests/CopieWebOuverteTest.h"
#include "entries/validation/TransfertCompte.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"

namespace kel {
namespace {

class TOperateurOui : public IDialogueStandard {
public:
  int Executer(const std::string& Message, TMsgDlgType, TMsgDlgButtons Boutons, int) override {
    Messages.push_back(Message);
    return Boutons == mbOKSeul ? mrOk : mrYes;
  }
  std::vector<std::string> Messages;
};

class TransfertWeb : public TCopieWebOuverteTest {
protected:
  TransfertWeb() {
    if (!Ouverte) return;
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Operateur);
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_CF0) VALUES (\"BQ\", \"Banque\", 3, \"601000\")");
    for (const char* compte : {"601000", "602000", "401000"})
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_ACT, CPT_COL, CPT_CATEG, CPT_ANA) VALUES (\"%s\", \"C\", "
                 "\"O\", FALSE, \"G\", \"N\")",
                 compte));
    KELBdd::RafraichirTables({Compta().TableJOURNAL(), Compta().TableCOMPTE()});
    Web("INSERT INTO JOURNAL (JNL_CODE, JNL_CF0) VALUES ('BQ', '601000')");
    Web("INSERT INTO COMPTE (CPT_CODE, CPT_ACT) VALUES ('601000', 'O'), ('602000', 'N'), ('401000', 'O')");
    Web("INSERT INTO RELEVE_BQ (JNL_CPT_CODE) VALUES ('601000')");
    Web("INSERT INTO HISTO_LIGNE_ECRITURE (CPT_CODE) VALUES ('601000')");
  }
  ~TransfertWeb() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    DefinirServicesTransfert({});
  }
  void Web(const std::string& Requete) { ConnexionBrute("d_d1")->Executer(Requete); }

  // An entry of two lines (account against 401000) with its balance movements, in the dossier and in the
  // copy (the copy's lines carry the dossier's codes); the dossier's code of its first line.
  int32_t Ecriture(int32_t Mois, int32_t Jour, const std::string& Compte, double Montant) {
    const int32_t code = KELBdd::ExecuterSQLInsert(
        "DB_D_COMPTA",
        Format("INSERT INTO ECRITURE (ECR_ANNEE, ECR_MOIS, ECR_MON, JNL_CODE, ECR_REF, ECR_EXT) VALUES "
               "(2024, %d, \"E\", \"BQ\", \"R\", FALSE)",
               Mois),
        true);
    Web(Format("INSERT INTO ECRITURE (ECR_ANNEE, ECR_MOIS, JNL_CODE, ECR_CODE_MDB) VALUES (2024, %d, 'BQ', %d)", Mois,
               code));
    int32_t premiere = 0;
    TMajBalance balance;
    for (const auto& [compte, debit, credit] :
         std::vector<std::tuple<std::string, double, double>>{{Compte, Montant, 0}, {"401000", 0, Montant}}) {
      const int32_t le = KELBdd::ExecuterSQLInsert(
          "DB_D_COMPTA",
          Format("INSERT INTO LIGNE_ECRITURE (ECR_CODE, LE_JOUR, LE_ORDRE, CPT_CODE, LE_LIB, LE_DEB_ORG, LE_CRE_ORG, "
                 "LE_DEB_PIV, LE_CRE_PIV, LE_TAUX) VALUES (%d, %d, 0, \"%s\", \"L\", %g, %g, %g, %g, 1)",
                 code, Jour, compte, debit, credit, debit, credit),
          true);
      Web(Format("INSERT INTO LIGNE_ECRITURE (ECR_CODE, LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_CODE_MDB) "
                 "VALUES (%d, %d, '%s', %g, %g, %d)",
                 code, Jour, compte, debit, credit, le));
      if (premiere == 0) premiere = le;
      balance.MAJBalance(compte, Currency::DepuisDouble(debit), Currency::DepuisDouble(credit),
                         EncodeDate(2024, Mois, Jour), true, false, true, false);
    }
    return premiere;
  }

  std::shared_ptr<TOperateurOui> Operateur = std::make_shared<TOperateurOui>();
};

TEST_F(TransfertWeb, CompteTransfereDansLaCopie) {
  const int32_t a = Ecriture(3, 10, "601000", 100);
  const int32_t b = Ecriture(4, 5, "601000", 40);
  // A line of the copy that stands for no line of the dossier.
  Web("INSERT INTO LIGNE_ECRITURE (CPT_CODE, LE_CODE_MDB) VALUES ('601000', 999999)");
  ASSERT_TRUE(TransfererCompte("601000", "602000", ptTout, mnLaisser)) << (Operateur->Messages.empty() ? "" : Operateur->Messages.back());

  EXPECT_EQ(LireWeb(Format("SELECT LE_CODE_MDB, CPT_CODE, LE_CPT_TRF FROM LIGNE_ECRITURE WHERE LE_CODE_MDB IN (%d, %d, "
                           "999999) ORDER BY LE_CODE_MDB",
                           a, b)),
            (std::vector<std::string>{Format("%d|602000|601000", a), Format("%d|602000|601000", b),
                                      "999999|601000|"}));
  // The target active, the origin (which keeps the stray line of the copy only) inactive in both.
  EXPECT_EQ(LireWeb("SELECT CPT_CODE, CPT_ACT FROM COMPTE ORDER BY CPT_CODE"),
            (std::vector<std::string>{"401000|O", "601000|N", "602000|O"}));
  EXPECT_EQ(Lignes("SELECT CPT_ACT FROM COMPTE WHERE CPT_CODE = \"601000\""), std::vector<std::string>{"N"});
  EXPECT_EQ(LireWeb("SELECT JNL_CF0 FROM JOURNAL"), std::vector<std::string>{"602000"});
  EXPECT_EQ(LireWeb("SELECT JNL_CPT_CODE FROM RELEVE_BQ"), std::vector<std::string>{"602000"});
  EXPECT_EQ(LireWeb("SELECT CPT_CODE FROM HISTO_LIGNE_ECRITURE"), std::vector<std::string>{"602000"});

  // The line back to the account it came from: its mark is emptied, in the copy too; the target not analytic,
  // the line's analytic rows go from the copy.
  const std::string codeWeb =
      LireWeb(Format("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE LE_CODE_MDB = %d", b)).front();
  Web("INSERT INTO ANALYTIQUE (LE_CODE) VALUES (" + codeWeb + ")");
  ASSERT_TRUE(TransfererLigneCompte("601000", b));
  EXPECT_EQ(LireWeb(Format("SELECT CPT_CODE, LE_CPT_TRF FROM LIGNE_ECRITURE WHERE LE_CODE_MDB = %d", b)),
            std::vector<std::string>{"601000|"});
  EXPECT_EQ(LireWeb("SELECT COUNT(*) FROM ANALYTIQUE"), std::vector<std::string>{"0"});
  // Moved on to another account: it remembers the one it left.
  ASSERT_TRUE(TransfererLigneCompte("602000", b));
  EXPECT_EQ(LireWeb(Format("SELECT CPT_CODE, LE_CPT_TRF FROM LIGNE_ECRITURE WHERE LE_CODE_MDB = %d", b)),
            std::vector<std::string>{"602000|601000"});
  EXPECT_EQ(LireWeb(Format("SELECT CPT_CODE, LE_CPT_TRF FROM LIGNE_ECRITURE WHERE LE_CODE_MDB = %d", a)),
            std::vector<std::string>{"602000|601000"});
}

// A step of the dossier refused after the copy was written (the notes' table gone): the copy keeps nothing of
// the transfer either.
TEST_F(TransfertWeb, RienDansLaCopieQuandLeDossierRefuse) {
  const int32_t a = Ecriture(3, 10, "601000", 100);
  const std::vector<std::string> copie = LireWeb(
      "SELECT CPT_CODE, LE_CPT_TRF FROM LIGNE_ECRITURE UNION ALL SELECT CPT_CODE, CPT_ACT FROM COMPTE UNION ALL SELECT "
      "CPT_CODE, '' FROM HISTO_LIGNE_ECRITURE UNION ALL SELECT JNL_CPT_CODE, '' FROM RELEVE_BQ UNION ALL SELECT "
      "CPT_CODE, BAL_DEB_N FROM BALANCE");
  Sql("DROP TABLE NOTES_COMPTE");
  EXPECT_ANY_THROW(TransfererCompte("601000", "602000", ptTout, mnDeplacer));
  EXPECT_EQ(LireWeb("SELECT CPT_CODE, LE_CPT_TRF FROM LIGNE_ECRITURE UNION ALL SELECT CPT_CODE, CPT_ACT FROM COMPTE "
                    "UNION ALL SELECT CPT_CODE, '' FROM HISTO_LIGNE_ECRITURE UNION ALL SELECT JNL_CPT_CODE, '' FROM "
                    "RELEVE_BQ UNION ALL SELECT CPT_CODE, BAL_DEB_N FROM BALANCE"),
            copie);
  EXPECT_EQ(Lignes(Format("SELECT CPT_CODE FROM LIGNE_ECRITURE WHERE LE_CODE = %d", a)),
            std::vector<std::string>{"601000"});
}

}  // namespace
}  // namespace kel
