// The MySQL engine against a real MariaDB server: engine choice and registration, server-level statements,
// loading rows (dates, zero dates, bit columns, trailing blanks), writing rows and reading them back,
// auto-increment values from the connection, statement routing and its errors, DROP TABLE of the named
// table, date literals, key-based and partial loading, parameterised statements, escaping round trips,
// shared connections, reconnection after a lost connection, and concurrent use of one connection.
#include <chrono>
#include <thread>

#include "data/engines/tests/MySQLBaseTest.h"
#include "foundation/Conversions.h"

namespace kel {
namespace {

class TMoteurMySQLTest : public TBaseMySQLTest {
protected:
  void SetUp() override {
    TBaseMySQLTest::SetUp();
    if (HasFatalFailure()) return;
    CreerTables();
  }

  void AjouterComptes() {
    Brute->Executer(
        "INSERT INTO COMPTE VALUES ('411', 'Clients  ', 1, 'note  '), ('512', ' ', 0, NULL), "
        "('601', 'Achats', 1, NULL)");
  }

  void AjouterEcriture(TJeuMySQL& E, const std::string& Compte, const std::string& Libelle, double Montant) {
    E.Append();
    E.FieldByName("ECR_DATE").SetAsDateTime(EncodeDate(2024, 3, 5));
    E.FieldByName("CPT_CODE").SetAsString(Compte);
    E.FieldByName("ECR_LIB").SetAsString(Libelle);
    E.FieldByName("ECR_MONTANT").SetAsFloat(Montant);
    E.FieldByName("ECR_LETTRE").SetAsBoolean(true);
    Moteur->Ajouter(E, nullptr);
    E.Post();
  }
};

TEST_F(TMoteurMySQLTest, MoteurChoisiEtServeur) {
  EXPECT_TRUE(TKELDataBase::ObtenirTypeMoteur(Serveur.Emplacement()) == TTypeMoteurKEL::MySQL());
  EXPECT_EQ(Moteur->NomMoteur(), "MySQL");
  EXPECT_EQ(Moteur->Host(), Serveur.Hote);
  EXPECT_EQ(Moteur->Port(), Serveur.Port);
  EXPECT_EQ(Moteur->NomBaseDeDonnees(), Schema);
  EXPECT_EQ(Moteur->NbEnregLecture(), 50);
  TKELMoteurMySQL defaut;
  EXPECT_EQ(defaut.Port(), 3306);
  defaut.SetPort(0);
  EXPECT_EQ(defaut.Port(), 3306);

  EXPECT_TRUE(Moteur->BaseDeDonneesExiste(Schema));
  EXPECT_FALSE(Moteur->BaseDeDonneesExiste("absente_" + Schema));
  // A name that would close the literal is only a name that does not exist.
  EXPECT_FALSE(Moteur->BaseDeDonneesExiste(Schema + "\" OR \"1\"=\"1"));
  EXPECT_FALSE(Moteur->BaseDeDonneesExiste(Schema + "' OR '1'='1"));

  TStringList tables;
  Moteur->ObtenirListeTables(tables);
  std::sort(tables.begin(), tables.end());
  EXPECT_EQ(tables, (TStringList{"COMPTE", "ECRITURE"}));

  // Server-level statements run without default schema and leave the engine's schema as it was.
  EXPECT_EQ(Base.Executer("SELECT SCHEMA_NAME FROM INFORMATION_SCHEMA.SCHEMATA WHERE SCHEMA_NAME = '" + Schema + "'"), 1);
  TStringList lignes;
  EXPECT_EQ(Base.Executer("SELECT '', 'b' UNION ALL SELECT 'a', NULL", lignes), 2);
  EXPECT_EQ(lignes, (TStringList{"\xC2\xA3\xC2\xA4" "b", "a\xC2\xA3\xC2\xA4"}));
  EXPECT_THROW(Base.Executer("SELECT * FROM COMPTE"), EMySQLError);  // no default schema
  TJeuMySQL compte("COMPTE");
  EXPECT_NO_THROW(compte.Charger());
}

TEST_F(TMoteurMySQLTest, ChargementDesValeurs) {
  AjouterComptes();
  TJeuMySQL compte("COMPTE");
  compte.Charger();
  ASSERT_EQ(compte.RecordCount(), 3);
  EXPECT_EQ(compte.Colonne("CPT_CODE"), "411|512|601");
  EXPECT_EQ(compte.Colonne("CPT_LIB"), "Clients| |Achats");  // the one-blank text stays
  EXPECT_EQ(compte.Colonne("CPT_NOTE"), "note  ||");          // memos keep their blanks
  EXPECT_EQ(compte.Colonne("CPT_ACTIF"), "True|False|True");  // bit(1) arrives as a raw byte

  TJeuMySQL garde("COMPTE");
  garde.SetIgnorerTrimRight(true);
  garde.Charger();
  EXPECT_EQ(garde.Colonne("CPT_LIB"), "Clients  | |Achats");

  // Dates: a date-time, a zero date (the time alone), NULL; amounts with their decimals.
  Brute->Executer(
      "INSERT INTO ECRITURE (ECR_ID, ECR_DATE, CPT_CODE, ECR_MONTANT, ECR_LETTRE) VALUES "
      "(1, '2023-12-31 10:05:00', '411', 1250.75, 1), (2, '0000-00-00 00:00:00', '512', -3.5, 0), "
      "(3, NULL, '601', NULL, 0)");
  TJeuMySQL e("ECRITURE");
  e.Charger();
  ASSERT_EQ(e.RecordCount(), 3);
  e.First();
  EXPECT_EQ(e.FieldByName("ECR_DATE").AsDateTime(), EncodeDate(2023, 12, 31) + EncodeTime(10, 5, 0, 0));
  EXPECT_DOUBLE_EQ(e.FieldByName("ECR_MONTANT").AsFloat(), 1250.75);
  EXPECT_TRUE(e.FieldByName("ECR_LETTRE").AsBoolean());
  e.Next();
  EXPECT_FALSE(e.FieldByName("ECR_DATE").IsNull());
  EXPECT_EQ(e.FieldByName("ECR_DATE").AsDateTime(), 0);
  EXPECT_DOUBLE_EQ(e.FieldByName("ECR_MONTANT").AsFloat(), -3.5);
  e.Next();
  EXPECT_TRUE(e.FieldByName("ECR_DATE").IsNull());
  EXPECT_TRUE(e.FieldByName("ECR_MONTANT").IsNull());
}

// Fields made from the result: a bit column declared Boolean in the structure file becomes a Boolean field,
// texts keep their size, memos are not required.
TEST_F(TMoteurMySQLTest, ChampsCreesDepuisLeResultat) {
  AjouterComptes();
  TJeuMySQL requete("", "TKELQuery");
  Moteur->ExecuterSQL(requete, "SELECT CPT_CODE, CPT_ACTIF, CPT_NOTE, COUNT(*) AS NB FROM COMPTE GROUP BY CPT_CODE",
                      true, false, false, false);
  ASSERT_EQ(requete.FieldCount(), 4);
  EXPECT_EQ(requete.FieldByName("CPT_CODE").DataType(), ftString);
  EXPECT_EQ(requete.FieldByName("CPT_CODE").Size(), 10);
  EXPECT_EQ(requete.FieldByName("CPT_ACTIF").DataType(), ftBoolean);
  EXPECT_FALSE(requete.FieldByName("CPT_NOTE").Required());
  EXPECT_EQ(requete.FieldByName("NB").DataType(), ftLargeint);
  EXPECT_EQ(requete.Colonne("CPT_ACTIF"), "True|False|True");
}

// A statement written over several lines keeps every column it selects (its first one after the line break), the ones of two tables that share a
// name told apart by their aliases.
TEST_F(TMoteurMySQLTest, ColonnesHomonymesDUneRequeteSurPlusieursLignes) {
  AjouterComptes();
  TJeuMySQL requete("", "TKELQuery");
  Moteur->ExecuterSQL(requete,
                      "SELECT\r\nC.CPT_LIB, C.CPT_CODE, D.CPT_CODE FROM COMPTE C, COMPTE D\r\nWHERE C.CPT_CODE = "
                      "D.CPT_CODE ORDER BY C.CPT_CODE",
                      true, false, false, false);
  ASSERT_EQ(requete.FieldCount(), 3);
  EXPECT_EQ(requete.Colonne("CPT_LIB"), "Clients| |Achats");
  EXPECT_EQ(requete.Colonne("C.CPT_CODE"), "411|512|601");
  EXPECT_EQ(requete.Colonne("D.CPT_CODE"), "411|512|601");
}

TEST_F(TMoteurMySQLTest, EcritureEtRelecture) {
  TJeuMySQL e("ECRITURE");
  e.Charger();
  AjouterEcriture(e, "411", "Facture 1", 1250.5);
  AjouterEcriture(e, "512", "Règlement", -10);
  EXPECT_EQ(e.Colonne("ECR_ID"), "1|2");
  EXPECT_EQ(Lire("SELECT ECR_ID, ECR_DATE, CPT_CODE, ECR_LIB, ECR_MONTANT, ECR_LETTRE + 0 FROM ECRITURE ORDER BY 1"),
            (std::vector<std::string>{"1|2024-03-05 00:00:00|411|Facture 1|1250.5|1",
                                      "2|2024-03-05 00:00:00|512|Règlement|-10|1"}));
  e.First();
  e.Edit();
  e.FieldByName("ECR_LIB").SetAsString("Facture 1 bis");
  e.FieldByName("ECR_DATE").SetAsDateTime(EncodeDate(2024, 4, 1) + EncodeTime(8, 30, 0, 0));
  e.FieldByName("ECR_LETTRE").SetAsBoolean(false);
  TValeursChamps valeurs;
  for (const auto& champ : e.Fields()) valeurs.push_back(champ->Value());
  Moteur->Modifier(e, "ECR_LIB,ECR_DATE,ECR_LETTRE", e.ListeChampsClePrimaireModifies, valeurs);
  e.Post();
  EXPECT_EQ(Valeur("SELECT ECR_DATE, ECR_LIB, ECR_LETTRE + 0 FROM ECRITURE WHERE ECR_ID = 1"),
            "2024-04-01 08:30:00|Facture 1 bis|0");
  e.Last();
  Moteur->Supprimer(e);
  EXPECT_EQ(Valeur("SELECT COUNT(*) FROM ECRITURE"), "1");
  Moteur->ViderTable("ECRITURE");
  EXPECT_EQ(Valeur("SELECT COUNT(*) FROM ECRITURE"), "0");
}

// Texts reach the server and come back unchanged, whatever they hold.
TEST_F(TMoteurMySQLTest, TextesEchappes) {
  const std::vector<std::string> textes = {"O'Brien", "dit \"oui\"", "C:\\dossier\\", std::string("a\0b", 3),
                                           "ligne 1\r\nligne 2\ttab", "= TRUE et = FALSE", "[crochets]", "é à ü"};
  TJeuMySQL compte("COMPTE");
  compte.Charger();
  for (size_t i = 0; i < textes.size(); ++i) {
    compte.Append();
    compte.FieldByName("CPT_CODE").SetAsString("C" + std::to_string(i));
    compte.FieldByName("CPT_NOTE").SetAsString(textes[i]);
    Moteur->Ajouter(compte, nullptr);
    compte.Post();
  }
  TJeuMySQL relu("COMPTE");
  relu.Charger();
  ASSERT_EQ(relu.RecordCount(), static_cast<int>(textes.size()));
  for (size_t i = 0; i < textes.size(); ++i) {
    ASSERT_TRUE(relu.Locate("CPT_CODE", {Variant("C" + std::to_string(i))}, 0));
    EXPECT_EQ(relu.FieldByName("CPT_NOTE").AsString(), textes[i]) << i;
  }
}

// A text ending with a backslash before a text with doubled blanks, in one row's INSERT: both reach the server
// as written (the doubled blanks were once taken for blanks between literals and halved).
TEST_F(TMoteurMySQLTest, BlancsDoublesApresUnTexteFiniParUneBarre) {
  TJeuMySQL compte("COMPTE");
  compte.Charger();
  compte.Append();
  compte.FieldByName("CPT_CODE").SetAsString("C1");
  compte.FieldByName("CPT_LIB").SetAsString("C:\\dossier\\");
  compte.FieldByName("CPT_NOTE").SetAsString("deux  blancs,  encore");
  Moteur->Ajouter(compte, nullptr);
  compte.Post();
  EXPECT_EQ(Valeur("SELECT CPT_LIB, CPT_NOTE FROM COMPTE WHERE CPT_CODE = 'C1'"),
            "C:\\dossier\\|deux  blancs,  encore");
}

// A date field's literal is the one its text, read back, gives: the time to the second, none for a day
// alone, the days before 30/12/1899 and the zero day as the text way writes them.
TEST_F(TMoteurMySQLTest, LitterauxDesChampsDate) {
  TJeuMySQL e("ECRITURE");
  e.Charger();
  e.Append();
  TField& date = e.FieldByName("ECR_DATE");
  for (const TDateTime valeur :
       {EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 750), EncodeDate(2024, 3, 5), EncodeDate(9999, 12, 31) +
        EncodeTime(23, 59, 59, 999), EncodeDate(1899, 12, 29) - EncodeTime(10, 0, 0, 0), EncodeTime(10, 5, 0, 0),
        TDateTime(1) + EncodeTime(0, 0, 0, 1)}) {
    date.SetAsDateTime(valeur);
    EXPECT_EQ(Moteur->RecupererValeurChamp(date, true), Moteur->ValeurChamp(date, date.AsString(), true))
        << date.AsString();
  }
  date.Clear();
  EXPECT_EQ(Moteur->RecupererValeurChamp(date, true), Moteur->ValeurChamp(date, date.AsString(), true));
  e.Cancel();
}

// Mended: the new row's number is the connection's own last insert id, not the column's greatest value,
// which another connection's insert changes in between.
TEST_F(TMoteurMySQLTest, AutoIncrementDeLaConnexion) {
  TJeuMySQL e("ECRITURE");
  e.Charger();
  AjouterEcriture(e, "411", "A", 1);
  EXPECT_EQ(e.FieldByName("ECR_ID").AsInteger(), 1);
  Brute->Executer("INSERT INTO ECRITURE (ECR_ID, CPT_CODE) VALUES (500, 'X')");
  AjouterEcriture(e, "411", "B", 2);
  EXPECT_EQ(e.FieldByName("ECR_ID").AsInteger(), 501);

  TJeuMySQL requete("ECRITURE");
  requete.Charger();
  EXPECT_EQ(Moteur->ExecuterSQLInsert(requete, "INSERT INTO ECRITURE (CPT_CODE) VALUES ('C')", false), -1);
  const int32_t id = Moteur->ExecuterSQLInsert(requete, "INSERT INTO ECRITURE (CPT_CODE) VALUES ('D')", true);
  Brute->Executer("INSERT INTO ECRITURE (ECR_ID, CPT_CODE) VALUES (900, 'Y')");
  EXPECT_EQ(id, 503);
  EXPECT_EQ(Valeur("SELECT CPT_CODE FROM ECRITURE WHERE ECR_ID = 503"), "D");
}

TEST_F(TMoteurMySQLTest, RoutageEtErreurs) {
  TJeuMySQL compte("COMPTE");
  compte.Charger();
  for (const char* requete : {"CREATE TABLE X (A int)", "ALTER TABLE COMPTE ADD COLUMN X int", "TRUNCATE COMPTE"}) {
    try {
      Moteur->ExecuterSQL(compte, requete, false, false, false, false);
      ADD_FAILURE() << requete;
    } catch (const TKELDALException& e) {
      EXPECT_STREQ(e.what(), "Ordre SQL non reconnu !");
    }
  }
  EXPECT_THROW(Moteur->ExecuterSQL(compte, "  ", false, false, false, false), ERangeError);
  EXPECT_THROW(Moteur->CreerTable(false, compte, compte), TKELDALException);
  EXPECT_THROW(Moteur->ExecuterSQL(compte, "UPDATE COMPTE SET INCONNU = 1", false, false, false, false), EMySQLError);
  // The engine is still usable after a server error.
  Moteur->ExecuterSQL(compte, "UPDATE COMPTE SET CPT_LIB = 'x'", false, false, false, false);
  EXPECT_EQ(Moteur->NbEnregFindKey(compte), 1);
}

// Mended: DROP TABLE X through a dataset of another table drops X, never the dataset's own table; a missing
// table is not an error.
TEST_F(TMoteurMySQLTest, DropTableDeLaTableNommee) {
  Brute->Executer("CREATE TABLE AUTRE (A int) ENGINE=MyISAM");
  TJeuMySQL compte("COMPTE");
  compte.Charger();
  Moteur->ExecuterSQL(compte, "DROP TABLE [AUTRE]", false, true, false, false);
  TStringList tables;
  Moteur->ObtenirListeTables(tables);
  std::sort(tables.begin(), tables.end());
  EXPECT_EQ(tables, (TStringList{"COMPTE", "ECRITURE"}));
  EXPECT_NO_THROW(Moteur->ExecuterSQL(compte, "DROP TABLE AUTRE", false, false, false, false));
  Moteur->DetruireTable(compte);
  tables.clear();
  Moteur->ObtenirListeTables(tables);
  EXPECT_EQ(tables, (TStringList{"ECRITURE"}));
  EXPECT_NO_THROW(Moteur->DetruireTable(compte));
}

TEST_F(TMoteurMySQLTest, LitterauxDeDate) {
  struct TCas {
    int A, M, J;
    TDateTime Valeur;
    const char* Attendu;
  };
  const TCas cas[] = {
      {0, 0, 0, 0, "DATE(0-0-0)"},
      {0, 0, 0, EncodeTime(10, 5, 0, 0), "'0-0-0 10:5:0'"},
      {2024, 3, 5, EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 0), "TIMESTAMP('2024-3-5 14:7:9')"},
      {2024, 3, 5, EncodeDate(2024, 3, 5), "TIMESTAMP('2024-3-5 0:0:0')"},
  };
  for (const TCas& c : cas) {
    const std::string texte = Moteur->FormaterDateHeure(static_cast<uint16_t>(c.A), static_cast<uint16_t>(c.M),
                                                        static_cast<uint16_t>(c.J), c.Valeur);
    EXPECT_EQ(texte, c.Attendu);
    // The server reads each literal.
    EXPECT_NO_THROW(Brute->Ouvrir("SELECT " + texte)) << texte;
  }
}

