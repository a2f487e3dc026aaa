// Write blocks and store transactions of the MySQL engine against a real server: batches of 300 sent while
// buffering and the rest at the end, seen by other sessions only once the block commits; the 4 MiB cut; a
// failing batch (nothing of the block stays, what is dropped is reported); statements still buffered at
// close and at destruction; parameterised statements in the block's order; auto-increment values refused
// inside a block; the single-row INSERTs that a batch sends as one multi-row INSERT into an InnoDB table, and
// what stays exact when one of its rows fails; the levels of a transaction (savepoints inside and around a
// block, undone alone), a session lost or closed with a level open, and the report line of a rollback that a
// table without transactions could not follow.
#include <fstream>
#include <random>
#include <sstream>

#include "data/TTransactionEcriture.h"
#include "data/U_KELTable.h"
#include "data/engines/tests/MySQLBaseTest.h"
#include "data/relations/TBlocEcriture.h"
#include "foundation/Conversions.h"
#include "foundation/PagesCode.h"
#include "foundation/log/U_KELLog.h"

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
  // A value of the engine's own session (its connection, not the test's).
  std::string Session(const std::string& Requete) {
    const TResultatMySQL r = Moteur->MySQLDataBase().Ouvrir(Requete);
    return r.Lignes.empty() ? "<aucune>" : r.Lignes[0].back().value_or("<NULL>");
  }
  // The INSERT statements the engine's session has run so far.
  int NbInsert() { return std::stoi(Session("SHOW SESSION STATUS LIKE 'Com_insert'")); }
};

TEST_F(TBlocMySQLTest, LotsDe300PuisLeReste) {
  TJeuMySQL compte("COMPTE");
  Moteur->DebutBlocTransactionnel();
  for (int i = 1; i <= 650; ++i) {
    Inserer(compte, i);
    if (i == 299) EXPECT_EQ(Moteur->NbTransactionsEnAttente(), 299u);
    if (i == 300 || i == 600) {
      EXPECT_EQ(Moteur->NbTransactionsEnAttente(), 0u);
      // Sent, not committed: the engine's own session reads them, another one does not yet.
      EXPECT_EQ(Session("SELECT COUNT(*) FROM COMPTE"), std::to_string(i));
      EXPECT_EQ(NbComptes(), "0");
    }
  }
  EXPECT_EQ(Moteur->NbTransactionsEnAttente(), 50u);
  EXPECT_EQ(NbComptes(), "0");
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
// The catalogue read afresh in the middle of a block keeps its session: the batch sent before it commits
// with the rest of the block.
TEST_F(TBlocMySQLTest, RafraichissementDansUnBloc) {
  TJeuMySQL compte("COMPTE");
  Moteur->DebutBlocTransactionnel();
  for (int i = 1; i <= 300; ++i) Inserer(compte, i);
  EXPECT_EQ(Moteur->NbTransactionsEnAttente(), 0u);
  Moteur->Rafraichir();
  Inserer(compte, 301);
  Moteur->FinBlocTransactionnel();
  EXPECT_EQ(NbComptes(), "301");
}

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

// Mended: a batch that fails ends the block: the statements before the failing one stayed applied. Now
// nothing of the block stays; those after it are dropped with a report line (sent later, in another block,
// they would apply without what they followed, a cascade's parent delete after its dependants failed), and
// the end raises.
TEST_F(TBlocMySQLTest, LotEnEchec) {
  TJeuMySQL compte("COMPTE");
  Moteur->DebutBlocTransactionnel();
  Inserer(compte, 1);
  Moteur->ExecuterSQL(compte, "INSERT INTO COMPTE (INCONNUE) VALUES (1)", false, false, false, false);
  Inserer(compte, 3);
  Inserer(compte, 4);
  EXPECT_THROW(Moteur->FinBlocTransactionnel(), EMySQLError);
  EXPECT_FALSE(Moteur->BlocTransactionnelActif());
  EXPECT_EQ(Moteur->NiveauxTransactionEcriture(), 0u);
  EXPECT_EQ(Lire("SELECT CPT_CODE FROM COMPTE"), (std::vector<std::string>{}));
  EXPECT_EQ(Session("SELECT COUNT(*) FROM COMPTE"), "0");
  EXPECT_EQ(Moteur->NbTransactionsEnAttente(), 0u);
  // Nothing of the failed block goes with the next one.
  Moteur->DebutBlocTransactionnel();
  Inserer(compte, 5);
  Moteur->FinBlocTransactionnel();
  EXPECT_EQ(Lire("SELECT CPT_CODE FROM COMPTE ORDER BY CPT_CODE"), (std::vector<std::string>{"C5"}));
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
                 "Bloc d'écritures interrompu par une erreur : rien du bloc n'a été gardé, 300 instruction(s) non "
                 "envoyée(s) au serveur de données !");
  }
  EXPECT_FALSE(Moteur->BlocTransactionnelActif());
  EXPECT_EQ(NbComptes(), "0");
  EXPECT_EQ(Moteur->NbTransactionsEnAttente(), 0u);
}

