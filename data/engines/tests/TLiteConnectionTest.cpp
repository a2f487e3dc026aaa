// The SQLite access components: the journal chosen per file system and the log removed at close, the file
// left as a plain SQLite file, the refused password, statement objects (kinds, values, parameters, errors)
// and the registered Jet functions.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <random>
#include <thread>

#include "data/TKELDALException.h"
#include "data/engines/KELFonctionsSQLite.h"
#include "data/engines/TLiteConnection.h"
#include "data/engines/tests/OutilsSQLiteTest.h"
#include "foundation/Conversions.h"

namespace kel {
namespace {

class TConnexionTest : public ::testing::Test {
protected:
  TConnexionTest() { Connexion.SetDatabase(Fichier); }
  ~TConnexionTest() override { TLiteConnection::ForcerSystemeFichiersReseau(std::nullopt); }

  // The first value of a query as text ("<NULL>" for NULL).
  std::string Valeur(const std::string& Requete) {
    TLiteQuery q(Connexion);
    q.SetSQL(Requete);
    q.Open();
    const Variant& v = q.Valeur(0);
    if (v.EstNull()) return "<NULL>";
    if (v.Est<int64_t>()) return std::to_string(v.Lire<int64_t>());
    if (v.Est<double>()) return FloatToStr(v.Lire<double>());
    return v.Est<std::string>() ? v.Lire<std::string>() : "?";
  }

  TRepertoireTemporaire Repertoire;
  std::string Fichier = Repertoire.Chemin() + "/BASE.DB";
  TLiteConnection Connexion;
};

TEST_F(TConnexionTest, JournalWalSurDisqueLocalRetireALaFermeture) {
  Connexion.ExecuterTexte("CREATE TABLE T (A INTEGER); INSERT INTO T VALUES (1); INSERT INTO T VALUES (2)");
  EXPECT_EQ(Connexion.Journal(), TLiteConnection::TJournal::Wal);
  EXPECT_EQ(Valeur("PRAGMA journal_mode"), "wal");
  EXPECT_EQ(Valeur("PRAGMA synchronous"), "1");  // NORMAL
  EXPECT_TRUE(Existe(Fichier + "-wal"));

  Connexion.Disconnect();
  // The last connection checkpointed the log into the file and removed it: the file alone is complete.
  EXPECT_FALSE(Existe(Fichier + "-wal"));
  EXPECT_FALSE(Existe(Fichier + "-shm"));
  const std::string copie = Repertoire.Chemin() + "/COPIE.DB";
  std::filesystem::copy_file(Fichier, copie);
  EXPECT_EQ(LireBrut(copie, "SELECT COUNT(*), SUM(A) FROM T"), (std::vector<std::string>{"2|3"}));
  const std::string outil = OutilSqlite3(copie, "SELECT COUNT(*) FROM T;");
  if (outil != "<absent>") {
    EXPECT_EQ(outil, "2\n");
  }
}

TEST_F(TConnexionTest, JournalRollbackSurSystemeReseau) {
  TLiteConnection::ForcerSystemeFichiersReseau(true);
  Connexion.ExecuterTexte("CREATE TABLE T (A INTEGER)");
  EXPECT_EQ(Connexion.Journal(), TLiteConnection::TJournal::Rollback);
  EXPECT_EQ(Valeur("PRAGMA journal_mode"), "delete");
  EXPECT_FALSE(Existe(Fichier + "-wal"));
}

TEST(TLiteConnection, SystemesReseau) {
  for (const int64_t type : {0x6969LL, 0x517BLL, 0xFE534D42LL, 0xFF534D42LL, 0x65735546LL}) {
    EXPECT_TRUE(TLiteConnection::EstSystemeFichiersReseau(type)) << std::hex << type;
  }
  for (const int64_t type : {0xEF53LL /* ext4 */, 0x01021994LL /* tmpfs */, 0x58465342LL /* xfs */}) {
    EXPECT_FALSE(TLiteConnection::EstSystemeFichiersReseau(type)) << std::hex << type;
  }
}

// A connection keeps SQLite's own lock (a worker thread may reach a dossier's connection while its owner goes on),
// and SQLite counts no memory (its count locks every allocation): in a process of its own, where the connection is
// SQLite's first use, as in the programs.
TEST(TLiteConnection, ModeDesConnexions) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        TRepertoireTemporaire repertoire;
        TLiteConnection c;
        c.SetDatabase(repertoire.Chemin() + "/MODE.DB");
        c.ExecuterTexte("CREATE TABLE T (A TEXT); INSERT INTO T VALUES ('ligne')");
        const bool serialise = sqlite3_db_mutex(c.Handle()) != nullptr;
        const bool sansCompte = sqlite3_memory_used() == 0;
        c.Disconnect();
        _exit((serialise ? 0 : 1) + (sansCompte ? 0 : 2));
      },
      ::testing::ExitedWithCode(0), "")
      << "1 : connexion sans verrou, 2 : mémoire comptée";
}

TEST_F(TConnexionTest, MotDePasseRefuse) {
  Connexion.SetPassword("secret");
  try {
    Connexion.Connect();
    FAIL() << "mot de passe accepté";
  } catch (const TKELDALException& e) {
    EXPECT_NE(e.Message().find("seul un mot de passe vide est accepté"), std::string::npos) << e.Message();
  }
  EXPECT_FALSE(Connexion.Connected());
  EXPECT_FALSE(Existe(Fichier));
}

