// The SQLite engine on real files: engine choice and registration, loading rows (kinds, trailing blanks,
// TOP), writing rows and reading them back, auto-increment values from the connection's last-insert id,
// key-based loading, statement routing and its errors, write blocks, and the faults the engine mends
// (Booleans, double-quoted texts, date spellings, literals, DROP TABLE), the file left complete at close.
#include <future>
#include <thread>

#include "data/engines/tests/SQLiteBaseTest.h"
#include "data/KELBdd.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"

namespace kel {
namespace {

class TMoteurSQLiteTest : public TBaseSQLiteTest {
protected:
  TMoteurSQLiteTest() { CreerTables(); }

  void AjouterComptes() {
    Moteur->ObtenirConnexion().ExecuterTexte(
        "INSERT INTO COMPTE VALUES ('411', 'Clients  ', 1, 'note  ', 'C1');"
        "INSERT INTO COMPTE VALUES ('512', ' ', 0, NULL, 'C2');"
        "INSERT INTO COMPTE VALUES ('601', 'Achats', 1, NULL, 'C3')");
  }

  // A new row of ECRITURE sent through the engine while the dataset is inserting it, as a table dataset
  // does when it posts.
  void AjouterEcriture(TJeuSQLite& E, const std::string& Compte, const std::string& Libelle, double Montant) {
    E.Append();
    E.FieldByName("ECR_DATE").SetAsDateTime(EncodeDate(2024, 3, 5));
    E.FieldByName("CPT_CODE").SetAsString(Compte);
    E.FieldByName("ECR_LIB").SetAsString(Libelle);
    E.FieldByName("ECR_MONTANT").SetAsFloat(Montant);
    E.FieldByName("ECR_LETTRE").SetAsBoolean(true);
    Moteur->Ajouter(E, nullptr);
    E.Post();
  }

