// The backup of the web payroll base against the test run's MariaDB server: the delivered script (here a shell
// script of the test that runs the server's own dump tool with the account file it is given) dumps the base
// named by the settings, with the account of the commons' ADMIN collaborator written for the run only; unset or
// unreadable settings, a missing script and a failing script each fail the backup with their message, shown
// when the product is active, never as a backup made.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "data/engines/tests/MySQLBaseTest.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/U_UtilsGestion.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/KELCryptage.h"
#include "integration/sauvegarde/U_SauveISolda.h"
#include "platformlink/tests/FabriqueQuibTest.h"

using namespace kel;
namespace fs = std::filesystem;

namespace {

// The component as far as the web payroll status asks it: connected, and the web platform's version known.
class TConnexionVersion : public KELQuibClientCOM::KELConnexion {
public:
  bool Connect(const std::string&, const std::string&, const std::string&, const std::string&) override { return true; }
  std::string getVersionProduit(int32_t CodeProduit) override { return CodeProduit == 9 ? "24.1" : ""; }
};

class SauvegardeISolda : public TDossierOuvertTest {
protected:
  // A password the account file must carry as it is: a quote and a backslash.
  static constexpr const char* MotDePasse = "Se\"cr\\et9";
  static constexpr const char* MotDePasseServeur = "se\"cr\\et9";

  SauvegardeISolda() {
    if (!TServeurTest::Lire().Present()) return;
    std::mt19937 alea{std::random_device{}()};
    Base = "isolda_t" + std::to_string(alea() % 1000000);
    Brute = ConnexionBrute();
    Brute->Executer("CREATE DATABASE " + Base);
    ConnexionBrute(Base)->Executer("CREATE TABLE SALARIE (SAL_CODE varchar(10), SAL_NOM varchar(40))");
    ConnexionBrute(Base)->Executer("INSERT INTO SALARIE VALUES ('S01', 'Martin Paul')");
    // The account the tools connect with, as the web payroll's server has it (root, the ADMIN's password).
    Brute->Executer("CREATE USER 'root'@'127.0.0.1' IDENTIFIED BY 'se\"cr\\\\et9'");
    Brute->Executer("GRANT SELECT, LOCK TABLES, SHOW VIEW ON " + Base + ".* TO 'root'@'127.0.0.1'");
    Sql("DELETE FROM COLLABORATEUR WHERE COL_CODE = \"ADMIN\"", "DB_C_COMMUN");
    Sql("INSERT INTO COLLABORATEUR (COL_CODE, COL_MDP) VALUES (\"ADMIN\", \"" +
            BrouillerMotDePasse(MotDePasse, CleMotDePasseCollaborateur, false) + "\")",
        "DB_C_COMMUN");
    TParametrageCommun& p = ParametrageCommun();
    p.RepProgramme = Chemin("prog");
    p.SrvSQLSuite = TServeurTest::Lire().Hote + ":" + std::to_string(TServeurTest::Lire().Port);
    p.BaseSuite = Base;
    fs::create_directories(Chemin("prog"));
    fs::create_directories(Chemin("cible"));
    Script("");
  }
  void SetUp() override { ASSERT_TRUE(TServeurTest::Lire().Present()) << "serveur MariaDB de test absent"; }
  ~SauvegardeISolda() override {
    if (!Brute) return;
    Brute->Executer("DROP USER IF EXISTS 'root'@'127.0.0.1'");
    Brute->Executer("DROP DATABASE IF EXISTS " + Base);
  }

  // The delivered script's stand-in: notes the account file's rights, dumps the base with it into the target
  // folder (host, port, base, dossier code, folder), then runs Suite.
  void Script(const std::string& Suite) {
    const std::string chemin = Chemin("prog/mysql_SauveISolda.bat");
    std::ofstream(chemin) << "#!/bin/sh\n"
                             "stat -c %a \"$(dirname \"$0\")/my.cnf\" > \"$5/droits.txt\"\n"
                             "mariadb-dump --defaults-extra-file=\"$(dirname \"$0\")/my.cnf\" --protocol=TCP "
                             "-h \"$1\" -P \"$2\" \"$3\" > \"$5/$3-$4.sql\" || exit 4\n"
                          << Suite << "\n";
    ::chmod(chemin.c_str(), 0700);
  }

  // The product active for the open dossier: the firm works with the component, which knows the platform.
  void ProduitActif() {
    ParametrageCommun().QuibClientSQLServeur = "serveur-quib";
    DataModuleBDDCommun().EnregCabinet().CAB_QUIB_CLIENT = 'O';
    DataModuleBDDCommun().EnregDossier().ADR_CODE = "A1";
    Sql("UPDATE DOSSIER SET DOS_PUBLI_WEB_PAIE = TRUE, ADR_CODE = \"A1\" WHERE DOS_CODE = \"" + CodeDossierEnCours() +
            "\"",
        "DB_C_COMMUN");
    Quib.Servir(&test::TFabriqueQuibTest::Connexion,
                std::shared_ptr<KELQuibClientCOM::KELConnexion>(std::make_shared<TConnexionVersion>()));
  }

