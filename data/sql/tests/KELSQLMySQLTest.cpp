// The builder's real sample on MariaDB: the throwaway server the test run started (never another one), a
// schema of the test's own with the tables as the structure builder makes them (MyISAM, latin1), dropped at
// the end. The rows are read on a connection of their own, as another program would see them.
#include <gtest/gtest.h>

#include "data/engines/tests/MySQLBaseTest.h"
#include "data/sql/tests/KELSQLReelTest.h"

namespace kel {
namespace {

// The MySQL engine tests' own database, used as a bench (not as a test of its own), with the column CODE the
// sample writes.
class TBancMySQL : public TBaseMySQLTest {
public:
  static constexpr const char* Nom = "MySQL";

  void Preparer() {
    SetUp();
    if (::testing::Test::HasFatalFailure()) return;
    CreerTables();
    Brute->Executer("ALTER TABLE COMPTE ADD CODE varchar(10) default NULL");
  }
  TKELDAL* Moteur() const { return TBaseMySQLTest::Moteur; }
  std::vector<std::string> Lire(const std::string& Requete) { return SansZeroDecimal(TBaseMySQLTest::Lire(Requete)); }
  // The SELECT as Executer sends it: a backslash inside a literal doubled.
  std::vector<std::string> Lignes(const SQLRef<ISQL>& Select) {
    return Lire(StringReplace(TTexteConstruit(Select, Moteur()).Texte, "\\", "\\\\", rfReplaceAll));
  }

private:
  void TestBody() override {}
};

INSTANTIATE_TYPED_TEST_SUITE_P(Serveur, KELQueryBuilderReel, TBancMySQL, NomBanc);

}  // namespace
}  // namespace kel
