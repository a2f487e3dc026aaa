// Tables and structure of the SQLite engine on real files: table creation with its key and indexes, column
// types, the two index statements of the common dialect, the primary key made by re-creating the table
// (mended: in one transaction), dropping, and the refresh of the structure tables from the catalogue.
#include "data/KELBdd.h"
#include "data/engines/tests/SQLiteBaseTest.h"
#include "foundation/Conversions.h"

namespace kel {
namespace {

// The tests change tables of a real SQLite file through the engine, then compare the outcome with
// expected strings. The file's side is read with Sql, which gives the CREATE text held in
// sqlite_master; the program's side with Colonnes and Index, which flatten the structure lines
// held by Base into one string per line. That second side is compared after Moteur->Rafraichir,
// which works from the engine's list of modified tables and leaves it empty. Where tables are made
// by raw text alone, the test puts them on that list by hand before refreshing.
std::string Texte(const TLigneStructChamp& l) { return l.Champ + ";" + l.Type + ";" + l.Taille + ";" + l.VideAutorise + l.NullInterdit; }
// Tri closes each column's direction with its own ";", so a double ";" parts the directions from
// the columns: "IX2" + "D" + "C;C;" + "N;D" gives "IX2;D;C;C;;N;D".
std::string Texte(const TLigneStructIndex& l) { return l.Index + ";" + l.Prop + ";" + l.Tri + ";" + l.Champs; }

// GoogleTest builds a new fixture for each test, so CreerTables runs before every one of them, and
// the tables COMPTE and ECRITURE are there from the start.
class TStructureSQLiteTest : public TBaseSQLiteTest {
protected:
  TStructureSQLiteTest() { CreerTables(); }

