// The integrity declarations and their cascades, driven as the program drives them (a table dataset deleting
// a row or changing a key), on the SQLite engine and on the Jet-file engine, each on a real file.
#include <gtest/gtest.h>

#include "data/U_KELTable.h"
#include "data/relations/U_Relations.h"
#include "data/relations/tests/BaseRelationsTest.h"

namespace kel {
namespace {

// PERE (key P_CODE, text) has the dependents FILS (through P_CODE) and RENOMME (through its column R_PERE),
// and a second declaration PERE__2 with the dependent COPIE; FILS has the dependent PETIT (through F_CODE).
// AUTRE has no declaration.
const std::vector<TTableTest>& Tables() {
  static const std::vector<TTableTest> tables = {
      {"PERE", {{"P_CODE", "VARCHAR"}, {"P_LIB", "VARCHAR"}}},
      {"FILS", {{"F_CODE", "INTEGER"}, {"P_CODE", "VARCHAR"}, {"F_LIB", "VARCHAR"}}},
      {"PETIT", {{"G_CODE", "INTEGER"}, {"F_CODE", "INTEGER"}}},
      {"RENOMME", {{"R_CODE", "INTEGER"}, {"R_PERE", "VARCHAR"}}},
      {"COPIE", {{"C_CODE", "INTEGER"}, {"P_CODE", "VARCHAR"}}},
      {"AUTRE", {{"A_CODE", "INTEGER"}, {"A_LIB", "VARCHAR"}}},
  };
  return tables;
}

class IntegriteTest : public ::testing::TestWithParam<const char*> {
protected:
  void Ouvrir(const std::vector<std::string>& Absentes = {}) {
    Fixture = std::make_unique<TBaseRelations>(Repertoire.Chemin(), "REL", std::string("REL") + GetParam(), Tables(),
                                               Absentes);
    for (const char* ligne :
         {"INSERT INTO PERE VALUES ('A', 'Pere A')", "INSERT INTO PERE VALUES ('B', 'Pere B')",
          "INSERT INTO FILS VALUES (1, 'A', '')", "INSERT INTO FILS VALUES (2, 'A', '')",
          "INSERT INTO FILS VALUES (3, 'B', '')", "INSERT INTO PETIT VALUES (10, 1)", "INSERT INTO PETIT VALUES (11, 1)",
          "INSERT INTO PETIT VALUES (12, 2)", "INSERT INTO PETIT VALUES (13, 3)", "INSERT INTO COPIE VALUES (30, 'A')",
          "INSERT INTO COPIE VALUES (31, 'B')", "INSERT INTO AUTRE VALUES (1, 'x')", "INSERT INTO AUTRE VALUES (2, 'y')"}) {
      Fixture->Ecrire(ligne);
    }
    if (Absentes.empty()) {
      Fixture->Ecrire("INSERT INTO RENOMME VALUES (20, 'A')");
      Fixture->Ecrire("INSERT INTO RENOMME VALUES (21, 'B')");
    }
  }

  // The declarations as the declaration classes make them: leaves first, each parent after its dependents.
  TIntegritesBase& Declarer() {
    TIntegritesBase& d = TIntegritesBase::Create(Fixture->Base);
    TTableIntegrite& petit = d.DeclarerTable("PETIT", {});
    TTableIntegrite& fils = d.DeclarerTable("FILS", {&petit});
    TTableIntegrite& renomme = d.DeclarerTable("RENOMME", {}, "R_PERE");
    TTableIntegrite& copie = d.DeclarerTable("COPIE", {});
    d.DeclarerTable("PERE", {&fils, &renomme});
    d.DeclarerTable("PERE__2", {&copie});
    return d;
  }

  std::unique_ptr<TKELTable> Table(const std::string& Nom) {
    auto t = std::make_unique<TKELTable>();
    t->SetName("T" + Nom);
    t->SetDatabaseName("REL");
    t->SetTableName(Nom);
    t->SetModeChargement(mcComplet);
    t->Open();
    return t;
  }

  std::vector<std::string> Lire(const std::string& Requete) { return Fixture->Lire(Requete); }
  bool BlocOuvert() { return Fixture->Base.Moteur()->BlocTransactionnelActif(); }

