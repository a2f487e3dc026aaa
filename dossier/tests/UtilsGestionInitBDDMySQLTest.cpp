// The database initialisation on a MariaDB server: the commons and a dossier database opened on the
// throwaway server the test run starts (a configuration file names it as both the data and the dossier
// server), the stored version read from the suffixed version table, and the schema catch-up through the
// client component, absent on this machine or answered by a test double. The schemas are the test's own:
// "prod_commun" (the commons' fixed name, so the tests of this program never run at the same time) and
// "compta_" with a random dossier code, created at the start and dropped at the end.
#include <gtest/gtest.h>

#include <random>

#include "data/KELBdd.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/engines/TKELMoteurMySQL.h"
#include "data/engines/tests/MySQLBaseTest.h"
#include "foundation/log/EGestion.h"
#include "platformlink/tests/FabriqueQuibTest.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/tests/OutilsDossierTest.h"
#include "foundation/KELParametre.h"

using namespace kel;

namespace {

const char* const Structure =
    "#STRUCTURE VERSION: 12\n"
    "CABINET;CAB_CODE;VARCHAR;10;N;O;\n"
    "#INDEX\n"
    "CABINET;PK_CABINET;P;CAB_CODE;A\n"
    "#TABLES\n"
    "CABINET\n";

// What the client component's double is told to answer, and what it was asked.
struct TComposantMaintenance {
  bool ConnexionAcceptee = true;
  bool MajNecessaire = false;
  bool MajReussie = true;
  std::vector<std::string> Demandes;
};

class TConnexionMaintenance : public KELQuibClientCOM::KELConnexion {
public:
  explicit TConnexionMaintenance(TComposantMaintenance& c) : C(c) {}
  bool ConnectMaintenance(const std::string& Utilisateur, const std::string& MotDePasse,
                          const std::string& Adresse) override {
    C.Demandes.push_back("ConnectMaintenance " + Utilisateur + "|" + MotDePasse + "|" + Adresse);
    return C.ConnexionAcceptee;
  }
  bool isMajNecessaire(const std::string& Schema, const std::string& Description) override {
    C.Demandes.push_back("MajNecessaire " + Schema + "|" + Description);
    return C.MajNecessaire;
  }
  bool majBDD(const std::string& Schema, const std::string& Description, const std::string&) override {
    C.Demandes.push_back("MettreAJourBaseSQL " + Schema + "|" + Description);
    return C.MajReussie;
  }
  bool isMariaDb() override { return true; }
  std::string errmsg() override { return "Serveur refusé"; }
  std::string errmsgcomplet() override { return "Serveur refusé : accès de maintenance interdit"; }

private:
  TComposantMaintenance& C;
};

class InitBDDServeur : public TEspaceTest {
protected:
  InitBDDServeur() {
    if (!Serveur.Present()) return;
    std::random_device alea;
    CodeDossier = "t" + std::to_string(alea() % 1000000000u) + "_" + std::to_string(::getpid());
    SchemaDossier = "compta_" + CodeDossier;
    Brute = ConnexionBrute();
    Brute->Executer("DROP DATABASE IF EXISTS prod_commun; CREATE DATABASE prod_commun CHARACTER SET latin1; "
                    "CREATE DATABASE " + SchemaDossier + " CHARACTER SET latin1");
    CreerTables("prod_commun", "VERSION_COMMUN", 30, "C1");
    CreerTables(SchemaDossier, "VERSION_COMPTA", 40, "D1");

    for (const char* nom : {"DB_C_COMMUN", "DB_D_COMPTA"})
      Ecrire(std::string("prog/Base/") + nom + ".STRUCT", Structure);
    ChargerConfiguration("serveur.kel", "RepProgramme=" + Chemin("prog") + "\r\nRepCommun=" +
                                           Chemin("commun") + "\r\nRepCompta=" + Chemin("dossiers") +
                                           "\r\nAdrSrvDonnees=" + Serveur.Emplacement() + "\r\n");
    AppliEnCours() = {aCompta};

    TServicesInitBDD services;
    services.CompteSysteme = [this] { return TCompteSysteme{Serveur.Utilisateur, Serveur.MotDePasse}; };
    services.BaseDossierSurServeur = [](const std::string&, const std::string&) { return true; };
    DefinirServicesInitBDD(services);
  }