TEST_F(TConnexionTest, ErreurSQLite) {
  try {
    Connexion.ExecuterTexte("SELECT * FROM ABSENTE");
    FAIL();
  } catch (const ESQLiteError& e) {
    EXPECT_EQ(e.Message(), "Erreur SQLite : no such table: ABSENTE");
  }
  // A text of several statements stops at the failing one; the ones before it stay applied.
  Connexion.ExecuterTexte("CREATE TABLE T (A INTEGER)");
  EXPECT_THROW(Connexion.ExecuterTexte("INSERT INTO T VALUES (1); INSERT INTO X VALUES (2); INSERT INTO T VALUES (3)"),
               ESQLiteError);
  EXPECT_EQ(Valeur("SELECT group_concat(A) FROM T"), "1");
}

// The writes the storage refuses (the file at its size limit, the disk full) are told apart from the other
// errors, with the same message; a commit refused so leaves no transaction open and nothing of it in the file.
TEST_F(TConnexionTest, EcrituresRefuseesParLeStockage) {
  Connexion.ExecuterTexte("CREATE TABLE T (A BLOB)");
  const int64_t pages = std::stoll(Valeur("PRAGMA page_count"));
  Connexion.ExecuterTexte("PRAGMA max_page_count = " + std::to_string(pages + 2));
  try {
    Connexion.ExecuterTexte("INSERT INTO T VALUES (zeroblob(100000))");
    FAIL();
  } catch (const ESQLiteError& e) {
    EXPECT_NE(dynamic_cast<const EDefaillanceStockage*>(&e), nullptr);
    EXPECT_EQ(e.Message(), "Erreur SQLite : database or disk is full");
    EXPECT_EQ(e.Code(), 13);
  }
  try {
    Connexion.ExecuterTexte("INSERT INTO ABSENTE VALUES (1)");
    FAIL();
  } catch (const ESQLiteError& e) {
    EXPECT_EQ(dynamic_cast<const EDefaillanceStockage*>(&e), nullptr);
  }

  // The commit, in a process whose files cannot grow past 200 000 bytes: the rows wait in the page cache
  // until the commit writes them to the log, where the write fails (EFBIG, SIGXFSZ ignored).
  const std::string limitee = Repertoire.Chemin() + "/LIMITEE.DB";
  {
    TLiteConnection c;
    c.SetDatabase(limitee);
    c.ExecuterTexte("CREATE TABLE U (A BLOB); INSERT INTO U VALUES (x'01')");
  }
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    signal(SIGXFSZ, SIG_IGN);
    int code = 1;
    try {
      TLiteConnection c;
      c.SetDatabase(limitee);
      c.ExecuterTexte("SELECT COUNT(*) FROM U");
      const rlimit limite{200000, 200000};
      setrlimit(RLIMIT_FSIZE, &limite);
      c.OuvrirTransaction();
      c.ExecuterTexte("INSERT INTO U VALUES (zeroblob(500000))");
      try {
        c.ValiderTransaction();
        code = 2;
      } catch (const EDefaillanceStockage&) {
        code = c.TransactionOuverte() ? 3 : 0;
      }
    } catch (...) {
      code = 4;
    }
    _exit(code);
  }
  int etat = 0;
  ASSERT_EQ(waitpid(pid, &etat, 0), pid);
  ASSERT_TRUE(WIFEXITED(etat));
  EXPECT_EQ(WEXITSTATUS(etat), 0) << "1 : erreur avant, 2 : validée, 3 : transaction restée ouverte, 4 : autre erreur";
  EXPECT_EQ(LireBrut(limitee, "SELECT COUNT(*) FROM U"), std::vector<std::string>{"1"});
}

TEST_F(TConnexionTest, RequeteTypesValeursEtParametres) {
  Connexion.ExecuterTexte(
      "CREATE TABLE T (CODE VARCHAR(10) NOT NULL, ACTIF BIT, D DATETIME, M FLOAT, N INTEGER, NOTE TEXT, W BYTES);"
      "INSERT INTO T VALUES ('A  ', 1, '2024-03-05 14:05:09', 1.5, 7, 'x', 3);"
      "INSERT INTO T VALUES ('B', 0, 0, NULL, 8, NULL, 4);"
      "INSERT INTO T VALUES ('C', 1, '1899-12-30 09:30:00', 2, 9, 'z', 5)");
  TLiteQuery q(Connexion);
  q.SetSQL("SELECT CODE, ACTIF, D, M, N, NOTE, W, N * 2 AS DOUBLE_N, M / 2 AS DEMI, 'lib' AS LIB FROM T "
           "WHERE N >= :MINI ORDER BY N");
  q.DefinirParametre("mini", Variant(int64_t{7}));
  q.Open();
  ASSERT_EQ(q.RecordCount(), 3);
  const std::vector<std::pair<TFieldType, int32_t>> attendus = {
      {ftString, 10}, {ftBoolean, 0}, {ftDateTime, 0}, {ftFloat, 0}, {ftInteger, 0},
      {ftWideMemo, 0}, {ftWord, 0},  {ftInteger, 0},  {ftFloat, 0}, {ftWideMemo, 0}};
  for (int32_t i = 0; i < q.FieldCount(); ++i) {
    EXPECT_EQ(q.Colonne(i).Type, attendus[static_cast<size_t>(i)].first) << q.Colonne(i).Nom;
    EXPECT_EQ(q.Colonne(i).Taille, attendus[static_cast<size_t>(i)].second) << q.Colonne(i).Nom;
  }
  EXPECT_TRUE(q.Colonne(0).Requis);
  EXPECT_FALSE(q.Colonne(1).Requis);
  EXPECT_EQ(q.IndexColonne("double_n"), 7);

  EXPECT_EQ(q.Valeur(0), Variant("A  "));
  EXPECT_EQ(q.Valeur(1), Variant(true));
  EXPECT_EQ(q.Valeur(2), Variant(VarDate{EncodeDate(2024, 3, 5) + EncodeTime(14, 5, 9, 0)}));
  q.Next();
  EXPECT_EQ(q.Valeur(1), Variant(false));
  EXPECT_EQ(q.Valeur(2), Variant(VarDate{0}));
  EXPECT_TRUE(q.Valeur(3).EstNull());
  q.Next();
  EXPECT_EQ(q.Valeur(2), Variant(VarDate{EncodeTime(9, 30, 0, 0)}));
  q.Next();
  EXPECT_TRUE(q.Eof());

  // An INTEGER column holding a 64-bit value is read as a 64-bit integer.
  Connexion.ExecuterTexte("INSERT INTO T (CODE, N) VALUES ('D', 5000000000)");
  TLiteQuery grand(Connexion);
  grand.SetSQL("SELECT N FROM T");
  grand.Open();
  EXPECT_EQ(grand.Colonne(0).Type, ftLargeint);
  Connexion.ExecuterTexte("DELETE FROM T WHERE CODE = 'D'");

  // Parameters keep their values; a parameter without value is NULL and matches nothing.
  q.Open();
  EXPECT_EQ(q.RecordCount(), 3);
  q.EffacerParametres();
  q.Open();
  EXPECT_EQ(q.RecordCount(), 0);
}