// Single-row INSERTs into one InnoDB table go as one multi-row INSERT; when row k of it fails (a key already
// stored, a key repeated inside the batch, a value too long for its column), the group applies none of its
// rows, so the count of statements applied before the failure stays exact (the report line says so, here
// the UPDATE before the group at the end of a block), and nothing of the block stays.
TEST_F(TBlocMySQLTest, InsertionGroupeeEnEchec) {
  struct TCas {
    const char* Nom;
    int NbLignes;       // 300: the batch goes while buffering; fewer: at the end of the block, after an UPDATE
    int Rang;           // the failing row
    const char* Deja;   // a code stored before the block ("" when none)
    const char* Valeur; // the failing row's code
  };
  const TCas cas[] = {
      {"clé déjà en base", 300, 150, "C0150", "C0150"},
      {"clé répétée dans le lot", 300, 200, "", "C0010"},
      {"valeur trop longue", 300, 120, "", "C0120-TROP-LONG"},
      {"première ligne", 300, 1, "", "C0001-TROP-LONG"},
      {"dernière ligne", 300, 300, "", "C0001"},
      {"lot de fin de bloc", 5, 3, "C0003", "C0003"},
  };
  TRepertoireTemporaire rapport;
  KELLog::CreerFichierLog(rapport.Chemin(), "rapport.rpt");
  struct TFin {
    ~TFin() { KELLog::Finaliser(); }
  } fin;
  const std::string mode = Session("SELECT @@SESSION.sql_mode");
  ASSERT_NE(mode.find("STRICT_TRANS_TABLES"), std::string::npos) << mode;
  TJeuMySQL compte("COMPTE");
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nom);
    Brute->Executer("DELETE FROM COMPTE");
    if (*c.Deja != 0) Brute->Executer(Format("INSERT INTO COMPTE (CPT_CODE) VALUES ('%s')", c.Deja));
    const int avant = NbInsert();
    Moteur->DebutBlocTransactionnel();
    const bool finDeBloc = c.NbLignes < 300;
    if (finDeBloc) Moteur->ExecuterSQL(compte, "UPDATE COMPTE SET CPT_LIB = 'bloc'", false, false, false, false);
    int refus = 0;
    for (int i = 1; i <= c.NbLignes; ++i) {
      const std::string code = i == c.Rang ? c.Valeur : Format("C%04d", i);
      try {
        Moteur->ExecuterSQL(compte, Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB) VALUES ('%s', 'ligne %d')", code, i),
                            false, false, false, false);
      } catch (const EMySQLError&) {
        refus = i;
      }
    }
    if (!finDeBloc) {
      EXPECT_EQ(refus, 300);
      Inserer(compte, 9999);  // written after the error: dropped with the rest
      try {
        Moteur->FinBlocTransactionnel();
        ADD_FAILURE();
      } catch (const TKELDALException& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Bloc d'écritures interrompu par une erreur : rien du bloc n'a été gardé, 300 instruction(s) non "
                  "envoyée(s) au serveur de données !");
      }
    } else {
      EXPECT_EQ(refus, 0);
      EXPECT_THROW(Moteur->FinBlocTransactionnel(), EMySQLError);
    }
    EXPECT_FALSE(Moteur->BlocTransactionnelActif());
    EXPECT_EQ(NbInsert() - avant, 1);
    EXPECT_EQ(Lire("SELECT CPT_CODE, CPT_LIB FROM COMPTE ORDER BY CPT_CODE"),
              *c.Deja != 0 ? std::vector<std::string>{std::string(c.Deja) + "|"} : std::vector<std::string>{});
    std::ifstream f(rapport.Chemin() + "/rapport.rpt", std::ios::binary);
    std::stringstream lu;
    lu << f.rdbuf();
    const int envoyees = finDeBloc ? c.NbLignes + 1 : c.NbLignes;
    const int appliquees = finDeBloc ? 1 : 0;
    EXPECT_NE(pagescode::DepuisANSI(lu.str())
                  .find(Format("Envoi d'un lot interrompu : %d instruction(s) appliquée(s) sur %d, %d remise(s) en "
                               "attente.",
                               appliquees, envoyees, envoyees - appliquees - 1)),
              std::string::npos);
    // The session has its own mode and holds no lock (a locked session reads no other table).
    EXPECT_EQ(Session("SELECT @@SESSION.sql_mode"), mode);
    EXPECT_EQ(Session("SELECT COUNT(*) FROM ECRITURE"), "0");
  }
}

