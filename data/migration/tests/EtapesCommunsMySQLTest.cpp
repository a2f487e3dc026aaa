// The web copy of the firm's accounting commons made anew by the category and keyword steps, on the test
// run's MariaDB server: the tables rebuilt whatever an older copy left, texts with a backslash and both
// quotes arriving as they are, and nothing sent for a firm without the client component.
#include <gtest/gtest.h>

#include <memory>

#include "data/TMoteurDAO.h"
#include "data/engines/tests/MySQLBaseTest.h"
#include "data/migration/EtapesCommuns.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/PagesCode.h"

namespace kel {
namespace {

// Runs the keyword and category steps against a MariaDB server and reads their result back over
// raw connections. The constructor leaves outdated tables in a C_COMPTA web database, directs the
// parameters and the account service to the test server and switches the client component on. A
// test then fills the file side with Sql, hands a step to Lancer and compares the server's tables
// through Web. The last test switches the component off again before it runs the steps.
class CopieWebCommunCompta : public TDossierOuvertTest {
protected:
  CopieWebCommunCompta() {
    // A fatal assertion returns from its function, which a constructor does not allow. It
    // therefore only stops here, leaving Brute null for the destructor's check, and SetUp reports
    // the absent server.
    if (!TServeurTest::Lire().Present()) return;
    Brute = ConnexionBrute();
    Brute->Executer("DROP DATABASE IF EXISTS C_COMPTA");
    Brute->Executer("CREATE DATABASE C_COMPTA CHARACTER SET latin1");
    // What an older copy left: other structures and stale rows.
    for (const char* sql : {"CREATE TABLE roxa (RO_TYPE varchar(10), RO_VALEUR varchar(5))",
                            "INSERT INTO roxa VALUES ('HT', 'VIEUX')",
                            "CREATE TABLE categorie (CAT_LIB varchar(10))", "INSERT INTO categorie VALUES ('Vieille')"})
      ConnexionBrute("C_COMPTA")->Executer(sql);
    ParametrageCommun().SrvSQLIVolte = TServeurTest::Lire().Emplacement();
    const TServeurTest serveur = TServeurTest::Lire();
    TServicesInitBDD services;
    // The server's data is captured by value because the service is called after this constructor
    // has returned.
    services.CompteSysteme = [serveur] { return TCompteSysteme{serveur.Utilisateur, serveur.MotDePasse}; };
    DefinirServicesInitBDD(services);
    ParametrageCommun().QuibClientSQLServeur = "serveur-quib";
    DataModuleBDDCommun().EnregCabinet().CAB_QUIB_CLIENT = 'O';
    // Rows already in the file are removed so that the tests can compare whole tables.
    Sql("DELETE FROM ROXA", "DB_C_COMPTA");
    Sql("DELETE FROM CATEGORIE", "DB_C_COMPTA");
  }
  void SetUp() override { ASSERT_TRUE(TServeurTest::Lire().Present()) << "serveur MariaDB de test absent"; }
  ~CopieWebCommunCompta() override {
    // The commons connection is closed before the database it may be using is dropped.
    Compta().FermerCommun();
    DefinirServicesInitBDD({});
    if (Brute) Brute->Executer("DROP DATABASE IF EXISTS C_COMPTA");
  }
  // The step run on the accounting commons file as the runner hands it over.
  void Lancer(TExecuterDB& Etape, const std::string& Donnees = "") {
    TMoteurDAO moteur("DAO.DBEngine.36");
    std::unique_ptr<TBaseDAO> base = moteur.OpenDataBase(Chemin("commun/C_COMPTA.MDB"));
    // The step receives the address of the unique_ptr itself, so this local must live until
    // Executer returns.
    Etape.DefinirEmplacementDB(&base);
    Etape.Param = Chemin("commun/C_COMPTA.MDB");
    Etape.Donnees = Donnees;
    Etape.Executer();
  }
  // Columns are joined by "|" and a missing value is written "NULL", which keeps it distinct from
  // an empty text.
  std::vector<std::string> Web(const std::string& Requete) {
    std::vector<std::string> r;
    for (const auto& ligne : ConnexionBrute("C_COMPTA")->Ouvrir(Requete).Lignes) {
      std::string texte;
      for (size_t i = 0; i < ligne.size(); ++i) texte += (i ? "|" : "") + ligne[i].value_or("NULL");
      r.push_back(texte);
    }
    return r;
  }
  std::unique_ptr<TMySQLDatabase> Brute;
};

TEST_F(CopieWebCommunCompta, MotsCleRefaitsSurLaCopieWeb) {
  // Inside the double-quoted SQL text, two quotes stand for one: the stored value is NET'A"PAYER
  // followed by one backslash.
  Sql("INSERT INTO ROXA (RO_TYPE, RO_VALEUR) VALUES (\"TTC\", \"NET'A\"\"PAYER\\\"), (\"HT\", \"TOTAL HT\")", "DB_C_COMPTA");
  // The second pass meets a table the step has already rebuilt; two rows instead of four show that
  // it replaces the rows and does not append them.
  for (int passage = 0; passage < 2; ++passage) {
    TMajRoxaMySQL etape;
    Lancer(etape);
    EXPECT_EQ(Web("SELECT RO_TYPE, RO_VALEUR FROM roxa ORDER BY RO_TYPE"),
              (std::vector<std::string>{"HT|TOTAL HT", "TTC|NET'A\"PAYER\\"}));
  }
  EXPECT_EQ(Web("SELECT COLUMN_NAME FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_SCHEMA = 'C_COMPTA' AND TABLE_NAME = "
                "'roxa' ORDER BY ORDINAL_POSITION"),
            (std::vector<std::string>{"RO_TYPE", "RO_VALEUR", "MI_ID"}));
}

TEST_F(CopieWebCommunCompta, CategoriesRefaitesSurLaCopieWeb) {
  Sql("INSERT INTO PLAN_REFERENCE (PR_CODE, PR_LIB) VALUES (\"TST\", \"Plan test\")", "DB_C_COMMUN");
  // Roots 21 and 60 must be known to the plan before the step runs: 21 is matched as it is, and
  // 601 is accepted because it begins with 60.
  Sql("INSERT INTO RACINE_REFERENCE (RR_CODE, PR_CODE, RR_RAC) VALUES (\"T1\", \"TST\", \"21\"), (\"T2\", \"TST\", \"60\")",
      "DB_C_COMMUN");
  const std::string donnees = Ecrire("prog/donnees-test.ver", pagescode::VersANSI(
      "@CATEGORIE\r\n\r\nCAT_LIB;CAT_RACINES;PR_CODE\r\nStock l'an \"N\" \\ fin;21;TST\r\nAchats;\"60,601\";TST\r\n"));
  TMajCategorie etape;
  Lancer(etape, donnees);
  EXPECT_EQ(Web("SELECT CAT_LIB, CAT_RACINES, PR_CODE FROM categorie ORDER BY CAT_LIB"),
            (std::vector<std::string>{"Achats|60,601|TST", "Stock l'an \"N\" \\ fin|21|TST"}));
  // The older table had no CAT_RACINES, so this type can only come from the rebuilding.
  EXPECT_EQ(Web("SELECT DATA_TYPE FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_SCHEMA = 'C_COMPTA' AND TABLE_NAME = "
                "'categorie' AND COLUMN_NAME = 'CAT_RACINES'"),
            std::vector<std::string>{"longtext"});
}

TEST_F(CopieWebCommunCompta, SansComposantClientLaCopieNeChangePas) {
  // The fixture set 'O'. With 'N' both steps still run on the file, but the old server rows
  // "VIEUX" and "Vieille" must survive.
  DataModuleBDDCommun().EnregCabinet().CAB_QUIB_CLIENT = 'N';
  Sql("INSERT INTO ROXA (RO_TYPE, RO_VALEUR) VALUES (\"HT\", \"TOTAL HT\")", "DB_C_COMPTA");
  TMajRoxaMySQL roxa;
  Lancer(roxa);
  const std::string donnees = Ecrire("prog/donnees-test.ver", "@CATEGORIE\r\n\r\nCAT_LIB;CAT_RACINES;PR_CODE\r\n");
  TMajCategorie categorie;
  Lancer(categorie, donnees);
  EXPECT_EQ(Web("SELECT RO_TYPE, RO_VALEUR FROM roxa"), std::vector<std::string>{"HT|VIEUX"});
  EXPECT_EQ(Web("SELECT CAT_LIB FROM categorie"), std::vector<std::string>{"Vieille"});
}

}  // namespace
}  // namespace kel