TEST(KELFonctionsSQLite, LectureEtEcritureDesDates) {
  const TDateTime jour = EncodeDate(2024, 3, 5);
  const TDateTime heure = EncodeTime(14, 5, 9, 0);
  const struct {
    const char* Texte;
    bool Lu;
    TDateTime Valeur;
  } cas[] = {{"2024-03-05", true, jour},
             {"2024-03-05 14:05:09", true, jour + heure},
             {"2024-03-05T14:05:09.250", true, jour + heure + EncodeTime(0, 0, 0, 250)},
             {"2024-03-05 14:05", true, jour + EncodeTime(14, 5, 0, 0)},
             {"14:05:09", true, heure},
             {"05-03-2024 14:05:09", true, jour + heure},
             {"05/03/2024 14:05:09", true, jour + heure},
             {"05/03/2024", true, jour},
             {"2024-02-30", false, 0},
             {"2024-03-05 25:00:00", false, 0},
             {"05.03.2024", false, 0},
             {"", false, 0},
             {"2024-03-05x", false, 0}};
  for (const auto& c : cas) {
    TDateTime v = 0;
    EXPECT_EQ(KELFonctionsSQLite::LireDateHeure(c.Texte, v), c.Lu) << c.Texte;
    if (c.Lu) {
      EXPECT_NEAR(v, c.Valeur, 1e-9) << c.Texte;
    }
  }
  EXPECT_EQ(KELFonctionsSQLite::EcrireDateHeure(jour + heure), "2024-03-05 14:05:09");
  EXPECT_EQ(KELFonctionsSQLite::EcrireDateHeure(heure), "1899-12-30 14:05:09");
  EXPECT_EQ(KELFonctionsSQLite::LitteralDateHeure(0), "0");
  EXPECT_EQ(KELFonctionsSQLite::LitteralDateHeure(jour), "DATETIME('2024-03-05 00:00:00')");
}

TEST_F(TConnexionTest, FonctionsJet) {
  const struct {
    const char* Expression;
    const char* Attendu;
  } cas[] = {{"LEN('été')", "3"},
             {"len(NULL)", "<NULL>"},
             {"UCASE('éte a')", "ÉTE A"},
             {"LCASE('ÉTÉ A')", "été a"},
             {"MID('abcdef', 2, 3)", "bcd"},
             {"MID('abcdef', 3)", "cdef"},
             {"MID('été', 2, 1)", "t"},
             {"YEAR('2024-03-05 14:05:09')", "2024"},
             {"MONTH('2024-03-05 14:05:09')", "3"},
             {"DAY('05/03/2024 14:05:09')", "5"},
             {"HOUR('2024-03-05 14:05:09')", "14"},
             {"MINUTE('1899-12-30 14:05:09')", "5"},
             {"SECOND('14:05:09')", "9"},
             {"YEAR('pas une date')", "<NULL>"},
             {"YEAR(45356)", "2024"},
             {"DATESERIAL(2024, 3, 5)", "2024-03-05 00:00:00"},
             {"DATESERIAL(2024, 14, 1)", "2025-02-01 00:00:00"},
             {"DATESERIAL(2024, 3, 0)", "2024-02-29 00:00:00"},
             {"DATESERIAL(1899, 12, 30)", "0"},
             {"DATESERIAL(1899, 12, 31)", "1899-12-31 00:00:00"},
             {"DATESERIAL(1899, 12, 29)", "1899-12-29 00:00:00"},
             {"DATESERIAL(2024, 2, 29)", "2024-02-29 00:00:00"},
             {"DATESERIAL(2023, 2, 29)", "2023-03-01 00:00:00"},
             {"DATESERIAL(2024, 0, 31)", "2023-12-31 00:00:00"},
             {"DATESERIAL(1, 1, 1)", "0001-01-01 00:00:00"},
             {"DATESERIAL(9999, 12, 31)", "9999-12-31 00:00:00"},
             {"DATESERIAL(10000, 1, 1)", "<NULL>"},
             {"TIMESERIAL(14, 5, 0)", "1899-12-30 14:05:00"},
             {"TIMESERIAL(25, 0, 0)", "1899-12-31 01:00:00"},
             {"DATEVALUE('05/03/2024')", "2024-03-05 00:00:00"},
             {"DATEVALUE('2024-03-05 14:05:09')", "2024-03-05 00:00:00"},
             {"NZ(NULL, 'x')", "x"},
             {"NZ(NULL)", ""},
             {"NZ(4, 'x')", "4"},
             {"VAL(' 12.5abc')", "12,5"},
             {"VAL('abc')", "0"},
             {"INT(-1.5)", "-2"},
             {"INT(7)", "7"},
             {"INT(10001.4) / 100", "100,01"},
             {"SUM(INT(10001.4)) / 100", "100,01"},
             {"CINT(2.5)", "2"},
             {"CLNG(3.5)", "4"},
             {"CDBL('1.25')", "1,25"},
             {"CSTR(12)", "12"},
             {"LENGTH(NOW()) = 19", "1"},
             {"LEFT('été', 2)", "ét"},
             {"Right ('abcdef', 2)", "ef"},
             {"RIGHT('ab', 5)", "ab"},
             {"LEFT(MID('abcdef', 2), 2) || 'LEFT(x'", "bcLEFT(x"},
             {"LEFT(NULL, 2)", "<NULL>"}};
  for (const auto& c : cas) {
    std::string requete = std::string("SELECT ") + c.Expression;
    KELFonctionsSQLite::RenommerGaucheDroite(requete);
    EXPECT_EQ(Valeur(requete), c.Attendu) << c.Expression;
  }
  // A join and names that only begin with the words stay as they are.
  std::string requete = "SELECT LEFTOVER.A, \"LEFT(\" FROM T LEFT JOIN LEFTOVER ON X.LEFT = 1";
  const std::string attendu = requete;
  KELFonctionsSQLite::RenommerGaucheDroite(requete);
  EXPECT_EQ(requete, attendu);
}

