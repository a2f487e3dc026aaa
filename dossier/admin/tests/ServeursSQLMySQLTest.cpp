// The "Tester" of the commons server on the test run's MariaDB server: "prod_commun" is looked up as the
// system account and created through the component only when absent.
#include <gtest/gtest.h>

#include "data/engines/tests/MySQLBaseTest.h"
#include "dossier/admin/ServeursSQL.h"
#include "dossier/admin/tests/ComposantServeursTest.h"
#include "dossier/tests/OutilsDossierTest.h"
#include "foundation/KELParametre.h"
#include "foundation/KELRegistre.h"

using namespace kel;

namespace {

class TesterCommunsSQL : public TEspaceTest {
protected:
  TesterCommunsSQL() {
    const std::string cle = "Software\\VELTA-ROMIS\\Global\\Repertoires";
    for (const std::string& k : {cle, cle + "0"}) KELRegistre::Ecrire(HKEY_CURRENT_USER, k, "Libelle", "Defaut");
    Ecrire("neuf/exe/Base/prod_commun.ini", "ini");
    Ecrire("neuf/commun/C_COMMUN.MDB", "");
    Ecrire("neuf/exe/Base/DB_C_COMMUN.STRUCT", "#STRUCTURE VERSION: 1\n#INDEX\n#TABLES\n");
    Env.Libelle = "Nouveau";
    Env.RepProgramme = Chemin("neuf/exe");
    Env.RepCommun = Chemin("neuf/commun");
    Env.ServeurPraxova = "quib";
    Env.BasePraxova = "quib_client";
    KELParametre::Ajouter("/UTIL=", "ALAIN");
    KELParametre::Ajouter("/PASSCRYPTE=", "#00");
    // The pass phrase the component asks for the system account: a setting of the installation.
    KELRegistre::Ecrire(HKEY_LOCAL_MACHINE, "Software\\VELTA-ROMIS\\Installation", "PhraseCompteSysteme", "phrase-systeme");
    Composant->Serveur = Serveur.Hote + ":" + std::to_string(Serveur.Port);
    Composant->Login = Serveur.Utilisateur;
    Composant->MotDePasse = Serveur.MotDePasse;
    Quib.Servir(&test::TFabriqueQuibTest::Connexion, std::shared_ptr<KELQuibClientCOM::KELConnexion>(Composant));
  }
  const TServeurTest& Serveur = TServeurTest::Lire();
  test::TComposantQuibTest Quib;
  std::shared_ptr<test::TConnexionServeursDouble> Composant = std::make_shared<test::TConnexionServeursDouble>();
  TEnvironnementSaisi Env;
};

TEST_F(TesterCommunsSQL, CommunsCreesSeulementQuandAbsents) {
  if (!Serveur.Present()) GTEST_SKIP() << "pas de serveur MariaDB";
  ConnexionBrute()->Executer("DROP DATABASE IF EXISTS prod_commun");
  ASSERT_TRUE(TServeursSQL::TesterServeurSQL(Env, false));
  EXPECT_EQ(Env.SrvCommuns, Composant->Serveur);
  EXPECT_EQ(Composant->Appels.back(), "Creer prod_commun");

  ConnexionBrute()->Executer("CREATE DATABASE prod_commun CHARACTER SET latin1");
  Composant->Appels.clear();
  ASSERT_TRUE(TServeursSQL::TesterServeurSQL(Env, false));
  EXPECT_EQ(Composant->Appels.back(), "Compte " + Serveur.Utilisateur);  // only tested: no creation
  EXPECT_TRUE(Messages.empty());
  ConnexionBrute()->Executer("DROP DATABASE IF EXISTS prod_commun");
}

}  // namespace
