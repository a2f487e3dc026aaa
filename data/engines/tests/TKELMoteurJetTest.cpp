// The Jet engine's own rules on real files: engine choice, connections shared per file and the ".ldb" lock,
// files it refuses (genuine Access files, other files, passwords), statement routing (TEXT sizes, orders,
// rows affected), the insert table of a write block, date literals, the partial-loading statement, the Jet
// column types and definitions (case-blind texts, a primary key added to a filled table, index names),
// parameterised statements.
#include <sys/file.h>
#include <fcntl.h>
#include <unistd.h>

#include <thread>

#include "data/KELBdd.h"
#include "data/engines/tests/TKELMoteurJetBaseTest.h"
#include "data/memtable/Fields.h"
#include "foundation/Conversions.h"
#include "foundation/KELChaine.h"

namespace kel {
namespace {

class TMoteurJetTest : public ::testing::Test, public TBaseMoteur {
protected:
  TMoteurJetTest() : TBaseMoteur(".MDB") { Jet = dynamic_cast<TKELMoteurJet*>(Moteur); }

  TKELMoteurJet* Jet = nullptr;
};

template <typename F> std::string MessageDe(F Action) {
  try {
    Action();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "<aucune erreur>";
}

TEST_F(TMoteurJetTest, MoteurChoisiEtEnregistre) {
  EXPECT_TRUE(TKELDataBase::ObtenirTypeMoteur(Fichier) == TTypeMoteurKEL::Jet());
  ASSERT_NE(Jet, nullptr);
  EXPECT_EQ(Jet->NomMoteur(), "Jet");
  EXPECT_EQ(Jet->Source(), Fichier);
  EXPECT_EQ(Jet->NbEnregLecture(), 50);
  EXPECT_TRUE(Jet->ConserverConnexion());
  EXPECT_FALSE(Jet->ChampAutoAIgnorer);
  TStringList liste;
  EXPECT_EQ(MessageDe([&] { Jet->Executer("SELECT 1", liste); }),
            "\"Executer\" - n'est pas géré par le moteur \"TKELMoteurJet\" !");
}

TEST_F(TMoteurJetTest, ConnexionPartageeParFichier) {
  CreerTables();
  const std::string ldb = TVerrouLdb::NomFichier(Fichier);
  EXPECT_EQ(ldb, Repertoire.Chemin() + "/D_COMPTA.ldb");
  ASSERT_TRUE(Jet->ConnexionADO() != nullptr && Jet->ConnexionADO()->Connected());
  EXPECT_TRUE(Existe(ldb));
  EXPECT_TRUE(TVerrouLdb::EstVerrouille(Fichier));

  // A second database on the same file (letter case of the path aside) takes the first one's connection.
  TKELDataBase autre;
  autre.SetDatabaseName("AUTRE");
  autre.SetRepertoireStructure(Repertoire.Chemin());
  autre.SetNomFichierStruct("DB_COMPTA.STRUCT");
  autre.CreerMoteur(TTypeMoteurKEL::Jet(), Repertoire.Chemin() + "/d_compta.mdb", "");
  auto* second = dynamic_cast<TKELMoteurJet*>(autre.Moteur());
  autre.Open();
  EXPECT_EQ(second->ConnexionADO(), Jet->ConnexionADO());

  // Closing one keeps the connection open for the other; closing the last closes it and frees the lock.
  TADOConnection* partagee = Jet->ConnexionADO();
  Base.Close();
  EXPECT_EQ(Jet->ConnexionADO(), nullptr);
  EXPECT_TRUE(partagee->Connected());
  TStringList tables;
  second->ObtenirListeTables(tables);
  EXPECT_EQ(tables.size(), 2u);
  autre.Close();
  EXPECT_FALSE(second->ConnexionADO()->Connected());
  EXPECT_FALSE(Existe(ldb));
  EXPECT_FALSE(TVerrouLdb::EstVerrouille(Fichier));

  // Reopened afterwards, each engine gets a connection again.
  Base.Open();
  EXPECT_TRUE(Jet->ConnexionADO()->Connected());
}

// A database of the same name on the file lets the shared entry go when it closes: the engine that goes on registers
// its connection again at its next statement, and a database opened later on the file shares it.
TEST_F(TMoteurJetTest, ConnexionInscriteDeNouveauApresUnRetrait) {
  CreerTables();
  const auto base = [&](TKELDataBase& B) {
    B.SetDatabaseName(Base.DatabaseName());
    B.SetRepertoireStructure(Repertoire.Chemin());
    B.SetNomFichierStruct("DB_COMPTA.STRUCT");
    B.CreerMoteur(TTypeMoteurKEL::Jet(), Fichier, "");
    B.Open();
    return dynamic_cast<TKELMoteurJet*>(B.Moteur());
  };
  {
    TKELDataBase homonyme;
    EXPECT_EQ(base(homonyme)->ConnexionADO(), Jet->ConnexionADO());
    homonyme.Close();
  }
  TStringList tables;
  Jet->ObtenirListeTables(tables);
  EXPECT_EQ(tables.size(), 2u);
  TKELDataBase suivante;
  EXPECT_EQ(base(suivante)->ConnexionADO(), Jet->ConnexionADO());
  suivante.Close();
}

// A worker thread's database on the file (made on the owner's thread, opened, used and closed by the worker, as
// the balance worker and the code mapper do) gets a connection of its own: a connection object is never reached
// by two threads. Both write at the same time and every row lands; the owner's connection and lock stay.
TEST_F(TMoteurJetTest, ConnexionPropreAUnAutreThread) {
  CreerTables();
  TKELDataBase autre;
  autre.SetDatabaseName("AUTRE_THREAD");
  autre.SetRepertoireStructure(Repertoire.Chemin());
  autre.SetNomFichierStruct("DB_COMPTA.STRUCT");
  autre.CreerMoteur(TTypeMoteurKEL::Jet(), Fichier, "");
  auto* second = dynamic_cast<TKELMoteurJet*>(autre.Moteur());
  constexpr int NbLignes = 150;
  // Each thread's datasets are on its own database: the list of datasets of a database is its thread's.
  const auto inserer = [](TKELDAL& Moteur, const std::string& Alias, const std::string& Compte) {
    for (int i = 0; i < NbLignes; ++i) {
      TJeuSQLite jeu("ECRITURE", "TKELTable", Alias);
      Moteur.ExecuterSQL(jeu,
                         "INSERT INTO ECRITURE (CPT_CODE, ECR_LIB, ECR_MONTANT) VALUES ('" + Compte + "', 'L" +
                             std::to_string(i) + "', " + std::to_string(i) + ")",
                         false, false, false, false);
    }
  };
  TADOConnection* duThread = nullptr;
  std::string erreur;
  std::thread travail([&] {
    try {
      autre.Open();
      duThread = second->ConnexionADO();
      inserer(*second, "AUTRE_THREAD", "T");
      autre.Close();
    } catch (const std::exception& e) {
      erreur = e.what();
    }
  });
  inserer(*Moteur, "COMPTA", "P");
  travail.join();
  ASSERT_EQ(erreur, "");
  EXPECT_NE(duThread, nullptr);
  EXPECT_NE(duThread, Jet->ConnexionADO());
  EXPECT_EQ(Lire("SELECT CPT_CODE, COUNT(*) FROM ECRITURE GROUP BY CPT_CODE ORDER BY 1"),
            (std::vector<std::string>{"P|150", "T|150"}));
  ASSERT_TRUE(Jet->ConnexionADO()->Connected());
  EXPECT_TRUE(TVerrouLdb::EstVerrouille(Fichier));

  // On the owner's thread a database on the file still takes the owner's connection.
  TKELDataBase troisieme;
  troisieme.SetDatabaseName("TROISIEME");
  troisieme.SetRepertoireStructure(Repertoire.Chemin());
  troisieme.SetNomFichierStruct("DB_COMPTA.STRUCT");
  troisieme.CreerMoteur(TTypeMoteurKEL::Jet(), Fichier, "");
  troisieme.Open();
  EXPECT_EQ(dynamic_cast<TKELMoteurJet*>(troisieme.Moteur())->ConnexionADO(), Jet->ConnexionADO());
  troisieme.Close();
}

TEST_F(TMoteurJetTest, FichiersRefuses) {
  struct TCas {
    const char* Nom;
    std::string Contenu;
    const char* Message;
  };
  std::string jet(2048, '\0');
  jet.replace(4, 15, "Standard Jet DB");
  std::string ace(2048, '\0');
  ace.replace(4, 15, "Standard ACE DB");
  const TCas cas[] = {
      {"VRAI.MDB", jet, "La base de données \"%s\" est un fichier Access d'origine : cette version n'ouvre que les "
                        "bases Jet qu'elle a écrites, le fichier doit d'abord être converti !"},
      {"ACE.MDB", ace, "La base de données \"%s\" est un fichier Access d'origine : cette version n'ouvre que les "
                       "bases Jet qu'elle a écrites, le fichier doit d'abord être converti !"},
      {"TEXTE.MDB", "ceci n'est pas une base", "Le fichier \"%s\" n'est pas une base de données reconnue !"},
  };
  for (const TCas& c : cas) {
    const std::string chemin = Repertoire.Ecrire(c.Nom, c.Contenu);
    TKELDataBase base;
    base.SetDatabaseName(std::string("B_") + c.Nom);
    base.CreerMoteur(TTypeMoteurKEL::Jet(), chemin, "");
    EXPECT_EQ(MessageDe([&] { base.Moteur()->OuvrirConnexion(); }), Format(c.Message, chemin)) << c.Nom;
    // The file is left as it was: nothing written, no lock file.
    std::ifstream lu(chemin, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(lu), {}), c.Contenu) << c.Nom;
    EXPECT_FALSE(Existe(TVerrouLdb::NomFichier(chemin))) << c.Nom;
  }
  // The store has no encryption: a password is refused rather than ignored.
  TKELDataBase protegee;
  protegee.SetDatabaseName("PROTEGEE");
  protegee.CreerMoteur(TTypeMoteurKEL::Jet(), Fichier, "secret");
  EXPECT_EQ(MessageDe([&] { protegee.Moteur()->OuvrirConnexion(); }),
            Format("La base de données \"%s\" est protégée par un mot de passe : cette version ne chiffre pas les "
                   "bases Jet et ne l'ouvre pas sans protection !",
                   Fichier));
  EXPECT_FALSE(Existe(Fichier));
}

TEST_F(TMoteurJetTest, TailleDesChampsTexte) {
  CreerTables();
  const std::pair<const char*, bool> cas[] = {
      {"CREATE TABLE T1 (A TEXT)", false},
      {"CREATE TABLE T2 (A TEXT(20))", true},
      {"CREATE TABLE T3 (A TEXT (20), B LONG)", true},
      {"CREATE TABLE T4 (A TEXT, B TEXT(5))", false},
      {"ALTER TABLE COMPTE ADD COLUMN X TEXT", false},
      // A column name that begins with TEXT falls under the rule: letters and blanks up to "(" pass.
      {"CREATE TABLE T5 (A LONG, TEXTE VARCHAR(10))", true},
      {"CREATE TABLE T6 (A LONG, B TEXT )", false},
      {"CREATE TABLE T7 (A LONG, TEXTE LONG)", false},
  };
  for (const auto& [texte, accepte] : cas) {
    const std::string requete = texte;
    const std::string message = MessageDe([&] { Executer(requete); });
    if (accepte) {
      EXPECT_EQ(message, "<aucune erreur>") << requete;
    } else {
      EXPECT_EQ(message, Format("Il faut indiquer la taille du champ TEXT. Requete: %s", requete))
          << requete;
    }
  }
  EXPECT_EQ(Lire("SELECT name FROM sqlite_master WHERE name LIKE 'T_' ORDER BY name"),
            (std::vector<std::string>{"T2", "T3", "T5"}));
}

TEST_F(TMoteurJetTest, ExecuterRenvoieLesLignesTouchees) {
  CreerTables();
  AjouterComptes();
  EXPECT_EQ(Jet->Executer("UPDATE COMPTE SET CODE = 'X' WHERE CPT_ACTIF = TRUE"), 2);
  EXPECT_EQ(Jet->Executer("DELETE * FROM COMPTE WHERE CPT_CODE = '512'"), 1);
  // Any failure is swallowed.
  EXPECT_EQ(Jet->Executer("UPDATE INCONNUE SET A = 1"), -1);
  Jet->ViderTable("COMPTE");
  EXPECT_EQ(Lire("SELECT COUNT(*) FROM COMPTE"), (std::vector<std::string>{"0"}));
}

TEST_F(TMoteurJetTest, DialecteJetSurLeStockage) {
  CreerTables();
  AjouterComptes();
  auto lire = [&](const std::string& Sql) {
    TJeuSQLite requete("COMPTE", "TKELQuery");
    Moteur->ExecuterSQL(requete, Sql, true, false, false, false);
    std::string r;
    for (requete.First(); !requete.Eof(); requete.Next()) r += (r.empty() ? "" : "|") + requete.Fields()[0]->AsString();
    return r;
  };
  // Texts compare without case; LIKE takes Jet's wildcards; & concatenates; TOP; functions of Jet;
  // "..." is a text, even when it reads like a column name.
  const std::pair<const char*, const char*> cas[] = {
      {"SELECT CPT_CODE FROM COMPTE WHERE CPT_LIB = 'ACHATS'", "601"},
      {"SELECT CPT_CODE FROM COMPTE WHERE CPT_LIB LIKE 'cli*'", "411"},
      {"SELECT CPT_CODE & '-' & CODE AS X FROM COMPTE WHERE CPT_CODE = '411'", "411-C1"},
      {"SELECT TOP 2 CPT_CODE FROM COMPTE ORDER BY CPT_CODE DESC", "601|512"},
      {"SELECT UCASE(MID(CPT_LIB, 2, 3)) AS X FROM COMPTE WHERE CPT_CODE = '601'", "CHA"},
      {"SELECT IIF(CPT_ACTIF, 'oui', 'non') AS X FROM COMPTE ORDER BY CPT_CODE", "oui|non|oui"},
      {"SELECT CPT_CODE FROM COMPTE WHERE CODE = \"CODE\"", ""},
      {"SELECT CPT_CODE FROM COMPTE WHERE CPT_NOTE = NULL", "512|601"},
  };
  for (const auto& [sql, attendu] : cas) EXPECT_EQ(lire(sql), attendu) << sql;
}

TEST_F(TMoteurJetTest, TypeDeColonneChangeSurTableRemplie) {
  Executer("CREATE TABLE INFOS (IM_CODE INTEGER, IM_INFO TEXT(50), MOD_CODE INTEGER)");
  Executer("ALTER TABLE INFOS ADD CONSTRAINT PK_INFOS PRIMARY KEY (IM_CODE)");
  Executer("CREATE INDEX IX_MOD ON INFOS (MOD_CODE)");
  Executer("INSERT INTO INFOS VALUES (1, 'court', 4)");
  Executer("ALTER TABLE INFOS ALTER COLUMN IM_INFO MEMO");
  const std::string long300(300, 'x');
  Executer("INSERT INTO INFOS VALUES (2, '" + long300 + "', 4)");
  EXPECT_EQ(Lire("SELECT IM_INFO FROM INFOS ORDER BY IM_CODE"), (std::vector<std::string>{"court", long300}));
  // The key and the index stay; the text stays blind to case.
  EXPECT_NE(MessageDe([&] { Executer("INSERT INTO INFOS VALUES (1, 'double', 4)"); }), "<aucune erreur>");
  EXPECT_EQ(Lire("SELECT IM_CODE FROM INFOS WHERE IM_INFO = 'COURT'"), (std::vector<std::string>{"1"}));
  EXPECT_EQ(Lire("SELECT name || ':' || type FROM pragma_table_info('INFOS') ORDER BY cid"),
            (std::vector<std::string>{"IM_CODE:LONG", "IM_INFO:MEMO TEXT", "MOD_CODE:LONG"}));
  EXPECT_EQ(Lire("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'INFOS' AND sql IS NOT NULL"),
            (std::vector<std::string>{"INFOS_IX_MOD"}));
  // Nothing of the change stays behind: a second change of the same table goes as the first.
  Executer("ALTER TABLE INFOS ALTER COLUMN MOD_CODE TEXT(10)");
  EXPECT_EQ(Lire("SELECT MOD_CODE || ':' || typeof(MOD_CODE) FROM INFOS ORDER BY IM_CODE"),
            (std::vector<std::string>{"4:text", "4:text"}));
  EXPECT_EQ(Lire("SELECT COUNT(*) FROM sqlite_temp_master"), (std::vector<std::string>{"0"}));
  // An unknown column or table changes nothing.
  EXPECT_EQ(MessageDe([&] { Executer("ALTER TABLE INFOS ALTER COLUMN NUL MEMO"); }),
            "Le champ \"NUL\" n'existe pas dans la table \"INFOS\" !");
  EXPECT_EQ(MessageDe([&] { Executer("ALTER TABLE RIEN ALTER COLUMN IM_INFO MEMO"); }), "La table \"RIEN\" n'existe pas !");
  EXPECT_EQ(Lire("SELECT COUNT(*) FROM INFOS"), (std::vector<std::string>{"2"}));
}

// A key declared on the column itself, with its name or without, stays with the column whose type changes; a
// new definition's own words (NOT NULL) come with it.
TEST_F(TMoteurJetTest, TypeChangeGardeLaCleDeLaColonne) {
  for (const char* cle : {"CONSTRAINT PK_CODES PRIMARY KEY", "PRIMARY KEY", "UNIQUE"}) {
    SCOPED_TRACE(cle);
    Executer(std::string("CREATE TABLE CODES (CD_CODE TEXT(10) ") + cle + ", CD_LIB TEXT(20))");
    Executer("INSERT INTO CODES VALUES ('A1', 'un')");
    Executer("ALTER TABLE CODES ALTER COLUMN CD_CODE TEXT(50) NOT NULL");
    Executer("INSERT INTO CODES VALUES ('" + std::string(30, 'B') + "', 'long')");
    EXPECT_NE(MessageDe([&] { Executer("INSERT INTO CODES VALUES ('A1', 'double')"); }), "<aucune erreur>");
    EXPECT_NE(MessageDe([&] { Executer("INSERT INTO CODES (CD_LIB) VALUES ('sans code')"); }), "<aucune erreur>");
    EXPECT_EQ(Lire("SELECT CD_LIB FROM CODES ORDER BY CD_LIB"), (std::vector<std::string>{"long", "un"}));
    Executer("DROP TABLE CODES");
  }
}

// A memo column holds texts: a text of digits keeps its leading zeros and its decimals, in a table created now,
// in a column changed into a memo, and in a file written when memo columns were declared "MEMO" alone (their
// declared types are rewritten at the opening, rows and indexes kept, once).
TEST_F(TMoteurJetTest, TexteDeChiffresDansUnMemo) {
  EcrireBrut(Fichier, "CREATE TABLE ANCIENNE (A VARCHAR(10) COLLATE NOCASE, [MEMO] VARCHAR(5), NOTE MEMO COLLATE "
                      "NOCASE,AUTRE MEMO, CONSTRAINT PK_ANCIENNE PRIMARY KEY (A))");
  EcrireBrut(Fichier, "CREATE INDEX ANCIENNE_IX ON ANCIENNE (NOTE)");
  EcrireBrut(Fichier, "INSERT INTO ANCIENNE VALUES ('a', 'memo', 'abc', NULL)");
  CreerTables();
  EXPECT_EQ(Lire("SELECT sql FROM sqlite_master WHERE name = 'ANCIENNE'"),
            (std::vector<std::string>{"CREATE TABLE ANCIENNE (A VARCHAR(10) COLLATE NOCASE, [MEMO] VARCHAR(5), NOTE "
                                      "MEMO TEXT COLLATE NOCASE,AUTRE MEMO TEXT, CONSTRAINT PK_ANCIENNE PRIMARY KEY (A))"}));
  EXPECT_EQ(Lire("PRAGMA integrity_check"), (std::vector<std::string>{"ok"}));
  Executer("INSERT INTO ANCIENNE (A, NOTE, AUTRE) VALUES ('b', '0612345678', '1.50')");
  EXPECT_EQ(Lire("SELECT A || ':' || NOTE || ':' || typeof(NOTE) || ':' || IFNULL(AUTRE, '') FROM ANCIENNE ORDER BY A"),
            (std::vector<std::string>{"a:abc:text:", "b:0612345678:text:1.50"}));
  EXPECT_EQ(Lire("SELECT A FROM ANCIENNE WHERE NOTE = 'ABC'"), (std::vector<std::string>{"a"}));

  Executer("INSERT INTO COMPTE (CPT_CODE, CPT_NOTE) VALUES ('411', '0102030405')");
  Executer("UPDATE COMPTE SET CODE = '0012' WHERE CPT_CODE = '411'");
  Executer("ALTER TABLE COMPTE ALTER COLUMN CODE MEMO");
  EXPECT_EQ(Lire("SELECT CPT_NOTE || ':' || CODE FROM COMPTE"), (std::vector<std::string>{"0102030405:0012"}));

  // A second opening finds nothing to rewrite.
  const std::vector<std::string> version = Lire("PRAGMA schema_version");
  Base.Close();
  Base.Open();
  EXPECT_EQ(Lire("PRAGMA schema_version"), version);
}

TEST_F(TMoteurJetTest, ClePrimaireAjouteeATableRemplie) {
  CreerTables();
  Executer("CREATE TABLE JOURNAL (JNL_CODE TEXT(3), JNL_LIB TEXT(30), JNL_NUM INTEGER, JNL_ACTIF YESNO)");
  Executer("INSERT INTO JOURNAL VALUES ('AC', 'Achats', 1, TRUE)");
  Executer("INSERT INTO JOURNAL VALUES ('VT', 'Ventes', 2, FALSE)");
  Executer("CREATE INDEX IX_LIB ON JOURNAL (JNL_LIB)");
  Executer("ALTER TABLE JOURNAL ADD CONSTRAINT PK_JOURNAL PRIMARY KEY (JNL_CODE)");
  // The rows and the other index survive; the key ignores case like every text of the file.
  EXPECT_EQ(Lire("SELECT JNL_CODE, JNL_LIB, JNL_NUM, JNL_ACTIF FROM JOURNAL ORDER BY JNL_CODE"),
            (std::vector<std::string>{"AC|Achats|1|1", "VT|Ventes|2|0"}));
  EXPECT_NE(MessageDe([&] { Executer("INSERT INTO JOURNAL (JNL_CODE) VALUES ('ac')"); }), "<aucune erreur>");
  // A key that the rows break, and a second key, leave the table as it was.
  Executer("CREATE TABLE DOUBLON (A TEXT(3))");
  Executer("INSERT INTO DOUBLON VALUES ('x')");
  Executer("INSERT INTO DOUBLON VALUES ('X')");
  EXPECT_NE(MessageDe([&] { Executer("ALTER TABLE DOUBLON ADD CONSTRAINT PK_D PRIMARY KEY (A)"); }), "<aucune erreur>");
  EXPECT_EQ(Lire("SELECT COUNT(*) FROM DOUBLON"), (std::vector<std::string>{"2"}));
  EXPECT_EQ(MessageDe([&] { Executer("CREATE INDEX PK2 ON JOURNAL (JNL_LIB) WITH PRIMARY"); }),
            "La table \"JOURNAL\" a déjà une clé primaire !");

  TJeuSQLite journal("JOURNAL");
  Jet->ExecuterSQL(journal, "DROP INDEX IX_LIB ON JOURNAL", false, false, false, false);
  Jet->Rafraichir();
  std::string lignes;
  for (const TLigneStructChamp& l : Base.LignesStructure()) {
    if (l.Table == "JOURNAL") lignes += l.Champ + ":" + l.Type + ":" + l.Taille + " ";
  }
  for (const TLigneStructIndex& l : Base.LignesIndex()) {
    if (l.Table == "JOURNAL") lignes += l.Index + ":" + l.Prop + ":" + l.Champs + " ";
  }
  EXPECT_EQ(lignes, "JNL_CODE:VARCHAR:3 JNL_LIB:VARCHAR:30 JNL_NUM:INTEGER:0 JNL_ACTIF:BOOLEAN:0 PK_JOURNAL:P:JNL_CODE ");
}

TEST_F(TMoteurJetTest, CreerTableTypesJet) {
  Base.Open();
  TMemTable source;
  source.FieldDefs().Add("A", ftString, 10);
  source.FieldDefs().Add("B", ftInteger);
  source.FieldDefs().Add("C", ftWord);
  source.IndexDefs().Add("IX", "A;B", ixUnique);
  TJeuSQLite t("T");
  Jet->CreerTable(true, source, t);
  EXPECT_EQ(Lire("SELECT sql FROM sqlite_master WHERE name = 'T'"),
            (std::vector<std::string>{"CREATE TABLE [T] (A VARCHAR(10) COLLATE NOCASE,B LONG,C BYTES)"}));
  EXPECT_EQ(Lire("SELECT sql FROM sqlite_master WHERE name = 'T_IX'"),
            (std::vector<std::string>{"CREATE UNIQUE INDEX [T_IX] ON [T] (A,B)"}));
  EXPECT_EQ(Jet->ListeTablesModifie(), (TStringList{"T"}));
  // The DAO properties the creation asks of text columns are the store's own; others cannot be kept.
  DefinirProprietesChampDAO(Fichier, "T", "a", true, false, "");
  EXPECT_NE(MessageDe([&] { DefinirProprietesChampDAO(Fichier, "T", "A", false, true, ""); }), "<aucune erreur>");
  EXPECT_EQ(MessageDe([&] { DefinirProprietesChampDAO(Fichier, "T", "Z", true, false, ""); }),
            "Élément \"Z\" non trouvé dans cette collection.");

  // The column types of the field kinds.
  const std::tuple<TFieldType, int, const char*> types[] = {
      {ftString, 8, "VARCHAR(8)"}, {ftSmallint, 0, "SMALLINT"},  {ftInteger, 4, "LONG(4)"},   {ftInteger, 0, "LONG"},
      {ftWord, 0, "BYTE"},         {ftBoolean, 0, "YESNO"},      {ftFloat, 8, "FLOAT(8)"},    {ftBCD, 0, "DECIMAL"},
      {ftDate, 0, "TIMESTAMP"},    {ftDateTime, 0, "TIMESTAMP"}, {ftAutoInc, 0, "AUTOINCREMENT"},
      {ftMemo, 0, "MEMO"},         {ftWideMemo, 0, "MEMO"},      {ftLargeint, 0, "BIGINT"}};
  for (const auto& [type, taille, attendu] : types) {
    TFieldDef definition;
    definition.DataType = type;
    definition.Size = taille;
    EXPECT_EQ(TKELMoteurJet::TypeSQLDefinitionChamp(definition), attendu);
  }
  for (const auto& [type, nom] : {std::pair{ftCurrency, "Currency"}, std::pair{ftTime, "Time"}}) {
    TMemTable refusee;
    refusee.FieldDefs().Add("X", type);
    TJeuSQLite u("U");
    EXPECT_EQ(MessageDe([&] { Jet->CreerTable(false, refusee, u); }),
              Format("%s n'est pas un DataType connue !", std::string(nom)));
  }
}

TEST_F(TMoteurJetTest, InsertionsDuBlocTransactionnel) {
  CreerTables();
  TJeuSQLite e("ECRITURE");
  e.Charger();
  Moteur->DebutBlocTransactionnel();
  e.Append();
  e.FieldByName("CPT_CODE").SetAsString("411");
  // An auto-increment table cannot give its new number while the block lasts.
  EXPECT_EQ(MessageDe([&] { Moteur->Ajouter(e, nullptr); }),
            "Impossible d'obtenir un champ auto-incrémenté quand le bloc transactionnel est actif !");
  EXPECT_EQ(MessageDe([&] { Moteur->ExecuterSQLInsert(e, "INSERT INTO ECRITURE (CPT_CODE) VALUES ('1')", true); }),
            "Impossible d'obtenir un champ auto-incrémenté quand le bloc transactionnel est actif !");
  // With the recovery ignored, the row goes through the insert table with the number the dataset gave it.
  Moteur->ChampAutoAIgnorer = true;
  e.FieldByName("ECR_ID").SetAsInteger(41);
  e.FieldByName("ECR_LIB").SetAsString("par la table d'insertion");
  Moteur->Ajouter(e, nullptr);
  e.Post();
  Moteur->FinBlocTransactionnel();
  Moteur->ChampAutoAIgnorer = false;
  EXPECT_EQ(Lire("SELECT ECR_ID, CPT_CODE, ECR_LIB FROM ECRITURE"),
            (std::vector<std::string>{"41|411|par la table d'insertion"}));

  // In the database DB_TEMP the row goes through the generated INSERT and gets its number.
  TBaseMoteur temp(".MDB", "DB_TEMP");
  temp.Base.Open();
  temp.Executer("CREATE TABLE ECRITURE (ECR_ID AUTOINCREMENT, CPT_CODE TEXT(10), ECR_LIB TEXT(100))");
  temp.Executer("ALTER TABLE ECRITURE ADD CONSTRAINT PK PRIMARY KEY (ECR_ID)");
  TJeuSQLite et("ECRITURE");
  et.SetDatabaseName("DB_TEMP");
  temp.Base.CreerChampsPersistantsTable(et, {"ECR_ID", "CPT_CODE"});
  et.Open();
  et.SetChampAutoInc("ECR_ID");
  temp.Moteur->DebutBlocTransactionnel();
  et.Append();
  et.FieldByName("CPT_CODE").SetAsString("512");
  temp.Moteur->Ajouter(et, nullptr);
  et.Post();
  temp.Moteur->FinBlocTransactionnel();
  EXPECT_EQ(et.FieldByName("ECR_ID").AsInteger(), 1);
  EXPECT_EQ(temp.Lire("SELECT ECR_ID, CPT_CODE FROM ECRITURE"), (std::vector<std::string>{"1|512"}));
}

TEST_F(TMoteurJetTest, NumeroAutoIncrementeDeLaConnexion) {
  CreerTables();
  // The number is read from the structure's auto-increment column of the table.
  TJeuSQLite e("ECRITURE");
  EXPECT_EQ(Moteur->ExecuterSQLInsert(e, "INSERT INTO ECRITURE (CPT_CODE) VALUES ('411')", true), 1);
  // A row inserted meanwhile by another program does not change the number this connection got.
  EcrireBrut(Fichier, "INSERT INTO ECRITURE (ECR_ID, CPT_CODE) VALUES (100, '999')");
  EXPECT_EQ(Jet->ObtenirDernierAutoInc("ECR_ID", "ECRITURE"), 1);
  EXPECT_EQ(Moteur->ExecuterSQLInsert(e, "INSERT INTO ECRITURE (CPT_CODE) VALUES ('512')", false), -1);
  // Without kept connection the number survives the closing after the statement.
  Jet->SetConserverConnexion(false);
  EXPECT_EQ(Moteur->ExecuterSQLInsert(e, "INSERT INTO ECRITURE (CPT_CODE) VALUES ('601')", true), 102);

  // The number is the one of the table asked: the lines written after their entry leave the entry's number
  // as it was, and a table where the engine inserted nothing gives its greatest number (0 when empty).
  TJeuSQLite l("LIGNE");
  Jet->ExecuterSQL(l, "CREATE TABLE LIGNE (LIG_ID AUTOINCREMENT, ECR_ID INTEGER)", false, false, false, false);
  Jet->ExecuterSQL(l, "ALTER TABLE LIGNE ADD CONSTRAINT PK_LIGNE PRIMARY KEY (LIG_ID)", false, false, false, false);
  EXPECT_EQ(Jet->ObtenirDernierAutoInc("LIG_ID", "LIGNE"), 0);
  for (int i = 0; i < 2; ++i)
    Jet->ExecuterSQL(l, "INSERT INTO LIGNE (ECR_ID) VALUES (102)", false, false, false, false);
  EXPECT_EQ(Jet->ObtenirDernierAutoInc("ECR_ID", "ECRITURE"), 102);
  // A row of a parameterised INSERT is its table's last.
  TKELQueryInfos infos;
  infos.Chaine = "INSERT INTO LIGNE (ECR_ID) VALUES (:ECR)";
  infos.ChampsValeurs = {{"ECR", "ECR_ID", Variant(int64_t{102})}};
  Moteur->EnvoyerRequeteParametree(infos);
  EXPECT_EQ(Jet->ObtenirDernierAutoInc("LIG_ID", "LIGNE"), 3);
  EXPECT_EQ(Jet->ObtenirDernierAutoInc("ECR_ID", "ECRITURE"), 102);
}

// A row added outside a write block is inserted from a template with its values bound: column by column,
// kind and value, it stores what the text of the same INSERT stores (every row written both ways, compared
// in pairs), and the dataset gets the new row's number.
TEST_F(TMoteurJetTest, AjoutParGabaritStockeCeQueStockeLeTexte) {
  CreerTables();
  struct TLigne {
    TDateTime Date;  // -1: no date
    const char* Libelle;
    double Montant;
    bool Lettre;
  };
  const TDateTime jour = EncodeDate(2024, 3, 5);
  const std::vector<TLigne> lignes = {
      {jour, "Facture 1", 1250.5, true},
      {jour + EncodeTime(14, 5, 9, 0), "l'arbre \"vert\" ''", -7.35, false},
      {EncodeTime(9, 30, 0, 0), "05-03-2024 14:05:09", 0.1, true},
      {0, "DATESERIAL(2024,3,5)", 1e-5, false},
      {EncodeDate(1899, 12, 30), "a\\", 9007199254740993.0, true},
      {EncodeDate(1, 1, 1), "x\r\ny", -0.0, false},
      {jour, "A & B || C; -- TOP 5 [#]", 42, true},
      {-1, "", 0, false},
  };
  TJeuSQLite e("ECRITURE");
  e.Charger();
  e.SetChampAutoInc("ECR_ID");
  const auto remplir = [&](const TLigne& l) {
    e.Append();
    if (l.Date >= 0) e.FieldByName("ECR_DATE").SetAsDateTime(l.Date);
    e.FieldByName("CPT_CODE").SetAsString("411");
    e.FieldByName("ECR_LIB").SetAsString(l.Libelle);
    e.FieldByName("ECR_MONTANT").SetAsFloat(l.Montant);
    e.FieldByName("ECR_LETTRE").SetAsBoolean(l.Lettre);
  };
  int32_t numero = 0;
  for (const TLigne& l : lignes) {
    remplir(l);
    Moteur->Ajouter(e, nullptr);
    EXPECT_EQ(e.FieldByName("ECR_ID").AsInteger(), ++numero) << l.Libelle;
    e.Post();
    remplir(l);
    Moteur->ExecuterSQL(e, Moteur->ConstruireRequeteInsert(e, nullptr), false, false, false, false);
    EXPECT_EQ(e.FieldByName("ECR_ID").AsInteger(), ++numero) << l.Libelle;
    e.Post();
  }
  ASSERT_EQ(Lire("SELECT COUNT(*) FROM ECRITURE"), (std::vector<std::string>{std::to_string(2 * lignes.size())}));
  std::string egaux;
  for (const char* c : {"ECR_DATE", "CPT_CODE", "ECR_LIB", "ECR_MONTANT", "ECR_LETTRE"})
    egaux += Format(" AND typeof(a.%s) = typeof(b.%s) AND a.%s IS b.%s", c, c, c, c);
  EXPECT_EQ(Lire("SELECT a.ECR_ID FROM ECRITURE a JOIN ECRITURE b ON b.ECR_ID = a.ECR_ID + 1 WHERE a.ECR_ID % 2 = 1 "
                 "AND NOT (1" + egaux + ")"),
            std::vector<std::string>{});
  EXPECT_EQ(Lire("SELECT ECR_DATE, ECR_LIB FROM ECRITURE WHERE ECR_ID IN (1, 3, 7)"),
            (std::vector<std::string>{"2024-03-05 00:00:00|Facture 1", "2024-03-05 14:05:09|l'arbre \"vert\" ''",
                                      "0|DATESERIAL(2024,3,5)"}));
}

// The Jet date literals the template way binds itself; the others go the text way.
TEST(TKELMoteurJet, LitterauxDuGabaritDInsertion) {
  const std::tuple<const char*, const char*, const char*> cas[] = {
      {"DATESERIAL(2024,3,5)", "DATETIME(?)", "2024-03-05 00:00:00"},
      {"'05-03-2024 10:05:00'", "?", "2024-03-05 10:05:00"},
      {"'l''a \"b\"'", "?", "l'a \"b\""},
      {"\"texte\"", "?", "texte"},
      {"DATESERIAL(1899,12,30)", nullptr, ""},
      {"DATESERIAL(2024,3)", nullptr, ""},
      {"DATESERIAL(2024,3,5)+1", nullptr, ""},
      {"DATESERIAL(YEAR(X),3,5)", nullptr, ""},
      {"TIMESERIAL(10,5,0)", nullptr, ""},
      {"'a\\'", nullptr, ""},
      {"'a'b'", nullptr, ""},
  };
  for (const auto& [litteral, gabarit, valeur] : cas) {
    std::string g;
    std::vector<TLiteConnection::TLitteral> valeurs;
    const bool lie = TKELMoteurJet::LitteralInsertLie(litteral, g, valeurs);
    EXPECT_EQ(lie, gabarit != nullptr) << litteral;
    if (!lie || gabarit == nullptr) continue;
    EXPECT_EQ(g, gabarit) << litteral;
    ASSERT_EQ(valeurs.size(), 1u) << litteral;
    EXPECT_EQ(valeurs[0].Texte, valeur) << litteral;
  }
}

TEST_F(TMoteurJetTest, LitterauxDeDate) {
  const std::tuple<int, int, int, TDateTime, const char*> cas[] = {
      {0, 0, 0, 0.0, "0"},
      {2024, 3, 5, EncodeDate(2024, 3, 5), "DATESERIAL(2024,3,5)"},
      {1, 10, 31, EncodeDate(1, 10, 31), "DATESERIAL(1,10,31)"},
      {9999, 12, 10, EncodeDate(9999, 12, 10), "DATESERIAL(9999,12,10)"},
      {0, 0, 0, EncodeTime(10, 5, 0, 0), "TIMESERIAL(10,5,0)"},
      {2024, 3, 5, EncodeDate(2024, 3, 5) + EncodeTime(10, 5, 0, 0), "'05-03-2024 10:05:00'"},
      // Milliseconds do not count as a time of day.
      {2024, 3, 5, EncodeDate(2024, 3, 5) + EncodeTime(0, 0, 0, 250), "DATESERIAL(2024,3,5)"},
  };
  for (const auto& [a, m, j, valeur, attendu] : cas) {
    EXPECT_EQ(Jet->FormaterDateHeure(static_cast<uint16_t>(a), static_cast<uint16_t>(m), static_cast<uint16_t>(j), valeur),
              attendu);
  }
  // Each literal is stored in the one date-time form, and DATESERIAL + TIMESERIAL is one value.
  CreerTables();
  for (const char* valeur : {"DATESERIAL(2024,3,5)", "'05-03-2024 10:05:00'", "TIMESERIAL(10,5,0)", "0",
                             "DATESERIAL(2024,3,5) + TIMESERIAL(8,30,0)", "DATESERIAL(2000+24,1,2)"}) {
    Executer(std::string("INSERT INTO ECRITURE (CPT_CODE, ECR_DATE) VALUES ('X', ") + valeur + ")");
  }
  EXPECT_EQ(Lire("SELECT ECR_DATE FROM ECRITURE ORDER BY ECR_ID"),
            (std::vector<std::string>{"2024-03-05 00:00:00", "2024-03-05 10:05:00", "1899-12-30 10:05:00", "0",
                                      "2024-03-05 08:30:00", "2024-01-02 00:00:00"}));
}

TEST_F(TMoteurJetTest, RequeteDeReferenceCinquanteGroupes) {
  CreerTables();
  TJeuSQLite compte("COMPTE");
  Base.CreerChampsPersistantsTable(compte, {"CPT_CODE", "CODE"});
  compte.Open();
  Moteur->ObtenirDataSetReference(compte, "CPT_CODE;CODE");
  const std::string& texte = Jet->TexteReference();
  EXPECT_EQ(texte.rfind("sELECT CPT_CODE,CODE FROM [COMPTE] WHERE (CPT_CODE=:1CPT_CODE AND CODE=:1CODE) OR ", 0), 0u)
      << texte;
  EXPECT_NE(texte.find(" OR (CPT_CODE=:2CPT_CODE AND CODE=:2CODE) OR "), std::string::npos);
  EXPECT_TRUE(texte.ends_with(" OR (CPT_CODE=:50CPT_CODE AND CODE=:50CODE)")) << texte;
  size_t groupes = 0;
  for (size_t p = texte.find(" AND "); p != std::string::npos; p = texte.find(" AND ", p + 1)) ++groupes;
  EXPECT_EQ(groupes, 50u);
}

// The text is kept once made: the same columns and key give it again, another number of groups, other
// columns or another key their own.
TEST_F(TMoteurJetTest, RequeteDeReferenceRefaiteOuGardee) {
  CreerTables();
  TJeuSQLite compte("COMPTE");
  Base.CreerChampsPersistantsTable(compte, {"CPT_CODE", "CODE"});
  compte.Open();
  const auto compter = [](const std::string& texte) {
    size_t groupes = 0;
    for (size_t p = texte.find(" OR "); p != std::string::npos; p = texte.find(" OR ", p + 1)) ++groupes;
    return groupes + 1;
  };
  const std::string premier = Moteur->ConstruireRequeteReference(compte, "CPT_CODE;CODE");
  EXPECT_EQ(Moteur->ConstruireRequeteReference(compte, "CPT_CODE;CODE"), premier);
  EXPECT_EQ(compter(premier), 50u);

  Moteur->SetNbEnregLecture(3);
  const std::string trois = Moteur->ConstruireRequeteReference(compte, "CPT_CODE;CODE");
  EXPECT_EQ(compter(trois), 3u);
  EXPECT_TRUE(trois.ends_with(" OR (CPT_CODE=:3CPT_CODE AND CODE=:3CODE)")) << trois;
  EXPECT_EQ(Moteur->ConstruireRequeteReference(compte, "CPT_CODE"),
            "sELECT CPT_CODE,CODE FROM [COMPTE] WHERE (CPT_CODE=:1CPT_CODE) OR (CPT_CODE=:2CPT_CODE) OR "
            "(CPT_CODE=:3CPT_CODE)");
  Moteur->SetNbEnregLecture(50);
  EXPECT_EQ(Moteur->ConstruireRequeteReference(compte, "CPT_CODE;CODE"), premier);

  TJeuSQLite libelles("COMPTE");
  Base.CreerChampsPersistantsTable(libelles, {"CPT_CODE", "CPT_LIB"});
  libelles.Open();
  EXPECT_EQ(Moteur->ConstruireRequeteReference(libelles, "CPT_CODE;CODE")
                .rfind("sELECT CPT_CODE,CPT_LIB FROM [COMPTE] WHERE (CPT_CODE=:1CPT_CODE AND CODE=:1CODE) OR ", 0),
            0u);
}

TEST_F(TMoteurJetTest, RequetesParametrees) {
  CreerTables();
  AjouterComptes();
  TKELQueryInfos infos;
  infos.Chaine = "UPDATE COMPTE SET CPT_LIB = :LIB, CODE = :CODE WHERE CPT_CODE = :CPT";
  infos.ChampsValeurs = {{"CPT", "CPT_CODE", Variant("411")}, {"LIB", "CPT_LIB", Variant("Clients ':CODE'")}};
  Moteur->EnvoyerRequeteParametree(infos);
  // A parameter that no value names is NULL. The same text again takes the new values at the positions
  // found when the text was set; another text is mapped afresh.
  infos.ChampsValeurs = {{"CPT", "CPT_CODE", Variant("512")}, {"LIB", "CPT_LIB", Variant("Banque")}};
  Moteur->EnvoyerRequeteParametree(infos);
  infos.Chaine = "UPDATE COMPTE SET CODE = :CODE WHERE CPT_CODE = :CPT";
  infos.ChampsValeurs = {{"CPT", "CPT_CODE", Variant("601")}, {"CODE", "CODE", Variant("A")}};
  Moteur->EnvoyerRequeteParametree(infos);
  EXPECT_EQ(Lire("SELECT CPT_CODE, CPT_LIB, IFNULL(CODE, '<NULL>') FROM COMPTE ORDER BY CPT_CODE"),
            (std::vector<std::string>{"411|Clients ':CODE'|<NULL>", "512|Banque|<NULL>", "601|Achats|A"}));
}

// The one-row read without a query dataset gives what a query opened on the same text gives: the columns'
// names, and values of the kind and content of the query's fields (texts of sized columns without their
// trailing blanks, the one-blank text and long texts kept, nulls, booleans, dates, numbers), the Jet dialect
// rewritten; a text holding a parameter mark and any statement other than a SELECT are left to a query.
TEST_F(TMoteurJetTest, LectureDUnEnregistrementCommeUneRequete) {
  CreerTables();
  AjouterComptes();
  Executer("INSERT INTO ECRITURE (ECR_DATE, CPT_CODE, ECR_LIB, ECR_MONTANT, ECR_LETTRE) VALUES "
           "(DATESERIAL(2024,3,5), \"411  \", 'Facture 1  ', 12.5, TRUE)");
  Executer("INSERT INTO ECRITURE (CPT_CODE) VALUES ('512')");
  const auto comparer = [&](const std::string& Texte) {
    TEnregistrementLu lu;
    ASSERT_TRUE(Jet->LireEnregistrement(Texte, lu)) << Texte;
    const TEnregistrementLu attendu = KELBdd::LireEnregistrementParRequete("COMPTA", Texte);
    ASSERT_EQ(lu.Trouve, attendu.Trouve) << Texte;
    EXPECT_EQ(lu.Colonnes, attendu.Colonnes) << Texte;
    ASSERT_EQ(lu.Valeurs.size(), attendu.Valeurs.size()) << Texte;
    for (size_t i = 0; i < lu.Valeurs.size(); ++i)
      EXPECT_TRUE(lu.Valeurs[i] == attendu.Valeurs[i])
          << Texte << " " << lu.Colonnes[i] << " : " << KELVariant::ConvertirEnChaine(lu.Valeurs[i]) << " / "
          << KELVariant::ConvertirEnChaine(attendu.Valeurs[i]);
  };
  for (const char* texte : {"SELECT * FROM COMPTE WHERE CPT_CODE = \"411\"", "SELECT * FROM COMPTE WHERE CPT_CODE = '512'",
                            "SELECT CPT_CODE, CPT_LIB FROM COMPTE WHERE CPT_ACTIF = TRUE AND CPT_LIB LIKE \"Ach*\"",
                            "SELECT *\r\nFROM ECRITURE WHERE CPT_CODE = '411'", "SELECT * FROM ECRITURE WHERE CPT_CODE = '512'",
                            "SELECT COUNT(*) AS N, SUM(ECR_MONTANT) AS S, MAX(ECR_DATE) AS D FROM ECRITURE",
                            "SELECT CPT_CODE & '-' & CPT_LIB AS X FROM COMPTE WHERE CPT_CODE = '411'",
                            "SELECT CPT_LIB FROM COMPTE WHERE CPT_CODE = '999'"})
    comparer(texte);
  // Read twice, the same text serves again; a column whose kind changed meanwhile is read as its new kind.
  Executer("UPDATE COMPTE SET CODE = '12' WHERE CPT_CODE = '411'");
  const std::string code = "SELECT CODE FROM COMPTE WHERE CPT_CODE = '411'";
  comparer(code);
  comparer(code);
  TEnregistrementLu avant;
  ASSERT_TRUE(Jet->LireEnregistrement(code, avant));
  EXPECT_TRUE(avant.Valeur("CODE") == Variant(std::string("12")));
  Executer("ALTER TABLE COMPTE ALTER COLUMN CODE INTEGER");
  comparer(code);
  TEnregistrementLu apres;
  ASSERT_TRUE(Jet->LireEnregistrement(code, apres));
  EXPECT_TRUE(apres.Valeur("CODE") == Variant(int64_t{12})) << KELVariant::ConvertirEnChaine(apres.Valeur("CODE"));

  TEnregistrementLu rien;
  EXPECT_FALSE(Jet->LireEnregistrement("DELETE FROM COMPTE", rien));
  EXPECT_FALSE(Jet->LireEnregistrement("SELECT CPT_LIB FROM COMPTE WHERE CPT_CODE = :CPT", rien));
  EXPECT_THROW(KELBdd::LireEnregistrement("COMPTA", "SELECT ABSENTE FROM COMPTE"), ESQLiteError);
  EXPECT_EQ(Lire("SELECT COUNT(*) FROM COMPTE"), (std::vector<std::string>{"3"}));
}

// Every row read the same way gives, row after row and in the statement's order, the values a query opened on
// the same text holds; what the one-row read leaves to a query is left to it here too.
TEST_F(TMoteurJetTest, LectureDeToutesLesLignesCommeUneRequete) {
  CreerTables();
  AjouterComptes();
  Executer("INSERT INTO ECRITURE (ECR_DATE, CPT_CODE, ECR_LIB, ECR_MONTANT, ECR_LETTRE) VALUES "
           "(DATESERIAL(2024,3,5), \"411  \", 'Facture 1  ', 12.5, TRUE)");
  Executer("INSERT INTO ECRITURE (CPT_CODE) VALUES ('512')");
  Executer("INSERT INTO ECRITURE (CPT_CODE, ECR_MONTANT) VALUES ('601', 3)");
  for (const char* texte : {"SELECT * FROM ECRITURE", "SELECT CPT_CODE, CPT_LIB FROM COMPTE ORDER BY CPT_CODE DESC",
                            "SELECT CPT_LIB FROM COMPTE WHERE CPT_CODE = '999'"}) {
    std::vector<std::vector<Variant>> lues;
    ASSERT_TRUE(Jet->LireEnregistrements(texte, [&](const std::vector<Variant>& V) { lues.push_back(V); })) << texte;
    std::unique_ptr<TKELQuery> requete = KELBdd::CreerRequete("COMPTA", texte);
    size_t n = 0;
    for (requete->First(); !requete->Eof(); requete->Next(), ++n) {
      ASSERT_LT(n, lues.size()) << texte;
      ASSERT_EQ(lues[n].size(), static_cast<size_t>(requete->FieldCount())) << texte;
      for (int i = 0; i < requete->FieldCount(); ++i)
        EXPECT_TRUE(lues[n][static_cast<size_t>(i)] == requete->Fields()[i]->Value())
            << texte << " " << n << " " << requete->Fields()[i]->FieldName();
    }
    EXPECT_EQ(lues.size(), n) << texte;
  }
  // Through KELBdd, the same rows.
  std::vector<std::string> codes;
  KELBdd::LireEnregistrements("COMPTA", "SELECT CPT_CODE FROM COMPTE ORDER BY CPT_CODE",
                              [&](const std::vector<Variant>& V) { codes.push_back(KELVariant::ConvertirEnChaine(V[0])); });
  EXPECT_EQ(codes, (std::vector<std::string>{"411", "512", "601"}));
  // A reader that fails stops the read and leaves the file to the next writes.
  EXPECT_THROW(Jet->LireEnregistrements("SELECT CPT_CODE FROM COMPTE",
                                        [](const std::vector<Variant>&) { throw std::runtime_error("arrêt"); }),
               std::runtime_error);
  Executer("UPDATE COMPTE SET CPT_LIB = 'Lu' WHERE CPT_CODE = '411'");
  EXPECT_EQ(Lire("SELECT CPT_LIB FROM COMPTE WHERE CPT_CODE = '411'"), (std::vector<std::string>{"Lu"}));
  const auto rien = [](const std::vector<Variant>&) { FAIL() << "aucune ligne attendue"; };
  EXPECT_FALSE(Jet->LireEnregistrements("DELETE FROM COMPTE", rien));
  EXPECT_FALSE(Jet->LireEnregistrements("SELECT CPT_LIB FROM COMPTE WHERE CPT_CODE = :CPT", rien));
  EXPECT_EQ(Lire("SELECT COUNT(*) FROM COMPTE"), (std::vector<std::string>{"3"}));
}

}  // namespace
}  // namespace kel