TEST_F(TMoteurMySQLTest, AdaptationDuDialecte) {
  std::string generee = "sELECT [A] FROM [T] WHERE B =TRUE AND C = FALSE AND D = 'x = TRUE' AND E = NULL";
  Moteur->AdapterRequeteGeneree(generee);
  EXPECT_EQ(generee, "sELECT A FROM T WHERE B = 1 AND C = 0 AND D = 'x = TRUE' AND E  IS NULL");

  AjouterComptes();
  TJeuMySQL requete("", "TKELQuery");
  Moteur->ExecuterSQL(requete,
                      "SELECT TOP 2 [CPT_CODE], IIF(CPT_ACTIF = TRUE, \"oui\", \"non\") AS ACTIF FROM COMPTE "
                      "WHERE CPT_LIB LIKE \"*\" AND CPT_CODE <> \"l'autre\" ORDER BY CPT_CODE",
                      true, false, false, false);
  EXPECT_EQ(requete.Colonne("CPT_CODE"), "411|512");
  EXPECT_EQ(requete.Colonne("ACTIF"), "oui|non");
}

// In a Jet pattern "_" is the character itself and "[%]" a percent sign; "*", "?" and "%" are wildcards.
TEST_F(TMoteurMySQLTest, LikeGardeLesCaracteresDuMotif) {
  Brute->Executer("INSERT INTO COMPTE VALUES ('1', 'SIMU_1', 1, NULL), ('2', 'SIMULATION', 1, NULL), "
                  "('3', 'SIMU1', 1, NULL), ('4', 'TVA 5% due', 1, NULL), ('5', 'TVA 55 due', 1, NULL)");
  for (const auto& [condition, comptes] : {std::pair<const char*, const char*>{"CPT_LIB LIKE \"SIMU_*\"", "1"},
                                           {"CPT_LIB NOT LIKE 'SIMU_*' AND CPT_LIB LIKE 'SIMU*'", "2|3"},
                                           {"CPT_LIB LIKE '*5[%]*'", "4"},
                                           {"CPT_LIB LIKE 'SIMU?'", "3"},
                                           {"CPT_LIB LIKE 'TVA 5%'", "4|5"}}) {
    TJeuMySQL trouve("", "TKELQuery");
    Moteur->ExecuterSQL(trouve, std::string("SELECT CPT_CODE FROM COMPTE WHERE ") + condition + " ORDER BY CPT_CODE",
                        true, false, false, false);
    EXPECT_EQ(trouve.Colonne("CPT_CODE"), comptes) << condition;
  }
}