  // Runs Action on another thread: it must not wait for the engine lock.
  template <typename F> void SansAttente(F Action) {
    auto resultat = std::async(std::launch::async, Action);
    ASSERT_EQ(resultat.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "verrou du moteur gardé";
    resultat.get();
  }
};

TEST_F(TMoteurSQLiteTest, MoteurChoisiEtEnregistre) {
  EXPECT_TRUE(TKELDataBase::ObtenirTypeMoteur(Fichier) == TTypeMoteurKEL::SQLite());
  ASSERT_NE(Moteur, nullptr);
  EXPECT_EQ(Moteur->NomMoteur(), "SQLite");
  EXPECT_EQ(Moteur->Source(), Fichier);
  EXPECT_EQ(Moteur->NomBaseDeDonnees(), "");
  EXPECT_EQ(Moteur->NbEnregLecture(), 50);
  EXPECT_TRUE(Moteur->ConserverConnexion());
  TJeuSQLite compte("COMPTE");
  EXPECT_EQ(Moteur->NbEnregFindKey(compte), 1);
  EXPECT_TRUE(Moteur->BaseDeDonneesExiste(Fichier));
  EXPECT_FALSE(Moteur->BaseDeDonneesExiste(Repertoire.Chemin() + "/AUTRE.DB"));
  TStringList tables;
  Moteur->ObtenirListeTables(tables);
  EXPECT_EQ(tables, (TStringList{"COMPTE", "ECRITURE"}));
}

TEST_F(TMoteurSQLiteTest, ChargementDesLignesEtBlancsFinaux) {
  AjouterComptes();
  TJeuSQLite compte("COMPTE");
  compte.Charger();
  ASSERT_EQ(compte.RecordCount(), 3);
  EXPECT_EQ(compte.Colonne("CPT_LIB"), "Clients| |Achats");  // the one-blank text stays
  EXPECT_EQ(compte.Colonne("CPT_NOTE"), "note  ||");          // memos keep their blanks
  EXPECT_EQ(compte.Colonne("CPT_ACTIF"), "True|False|True");

  TJeuSQLite garde("COMPTE");
  garde.SetIgnorerTrimRight(true);
  garde.Charger();
  EXPECT_EQ(garde.Colonne("CPT_LIB"), "Clients  | |Achats");
  TJeuSQLite parChamp("COMPTE");
  parChamp.SetListeChampsIgnorerTrimRight({"CPT_LIB"});
  parChamp.Charger();
  EXPECT_EQ(parChamp.Colonne("CPT_LIB"), "Clients  | |Achats");
}

TEST_F(TMoteurSQLiteTest, EcritureLectureEtFichier) {
  AjouterComptes();
  TJeuSQLite e("ECRITURE");
  e.Charger();
  AjouterEcriture(e, "411", "Facture 1", 1250.5);
  AjouterEcriture(e, "512", "Règlement", -10);
  EXPECT_EQ(e.Colonne("ECR_ID"), "1|2");
  // Booleans are stored 1, date-times as ISO text, amounts as reals.
  EXPECT_EQ(Lire("SELECT ECR_ID, ECR_DATE, CPT_CODE, ECR_LIB, ECR_MONTANT, ECR_LETTRE FROM ECRITURE ORDER BY ECR_ID"),
            (std::vector<std::string>{"1|2024-03-05 00:00:00|411|Facture 1|1250.5|1",
                                      "2|2024-03-05 00:00:00|512|Règlement|-10.0|1"}));

  e.First();
  e.Edit();
  e.FieldByName("ECR_LIB").SetAsString("Facture 1 bis");
  e.FieldByName("ECR_DATE").SetAsDateTime(EncodeDate(2024, 4, 1) + EncodeTime(8, 30, 0, 0));
  e.FieldByName("ECR_LETTRE").SetAsBoolean(false);
  TValeursChamps valeurs;
  for (const auto& champ : e.Fields()) valeurs.push_back(champ->Value());
  Moteur->Modifier(e, "ECR_LIB,ECR_DATE,ECR_LETTRE", e.ListeChampsClePrimaireModifies, valeurs);
  e.Post();
  EXPECT_EQ(Lire("SELECT ECR_DATE, ECR_LIB, ECR_LETTRE FROM ECRITURE WHERE ECR_ID = 1"),
            (std::vector<std::string>{"2024-04-01 08:30:00|Facture 1 bis|0"}));

  e.Last();
  Moteur->Supprimer(e);
  EXPECT_EQ(Lire("SELECT COUNT(*) FROM ECRITURE"), (std::vector<std::string>{"1"}));

  TJeuSQLite relue("ECRITURE");
  relue.Charger();
  ASSERT_EQ(relue.RecordCount(), 1);
  EXPECT_EQ(relue.FieldByName("ECR_DATE").AsDateTime(), EncodeDate(2024, 4, 1) + EncodeTime(8, 30, 0, 0));
  EXPECT_FALSE(relue.FieldByName("ECR_LETTRE").AsBoolean());
  EXPECT_DOUBLE_EQ(relue.FieldByName("ECR_MONTANT").AsFloat(), 1250.5);

  Moteur->ViderTable("ECRITURE");
  EXPECT_EQ(Lire("SELECT COUNT(*) FROM ECRITURE"), (std::vector<std::string>{"0"}));
}

// Mended: the new row's number is the connection's last-insert id, not the column's greatest value, which
// another program's insert could have changed in between.
TEST_F(TMoteurSQLiteTest, AutoIncrementDuDernierIdInsere) {
  TJeuSQLite e("ECRITURE");
  e.Charger();
  EXPECT_EQ(Moteur->ObtenirDernierAutoInc("ECR_ID", "ECRITURE"), 0);  // nothing inserted yet
  AjouterEcriture(e, "411", "A", 1);
  EXPECT_EQ(e.FieldByName("ECR_ID").AsInteger(), 1);

  EcrireBrut(Fichier, "INSERT INTO ECRITURE (ECR_ID, CPT_CODE) VALUES (500, 'X')");
  EXPECT_EQ(Moteur->ObtenirDernierAutoInc("ECR_ID", "ECRITURE"), 1);

  // A row that carries its own value keeps it.
  e.Append();
  e.FieldByName("CPT_CODE").SetAsString("512");
  EXPECT_FALSE(e.ChampAutoIncForce());
  e.FieldByName("ECR_ID").SetAsInteger(42);
  e.FieldByName("ECR_MONTANT").SetAsFloat(0);
  EXPECT_TRUE(e.ChampAutoIncForce());
  Moteur->Ajouter(e, nullptr);
  EXPECT_EQ(e.FieldByName("ECR_ID").AsInteger(), 42);
  e.Post();
  EXPECT_EQ(Lire("SELECT ECR_ID FROM ECRITURE WHERE CPT_CODE = '512'"), (std::vector<std::string>{"42"}));

  TJeuSQLite requete("ECRITURE", "TKELQuery");
  EXPECT_EQ(Moteur->ExecuterSQLInsert(requete, "INSERT INTO ECRITURE (CPT_CODE) VALUES (\"601\")", false), -1);
  EXPECT_EQ(Moteur->ExecuterSQLInsert(requete, "INSERT INTO ECRITURE (CPT_CODE) VALUES (\"602\")", true), 502);
  EXPECT_EQ(Lire("SELECT ECR_ID FROM ECRITURE WHERE CPT_CODE = '602'"), (std::vector<std::string>{"502"}));

  // The number is the one of the table asked: a row inserted into another table is not its number.
  Moteur->ObtenirConnexion().ExecuterTexte("CREATE TABLE AUTRE (ID INTEGER PRIMARY KEY, X TEXT)");
  EXPECT_EQ(Moteur->ObtenirDernierAutoInc("ID", "AUTRE"), 0);
  // Without kept connection the number survives the closing after the statement.
  Moteur->SetConserverConnexion(false);
  EXPECT_EQ(Moteur->ExecuterSQLInsert(requete, "INSERT INTO ECRITURE (CPT_CODE) VALUES (\"603\")", true), 503);
  EXPECT_EQ(Moteur->ExecuterSQLInsert(requete, "INSERT INTO ECRITURE (CPT_CODE) VALUES (\"604\")", true), 504);
  Moteur->SetConserverConnexion(true);
}

// Mended: values whose text holds quotes, semicolons, SQL keywords or a rewriting rule's trigger are
// stored as they are and change nothing else.
TEST_F(TMoteurSQLiteTest, LitterauxStockesTelsQuels) {
  const std::string textes[] = {
      "l'arbre \"vert\"", "x'); DROP TABLE COMPTE; --", "a\"); DELETE FROM ECRITURE; --", "= TRUE, FALSE,",
      " MID(a, DATESERIAL(b, TIMESERIAL(c", "A & B || C", "SELECT TOP 5 x FROM y", " TEXT LONG DATE x", "C:\\",
      "05-03-2024 14:05", "[x] `y` -- z /* w */", "= NULL WHERE a <> NULL"};
  TJeuSQLite e("ECRITURE");
  e.Charger();
  for (const std::string& texte : textes) AjouterEcriture(e, "411", texte, 1);
  TJeuSQLite relue("ECRITURE");
  relue.Charger();
  ASSERT_EQ(relue.RecordCount(), static_cast<int>(std::size(textes)));
  size_t i = 0;
  for (relue.First(); !relue.Eof(); relue.Next(), ++i) EXPECT_EQ(relue.FieldByName("ECR_LIB").AsString(), textes[i]);
  EXPECT_EQ(Lire("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'"), (std::vector<std::string>{"2"}));

  // The same texts as keys: the row is found again by its key.
  for (const std::string& texte : textes) {
    TJeuSQLite une("ECRITURE");
    une.DataBase()->CreerChampsPersistantsTable(une);
    une.Open();
    EXPECT_TRUE(Moteur->ChargerEnregistrement(une, "ECR_LIB", {Variant(texte)})) << texte;
    EXPECT_EQ(une.FieldByName("ECR_LIB").AsString(), texte);
  }
}

// An INSERT built from its template stores, column by column, kind and value, what the text of the same
// statement stores: every row is written both ways (the second through the text) and the pairs compared.
TEST_F(TMoteurSQLiteTest, AjoutParGabaritStockeCeQueStockeLeTexte) {
  struct TLigne {
    TDateTime Date;  // -1: no date
    const char* Libelle;  // null: no label
    double Montant;
    bool Lettre;
  };
  const TDateTime jour = EncodeDate(2024, 3, 5);
  const std::vector<TLigne> lignes = {
      {jour, "Facture 1", 1250.5, true},
      {jour + EncodeTime(14, 5, 9, 0), "l'arbre \"vert\" \"\"", -7.35, false},
      {EncodeTime(9, 30, 0, 0), "05-03-2024 14:05:09", 0.1, true},
      {0, "2024-03-05 14:05:09", 0.1 + 0.2, false},
      {jour, "= TRUE, FALSE, TRUE,", 123456789.123456789, true},
      {jour, "C:\\", 1e-5, false},
      {jour, "a\\", 1e20, true},
      {jour, "x\r\ny  z", -0.0, false},
      {jour, "  deux  blancs  ", 9007199254740993.0, true},
      {jour, "", 42, false},
      {jour, "A & B || C; -- DATESERIAL(1, 2, 3) MID(x, 1, 2)", -9, true},
      {-1, nullptr, 0, false},
  };
  TJeuSQLite e("ECRITURE");
  e.Charger();
  const auto remplir = [&](const TLigne& l) {
    e.Append();
    if (l.Date >= 0) e.FieldByName("ECR_DATE").SetAsDateTime(l.Date);
    e.FieldByName("CPT_CODE").SetAsString("411");
    if (l.Libelle != nullptr) e.FieldByName("ECR_LIB").SetAsString(l.Libelle);
    e.FieldByName("ECR_MONTANT").SetAsFloat(l.Montant);
    e.FieldByName("ECR_LETTRE").SetAsBoolean(l.Lettre);
  };
  for (const TLigne& l : lignes) {
    remplir(l);
    Moteur->Ajouter(e, nullptr);
    e.Post();
    remplir(l);
    Moteur->ExecuterSQL(e, Moteur->ConstruireRequeteInsert(e, nullptr), false, false, false, false);
    e.Post();
    // The values given apart from the fields, as a table's post gives them.
    remplir(l);
    TValeursChamps valeurs;
    for (const auto& champ : e.Fields()) valeurs.push_back(champ->Value());
    e.Cancel();
    e.Append();
    Moteur->Ajouter(e, &valeurs);
    e.Cancel();
    e.Append();
    Moteur->ExecuterSQL(e, Moteur->ConstruireRequeteInsert(e, &valeurs), false, false, false, false);
    e.Cancel();
  }
  ASSERT_EQ(Lire("SELECT COUNT(*) FROM ECRITURE"), (std::vector<std::string>{std::to_string(4 * lignes.size())}));
  std::string egaux;
  for (const char* c : {"ECR_DATE", "CPT_CODE", "ECR_LIB", "ECR_MONTANT", "ECR_LETTRE"})
    egaux += Format(" AND typeof(a.%s) = typeof(b.%s) AND a.%s IS b.%s", c, c, c, c);
  EXPECT_EQ(Lire("SELECT a.ECR_ID FROM ECRITURE a JOIN ECRITURE b ON b.ECR_ID = a.ECR_ID + 1 WHERE a.ECR_ID % 2 = 1 "
                 "AND NOT (1" + egaux + ")"),
            std::vector<std::string>{});
  EXPECT_EQ(Lire("SELECT ECR_DATE, ECR_LIB, ECR_LETTRE FROM ECRITURE WHERE ECR_ID IN (1, 9, 13, 45)"),
            (std::vector<std::string>{"2024-03-05 00:00:00|Facture 1|1", "1899-12-30 09:30:00|05-03-2024 14:05:09|1",
                                      "0|2024-03-05 14:05:09|0", "<NULL>||0"}));

  // A memo and a Boolean, in a table keyed by a text.
  TJeuSQLite compte("COMPTE");
  compte.Charger();
  for (const char* code : {"1", "2"}) {
    compte.Append();
    compte.FieldByName("CPT_CODE").SetAsString(code);
    compte.FieldByName("CPT_NOTE").SetAsString("note  \"x\"");
    compte.FieldByName("CPT_ACTIF").SetAsBoolean(true);
    if (code[0] == '1') Moteur->Ajouter(compte, nullptr);
    else Moteur->ExecuterSQL(compte, Moteur->ConstruireRequeteInsert(compte, nullptr), false, false, false, false);
    compte.Post();
  }
  std::string memes;
  for (const char* c : {"CPT_LIB", "CPT_ACTIF", "CPT_NOTE", "CODE"})
    memes += Format(" AND typeof(a.%s) = typeof(b.%s) AND a.%s IS b.%s", c, c, c, c);
  EXPECT_EQ(Lire("SELECT COUNT(*) FROM COMPTE a JOIN COMPTE b ON a.CPT_CODE = '1' AND b.CPT_CODE = '2' WHERE 1" + memes),
            (std::vector<std::string>{"1"}));
}

// Which literals of the layer's INSERTs the template way binds, and how; the others go the text way.
TEST(TKELMoteurSQLite, LitterauxDuGabaritDInsertion) {
  using TType = TLiteConnection::TLitteral::TType;
  struct TCas {
    const char* Litteral;
    const char* Gabarit;  // null: refused
    const char* Valeur;   // as bound: "T:" text, "E:" integer, "R:" digits of a real; "" when none
  };
  const TCas cas[] = {
      {"null", "NULL", ""},
      {"NULL", "NULL", ""},
      {"TRUE", "?", "E:1"},
      {"False", "?", "E:0"},
      {"42", "?", "E:42"},
      {"-9", "-?", "E:9"},
      {"007", "?", "E:7"},
      {"123456789012345678", "?", "E:123456789012345678"},
      {"1234567890123456789", nullptr, ""},
      {"-7.35", "-?", "R:7.35"},
      {"0.1", "?", "R:0.1"},
      {"1E-5", nullptr, ""},
      {".5", nullptr, ""},
      {"5.", nullptr, ""},
      {"\"l'arbre \"\"vert\"\"\"", "?", "T:l'arbre \"vert\""},
      {"\"\"", "?", "T:"},
      {"\"05-03-2024 14:05:09\"", "?", "T:2024-03-05 14:05:09"},
      {"\"a\"b\"", nullptr, ""},
      {"\"C:\\\"", nullptr, ""},
      {"\"a\r\nb\"", nullptr, ""},
      {"DATETIME('2024-03-05 14:05:09')", "DATETIME(?)", "T:2024-03-05 14:05:09"},
      {"DATETIME('1899-12-30 09:30:00')", "DATETIME(?)", "T:1899-12-30 09:30:00"},
      {"0", "?", "E:0"},
      {"TIMESERIAL(9, 30, 0)", nullptr, ""},
      {"'texte'", nullptr, ""},
      {"", nullptr, ""},
  };
  for (const TCas& c : cas) {
    std::string gabarit;
    std::vector<TLiteConnection::TLitteral> litteraux;
    const bool lie = TKELMoteurSQLite::LitteralInsertLie(c.Litteral, gabarit, litteraux);
    ASSERT_EQ(lie, c.Gabarit != nullptr) << c.Litteral;
    if (!lie) continue;
    EXPECT_EQ(gabarit, c.Gabarit) << c.Litteral;
    std::string valeur;
    for (const auto& l : litteraux)
      valeur = l.Type == TType::Entier ? "E:" + std::to_string(l.Entier)
                                       : (l.Type == TType::Reel ? "R:" : "T:") + l.Texte;
    EXPECT_EQ(valeur, c.Valeur) << c.Litteral;
  }
}

// The one-row read: the first row's columns and values as SQLite gives them (texts with their blanks), by
// the engine and through KELBdd, which falls back on a query for an engine without such a read.
TEST_F(TMoteurSQLiteTest, LectureDUnEnregistrement) {
  AjouterComptes();
  const TEnregistrementLu ligne =
      KELBdd::LireEnregistrement("COMPTA", "SELECT CPT_LIB, CPT_ACTIF, CPT_NOTE FROM COMPTE WHERE CPT_CODE = \"411\"");
  ASSERT_TRUE(ligne.Trouve);
  EXPECT_EQ(ligne.Colonnes, (std::vector<std::string>{"CPT_LIB", "CPT_ACTIF", "CPT_NOTE"}));
  EXPECT_EQ(KELVariant::ConvertirEnChaine(ligne.Valeur("cpt_lib")), "Clients  ");
  EXPECT_EQ(KELVariant::ConvertirEnChaine(ligne.Valeur("CPT_ACTIF")), "True");
  EXPECT_EQ(KELVariant::ConvertirEnChaine(ligne.Valeur("CPT_NOTE")), "note  ");
  EXPECT_TRUE(ligne.Valeur("ABSENTE").EstNull());
  // The Jet dialect is rewritten as for a query: TRUE, LIKE with "*".
  const TEnregistrementLu jet = KELBdd::LireEnregistrement(
      "COMPTA", "SELECT CPT_CODE FROM COMPTE WHERE CPT_ACTIF = TRUE AND CPT_LIB LIKE \"Ach*\"");
  ASSERT_TRUE(jet.Trouve);
  EXPECT_EQ(KELVariant::ConvertirEnChaine(jet.Valeur("CPT_CODE")), "601");
  EXPECT_FALSE(KELBdd::LireEnregistrement("COMPTA", "SELECT CPT_LIB FROM COMPTE WHERE CPT_CODE = '999'").Trouve);
  EXPECT_THROW(KELBdd::LireEnregistrement("COMPTA", "SELECT ABSENTE FROM COMPTE"), ESQLiteError);
  // A statement other than a SELECT is no read for the engine.
  TEnregistrementLu rien;
  EXPECT_FALSE(Moteur->LireEnregistrement("DELETE FROM COMPTE", rien));
  EXPECT_EQ(Lire("SELECT COUNT(*) FROM COMPTE"), (std::vector<std::string>{"3"}));
}

// Mended: a double-quoted text equal to a column name is a text, not that column.
TEST_F(TMoteurSQLiteTest, TexteEntreGuillemetsEgalAUnNomDeColonne) {
  Moteur->ObtenirConnexion().ExecuterTexte("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CODE) VALUES ('1', 'CODE', 'X')");
  // What SQLite itself makes of it.
  EXPECT_EQ(Lire("SELECT COUNT(*) FROM COMPTE WHERE CPT_LIB = \"CODE\""), (std::vector<std::string>{"0"}));
  TJeuSQLite requete("COMPTE", "TKELQuery");
  Moteur->ExecuterSQL(requete, "SELECT CPT_CODE FROM COMPTE WHERE CPT_LIB = \"CODE\"", true, false, false, false);
  EXPECT_EQ(requete.Colonne("CPT_CODE"), "1");
  Moteur->EnvoyerRequete("UPDATE COMPTE SET CODE = \"CPT_LIB\" WHERE CPT_CODE = \"1\"");
  EXPECT_EQ(Lire("SELECT CODE FROM COMPTE"), (std::vector<std::string>{"CPT_LIB"}));
}

// Mended: one stored form for date-times whatever spelling the statement used, and a time of day on
// Jet's zero day.
TEST_F(TMoteurSQLiteTest, UneSeuleFormeDeDate) {
  TJeuSQLite requete("ECRITURE", "TKELQuery");
  const char* insertions[] = {
      "INSERT INTO ECRITURE (ECR_ID, ECR_DATE) VALUES (1, DATESERIAL(2024, 3, 5) + TIMESERIAL(14, 5, 9))",
      "INSERT INTO ECRITURE (ECR_ID, ECR_DATE) VALUES (2, '05-03-2024 14:05:09')",
      "INSERT INTO ECRITURE (ECR_ID, ECR_DATE) VALUES (3, '05/03/2024 14:05:09')",
      "INSERT INTO ECRITURE (ECR_ID, ECR_DATE) VALUES (4, TIMESERIAL(9, 30, 0))",
      "INSERT INTO ECRITURE (ECR_ID, ECR_DATE) VALUES (5, DATEVALUE('05/03/2024'))",
      "INSERT INTO ECRITURE (ECR_ID, ECR_DATE) VALUES (6, DATESERIAL(1899, 12, 30))"};
  for (const char* insertion : insertions) Moteur->ExecuterSQLInsert(requete, insertion, false);
  EXPECT_EQ(Lire("SELECT ECR_DATE FROM ECRITURE ORDER BY ECR_ID"),
            (std::vector<std::string>{"2024-03-05 14:05:09", "2024-03-05 14:05:09", "2024-03-05 14:05:09",
                                      "1899-12-30 09:30:00", "2024-03-05 00:00:00", "0"}));
  TJeuSQLite lue("ECRITURE");
  lue.Charger();
  lue.First();
  EXPECT_EQ(lue.FieldByName("ECR_DATE").AsDateTime(), EncodeDate(2024, 3, 5) + EncodeTime(14, 5, 9, 0));
  lue.MoveBy(3);
  EXPECT_EQ(lue.FieldByName("ECR_DATE").AsDateTime(), EncodeTime(9, 30, 0, 0));
  lue.Last();
  EXPECT_EQ(lue.FieldByName("ECR_DATE").AsDateTime(), 0);

  // The spellings compare as one.
  TJeuSQLite choix("ECRITURE", "TKELQuery");
  Moteur->ExecuterSQL(choix, "SELECT ECR_ID FROM ECRITURE WHERE ECR_DATE = '05/03/2024 14:05:09' ORDER BY ECR_ID", true,
                      false, false, false);
  EXPECT_EQ(choix.Colonne("ECR_ID"), "1|2|3");
}

// A write block is a transaction of the file: another connection sees its rows once it ends, never when it
// is cancelled; a connection that does not keep itself open between statements has none to hold, and its
// statements auto-commit.
TEST_F(TMoteurSQLiteTest, BlocTransactionnel) {
  TJeuSQLite e("ECRITURE");
  e.Charger();
  Base.DebutBlocTransactionnel(false);
  EXPECT_TRUE(Moteur->BlocTransactionnelActif());
  EXPECT_THROW(Moteur->DebutBlocTransactionnel(), TKELDALException);
  EXPECT_EQ(Moteur->NiveauxTransactionEcriture(), 1u);
  AjouterEcriture(e, "411", "dans le bloc", 1);
  EXPECT_EQ(Lire("SELECT COUNT(*) FROM ECRITURE"), (std::vector<std::string>{"0"}));
  Base.FinBlocTransactionnel();
  EXPECT_FALSE(Moteur->BlocTransactionnelActif());
  EXPECT_EQ(Moteur->NiveauxTransactionEcriture(), 0u);
  EXPECT_EQ(Lire("SELECT COUNT(*) FROM ECRITURE"), (std::vector<std::string>{"1"}));

  Base.DebutBlocTransactionnel(false);
  AjouterEcriture(e, "411", "annulée", 2);
  Base.AnnulerBlocTransactionnel();
  EXPECT_FALSE(Moteur->BlocTransactionnelActif());
  EXPECT_EQ(Lire("SELECT ECR_LIB FROM ECRITURE"), (std::vector<std::string>{"dans le bloc"}));

  Moteur->SetConserverConnexion(false);
  Base.DebutBlocTransactionnel(false);
  EXPECT_EQ(Moteur->NiveauxTransactionEcriture(), 0u);
  AjouterEcriture(e, "411", "sans transaction", 3);
  EXPECT_EQ(Lire("SELECT COUNT(*) FROM ECRITURE"), (std::vector<std::string>{"2"}));
  Base.AnnulerBlocTransactionnel();
  EXPECT_EQ(Lire("SELECT COUNT(*) FROM ECRITURE"), (std::vector<std::string>{"2"}));
}

TEST_F(TMoteurSQLiteTest, RoutageEtErreurs) {
  TJeuSQLite e("ECRITURE");
  try {
    Moteur->Executer("SELECT 1");
    FAIL();
  } catch (const TKELDALException& erreur) {
    EXPECT_EQ(erreur.Message(), "\"Executer\" - n'est pas géré par le moteur \"TKELMoteurSQLite\" !");
  }
  TStringList liste;
  EXPECT_THROW(Moteur->Executer("SELECT 1", liste), TKELDALException);
  EXPECT_THROW(Moteur->EnvoyerRequeteParametree(TKELQueryInfos{}), EAbstractError);
  try {
    Moteur->ExecuterSQL(e, "PRAGMA user_version", false, false, false, false);
    FAIL();
  } catch (const TKELDALException& erreur) {
    EXPECT_EQ(erreur.Message(), "Ordre SQL non reconnu !");
  }
  EXPECT_THROW(Moteur->ExecuterSQL(e, "  ", false, false, false, false), ERangeError);
  EXPECT_THROW(Moteur->ExecuterSQL(e, "UPDATE ABSENTE SET A = 1", false, false, false, false), ESQLiteError);
  EXPECT_THROW(Moteur->ExecuterSQL(e, "SELECT MID(A, 1) FROM ECRITURE", false, true, false, false), Exception);
  // After each failure the engine lock was given back.
  SansAttente([&] { Moteur->ViderTable("ECRITURE"); });
}

TEST_F(TMoteurSQLiteTest, TopDevientLimitALaLecture) {
  for (int i = 1; i <= 15; ++i) {
    Moteur->ObtenirConnexion().ExecuterTexte(Format("INSERT INTO ECRITURE (ECR_ID) VALUES (%d)", i));
  }
  for (const bool forcer : {false, true}) {
    TJeuSQLite requete("ECRITURE", "TKELTable");
    requete.DataBase()->CreerChampsPersistantsTable(requete);
    requete.Open();
    Moteur->ExecuterSQL(requete, "SELECT TOP 10 * FROM ECRITURE ORDER BY ECR_ID DESC", false, forcer, false, false);
    EXPECT_EQ(requete.RecordCount(), 10);
    requete.First();
    EXPECT_EQ(requete.FieldByName("ECR_ID").AsInteger(), 15);
  }
  // A DISTINCT before TOP stays: the fifteen rows hold two account codes.
  Moteur->ObtenirConnexion().ExecuterTexte("UPDATE ECRITURE SET CPT_CODE = CASE WHEN ECR_ID < 8 THEN '411' ELSE '401' END");
  TJeuSQLite codes("ECRITURE", "TKELQuery");
  Moteur->ExecuterSQL(codes, "SELECT DISTINCT TOP 5 CPT_CODE FROM ECRITURE ORDER BY CPT_CODE", true, false, false, false);
  EXPECT_EQ(codes.Colonne("CPT_CODE"), "401|411");
}

// "= NULL" becomes a test of NULL; an order comparison with NULL stays one (no row meets it) and still runs.
TEST_F(TMoteurSQLiteTest, ComparaisonsAvecNull) {
  AjouterComptes();
  TJeuSQLite requete("COMPTE", "TKELQuery");
  Moteur->ExecuterSQL(requete, "SELECT CPT_CODE FROM COMPTE WHERE CPT_NOTE = NULL OR CPT_CODE <= NULL ORDER BY CPT_CODE",
                      true, false, false, false);
  EXPECT_EQ(requete.Colonne("CPT_CODE"), "512|601");
  Moteur->ExecuterSQL(requete, "DELETE FROM COMPTE WHERE CPT_CODE >= NULL", false, false, false, false);
  TJeuSQLite reste("COMPTE", "TKELQuery");
  Moteur->ExecuterSQL(reste, "SELECT CPT_CODE FROM COMPTE", true, false, false, false);
  EXPECT_EQ(reste.RecordCount(), 3);
}

// An UPDATE whose first text ends with a backslash (a folder) keeps the doubled blanks of the next one.
TEST_F(TMoteurSQLiteTest, BlancsDoublesApresUnTexteFiniParUneBarre) {
  AjouterComptes();
  TJeuSQLite requete("COMPTE", "TKELQuery");
  Moteur->ExecuterSQL(requete, "UPDATE COMPTE SET CPT_CODE = \"C:\\doss\\\", CPT_NOTE = \"deux  blancs,  encore\" WHERE CPT_CODE = \"512\"",
                      false, false, false, false);
  TJeuSQLite lu("COMPTE", "TKELQuery");
  Moteur->ExecuterSQL(lu, "SELECT CPT_CODE, CPT_NOTE FROM COMPTE WHERE CPT_NOTE LIKE \"deux%\"", true, false, false, false);
  EXPECT_EQ(lu.Colonne("CPT_CODE"), "C:\\doss\\");
  EXPECT_EQ(lu.Colonne("CPT_NOTE"), "deux  blancs,  encore");
}

TEST_F(TMoteurSQLiteTest, RequeteCreeSesChamps) {
  AjouterComptes();
  TJeuSQLite requete("COMPTE", "TKELQuery");
  Moteur->ExecuterSQL(requete,
                      "SELECT CPT_CODE, CPT_ACTIF, CPT_NOTE, COUNT(*) AS NB, CPT_CODE & '-' & CODE AS CLE FROM COMPTE "
                      "WHERE CPT_ACTIF = TRUE AND MID(CPT_CODE, 1, 1) <> '5' GROUP BY CPT_CODE ORDER BY CPT_CODE",
                      true, false, false, false);
  ASSERT_EQ(requete.FieldCount(), 5);
  EXPECT_EQ(requete.FieldByName("CPT_CODE").DataType(), ftString);
  EXPECT_EQ(requete.FieldByName("CPT_CODE").Size(), 10);
  EXPECT_EQ(requete.FieldByName("CPT_ACTIF").DataType(), ftBoolean);
  EXPECT_EQ(requete.FieldByName("CPT_NOTE").DataType(), ftWideMemo);
  EXPECT_EQ(requete.FieldByName("NB").DataType(), ftInteger);
  EXPECT_EQ(requete.Colonne("CLE"), "411-C1|601-C3");
  EXPECT_EQ(requete.Colonne("NB"), "1|1");
}

TEST_F(TMoteurSQLiteTest, ChargerEnregistrement) {
  AjouterComptes();
  Moteur->ObtenirConnexion().ExecuterTexte("INSERT INTO COMPTE VALUES ('700', 'Ventes', 1, NULL, 'C1')");
  TJeuSQLite compte("COMPTE");
  compte.DataBase()->CreerChampsPersistantsTable(compte);
  compte.Open();
  EXPECT_FALSE(Moteur->ChargerEnregistrement(compte, "CPT_CODE", {Variant("999")}));
  EXPECT_EQ(compte.RecordCount(), 0);
  EXPECT_TRUE(Moteur->ChargerEnregistrement(compte, "CPT_CODE;CPT_ACTIF", {Variant("411"), Variant(true)}));
  EXPECT_EQ(compte.Colonne("CPT_LIB"), "Clients");
  try {
    Moteur->ChargerEnregistrement(compte, "CODE", {Variant("C1")});
    FAIL();
  } catch (const TKELDALException& e) {
    EXPECT_EQ(e.Message(), "La requête a renvoyé plus qu'un enregistrement !");
  }
  SansAttente([&] { Moteur->ViderTable("ECRITURE"); });
}

// Partial loading by key; mended: a Boolean key binds as 1, the value its rows were stored with.
TEST_F(TMoteurSQLiteTest, ChargementParCles) {
  AjouterComptes();
  TJeuSQLite compte("COMPTE");
  compte.DataBase()->CreerChampsPersistantsTable(compte);
  compte.Open();
  TMemTable* reference = Moteur->ObtenirDataSetReference(compte, "CPT_CODE;CPT_ACTIF");
  ASSERT_NE(reference, nullptr);
  const std::string sep = "\xC2\xA3\xC2\xA4";
  Moteur->RecupererEnregistrements(compte, *reference, "CPT_CODE;CPT_ACTIF",
                                   {"411" + sep + "Vrai", "512" + sep + "Faux", "601" + sep + "Vrai"});
  ASSERT_EQ(reference->RecordCount(), 3);
  // Values are read from the reference; texts of fixed-size columns lose their trailing blanks.
  reference->First();
  const int lib = reference->FieldByName("CPT_LIB").Index();
  EXPECT_EQ(Moteur->ObtenirValeurChamp(compte, *reference, compte.FieldByName("CPT_LIB").Index(), lib), Variant("Clients"));

  Moteur->RecupererEnregistrements(compte, *reference, "CPT_CODE;CPT_ACTIF", {"411" + sep + "Faux"});
  EXPECT_EQ(reference->RecordCount(), 0);

  // The reference works on after the connection was closed and opened again.
  Moteur->FermerConnexion();
  Moteur->OuvrirConnexion();
  Moteur->RecupererEnregistrements(compte, *reference, "CPT_CODE;CPT_ACTIF", {"601" + sep + "Vrai"});
  EXPECT_EQ(reference->RecordCount(), 1);

  // Fifty groups per statement: fifty keys come back in one call.
  for (int i = 0; i < 60; ++i) {
    Moteur->ObtenirConnexion().ExecuterTexte(Format("INSERT INTO COMPTE (CPT_CODE, CPT_ACTIF) VALUES ('K%d', 1)", i));
  }
  TStringList cles;
  for (int i = 0; i < 50; ++i) cles.push_back(Format("K%d", i) + sep + "Vrai");
  Moteur->RecupererEnregistrements(compte, *reference, "CPT_CODE;CPT_ACTIF", cles);
  EXPECT_EQ(reference->RecordCount(), 50);
}

TEST_F(TMoteurSQLiteTest, DetailDUneTable) {
  Moteur->ObtenirConnexion().ExecuterTexte(
      "INSERT INTO ECRITURE (ECR_ID, CPT_CODE) VALUES (1, '411'), (2, '512'), (3, '411')");
  TJeuSQLite e("ECRITURE");
  e.DataBase()->CreerChampsPersistantsTable(e);
  e.SetReadOnly(true);
  Moteur->RenseignerTableDetail(e, "CPT_CODE", {Variant("411")});
  EXPECT_EQ(e.Colonne("ECR_ID"), "1|3");
  EXPECT_TRUE(e.ReadOnly());
}

// Mended: DROP TABLE drops the table the statement names, not the dataset's own table.
TEST_F(TMoteurSQLiteTest, DropTableDeLaTableNommee) {
  Moteur->ObtenirConnexion().ExecuterTexte("CREATE TABLE X (A INTEGER)");
  TJeuSQLite compte("COMPTE");
  Moteur->ExecuterSQL(compte, "DROP TABLE X", false, false, false, false);
  TStringList tables;
  Moteur->ObtenirListeTables(tables);
  EXPECT_EQ(tables, (TStringList{"COMPTE", "ECRITURE"}));
  // A missing table is not an error.
  Moteur->ExecuterSQL(compte, "DROP TABLE [ABSENTE]", false, false, false, false);
}

TEST_F(TMoteurSQLiteTest, ConnexionNonConserveeEtFichierCompletALaFermeture) {
  TJeuSQLite e("ECRITURE");
  e.Charger();
  AjouterEcriture(e, "411", "A", 1);
  EXPECT_TRUE(Existe(Fichier + "-wal"));
  Moteur->SetConserverConnexion(false);
  AjouterEcriture(e, "411", "B", 2);
  EXPECT_EQ(e.FieldByName("ECR_ID").AsInteger(), 2);
  // Closed after the statement: the log went into the file.
  EXPECT_FALSE(Existe(Fichier + "-wal"));
  Moteur->SetConserverConnexion(true);
  AjouterEcriture(e, "411", "C", 3);
  EXPECT_TRUE(Existe(Fichier + "-wal"));

  Base.Close();
  EXPECT_FALSE(Existe(Fichier + "-wal"));
  EXPECT_FALSE(Existe(Fichier + "-shm"));
  const std::string outil = OutilSqlite3(Fichier, "SELECT group_concat(ECR_LIB) FROM ECRITURE;");
  if (outil != "<absent>") {
    EXPECT_EQ(outil, "A,B,C\n");
  }
  EXPECT_EQ(Lire("PRAGMA integrity_check"), (std::vector<std::string>{"ok"}));
}

class TMoteurSQLiteMotDePasseTest : public TBaseSQLiteTest {
protected:
  TMoteurSQLiteMotDePasseTest() : TBaseSQLiteTest("secret") {}
};

TEST_F(TMoteurSQLiteMotDePasseTest, MotDePasseRefuseClairement) {
  EXPECT_EQ(Moteur->MotDePasse(), "secret");
  try {
    Base.Open();
    FAIL();
  } catch (const TKELDALException& e) {
    EXPECT_NE(e.Message().find("COMPTA.DB\" ne peut pas être ouverte avec un mot de passe"), std::string::npos)
        << e.Message();
  }
  EXPECT_FALSE(Base.Connected());
}

}  // namespace
}  // namespace kel
