// The table dataset on the throwaway MariaDB server of the test run: a row another user deletes while it is in
// edit is not posted as stored. The server counts only the rows an UPDATE changes, so a row rewritten with its
// own values must still pass.
#include "data/U_KELTable.h"
#include "data/engines/tests/MySQLBaseTest.h"
#include "data/tests/OutilsTest.h"
#include "foundation/Format.h"

namespace kel {
namespace {

class TKELTableMySQLTest : public TBaseMySQLTest {};

TEST_F(TKELTableMySQLTest, PostDUneLigneSupprimeeAilleursRefuse) {
  CreerTables();
  Brute->Executer(
      "INSERT INTO COMPTE (CPT_CODE, CPT_LIB) VALUES ('411', 'Clients'), ('512', 'Banque'), ('601', 'Achats')");
  const std::string refus = "Enregistrement/Clé de la table \"COMPTE\" a été modifié/supprimé !";
  TKELTable t;
  t.SetDatabaseName("COMPTA");
  t.SetTableName("COMPTE");
  t.Open();
  const auto modifier = [&](const std::string& Code, const std::string& Champ, const std::string& Valeur,
                            const std::string& SuppressionAilleurs) {
    ASSERT_TRUE(t.FindKey({Variant(Code)}));
    t.Edit();
    t.FieldByName(Champ).SetAsString(Valeur);
    if (!SuppressionAilleurs.empty())
      Brute->Executer("DELETE FROM COMPTE WHERE CPT_CODE = '" + SuppressionAilleurs + "'");
    t.Post();
  };
  modifier("512", "CPT_LIB", "Banque", "");
  EXPECT_EQ(Lire("SELECT CPT_LIB FROM COMPTE WHERE CPT_CODE = '512'"), (std::vector<std::string>{"Banque"}));

  EXPECT_EQ(Erreur([&] { modifier("512", "CPT_LIB", "Banque BNP", "512"); }), refus);
  EXPECT_EQ(t.State(), dsBrowse);
  EXPECT_EQ(Erreur([&] { modifier("601", "CPT_CODE", "607", "601"); }), refus);
  EXPECT_EQ(Lire("SELECT CPT_CODE FROM COMPTE"), (std::vector<std::string>{"411"}));

  modifier("411", "CPT_LIB", "Clients France", "");
  EXPECT_EQ(Lire("SELECT CPT_CODE, CPT_LIB FROM COMPTE"), (std::vector<std::string>{"411|Clients France"}));
}

// A partial table on the server: the key column of every row at opening, the other columns (text, bit,
// long text) of a row fetched with those of the rows before it when read backwards.
TEST_F(TKELTableMySQLTest, ChargementPartielParPagesEnArriere) {
  CreerTables();
  std::string valeurs;
  for (int i = 1; i <= 60; ++i) valeurs += Format("%s('C%.3d', 'Libellé %d', %d, 'Note %d')", i == 1 ? "" : ", ", i, i, i % 2, i);
  Brute->Executer("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_ACTIF, CPT_NOTE) VALUES " + valeurs);
  TKELTable t;
  t.SetDatabaseName("COMPTA");
  t.SetTableName("COMPTE");
  t.Open();
  ASSERT_EQ(t.RecordCount(), 60);
  int i = 60;
  for (t.Last(); !t.Bof(); t.Prior(), --i) {
    ASSERT_EQ(t.FieldByName("CPT_LIB").AsString(), Format("Libellé %d", i));
    ASSERT_EQ(t.FieldByName("CPT_NOTE").AsString(), Format("Note %d", i));
    ASSERT_EQ(t.FieldByName("CPT_ACTIF").AsBoolean(), i % 2 == 1);
  }
  EXPECT_EQ(i, 0);
}

}  // namespace
}  // namespace kel