// Mended: Jet's "&" concatenates texts; on MySQL it would be a bitwise AND (silently 0).
TEST_F(TMoteurMySQLTest, ConcatenationJet) {
  const std::pair<const char*, const char*> cas[] = {
      {"SELECT A & ' - ' & B AS X FROM T", "SELECT CONCAT(COALESCE(A, ''), ' - ', COALESCE(B, '')) AS X FROM T"},
      {"SELECT UCASE(A)&[T].[B], 'x & y' FROM T",
       "SELECT (CASE WHEN COALESCE(UCASE(A), [T].[B]) IS NULL THEN NULL ELSE CONCAT(COALESCE(UCASE(A), ''), "
       "COALESCE([T].[B], '')) END), 'x & y' FROM T"},
      {"UPDATE T SET A = \"l'a\" & B WHERE C = 'd&e'", "UPDATE T SET A = CONCAT(\"l'a\", COALESCE(B, '')) WHERE C = 'd&e'"},
      {"SELECT IIF(A = 1, B & 'x', D) FROM T", "SELECT IIF(A = 1, CONCAT(COALESCE(B, ''), 'x'), D) FROM T"},
  };
  for (const auto& [jet, mysql] : cas) {
    std::string texte = jet;
    TKELMoteurMySQL::RemplacerConcatenationJet(texte);
    EXPECT_EQ(texte, mysql);
  }
  for (const char* ambigu : {"SELECT A + 1 & B FROM T", "SELECT A & B * 2 FROM T", "SELECT & B FROM T"}) {
    std::string texte = ambigu;
    EXPECT_THROW(TKELMoteurMySQL::RemplacerConcatenationJet(texte), TKELDALException) << ambigu;
  }
  AjouterComptes();
  TJeuMySQL requete("", "TKELQuery");
  Moteur->ExecuterSQL(requete, "SELECT CPT_CODE & \" - \" & CPT_LIB AS X FROM COMPTE ORDER BY CPT_CODE", true, false,
                      false, false);
  EXPECT_EQ(requete.Colonne("X"), "411 - Clients|512 -|601 - Achats");
}

