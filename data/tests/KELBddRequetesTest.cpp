// The procedural API's statements, existence tests, counts, value readers, row driving and temporary tables,
// through the real SQLite engine on a temporary file (the MySQL existence statements are tested with the
// other MySQL statements in KELBddTest.cpp).
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <limits>
#include <random>
#include <thread>
#include <vector>

#include "data/KELBdd.h"
#include "data/engines/tests/SQLiteBaseTest.h"
#include "foundation/Conversions.h"
#include "foundation/KELFichier.h"
#include "foundation/KELValSQL.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"

namespace kel {
namespace {

template <typename F> std::string ClasseEtMessageDe(F&& f) {
  try {
    f();
  } catch (const Exception& e) {
    return e.ClassName() + ": " + e.Message();
  }
  return std::string();
}

TEST(KELBdd, ExtraireOrdre) {
  const std::pair<const char*, const char*> cas[] = {
      {"select * from T", "SELECT"},     {"  ((Select a FROM T))", "SELECT"}, {"( select 1", ""},
      {"\r\n\tUPDATE\r\nT SET A = 1", "UPDATE"}, {"SHOW", "SHOW"},
  };
  for (const auto& [requete, ordre] : cas) EXPECT_EQ(KELBdd::ExtraireOrdre(requete), ordre) << requete;
  for (const char* vide : {"", "   ", "((("}) EXPECT_THROW(KELBdd::ExtraireOrdre(vide), ERangeError) << vide;
}

TEST(KELBdd, TDateTimeToStr) {
  EXPECT_EQ(KELBdd::TDateTimeToStr(EncodeDate(2024, 3, 5) + 0.75), "DATE('2024-3-5')");
  EXPECT_EQ(KELBdd::TDateTimeToStr(EncodeDate(1999, 12, 31)), "DATE('1999-12-31')");
}

// The digits of an amount are those of its literal, with either decimal separator: every amount up to 5 units
// (each pattern of the four decimals), amounts of each magnitude up to the last one taken without the literal's
// formatting and beyond it, both signs.
TEST(KELBdd, ChiffresMonnaieCommeLeLitteral) {
  const TFormatSettings avant = FormatSettings();
  std::vector<int64_t> bruts;
  for (int64_t b = -50000; b <= 50000; ++b) bruts.push_back(b);
  std::mt19937_64 alea(148);
  for (int64_t puissance = 100000; puissance <= 100000000000000000LL; puissance *= 10)
    for (int i = 0; i < 2000; ++i) {
      const int64_t b = puissance + static_cast<int64_t>(alea() % static_cast<uint64_t>(9 * puissance));
      bruts.push_back(b);
      bruts.push_back(-b);
    }
  for (int64_t b : std::vector<int64_t>{999999999999999LL, 1000000000000000LL, 999999999990000LL,
                                        999999999999990LL, std::numeric_limits<int64_t>::max()})
    for (int64_t s : {1, -1}) bruts.push_back(s * b);
  for (const char separateur : {',', '.'}) {
    FormatSettings().DecimalSeparator = separateur;
    size_t differents = 0;
    for (int64_t b : bruts) {
      const Currency montant = Currency::DepuisBrut(b);
      if (KELBdd::ChiffresMonnaie(montant) != KELValSQL::Monnaie(montant) && ++differents < 5)
        ADD_FAILURE() << b << " " << KELBdd::ChiffresMonnaie(montant) << " " << KELValSQL::Monnaie(montant);
    }
    EXPECT_EQ(differents, 0u) << separateur;
  }
  FormatSettings() = avant;
  EXPECT_EQ(KELBdd::ChiffresMonnaie(Currency::DepuisBrut(-1234500)), "-123.45");
  EXPECT_EQ(KELBdd::ChiffresMonnaie(Currency::DepuisBrut(7)), "0.0007");
}

class KELBddRequetesSQLite : public TBaseSQLiteTest {
protected:
  KELBddRequetesSQLite() {
    CreerTables();
    Moteur->ObtenirConnexion().ExecuterTexte(
        "INSERT INTO COMPTE VALUES ('401', 'Fournisseurs', 1, 'VRAI', '12,5');"
        "INSERT INTO COMPTE VALUES ('411', 'Clients \"grands\"', 0, 'faux', 'C1');"
        "INSERT INTO ECRITURE VALUES (1, NULL, '411', 'Facture', 12.5, 0);"
        "INSERT INTO ECRITURE VALUES (2, NULL, '401', 'Achat [*]', 100.25, 1);"
        "CREATE TABLE TMP_TRAVAIL (T_ID INTEGER)");
    KELLog::CreerFichierLog(Repertoire.Chemin(), "rapport.rpt");
  }
  // The error report written so far.
  std::string Rapport() const { return KELFichier::LireFichier(Repertoire.Chemin() + "/rapport.rpt"); }
};

TEST_F(KELBddRequetesSQLite, CreerRequeteRetireLesEchappementsDeMotif) {
  const std::pair<const char*, const char*> cas[] = {
      {"INSERT INTO T VALUES (\"[*][#]\", \"[?]\")", "INSERT INTO T VALUES (\"*#\", \"?\")"},
      {"update T SET A = \"a[*]\" WHERE B LIKE \"[*]x\"", "update T SET A = \"a*\" WHERE B LIKE \"[*]x\""},
      {"UPDATE T SET A = \"[*]\"", "UPDATE T SET A = \"*\""},
      // Two WHERE: where the clause starts is not known, nothing is changed.
      {"UPDATE T SET A = \"[*]\" WHERE B IN (SELECT C FROM U WHERE D = 1)",
       "UPDATE T SET A = \"[*]\" WHERE B IN (SELECT C FROM U WHERE D = 1)"},
      {"SELECT * FROM T WHERE A LIKE \"[*]\"", "SELECT * FROM T WHERE A LIKE \"[*]\""},
  };
  for (const auto& [requete, attendu] : cas) {
    auto q = KELBdd::CreerRequete("COMPTA", requete, false);
    EXPECT_EQ(Trim(q->SQLTexte()), attendu) << requete;
    EXPECT_FALSE(q->Active());
  }

  auto q = KELBdd::CreerRequete("COMPTA", "SELECT ECR_LIB FROM ECRITURE WHERE ECR_ID = :ID", false, true, true, true, true);
  EXPECT_TRUE(q->ParamCheck());
  EXPECT_TRUE(q->VolumeImportant());
  EXPECT_TRUE(q->Synchrone());
  EXPECT_TRUE(q->ForcerEnvoi());
  q->ParamByName("ID").SetAsInteger(2);
  q->Open();
  EXPECT_EQ(q->FieldByName("ECR_LIB").AsString(), "Achat [*]");

  // A failed opening is reported with the alias and the statement, then raised.
  EXPECT_ANY_THROW(KELBdd::CreerRequete("COMPTA", "SELECT * FROM ABSENTE"));
  EXPECT_NE(Rapport().find("COMPTA SELECT * FROM ABSENTE"), std::string::npos);
}

TEST_F(KELBddRequetesSQLite, ExecuterEtExecuterSQLInsert) {
  KELBdd::ExecuterSQL("COMPTA", "UPDATE COMPTE SET CPT_LIB = \"l'x:y\" WHERE CPT_CODE = \"401\"");
  KELBdd::Executer("COMPTA", "DELETE * FROM ECRITURE WHERE ECR_ID = 1");
  EXPECT_EQ(Lire("SELECT CPT_LIB FROM COMPTE WHERE CPT_CODE = '401'"), std::vector<std::string>({"l'x:y"}));
  EXPECT_EQ(Lire("SELECT ECR_ID FROM ECRITURE"), std::vector<std::string>({"2"}));

  EXPECT_EQ(KELBdd::ExecuterSQLInsert("COMPTA", "  insert INTO ECRITURE (CPT_CODE, ECR_LIB) VALUES ('401', 'Avoir')",
                                      true),
            3);
  // The first word must be followed by a blank.
  for (const char* refusee : {"INSERT\r\nINTO ECRITURE (CPT_CODE) VALUES ('401')", "INSERT", "SELECT * FROM COMPTE"}) {
    EXPECT_EQ(ClasseEtMessageDe([&] { KELBdd::ExecuterSQLInsert("COMPTA", refusee, false); }),
              "Exception: ExecuterSQLInsert: Requête ne correspond pas à une requête d'insertion !")
        << refusee;
  }
  EXPECT_EQ(Lire("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>({"2"}));
}

// A date written with the base's own literal reads back as that date (the server form is NULL on SQLite).
TEST_F(KELBddRequetesSQLite, DateEcriteAvecLeLitteralDeLaBase) {
  EXPECT_EQ(KELBdd::TDateTimeToStr(Base, EncodeDate(2024, 3, 1)), "DATESERIAL(2024, 3, 1)");
  KELBdd::ExecuterSQL(Base, "UPDATE ECRITURE SET ECR_DATE = " + KELBdd::TDateTimeToStr(Base, EncodeDate(2024, 3, 1)) +
                                " WHERE ECR_ID = 1");
  auto q = KELBdd::CreerRequete(Base, "SELECT ECR_DATE FROM ECRITURE WHERE ECR_ID = 1", true);
  ASSERT_FALSE(q->FieldByName("ECR_DATE").IsNull());
  EXPECT_EQ(q->FieldByName("ECR_DATE").AsDateTime(), EncodeDate(2024, 3, 1));
}

TEST_F(KELBddRequetesSQLite, ExistenceDeTablesEtDeValeurs) {
  EXPECT_TRUE(KELBdd::ExisteTable("COMPTA", "COMPTE"));
  EXPECT_FALSE(KELBdd::ExisteTable("COMPTA", "ABSENTE"));
  EXPECT_FALSE(KELBdd::ExisteTable("INCONNUE", "COMPTE"));
  // The database form lists the file's tables (it has no SHOW TABLES), whatever the letter case.
  EXPECT_TRUE(KELBdd::ExisteTable(Base, "COMPTE"));
  EXPECT_TRUE(KELBdd::ExisteTable(Base, "tmp_travail"));
  EXPECT_FALSE(KELBdd::ExisteTable(Base, "ABSENTE"));

  EXPECT_TRUE(KELBdd::ExisteClause("COMPTA", "ECRITURE", "WHERE ECR_MONTANT > 50"));
  EXPECT_FALSE(KELBdd::ExisteClause(Base, "ECRITURE", "WHERE ECR_MONTANT > 500"));

  EXPECT_TRUE(KELBdd::ExisteValeur("COMPTA", "ECRITURE", "ECR_ID", 2));
  EXPECT_FALSE(KELBdd::ExisteValeur(Base, "ECRITURE", "ECR_ID", 9));
  EXPECT_TRUE(KELBdd::ExisteValeur("COMPTA", "COMPTE", "CPT_LIB", "Clients \"grands\""));
  EXPECT_TRUE(KELBdd::ExisteValeur(Base, "COMPTE", "CPT_CODE", std::string("401")));
  // A value with quotes stays a value.
  EXPECT_FALSE(KELBdd::ExisteValeur("COMPTA", "COMPTE", "CPT_CODE", "x\" OR \"1\"=\"1"));
}

TEST_F(KELBddRequetesSQLite, Comptages) {
  EXPECT_EQ(KELBdd::CompterNbEnregTable("COMPTA", "ECRITURE"), 2);
  EXPECT_EQ(KELBdd::CompterNbEnregTable(Base, "ECRITURE"), 2);
  EXPECT_EQ(KELBdd::CompterNbEnregRequete("COMPTA", "SELECT * FROM COMPTE WHERE CPT_ACTIF = 1"), 1);
  EXPECT_EQ(KELBdd::CompterNbEnregRequete(Base, "SELECT * FROM COMPTE"), 2);

  auto compte = KELBdd::CreerTable("COMPTA", "COMPTE", "", false, mcComplet);
  EXPECT_EQ(KELBdd::CompterNbEnregTable(*compte), 2);
  EXPECT_FALSE(KELBdd::EstTableVide(*compte));
  compte->Open();
  // A row added behind the layer's back: the alias count answers from the record cache.
  EcrireBrut(Fichier, "INSERT INTO COMPTE (CPT_CODE) VALUES ('512')");
  EXPECT_EQ(KELBdd::CompterNbEnregTable("COMPTA", "COMPTE"), 2);
  EXPECT_EQ(KELBdd::CompterNbEnregTable(Base, "COMPTE"), 3);
  EXPECT_EQ(KELBdd::CompterNbEnregTable(*compte), 2);

  // After a refresh of the tables the cache is dropped and the table reads the three rows.
  KELBdd::RafraichirTables({compte.get()});
  EXPECT_EQ(compte->RecordCount(), 3);
  EXPECT_EQ(KELBdd::CompterNbEnregTable("COMPTA", "COMPTE"), 3);
}

// A statement sent straight to the engine forgets the cached rows of the tables it writes: a table opened
// afterwards and the count show the stored rows. A read, or a table it does not name, keeps its copy.
TEST_F(KELBddRequetesSQLite, EnvoiDirectOublieLeCacheDesTablesEcrites) {
  auto compte = KELBdd::CreerTable("COMPTA", "COMPTE", "", true, mcPartiel);
  auto ecriture = KELBdd::CreerTable("COMPTA", "ECRITURE", "", true, mcPartiel);
  ASSERT_EQ(Base.NbTablesEnCache(), 2);
  KELBdd::ExecuterSQL(Base, "SELECT * FROM compte");
  EXPECT_EQ(Base.NbTablesEnCache(), 2);
  KELBdd::ExecuterSQL(Base, "INSERT INTO [compte] (CPT_CODE, CPT_LIB) VALUES ('512', 'Banque')");
  EXPECT_EQ(Base.NbTablesEnCache(), 1);
  EXPECT_EQ(KELBdd::CompterNbEnregTable("COMPTA", "COMPTE"), 3);
  EXPECT_EQ(KELBdd::CreerTable("COMPTA", "COMPTE", "", true, mcPartiel)->RecordCount(), 3);
  // A name that only begins like a cached table's is another table.
  KELBdd::ExecuterSQL(Base, "DELETE FROM TMP_TRAVAIL WHERE T_ID = 0");
  KELBdd::ExecuterSQL(Base, "UPDATE COMPTE SET CODE = 'ECRITURES' WHERE CPT_CODE = '512'");
  EXPECT_EQ(KELBdd::CompterNbEnregTable("COMPTA", "ECRITURE"), 2);
  KELBdd::ExecuterSQL(Base, "DELETE FROM ECRITURE WHERE ECR_ID = 1");
  EXPECT_EQ(KELBdd::CompterNbEnregTable("COMPTA", "ECRITURE"), 1);
  EXPECT_EQ(KELBdd::CreerTable("COMPTA", "ECRITURE", "", true, mcPartiel)->RecordCount(), 1);
}

TEST_F(KELBddRequetesSQLite, LectureDUneValeur) {
  EXPECT_EQ(KELBdd::RecupererValeurChampStr("COMPTA", "COMPTE", "CPT_CODE", "411", "CPT_LIB"), "Clients \"grands\"");
  EXPECT_EQ(KELBdd::RecupererValeurChampStr(Base, "ECRITURE", "ECR_ID", 2, "ECR_LIB"), "Achat [*]");
  EXPECT_EQ(KELBdd::RecupererValeurChampStr("COMPTA", "COMPTE", "CPT_CODE", "999", "CPT_LIB"), "");

  EXPECT_EQ(KELBdd::RecupererValeurChampCurr("COMPTA", "COMPTE", "CPT_CODE", "401", "CODE"), Currency::DepuisBrut(125000));
  EXPECT_EQ(KELBdd::RecupererValeurChampCurr(Base, "ECRITURE", "ECR_ID", 2, "ECR_MONTANT"),
            Currency::DepuisBrut(1002500));
  EXPECT_EQ(KELBdd::RecupererValeurChampCurr("COMPTA", "COMPTE", "CPT_CODE", "999", "CODE"), Currency());

  EXPECT_EQ(KELBdd::RecupererValeurChampInteger("COMPTA", "ECRITURE", "ECR_ID", 2, "ECR_ID"), 2);
  EXPECT_EQ(KELBdd::RecupererValeurChampInteger(Base, "ECRITURE", "ECR_ID", 9, "ECR_ID"), 0);
  EXPECT_THROW(KELBdd::RecupererValeurChampInteger("COMPTA", "COMPTE", "CPT_CODE", "411", "CODE"), EConvertError);

  EXPECT_TRUE(KELBdd::ValeurEstChampBoolean("COMPTA", "COMPTE", "CPT_CODE", "401", "CPT_NOTE"));
  EXPECT_FALSE(KELBdd::ValeurEstChampBoolean("COMPTA", "COMPTE", "CPT_CODE", "411", "CPT_NOTE"));
}

TEST_F(KELBddRequetesSQLite, EditerEnregAvecEssais) {
  // A query that is not live refuses every edit: three attempts 100 ms apart (the two waits between them at
  // least), then the operation returns. No upper bound: a busy machine may take longer.
  auto q = KELBdd::CreerRequete("COMPTA", "SELECT * FROM COMPTE");
  const auto debut = std::chrono::steady_clock::now();
  KELBdd::EditerEnreg(*q, 3, 100);
  EXPECT_GE(std::chrono::steady_clock::now() - debut, std::chrono::milliseconds(195));
  EXPECT_EQ(q->State(), dsBrowse);
  EXPECT_THROW(KELBdd::EditerEnreg(*q), EDatabaseError);

  q->SetRequestLive(true);
  KELBdd::EditerEnreg(*q, 3, 100);
  EXPECT_EQ(q->State(), dsEdit);
}

TEST_F(KELBddRequetesSQLite, ConduiteDesLignesDUneTable) {
  auto compte = KELBdd::CreerTable(Base, "COMPTE", "", true, mcComplet);
  KELBdd::AllerDernierEnreg(*compte);
  EXPECT_EQ(compte->FieldByName("CPT_CODE").AsString(), "411");

  // A failing post is reported with the table, then raised.
  KELBdd::EditerEnreg(*compte);
  compte->FieldByName("CPT_CODE").SetAsString("401");
  EXPECT_ANY_THROW(KELBdd::ValiderEnreg(*compte));
  EXPECT_NE(Rapport().find("ValiderEnreg | COMPTE"), std::string::npos);
  // Nothing stays pending for the next append to post again.
  EXPECT_EQ(compte->State(), dsBrowse);
  compte->Cancel();

  // A row refused before the store (a check of its own) stays in insert with what was typed, for the
  // operator to correct; ValiderOuAnnulerEnreg, for callers that go on with the table, cancels it.
  compte->BeforePost = [](TMemTable& T) {
    if (T.FieldByName("CPT_LIB").AsString().empty()) throw EGestion("Libellé obligatoire");
  };
  for (const bool annuler : {false, true}) {
    KELBdd::AjouterEnreg(*compte);
    compte->FieldByName("CPT_CODE").SetAsString("512");
    try {
      annuler ? KELBdd::ValiderOuAnnulerEnreg(*compte) : KELBdd::ValiderEnreg(*compte);
      ADD_FAILURE() << annuler;
    } catch (const EGestion& e) {
      EXPECT_EQ(e.Message(), "Libellé obligatoire");
    }
    EXPECT_EQ(compte->State(), annuler ? dsBrowse : dsInsert) << annuler;
    if (!annuler) {
      EXPECT_EQ(compte->FieldByName("CPT_CODE").AsString(), "512");
      EXPECT_NE(Rapport().find("Libellé obligatoire"), std::string::npos);
      compte->FieldByName("CPT_LIB").SetAsString("Banque");
      KELBdd::ValiderEnreg(*compte);
      EXPECT_EQ(Lire("SELECT CPT_LIB FROM COMPTE WHERE CPT_CODE = '512'"), std::vector<std::string>({"Banque"}));
      KELBdd::SupprimerEnreg(*compte);
    }
  }
  compte->BeforePost = nullptr;
  EXPECT_EQ(compte->RecordCount(), 2);

  KELBdd::AjouterEnreg(*compte, 5);
  EXPECT_EQ(compte->State(), dsInsert);
  KELBdd::SupprimerEnreg(*compte);
  EXPECT_EQ(compte->State(), dsBrowse);
  EXPECT_EQ(compte->RecordCount(), 2);
  // A stored row deleted: the table stands on the next one.
  compte->First();
  KELBdd::SupprimerEnreg(*compte);
  EXPECT_EQ(compte->FieldByName("CPT_CODE").AsString(), "411");
  EXPECT_EQ(Lire("SELECT CPT_CODE FROM COMPTE"), std::vector<std::string>({"411"}));

  KELBdd::ViderTable(*compte);
  EXPECT_TRUE(compte->Active());
  EXPECT_EQ(compte->RecordCount(), 0);
  EXPECT_EQ(Lire("SELECT COUNT(*) FROM COMPTE"), std::vector<std::string>({"0"}));
}

TEST_F(KELBddRequetesSQLite, RafraichirRequeteRetrouveLaLigne) {
  auto q = KELBdd::CreerRequete("COMPTA", "SELECT * FROM COMPTE ORDER BY CPT_CODE");
  q->Last();
  EcrireBrut(Fichier, "INSERT INTO COMPTE (CPT_CODE, CPT_LIB) VALUES ('400', 'Avant')");
  KELBdd::RafraichirRequete(*q, "CPT_CODE");
  EXPECT_EQ(q->RecordCount(), 3);
  EXPECT_EQ(q->FieldByName("CPT_CODE").AsString(), "411");
  KELBdd::RafraichirRequete(*q, "");
  EXPECT_EQ(q->FieldByName("CPT_CODE").AsString(), "400");

  // Back on the row that held the value itself, not on a longer value that begins with it and comes first.
  EcrireBrut(Fichier, "INSERT INTO COMPTE (CPT_CODE, CPT_LIB) VALUES ('41', 'Court')");
  auto desc = KELBdd::CreerRequete("COMPTA", "SELECT * FROM COMPTE ORDER BY CPT_CODE DESC");
  ASSERT_TRUE(desc->Locate("CPT_CODE", {Variant("41")}, 0));
  KELBdd::RafraichirRequete(*desc, "CPT_CODE");
  EXPECT_EQ(desc->FieldByName("CPT_LIB").AsString(), "Court");
  // The row found again holds the value itself: an account whose code only begins with it and comes first in
  // the query's order is another one.
  EcrireBrut(Fichier, "INSERT INTO COMPTE (CPT_CODE, CPT_LIB) VALUES ('4011', 'Achats divers')");
  auto parLibelle = KELBdd::CreerRequete("COMPTA", "SELECT * FROM COMPTE ORDER BY CPT_LIB");
  ASSERT_TRUE(parLibelle->Locate("CPT_CODE", {Variant(std::string("401"))}, TLocateOptions()));
  KELBdd::RafraichirRequete(*parLibelle, "CPT_CODE");
  EXPECT_EQ(parLibelle->FieldByName("CPT_CODE").AsString(), "401");
}

TEST_F(KELBddRequetesSQLite, RafraichirDataBaseTemporaireGardeSesTablesOuvertes) {
  // The temporary database on SQLite: a table created by a statement is seen after the refresh, and what
  // other windows hold open on that database stays open and positioned.
  TKELDataBase temp;
  temp.SetName("BaseTemp");
  temp.SetDatabaseName("DB_TEMP");
  temp.SetRepertoireStructure(Repertoire.Chemin());
  temp.SetNomFichierStruct("DB_COMPTA.STRUCT");
  const std::string fichierTemp = Repertoire.Chemin() + "/TEMP.DB";
  temp.CreerMoteur(TKELDataBase::ObtenirTypeMoteur(fichierTemp), fichierTemp, "");
  temp.Open();
  KELBdd::ExecuterSQL(temp, "CREATE TABLE COMPTE (CPT_CODE VARCHAR(10), CPT_LIB VARCHAR(50), CPT_ACTIF BIT, "
                            "CPT_NOTE TEXT, CODE VARCHAR(10), CONSTRAINT PK_COMPTE PRIMARY KEY (CPT_CODE))");
  KELBdd::ExecuterSQL(temp, "INSERT INTO COMPTE (CPT_CODE, CPT_LIB) VALUES ('401', 'Fournisseurs')");
  KELBdd::ExecuterSQL(temp, "INSERT INTO COMPTE (CPT_CODE, CPT_LIB) VALUES ('411', 'Clients')");
  auto compte = KELBdd::CreerTable("DB_TEMP", "COMPTE", "", true, mcComplet);
  compte->Last();

  KELBdd::ExecuterSQL(temp, "CREATE TABLE TMP_NOUVELLE (N INTEGER)");
  KELBdd::ExecuterSQL(temp, "INSERT INTO TMP_NOUVELLE (N) VALUES (7)");
  KELBdd::RafraichirDataBase(temp);

  EXPECT_TRUE(compte->Active());
  EXPECT_EQ(compte->FieldByName("CPT_CODE").AsString(), "411");
  EXPECT_TRUE(KELBdd::ExisteTable(temp, "TMP_NOUVELLE"));
  EXPECT_EQ(KELBdd::CompterNbEnregRequete("DB_TEMP", "SELECT * FROM TMP_NOUVELLE WHERE N = 7"), 1);
}

// A row gone since: a row whose value begins like it (partial key), and the first row when there is none.
TEST_F(KELBddRequetesSQLite, RafraichirRequeteSansLaLigne) {
  EcrireBrut(Fichier, "INSERT INTO COMPTE (CPT_CODE, CPT_LIB) VALUES ('4011', 'Long')");
  auto q = KELBdd::CreerRequete("COMPTA", "SELECT * FROM COMPTE ORDER BY CPT_CODE DESC");
  q->Last();
  ASSERT_EQ(q->FieldByName("CPT_CODE").AsString(), "401");
  EcrireBrut(Fichier, "DELETE FROM COMPTE WHERE CPT_CODE = '401'");
  KELBdd::RafraichirRequete(*q, "CPT_CODE");
  EXPECT_EQ(q->FieldByName("CPT_CODE").AsString(), "4011");
  EcrireBrut(Fichier, "DELETE FROM COMPTE WHERE CPT_CODE = '4011'");
  KELBdd::RafraichirRequete(*q, "CPT_CODE");
  EXPECT_EQ(q->FieldByName("CPT_CODE").AsString(), "411");
  // A number column finds its row again by the value's text.
  auto e = KELBdd::CreerRequete("COMPTA", "SELECT * FROM ECRITURE ORDER BY ECR_ID");
  e->Last();
  KELBdd::RafraichirRequete(*e, "ECR_ID");
  EXPECT_EQ(e->FieldByName("ECR_ID").AsInteger(), 2);
}

TEST_F(KELBddRequetesSQLite, TablesTemporaires) {
  try {
    KELBdd::DetruireTableTemp("COMPTA", "tmp_TRAVAIL");
    FAIL();
  } catch (const EDetruireTableTemp& e) {
    EXPECT_EQ(e.Message(), "Nom de table temporaire incorrect \"tmp_TRAVAIL\" ! ");
  }
  EXPECT_TRUE(KELBdd::DetruireTableTemp("COMPTA", "TMP_TRAVAIL"));
  EXPECT_TRUE(Lire("SELECT name FROM sqlite_master WHERE name = 'TMP_TRAVAIL'").empty());
  // A drop that fails gives false: an unknown alias, a table that is not there (dropped just before).
  EXPECT_FALSE(KELBdd::DetruireTableTemp("INCONNUE", "TMP_TRAVAIL"));
  EXPECT_FALSE(KELBdd::DetruireTableTemp("COMPTA", "TMP_TRAVAIL"));
  // The object form drops only when the table exists, and checks no name.
  EXPECT_NO_THROW(KELBdd::DetruireTableTemp(Base, "TMP_ABSENTE"));
}


// The counts, the emptiness and the new row of a filtered table go by the rows its filter lets through (a
// prefix with "*", a Boolean with VRAI/FAUX); emptying it empties the stored table.
TEST_F(KELBddRequetesSQLite, TableFiltree) {
  EcrireBrut(Fichier, "INSERT INTO COMPTE (CPT_CODE, CPT_ACTIF) VALUES ('601', 1);"
                      "INSERT INTO COMPTE (CPT_CODE, CPT_ACTIF) VALUES ('6491', 1);"
                      "INSERT INTO COMPTE (CPT_CODE, CPT_ACTIF) VALUES ('6991', 1);"
                      "INSERT INTO COMPTE (CPT_CODE, CPT_ACTIF) VALUES ('607', 0)");
  for (const TKELModeChargement mode : {mcComplet, mcPartiel}) {
    auto t = KELBdd::CreerTable("COMPTA", "COMPTE", "", true, mode);
    t->SetFilter("(CPT_CODE = '6*') and (CPT_CODE <> '649*') and (CPT_CODE <> '699*') and (CPT_ACTIF= VRAI)");
    t->SetFiltered(true);
    EXPECT_EQ(KELBdd::CompterNbEnregTable(*t), 1) << mode;
    EXPECT_EQ(t->FieldByName("CPT_CODE").AsString(), "601") << mode;
    t->SetFilter("CPT_ACTIF = FAUX");
    EXPECT_EQ(KELBdd::CompterNbEnregTable(*t), 2) << mode;
    EXPECT_FALSE(KELBdd::EstTableVide(*t)) << mode;
    t->SetFilter("CPT_CODE = '9*'");
    EXPECT_TRUE(KELBdd::EstTableVide(*t)) << mode;
    KELBdd::AjouterEnreg(*t);
    EXPECT_EQ(t->State(), dsInsert) << mode;
    t->Cancel();
  }
  auto t = KELBdd::CreerTable("COMPTA", "COMPTE", "", true, mcPartiel);
  t->SetFilter("CPT_ACTIF = FAUX");
  t->SetFiltered(true);
  KELBdd::ViderTable(*t);
  EXPECT_EQ(Lire("SELECT COUNT(*) FROM COMPTE"), std::vector<std::string>({"0"}));
}

// Whether the thread Fil of this process is in a sleep (nanosleep or clock_nanosleep) at this moment.
bool EnSommeil(pid_t Fil) {
  if (Fil == 0) return false;
  std::ifstream f("/proc/self/task/" + std::to_string(Fil) + "/syscall");
  long numero = -1;
  if (!(f >> numero)) return false;  // "running", or the thread is gone
#ifdef SYS_nanosleep
  if (numero == SYS_nanosleep) return true;
#endif
  return numero == SYS_clock_nanosleep;
}

TEST_F(KELBddRequetesSQLite, BloquerTablesAttendLEtatDeConsultation) {
  auto compte = KELBdd::CreerTable(Base, "COMPTE", "", true, mcComplet);
  auto ecriture = KELBdd::CreerTable(Base, "ECRITURE", "", true, mcComplet);
  compte->Edit();
  std::atomic<bool> premierBloque{false}, secondBloque{false};
  std::atomic<pid_t> filPremier{0};
  // Each thread releases the locks it took.
  std::thread premier([&] {
    filPremier = static_cast<pid_t>(::syscall(SYS_gettid));
    KELBdd::BloquerTables({compte.get()});
    premierBloque = true;
    KELBdd::DebloquerTables({compte.get()});
  });
  // The second caller starts once the first is waiting for its table: the first thread's only sleep is the
  // wait that BloquerTables makes while holding its lock (a fixed pause let the second go first on a loaded
  // machine).
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (filPremier == 0 && std::chrono::steady_clock::now() < limite)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  if (std::ifstream("/proc/self/task/" + std::to_string(filPremier) + "/syscall")) {
    while (!EnSommeil(filPremier) && std::chrono::steady_clock::now() < limite)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(EnSommeil(filPremier)) << "le premier appel n'attend pas sa table";
  } else {
    // A system that does not show a thread's current call: a pause, long for the first call's few statements.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  // The second caller waits behind the first, although its own table is in browse state.
  std::thread second([&] {
    KELBdd::BloquerTables({ecriture.get()});
    secondBloque = true;
    KELBdd::DebloquerTables({ecriture.get()});
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  EXPECT_FALSE(premierBloque);
  EXPECT_FALSE(secondBloque);
  compte->Cancel();
  premier.join();
  second.join();
  EXPECT_TRUE(premierBloque);
  EXPECT_TRUE(secondBloque);
}

}  // namespace
}  // namespace kel
