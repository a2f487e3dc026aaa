// The database initialisation on real files: commons and a dossier through the Jet-file engine, delivered
// read-only bases through their per-user copy (SQLite and Jet), the stored version, the migration hook and
// the failures. The workspace is configured by a plain configuration file, as a batch run is.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include <memory>

#include "data/KELBdd.h"
#include "data/KELBddJet.h"
#include "data/U_KELDAL.h"
#include "data/U_KELQuery.h"
#include "data/engines/KELAdoBdd.h"
#include "data/engines/TKELMoteurJet.h"
#include "dossier/U_UtilsGestionInitBDD.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/tests/OutilsDossierTest.h"
#include "foundation/KELParametre.h"
#include "foundation/log/EGestion.h"

using namespace kel;

namespace {

// Creates a database file (SQLite, also the store of our Jet files) holding the version table. The file is
// left in write-ahead-log mode, as the engines open it, so that opening it changes none of its bytes.
void CreerBase(const std::string& Fichier, int Version) {
  std::filesystem::create_directories(std::filesystem::path(Fichier).parent_path());
  sqlite3* db = nullptr;
  sqlite3_open(Fichier.c_str(), &db);
  const std::string sql = "CREATE TABLE VERSION (VER_NUM INTEGER); INSERT INTO VERSION VALUES (" +
                          std::to_string(Version) + "); CREATE TABLE CABINET (CAB_CODE VARCHAR(10)); "
                          "INSERT INTO CABINET VALUES ('1'); PRAGMA journal_mode=WAL;";
  sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

const char* const Structure =
    "#STRUCTURE VERSION: 12\n"
    "VERSION;VER_NUM;INTEGER;0;O;N;\n"
    "CABINET;CAB_CODE;VARCHAR;10;N;O;\n"
    "#INDEX\n"
    "CABINET;PK_CABINET;P;CAB_CODE;A\n"
    "#TABLES\n"
    "VERSION\n"
    "CABINET\n";

class InitBaseDonnees : public TEspaceTest {
protected:
  InitBaseDonnees() {
    for (const char* nom : {"DB_C_COMMUN", "DB_D_COMPTA", "DB_C_GRVR", "DB_C_PAIEVR"})
      Ecrire(std::string("prog/Base/") + nom + ".STRUCT", Structure);
    ChargerConfiguration("demo.kel", "RepProgramme=" + Chemin("prog") + "\r\nRepCommun=" +
                                    Chemin("commun") + "\r\nRepCompta=" + Chemin("dossiers") +
                                    "\r\nRepTemporaire=\r\nAdrSrvDonnees=\r\nProgGED=AUCUN\r\n");
    AppliEnCours() = {aCompta};
    Commun = Chemin("commun/C_COMMUN.MDB");
    CreerBase(Commun, 12);
  }
  ~InitBaseDonnees() override { DefinirServicesInitBDD({}); }

  static std::unique_ptr<TKELDataBase> Base(const std::string& Alias) {
    auto base = std::make_unique<TKELDataBase>();
    base->SetName(Alias);
    base->SetDatabaseName(Alias);
    return base;
  }
  std::string Commun;
};

TEST_F(InitBaseDonnees, CommunsEtDossierOuvertsParLeMoteurJet) {
  auto commun = Base("DB_C_COMMUN");
  InitBDD(commun.get(), Commun, true);
  ASSERT_TRUE(commun->Connected());
  EXPECT_EQ(commun->Moteur()->NomMoteur(), "Jet");
  EXPECT_EQ(commun->NumVersionFichierStruct(), 12);
  EXPECT_EQ(KELBdd::CreerRequete("DB_C_COMMUN", "SELECT CAB_CODE FROM CABINET")->FieldByName("CAB_CODE").AsString(), "1");
  EXPECT_EQ(FormatConnexionJet(), "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%s;Jet OLEDB:Database Password=%s");

  // A dossier whose dossier server is a MySQL address but which is not on the server stays in files.
  ParametrageCommun().AdrSrvDossiers = "localhost:3306";
  const std::string fichier = Chemin("dossiers/DEMO/D_COMPTA.MDB");
  CreerBase(fichier, 40);
  auto dossier = Base("DB_D_COMPTA");
  InitBDD(dossier.get(), fichier, true, "", "1", "DEMO");
  ASSERT_TRUE(dossier->Connected());
  EXPECT_EQ(dossier->Moteur()->NomMoteur(), "Jet");

  const std::string rapport = Rapport();
  EXPECT_EQ(Compter(rapport, "Connexion JET !"), 1u);  // the template is installed once
  EXPECT_EQ(Compter(rapport, "La base C_COMMUN est de type Jet"), 1u);
  EXPECT_EQ(Compter(rapport, "La base D_COMPTA du dossier DEMO est de type Jet"), 1u);
  const std::string base = Chemin("prog") + "/Base";
  EXPECT_EQ(Compter(rapport, "InitBDD : (" + base + "/DB_C_COMMUN.ver/" + base + "/donnees.ver) non trouvé !"), 1u);
  EXPECT_TRUE(Messages.empty());
}

TEST_F(InitBaseDonnees, VersionZeroSignaleeSansMigrationEtBaseOuverte) {
  CreerBase(Chemin("commun/ZERO/C_COMMUN.MDB"), 0);
  Ecrire("prog/Base/DB_C_COMMUN.ver", "script");
  Ecrire("prog/Base/donnees.ver", "donnees");
  int migrations = 0;
  TServicesInitBDD services;
  services.MiseAJourBase = [&](const TParametresMiseAJourBase&) { ++migrations; };
  DefinirServicesInitBDD(services);

  auto commun = Base("DB_C_COMMUN");
  InitBDD(commun.get(), Chemin("commun/ZERO/C_COMMUN.MDB"), true);
  EXPECT_TRUE(commun->Connected());
  EXPECT_EQ(migrations, 0);
  EXPECT_EQ(Messages, std::vector<std::string>{
                          "Numéro de version de base de données erroné. Impossible de mettre à jour (DB_C_COMMUN)"});
}

TEST_F(InitBaseDonnees, MigrationParScriptQuandScriptEtDonneesSontLivres) {
  Ecrire("prog/Base/donnees.ver", "donnees");
  auto commun = Base("DB_C_COMMUN");
  // Without a migration runner a base at the script's version opens: there is nothing to run.
  Ecrire("prog/Base/DB_C_COMMUN.ver", "C_COMMUN = 12\n#12\n");
  InitBDD(commun.get(), Commun, true);
  EXPECT_TRUE(commun->Connected());
  commun->Close();
  // An older one is not opened at its older version.
  Ecrire("prog/Base/DB_C_COMMUN.ver", "C_COMMUN=13\n#13\n");
  try {
    InitBDD(commun.get(), Commun, true);
    FAIL();
  } catch (const EGestion& e) {
    EXPECT_EQ(e.Message(), "Mise à jour de la base C_COMMUN impossible : aucun module de mise à jour n'est installé !");
  }
  EXPECT_FALSE(commun->Connected());

  // The runner gets the base open; once it has let it go, the base is closed and its file free of this
  // program's lock, and the initialisation opens it again.
  TParametresMiseAJourBase recus;
  bool ouverte = false, fermee = false;
  TServicesInitBDD services;
  services.MiseAJourBase = [&](const TParametresMiseAJourBase& p) {
    recus = p;
    ouverte = commun->Connected() && TVerrouLdb::EstVerrouille(Commun);
    p.LibererBase();
    fermee = !commun->Connected() && !TVerrouLdb::EstVerrouille(Commun);
  };
  DefinirServicesInitBDD(services);
  InitBDD(commun.get(), Commun, true, "");
  EXPECT_TRUE(ouverte);
  EXPECT_TRUE(fermee);
  EXPECT_TRUE(commun->Connected());
  // A runner that fails before letting the base go leaves it closed, as any failure of the initialisation.
  commun->Close();
  services.MiseAJourBase = [](const TParametresMiseAJourBase&) { throw EGestion("échec de la mise à jour"); };
  DefinirServicesInitBDD(services);
  EXPECT_THROW(InitBDD(commun.get(), Commun, true, ""), EGestion);
  EXPECT_FALSE(commun->Connected());
  EXPECT_EQ(recus.Base, "C_COMMUN");
  EXPECT_EQ(recus.CurrVer, 12);
  EXPECT_EQ(recus.Donnees, Chemin("prog") + "/Base/donnees.ver");
  EXPECT_EQ(recus.RepBase, Chemin("commun"));
  EXPECT_EQ(recus.ServeurSQLCommuns, "");
}

TEST_F(InitBaseDonnees, BaseLivreeSQLiteRecopieeAChaqueInitialisation) {
  const std::string livree = Chemin("prog/Base/C_GRVR.DB");
  CreerBase(livree, 3);
  const std::string copie = Chemin("donnees/PRAXOVA/Ledgora/C_GRVR.DB");
  Ecrire("donnees/PRAXOVA/Ledgora/C_GRVR.MDB", "ancien format");

  auto guide = Base("DB_C_GRVR");
  InitBDD(guide.get(), livree, true);
  ASSERT_TRUE(guide->Connected());
  EXPECT_EQ(guide->Moteur()->NomMoteur(), "SQLite");
  EXPECT_EQ(CheminBaseLivreeGuideRev(), copie);
  EXPECT_FALSE(std::filesystem::exists(Chemin("donnees/PRAXOVA/Ledgora/C_GRVR.MDB")));
  guide->Close();
  // Same digest, still copied again: a SQLite copy is renewed every time.
  InitBDD(guide.get(), livree, true);
  EXPECT_EQ(Compter(Rapport(), "Copie réussi du fichier " + livree + " vers " + copie), 2u);

  // A copy held by a connection (its write-ahead log beside it) is left alone: the next free name is used.
  guide->Close();
  Ecrire("donnees/PRAXOVA/Ledgora/C_GRVR.DB-wal", "");
  InitBDD(guide.get(), livree, true);
  EXPECT_EQ(CheminBaseLivreeGuideRev(), Chemin("donnees/PRAXOVA/Ledgora/C_GRVR_0.DB"));
  EXPECT_TRUE(guide->Connected());
}

// Several runs of the same user start at the same instant on a new installation: each makes its copy of the
// delivered base and opens it, none loses its copy to another (which once ended a run on "Fichier ... absent !").
TEST_F(InitBaseDonnees, BaseLivreeCopieeParPlusieursProgrammesAuMemeInstant) {
  const std::string livree = Chemin("prog/Base/C_GRVR.DB");
  CreerBase(livree, 3);
  {
    // A large base: its copy takes long enough for the others to come in the middle of it.
    sqlite3* db = nullptr;
    sqlite3_open(livree.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE LEST (X BLOB); WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N "
                     "WHERE I < 400) INSERT INTO LEST SELECT ZEROBLOB(16384) FROM N;",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  const int programmes = 4;
  for (int tour = 0; tour < 6; ++tour) {
    SCOPED_TRACE(tour);
    int depart[2];
    ASSERT_EQ(pipe(depart), 0);
    std::vector<pid_t> fils;
    for (int n = 0; n < programmes; ++n) {
      const pid_t pid = fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) {
        ::close(depart[1]);
        char c;
        if (::read(depart[0], &c, 1) != 0) _exit(3);
        int code = 0;
        try {
          auto guide = Base("DB_C_GRVR");
          InitBDD(guide.get(), livree, true);
          code = guide->Connected() && std::filesystem::exists(CheminBaseLivreeGuideRev()) ? 0 : 1;
          usleep(20000);
          guide->Close();
        } catch (const std::exception& e) {
          std::fprintf(stderr, "%s\n", e.what());
          code = 2;
        }
        _exit(code);
      }
      fils.push_back(pid);
    }
    ::close(depart[0]);
    ::close(depart[1]);  // every child starts now
    for (const pid_t pid : fils) {
      int statut = 0;
      ASSERT_EQ(waitpid(pid, &statut, 0), pid);
      EXPECT_TRUE(WIFEXITED(statut) && WEXITSTATUS(statut) == 0) << statut;
    }
  }
}

TEST_F(InitBaseDonnees, BaseLivreeJetCopieeSeulementQuandElleChange) {
  const std::string livree = Chemin("prog/Base/C_PAIEVR.MDB");
  CreerBase(livree, 5);
  auto paie = Base("DB_C_PAIEVR");
  InitBDD(paie.get(), livree, false);
  EXPECT_EQ(paie->Moteur()->NomMoteur(), "Jet");
  paie->Close();
  InitBDD(paie.get(), livree, false);
  EXPECT_EQ(Compter(Rapport(), "Copie réussi du fichier"), 1u);

  // Opened where it lies with "/BASEVRLOCALE-".
  paie->Close();
  KELParametre::Ajouter("/BASEVRLOCALE-");
  auto autre = Base("DB_C_PAIEVR2");
  InitBDD(autre.get(), livree, false);
  EXPECT_EQ(dynamic_cast<TKELMoteurJet*>(autre->Moteur())->Source(), livree);
  EXPECT_EQ(Compter(Rapport(), "Copie réussi du fichier"), 1u);
}

TEST_F(InitBaseDonnees, EchecsLaissentLaBaseFermee) {
  try {
    InitBDD(nullptr, Commun, true);
    FAIL();
  } catch (const EGestion& e) {
    EXPECT_EQ(e.Message(), "Base de données n'est pas assignée !");
  }
  auto commun = Base("DB_C_COMMUN");
  const std::string absent = Chemin("commun/C_ABSENT.MDB");
  try {
    InitBDD(commun.get(), absent, true);
    FAIL();
  } catch (const EGestion& e) {
    EXPECT_EQ(e.Message(), "Fichier \"" + absent + "\" absent !");
  }
  EXPECT_FALSE(commun->Connected());

  // Without MettreAJour no version is read: a database without version table still opens.
  const std::string sansVersion = Chemin("commun/SANS/C_COMMUN");
  std::filesystem::create_directories(Chemin("commun/SANS"));
  sqlite3* db = nullptr;
  sqlite3_open((sansVersion + ".MDB").c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE CABINET (CAB_CODE VARCHAR(10));", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  InitBDD(commun.get(), sansVersion, false);  // ".MDB" added for Jet
  EXPECT_TRUE(commun->Connected());
  EXPECT_TRUE(Messages.empty());
}

TEST(LireVersionBase, TempNeLitRien) { EXPECT_EQ(LireVersionBase("DB_TEMP"), 0); }

TEST_F(InitBaseDonnees, MoteurSQLiteDejaChoisiParLAppelantConserve) {
  // The temporary database: its engine is the caller's (SQLite), its version is never read.
  const std::string fichier = Chemin("tmp/TEMP(moi_0).DB");
  CreerBase(fichier, 0);
  auto temp = Base("DB_TEMP");
  temp->CreerMoteur(TTypeMoteurKEL::SQLite());
  InitBDD(temp.get(), fichier, true);
  ASSERT_TRUE(temp->Connected());
  EXPECT_EQ(temp->Moteur()->NomMoteur(), "SQLite");
  EXPECT_EQ(KELBdd::CreerRequete("DB_TEMP", "SELECT CAB_CODE FROM CABINET")->FieldByName("CAB_CODE").AsString(), "1");
  EXPECT_TRUE(Messages.empty());
  EXPECT_EQ(Compter(Rapport(), "InitBDD :"), 0u);  // version 0: no migration step at all

  // Pointed at another file while closed, the engine is replaced by one chosen for the new name.
  temp->Close();
  InitBDD(temp.get(), Commun, false);
  EXPECT_EQ(temp->Moteur()->NomMoteur(), "Jet");
}

TEST_F(InitBaseDonnees, NomsDesBasesEtDesScripts) {
  const std::unique_ptr<TKELDAL> jet = TTypeMoteurKEL::Jet().Creer();
  const std::unique_ptr<TKELDAL> mysql = TTypeMoteurKEL::MySQL().Creer();
  EXPECT_EQ(NomBaseMoteur(jet.get(), "D_COMPTA", "01", "0042"), "D_COMPTA");
  EXPECT_EQ(NomBaseMoteur(mysql.get(), "D_COMPTA", "01", "0042"), "compta_0042");
  EXPECT_EQ(NomBaseMoteur(mysql.get(), "C_COMMUN", "01", "0042"), "prod_commun");

  const std::string base = Chemin("prog") + "/Base";
  const std::pair<const char*, std::string> scripts[] = {
      {"C_PLAQ2", "/DB_C_PLAQ.ver"}, {"d_paie2024", "/DB_D_PAIE.ver"}, {"C_PLAQVR", "/DB_C_PLAQVR.ver"},
      {"C_COMMUN", "/DB_C_COMMUN.ver"}};
  for (const auto& [nom, fin] : scripts) EXPECT_EQ(NomFichierScriptMAJ(nom), base + fin) << nom;

}

// The digest of a file is the RFC 1321 digest of its bytes: the RFC's own suite, written to files; what
// cannot be read adds no bytes.
TEST_F(InitBaseDonnees, EmpreinteMD5DesFichiers) {
  const std::pair<std::string, const char*> suite[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"}};
  int n = 0;
  for (const auto& [contenu, attendu] : suite)
    EXPECT_EQ(MD5Fichier(Ecrire("rfc" + std::to_string(n++) + ".txt", contenu)), attendu) << contenu;
  // A file over many pages (the well-known million "a").
  EXPECT_EQ(MD5Fichier(Ecrire("million.txt", std::string(1000000, 'a'))), "7707d6ae4e027c70eea2a935c2296f21");

  const char* const vide = "d41d8cd98f00b204e9800998ecf8427e";
  EXPECT_EQ(MD5Fichier(Chemin("absent")), vide);
  EXPECT_EQ(MD5Fichier(Chemin("prog")), vide);  // a folder
  const std::string illisible = Ecrire("illisible.txt", "abc");
  std::filesystem::permissions(illisible, std::filesystem::perms::none);
  if (::access(illisible.c_str(), R_OK) != 0) {  // root reads it anyway
    EXPECT_EQ(MD5Fichier(illisible), vide);
  }
  std::filesystem::permissions(illisible, std::filesystem::perms::owner_all);
}

}  // namespace