TEST_F(TConnexionTest, FermetureLibereLesRequetesQuiSePreparentDeNouveau) {
  Connexion.ExecuterTexte("CREATE TABLE T (A INTEGER); INSERT INTO T VALUES (5)");
  TLiteQuery q(Connexion);
  q.SetSQL("SELECT A FROM T");
  q.Open();
  Connexion.Disconnect();
  EXPECT_FALSE(Existe(Fichier + "-wal"));
  q.Open();
  EXPECT_EQ(q.Valeur(0), Variant(int64_t{5}));
  EXPECT_TRUE(Connexion.Connected());
}

TEST_F(TConnexionTest, DernierIdInsereEtTransaction) {
  Connexion.ExecuterTexte("CREATE TABLE T (ID INTEGER PRIMARY KEY, A INTEGER)");
  EXPECT_EQ(Connexion.DernierIdInsere(), 0);
  Connexion.ExecuterTexte("INSERT INTO T (A) VALUES (1)");
  EXPECT_EQ(Connexion.DernierIdInsere(), 1);
  Connexion.ExecuterTexte("INSERT INTO T (A) SELECT A FROM T WHERE A > 10");
  EXPECT_EQ(Connexion.DernierIdInsere(), 0);  // that INSERT added nothing

  EXPECT_THROW(Connexion.Transaction([&] {
    Connexion.ExecuterTexte("INSERT INTO T (A) VALUES (2)");
    Connexion.ExecuterTexte("INSERT INTO ABSENTE VALUES (3)");
  }),
               ESQLiteError);
  EXPECT_EQ(Valeur("SELECT COUNT(*) FROM T"), "1");
  Connexion.Transaction([&] { Connexion.ExecuterTexte("INSERT INTO T (A) VALUES (2)"); });
  EXPECT_EQ(Valeur("SELECT COUNT(*) FROM T"), "2");
}

// A transaction over several statements of the caller: other connections see none of its rows until it is
// committed, and their writes wait on the busy time-out meanwhile (not tried here: it would take its
// seconds); a nested Transaction is a savepoint of it (a failing one takes back its own rows only); kept
// statements stay prepared; a connection closed with the transaction open undoes it; the rowid column of
// a table is known, and forgotten when the structure changes.
TEST_F(TConnexionTest, TransactionSurPlusieursInstructions) {
  Connexion.ExecuterTexte("CREATE TABLE T (ID INTEGER PRIMARY KEY, A INTEGER)");
  Connexion.ExecuterTexte("INSERT INTO T (A) VALUES (1)");
  const size_t preparees = Connexion.NbInstructionsPreparees();
  ASSERT_GT(preparees, 0u);
  Connexion.OuvrirTransaction();
  EXPECT_TRUE(Connexion.TransactionOuverte());
  Connexion.OuvrirTransaction();  // nothing more
  EXPECT_EQ(Connexion.NiveauTransaction(), 1u);
  Connexion.ExecuterTexte("INSERT INTO T (A) VALUES (2)");
  EXPECT_EQ(LireBrut(Fichier, "SELECT COUNT(*) FROM T"), std::vector<std::string>{"1"});
  EXPECT_THROW(Connexion.Transaction([&] {
    Connexion.ExecuterTexte("INSERT INTO T (A) VALUES (3)");
    Connexion.ExecuterTexte("INSERT INTO ABSENTE VALUES (4)");
  }),
               ESQLiteError);
  Connexion.Transaction([&] { Connexion.ExecuterTexte("INSERT INTO T (A) VALUES (5)"); });
  EXPECT_TRUE(Connexion.TransactionOuverte());
  EXPECT_EQ(Connexion.NbInstructionsPreparees(), preparees);
  EXPECT_EQ(Valeur("SELECT GROUP_CONCAT(A) FROM T"), "1,2,5");
  Connexion.ValiderTransaction();
  EXPECT_FALSE(Connexion.TransactionOuverte());
  Connexion.ValiderTransaction();  // nothing
  EXPECT_EQ(LireBrut(Fichier, "SELECT GROUP_CONCAT(A) FROM T"), std::vector<std::string>{"1,2,5"});

  // Mended: closing committed what an unfinished transaction held.
  Connexion.OuvrirTransaction();
  Connexion.ExecuterTexte("INSERT INTO T (A) VALUES (6)");
  Connexion.Disconnect();
  EXPECT_EQ(LireBrut(Fichier, "SELECT COUNT(*) FROM T"), std::vector<std::string>{"3"});
  EXPECT_EQ(Connexion.NiveauTransaction(), 0u);

  EXPECT_TRUE(Connexion.ColonneRowid("id", "t"));
  EXPECT_FALSE(Connexion.ColonneRowid("A", "T"));
  Connexion.ExecuterTexte("CREATE TABLE U (CODE TEXT PRIMARY KEY, N INTEGER); CREATE TABLE V (ID INTEGER, "
                          "PRIMARY KEY (ID)) WITHOUT ROWID");
  EXPECT_FALSE(Connexion.ColonneRowid("CODE", "U"));
  EXPECT_FALSE(Connexion.ColonneRowid("ID", "V"));
  Connexion.ExecuterTexte("DROP TABLE T; CREATE TABLE T (ID TEXT PRIMARY KEY, A INTEGER)");
  EXPECT_FALSE(Connexion.ColonneRowid("ID", "T"));
  EXPECT_FALSE(Connexion.ColonneRowid("id", "t"));  // nor by the names last asked
}

