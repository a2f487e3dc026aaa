// The naming rules between Jet databases and server schemas, the refusals that come before any statement
// (missing description file, an engine that is not the MySQL engine, a dossier code that would change a
// schema name), and the maintenance log-on through the client component: absent on this machine, and
// through a test double that answers as the component would.
#include "data/U_KELGestionBdd.h"

#include "data/tests/OutilsTest.h"
#include "foundation/log/EGestion.h"
#include "platformlink/tests/FabriqueQuibTest.h"

namespace kel {
namespace {

// Calls the static functions of KELGestionBddSQL and KELGestionBdd with values whose results can
// be compared exactly. The naming cases need neither engine nor database. TGestionBddMoteurTest
// supplies a test engine and checks after each refusal that its list of statements is still empty.
// TConnexionMariaDBTest places a TConnexionDouble behind the component's factory, so that
// ConnexionMariaDB receives chosen answers, and counts the destroyed doubles to verify that the
// link is released.
TEST(GestionBddNomsTest, SchemasDesBasesJet) {
  // Folder, extension and letter case are ignored. Dossier bases receive the code, "D_PAIE2024"
  // placing it before the year: sepaie_0042_2024. Commons share prod_commun, except C_PAIEKEL,
  // which keeps its name; an unknown base comes back in upper case, as "x_autre.mdb" gives
  // "X_AUTRE".
  const std::pair<const char*, const char*> cas[] = {
      {"D_COMPTA.MDB", "compta_0042"},       {"D_IMMO.MDB", "compta_0042"},   {"D_REVISION.MDB", "compta_0042"},
      {"C_COMMUN.MDB", "prod_commun"},       {"C_GRPERS.MDB", "prod_commun"}, {"C_PAIEKEL", "C_PAIEKEL"},
      {"D_DSN", "dsn_0042"},                 {"D_PAIE2024.MDB", "sepaie_0042_2024"},
      {"X_AUTRE", "X_AUTRE"},                {"/srv/dossiers/0042/d_compta.mdb", "compta_0042"},
      {"c:\\KEL\\C_COMPTA.MDB", "prod_commun"}, {"x_autre.mdb", "X_AUTRE"},
  };
  for (const auto& [base, schema] : cas) EXPECT_EQ(KELGestionBddSQL::ObtenirNomSchema(base, "0042"), schema) << base;
}

TEST(GestionBddNomsTest, DescriptionsEtTablesDeVersion) {
  EXPECT_EQ(KELGestionBdd::NomFichierDescription("compta_0042"), "compta.ini");
  // Dossier code and year are dropped and the prefix is put in lower case, so every dossier shares
  // one description. "prod_commun" also contains an underscore but is kept whole.
  EXPECT_EQ(KELGestionBdd::NomFichierDescription("SEPAIE_0042_2024"), "sepaie.ini");
  EXPECT_EQ(KELGestionBdd::NomFichierDescription("dsn_0042"), "dsn.ini");
  EXPECT_EQ(KELGestionBdd::NomFichierDescription("prod_commun"), "prod_commun.ini");
  EXPECT_EQ(KELGestionBdd::NomFichierDescription("C_PAIEKEL"), "C_PAIEKEL.ini");
  EXPECT_EQ(KELGestionBdd::NomFichierDescription("compta"), "compta.ini");
  // The extension goes first, then what follows the last underscore is kept: "A_B.C_D" becomes
  // "A_B", then "B". Without an underscore the whole name is used.
  const std::pair<const char*, const char*> versions[] = {
      {"D_COMPTA.MDB", "VERSION_COMPTA"}, {"C_COMMUN", "VERSION_COMMUN"}, {"D_PAIE2024", "VERSION_PAIE2024"},
      {"COMPTA", "VERSION_COMPTA"},       {"A_B_C.X", "VERSION_C"},       {"A_B.C_D", "VERSION_B"}};
  for (const auto& [base, table] : versions) EXPECT_EQ(KELGestionBdd::ObtenirNomTableVersionAvecSuffixe(base), table);
}

// A dossier code is checked before it becomes part of a schema name; the commons take none.
TEST(GestionBddNomsTest, CodeDossierQuiChangeraitLeSchema) {
  for (const char* code : {"00'42", "0042`; DROP DATABASE x", "00 42", "0042\""}) {
    try {
      KELGestionBddSQL::ObtenirNomSchema("D_COMPTA.MDB", code);
      ADD_FAILURE() << code;
    } catch (const EGestion& e) {
      EXPECT_EQ(std::string(e.what()), std::string("Code dossier \"") + code + "\" incorrect !");
    }
  }
  // The year taken from the base name ends up in the schema name as well, so it is checked like
  // the code.
  EXPECT_THROW(KELGestionBddSQL::ObtenirNomSchema("D_PAIE'2024", "0042"), EGestion);
  // The code contains an apostrophe yet raises nothing, because it takes no part in this name.
  EXPECT_EQ(KELGestionBddSQL::ObtenirNomSchema("C_COMMUN", "n'importe"), "prod_commun");
}

class TGestionBddMoteurTest : public TBaseTest {
protected:
  // The engine bears the name "MySQL" without being the MySQL engine, so the refusals below cannot
  // rest on the name.
  TGestionBddMoteurTest() : TBaseTest("MySQL") {}
  void VerifierRefus(const std::function<void()>& Action, const std::string& Message) {
    try {
      Action();
      ADD_FAILURE() << Message;
    } catch (const EGestion& e) {
      EXPECT_EQ(std::string(e.what()), Message);
    }
    // Statements accumulate in the engine for the whole test, so this also covers the earlier
    // calls.
    EXPECT_TRUE(Moteur->Instructions.empty());
  }
};

// On an engine that is not the MySQL engine nothing is sent; the missing file is told first.
TEST_F(TGestionBddMoteurTest, RefusAvantToute_Instruction) {
  TRepertoireTemporaire repertoire;
  // The file must exist for the description case to get past the file check and reach the engine
  // check.
  const std::string fichier = repertoire.Ecrire("compta.ini", "[A]\r\n");
  VerifierRefus([&] { KELGestionBddSQL::CreerTableParametre(Base); },
                "Création de la table \"parametre\" impossible !\r\nLe moteur ne correspond pas à un moteur SQL.");
  VerifierRefus([&] { KELGestionBddSQL::CreerTableModeleParam(Base); },
                "Création de la table \"modele_param\" impossible !\r\nLe moteur ne correspond pas à un moteur SQL.");
  VerifierRefus([&] { KELGestionBddSQL::CreerTableVersion(Base, "VERSION_COMPTA"); },
                "Création de la table \"VERSION_COMPTA\" impossible !\r\nLe moteur ne correspond pas à un moteur "
                "SQL.");
  VerifierRefus([&] { KELGestionBddSQL::CreerTableDescription(Base, fichier); },
                "Création de la table \"description\" impossible !\r\nLe moteur ne correspond pas à un moteur SQL (" +
                    fichier + ").");
  VerifierRefus([&] { KELGestionBddSQL::CreerTableDescription(Base, repertoire.Chemin() + "/absent.ini"); },
                "Fichier \"" + repertoire.Chemin() + "/absent.ini\" non trouvé !");
}

// The component's connection service, answering as the component would.
class TConnexionDouble : public KELQuibClientCOM::KELConnexion {
public:
  TConnexionDouble(bool Accepte, bool MariaDb, int* Liberations)
      : FAccepte(Accepte), FMariaDb(MariaDb), FLiberations(Liberations) {}
  // The counter belongs to the fixture and must outlive the double, which writes to it on
  // destruction.
  ~TConnexionDouble() override { ++*FLiberations; }
  bool ConnectMaintenance(const std::string& Utilisateur, const std::string& MotDePasse,
                          const std::string& Adresse) override {
    // Kept so that errmsgcomplet can repeat it: the expected message then proves both the order of
    // the three arguments and the use of the full text rather than errmsg.
    Demande = Utilisateur + "|" + MotDePasse + "|" + Adresse;
    return FAccepte;
  }
  bool isMariaDb() override { return FMariaDb; }
  std::string errmsg() override { return "Refus"; }
  std::string errmsgcomplet() override { return "Refus : mot de passe incorrect (" + Demande + ")"; }
  std::string Demande;

private:
  bool FAccepte, FMariaDb;
  int* FLiberations;
};

class TConnexionMariaDBTest : public ::testing::Test {
protected:
  void Installer(bool Accepte, bool MariaDb) {
    // The two answers are captured by value because the lambda runs after Installer has returned;
    // this gives access to Liberations. Each call builds a new double.
    Quib.Fabrique->Connexion = [=, this] { return std::make_shared<TConnexionDouble>(Accepte, MariaDb, &Liberations); };
  }
  // Declared before Quib, hence destroyed after it: a double released together with the factory
  // still finds its counter.
  int Liberations = 0;
  test::TComposantQuibTest Quib;
};

TEST_F(TConnexionMariaDBTest, ComposantAbsent) {
  try {
    // Installer has not been called, so the factory has no connection to offer.
    KELGestionBddSQL::ConnexionMariaDB("admin", "secret", "srv");
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "Impossible de dialoguer avec Praxova !");
  }
}

TEST_F(TConnexionMariaDBTest, ReponsesDuComposant) {
  Installer(true, true);
  EXPECT_TRUE(KELGestionBddSQL::ConnexionMariaDB("admin", "secret", "srv"));
  Installer(true, false);
  // An accepted log-on to a server that is not MariaDB is an answer, not an error: false comes
  // back without an exception.
  EXPECT_FALSE(KELGestionBddSQL::ConnexionMariaDB("admin", "secret", "srv"));
  Installer(false, true);
  try {
    KELGestionBddSQL::ConnexionMariaDB("admin", "faux", "srv");
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "Erreur connexion Quib : Refus : mot de passe incorrect (admin|faux|srv)");
  }
  // One release per call, including the one that ended in an exception.
  EXPECT_EQ(Liberations, 3);  // the link object is freed in every case
}

}  // namespace
}  // namespace kel
