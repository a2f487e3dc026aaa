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
  // The rows the data-file import writes (VRE_NUM, VRE_TYPE, then the columns), made on the server directly.
  Brute->Executer(
      "CREATE TABLE TMP_ETAT (VRE_NUM int NOT NULL, VRE_TYPE varchar(1), CODE varchar(10), GROUPE varchar(10), "
      "PRIMARY KEY (VRE_NUM)) DEFAULT CHARSET=latin1;"
      "INSERT INTO TMP_ETAT VALUES (1000, 'B', 'B1', 'B'), (2000, 'B', 'A1', 'A'), (3000, 'B', 'A2', 'A'), "
      "(4000, 'B', 'Q1', 'x''y'), (5000, 'S', 'S1', 'z')");
  test::ScenarioPortee(Base, Repertoire.Chemin(), prevu);
}

}  // namespace
}  // namespace kel
