// The ADO data API on a Jet file of the store: queries, tables, counts, existence, statements, and the
// password kept out of the trace lines.
#include <fstream>
#include <sstream>

#include "data/KELBddJet.h"
#include "data/engines/KELAdoBdd.h"
#include "data/engines/tests/OutilsSQLiteTest.h"
#include "data/memtable/DataSetTypes.h"
#include "foundation/log/U_KELLog.h"

namespace kel {
namespace {

// Runs the ADO calls against a small file that the fixture writes afresh by raw SQL for each of
// its tests, so row counts hold whatever order the tests run in. The tables are an empty one, a
// two-row one with a descending index and a keyed one filled out of key order, which lets the
// first row read tell which order was used. The masking test needs no file and works on connection
// strings alone. The trace test opens a second connection, with a password, on the same file, then
// searches the report as text.
class TKELAdoBddTest : public ::testing::Test {
protected:
  TKELAdoBddTest() {
    EcrireBrut(Fichier, "CREATE TABLE VIDE (A VARCHAR(5)); CREATE TABLE PARAM (NOM VARCHAR(20), VALEUR VARCHAR(20));"
                        "INSERT INTO PARAM VALUES ('EXERCICE', '2024'); INSERT INTO PARAM VALUES ('DEVISE', 'EUR');"
                        "CREATE INDEX [PARAM_IX_VALEUR] ON PARAM (VALEUR DESC);"
                        "CREATE TABLE CLE (K VARCHAR(5), CONSTRAINT \"PK_CLE\" PRIMARY KEY (K));"
                        "INSERT INTO CLE VALUES ('B'); INSERT INTO CLE VALUES ('A')");
  }