  ~InitBDDServeur() override {
    DefinirServicesInitBDD({});
    if (!Brute) return;
    try {
      std::string suppression = "DROP DATABASE IF EXISTS prod_commun; DROP DATABASE IF EXISTS " + SchemaDossier;
      for (const std::string& schema : SchemasEnPlus) suppression += "; DROP DATABASE IF EXISTS " + schema;
      ConnexionBrute()->Executer(suppression);
    } catch (const std::exception&) {
    }
  }

  void SetUp() override {
    ASSERT_TRUE(Serveur.Present()) << "serveur MariaDB de test absent : lancer les tests par ctest";
  }

  // The version table (as the schema bookkeeping creates it) holding one version, and a CABINET row.
  void CreerTables(const std::string& Schema, const std::string& TableVersion, int Version, const std::string& Code) {
    ConnexionBrute(Schema)->Executer(
        "CREATE TABLE " + TableVersion + " (VER_NUM int(11) DEFAULT '0', UNIQUE KEY VER_NUM (VER_NUM)) "
        "ENGINE=MyISAM DEFAULT CHARSET=latin1; INSERT INTO " + TableVersion + " VALUES (" + std::to_string(Version) +
        "); CREATE TABLE CABINET (CAB_CODE varchar(10) NOT NULL, PRIMARY KEY (CAB_CODE)) ENGINE=MyISAM "
        "DEFAULT CHARSET=latin1; INSERT INTO CABINET VALUES ('" + Code + "')");
  }

  static std::unique_ptr<TKELDataBase> Base(const std::string& Alias) {
    auto base = std::make_unique<TKELDataBase>();
    base->SetName(Alias);
    base->SetDatabaseName(Alias);
    return base;
  }
  static std::string Cabinet(const std::string& Alias) {
    return KELBdd::CreerRequete(Alias, "SELECT CAB_CODE FROM CABINET")->FieldByName("CAB_CODE").AsString();
  }
  void InstallerComposant() {
    Quib.Fabrique->Connexion = [this] { return std::make_shared<TConnexionMaintenance>(Composant); };
  }
  std::string Commun() const { return Chemin("commun/C_COMMUN.MDB"); }
  std::string Dossier() const { return Chemin("dossiers/" + CodeDossier + "/D_COMPTA.MDB"); }