  std::string Base;
  std::unique_ptr<TMySQLDatabase> Brute;
  test::TComposantQuibTest Quib;
};

TEST_F(SauvegardeISolda, LaBaseEstSauvegardeeParLeScriptAvecLeCompteDuRun) {
  EXPECT_EQ(ExecuterSauvegardeBaseISolda(Chemin("cible")), "");
  const std::string dump = Lire(Chemin("cible/" + Base + "-" + CodeDossierEnCours() + ".sql"));
  EXPECT_NE(dump.find("CREATE TABLE `SALARIE`"), std::string::npos) << dump;
  EXPECT_NE(dump.find("'S01','Martin Paul'"), std::string::npos) << dump;
  // The account file was the user's alone while the tools read it, and is gone afterwards.
  EXPECT_EQ(Lire(Chemin("cible/droits.txt")), "600\n");
  EXPECT_FALSE(fs::exists(Chemin("prog/my.cnf")));

  // Through the backup's entry point, the product active: a backup made, nothing shown.
  ProduitActif();
  fs::remove(Chemin("cible/" + Base + "-" + CodeDossierEnCours() + ".sql"));
  EXPECT_TRUE(SauvegarderBaseISolda(Chemin("cible")));
  EXPECT_TRUE(Messages.empty());
  EXPECT_TRUE(fs::exists(Chemin("cible/" + Base + "-" + CodeDossierEnCours() + ".sql")));
}

// Every way the backup cannot be made fails it with its message, and the password never stays on disk.
TEST_F(SauvegardeISolda, SansReglageOuScriptLaSauvegardeEchoueEnLeDisant) {
  ProduitActif();
  const std::string echec = "Echec de sauvegarde de la base iSolda\r\n";
  const std::string exception = echec + "Exception : TSauve.ExecuterSauvegardeBaseISolda() : ";
  struct Cas {
    std::string Serveur, Base, Suite;
    bool SansScript;
    std::string Message;
  };
  const std::string serveur = ParametrageCommun().SrvSQLSuite;
  const std::vector<Cas> cas = {
      {"", Base, "", false,
       exception + "Echec d'extraction de l'hôte et du port du serveur MySQL de la configuration actuelle : le "
                   "réglage \"SrvSQLSuite\" n'est pas renseigné"},
      {"127.0.0.1:abc", Base, "", false,
       exception + "Echec d'extraction de l'hôte et du port du serveur MySQL de la configuration actuelle "
                   "(\"127.0.0.1:abc\")"},
      {serveur, " ", "", false,
       exception + "La base MySQL de la configuration actuelle n'est pas connue : le réglage \"BaseSuite\" n'est "
                   "pas renseigné"},
      {serveur, Base, "", true,
       echec + "Exception : TSauve.ObtenirCommandeSauvegardeBaseISolda() : Le fichier de commande " +
           Chemin("prog/mysql_SauveISolda.bat") + " est introuvable"},
      {serveur, Base, "exit 3", false, echec + "Echec d'exécution de la sauvegarde de la base iSolda (code: 3)"},
      {serveur, "isolda_absente", "", false, echec + "Echec d'exécution de la sauvegarde de la base iSolda (code: 4)"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Message);
    ParametrageCommun().SrvSQLSuite = c.Serveur;
    ParametrageCommun().BaseSuite = c.Base;
    Script(c.Suite);
    if (c.SansScript) fs::remove(Chemin("prog/mysql_SauveISolda.bat"));
    Messages.clear();
    EXPECT_FALSE(SauvegarderBaseISolda(Chemin("cible")));
    EXPECT_EQ(Messages, std::vector<std::string>{c.Message});
    EXPECT_FALSE(fs::exists(Chemin("prog/my.cnf")));
  }
}

// A file or a link left under the account file's name is replaced, never written through.
TEST_F(SauvegardeISolda, FichierDeCompteToujoursNeuf) {
  Ecrire("ailleurs.txt", "à garder");
  fs::create_symlink(Chemin("ailleurs.txt"), Chemin("prog/my.cnf"));
  const std::string chemin = GenererFichierConfigurationMySQL();
  ASSERT_EQ(chemin, Chemin("prog/my.cnf"));
  EXPECT_FALSE(fs::is_symlink(chemin));
  EXPECT_EQ(Lire(Chemin("ailleurs.txt")), "à garder");
  EXPECT_EQ(Lire(chemin), "[client]\nuser=\"root\"\npassword=\"se\\\"cr\\\\et9\"\n");
  struct stat s {};
  ASSERT_EQ(::stat(chemin.c_str(), &s), 0);
  EXPECT_EQ(s.st_mode & 0777, 0600u);
}

}  // namespace
