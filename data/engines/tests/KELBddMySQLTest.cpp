// The procedural API's MySQL existence tests and value readers against the throwaway MariaDB server of the
// test run: names are searched exactly ("_" and "%" match only themselves), and quoted names and values
// stay names and values; a date parameter compares as a date.
#include "data/KELBdd.h"
#include "data/engines/tests/MySQLBaseTest.h"
#include "data/engines/tests/ParametresDatesTest.h"

namespace kel {
namespace {

class KELBddMySQLServeur : public TBaseMySQLTest {};

TEST_F(KELBddMySQLServeur, ExistenceExacteDesNoms) {
  CreerTables();
  Brute->Executer("CREATE TABLE TMPXA (A INT); CREATE INDEX IX_DEUX ON COMPTE (CPT_LIB, CPT_ACTIF)");

  EXPECT_TRUE(KELBdd::ExisteTable(Base, "COMPTE"));
  for (const char* absente : {"TMP_A", "COMPT%", "x' OR '1'='1", "a\\b"}) {
    EXPECT_FALSE(KELBdd::ExisteTable(Base, absente)) << absente;
  }
  EXPECT_TRUE(KELBdd::ExisteChamp(Base, "COMPTE", "CPT_LIB"));
  for (const char* absent : {"CPT_LI_", "CPT%", "x\" OR \"1\"=\"1"}) {
    EXPECT_FALSE(KELBdd::ExisteChamp(Base, "COMPTE", absent)) << absent;
  }
  // An index on two columns exists, as does the primary key.
  EXPECT_TRUE(KELBdd::ExisteIndex(Base, "COMPTE", "IX_DEUX"));
  EXPECT_TRUE(KELBdd::ExisteIndex(Base, "COMPTE", "PRIMARY"));
  EXPECT_FALSE(KELBdd::ExisteIndex(Base, "COMPTE", "IX\" OR \"1\"=\"1"));
}

// A date written with the base's own literal reads back as that date.
TEST_F(KELBddMySQLServeur, DateEcriteAvecLeLitteralDeLaBase) {
  CreerTables();
  Brute->Executer("INSERT INTO ECRITURE (ECR_ID, CPT_CODE) VALUES (1, '401')");
  EXPECT_EQ(KELBdd::TDateTimeToStr(Base, EncodeDate(2024, 3, 1)), "DATE('2024-3-1')");
  KELBdd::ExecuterSQL(Base, "UPDATE ECRITURE SET ECR_DATE = " + KELBdd::TDateTimeToStr(Base, EncodeDate(2024, 3, 1)) +
                                " WHERE ECR_ID = 1");
  EXPECT_EQ(Lire("SELECT DATE(ECR_DATE) FROM ECRITURE WHERE ECR_ID = 1"), std::vector<std::string>{"2024-03-01"});
}

TEST_F(KELBddMySQLServeur, ValeursEntreGuillemets) {
  CreerTables();
  Brute->Executer("INSERT INTO COMPTE (CPT_CODE, CPT_LIB) VALUES ('401', 'l''a \"b\" \\\\ c')");
  EXPECT_TRUE(KELBdd::ExisteValeur(Base, "COMPTE", "CPT_LIB", std::string("l'a \"b\" \\ c")));
  EXPECT_FALSE(KELBdd::ExisteValeur(Base, "COMPTE", "CPT_CODE", std::string("x\" OR \"1\"=\"1")));
  EXPECT_EQ(KELBdd::RecupererValeurChampStr(Base, "COMPTE", "CPT_CODE", "401", "CPT_LIB"), "l'a \"b\" \\ c");

  // A parameter's text reaches the server as a value.
  auto q = KELBdd::CreerRequete(Base, "SELECT CPT_CODE FROM COMPTE WHERE CPT_LIB = :LIB", false);
  q->ParamByName("LIB").SetAsString("l'a \"b\" \\ c");
  q->Open();
  EXPECT_EQ(q->RecordCount(), 1);
}

// A date parameter compares as a date, as on the file engines.
TEST_F(KELBddMySQLServeur, ParametreDateCompareCommeUneDate) {
  CreerTables();
  VerifierParametresDates(Base);
}

}  // namespace
}  // namespace kel

namespace kel {
namespace {

// As on the file engines: an aggregate over no row reads as 0, and a temporary table that is not there answers
// false to its drop.
TEST_F(KELBddMySQLServeur, AgregatSansLigneEtTableTemporaireAbsente) {
  CreerTables();
  auto q = KELBdd::CreerRequete("COMPTA", "SELECT SUM(ECR_MONTANT) AS S, MAX(ECR_ID) AS M FROM ECRITURE WHERE ECR_ID = 99");
  EXPECT_EQ(q->FieldByName("S").AsCurrency(), Currency());
  EXPECT_EQ(q->FieldByName("M").AsInteger(), 0);
  Brute->Executer("CREATE TABLE TMP_LISTE (A INT)");
  EXPECT_TRUE(KELBdd::DetruireTableTemp("COMPTA", "TMP_LISTE"));
  EXPECT_FALSE(KELBdd::DetruireTableTemp("COMPTA", "TMP_LISTE"));
}

}  // namespace
}  // namespace kel
