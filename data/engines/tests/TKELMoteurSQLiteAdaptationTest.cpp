// The SQLite engine's statement rewriting, as a table of cases: every rule with its examples, the cases
// where a literal holds quotes, semicolons, SQL keywords or a rule's own trigger (which must come through
// unchanged), the two pipelines, the storage step and the date-time literal. Then on a real file: DATESERIAL
// over columns against the stored date-times, and the Jet statements sent straight through the database object.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include "data/KELBdd.h"
#include "data/engines/TKELMoteurSQLite.h"
#include "data/engines/tests/SQLiteBaseTest.h"
#include "foundation/Conversions.h"

namespace kel {
namespace {

using TRegle = std::function<void(std::string&)>;

TKELMoteurSQLite& Moteur() {
  static TKELMoteurSQLite moteur;
  return moteur;
}

const std::map<std::string, TRegle>& ReglesSQLite() {
  static const std::map<std::string, TRegle> regles = {
      {"AdapterCreation", TKELMoteurSQLite::AdapterCreation},
      {"AdapterDates", TKELMoteurSQLite::AdapterDates},
      {"RemplacerMid", TKELMoteurSQLite::RemplacerMid},
      {"RemplacerConcatenation", TKELMoteurSQLite::RemplacerConcatenation},
      {"RetirerEtoileDelete", TKELMoteurSQLite::RetirerEtoileDelete},
      {"AdapterDropIndex", TKELMoteurSQLite::AdapterDropIndex},
      {"RemplacerBooleens", TKELMoteurSQLite::RemplacerBooleens},
      {"AdapterStockage", TKELMoteurSQLite::AdapterStockage},
      {"AdapterRequete", [](std::string& r) { Moteur().AdapterRequete(r); }},
      {"AdapterRequeteGeneree", [](std::string& r) { Moteur().AdapterRequeteGeneree(r); }},
      {"Generee+Stockage",
       [](std::string& r) {
         Moteur().AdapterRequeteGeneree(r);
         TKELMoteurSQLite::AdapterStockage(r);
       }},
  };
  return regles;
}

struct TCas {
  const char* Regle;
  const char* Requete;
  const char* Attendu;
};

const TCas CasSQLite[] = {
    // ---- Column types: only CREATE and ALTER ----
    {"AdapterCreation", "CREATE TABLE T (A COUNTER, B TEXT(50), C MEMO, D DATE)",
     "CREATE TABLE T (A INTEGER, B VARCHAR(50), C TEXT, D DATETIME)"},
    {"AdapterCreation", "ALTER TABLE T ADD COLUMN X LONG", "ALTER TABLE T ADD COLUMN X INTEGER"},
    {"AdapterCreation", "CREATE TABLE T (A LONGTEXT, B BYTE, C AUTOINC, W BYTES)",
     "CREATE TABLE T (A TEXT, B INTEGER, C INTEGER, W BYTES)"},
    {"AdapterCreation", "SELECT CAST(A AS DATE), B FROM T", "SELECT CAST(A AS DATE), B FROM T"},
    {"AdapterCreation", "CREATE TABLE T (ID INTEGER, DATE_ECR DATE)", "CREATE TABLE T (ID INTEGER, DATE_ECR DATETIME)"},
    // A line that begins with a type word's letters gets a blank and the new type (the rule's own reading).
    {"AdapterCreation", "CREATE TABLE T (ID INTEGER,\r\nDATE_ECR DATE)",
     "CREATE TABLE T (ID INTEGER,\r\n DATETIME_ECR DATETIME)"},
    {"AdapterCreation", "CREATE TABLE [T] (A INTEGER,B TEXT,C DATETIME)", "CREATE TABLE [T] (A INTEGER,B TEXT,C DATETIME)"},
    {"AdapterCreation", "CREATE TABLE T (A TEXT , B text )", "CREATE TABLE T (A VARCHAR , B VARCHAR )"},
    {"AdapterCreation", "ALTER TABLE T ADD COLUMN X\r\nTEXT(20)", "ALTER TABLE T ADD COLUMN X\r\n VARCHAR(20)"},
    {"AdapterCreation", "CREATE TABLE T (A VARCHAR(10) DEFAULT ' DATE ', B LONG)",
     "CREATE TABLE T (A VARCHAR(10) DEFAULT ' DATE ', B INTEGER)"},
    {"AdapterCreation", "CREATE TABLE T (A VARCHAR(10) DEFAULT ' TEXT(', B MEMO)",
     "CREATE TABLE T (A VARCHAR(10) DEFAULT ' TEXT(', B TEXT)"},

    // ---- Dates ----
    {"AdapterDates", "SELECT * FROM T WHERE D = DATEVALUE('31/12/2024')",
     "SELECT * FROM T WHERE D = DATETIME('2024-12-31 00:00:00')"},
    {"AdapterDates", "SELECT * FROM T WHERE D BETWEEN DATEVALUE(\"01/01/2024\") AND datevalue('31/12/2024')",
     "SELECT * FROM T WHERE D BETWEEN DATETIME('2024-01-01 00:00:00') AND DATETIME('2024-12-31 00:00:00')"},
    {"AdapterDates", "UPDATE T SET D = DATESERIAL(2024, 3, 5)", "UPDATE T SET D = DATETIME('2024-03-05 00:00:00')"},
    {"AdapterDates", "UPDATE T SET D = dateserial(2024,1,2)", "UPDATE T SET D = DATETIME('2024-01-02 00:00:00')"},
    // A time of day alone lies on Jet's zero day (SQLite would put it on 2000-01-01).
    {"AdapterDates", "UPDATE T SET H = TIMESERIAL(9, 5, 0)", "UPDATE T SET H = DATETIME('1899-12-30 09:05:00')"},
    {"AdapterDates", "UPDATE T SET H = TIMESERIAL(14, 5, 0)", "UPDATE T SET H = DATETIME('1899-12-30 14:05:00')"},
    {"AdapterDates", "UPDATE T SET H = TIMESERIAL(0, 0, 0)", "UPDATE T SET H = 0"},
    // Jet's date-time literal is one value, not the sum of two texts.
    {"AdapterDates", "UPDATE T SET D = DATESERIAL(2024, 3, 1) + TIMESERIAL(14, 5, 0) WHERE A = 1",
     "UPDATE T SET D = DATETIME('2024-03-01 14:05:00') WHERE A = 1"},
    {"AdapterDates", "UPDATE T SET D = DATESERIAL(1899, 12, 30)", "UPDATE T SET D = 0"},
    {"AdapterDates", "UPDATE T SET D = DATESERIAL(1899,12,30)+TIMESERIAL(9,30,0)",
     "UPDATE T SET D = DATETIME('1899-12-30 09:30:00')"},
    // Over columns or expressions the calls stay, for the functions the connections register; the whole-number
    // calls beside them are still rewritten.
    {"AdapterDates", "UPDATE T SET D = DATESERIAL(Y, 3, 5)", "UPDATE T SET D = DATESERIAL(Y, 3, 5)"},
    {"AdapterDates",
     "SELECT A FROM T WHERE (DATESERIAL(E.ECR_ANNEE, E.ECR_MOIS, L.LE_JOUR) >= DATESERIAL(2024, 3, 1)) AND "
     "(dateserial(E.ECR_ANNEE, E.ECR_MOIS, L.LE_JOUR) <= DATESERIAL(2024,3,31)) ORDER BY DATESERIAL(Y, M + 1, 0)",
     "SELECT A FROM T WHERE (DATESERIAL(E.ECR_ANNEE, E.ECR_MOIS, L.LE_JOUR) >= DATETIME('2024-03-01 00:00:00')) AND "
     "(dateserial(E.ECR_ANNEE, E.ECR_MOIS, L.LE_JOUR) <= DATETIME('2024-03-31 00:00:00')) ORDER BY DATESERIAL(Y, M + 1, 0)"},
    // A call holding another call ends at the inner ")": it stays whole.
    {"AdapterDates", "SELECT MAX(DateSerial([A],[M],1)), DATESERIAL(YEAR(D), 1, 1) FROM T",
     "SELECT MAX(DateSerial([A],[M],1)), DATESERIAL(YEAR(D), 1, 1) FROM T"},
    {"AdapterDates", "UPDATE T SET H = TIMESERIAL(H + 1, 0, 0), K = TIMESERIAL(1, 2, 3)",
     "UPDATE T SET H = TIMESERIAL(H + 1, 0, 0), K = DATETIME('1899-12-30 01:02:03')"},
    {"AdapterDates", "SELECT DATEVALUE(D), DATEVALUE('01/02/2024') FROM T",
     "SELECT DATEVALUE(D), DATETIME('2024-02-01 00:00:00') FROM T"},
    // Literals are not rewritten and make nothing raise.
    {"AdapterDates", "INSERT INTO T (M) VALUES ('voir DATESERIAL(a, b', 'TIMESERIAL(x)')",
     "INSERT INTO T (M) VALUES ('voir DATESERIAL(a, b', 'TIMESERIAL(x)')"},
    {"AdapterDates", "UPDATE T SET M = \"DATEVALUE(x)\" WHERE D = DATEVALUE('01/02/2024')",
     "UPDATE T SET M = \"DATEVALUE(x)\" WHERE D = DATETIME('2024-02-01 00:00:00')"},

    // ---- MID ----
    {"RemplacerMid", "SELECT MID(A, 2, 3) FROM T", "SELECT SUBSTR(A,2,3) FROM T"},
    {"RemplacerMid", "SELECT X,MID(A,1,2) FROM T WHERE B=MID(C,1,1) AND (MID(D,2,2) = 'x')",
     "SELECT X,SUBSTR(A,1,2) FROM T WHERE B=SUBSTR(C,1,1) AND (SUBSTR(D,2,2) = 'x')"},
    {"RemplacerMid", "SELECT A FROM T WHERE B = ' MID(x' OR C = ',mid('", "SELECT A FROM T WHERE B = ' MID(x' OR C = ',mid('"},
    {"RemplacerMid", "SELECT MID('a , b', 1, 2) FROM T", "SELECT SUBSTR('a , b',1,2) FROM T"},

    // ---- Concatenation ----
    {"RemplacerConcatenation", "SELECT A & ' & ' & B FROM T", "SELECT (COALESCE(A, '') || ' & ' || COALESCE(B, '')) FROM T"},
    // CONCAT is a chain of "&" as well: a NULL argument reads as an empty text.
    {"RemplacerConcatenation", "SELECT CONCAT(A, '-', B) FROM T", "SELECT ((COALESCE(A, '') || '-' || COALESCE(B, ''))) FROM T"},
    {"RemplacerConcatenation", "SELECT A & \"x & y\" FROM T", "SELECT (COALESCE(A, '') || \"x & y\") FROM T"},
    // A literal ending with a backslash still ends at its quote.
    {"RemplacerConcatenation", "SELECT \"C:\\\" & A & 'D:\\' & B FROM T",
     "SELECT (\"C:\\\" || COALESCE(A, '') || 'D:\\' || COALESCE(B, '')) FROM T"},

    // ---- DELETE *, DROP INDEX ----
    {"RetirerEtoileDelete", "DELETE * FROM T WHERE A = '*'", "DELETE  FROM T WHERE A = '*'"},
    {"AdapterDropIndex", "DROP INDEX IX ON T", "DROP INDEX IX"},
    {"AdapterDropIndex", "drop index IX ON T", "drop index IX ON T"},

    // ---- Booleans ----
    {"RemplacerBooleens", "SELECT * FROM T WHERE A = TRUE AND B=FALSE", "SELECT * FROM T WHERE A = 1 AND B= 0"},
    {"RemplacerBooleens", "SELECT * FROM T WHERE A <> TRUE", "SELECT * FROM T WHERE A <> TRUE"},
    {"RemplacerBooleens", "INSERT INTO T (A, B) VALUES (TRUE, FALSE)", "INSERT INTO T (A, B) VALUES (1 , 0)"},
    {"RemplacerBooleens", "INSERT INTO T (A) VALUES (TRUE)", "INSERT INTO T (A) VALUES (TRUE)"},
    {"RemplacerBooleens", "UPDATE T SET L = 'x = TRUE, y', M = \"FALSE,\" WHERE B = TRUE",
     "UPDATE T SET L = 'x = TRUE, y', M = \"FALSE,\" WHERE B = 1"},

    // ---- Storage step ----
    // A double-quoted text equal to a column name stays a text.
    {"AdapterStockage", "SELECT * FROM T WHERE LIB = \"CODE\"", "SELECT * FROM T WHERE LIB = 'CODE'"},
    {"AdapterStockage", "INSERT INTO T (A) VALUES (\"l'arbre \"\"x\"\"\")", "INSERT INTO T (A) VALUES ('l''arbre \"x\"')"},
    {"AdapterStockage", "INSERT INTO T (A) VALUES (\"x\"\"); DROP TABLE T; --\")",
     "INSERT INTO T (A) VALUES ('x\"); DROP TABLE T; --')"},
    {"AdapterStockage", "UPDATE T SET D = '05-03-2024 14:05:09' WHERE E = \"05/03/2024 14:05:09\"",
     "UPDATE T SET D = '2024-03-05 14:05:09' WHERE E = '2024-03-05 14:05:09'"},
    {"AdapterStockage", "UPDATE T SET D = '0000-00-00 00:00:00', E = '30/12/1899 00:00:00'", "UPDATE T SET D = '0', E = '0'"},
    {"AdapterStockage", "UPDATE T SET L = '32-13-2024 10:00:00', M = '05-03-2024'",
     "UPDATE T SET L = '32-13-2024 10:00:00', M = '05-03-2024'"},
    {"AdapterStockage", "SELECT [l'x], \"a\" FROM T -- c'est \"ça\"", "SELECT [l'x], 'a' FROM T -- c'est \"ça\""},
    {"AdapterStockage", "SELECT /* \"x\" */ \"y\" FROM T", "SELECT /* \"x\" */ 'y' FROM T"},
    {"AdapterStockage", "CREATE TABLE T (A VARCHAR(10) DEFAULT \"x\")", "CREATE TABLE T (A VARCHAR(10) DEFAULT \"x\")"},

    // ---- Pipelines ----
    {"AdapterRequete", "SELECT TOP 5 A FROM T WHERE B LIKE 'a*' AND C = NULL AND D = TRUE",
     "SELECT TOP 5 A FROM T WHERE B LIKE 'a%' AND C  IS NULL AND D = 1"},
    {"AdapterRequeteGeneree", "SELECT TOP 5 A FROM T WHERE C = NULL AND D = TRUE",
     "SELECT A FROM T WHERE C  IS NULL AND D = 1 LIMIT 5"},
    {"AdapterRequete", "DELETE * FROM T WHERE D < DATEVALUE('01/02/2024') AND M = MID(N, 1, 2) & 'x'",
     "DELETE  FROM T WHERE D < DATETIME('2024-02-01 00:00:00') AND M = (COALESCE(SUBSTR(N,1,2), '') || 'x')"},
    {"AdapterRequete", "CREATE TABLE T (A COUNTER, B TEXT(5))", "CREATE TABLE T (A INTEGER, B VARCHAR(5))"},
    // A stored text holding every rule's trigger reaches the database as written.
    {"Generee+Stockage",
     "iNSERT INTO [T] ([A],[B],[C]) VALUES (\"x = TRUE, ' MID(a, DATESERIAL(z & TOP 5 FROM ; DROP TABLE T\", TRUE, "
     "\" TEXT LONG, DELETE * FROM T\")",
     "iNSERT INTO [T] ([A],[B],[C]) VALUES ('x = TRUE, '' MID(a, DATESERIAL(z & TOP 5 FROM ; DROP TABLE T', 1, "
     "' TEXT LONG, DELETE * FROM T')"},
    {"Generee+Stockage", "uPDATE [T] SET [A] = \"a = NULL WHERE b = NULL\" WHERE K = \"CODE\"",
     "uPDATE [T] SET [A] = 'a = NULL WHERE b = NULL' WHERE K = 'CODE'"},
};

TEST(TKELMoteurSQLiteAdaptation, TableDesCas) {
  for (const TCas& c : CasSQLite) {
    auto regle = ReglesSQLite().find(c.Regle);
    ASSERT_NE(regle, ReglesSQLite().end()) << c.Regle;
    std::string requete = c.Requete;
    regle->second(requete);
    EXPECT_EQ(requete, c.Attendu) << c.Regle << " : " << c.Requete;
  }
}

TEST(TKELMoteurSQLiteAdaptation, Erreurs) {
  const struct {
    const char* Regle;
    const char* Requete;
    const char* Message;
  } cas[] = {
      // A missing argument: no call SQLite could run either.
      {"AdapterDates", "UPDATE T SET D = DATESERIAL(2024, 3)", "Utilisation d'opérateurs dans la fonction DateSerial non géré !"},
      {"AdapterDates", "UPDATE T SET D = DATEVALUE('2024-03-05')",
       "Utilisation d'opérateurs dans la fonction DateSerial non géré !"},
      {"AdapterDates", "UPDATE T SET D = TIMESERIAL(H, 0)", "Utilisation d'opérateurs dans la fonction TimeSerial non géré !"},
      {"RemplacerMid", "SELECT MID(A, 2) FROM T", "Utilisation de la fonction MID sans paramètre non gérée !"},
      {"RemplacerMid", "SELECT MID(TRIM(A), 1, 2) FROM T", "Utilisation de la fonction MID sans paramètre non gérée !"},
  };
  for (const auto& c : cas) {
    std::string requete = c.Requete;
    try {
      ReglesSQLite().at(c.Regle)(requete);
      ADD_FAILURE() << "pas d'erreur : " << c.Requete;
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), c.Message) << c.Requete;
      EXPECT_EQ(e.ClassName(), "Exception");
    }
  }
}