// Jet's "&" reads a NULL operand as an empty text and gives NULL only when every operand is NULL (MySQL's
// CONCAT would give NULL as soon as one is): the SELECT, the WHERE on a chain and the UPDATE give Jet's results.
TEST_F(TMoteurMySQLTest, ConcatenationDUnNull) {
  Brute->Executer("INSERT INTO COMPTE VALUES ('411', 'L1', 1, 'N1'), ('512', 'L2', 0, NULL), ('601', NULL, 1, NULL)");
  TJeuMySQL requete("", "TKELQuery");
  Moteur->ExecuterSQL(requete, "SELECT CPT_CODE & '/' & CPT_NOTE AS K FROM COMPTE ORDER BY CPT_CODE", true, false,
                      false, false);
  EXPECT_EQ(requete.Colonne("K"), "411/N1|512/|601/");
  for (const auto& [condition, comptes] : {std::pair<const char*, const char*>{"CPT_LIB & CPT_NOTE = 'L2'", "512"},
                                           {"CPT_LIB & CPT_NOTE IS NULL", "601"},
                                           {"[CPT_LIB] & \"\" = ''", "601"}}) {
    TJeuMySQL trouve("", "TKELQuery");
    Moteur->ExecuterSQL(trouve, std::string("SELECT CPT_CODE FROM COMPTE WHERE ") + condition, true, false, false,
                        false);
    EXPECT_EQ(trouve.Colonne("CPT_CODE"), comptes) << condition;
  }
  TJeuMySQL jeu("COMPTE", "TKELQuery");
  Moteur->ExecuterSQL(jeu, "UPDATE COMPTE SET CPT_LIB = CPT_LIB & CPT_NOTE", false, false, false, false);
  Moteur->ExecuterSQL(jeu, "UPDATE COMPTE SET CPT_NOTE = CPT_LIB & '-' & CPT_NOTE", false, false, false, false);
  EXPECT_EQ(Lire("SELECT CPT_CODE, CPT_LIB, CPT_NOTE FROM COMPTE ORDER BY CPT_CODE"),
            (std::vector<std::string>{"411|L1N1|L1N1-N1", "512|L2|L2-", "601|<NULL>|-"}));
}