// A group ends where the table, the column list or the kind of statement changes: statements keep their
// order (an UPDATE between two INSERTs sees the first and not the second).
TEST_F(TBlocMySQLTest, GroupesCoupesParTableEtColonnes) {
  TJeuMySQL compte("COMPTE");
  auto executer = [&](const std::string& Requete) { Moteur->ExecuterSQL(compte, Requete, false, false, false, false); };
  const int avant = NbInsert();
  Moteur->DebutBlocTransactionnel();
  for (int i = 1; i <= 3; ++i) executer(Format("INSERT INTO COMPTE (CPT_CODE) VALUES ('A%d')", i));
  for (int i = 1; i <= 2; ++i) executer(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB) VALUES ('B%d', 'b')", i));
  for (int i = 1; i <= 2; ++i) {
    executer(Format("INSERT INTO ECRITURE (CPT_CODE, ECR_DATE) VALUES ('E%d', TIMESTAMP('2024-1-31 10:5:0'))", i));
  }
  executer("UPDATE COMPTE SET CPT_LIB = CONCAT(CPT_LIB, '+') WHERE CPT_CODE LIKE 'A%'");
  executer("INSERT INTO COMPTE (CPT_CODE) VALUES ('A4')");
  executer("INSERT INTO ECRITURE (CPT_CODE) VALUES ('E3')");
  executer("INSERT INTO COMPTE (CPT_CODE) VALUES ('A5')");
  Moteur->FinBlocTransactionnel();
  EXPECT_EQ(NbInsert() - avant, 6);
  EXPECT_EQ(Lire("SELECT CPT_CODE, CPT_LIB FROM COMPTE ORDER BY CPT_CODE"),
            (std::vector<std::string>{"A1|+", "A2|+", "A3|+", "A4|", "A5|", "B1|b", "B2|b"}));
  EXPECT_EQ(Lire("SELECT CPT_CODE, ECR_DATE FROM ECRITURE ORDER BY ECR_ID"),
            (std::vector<std::string>{"E1|2024-01-31 10:05:00", "E2|2024-01-31 10:05:00", "E3|<NULL>"}));
}

