// Write blocks of the MySQL engine against a real server: batches of 300 sent while buffering and the rest
// at the end, the 4 MiB cut, a failing batch (what was applied, what stays, what is reported), statements
// still buffered at close and at destruction, and auto-increment values refused inside a block.
#include "data/engines/tests/MySQLBaseTest.h"
#include "foundation/Conversions.h"

namespace kel {
namespace {

class TBlocMySQLTest : public TBaseMySQLTest {
protected:
  void SetUp() override {
    TBaseMySQLTest::SetUp();
    if (HasFatalFailure()) return;
    CreerTables();
  }
  void Inserer(TJeuMySQL& Compte, int Numero) {
    Moteur->ExecuterSQL(Compte, Format("INSERT INTO COMPTE (CPT_CODE) VALUES ('C%d')", Numero), false, false, false,
                        false);
  }
  std::string NbComptes() { return Valeur("SELECT COUNT(*) FROM COMPTE"); }
};

TEST_F(TBlocMySQLTest, LotsDe300PuisLeReste) {
  TJeuMySQL compte("COMPTE");
  Moteur->DebutBlocTransactionnel();
  for (int i = 1; i <= 650; ++i) {
    Inserer(compte, i);
    if (i == 299) {
      EXPECT_EQ(NbComptes(), "0");
    }
    if (i == 300 || i == 600) {
      EXPECT_EQ(Moteur->NbTransactionsEnAttente(), 0u);
      EXPECT_EQ(NbComptes(), std::to_string(i));
    }
  }
  EXPECT_EQ(Moteur->NbTransactionsEnAttente(), 50u);
  EXPECT_EQ(NbComptes(), "600");
  Moteur->FinBlocTransactionnel();
  EXPECT_FALSE(Moteur->BlocTransactionnelActif());
  EXPECT_EQ(NbComptes(), "650");
  // EnvoyerRequete is buffered too, adapted first.
  Moteur->DebutBlocTransactionnel();
  Moteur->EnvoyerRequete("DELETE * FROM [COMPTE] WHERE CPT_CODE LIKE \"C1*\"");
  EXPECT_EQ(NbComptes(), "650");
  Moteur->FinBlocTransactionnel();
  EXPECT_EQ(NbComptes(), std::to_string(650 - 111));  // C1, C10-C19, C100-C199
}

// A request never exceeds 4,194,304 characters: three statements of 2 MiB go as two requests on a server
// that refuses requests over 5 MiB.
TEST_F(TBlocMySQLTest, LotsCoupesA4Mio) {
  Brute->Executer("SET GLOBAL max_allowed_packet = 5242880");
  Moteur->FermerConnexion();
  TJeuMySQL compte("COMPTE");
  Moteur->DebutBlocTransactionnel();
  const std::string grand(2 * 1024 * 1024, 'x');
  for (int i = 1; i <= 3; ++i) {
    Moteur->ExecuterSQL(compte, Format("INSERT INTO COMPTE (CPT_CODE, CPT_NOTE) VALUES ('G%d', '%s')", i, grand),
                        false, false, false, false);
  }
  EXPECT_NO_THROW(Moteur->FinBlocTransactionnel());
  Brute->Executer("SET GLOBAL max_allowed_packet = 16777216");
  EXPECT_EQ(Valeur("SELECT COUNT(*), SUM(LENGTH(CPT_NOTE)) FROM COMPTE"), "3|" + std::to_string(3 * grand.size()));
}

// Mended: a batch that fails ends the block: the statements before the failing one stay applied, those
// after it are dropped with a report line (sent later, in another block, they would apply without what
// they followed, a cascade's parent delete after its dependants failed), and the end raises.
TEST_F(TBlocMySQLTest, LotEnEchec) {
  TJeuMySQL compte("COMPTE");
  Moteur->DebutBlocTransactionnel();
  Inserer(compte, 1);
  Moteur->ExecuterSQL(compte, "INSERT INTO COMPTE (INCONNUE) VALUES (1)", false, false, false, false);
  Inserer(compte, 3);
  Inserer(compte, 4);
  EXPECT_THROW(Moteur->FinBlocTransactionnel(), EMySQLError);
  EXPECT_FALSE(Moteur->BlocTransactionnelActif());
  EXPECT_EQ(Lire("SELECT CPT_CODE FROM COMPTE"), (std::vector<std::string>{"C1"}));
  EXPECT_EQ(Moteur->NbTransactionsEnAttente(), 0u);
  // Nothing of the failed block goes with the next one.
  Moteur->DebutBlocTransactionnel();
  Inserer(compte, 5);
  Moteur->FinBlocTransactionnel();
  EXPECT_EQ(Lire("SELECT CPT_CODE FROM COMPTE ORDER BY CPT_CODE"), (std::vector<std::string>{"C1", "C5"}));
  EXPECT_NO_THROW(Moteur->FermerConnexion());
}

// A full batch sent in the middle of the block fails: the caller gets the error at once, and the end of the
// block sends nothing more and raises even when the caller went on writing.
TEST_F(TBlocMySQLTest, LotPleinEnEchecAuMilieuDuBloc) {
  TJeuMySQL compte("COMPTE");
  Moteur->DebutBlocTransactionnel();
  Moteur->ExecuterSQL(compte, "INSERT INTO COMPTE (INCONNUE) VALUES (1)", false, false, false, false);
  bool refuse = false;
  for (int i = 1; i < static_cast<int>(TKELTamponBloc::MaxInstructions) && !refuse; ++i) {
    try {
      Inserer(compte, i);
    } catch (const EMySQLError&) {
      refuse = true;
    }
  }
  ASSERT_TRUE(refuse);
  // The 299 statements after the refused one are dropped, and so is the one written after the error.
  Inserer(compte, 1000);
  try {
    Moteur->FinBlocTransactionnel();
    ADD_FAILURE();
  } catch (const TKELDALException& e) {
    EXPECT_STREQ(e.what(),
                 "Bloc d'écritures interrompu par une erreur : 300 instruction(s) non envoyée(s) au serveur de données !");
  }
  EXPECT_FALSE(Moteur->BlocTransactionnelActif());
  EXPECT_EQ(NbComptes(), "0");
  EXPECT_EQ(Moteur->NbTransactionsEnAttente(), 0u);
}

TEST_F(TBlocMySQLTest, FermetureAvecInstructionsEnAttente) {
  TJeuMySQL compte("COMPTE");
  Moteur->DebutBlocTransactionnel();
  for (int i = 1; i <= 5; ++i) Inserer(compte, i);
  try {
    Moteur->FermerConnexion();
    ADD_FAILURE();
  } catch (const TKELDALException& e) {
    EXPECT_STREQ(e.what(), "COMPTA - 5 transactions n'ont pas été envoyées au serveur de données !");
  }
  EXPECT_EQ(Moteur->NbTransactionsEnAttente(), 5u);
  // The destruction reports them without raising.
  Base.SetMoteur(nullptr);
  EXPECT_NO_THROW(Base.CreerMoteur(TTypeMoteurKEL::Jet()));
  EXPECT_EQ(NbComptes(), "0");
}

TEST_F(TBlocMySQLTest, AutoIncrementRefuseDansUnBloc) {
  TJeuMySQL e("ECRITURE");
  e.Charger();
  Moteur->DebutBlocTransactionnel();
  e.Append();
  e.FieldByName("CPT_CODE").SetAsString("411");
  e.FieldByName("ECR_DATE").SetAsDateTime(45000);
  e.FieldByName("ECR_MONTANT").SetAsFloat(1);
  try {
    Moteur->Ajouter(e, nullptr);
    ADD_FAILURE();
  } catch (const TKELDALException& ex) {
    EXPECT_STREQ(ex.what(), "Impossible d'obtenir un champ auto-incrémenté quand le bloc transactionnel est actif !");
  }
  EXPECT_THROW(Moteur->ExecuterSQLInsert(e, "INSERT INTO ECRITURE (CPT_CODE) VALUES ('X')", true), TKELDALException);
  Moteur->ChampAutoAIgnorer = true;
  Moteur->Ajouter(e, nullptr);
  e.Cancel();
  EXPECT_EQ(Moteur->NbTransactionsEnAttente(), 1u);
  Moteur->FinBlocTransactionnel();
  EXPECT_EQ(Valeur("SELECT COUNT(*) FROM ECRITURE"), "1");
}

}  // namespace
}  // namespace kel