TEST(TKELMoteurSQLiteAdaptation, FormaterDateHeure) {
  TKELMoteurSQLite& m = Moteur();
  EXPECT_EQ(m.FormaterDateHeure(2024, 3, 5, EncodeDate(2024, 3, 5)), "DATETIME('2024-03-05 00:00:00')");
  EXPECT_EQ(m.FormaterDateHeure(2024, 3, 5, EncodeDate(2024, 3, 5) + EncodeTime(14, 5, 9, 600)),
            "DATETIME('2024-03-05 14:05:09')");
  // A time of day alone lies on Jet's zero day.
  EXPECT_EQ(m.FormaterDateHeure(0, 0, 0, EncodeTime(9, 30, 0, 0)), "DATETIME('1899-12-30 09:30:00')");
  EXPECT_EQ(m.FormaterDateHeure(0, 0, 0, 0), "0");
  // The date part comes from the three numbers.
  EXPECT_EQ(m.FormaterDateHeure(2020, 1, 2, EncodeDate(2024, 3, 5)), "DATETIME('2020-01-02 00:00:00')");
}

// ---- On a real file ----------------------------------------------------------------------------------------

class TDatesSQLiteTest : public TBaseSQLiteTest {
protected:
  TDatesSQLiteTest() {
    CreerTables();
    Moteur->ObtenirConnexion().ExecuterTexte(
        "CREATE TABLE LIGNE (ID INTEGER PRIMARY KEY, ANNEE INTEGER, MOIS INTEGER, JOUR INTEGER, D TIMESTAMP, "
        "D2 TIMESTAMP)");
  }
  // A statement of a caller, as the alias path runs it.
  void Executer(const std::string& Requete) {
    TJeuSQLite requete("LIGNE", "TKELQuery");
    Moteur->ExecuterSQL(requete, Requete, false, false, false, false);
  }
  std::string Ids(const std::string& Requete) {
    TJeuSQLite requete("LIGNE", "TKELQuery");
    Moteur->ExecuterSQL(requete, Requete, true, false, false, false);
    return requete.Colonne("ID");
  }
};