// Which pairs of INSERTs go as one statement: plain rows of literals into an InnoDB table only (a MyISAM
// table keeps the rows of a group before a refused one).
TEST_F(TBlocMySQLTest, FormesGroupees) {
  Brute->Executer("CREATE TABLE AUTRE (A varchar(10) NOT NULL, PRIMARY KEY (A)) ENGINE=MyISAM");
  struct TCas {
    const char* Nom;
    const char* Premiere;
    const char* Seconde;
    int NbInsert;
    const char* Lecture;
    std::vector<std::string> Lignes;
  };
  const TCas cas[] = {
      {"chaînes échappées", "INSERT INTO COMPTE (CPT_CODE, CPT_LIB) VALUES ('E1', 'l\\'été ; (x), (y)')",
       "iNSERT INTO COMPTE (CPT_CODE, CPT_LIB) VALUES ('E2', 'a''b\\\\')", 1,
       "SELECT CPT_CODE, CPT_LIB FROM COMPTE ORDER BY 1", {"E1|l'été ; (x), (y)", "E2|a'b\\"}},
      {"point-virgule final", "INSERT INTO COMPTE (CPT_CODE, CPT_LIB) VALUES ('E1', 'x');",
       "INSERT INTO COMPTE (CPT_CODE, CPT_LIB) VALUES ('E2', 'y')", 1, "SELECT CPT_CODE, CPT_LIB FROM COMPTE ORDER BY 1",
       {"E1|x", "E2|y"}},
      {"noms entre accents graves", "INSERT INTO `COMPTE` (`CPT_CODE`) VALUES ('G1')",
       "INSERT INTO `COMPTE` (`CPT_CODE`) VALUES ('G2')", 1, "SELECT CPT_CODE FROM COMPTE ORDER BY 1", {"G1", "G2"}},
      {"sans liste de colonnes", "INSERT INTO COMPTE VALUES ('V1', 'v', 1, NULL)",
       "INSERT INTO COMPTE VALUES ('V2', DEFAULT, 0, 'n')", 1,
       "SELECT CPT_CODE, CPT_LIB, CPT_ACTIF, CPT_NOTE FROM COMPTE ORDER BY 1", {"V1|v|1|<NULL>", "V2||0|n"}},
      {"dates et nombres", "INSERT INTO ECRITURE (CPT_CODE, ECR_DATE, ECR_MONTANT) VALUES ('411', DATE(0-0-0), -12.5E0)",
       "INSERT INTO ECRITURE (CPT_CODE, ECR_DATE, ECR_MONTANT) VALUES ('412', TIMESTAMP('2024-2-29 0:0:0'), 3 * .5)", 1,
       "SELECT CPT_CODE, ECR_DATE, ECR_MONTANT FROM ECRITURE ORDER BY 1",
       {"411|0000-00-00 00:00:00|-12.5", "412|2024-02-29 00:00:00|1.5"}},
      {"sous-requête", "INSERT INTO COMPTE (CPT_CODE, CPT_LIB) VALUES ('S1', (SELECT 'x'))",
       "INSERT INTO COMPTE (CPT_CODE, CPT_LIB) VALUES ('S2', 'y')", 2, "SELECT COUNT(*) FROM COMPTE", {"2"}},
      {"autre fonction", "INSERT INTO COMPTE (CPT_CODE, CPT_LIB) VALUES ('F1', LAST_INSERT_ID())",
       "INSERT INTO COMPTE (CPT_CODE, CPT_LIB) VALUES ('F2', LAST_INSERT_ID())", 2, "SELECT COUNT(*) FROM COMPTE",
       {"2"}},
      {"déjà multi-lignes", "INSERT INTO COMPTE (CPT_CODE) VALUES ('M1'), ('M2')",
       "INSERT INTO COMPTE (CPT_CODE) VALUES ('M3'), ('M4')", 2, "SELECT COUNT(*) FROM COMPTE", {"4"}},
      {"ON DUPLICATE KEY", "INSERT INTO COMPTE (CPT_CODE) VALUES ('D1') ON DUPLICATE KEY UPDATE CPT_LIB = 'd'",
       "INSERT INTO COMPTE (CPT_CODE) VALUES ('D1') ON DUPLICATE KEY UPDATE CPT_LIB = 'd'", 2,
       "SELECT CPT_CODE, CPT_LIB FROM COMPTE", {"D1|d"}},
      {"commentaire", "INSERT INTO COMPTE (CPT_CODE, CPT_LIB) VALUES ('K1', 'k' -- ')\n)",
       "INSERT INTO COMPTE (CPT_CODE, CPT_LIB) VALUES ('K2', 'k' /* ) */)", 2, "SELECT COUNT(*) FROM COMPTE", {"2"}},
      {"colonnes écrites autrement", "INSERT INTO COMPTE (CPT_CODE, CPT_LIB) VALUES ('E1', 'x')",
       "INSERT INTO COMPTE (CPT_CODE,CPT_LIB) VALUES ('E2', 'y')", 2, "SELECT COUNT(*) FROM COMPTE", {"2"}},
      {"table MyISAM", "INSERT INTO AUTRE (A) VALUES ('I1')", "INSERT INTO AUTRE (A) VALUES ('I2')", 2,
       "SELECT A FROM AUTRE ORDER BY 1", {"I1", "I2"}},
  };
  TJeuMySQL compte("COMPTE");
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nom);
    Brute->Executer("DELETE FROM COMPTE; DELETE FROM ECRITURE; DELETE FROM AUTRE");
    const int avant = NbInsert();
    Moteur->DebutBlocTransactionnel();
    Moteur->ExecuterSQL(compte, c.Premiere, false, false, false, false);
    Moteur->ExecuterSQL(compte, c.Seconde, false, false, false, false);
    EXPECT_NO_THROW(Moteur->FinBlocTransactionnel());
    EXPECT_EQ(NbInsert() - avant, c.NbInsert);
    EXPECT_EQ(Lire(c.Lecture), c.Lignes);
  }
}