  // Keeps the order of the structure lines and compares table names exactly, case included. A
  // table without lines gives an empty vector, not an error.
  std::vector<std::string> Colonnes(const std::string& Table) {
    std::vector<std::string> r;
    for (const auto& l : Base.LignesStructure()) {
      if (l.Table == Table) r.push_back(Texte(l));
    }
    return r;
  }
  std::vector<std::string> Index(const std::string& Table) {
    std::vector<std::string> r;
    for (const auto& l : Base.LignesIndex()) {
      if (l.Table == Table) r.push_back(Texte(l));
    }
    return r;
  }
  // SQLite keeps the statement's text as it was sent, apart from its opening keywords, so
  // comparisons with this result depend on every blank, bracket and quote the engine writes. An
  // absent object gives an empty vector.
  std::vector<std::string> Sql(const std::string& Nom) {
    return Lire("SELECT sql FROM sqlite_master WHERE name = '" + Nom + "'");
  }
  // Sends the statement through the engine, which may rewrite it, unlike ExecuterTexte on the
  // connection. The dataset lives only for the call and carries the table's name.
  void Executer(const std::string& Table, const std::string& Requete) {
    TJeuSQLite jeu(Table);
    Moteur->ExecuterSQL(jeu, Requete, false, false, false, false);
  }
};

TEST_F(TStructureSQLiteTest, CreationAvecCleEtIndexPuisRafraichissement) {
  TMemTable source;
  source.FieldDefs().Add("CODE", ftString, 10);
  source.FieldDefs().Add("LIB", ftString, 40);
  source.FieldDefs().Add("N", ftInteger);
  source.FieldDefs().Add("W", ftWord);
  source.FieldDefs().Add("B", ftBoolean);
  source.FieldDefs().Add("F", ftFloat);
  source.FieldDefs().Add("D", ftDate);
  source.FieldDefs().Add("M", ftWideMemo);
  source.FieldDefs().Add("X", ftBCD);
  source.IndexDefs().Add("PK", "CODE", ixPrimary);
  source.IndexDefs().Add("IX", "LIB", ixUnique);
  source.IndexDefs().Add("IX2", "N;D", 0);
  source.IndexDefs().Add("PK2", "LIB", ixPrimary);  // a later primary definition is ignored
  TJeuSQLite art("ART");
  Moteur->CreerTable(true, source, art);

  // The key stands inside CREATE TABLE because SQLite's ALTER TABLE cannot add one later. The
  // other indexes need statements of their own.
  EXPECT_EQ(Sql("ART"), (std::vector<std::string>{
                            "CREATE TABLE [ART] (CODE VARCHAR(10),LIB VARCHAR(40),N INTEGER,W BYTES,B BIT,F FLOAT,"
                            "D DATETIME,M TEXT,X TEXT, CONSTRAINT \"PK\" PRIMARY KEY (CODE))"}));
  // Index names are shared by the whole SQLite database, not held per table, hence the table's
  // name in front: IX on ART becomes ART_IX.
  EXPECT_EQ(Sql("ART_IX"), (std::vector<std::string>{"CREATE UNIQUE INDEX ART_IX ON ART (LIB)"}));
  EXPECT_EQ(Sql("ART_IX2"), (std::vector<std::string>{"CREATE INDEX ART_IX2 ON ART (N,D)"}));
  EXPECT_EQ(Moteur->ListeTablesModifie(), (TStringList{"ART"}));
  EXPECT_TRUE(Base.RafraichirBaseDeDonnees());

  TJeuSQLite ouvert("COMPTE");
  ouvert.Charger();
  Base.AjouterKELDataSetRelie(&ouvert);
  Moteur->Rafraichir();
  // Types do not come back as they were declared: BYTES is read as SMALLINT, BIT as BOOLEAN,
  // DATETIME as TIMESTAMP and TEXT as MEMO, so the ftBCD column X ends as a memo. Only VARCHAR
  // brings a size; the other columns show 0. The closing "ON" is two fields written side by side.
  EXPECT_EQ(Colonnes("ART"), (std::vector<std::string>{"CODE;VARCHAR;10;ON", "LIB;VARCHAR;40;ON", "N;INTEGER;0;ON",
                                                      "W;SMALLINT;0;ON", "B;BOOLEAN;0;ON", "F;FLOAT;0;ON",
                                                      "D;TIMESTAMP;0;ON", "M;MEMO;0;ON", "X;MEMO;0;ON"}));
  // The table prefix is taken off again: ART_IX in the file is IX here. P marks the key, U a
  // unique index and D a plain one.
  EXPECT_EQ(Index("ART"), (std::vector<std::string>{"PK;P;C;;CODE", "IX;U;C;;LIB", "IX2;D;C;C;;N;D"}));
  EXPECT_TRUE(Moteur->ListeTablesModifie().empty());
  EXPECT_FALSE(Base.RafraichirBaseDeDonnees());
  // A new table changes no open table: their datasets stay open.
  EXPECT_TRUE(ouvert.Active());
}

TEST_F(TStructureSQLiteTest, CreationDepuisLesChampsEtErreurs) {
  TMemTable champs;
  champs.Fields().Add(CreerChampParDefaut(ftWord))->SetFieldName("W");
  champs.Fields().Add(CreerChampParDefaut(ftAutoInc))->SetFieldName("ID");
  TJeuSQLite t("T_CHAMPS");
  Moteur->CreerTable(false, champs, t);
  // With no field definitions, the columns come from the dataset's fields. An ftAutoInc field
  // gives a bare INTEGER column, without a key.
  EXPECT_EQ(Sql("T_CHAMPS"), (std::vector<std::string>{"CREATE TABLE [T_CHAMPS] (W BYTES,ID INTEGER)"}));

  // SQLite ignores case in table names, so "t_champs" must be found to exist once T_CHAMPS does;
  // the message quotes the name as asked.
  TJeuSQLite autreCasse("t_champs");
  try {
    Moteur->CreerTable(false, champs, autreCasse);
    FAIL();
  } catch (const TKELDALException& e) {
    EXPECT_EQ(e.Message(), "Table: \"t_champs\" existe déjà !");
  }
  TMemTable vide;
  TJeuSQLite v("VIDE");
  try {
    Moteur->CreerTable(false, vide, v);
    FAIL();
  } catch (const TKELDALException& e) {
    EXPECT_EQ(e.Message(), "Aucun champ n'a été indiqué pour la création de la table \"VIDE\" !");
  }
  // Attendu serves two outcomes: the column type for a kind that has one, or the kind's name as
  // the error message begins with it. ftString with size 12 gives "VARCHAR(12)", while ftCurrency
  // throws "Currency n'est pas un DataType connue !".
  const struct {
    TFieldType Type;
    const char* Attendu;
  } types[] = {{ftString, "VARCHAR(12)"}, {ftSmallint, "SMALLINT"}, {ftInteger, "INTEGER"}, {ftAutoInc, "INTEGER"},
               {ftLargeint, "INTEGER"},   {ftWord, "BYTES"},        {ftBoolean, "BIT"},       {ftFloat, "FLOAT"},
               {ftBCD, "TEXT"},           {ftDate, "DATETIME"},     {ftDateTime, "DATETIME"}, {ftMemo, "TEXT"},
               {ftWideMemo, "TEXT"},      {ftCurrency, "Currency"}, {ftTime, "Time"},         {ftBlob, "Blob"},
               {ftWideString, "WideString"}};
  for (const auto& c : types) {
    TFieldDef d;
    d.DataType = c.Type;
    d.Size = 12;
    try {
      EXPECT_EQ(TKELMoteurSQLite::TypeColonneDefinition(d), c.Attendu);
    } catch (const TKELDALException& e) {
      EXPECT_EQ(e.Message(), std::string(c.Attendu) + " n'est pas un DataType connue !");
    }
  }
  TMemTable monnaie;
  monnaie.FieldDefs().Add("C", ftCurrency);
  TJeuSQLite m("MONNAIE");
  EXPECT_THROW(Moteur->CreerTable(false, monnaie, m), TKELDALException);
  // The refused column kind stops the whole creation: no table is left in the catalogue.
  EXPECT_TRUE(Sql("MONNAIE").empty());
}

TEST_F(TStructureSQLiteTest, IndexPrefixeParLaTable) {
  Executer("ECRITURE", "CREATE INDEX IX_DATE ON ECRITURE (ECR_DATE)");
  EXPECT_EQ(Sql("ECRITURE_IX_DATE"), (std::vector<std::string>{"CREATE INDEX ECRITURE_IX_DATE ON ECRITURE (ECR_DATE)"}));
  // A tab after INDEX and brackets around the table must not hinder the rewriting. The refresh
  // below reads this index as IX_LIB with directions "D;C;", from DESC and the default order.
  Executer("ECRITURE", "CREATE UNIQUE INDEX\tIX_LIB ON [ECRITURE] (ECR_LIB DESC, CPT_CODE)");
  // Written in lower case, the statement runs as written.
  Executer("ECRITURE", "create index ix_cpt ON ECRITURE (CPT_CODE)");
  EXPECT_EQ(Sql("ix_cpt").size(), 1U);
  TJeuSQLite e("ECRITURE", "TKELQuery");
  Moteur->ExecuterSQL(e, "ALTER TABLE ECRITURE ADD COLUMN ECR_NOTE MEMO", false, true, false, false);

  Moteur->Rafraichir();
  // The last line has an empty name: ix_cpt was created without the "ECRITURE_" prefix, so no name
  // can be drawn from it, yet its column is still listed.
  EXPECT_EQ(Index("ECRITURE"), (std::vector<std::string>{"PK_ECRITURE;P;C;;ECR_ID", "IX_DATE;D;C;;ECR_DATE",
                                                          "IX_LIB;U;D;C;;ECR_LIB;CPT_CODE", ";D;C;;CPT_CODE"}));
  // The key's INTEGER column is SQLite's rowid: generated by auto-increment.
  EXPECT_EQ(Colonnes("ECRITURE"),
            (std::vector<std::string>{"ECR_ID;AUTOINC;0;ON", "ECR_DATE;TIMESTAMP;0;ON", "CPT_CODE;VARCHAR;10;ON",
                                      "ECR_LIB;VARCHAR;300;ON", "ECR_MONTANT;FLOAT;0;ON", "ECR_LETTRE;BOOLEAN;0;ON",
                                      "ECR_NOTE;MEMO;0;ON"}));
  EXPECT_EQ(Base.ObtenirChampAutoInc("ECRITURE"), "ECR_ID");
}

// Sent without dataset (the database object's ExecuterSQL), an index statement is named after its table
// too: two tables may each have an index of the same name.
TEST_F(TStructureSQLiteTest, IndexSansJeuPrefixeParLaTable) {
  KELBdd::ExecuterSQL(Base, "CREATE INDEX IX_CODE ON ECRITURE (CPT_CODE)");
  KELBdd::ExecuterSQL(Base, "CREATE UNIQUE INDEX IX_CODE ON COMPTE (CPT_CODE)");
  EXPECT_EQ(Sql("ECRITURE_IX_CODE"), (std::vector<std::string>{"CREATE INDEX ECRITURE_IX_CODE ON ECRITURE (CPT_CODE)"}));
  EXPECT_EQ(Sql("COMPTE_IX_CODE"), (std::vector<std::string>{"CREATE UNIQUE INDEX COMPTE_IX_CODE ON COMPTE (CPT_CODE)"}));
  // A primary key declared that way re-creates the table on this road too.
  Moteur->ObtenirConnexion().ExecuterTexte("CREATE TABLE [T] (A INTEGER,B VARCHAR(10))");
  // WITH PRIMARY is not SQLite syntax, so the engine has to carry out this statement itself
  // instead of passing it on.
  KELBdd::ExecuterSQL(Base, "CREATE INDEX PK_T ON T (A) WITH PRIMARY");
  EXPECT_EQ(Sql("T"), (std::vector<std::string>{"CREATE TABLE [T] (A INTEGER,B VARCHAR(10), CONSTRAINT \"PK_T\" PRIMARY KEY(A))"}));
  // Mended: after another index, whose creation follows the table's in the same text.
  Moteur->ObtenirConnexion().ExecuterTexte("CREATE TABLE [U] (A INTEGER,B VARCHAR(10))");
  KELBdd::ExecuterSQL(Base, "CREATE INDEX IX_B ON U (B)");
  KELBdd::ExecuterSQL(Base, "CREATE INDEX PK_U ON U (A) WITH PRIMARY");
  EXPECT_EQ(Sql("U"), (std::vector<std::string>{"CREATE TABLE [U] (A INTEGER,B VARCHAR(10), CONSTRAINT \"PK_U\" PRIMARY KEY(A))"}));
  EXPECT_EQ(Sql("U_IX_B").size(), 1U);
}

TEST_F(TStructureSQLiteTest, ClePrimaireParRecreationDeLaTable) {
  // Raw text is not rewritten, so the index is given its table prefix by hand.
  Moteur->ObtenirConnexion().ExecuterTexte("CREATE TABLE [T] (A INTEGER,B VARCHAR(10)); CREATE INDEX T_IX ON T (B)");
  Executer("T", "CREATE INDEX PK_T ON T (A, B) WITH PRIMARY");
  EXPECT_EQ(Sql("T"), (std::vector<std::string>{
                          "CREATE TABLE [T] (A INTEGER,B VARCHAR(10), CONSTRAINT \"PK_T\" PRIMARY KEY(A, B))"}));
  // Dropping a table in SQLite drops its indexes too; T_IX is here only because the re-creation
  // runs its CREATE statement again.
  EXPECT_EQ(Sql("T_IX"), (std::vector<std::string>{"CREATE INDEX T_IX ON T (B)"}));
  Moteur->Rafraichir();
  EXPECT_EQ(Index("T"), (std::vector<std::string>{"PK_T;P;C;C;;A;B", "IX;D;C;;B"}));

  // A table with rows, or one that has its key already, is left as it is.
  Moteur->ObtenirConnexion().ExecuterTexte("CREATE TABLE [P] (A INTEGER,B VARCHAR(10)); INSERT INTO P VALUES (1, 'x')");
  // The single row in P is enough for a refusal. T, tried next, is empty but already has a key,
  // and is refused with another message.
  try {
    Executer("P", "CREATE INDEX PK_P ON P (A) WITH PRIMARY");
    FAIL();
  } catch (const TKELDALException& e) {
    EXPECT_EQ(e.Message(), "Impossible de créer la clé primaire sur une table non vide ou avec d'autres indexes");
  }
  EXPECT_EQ(Sql("P"), (std::vector<std::string>{"CREATE TABLE [P] (A INTEGER,B VARCHAR(10))"}));
  try {
    Executer("T", "CREATE INDEX PK_T2 ON T (A) WITH PRIMARY");
    FAIL();
  } catch (const TKELDALException& e) {
    EXPECT_EQ(e.Message(), "Impossible de créer l'index primaire");
  }
}

// Mended: the drop and the new creation run in one transaction, so a failed creation keeps the table.
TEST_F(TStructureSQLiteTest, RecreationEchoueeGardeLaTable) {
  Moteur->ObtenirConnexion().ExecuterTexte("CREATE TABLE [T] (A INTEGER,B VARCHAR(10)); CREATE INDEX T_IX ON T (B)");
  // ZZZ is no column of T, so the failure comes from SQLite when the new CREATE TABLE runs, after
  // the old table was dropped. Only the rollback brings back T and T_IX, as the next checks show.
  EXPECT_THROW(Executer("T", "CREATE INDEX PK_T ON T (ZZZ) WITH PRIMARY"), ESQLiteError);
  EXPECT_EQ(Sql("T"), (std::vector<std::string>{"CREATE TABLE [T] (A INTEGER,B VARCHAR(10))"}));
  EXPECT_EQ(Sql("T_IX").size(), 1U);
  // The engine still works: its lock was given back and no transaction stays open.
  Executer("T", "INSERT INTO T (A, B) VALUES (1, 'x')");
  EXPECT_EQ(Lire("SELECT COUNT(*) FROM T"), (std::vector<std::string>{"1"}));
}

TEST_F(TStructureSQLiteTest, ClesLuesDansLeCatalogue) {
  // Four ways to declare a key: auto-increment, a named constraint on the column, an unnamed text
  // key, and a named table constraint with a quoted column and a descending one.
  Moteur->ObtenirConnexion().ExecuterTexte(
      "CREATE TABLE AUTO (ID INTEGER PRIMARY KEY AUTOINCREMENT, L VARCHAR(5));"
      "CREATE TABLE K (ID INTEGER CONSTRAINT PK_K PRIMARY KEY, V TEXT);"
      "CREATE TABLE K2 (CODE VARCHAR(3) PRIMARY KEY, V TEXT);"
      "CREATE TABLE K3 (A INTEGER, B INTEGER, CONSTRAINT \"PK_K3\" PRIMARY KEY (\"A\", B DESC))");
  for (const char* table : {"AUTO", "K", "K2", "K3"}) {
    TJeuSQLite jeu(table);
    // These tables were made behind the engine's back, so they are marked by hand for the refresh
    // to read them.
    Moteur->MarquerTableModifiee(jeu);
  }
  Moteur->Rafraichir();
  // An AUTOINCREMENT key yields no index line; it shows only as the column type AUTOINC.
  EXPECT_TRUE(Index("AUTO").empty());
  EXPECT_EQ(Colonnes("AUTO"), (std::vector<std::string>{"ID;AUTOINC;0;ON", "L;VARCHAR;5;ON"}));
  // A constraint name written on the column itself is not kept: PK_K gives an empty index name,
  // just as the unnamed key of K2 does. In K3 the table-level name PK_K3 is kept, and the quotes
  // around A are removed.
  EXPECT_EQ(Index("K"), (std::vector<std::string>{";P;C;;ID"}));
  EXPECT_EQ(Index("K2"), (std::vector<std::string>{";P;C;;CODE"}));
  EXPECT_EQ(Colonnes("K2"), (std::vector<std::string>{"CODE;VARCHAR;3;ON", "V;MEMO;0;ON"}));
  EXPECT_EQ(Index("K3"), (std::vector<std::string>{"PK_K3;P;C;D;;A;B"}));
}

TEST_F(TStructureSQLiteTest, DestructionDeTable) {
  TJeuSQLite absente("ABSENTE");
  Moteur->DetruireTable(absente);  // nothing, no error
  TJeuSQLite compte("COMPTE");
  // Marked first so that the empty list checked below shows that the drop also takes the table off
  // it.
  Moteur->MarquerTableModifiee(compte);
  Moteur->DetruireTable(compte);
  TStringList tables;
  Moteur->ObtenirListeTables(tables);
  EXPECT_EQ(tables, (TStringList{"ECRITURE"}));
  EXPECT_TRUE(Moteur->ListeTablesModifie().empty());

  Moteur->SetConserverConnexion(false);
  TJeuSQLite ecriture("ECRITURE");
  Moteur->DetruireTable(ecriture);
  // With the connection no longer kept, it closes after the drop; SQLite then writes its log into
  // the file and deletes the "-wal" file as the last connection closes.
  EXPECT_FALSE(Existe(Fichier + "-wal"));
}

}  // namespace
}  // namespace kel
