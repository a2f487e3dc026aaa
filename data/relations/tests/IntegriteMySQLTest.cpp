// The cascades on the MySQL engine, against the throwaway MariaDB server of the test run: the engine holds
// the writes of a block back and sends them in batches when the block ends, so a cascade's deletes reach the
// server in one request, in the order the cascade made them.
#include <gtest/gtest.h>

#include "data/U_KELTable.h"
#include "data/engines/tests/MySQLBaseTest.h"
#include "data/relations/U_Relations.h"

namespace kel {
namespace {

using Lignes = std::vector<std::string>;

class IntegriteMySQLTest : public TBaseMySQLTest {
protected:
  // PERE has FILS (through P_CODE) and RENOMME (through R_PERE); FILS has PETIT.
  void Creer(bool AvecRenomme) {
    Repertoire.Ecrire("DB_COMPTA.STRUCT",
                      "#STRUCTURE VERSION: 1\n"
                      "PERE;P_CODE;VARCHAR;10;N;O;\nPERE;P_LIB;VARCHAR;30;O;N;\n"
                      "FILS;F_CODE;INTEGER;0;N;O;\nFILS;P_CODE;VARCHAR;10;O;N;\n"
                      "PETIT;G_CODE;INTEGER;0;N;O;\nPETIT;F_CODE;INTEGER;0;O;N;\n"
                      "RENOMME;R_CODE;INTEGER;0;N;O;\nRENOMME;R_PERE;VARCHAR;10;O;N;\n"
                      "#INDEX\nPERE;PK_PERE;P;P_CODE;A\nFILS;PK_FILS;P;F_CODE;A\nPETIT;PK_PETIT;P;G_CODE;A\n"
                      "RENOMME;PK_RENOMME;P;R_CODE;A\n"
                      "#TABLES\nPERE\nFILS\nPETIT\nRENOMME\n");
    std::string ddl =
        "CREATE TABLE PERE (P_CODE varchar(10) NOT NULL, P_LIB varchar(30), PRIMARY KEY (P_CODE)) ENGINE=MyISAM;"
        "CREATE TABLE FILS (F_CODE int(11) NOT NULL, P_CODE varchar(10), PRIMARY KEY (F_CODE)) ENGINE=MyISAM;"
        "CREATE TABLE PETIT (G_CODE int(11) NOT NULL, F_CODE int(11), PRIMARY KEY (G_CODE)) ENGINE=MyISAM;"
        "INSERT INTO PERE VALUES ('A', 'a'), ('B', 'b');"
        "INSERT INTO FILS VALUES (1, 'A'), (2, 'A'), (3, 'B');"
        "INSERT INTO PETIT VALUES (10, 1), (11, 2), (12, 3)";
    if (AvecRenomme) {
      ddl += ";CREATE TABLE RENOMME (R_CODE int(11) NOT NULL, R_PERE varchar(10), PRIMARY KEY (R_CODE)) ENGINE=MyISAM;"
             "INSERT INTO RENOMME VALUES (20, 'A'), (21, 'B')";
    }
    Brute->Executer(ddl);
    Base.Open();
    TIntegritesBase& d = TIntegritesBase::Create(Base);
    TTableIntegrite& petit = d.DeclarerTable("PETIT", {});
    TTableIntegrite& fils = d.DeclarerTable("FILS", {&petit});
    TTableIntegrite& renomme = d.DeclarerTable("RENOMME", {}, "R_PERE");
    d.DeclarerTable("PERE", {&fils, &renomme});
    Pere = std::make_unique<TKELTable>();
    Pere->SetDatabaseName("COMPTA");
    Pere->SetTableName("PERE");
    Pere->SetModeChargement(mcComplet);
    Pere->Open();
    ASSERT_TRUE(Pere->FindKey({Variant("A")}));
  }

  std::unique_ptr<TKELTable> Pere;
};

TEST_F(IntegriteMySQLTest, SuppressionEnCascadeSurDeuxNiveaux) {
  Creer(true);
  Pere->Delete();
  EXPECT_EQ(Lire("SELECT P_CODE FROM PERE"), Lignes{"B"});
  EXPECT_EQ(Lire("SELECT F_CODE FROM FILS"), Lignes{"3"});
  EXPECT_EQ(Lire("SELECT G_CODE FROM PETIT"), Lignes{"12"});
  EXPECT_EQ(Lire("SELECT R_CODE FROM RENOMME"), Lignes{"21"});
  EXPECT_FALSE(Moteur->BlocTransactionnelActif());
}

TEST_F(IntegriteMySQLTest, UnEchecAuMilieuLaisseLeParent) {
  Creer(false);
  EXPECT_ANY_THROW(Pere->Delete());
  EXPECT_EQ(Lire("SELECT P_CODE FROM PERE ORDER BY P_CODE"), (Lignes{"A", "B"}));
  EXPECT_EQ(Lire("SELECT F_CODE FROM FILS"), Lignes{"3"});
  EXPECT_EQ(Lire("SELECT G_CODE FROM PETIT"), Lignes{"12"});
  EXPECT_FALSE(Moteur->BlocTransactionnelActif());
}

}  // namespace
}  // namespace kel