  test::TComposantQuibTest Quib;
  const TServeurTest& Serveur = TServeurTest::Lire();
  std::unique_ptr<TMySQLDatabase> Brute;
  std::string CodeDossier, SchemaDossier;
  std::vector<std::string> SchemasEnPlus;
  TComposantMaintenance Composant;
};

TEST_F(InitBDDServeur, CommunsEtDossierOuvertsSurLeServeurEnMiseAJourAutonome) {
  KELParametre::Ajouter("/MAJ_AUTONOME");
  auto commun = Base("DB_C_COMMUN");
  InitBDD(commun.get(), Commun(), true);
  ASSERT_TRUE(commun->Connected());
  auto* moteur = dynamic_cast<TKELMoteurMySQL*>(commun->Moteur());
  ASSERT_NE(moteur, nullptr);
  EXPECT_EQ(moteur->Host(), Serveur.Hote);
  EXPECT_EQ(moteur->Port(), Serveur.Port);
  EXPECT_EQ(moteur->NomBaseDeDonnees(), "prod_commun");
  EXPECT_EQ(moteur->NomUtilisateur(), Serveur.Utilisateur);
  EXPECT_EQ(commun->NomTableVersion(), "VERSION_COMMUN");
  EXPECT_EQ(Cabinet("DB_C_COMMUN"), "C1");

  // The dossier, on the dossier server (the data server, the configuration naming no other).
  auto dossier = Base("DB_D_COMPTA");
  InitBDD(dossier.get(), Dossier(), true, "", "01", CodeDossier);
  ASSERT_TRUE(dossier->Connected());
  EXPECT_EQ(dynamic_cast<TKELMoteurMySQL*>(dossier->Moteur())->NomBaseDeDonnees(), SchemaDossier);
  EXPECT_EQ(dossier->NomTableVersion(), "VERSION_COMPTA");
  EXPECT_EQ(Cabinet("DB_D_COMPTA"), "D1");

  // Without the client component the catch-up is only reported; the script migration step still runs.
  const std::string rapport = Rapport();
  const std::string base = Chemin("prog") + "/Base";
  EXPECT_EQ(Compter(rapport, "La base C_COMMUN est de type MySQL"), 1u);
  EXPECT_EQ(Compter(rapport, "La base D_COMPTA du dossier " + CodeDossier + " est de type MySQL"), 1u);
  EXPECT_EQ(Compter(rapport, "Impossible de dialoguer avec Praxova !"), 2u);
  EXPECT_EQ(Compter(rapport, "InitBDD : (" + base + "/DB_C_COMMUN.ver/" + base + "/donnees.ver) non trouvé !"), 1u);
  EXPECT_EQ(Compter(rapport, "InitBDD : (" + base + "/DB_D_COMPTA.ver/" + base + "/donnees.ver) non trouvé !"), 1u);
  EXPECT_TRUE(Messages.empty());

  // Initialised again once closed, the database keeps its engine (same schema); pointed at another
  // dossier, it reads that dossier's schema.
  commun->Close();
  InitBDD(commun.get(), Commun(), true);
  EXPECT_EQ(commun->Moteur(), moteur);
  EXPECT_TRUE(commun->Connected());
  dossier->Close();
  const std::string autreCode = CodeDossier + "b";
  Brute->Executer("CREATE DATABASE compta_" + autreCode + " CHARACTER SET latin1");
  SchemasEnPlus.push_back("compta_" + autreCode);
  CreerTables("compta_" + autreCode, "VERSION_COMPTA", 41, "D2");
  InitBDD(dossier.get(), Chemin("dossiers/" + autreCode + "/D_COMPTA.MDB"), true, "", "01", autreCode);
  EXPECT_EQ(dynamic_cast<TKELMoteurMySQL*>(dossier->Moteur())->NomBaseDeDonnees(), "compta_" + autreCode);
  EXPECT_EQ(Cabinet("DB_D_COMPTA"), "D2");
}

TEST_F(InitBDDServeur, SansComposantNiMiseAJourAutonomeLaBaseResteFermee) {
  auto commun = Base("DB_C_COMMUN");
  try {
    InitBDD(commun.get(), Commun(), true);
    FAIL();
  } catch (const EGestion& e) {
    EXPECT_EQ(e.Message(), "Impossible de dialoguer avec Praxova !");
  }
  EXPECT_FALSE(commun->Connected());

  // Without MettreAJour neither the version nor the component is asked for.
  InitBDD(commun.get(), Commun(), false);
  EXPECT_TRUE(commun->Connected());
  EXPECT_EQ(Cabinet("DB_C_COMMUN"), "C1");
}

TEST_F(InitBDDServeur, VersionZeroSansRattrapageEtBaseOuverte) {
  Brute->SetDatabaseName(SchemaDossier);
  Brute->Executer("DELETE FROM VERSION_COMPTA");
  InstallerComposant();
  auto dossier = Base("DB_D_COMPTA");
  InitBDD(dossier.get(), Dossier(), true, "", "01", CodeDossier);
  EXPECT_TRUE(dossier->Connected());
  EXPECT_TRUE(Composant.Demandes.empty());
  EXPECT_EQ(Messages, std::vector<std::string>{
                          "Numéro de version de base de données erroné. Impossible de mettre à jour (DB_D_COMPTA)"});
  EXPECT_EQ(Compter(Rapport(), "InitBDD :"), 0u);
}

TEST_F(InitBDDServeur, SchemaSansTableDeVersion) {
  Brute->SetDatabaseName("prod_commun");
  Brute->Executer("DROP TABLE VERSION_COMMUN");
  auto commun = Base("DB_C_COMMUN");
  EXPECT_THROW(InitBDD(commun.get(), Commun(), true), EMySQLError);
  EXPECT_FALSE(commun->Connected());
}

TEST_F(InitBDDServeur, RattrapageDuSchemaParLeComposant) {
  InstallerComposant();
  const std::string base = Chemin("prog") + "/Base";
  const std::string connexion =
      "ConnectMaintenance " + Serveur.Utilisateur + "|" + Serveur.MotDePasse + "|" + Serveur.Emplacement();

  // Schema up to date: the component is asked with the schema's description file, nothing else.
  auto commun = Base("DB_C_COMMUN");
  InitBDD(commun.get(), Commun(), true);
  EXPECT_TRUE(commun->Connected());
  EXPECT_EQ(Composant.Demandes,
            (std::vector<std::string>{connexion, "MajNecessaire prod_commun|" + base + "/prod_commun.ini"}));

  // A catch-up that fails: the component's complete error, the database left closed.
  Composant.Demandes.clear();
  Composant.MajNecessaire = true;
  Composant.MajReussie = false;
  auto dossier = Base("DB_D_COMPTA");
  try {
    InitBDD(dossier.get(), Dossier(), true, "", "01", CodeDossier);
    FAIL();
  } catch (const EGestion& e) {
    EXPECT_EQ(e.Message(), "Erreur lors de la mise à jour du dossier !\r\n\r\n"
                           "Serveur refusé : accès de maintenance interdit");
  }
  EXPECT_FALSE(dossier->Connected());
  EXPECT_EQ(Composant.Demandes.back(), "MettreAJourBaseSQL " + SchemaDossier + "|" + base + "/compta.ini");

  // The same failure in an unattended update is only reported, and the database opens.
  KELParametre::Ajouter("/MAJ_AUTONOME");
  commun->Close();
  InitBDD(commun.get(), Commun(), true);
  EXPECT_TRUE(commun->Connected());
  EXPECT_EQ(Compter(Rapport(), "Erreur lors de la mise à jour des communs !"), 1u);
  Composant.MajReussie = true;
  InitBDD(dossier.get(), Dossier(), true, "", "01", CodeDossier);
  EXPECT_TRUE(dossier->Connected());
  EXPECT_TRUE(Messages.empty());
}

TEST_F(InitBDDServeur, RattrapagePuisMigrationParScriptAvecLesServeurs) {
  InstallerComposant();
  Composant.MajNecessaire = true;
  Ecrire("prog/Base/DB_D_COMPTA.ver", "script");
  Ecrire("prog/Base/donnees.ver", "donnees");
  TParametresMiseAJourBase recus;
  TServicesInitBDD services;
  services.CompteSysteme = [this] { return TCompteSysteme{Serveur.Utilisateur, Serveur.MotDePasse}; };
  services.BaseDossierSurServeur = [](const std::string&, const std::string&) { return true; };
  services.MiseAJourBase = [&](const TParametresMiseAJourBase& p) {
    recus = p;
    Composant.Demandes.push_back("MiseAJourBase");
  };
  DefinirServicesInitBDD(services);

  auto dossier = Base("DB_D_COMPTA");
  InitBDD(dossier.get(), Dossier(), true, "", "01", CodeDossier);
  EXPECT_TRUE(dossier->Connected());
  ASSERT_EQ(Composant.Demandes.size(), 4u);
  EXPECT_EQ(Composant.Demandes[2].rfind("MettreAJourBaseSQL " + SchemaDossier + "|", 0), 0u);
  EXPECT_EQ(Composant.Demandes[3], "MiseAJourBase");  // the server schema first, then the script
  EXPECT_EQ(recus.Base, "D_COMPTA");
  EXPECT_EQ(recus.CurrVer, 40);
  EXPECT_EQ(recus.RepBase, Chemin("dossiers/" + CodeDossier));
  EXPECT_EQ(recus.ServeurSQLCommuns, Serveur.Emplacement());
  EXPECT_EQ(recus.ServeurSQLDossiers, Serveur.Emplacement());
}

TEST_F(InitBDDServeur, ConnexionDeMaintenanceRefuseeNArretePasLaMigration) {
  InstallerComposant();
  Composant.ConnexionAcceptee = false;
  auto commun = Base("DB_C_COMMUN");
  InitBDD(commun.get(), Commun(), true);
  EXPECT_TRUE(commun->Connected());
  EXPECT_EQ(Messages, std::vector<std::string>{"Serveur refusé"});
  EXPECT_EQ(Composant.Demandes.size(), 1u);  // no schema question without a connection
  EXPECT_EQ(Compter(Rapport(), "InitBDD : ("), 1u);

  // Unattended: the short message goes to the report instead of a box.
  KELParametre::Ajouter("/MAJ_AUTONOME");
  commun->Close();
  InitBDD(commun.get(), Commun(), true);
  EXPECT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Compter(Rapport(), "Serveur refusé"), 1u);
}

}  // namespace