TEST_F(TMoteurMySQLTest, ChargementParCle) {
  AjouterComptes();
  Brute->Executer("INSERT INTO ECRITURE (ECR_ID, CPT_CODE, ECR_LIB) VALUES (1, '411', 'a'), (2, '411', 'b')");
  TJeuMySQL compte("COMPTE");
  Base.CreerChampsPersistantsTable(compte);
  compte.Open();
  EXPECT_TRUE(Moteur->ChargerEnregistrement(compte, "CPT_CODE", {Variant("512")}));
  EXPECT_EQ(compte.Colonne("CPT_LIB"), " ");
  EXPECT_FALSE(Moteur->ChargerEnregistrement(compte, "CPT_CODE", {Variant("999' OR '1'='1")}));

  TJeuMySQL e("ECRITURE");
  Base.CreerChampsPersistantsTable(e);
  e.Open();
  try {
    Moteur->ChargerEnregistrement(e, "CPT_CODE", {Variant("411")});
    ADD_FAILURE();
  } catch (const TKELDALException& ex) {
    EXPECT_STREQ(ex.what(), "La requête a renvoyé plus qu'un enregistrement !");
  }

  TJeuMySQL detail("ECRITURE");
  Base.CreerChampsPersistantsTable(detail);
  Moteur->RenseignerTableDetail(detail, "CPT_CODE", {Variant("411")});
  EXPECT_EQ(detail.Colonne("ECR_LIB"), "a|b");
}