// An account that may not lock tables groups its INSERTs all the same: a group locks nothing.
TEST_F(TBlocMySQLTest, CompteSansDroitDeVerrouGroupeAussi) {
  std::random_device alea;
  const std::string utilisateur = "kv_" + Schema.substr(2);
  const std::string motDePasse = "m" + std::to_string(alea()) + std::to_string(alea());
  Brute->Executer("CREATE USER '" + utilisateur + "'@'127.0.0.1' IDENTIFIED BY '" + motDePasse + "'");
  struct TSuppression {
    TMySQLDatabase& Brute;
    std::string Utilisateur;
    ~TSuppression() {
      try {
        Brute.Executer("DROP USER '" + Utilisateur + "'@'127.0.0.1'");
      } catch (const std::exception&) {
      }
    }
  } suppression{*Brute, utilisateur};
  Brute->Executer("GRANT SELECT, INSERT, UPDATE, DELETE ON " + Schema + ".* TO '" + utilisateur + "'@'127.0.0.1'");
  Moteur->SetNomUtilisateur(utilisateur);
  Moteur->SetMotDePasse(motDePasse);
  TJeuMySQL compte("COMPTE");
  const int avant = NbInsert();
  for (int bloc = 0; bloc < 2; ++bloc) {
    Moteur->DebutBlocTransactionnel();
    for (int i = 1; i <= 3; ++i) Inserer(compte, bloc * 10 + i);
    EXPECT_NO_THROW(Moteur->FinBlocTransactionnel());
  }
  EXPECT_EQ(NbComptes(), "6");
  EXPECT_EQ(NbInsert() - avant, 2);
  EXPECT_EQ(Session("SHOW SESSION STATUS LIKE 'Com_lock_tables'"), "0");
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
  // Mended: kept, they could be sent later without the block's transaction, which the close undid; the end
  // of the block says that nothing of it was kept.
  EXPECT_EQ(Moteur->NbTransactionsEnAttente(), 0u);
  EXPECT_THROW(Moteur->FinBlocTransactionnel(), TKELDALException);
  EXPECT_FALSE(Moteur->BlocTransactionnelActif());
  Moteur->DebutBlocTransactionnel();
  for (int i = 1; i <= 5; ++i) Inserer(compte, i);
  // The destruction reports them without raising.
  Base.SetMoteur(nullptr);
  EXPECT_NO_THROW(Base.CreerMoteur(TTypeMoteurKEL::Jet()));
  EXPECT_EQ(NbComptes(), "0");
}