  // Declaration order matters: the path needs the folder and the connection needs the path.
  // Destruction runs backwards, so the connection goes before its folder.
  TRepertoireTemporaire Repertoire;
  std::string Fichier = Repertoire.Chemin() + "/SAUVE.MDB";
  // Built before the constructor's body writes the file, so building it must not require the file
  // to exist.
  TADOConnection Connexion{Format(FormatConnexionJetDefaut, Fichier, std::string())};
};

TEST_F(TKELAdoBddTest, ComptesEtExistence) {
  EXPECT_TRUE(KELAdoBdd::ExisteTable(Connexion, "VIDE"));
  EXPECT_TRUE(KELAdoBdd::ExisteTable(Connexion, "PARAM"));
  EXPECT_FALSE(KELAdoBdd::ExisteTable(Connexion, "ABSENTE"));
  EXPECT_EQ(KELAdoBdd::CompterNbEnregTable(Connexion, "VIDE"), 0);
  EXPECT_EQ(KELAdoBdd::CompterNbEnregTable(Connexion, "PARAM"), 2);
  EXPECT_EQ(KELAdoBdd::CompterNbEnregRequete(Connexion, "SELECT * FROM PARAM WHERE NOM = \"DEVISE\""), 1);
  // Existence answers false for an absent table, but counting its rows throws.
  EXPECT_THROW(KELAdoBdd::CompterNbEnregTable(Connexion, "ABSENTE"), ESQLiteError);
}

TEST_F(TKELAdoBddTest, RequetesTablesEtOrdres) {
  std::unique_ptr<TADOQuery> requete =
      KELAdoBdd::CreerRequete(Connexion, "SELECT VALEUR FROM PARAM WHERE NOM = 'EXERCICE'", true);
  ASSERT_EQ(requete->RecordCount(), 1);
  EXPECT_EQ(requete->FieldByName("VALEUR"), Variant("2024"));
  EXPECT_THROW(requete->FieldByName("AUTRE"), EDatabaseError);
  // Not opened when not asked.
  EXPECT_FALSE(KELAdoBdd::CreerRequete(Connexion, "SELECT * FROM ABSENTE", false)->Active());

  std::unique_ptr<TADOTable> table = KELAdoBdd::CreerTable(Connexion, "PARAM", true, "");
  EXPECT_EQ(table->TableName(), "PARAM");
  EXPECT_EQ(table->RecordCount(), 2);
  // Named by its index, the table is read in the index's order; an index it does not have is an error.
  table = KELAdoBdd::CreerTable(Connexion, "PARAM", true, "IX_VALEUR");
  // The name given back is the one asked for, although the file holds the index as
  // PARAM_IX_VALEUR.
  EXPECT_EQ(table->IndexName(), "IX_VALEUR");
  // "2024" was inserted first and also sorts first ascending, so reading "EUR" first proves the
  // descending index is followed.
  EXPECT_EQ(table->FieldByName("VALEUR"), Variant("EUR"));
  EXPECT_THROW(KELAdoBdd::CreerTable(Connexion, "PARAM", true, "IX_ABSENT"), TKELDALException);
  // A key constraint is found by its bare name, without a table prefix; B went in before A, yet A
  // is read first.
  EXPECT_EQ(KELAdoBdd::CreerTable(Connexion, "CLE", true, "PK_CLE")->FieldByName("K"), Variant("A"));

  // "DELETE *" is Jet's form, which SQLite's own grammar refuses, so the count falling from 2 to 1
  // also shows the statement was adapted.
  KELAdoBdd::ExecuterSQL(Connexion, "DELETE * FROM PARAM WHERE NOM = 'DEVISE'");
  EXPECT_EQ(KELAdoBdd::CompterNbEnregTable(Connexion, "PARAM"), 1);
  EXPECT_THROW(KELAdoBdd::ExecuterSQL(Connexion, "UPDATE ABSENTE SET A = 1"), ESQLiteError);
}

TEST(TADOConnection, ChaineDeConnexionMasquee) {
  // The quoted case holds a semicolon inside the password: stopping at the first one would leave
  // part of it readable. An empty password gets the same five stars.
  const std::pair<const char*, const char*> cas[] = {
      {"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/d/C.MDB;Jet OLEDB:Database Password=S3cr3t",
       "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/d/C.MDB;Jet OLEDB:Database Password=*****"},
      {"Data Source=/d/C.MDB;Pwd=\"a;b\";Mode=Read", "Data Source=/d/C.MDB;Pwd=*****;Mode=Read"},
      {"Data Source=/d/C.MDB;Password=;x=1", "Data Source=/d/C.MDB;Password=*****;x=1"},
      {"Data Source=/d/C.MDB", "Data Source=/d/C.MDB"},
  };
  for (const auto& [chaine, masquee] : cas) {
    TADOConnection connexion(chaine);
    EXPECT_EQ(connexion.ConnectionStringMasquee(), masquee);
    EXPECT_EQ(connexion.Fichier(), "/d/C.MDB");
  }
}

TEST_F(TKELAdoBddTest, MotDePasseAbsentDesTraces) {
  const std::string rapport = Repertoire.Chemin() + "/traces.rpt";
  ASSERT_TRUE(KELLog::CreerFichierLog(Repertoire.Chemin(), "traces.rpt"));
  // The report channel belongs to the process: the tests that follow find none, not a file gone with this
  // test's folder.
  struct TFinRapport {
    ~TFinRapport() { KELLog::Finaliser(); }
  } finRapport;
  KELLog::Activer();
  TADOConnection protegee(Format(FormatConnexionJetDefaut, Fichier, std::string("S3cr3tPwd")));
  // The store cannot protect the file: the connection is refused, and nothing is read unprotected.
  EXPECT_FALSE(KELAdoBdd::ExisteTable(protegee, "PARAM"));
  EXPECT_THROW(KELAdoBdd::CompterNbEnregTable(protegee, "PARAM"), TKELDALException);
  EXPECT_THROW(KELAdoBdd::ExecuterSQL(protegee, "DELETE * FROM PARAM"), TKELDALException);
  KELAdoBdd::CreerTable(Connexion, "PARAM", true, "IX_VALEUR");
  KELLog::Desactiver();
  std::ifstream lu(rapport);
  std::stringstream contenu;
  contenu << lu.rdbuf();
  const std::string texte = contenu.str();
  // Absence alone would also pass on an empty report; the searches that follow prove the calls
  // were traced.
  EXPECT_EQ(texte.find("S3cr3tPwd"), std::string::npos) << texte;
  EXPECT_NE(texte.find("CreerRequete (ADO)"), std::string::npos);
  // Only the refused count ran this statement while tracing was on, so a refused call still leaves
  // its line.
  EXPECT_NE(texte.find("Jet OLEDB:Database Password=*****|SELECT COUNT(*) AS NB_ENREG FROM [PARAM]"), std::string::npos);
  EXPECT_NE(texte.find("ExisteTable (ADO)"), std::string::npos);
  EXPECT_NE(texte.find("CreertTable (ADO)"), std::string::npos);
  EXPECT_NE(texte.find("|PARAM|IX_VALEUR"), std::string::npos);
  // Still two rows: the refused DELETE removed nothing.
  EXPECT_EQ(KELAdoBdd::CompterNbEnregTable(Connexion, "PARAM"), 2);
}

}  // namespace
}  // namespace kel