// Partial loading: 50 key groups, fewer keys given; ":CPT_CODE1" is not the start of ":CPT_CODE10".
TEST_F(TMoteurMySQLTest, ChargementPartiel) {
  std::string valeurs;
  for (int i = 1; i <= 12; ++i) valeurs += (i > 1 ? "," : "") + Format("('C%d', 'L%d  ', %d, NULL)", i, i, i % 2);
  Brute->Executer("INSERT INTO COMPTE VALUES " + valeurs);
  TJeuMySQL compte("COMPTE");
  Base.CreerChampsPersistantsTable(compte);
  compte.Open();
  TMemTable* reference = Moteur->ObtenirDataSetReference(compte, "CPT_CODE");
  ASSERT_NE(reference, nullptr);
  TStringList cles;
  for (int i = 1; i <= 10; ++i) cles.push_back("C" + std::to_string(i));
  Moteur->RecupererEnregistrements(compte, *reference, "CPT_CODE", cles);
  EXPECT_EQ(reference->RecordCount(), 10);
  ASSERT_TRUE(reference->Locate("CPT_CODE", {Variant("C10")}, 0));
  const int lib = reference->FieldByName("CPT_LIB").Index();
  const int actif = reference->FieldByName("CPT_ACTIF").Index();
  EXPECT_EQ(Moteur->ObtenirValeurChamp(compte, *reference, compte.FieldByName("CPT_LIB").Index(), lib),
            Variant("L10"));
  EXPECT_EQ(Moteur->ObtenirValeurChamp(compte, *reference, compte.FieldByName("CPT_ACTIF").Index(), actif),
            Variant("0"));
  Moteur->RecupererEnregistrements(compte, *reference, "CPT_CODE", {"C11", "C12' OR 'x'='x"});
  EXPECT_EQ(reference->RecordCount(), 1);
}