// DATESERIAL over columns is the registered function's value, written as the whole-number literal is: both
// compare alike with the stored date-times, sort by date, and months and days carry over as in Jet.
// A date literal's midnight: "DATETIME(?)" with the text "%.4d-%.2d-%.2d 00:00:00" of its parts bound as a text of
// that form is, for every part a literal gives (four digits at most: short years, months and days past their range).
TEST(TKELMoteurSQLiteAdaptation, MinuitDesParties) {
  for (const int annee : {0, 7, 99, 1899, 1900, 2024, 9999})
    for (const int mois : {0, 1, 9, 10, 12, 13, 99, 100, 9999})
      for (const int jour : {0, 1, 9, 10, 31, 32, 100, 4567}) {
        std::string gabarit;
        std::vector<TLiteConnection::TLitteral> lus;
        TKELMoteurSQLite::MinuitLie(annee, mois, jour, gabarit, lus);
        char texte[40];
        std::snprintf(texte, sizeof texte, "%.4d-%.2d-%.2d 00:00:00", annee, mois, jour);
        std::string attendu = "DATETIME(";
        std::vector<TLiteConnection::TLitteral> attendus;
        ASSERT_TRUE(TKELMoteurSQLite::TexteLie(texte, attendu, attendus));
        attendu += ')';
        EXPECT_EQ(gabarit, attendu) << texte;
        ASSERT_EQ(lus.size(), 1u) << texte;
        EXPECT_EQ(lus[0].Texte, attendus[0].Texte) << texte;
      }
}