// Levels: savepoints inside the transaction, each undone alone while the levels below go on; ending a
// level ends those opened inside it; a level already ended is nothing. A transaction that something other
// than its levels ended (SQLite after a failure; here a ROLLBACK of the caller's own) refuses every write
// until its level 1 ends, and that end raises: nothing written after it commits on its own.
TEST_F(TConnexionTest, NiveauxDeTransaction) {
  Connexion.ExecuterTexte("CREATE TABLE T (ID INTEGER PRIMARY KEY, A INTEGER)");
  auto inserer = [&](int A) { Connexion.ExecuterTexte("INSERT INTO T (A) VALUES (" + std::to_string(A) + ")"); };
  EXPECT_EQ(Connexion.OuvrirNiveau(), 1u);
  inserer(1);
  EXPECT_EQ(Connexion.OuvrirNiveau(), 2u);
  inserer(2);
  EXPECT_EQ(Connexion.OuvrirNiveau(), 3u);
  inserer(3);
  Connexion.AnnulerNiveau(3);
  EXPECT_EQ(Connexion.NiveauTransaction(), 2u);
  Connexion.ValiderNiveau(2);
  EXPECT_EQ(Connexion.OuvrirNiveau(), 2u);
  inserer(4);
  Connexion.AnnulerNiveau(2);
  Connexion.AnnulerNiveau(2);  // ended already
  inserer(5);
  EXPECT_EQ(Valeur("SELECT GROUP_CONCAT(A) FROM T"), "1,2,5");
  EXPECT_EQ(LireBrut(Fichier, "SELECT COUNT(*) FROM T"), std::vector<std::string>{"0"});
  // Two levels left open inside level 1 end with it.
  Connexion.OuvrirNiveau();
  inserer(6);
  Connexion.OuvrirNiveau();
  inserer(7);
  Connexion.ValiderNiveau(1);
  EXPECT_EQ(Connexion.NiveauTransaction(), 0u);
  Connexion.ValiderNiveau(3);  // nothing
  EXPECT_EQ(LireBrut(Fichier, "SELECT GROUP_CONCAT(A) FROM T"), std::vector<std::string>{"1,2,5,6,7"});

  Connexion.OuvrirNiveau();
  Connexion.OuvrirNiveau();
  inserer(8);
  Connexion.ExecuterTexte("ROLLBACK");
  EXPECT_THROW(inserer(9), ESQLiteError);
  EXPECT_THROW(Connexion.OuvrirNiveau(), ESQLiteError);
  EXPECT_EQ(Valeur("SELECT COUNT(*) FROM T"), "5");  // reading goes on
  EXPECT_THROW(Connexion.ValiderNiveau(2), ESQLiteError);
  EXPECT_THROW(Connexion.ValiderNiveau(1), ESQLiteError);
  EXPECT_EQ(Connexion.NiveauTransaction(), 0u);
  inserer(10);
  EXPECT_EQ(LireBrut(Fichier, "SELECT GROUP_CONCAT(A) FROM T"), std::vector<std::string>{"1,2,5,6,7,10"});

  // The savepoints kept prepared serve again after a change of structure and after the connection closed.
  Connexion.OuvrirNiveau();
  Connexion.OuvrirNiveau();
  inserer(11);
  Connexion.ExecuterTexte("CREATE TABLE U (X INTEGER)");
  Connexion.ValiderNiveau(2);
  EXPECT_EQ(Connexion.OuvrirNiveau(), 2u);
  inserer(12);
  Connexion.AnnulerNiveau(2);
  Connexion.ValiderNiveau(1);
  Connexion.Disconnect();
  Connexion.OuvrirNiveau();
  Connexion.OuvrirNiveau();
  inserer(13);
  Connexion.ValiderNiveau(2);
  Connexion.OuvrirNiveau();
  inserer(14);
  Connexion.AnnulerNiveau(2);
  Connexion.ValiderNiveau(1);
  EXPECT_EQ(LireBrut(Fichier, "SELECT GROUP_CONCAT(A) FROM T"), std::vector<std::string>{"1,2,5,6,7,10,11,13"});
}

