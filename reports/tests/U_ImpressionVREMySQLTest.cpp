#include <gtest/gtest.h>

#include "data/engines/tests/MySQLBaseTest.h"
#include "reports/tests/U_ImpressionVREPortee.h"

namespace kel {
namespace {

// The scope query on the test run's MariaDB server, in a schema of the test's own.
class PorteeMySQL : public TBaseMySQLTest {
protected:
  test::EnregistreurPages prevu;
  void SetUp() override {
    TBaseMySQLTest::SetUp();
    Base.Open();
    TImprimantesGlobales::PrinterPrevu = &prevu;
  }
  void TearDown() override { TImprimantesGlobales::PrinterPrevu = nullptr; }
};

TEST_F(PorteeMySQL, RequeteDePortee) {
  // The table as the data-file import makes it on the server, with a summary row the server may hold too.
  test::ImporterTableEtat(Base, Repertoire.Chemin());
  Brute->Executer("INSERT INTO TMP_ETAT (VRE_NUM, VRE_TYPE, CODE, GROUPE) VALUES (5000, 'S', 'S1', 'z')");
  EXPECT_EQ(Lire("SELECT COLUMN_NAME FROM information_schema.KEY_COLUMN_USAGE WHERE TABLE_SCHEMA = DATABASE() AND "
                 "TABLE_NAME = 'TMP_ETAT' AND CONSTRAINT_NAME = 'PRIMARY'"),
            (std::vector<std::string>{"VRE_NUM"}));
  // Imported again over a table that already holds rows: replaced.
  test::ImporterTableEtat(Base, Repertoire.Chemin());
  EXPECT_EQ(test::NombreLignes(Base.DatabaseName(), "TMP_ETAT"), 4);
  Brute->Executer("INSERT INTO TMP_ETAT (VRE_NUM, VRE_TYPE, CODE, GROUPE) VALUES (5000, 'S', 'S1', 'z')");
  test::ScenarioPortee(Base, Repertoire.Chemin(), prevu);
}

}  // namespace
}  // namespace kel