TEST_F(TDatesSQLiteTest, DateSerialSurColonnesCommeLeLitteral) {
  const struct {
    int Id, Annee, Mois, Jour;
    const char* Litteral;
  } lignes[] = {{1, 2024, 3, 5, "DATESERIAL(2024, 3, 5)"},   {2, 2024, 1, 31, "DATESERIAL(2024, 1, 31)"},
                {3, 2024, 14, 1, "DATESERIAL(2025, 2, 1)"},  {4, 2024, 3, 0, "DATESERIAL(2024, 2, 29)"},
                {5, 1899, 12, 30, "DATESERIAL(1899, 12, 30)"}};
  for (const auto& l : lignes) {
    Executer(Format("INSERT INTO LIGNE (ID, ANNEE, MOIS, JOUR, D) VALUES (%d, %d, %d, %d, %s)", l.Id, l.Annee, l.Mois,
                    l.Jour, l.Litteral));
  }
  Executer("UPDATE LIGNE SET D2 = DATESERIAL(ANNEE, MOIS, JOUR)");

  EXPECT_EQ(Ids("SELECT ID FROM LIGNE WHERE DATESERIAL(ANNEE, MOIS, JOUR) = D ORDER BY ID"), "1|2|3|4|5");
  EXPECT_EQ(Ids("SELECT ID FROM LIGNE WHERE D2 = D ORDER BY ID"), "1|2|3|4|5");
  EXPECT_EQ(Ids("SELECT ID FROM LIGNE WHERE DATESERIAL(ANNEE, MOIS, JOUR) >= DATESERIAL(2024, 2, 29) "
                "ORDER BY DATESERIAL(ANNEE, MOIS, JOUR) DESC"),
            "3|1|4");
  EXPECT_EQ(Ids("SELECT ID FROM LIGNE WHERE D < DATESERIAL(ANNEE, MOIS + 1, 1) ORDER BY D2"), "5|2|4|1|3");
  EXPECT_EQ(Ids("SELECT ID FROM LIGNE WHERE DATESERIAL(ANNEE, MOIS, JOUR) BETWEEN DATEVALUE('01/02/2024') AND "
                "DATESERIAL(2024, 3, 5) ORDER BY D"),
            "4|1");
  EXPECT_EQ(Ids("SELECT ID FROM LIGNE WHERE TIMESERIAL(JOUR, 0, 0) = TIMESERIAL(5, 0, 0)"), "1");

  // The value stored by the function reads back as the date it is.
  TJeuSQLite lues("LIGNE", "TKELQuery");
  Moteur->ExecuterSQL(lues, "SELECT ID, D2 FROM LIGNE WHERE ID IN (3, 5) ORDER BY ID", true, false, false, false);
  ASSERT_EQ(lues.RecordCount(), 2);
  lues.First();
  EXPECT_EQ(lues.FieldByName("D2").AsDateTime(), EncodeDate(2025, 2, 1));
  lues.Next();
  EXPECT_EQ(lues.FieldByName("D2").AsDateTime(), 0);
}