// Which statements are kept prepared with their literals bound, and the template each one gets.
TEST(TLiteConnection, GabaritsDesInstructions) {
  using TType = TLiteConnection::TLitteral::TType;
  struct TCas {
    const char* Texte;
    const char* Gabarit;  // null: the statement runs as written
    std::vector<std::string> Litteraux;  // as read back: texts, integers and reals as written
  };
  const std::vector<TCas> cas = {
      {"INSERT INTO T (A, B, C) VALUES ('l''x', 12, -3.50)", "INSERT INTO T (A, B, C) VALUES (?, ?, -?)",
       {"l'x", "12", "3.50"}},
      {"UPDATE [T]  SET\r\n A = 1.5e3 , B = '' WHERE (C = 'a b') AND D<>7;",
       "UPDATE [T] SET A = ? , B = ? WHERE (C = ?) AND D<>?", {"1.5e3", "", "a b", "7"}},
      {"DELETE FROM T WHERE A IN (1, .5) OR B LIKE 'x%' ESCAPE '\\'",
       "DELETE FROM T WHERE A IN (?, ?) OR B LIKE ? ESCAPE '\\'", {"1", ".5", "x%"}},
      // Names, quoted names and double-quoted texts stay as written.
      {"UPDATE T1 SET \"A 2\" = [B3] + `c4` WHERE T1.X5 = 'v'",
       "UPDATE T1 SET \"A 2\" = [B3] + `c4` WHERE T1.X5 = ?", {"v"}},
      {"INSERT INTO T VALUES (NULL, TRUE, NOW())", "INSERT INTO T VALUES (NULL, TRUE, NOW())", {}},
      {"SELECT A FROM T WHERE B = 1", nullptr, {}},
      {"INSERT INTO T SELECT * FROM U WHERE A = 1", nullptr, {}},
      {"INSERT INTO T VALUES (1); DELETE FROM T", nullptr, {}},
      {"INSERT INTO T VALUES (:A)", nullptr, {}},
      {"INSERT INTO T VALUES (?)", nullptr, {}},
      {"INSERT INTO T VALUES (1) -- note", nullptr, {}},
      {"INSERT INTO T VALUES (x'00')", nullptr, {}},
      {"INSERT INTO T VALUES (0x10)", nullptr, {}},
      {"INSERT INTO T VALUES (1234567890123456789)", nullptr, {}},
      {"INSERT INTO T VALUES ('ouvert)", nullptr, {}},
      {"CREATE TABLE T (A INTEGER DEFAULT 1)", nullptr, {}},
      {"PRAGMA user_version = 3", nullptr, {}},
      {"REPLACE INTO T VALUES (1)", nullptr, {}},
  };
  for (const TCas& c : cas) {
    std::string gabarit;
    std::vector<TLiteConnection::TLitteral> litteraux;
    const bool garde = TLiteConnection::GabaritInstruction(c.Texte, gabarit, litteraux);
    ASSERT_EQ(garde, c.Gabarit != nullptr) << c.Texte;
    if (!garde) continue;
    EXPECT_EQ(gabarit, c.Gabarit) << c.Texte;
    std::vector<std::string> lus;
    for (const auto& l : litteraux)
      lus.push_back(l.Type == TType::Entier ? std::to_string(l.Entier) : l.Texte);
    EXPECT_EQ(lus, c.Litteraux) << c.Texte;
  }
}