TEST_F(TMoteurMySQLTest, RequeteParametree) {
  TKELQueryInfos infos;
  infos.Chaine = "INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_NOTE) VALUES (:CODE, ':CODE', :NOTE)";
  infos.ChampsValeurs = {{"CODE", "CPT_CODE", Variant("P1")}, {"NOTE", "CPT_NOTE", Variant("l'a \"b\" \\")}};
  Moteur->EnvoyerRequeteParametree(infos);
  infos.ChampsValeurs = {{"CODE", "CPT_CODE", Variant("P2")}};  // no value for :NOTE: NULL
  Moteur->EnvoyerRequeteParametree(infos);
  EXPECT_EQ(Lire("SELECT CPT_CODE, CPT_LIB, CPT_NOTE FROM COMPTE ORDER BY 1"),
            (std::vector<std::string>{"P1|:CODE|l'a \"b\" \\", "P2|:CODE|<NULL>"}));
}

// During a synchronisation block every write is copied to the mirror database; a failing copy is only
// reported and the server's write stands.
TEST_F(TMoteurMySQLTest, MiroirDeSynchronisation) {
  const std::string miroir = Repertoire.Chemin() + "/MIROIR.DB";
  EcrireBrut(miroir, "CREATE TABLE COMPTE (CPT_CODE VARCHAR(10), CPT_LIB VARCHAR(50), CPT_ACTIF BIT, CPT_NOTE TEXT)");
  Base.DebutBlocSynchronisation(miroir, "", Repertoire.Chemin(), "DB_COMPTA.STRUCT");
  TJeuMySQL compte("COMPTE");
  compte.Charger();
  compte.Append();
  compte.FieldByName("CPT_CODE").SetAsString("411");
  compte.FieldByName("CPT_LIB").SetAsString("Clients");
  compte.FieldByName("CPT_ACTIF").SetAsBoolean(true);
  compte.FieldByName("CPT_NOTE").SetAsString("n");
  Moteur->Ajouter(compte, nullptr);
  compte.Post();
  Moteur->EnvoyerRequete("UPDATE COMPTE SET CPT_LIB = \"Tiers\"");
  // REVERSE is a server function the mirror does not know.
  Moteur->ExecuterSQL(compte, "UPDATE COMPTE SET CPT_NOTE = REVERSE(CPT_LIB)", false, false, false, false);
  Base.FinBlocSynchronisation();
  EXPECT_EQ(Lire("SELECT CPT_CODE, CPT_LIB, CPT_NOTE FROM COMPTE"), (std::vector<std::string>{"411|Tiers|sreiT"}));
  EXPECT_EQ(LireBrut(miroir, "SELECT CPT_CODE, CPT_LIB, CPT_ACTIF, CPT_NOTE FROM COMPTE"),
            (std::vector<std::string>{"411|Tiers|1|n"}));
}

