// The server values and the initialisation of a new environment's commons folder from the default
// environment's delivered Base folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "dossier/U_EnvironnementKEL.h"
#include "dossier/admin/tests/ComposantServeursTest.h"
#include "dossier/admin/ServeursSQL.h"
#include "dossier/tests/OutilsDossierTest.h"
#include "foundation/KELParametre.h"
#include "foundation/KELRegistre.h"

using namespace kel;
namespace fs = std::filesystem;

namespace {

TEST(ValeursServeur, PortParDefautEtMemeServeur) {
  EXPECT_EQ(TServeursSQL::AdresseAvecPort("srv-sql"), "srv-sql:3306");
  EXPECT_EQ(TServeursSQL::AdresseAvecPort("srv-sql:3307"), "srv-sql:3307");
  const std::tuple<const char*, const char*, bool> cas[] = {
      {"srv-sql:3306", "SRV-SQL", true},   {"srv-sql", " SRV-SQL:3306 ", true}, {"srv-sql:3307", "SRV-SQL", false},
      {"srv-sql:3307", "srv-sql:3307", true}, {"srv-sql", "autre", false},       {"srv-sql", "", false}};
  for (const auto& [a, b, meme] : cas) EXPECT_EQ(TServeursSQL::MemeServeur(a, b), meme) << a << " " << b;
}

class InitialisationRepertoires : public TEspaceTest {
protected:
  InitialisationRepertoires() {
    Ecrire("defaut/exe/Base/C_COMMUN.MDB", "base livree");
    Ecrire("defaut/exe/Base/prod_commun.ini", "ini");
    Ecrire("defaut/commun/C_COMMUN.MDB", "communs du defaut");
    Ecrire("defaut/commun/C_DSNKEL.mdb", "reference");
    const std::string cle = "Software\\VELTA-ROMIS\\Global\\Repertoires";
    for (const std::string& k : {cle, cle + "0"}) {
      KELRegistre::Ecrire(HKEY_CURRENT_USER, k, "Libelle", "Defaut");
      KELRegistre::Ecrire(HKEY_CURRENT_USER, k, "WinProgramme", Chemin("defaut/exe"));
      KELRegistre::Ecrire(HKEY_CURRENT_USER, k, "WinCommun", Chemin("defaut/commun"));
    }
    Env.Libelle = "Nouveau";
    Env.RepProgramme = Chemin("neuf/exe");
    Env.RepEtats = Chemin("neuf/etats");
    Env.RepCommun = Chemin("neuf/commun");
  }
  TEnvironnementSaisi Env;
  bool Programmes = false, Etats = false;
};

TEST_F(InitialisationRepertoires, CommunsEnFichiersDepuisLaBaseLivree) {
  EXPECT_TRUE(TServeursSQL::InitialiserRepertoires(Env, false, Programmes, Etats));
  EXPECT_TRUE(Programmes && Etats);
  EXPECT_EQ(Lire(Chemin("neuf/commun/C_COMMUN.MDB")), "base livree");
  EXPECT_EQ(Lire(Chemin("neuf/commun/Base/prod_commun.ini")), "ini");
  EXPECT_EQ(Lire(Chemin("neuf/commun/C_DSNKEL.mdb")), "reference");
  EXPECT_EQ(TServeursSQL::RepertoireBase(Env.RepProgramme, Env.RepCommun), Chemin("neuf/commun/Base"));

  // A commons folder that holds files is left alone; the copy is not offered without folders to fill.
  Ecrire("neuf/commun/C_COMMUN.MDB", "donnees du cabinet");
  Ecrire("neuf/exe/prog", "p");
  Ecrire("neuf/etats/e", "e");
  EXPECT_FALSE(TServeursSQL::InitialiserRepertoires(Env, false, Programmes, Etats));
  EXPECT_EQ(Lire(Chemin("neuf/commun/C_COMMUN.MDB")), "donnees du cabinet");
}

TEST_F(InitialisationRepertoires, CommunsSurServeurSansBasesNiCopieProposeeSansAutreEnvironnement) {
  Env.SrvCommuns = "srv:3306";
  Env.Libelle = "Defaut";  // the only environment listed is the one shown
  EXPECT_FALSE(TServeursSQL::InitialiserRepertoires(Env, false, Programmes, Etats));
  EXPECT_TRUE(fs::exists(Chemin("neuf/commun/Base/prod_commun.ini")));  // the delivered Base is still laid
  EXPECT_FALSE(fs::exists(Chemin("neuf/commun/C_COMMUN.MDB")));
  EXPECT_FALSE(fs::exists(Chemin("neuf/commun/C_DSNKEL.mdb")));
}

// The dossiers server: the component's server without port becomes host:3306, the commons field naming the
// same server takes it too; a server that is not MariaDB brings the window back.
TEST_F(InitialisationRepertoires, TesterLeServeurDesDossiers) {
  test::TComposantQuibTest quib;
  auto composant = std::make_shared<test::TConnexionServeursDouble>();
  composant->MariaDBs = 1;
  quib.Servir(&test::TFabriqueQuibTest::Connexion, std::shared_ptr<KELQuibClientCOM::KELConnexion>(composant));
  KELParametre::Ajouter("/UTIL=", "ALAIN");
  KELParametre::Ajouter("/PASSCRYPTE=", "#00");
  // The pass phrase the component asks for the system account: a setting of the installation.
  KELRegistre::Ecrire(HKEY_LOCAL_MACHINE, "Software\\VELTA-ROMIS\\Installation", "PhraseCompteSysteme", "phrase-systeme");
  Env.ServeurPraxova = "quib";
  Env.BasePraxova = "quib_client";
  Env.SrvCommuns = "SRV-SQL";
  Env.SrvDossiers = "ancien";
  ASSERT_TRUE(TServeursSQL::TesterServeurSQL(Env, true));
  EXPECT_EQ(Env.SrvDossiers, "srv-sql:3306");
  EXPECT_EQ(Env.SrvCommuns, "srv-sql:3306");
  EXPECT_FALSE(Env.TesterDossiersActif || Env.TesterCommunsActif);
  EXPECT_EQ(composant->Appels.front(), "Login ALAIN quib quib_client");
  EXPECT_EQ(std::count(composant->Appels.begin(), composant->Appels.end(),
                       "Serveur ancien Choix du serveur des dossiers"), 2);
  EXPECT_EQ(composant->Appels.back(), "Compte kelsys");
  EXPECT_EQ(Messages, std::vector<std::string>{"Le système de gestion de base de données du serveur doit être en MariaDB !"});

  // Without the commons script description nothing is contacted (commons folder already filled, no Base).
  Ecrire("neuf/commun/C_COMMUN.MDB", "donnees");
  composant->Appels.clear();
  Messages.clear();
  EXPECT_FALSE(TServeursSQL::TesterServeurSQL(Env, false));
  EXPECT_TRUE(composant->Appels.empty());
  EXPECT_EQ(Messages, std::vector<std::string>{"Initialisation du serveur SQL des communs impossible ! \r\nVeuillez "
                                               "vérifier le chemin du répertoire des programmes ainsi que le chemin du "
                                               "répertoire des communs."});
}

}  // namespace