// Mended: a Jet statement sent straight through the database object gets the alias path's rewriting.
TEST_F(TDatesSQLiteTest, RequeteJetParLaBaseDeDonnees) {
  Moteur->ObtenirConnexion().ExecuterTexte(
      "INSERT INTO COMPTE (CPT_CODE, CPT_ACTIF) VALUES ('401', 0), ('411', 0), ('512', 0)");
  KELBdd::ExecuterSQL(Base, "DELETE * FROM COMPTE WHERE CPT_CODE LIKE \"4*\"");
  KELBdd::ExecuterSQL(Base, "UPDATE COMPTE SET CPT_LIB = 'B' & CPT_CODE, CPT_ACTIF = TRUE WHERE CPT_CODE = \"512\"");
  EXPECT_EQ(Lire("SELECT CPT_CODE, CPT_LIB, CPT_ACTIF FROM COMPTE"), std::vector<std::string>{"512|B512|1"});

  // A statement the query builder adapted already goes as it is.
  Moteur->SetRequeteDejaAdaptee(true);
  EXPECT_ANY_THROW(KELBdd::ExecuterSQL(Base, "DELETE * FROM COMPTE"));
  Moteur->SetRequeteDejaAdaptee(false);
  EXPECT_EQ(Lire("SELECT COUNT(*) FROM COMPTE"), std::vector<std::string>{"1"});
}

}  // namespace
}  // namespace kel