// Two engines on one connection object: the second keeps working once the first is gone.
TEST_F(TMoteurMySQLTest, ConnexionPartagee) {
  TKELDataBase seconde;
  seconde.SetDatabaseName("SECONDE");
  seconde.SetRepertoireStructure(Repertoire.Chemin());
  seconde.SetNomFichierStruct("DB_COMPTA.STRUCT");
  seconde.CreerMoteurReference(TTypeMoteurKEL::MySQL(), Base, true);
  auto* autre = dynamic_cast<TKELMoteurMySQL*>(seconde.Moteur());
  ASSERT_NE(autre, nullptr);
  EXPECT_EQ(&autre->MySQLDataBase(), &Moteur->MySQLDataBase());
  // The creator's close ends the server session though the object is still shared (a closed database
  // leaves nothing on the server); the other engine's next use opens a session of its own.
  const std::string session = std::to_string(Moteur->MySQLDataBase().IdConnexion());
  Base.Close();
  // The server forgets a session a moment after the client has quit.
  std::string restantes;
  for (int i = 0; i < 200 && (restantes = Valeur("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = " +
                                                 session)) != "0";
       ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(restantes, "0");
  Base.CreerMoteur(TTypeMoteurKEL::Jet());
  autre->EnvoyerRequete("INSERT INTO COMPTE (CPT_CODE) VALUES ('S1')");
  EXPECT_EQ(Valeur("SELECT COUNT(*) FROM COMPTE"), "1");
}

// A connection the server dropped is opened again: a read runs at once on the new connection, a write
// raises once (it may or may not have been applied) and the next one works.
TEST_F(TMoteurMySQLTest, ReconnexionApresPerte) {
  AjouterComptes();
  TJeuMySQL compte("COMPTE");
  compte.Charger();
  const uint64_t id = Moteur->MySQLDataBase().IdConnexion();
  ASSERT_NE(id, 0u);
  Brute->Executer("KILL " + std::to_string(id));
  TJeuMySQL relu("COMPTE");
  EXPECT_NO_THROW(relu.Charger());
  EXPECT_EQ(relu.RecordCount(), 3);
  EXPECT_NE(Moteur->MySQLDataBase().IdConnexion(), id);

  Brute->Executer("KILL " + std::to_string(Moteur->MySQLDataBase().IdConnexion()));
  EXPECT_THROW(Moteur->ExecuterSQL(compte, "UPDATE COMPTE SET CPT_LIB = 'x'", false, false, false, false), EMySQLError);
  Moteur->ExecuterSQL(compte, "UPDATE COMPTE SET CPT_LIB = 'y'", false, false, false, false);
  EXPECT_EQ(Valeur("SELECT DISTINCT CPT_LIB FROM COMPTE"), "y");
}

// Engines of several threads sharing one connection object: every use of it is serialised.
TEST_F(TMoteurMySQLTest, UsageConcurrentDUneConnexion) {
  TKELMoteurMySQL autre;
  autre.PartagerConnexion(*Moteur);
  auto ecrire = [](TKELMoteurMySQL* m, const std::string& prefixe) {
    for (int i = 0; i < 100; ++i) m->EnvoyerRequete(Format("INSERT INTO COMPTE (CPT_CODE) VALUES ('%s%d')", prefixe, i));
  };
  std::thread a(ecrire, Moteur, "A");
  std::thread b(ecrire, &autre, "B");
  TStringList tables;
  for (int i = 0; i < 20; ++i) Moteur->ObtenirListeTables(tables);
  a.join();
  b.join();
  EXPECT_EQ(Valeur("SELECT COUNT(*) FROM COMPTE"), "200");
}

}  // namespace
}  // namespace kel