// Mended: a parameterised statement (the SQL builder's) inside a block went at once, before the statements the
// block held: a purge queued before it ran after it. What the block holds now goes first; after a failed
// batch the statement is dropped like the rest of the block.
TEST_F(TBlocMySQLTest, RequeteParametreeApresLesInstructionsDuBloc) {
  TJeuMySQL compte("COMPTE");
  const auto parametree = [&](const char* Texte, const char* Code) {
    TKELQueryInfos infos;
    infos.Chaine = Texte;
    infos.ChampsValeurs = {{"CODE", "CPT_CODE", Variant(Code)}};
    Moteur->EnvoyerRequeteParametree(infos);
  };
  Moteur->DebutBlocTransactionnel();
  Inserer(compte, 1);
  Moteur->EnvoyerRequete("DELETE FROM COMPTE WHERE CPT_CODE = 'C1'");
  parametree("INSERT INTO COMPTE (CPT_CODE) VALUES (:CODE)", "C1");
  Inserer(compte, 2);
  Moteur->FinBlocTransactionnel();
  EXPECT_EQ(Lire("SELECT CPT_CODE FROM COMPTE ORDER BY CPT_CODE"), (std::vector<std::string>{"C1", "C2"}));

  Moteur->DebutBlocTransactionnel();
  Moteur->ExecuterSQL(compte, "INSERT INTO COMPTE (INCONNUE) VALUES (1)", false, false, false, false);
  EXPECT_THROW(parametree("DELETE FROM COMPTE WHERE CPT_CODE = :CODE", "C1"), EMySQLError);
  parametree("DELETE FROM COMPTE WHERE CPT_CODE = :CODE", "C2");
  EXPECT_THROW(Moteur->FinBlocTransactionnel(), TKELDALException);
  EXPECT_EQ(Lire("SELECT CPT_CODE FROM COMPTE ORDER BY CPT_CODE"), (std::vector<std::string>{"C1", "C2"}));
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

// The levels of a transaction: savepoints undone alone, the transaction around them going on, others
// seeing nothing before its commit; a block inside a level is a savepoint of it, undone whole when an
// exception leaves it; a level inside a block goes into the block's buffer, so that undoing it while its
// statements are still held drops them without a word to the server, and undoing it once they left rolls
// the session back to its savepoint; a table dataset that posted a row undone no longer shows it.
TEST_F(TBlocMySQLTest, NiveauxDeTransaction) {
  TJeuMySQL compte("COMPTE");
  auto codes = [&] {
    std::string r;
    for (const std::string& c : Lire("SELECT CPT_CODE FROM COMPTE ORDER BY CPT_CODE")) r += c + " ";
    return r;
  };
  auto savepoints = [&] { return std::stoi(Session("SHOW SESSION STATUS LIKE 'Com_savepoint'")); };
  {
    TTransactionEcriture t(Moteur);
    ASSERT_TRUE(t.Ouverte());
    Inserer(compte, 1);
    {
      TTransactionEcriture s(Moteur);
      Inserer(compte, 2);
      s.Annuler();
    }
    {
      TTransactionEcriture s(Moteur);
      Inserer(compte, 3);
      s.Valider();
    }
    EXPECT_EQ(NbComptes(), "0");
    try {
      TBlocEcriture bloc = TBlocEcriture::SurMoteur(*Moteur);
      Inserer(compte, 4);
      throw TKELDALException("refus");
    } catch (const TKELDALException&) {
    }
    EXPECT_FALSE(Moteur->BlocTransactionnelActif());
    Inserer(compte, 5);
    t.Valider();
  }
  EXPECT_EQ(codes(), "C1 C3 C5 ");
  EXPECT_EQ(Moteur->NiveauxTransactionEcriture(), 0u);

  Moteur->DebutBlocTransactionnel();
  Inserer(compte, 6);
  const int avant = savepoints();
  {
    TTransactionEcriture s(Moteur);
    Inserer(compte, 7);
    s.Annuler();
  }
  EXPECT_EQ(savepoints(), avant);
  EXPECT_EQ(Moteur->NbTransactionsEnAttente(), 1u);
  {
    TTransactionEcriture s(Moteur);
    for (int i = 100; i < 400; ++i) Inserer(compte, i);
    EXPECT_LT(Moteur->NbTransactionsEnAttente(), 300u);
    s.Annuler();
  }
  EXPECT_EQ(Moteur->NbTransactionsEnAttente(), 0u);
  Inserer(compte, 8);
  Moteur->FinBlocTransactionnel();
  EXPECT_EQ(codes(), "C1 C3 C5 C6 C8 ");

  TKELTable table;
  table.SetDatabaseName("COMPTA");
  table.SetTableName("COMPTE");
  table.Open();
  {
    TTransactionEcriture t(Base);
    table.Append();
    table.FieldByName("CPT_CODE").SetAsString("C9");
    table.Post();
    EXPECT_TRUE(table.Locate("CPT_CODE", {Variant("C9")}, 0));
  }
  EXPECT_FALSE(table.Locate("CPT_CODE", {Variant("C9")}, 0));
  EXPECT_EQ(table.RecordCount(), 5);
}

// A session the server lost with a level open: the server undid it; the write that finds it lost raises, the
// next ones are refused until the level ends, whose validation raises; then the engine writes again. A
// connection closed with a level open undoes it.
TEST_F(TBlocMySQLTest, SessionPerdueOuFermeeAvecUnNiveauOuvert) {
  TJeuMySQL compte("COMPTE");
  {
    TTransactionEcriture t(Moteur);
    Inserer(compte, 1);
    const uint64_t id = Moteur->MySQLDataBase().IdConnexion();
    ASSERT_NE(id, 0u);
    Brute->Executer("KILL " + std::to_string(id));
    EXPECT_THROW(Inserer(compte, 2), EMySQLError);
    try {
      Inserer(compte, 3);
      ADD_FAILURE();
    } catch (const EMySQLError& e) {
      EXPECT_NE(std::string(e.what()).find("perdue au cours d'une transaction"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Session("SELECT COUNT(*) FROM COMPTE"), "0");
    EXPECT_THROW(t.Valider(), EMySQLError);
  }
  Inserer(compte, 4);
  {
    TTransactionEcriture t(Moteur);
    Inserer(compte, 5);
    Moteur->FermerConnexion();
    EXPECT_EQ(Moteur->NiveauxTransactionEcriture(), 0u);
  }
  Inserer(compte, 6);
  EXPECT_EQ(Lire("SELECT CPT_CODE FROM COMPTE ORDER BY CPT_CODE"), (std::vector<std::string>{"C4", "C6"}));
}

// A rollback that a table without transactions could not follow says so in the report.
TEST_F(TBlocMySQLTest, AnnulationIncompleteSignalee) {
  Brute->Executer("CREATE TABLE SANS_TRANSACTION (A varchar(10) NOT NULL, PRIMARY KEY (A)) ENGINE=MyISAM");
  TRepertoireTemporaire rapport;
  KELLog::CreerFichierLog(rapport.Chemin(), "rapport.rpt");
  struct TFin {
    ~TFin() { KELLog::Finaliser(); }
  } fin;
  TJeuMySQL compte("COMPTE");
  Moteur->DebutBlocTransactionnel();
  Inserer(compte, 1);
  Moteur->ExecuterSQL(compte, "INSERT INTO SANS_TRANSACTION (A) VALUES ('X')", false, false, false, false);
  Moteur->EnvoyerRequeteParametree(TKELQueryInfos{"UPDATE COMPTE SET CPT_LIB = 'y'", {}, {}});  // sends the block
  Moteur->AnnulerBlocTransactionnel();
  EXPECT_EQ(NbComptes(), "0");
  EXPECT_EQ(Valeur("SELECT COUNT(*) FROM SANS_TRANSACTION"), "1");
  std::ifstream f(rapport.Chemin() + "/rapport.rpt", std::ios::binary);
  std::stringstream lu;
  lu << f.rdbuf();
  EXPECT_NE(pagescode::DepuisANSI(lu.str()).find("Annulation incomplète : des tables sans transactions (MyISAM)"),
            std::string::npos)
      << lu.str();
}

}  // namespace
}  // namespace kel