// A statement kept prepared stores exactly what its literal text stores (kind and value, to the last bit of a
// real), answers SQLite's own errors, and keeps one prepared statement for every run of its shape.
TEST_F(TConnexionTest, InstructionsGardeesPreparees) {
  Connexion.ExecuterTexte("CREATE TABLE T (K INTEGER, N NUMERIC, R FLOAT, S VARCHAR(20), X); "
                          "CREATE TABLE TEMOIN (K INTEGER, N NUMERIC, R FLOAT, S VARCHAR(20), X)");
  const std::vector<std::string> valeurs = {"0.1", "20.01", "-7.35", "1e-5", "123456789.123456789", "2.0",
                                            "9007199254740993.0", "1e308", "0.30000000000000004", "'12'", "'a''b'",
                                            "42", "-9", "''"};
  for (size_t i = 0; i < valeurs.size(); ++i) {
    const std::string v = valeurs[i];
    const std::string ligne = "(" + std::to_string(i) + ", " + v + ", " + v + ", " + v + ", " + v + ")";
    Connexion.ExecuterTexte("INSERT INTO T (K, N, R, S, X) VALUES " + ligne);
    // The witness row goes through SQLite untouched.
    ASSERT_EQ(sqlite3_exec(Connexion.Handle(), ("INSERT INTO TEMOIN (K, N, R, S, X) VALUES " + ligne).c_str(), nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
  }
  EXPECT_EQ(Valeur("SELECT COUNT(*) FROM T JOIN TEMOIN USING (K) WHERE typeof(T.N) = typeof(TEMOIN.N) AND T.N IS "
                   "TEMOIN.N AND typeof(T.R) = typeof(TEMOIN.R) AND T.R IS TEMOIN.R AND T.S IS TEMOIN.S AND "
                   "typeof(T.X) = typeof(TEMOIN.X) AND T.X IS TEMOIN.X"),
            std::to_string(valeurs.size()));
  // Comparisons against a column keep the column's affinity, as with the literal.
  Connexion.ExecuterTexte("UPDATE T SET X = 'vu' WHERE S = 12 OR R = '2'");
  EXPECT_EQ(Valeur("SELECT group_concat(K) FROM T WHERE X = 'vu'"), "5,9");

  // Two runs of one shape with other values: one statement kept prepared.
  const size_t avant = Connexion.NbInstructionsPreparees();
  Connexion.ExecuterTexte("DELETE FROM T WHERE K = 100 AND S = 'x'");
  Connexion.ExecuterTexte("DELETE FROM T WHERE K = 0 AND S = '0.1'");
  EXPECT_EQ(Connexion.NbInstructionsPreparees(), avant + 1);
  EXPECT_EQ(Valeur("SELECT COUNT(*) FROM T WHERE K = 0"), "0");
  Connexion.ExecuterTexte("INSERT INTO T (K) VALUES (77)");
  EXPECT_EQ(Connexion.DernierIdInsere(), static_cast<int64_t>(valeurs.size()) + 1);

  // SQLite's own failures, with its own message.
  Connexion.ExecuterTexte("CREATE UNIQUE INDEX TU ON T (K)");
  EXPECT_EQ(Connexion.NbInstructionsPreparees(), 0u);  // a change of structure lets them all go
  for (const auto& [texte, message] : std::vector<std::pair<const char*, const char*>>{
           {"INSERT INTO T (K) VALUES (77)", "Erreur SQLite : UNIQUE constraint failed: T.K"},
           {"UPDATE T SET ABSENTE = 1 WHERE K = 2", "Erreur SQLite : no such column: ABSENTE"}}) {
    try {
      Connexion.ExecuterTexte(texte);
      ADD_FAILURE() << texte;
    } catch (const ESQLiteError& e) {
      EXPECT_EQ(e.Message(), message);
    }
  }
  Connexion.Disconnect();
  EXPECT_EQ(Connexion.NbInstructionsPreparees(), 0u);
}

// A real bound from its digits is the very double SQLite reads from them, to the last bit, whether its reading is
// asked of SQLite or not: amounts of up to 15 digits and 4 decimals (trailing zeros, leading zeros, the largest),
// and the texts beyond (more decimals or digits, exponents) side by side with SQLite's CAST of the same text.
TEST_F(TConnexionTest, ReelsLusCommeSQLiteLesLit) {
  using TType = TLiteConnection::TLitteral::TType;
  Connexion.ExecuterTexte("CREATE TABLE R (K INTEGER, A FLOAT, B FLOAT, T TEXT)");
  std::vector<std::string> textes = {"0.1", "0.3", "0.7", "2.675", "1.005", "0.0001", "00012.5000", "12.00", "0.0",
                                     "999999999999999.0", "99999999999.9999", "9007199254740993.0", "0.00001",
                                     "1234567890123.456", "123456789012345.6", "1.5e3", "7.", ".5", "1e-5"};
  std::mt19937_64 hasard(20260103);
  for (int i = 0; i < 20000; ++i) {
    const int entiers = static_cast<int>(hasard() % 12);
    const int decimales = 1 + static_cast<int>(hasard() % 5);
    std::string t = entiers == 0 ? "0" : std::to_string(1 + hasard() % 9);
    for (int j = 1; j < entiers; ++j) t += static_cast<char>('0' + hasard() % 10);
    t += '.';
    for (int j = 0; j < decimales; ++j) t += static_cast<char>('0' + hasard() % 10);
    textes.push_back(t);
  }
  const std::string gabarit = "INSERT INTO R (K, A, B, T) VALUES (?, ?, CAST(? AS REAL), ?)";
  Connexion.OuvrirTransaction();
  for (size_t i = 0; i < textes.size(); ++i) {
    std::vector<TLiteConnection::TLitteral> l(4);
    l[0].Type = TType::Entier;
    l[0].Entier = static_cast<int64_t>(i);
    l[1].Type = TType::Reel;
    l[1].Texte = textes[i];
    l[2].Texte = l[3].Texte = textes[i];
    ASSERT_TRUE(Connexion.ExecuterGabarit(gabarit, l)) << textes[i];
  }
  Connexion.ValiderTransaction();
  EXPECT_EQ(Valeur("SELECT COUNT(*) FROM R WHERE typeof(A) = 'real' AND A IS B"), std::to_string(textes.size()));
  EXPECT_EQ(Valeur("SELECT IFNULL(group_concat(T), '') FROM (SELECT T FROM R WHERE NOT (A IS B) LIMIT 10)"), "");
}

// A statement its garde finds again runs on after the connection let it go (the oldest kept statements evicted, a
// change of structure, a close): it is found or prepared again by its text. Its values are bound as they stand
// (a real read by SQLite from its digits, the template's sign applied), the last-insert id follows it, and a run
// with another number of values than the template takes runs nothing.
TEST_F(TConnexionTest, GabaritRetrouveParSaGarde) {
  using TType = TLiteConnection::TLitteral::TType;
  Connexion.ExecuterTexte("CREATE TABLE T (ID INTEGER PRIMARY KEY, K INTEGER, S TEXT, R FLOAT)");
  const std::string gabarit = "INSERT INTO T (K, S, R) VALUES (?, ?, -?)";
  TLiteConnection::TGabaritGarde garde;
  int k = 0;
  const auto inserer = [&] {
    ++k;
    const std::string texte = "ligne " + std::to_string(k);
    std::vector<TLiteConnection::TValeurLiee> v(3);
    v[0].Type = TType::Entier;
    v[0].Entier = k;
    v[1].Texte = texte;
    v[2].Type = TType::Reel;
    v[2].Texte = "0.1";
    return Connexion.ExecuterGabarit(garde, gabarit, v);
  };
  ASSERT_TRUE(inserer());
  ASSERT_TRUE(inserer());
  EXPECT_EQ(Connexion.DernierIdInsere(), 2);
  for (int i = 0; i < 70; ++i) ASSERT_TRUE(Connexion.ExecuterGabarit("DELETE FROM T WHERE K = -" + std::to_string(i), {}));
  EXPECT_EQ(Connexion.DernierIdInsere(), 2);
  ASSERT_TRUE(inserer());
  Connexion.ExecuterTexte("CREATE TABLE U (A INTEGER)");
  ASSERT_TRUE(inserer());
  Connexion.Disconnect();
  ASSERT_TRUE(inserer());
  EXPECT_EQ(Connexion.DernierIdInsere(), 5);
  std::vector<TLiteConnection::TValeurLiee> deux(2);
  EXPECT_FALSE(Connexion.ExecuterGabarit(garde, gabarit, deux));
  TLiteConnection::TGabaritGarde autre;
  EXPECT_FALSE(Connexion.ExecuterGabarit(autre, "INSERT INTO ABSENTE (A) VALUES (?)", deux));
  EXPECT_EQ(Valeur("SELECT group_concat(K || ':' || S || ':' || typeof(R) || ':' || (R = -0.1), ',') FROM T"),
            "1:ligne 1:real:1,2:ligne 2:real:1,3:ligne 3:real:1,4:ligne 4:real:1,5:ligne 5:real:1");
}

// A SELECT let go by a statement object serves the next object over the same text, with the columns of its
// preparation; a change of structure lets it go, so the next object reads the table as it now is.
TEST_F(TConnexionTest, SelectReprisParLObjetSuivant) {
  Connexion.ExecuterTexte("CREATE TABLE T (A INTEGER, B VARCHAR(5)); INSERT INTO T VALUES (5000000000, 'x')");
  const auto lire = [&](const std::string& Texte, std::vector<TColonneLite>* Colonnes = nullptr) {
    TLiteQuery q(Connexion);
    q.SetSQL(Texte);
    q.Open();
    if (Colonnes != nullptr)
      for (int32_t i = 0; i < q.FieldCount(); ++i) Colonnes->push_back(q.Colonne(i));
    return q.RecordCount();
  };
  std::vector<TColonneLite> premieres, secondes;
  EXPECT_EQ(lire("SELECT * FROM T", &premieres), 1);
  EXPECT_EQ(Connexion.NbInstructionsPreparees(), 1u);
  Connexion.ExecuterTexte("DELETE FROM T; INSERT INTO T VALUES (1, 'y')");
  EXPECT_EQ(Connexion.NbInstructionsPreparees(), 1u);
  EXPECT_EQ(lire("SELECT * FROM T", &secondes), 1);
  ASSERT_EQ(premieres.size(), 2u);
  ASSERT_EQ(secondes.size(), 2u);
  EXPECT_EQ(premieres[0].Type, ftLargeint);  // adjusted to the rows the first one read
  EXPECT_EQ(secondes[0].Type, ftInteger);    // the pool keeps the columns as prepared
  EXPECT_EQ(secondes[1].Taille, 5);

  Connexion.ExecuterTexte("ALTER TABLE T ADD COLUMN C INTEGER");
  std::vector<TColonneLite> apres;
  lire("SELECT * FROM T", &apres);
  EXPECT_EQ(apres.size(), 3u);
}

// A worker writing through a dossier's connection while its owner goes on: both send the same statement with
// their own values (one kept statement, bound by each) and read and let go SELECTs over one text (the pool); the
// owner also inserts rows, reads each one back by its last-insert id, and lists the tables. Every row holds the
// values its own thread gave and nothing raises.
TEST_F(TConnexionTest, DeuxThreadsSurUneConnexion) {
  Connexion.ExecuterTexte(
      "CREATE TABLE T (K INTEGER PRIMARY KEY, V TEXT); INSERT INTO T VALUES (1, 'a'), (2, 'b');"
      "CREATE TABLE L (N INTEGER PRIMARY KEY, I INTEGER)");
  constexpr int Tours = 1500;
  std::array<std::string, 2> erreurs;
  int idsFaux = 0;
  const auto travail = [&](int Fil) {
    const std::string fil = Fil == 0 ? "a" : "b";
    try {
      for (int i = 0; i < Tours; ++i) {
        Connexion.ExecuterTexte("UPDATE T SET V = '" + fil + std::to_string(i) + "' WHERE K = " +
                                std::to_string(Fil + 1));
        TLiteQuery pool(Connexion);
        pool.SetSQL("SELECT COUNT(*) FROM T");
        pool.Open();
        if (Fil == 1) continue;
        Connexion.ExecuterTexte("INSERT INTO L (I) VALUES (" + std::to_string(i) + ")");
        TLiteQuery q(Connexion);
        q.SetSQL("SELECT I FROM L WHERE N = " + std::to_string(Connexion.DernierIdInsere()));
        q.Open();
        if (q.RecordCount() != 1 || q.Valeur(0).Lire<int64_t>() != i) ++idsFaux;
        if (i % 50 == 0) {
          TStringList tables;
          Connexion.GetTableNames(tables);
        }
      }
    } catch (const std::exception& e) {
      erreurs[Fil] = e.what();
    }
  };
  std::thread travailleur(travail, 1);
  travail(0);
  travailleur.join();
  EXPECT_EQ(erreurs[0], "");
  EXPECT_EQ(erreurs[1], "");
  EXPECT_EQ(idsFaux, 0);
  EXPECT_EQ(Valeur("SELECT group_concat(V, ',') FROM (SELECT V FROM T ORDER BY K)"),
            "a" + std::to_string(Tours - 1) + ",b" + std::to_string(Tours - 1));
  EXPECT_EQ(Valeur("SELECT COUNT(DISTINCT I) || ':' || MIN(I) || ':' || MAX(I) FROM L"),
            std::to_string(Tours) + ":0:" + std::to_string(Tours - 1));
}

}  // namespace
}  // namespace kel