  TRepertoireTemporaire Repertoire;
  std::unique_ptr<TBaseRelations> Fixture;
};

using Lignes = std::vector<std::string>;

TEST_P(IntegriteTest, SansDeclarationLeMoteurSupprimeLaSeuleLigne) {
  Ouvrir();
  // A database without declarations: the engine's own DELETE, dependents untouched.
  auto pere = Table("PERE");
  ASSERT_TRUE(pere->FindKey({Variant("A")}));
  pere->Delete();
  EXPECT_EQ(Lire("SELECT P_CODE FROM PERE"), Lignes{"B"});
  EXPECT_EQ(Fixture->Compter("FILS"), "3");

  // With declarations, a table that has none still goes to the engine.
  Declarer();
  auto autre = Table("AUTRE");
  ASSERT_TRUE(autre->FindKey({Variant(1)}));
  autre->Delete();
  EXPECT_EQ(Lire("SELECT A_CODE FROM AUTRE"), Lignes{"2"});
  EXPECT_EQ(Fixture->Compter("PETIT"), "4");
}

TEST_P(IntegriteTest, SuppressionEnCascadeSurDeuxNiveauxPuisLaSecondeDeclaration) {
  Ouvrir();
  Declarer();
  auto pere = Table("PERE");
  ASSERT_TRUE(pere->FindKey({Variant("A")}));
  Fixture->SurveillerSuppressions({"PERE", "FILS", "PETIT", "RENOMME", "COPIE"});
  pere->Delete();

  // Grandchildren found through the children's keys, then the children, the dependent through its own
  // reference column, the row; then PERE__2 with its dependent (the row itself is gone by then).
  EXPECT_EQ(Fixture->Suppressions(), (Lignes{"PETIT", "FILS", "RENOMME", "PERE", "COPIE"}));
  EXPECT_EQ(Lire("SELECT P_CODE FROM PERE"), Lignes{"B"});
  EXPECT_EQ(Lire("SELECT F_CODE FROM FILS"), Lignes{"3"});
  EXPECT_EQ(Lire("SELECT G_CODE FROM PETIT"), Lignes{"13"});
  EXPECT_EQ(Lire("SELECT R_CODE FROM RENOMME"), Lignes{"21"});
  EXPECT_EQ(Lire("SELECT C_CODE FROM COPIE"), Lignes{"31"});
  EXPECT_FALSE(BlocOuvert());
  EXPECT_EQ(pere->RecordCount(), 1);
}

// PERE is declared twice (PERE, PERE__2): its row is deleted by one statement, each declaration's dependents
// by theirs.
TEST_P(IntegriteTest, UneTableDeclareeDeuxFoisEstSupprimeeUneFois) {
  Ouvrir();
  Declarer();
  auto pere = Table("PERE");
  ASSERT_TRUE(pere->FindKey({Variant("A")}));
  Fixture->OublierInstructions();
  pere->Delete();
  if (Fixture->Trace()) {
    std::vector<std::string> tables;
    for (const std::string& i : Fixture->Instructions("DELETE")) tables.push_back(i.substr(0, i.find(" WHERE")));
    EXPECT_EQ(tables, (Lignes{"DELETE FROM PETIT", "DELETE FROM FILS", "DELETE FROM RENOMME", "DELETE FROM PERE",
                              "DELETE FROM COPIE"}));
  }
  EXPECT_EQ(Lire("SELECT P_CODE FROM PERE"), Lignes{"B"});
  EXPECT_EQ(Lire("SELECT C_CODE FROM COPIE"), Lignes{"31"});
}

// A dependent of no layout of this database (its structure file has no such table) is passed over: deleting
// the parent deletes its other dependents and the parent, as the dossier's units do with UNITE_COMPTE.
TEST_P(IntegriteTest, DependantHorsStructureIgnore) {
  Ouvrir();
  TIntegritesBase& d = TIntegritesBase::Create(Fixture->Base);
  TTableIntegrite& fantome = d.DeclarerTable("FANTOME", {});
  TTableIntegrite& fils = d.DeclarerTable("FILS", {&fantome});
  d.DeclarerTable("PERE", {&fantome, &fils});
  auto pere = Table("PERE");
  ASSERT_TRUE(pere->FindKey({Variant("A")}));
  pere->Delete();
  EXPECT_EQ(Lire("SELECT P_CODE FROM PERE"), Lignes{"B"});
  EXPECT_EQ(Lire("SELECT F_CODE FROM FILS"), Lignes{"3"});
  ASSERT_TRUE(pere->FindKey({Variant("B")}));
  pere->Edit();
  pere->FieldByName("P_CODE").SetAsString("C");
  pere->Post();
  EXPECT_EQ(Lire("SELECT P_CODE FROM FILS"), Lignes{"C"});
}

TEST_P(IntegriteTest, UnEchecAuMilieuAtteintLAppelantEtLaisseLeParent) {
  // RENOMME is declared but missing from the database: its DELETE fails after FILS and PETIT were emptied.
  Ouvrir({"RENOMME"});
  Declarer();
  auto pere = Table("PERE");
  ASSERT_TRUE(pere->FindKey({Variant("A")}));
  EXPECT_ANY_THROW(pere->Delete());

  EXPECT_EQ(Lire("SELECT P_CODE FROM PERE ORDER BY P_CODE"), (Lignes{"A", "B"}));
  // Mended: the cascade's block is undone whole: the dependents deleted before the failure are back.
  EXPECT_EQ(Lire("SELECT F_CODE FROM FILS ORDER BY F_CODE"), (Lignes{"1", "2", "3"}));
  EXPECT_EQ(Lire("SELECT G_CODE FROM PETIT ORDER BY G_CODE"), (Lignes{"10", "11", "12", "13"}));
  EXPECT_EQ(Fixture->Compter("COPIE"), "2");
  EXPECT_FALSE(BlocOuvert());
  EXPECT_EQ(pere->RecordCount(), 2);
  // The table datasets over the tables the cascade wrote show the stored rows again.
  auto fils = Table("FILS");
  EXPECT_EQ(fils->RecordCount(), 3);

  // A block the caller opened is the caller's: the cascade neither opens another nor ends it; it runs in a
  // savepoint of its own, undone alone, and the caller's block goes on with its own writes.
  Fixture->Base.DebutBlocTransactionnel(false);
  Fixture->Base.Moteur()->EnvoyerRequete("DELETE FROM AUTRE WHERE A_CODE = 2");
  ASSERT_TRUE(pere->FindKey({Variant("A")}));
  EXPECT_ANY_THROW(pere->Delete());
  EXPECT_TRUE(BlocOuvert());
  Fixture->Base.FinBlocTransactionnel();
  EXPECT_EQ(Lire("SELECT F_CODE FROM FILS ORDER BY F_CODE"), (Lignes{"1", "2", "3"}));
  EXPECT_EQ(Lire("SELECT A_CODE FROM AUTRE"), Lignes{"1"});
  EXPECT_EQ(fils->RecordCount(), 3);
}

TEST_P(IntegriteTest, LesPetitsEnfantsPartentParLotsDe200) {
  Ouvrir();
  Fixture->Ecrire(
      "WITH RECURSIVE n(i) AS (SELECT 100 UNION ALL SELECT i + 1 FROM n WHERE i < 549) "
      "INSERT INTO FILS SELECT i, 'A', '' FROM n");
  Fixture->Ecrire("INSERT INTO PETIT SELECT F_CODE + 1000, F_CODE FROM FILS WHERE F_CODE >= 100");
  TIntegritesBase& d = Declarer();
  Fixture->OublierInstructions();
  d.Relation("PERE")->Supprimer({"A"}, nullptr);

  std::vector<size_t> groupes;
  for (const std::string& i : Fixture->Instructions("DELETE")) {
    if (i.find("PETIT") == std::string::npos) continue;
    groupes.push_back(static_cast<size_t>(KELChaine::CompterOccurences(i, "F_CODE=")));
  }
  // 452 children of A: two full batches, then the rest.
  if (Fixture->Trace()) {
    EXPECT_EQ(groupes, (std::vector<size_t>{200, 200, 52}));
  }
  EXPECT_EQ(Lire("SELECT G_CODE FROM PETIT"), Lignes{"13"});
  EXPECT_EQ(Lire("SELECT F_CODE FROM FILS"), Lignes{"3"});
}

TEST_P(IntegriteTest, UnChangementDeCleReecritLesDependantsDirects) {
  Ouvrir();
  Declarer();
  auto pere = Table("PERE");
  ASSERT_TRUE(pere->FindKey({Variant("A")}));
  pere->Edit();
  pere->FieldByName("P_CODE").SetAsString("Z");
  pere->FieldByName("P_LIB").SetAsString("Nouveau");
  pere->Post();

  // The other changed field is written too, on the row found by its former key.
  EXPECT_EQ(Lire("SELECT P_CODE, P_LIB FROM PERE ORDER BY P_CODE"), (Lignes{"B|Pere B", "Z|Nouveau"}));
  EXPECT_EQ(Lire("SELECT F_CODE, P_CODE FROM FILS ORDER BY F_CODE"), (Lignes{"1|Z", "2|Z", "3|B"}));
  EXPECT_EQ(Lire("SELECT R_CODE, R_PERE FROM RENOMME ORDER BY R_CODE"), (Lignes{"20|Z", "21|B"}));
  EXPECT_EQ(Lire("SELECT C_CODE, P_CODE FROM COPIE ORDER BY C_CODE"), (Lignes{"30|Z", "31|B"}));
  EXPECT_EQ(Fixture->Compter("PETIT"), "4");
  EXPECT_FALSE(BlocOuvert());

  // A change that leaves the key alone is the engine's UPDATE.
  pere->Edit();
  pere->FieldByName("P_LIB").SetAsString("Encore");
  pere->Post();
  EXPECT_EQ(Lire("SELECT P_LIB FROM PERE WHERE P_CODE = 'Z'"), Lignes{"Encore"});
}

// PERE is declared twice (PERE, PERE__2): the row's other fields still go to the engine in one UPDATE, with
// or without a key change.
TEST_P(IntegriteTest, UneTableDeclareeDeuxFoisEstModifieeUneFois) {
  Ouvrir();
  Declarer();
  auto pere = Table("PERE");
  auto modifierLibelles = [&](const char* Cas) {
    std::vector<std::string> libelles;
    for (const std::string& i : Fixture->Instructions("UPDATE")) {
      if (i.find("P_LIB") != std::string::npos) libelles.push_back(i);
    }
    if (Fixture->Trace()) EXPECT_EQ(libelles.size(), 1u) << Cas;
    Fixture->OublierInstructions();
  };
  ASSERT_TRUE(pere->FindKey({Variant("A")}));
  Fixture->OublierInstructions();
  pere->Edit();
  pere->FieldByName("P_LIB").SetAsString("Libelle");
  pere->Post();
  modifierLibelles("sans changement de clé");
  pere->Edit();
  pere->FieldByName("P_CODE").SetAsString("Z");
  pere->FieldByName("P_LIB").SetAsString("Nouveau");
  pere->Post();
  modifierLibelles("avec changement de clé");
  EXPECT_EQ(Lire("SELECT P_CODE, P_LIB FROM PERE ORDER BY P_CODE"), (Lignes{"B|Pere B", "Z|Nouveau"}));
  EXPECT_EQ(Lire("SELECT C_CODE, P_CODE FROM COPIE ORDER BY C_CODE"), (Lignes{"30|Z", "31|B"}));
}

TEST_P(IntegriteTest, LaCleDUneTableReferenceeParUneColonneRenommeeResteLaSienne) {
  Ouvrir();
  Declarer();
  auto renomme = Table("RENOMME");
  ASSERT_TRUE(renomme->FindKey({Variant(20)}));
  renomme->Edit();
  renomme->FieldByName("R_CODE").SetAsInteger(25);
  renomme->Post();
  // The reference column names the parent's key, not this table's own: it is left as it was.
  EXPECT_EQ(Lire("SELECT R_CODE, R_PERE FROM RENOMME ORDER BY R_CODE"), (Lignes{"21|B", "25|A"}));
}

TEST_P(IntegriteTest, LesValeursDeCleRestentDesValeurs) {
  Ouvrir();
  Fixture->Ecrire("INSERT INTO PERE VALUES ('O''B\"1', 'quotes')");
  Fixture->Ecrire("INSERT INTO FILS VALUES (7, 'O''B\"1', '')");
  Fixture->Ecrire("INSERT INTO PETIT VALUES (70, 7)");
  TIntegritesBase& d = Declarer();
  d.Relation("pere")->Supprimer({"O'B\"1"}, nullptr);
  EXPECT_EQ(Lire("SELECT P_CODE FROM PERE ORDER BY P_CODE"), (Lignes{"A", "B"}));
  EXPECT_EQ(Fixture->Compter("FILS"), "3");
  EXPECT_EQ(Fixture->Compter("PETIT"), "4");
  // Nothing to delete: nothing is sent.
  Fixture->OublierInstructions();
  d.Relation("PERE")->Supprimer({}, nullptr);
  EXPECT_TRUE(Fixture->Instructions("DELETE").empty());
  EXPECT_EQ(Fixture->Compter("PERE"), "2");
}

TEST_P(IntegriteTest, ErreursEtDureeDeVie) {
  Ouvrir();
  TKELDataBase& base = Fixture->Base;
  TIntegritesBase& d = Declarer();
  EXPECT_EQ(base.RelationsIntegrites(), &d);
  EXPECT_EQ(d.Relation("PERE__2")->NomTable(), "PERE");
  EXPECT_EQ(d.Relation("RENOMME")->ChampRenommeDetail(), "R_PERE");
  EXPECT_EQ(d.Relation("FILS")->TypeChamps(), std::vector<TFieldType>{ftInteger});

  EXPECT_EQ(Erreur([&] { d.Relation("PERE")->Modifier("A" + std::string(SeparateurValeursCle) + "B", "C", nullptr); }),
            "Modification impossible : le nombre de données diffèrent");

  auto pere = Table("PERE");
  ASSERT_TRUE(pere->FindKey({Variant("A")}));
  dal::TListeTriee modifies;
  modifies.Ajouter("P_CODE");
  TStringList cles;
  TValeursChamps valeurs = {Variant("Z"), Variant("Pere A"), Variant()};
  EXPECT_EQ(Erreur([&] { d.ModificationCascade(*pere, modifies, valeurs, cles); }),
            "Valeur de la clé primaire introuvable !");

  // The database frees its declarations when it closes; a closed database takes none.
  pere.reset();
  base.Close();
  EXPECT_EQ(base.RelationsIntegrites(), nullptr);
  EXPECT_EQ(Erreur([&] { TIntegritesBase::Create(base); }), "La base de données n'est pas connectée !");
}

// Declarations read from a list of relations, as the declaration classes of the program's databases are.
class TRelationsDeclareesTest : public TIntegritesDeclarees<TRelationsDeclareesTest> {
public:
  static const std::vector<TRelationDeclaree>& Relations() {
    static const std::vector<TRelationDeclaree> relations = {
        {"FILS", {{"PETIT"}}},
        {"PERE", {{"FILS"}, {"RENOMME", "R_PERE"}}},
        {"pere__2", {{"COPIE"}}},
        {"Pere__2", {{"COPIE"}}},
    };
    return relations;
  }

private:
  friend class TIntegritesDeclarees<TRelationsDeclareesTest>;
  using TIntegritesDeclarees::TIntegritesDeclarees;
};

TEST_P(IntegriteTest, RelationsDeclareesTrieesSansCasseDansLOrdreDeDeclaration) {
  Ouvrir();
  TIntegritesBase& d = TRelationsDeclareesTest::Create(Fixture->Base);
  // Keys equal but for letter case stay in the order they were declared in; a dependent named twice is
  // declared once.
  std::vector<std::string> cles;
  for (const auto& [cle, declaration] : d.ListeTablesIntegrite()) cles.push_back(cle);
  EXPECT_EQ(cles, (Lignes{"COPIE", "FILS", "PERE", "pere__2", "Pere__2", "PETIT", "RENOMME"}));
  EXPECT_EQ(d.Relation("PERE__2"), d.ListeTablesIntegrite()[3].second.get());
  ASSERT_NE(d.Relation("PERE"), nullptr);
  EXPECT_EQ(d.Relation("PERE")->ListeTablesReliees(), (std::vector<TTableIntegrite*>{d.Relation("FILS"), d.Relation("RENOMME")}));
  EXPECT_EQ(d.Relation("RENOMME")->ChampRenommeDetail(), "R_PERE");
  // The cascade goes through the parent's declarations, the first one registered under each key.
  auto pere = Table("PERE");
  ASSERT_TRUE(pere->FindKey({Variant("A")}));
  pere->Delete();
  EXPECT_EQ(Lire("SELECT COUNT(*) FROM FILS WHERE P_CODE = 'A'"), Lignes{"0"});
  EXPECT_EQ(Lire("SELECT COUNT(*) FROM PETIT"), Lignes{"1"});
  EXPECT_EQ(Lire("SELECT R_CODE FROM RENOMME"), Lignes{"21"});
  EXPECT_EQ(Lire("SELECT C_CODE FROM COPIE"), Lignes{"31"});
}

INSTANTIATE_TEST_SUITE_P(Moteurs, IntegriteTest, ::testing::Values(".DB", ".MDB"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                           return std::string(i.param) == ".DB" ? "SQLite" : "Jet";
                         });

}  // namespace
}  // namespace kel
