// The procedural API's connections: database objects on each engine class, MySQL database creation and
// statement files, the sessions of a web dossier and the MySQL existence statements, Jet column lengths
// through the DAO engine, host:port.
#include "data/KELBdd.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <tuple>
#include <vector>

#include "data/KELBddJet.h"
#include "data/TMoteurDAO.h"
#include "data/engines/TKELMoteurSQLite.h"
#include "data/engines/tests/OutilsSQLiteTest.h"
#include "data/engines/tests/TKELMoteurJetBaseTest.h"
#include "data/memtable/DataSetTypes.h"
#include "foundation/Conversions.h"
#include "data/U_UtilsDiversBddHerites.h"
#include "foundation/KELFichier.h"
#include "foundation/log/U_KELLog.h"
#include "foundation/tests/EnvironnementTest.h"

namespace kel {
namespace {

// Each engine class made by a factory that keeps the engine it made last.
class TMoteursEnregistres {
public:
  TMoteursEnregistres() {
    Enregistrer(gmJet, "Jet");
    Enregistrer(gmMySQL, "MySQL");
    Enregistrer(gmSQLite, "SQLite");
  }
  TMoteurTest* Dernier = nullptr;
  int NbCrees = 0;

private:
  TMoteursEnregistresGardes FGardes;
  void Enregistrer(TGenreMoteur Genre, const char* Nom) {
    TTypeMoteurKEL::Enregistrer(Genre, [this, Nom] {
      auto moteur = std::make_unique<TMoteurTest>(Nom);
      Dernier = moteur.get();
      ++NbCrees;
      return moteur;
    });
  }
};

TEST(KELBdd, CreerConnexionSelonLEmplacement) {
  TMoteursEnregistres moteurs;
  TRepertoireTemporaire rep;
  const std::string compta = rep.Ecrire("COMPTA.MDB", "");

  // A Jet file without structure file name: "DB_" and the file name up to its first ".".
  auto jet = KELBdd::CreerConnexion(compta, "DB_COMPTA", false, "mdp");
  EXPECT_EQ(jet->DatabaseName(), "DB_COMPTA");
  EXPECT_EQ(jet->NomFichierStruct(), "DB_COMPTA.STRUCT");
  EXPECT_EQ(jet->Moteur(), moteurs.Dernier);
  EXPECT_EQ(moteurs.Dernier->NomMoteur(), "Jet");
  EXPECT_EQ(moteurs.Dernier->Configuration.Source, compta);
  EXPECT_EQ(moteurs.Dernier->Configuration.MotDePasse, "mdp");
  EXPECT_FALSE(jet->Connected());
  EXPECT_EQ(TKELDataBase::ChercherDataBase("db_compta"), jet.get());

  const std::string archive = rep.Ecrire("ARCH.2024.DB", "");
  auto sqlite = KELBdd::CreerConnexion(archive, "ARCH", false);
  EXPECT_EQ(sqlite->Moteur()->NomMoteur(), "SQLite");
  EXPECT_EQ(sqlite->NomFichierStruct(), "DB_ARCH.STRUCT");

  // Given a structure file and asked to open: the structure is read and the engine connected.
  auto serveur = KELBdd::CreerConnexion("srv:3307", "TEST", true, "pw", RepertoireStructuresTest(), "DB_TEST", "kel");
  EXPECT_TRUE(serveur->Connected());
  EXPECT_TRUE(serveur->StructureTableExiste("COMPTE"));
  EXPECT_EQ(moteurs.Dernier->NomMoteur(), "MySQL");
  EXPECT_EQ(moteurs.Dernier->NbOuvertures, 1);
  EXPECT_EQ(moteurs.Dernier->Configuration.Serveur, "srv");
  EXPECT_EQ(moteurs.Dernier->Configuration.Port, 3307);
  EXPECT_EQ(moteurs.Dernier->Configuration.Utilisateur, "kel");
  TStringList trace;
  KELLog::AjouterErreursEnCache(trace);
  ASSERT_GE(trace.size(), 2u);
  EXPECT_NE(trace[trace.size() - 2].find("CreerDataBase"), std::string::npos);
  EXPECT_NE(trace.back().find("Base ouverte"), std::string::npos);
}

TEST(KELBdd, CreerConnexionMariaDB) {
  TMoteursEnregistres moteurs;
  auto base = KELBdd::CreerConnexionMariaDB("compta_0042", "srv", "3307", "kel", "secret", RepertoireStructuresTest(),
                                            "", false);
  const TConfigurationMoteur& configuration = moteurs.Dernier->Configuration;
  EXPECT_EQ(base->Moteur()->NomMoteur(), "MySQL");
  EXPECT_EQ(configuration.NomBase, "compta_0042");
  EXPECT_EQ(configuration.Serveur, "srv");
  EXPECT_EQ(configuration.Port, 3307);
  EXPECT_EQ(configuration.Utilisateur, "kel");
  EXPECT_EQ(configuration.MotDePasse, "secret");
  EXPECT_EQ(base->NomFichierStruct(), "DB_compta_0042.STRUCT");
  EXPECT_EQ(base->RepertoireStructure(), RepertoireStructuresTest());
  EXPECT_EQ(base->DatabaseName(), "");  // the alias is the caller's
  EXPECT_FALSE(base->Connected());
  EXPECT_EQ(moteurs.Dernier->NbOuvertures, 0);

  // A schema name with a dot is kept whole; asked to connect, the database opens on its structure file.
  auto connectee = KELBdd::CreerConnexionMariaDB("sepaie.0042", "srv", "", "kel", "", RepertoireStructuresTest(),
                                                 "DB_TEST.STRUCT", true);
  EXPECT_EQ(moteurs.Dernier->Configuration.NomBase, "sepaie.0042");
  EXPECT_EQ(moteurs.Dernier->Configuration.Port, 0);
  EXPECT_TRUE(connectee->Connected());
  EXPECT_EQ(moteurs.Dernier->NbOuvertures, 1);

  // A port that is no number raises before anything is made.
  const int crees = moteurs.NbCrees;
  EXPECT_THROW(KELBdd::CreerConnexionMariaDB("compta_0042", "srv", "33o6", "kel", "", "", "", true), EConvertError);
  EXPECT_EQ(moteurs.NbCrees, crees);
}

// A remote engine that keeps its time-out class.
class TMoteurDistantTimeOutTest : public TMoteurTest, public IKELTimeOutWebService {
public:
  TMoteurDistantTimeOutTest() : TMoteurTest("WS") {}
  void SetTimeOut(TTimeOut Valeur) override { TimeOut = Valeur; }
  TTimeOut TimeOut = tmCourt;
};

TEST(KELBdd, CreerConnexionWebService) {
  TMoteursEnregistresGardes gardes;
  TMoteurDistantTimeOutTest* moteur = nullptr;
  TTypeMoteurKEL::Enregistrer(gmWebService, [&] {
    auto m = std::make_unique<TMoteurDistantTimeOutTest>();
    moteur = m.get();
    return m;
  });
  auto base = KELBdd::CreerConnexionWebService("https://service/kel", "compta.0042", RepertoireStructuresTest(),
                                               "", false);
  ASSERT_NE(moteur, nullptr);
  EXPECT_EQ(base->Moteur(), moteur);
  EXPECT_EQ(moteur->Configuration.Url, "https://service/kel");
  EXPECT_EQ(moteur->Configuration.NomBase, "compta.0042");
  EXPECT_EQ(moteur->TimeOut, tmLong);
  EXPECT_EQ(base->NomFichierStruct(), "DB_compta.0042.STRUCT");
  EXPECT_FALSE(base->Connected());

  auto connectee = KELBdd::CreerConnexionWebService("https://service/kel", "TEST", RepertoireStructuresTest(),
                                                    "DB_TEST.STRUCT", true);
  EXPECT_TRUE(connectee->Connected());
  EXPECT_EQ(moteur->NbOuvertures, 1);
}

TEST(KELBddJet, CreerConnexion) {
  TMoteursEnregistres moteurs;
  auto base = KELBddJet::CreerConnexion("/dossiers/0042/D_COMPTA.2024.MDB", "mdp", "/base", "", false);
  EXPECT_EQ(moteurs.Dernier->Configuration.Source, "/dossiers/0042/D_COMPTA.2024.MDB");
  EXPECT_EQ(moteurs.Dernier->Configuration.MotDePasse, "mdp");
  // Unlike CreerConnexion, the file name loses only its extension.
  EXPECT_EQ(base->NomFichierStruct(), "DB_D_COMPTA.2024.STRUCT");
  EXPECT_EQ(base->RepertoireStructure(), "/base");
  EXPECT_FALSE(base->Connected());

  auto connectee = KELBddJet::CreerConnexion("/dossiers/TEST.MDB", "", RepertoireStructuresTest(), "", true);
  EXPECT_TRUE(connectee->Connected());
  EXPECT_EQ(moteurs.Dernier->NbOuvertures, 1);
}

TEST(KELBdd, ObtenirDataBase) {
  TKELDataBase jet;
  jet.SetDatabaseName("DB_COMPTA");
  TMoteurTest moteurJet("Jet");
  jet.SetMoteur(&moteurJet);
  EXPECT_EQ(&KELBdd::ObtenirDataBase("db_compta"), &jet);

  TKELDataBase sansMoteur;
  sansMoteur.SetName("BaseSansMoteur");
  sansMoteur.SetDatabaseName("DB_VIDE");
  TKELDataBase serveur;
  serveur.SetDatabaseName("DB_SERVEUR");
  TMoteurTest moteurMySQL("MySQL");
  serveur.SetMoteur(&moteurMySQL);

  const struct {
    const char* Alias;
    const char* Message;
  } refus[] = {
      {"DB_ABSENTE", "Base de données \"DB_ABSENTE\" manquante !"},
      {"DB_VIDE", "Aucun moteur d'attribué pour BaseSansMoteur !"},
      {"DB_SERVEUR", "Moteur ne correspond pas à un moteur Jet !"},
  };
  for (const auto& cas : refus) {
    try {
      KELBdd::ObtenirDataBase(cas.Alias);
      ADD_FAILURE() << cas.Alias;
    } catch (const TKELDALException& e) {
      EXPECT_EQ(e.Message(), cas.Message);
    }
  }
  // The lookup for write blocks answers whatever the engine; only an alias nobody registered is refused.
  EXPECT_EQ(&KELBdd::ObtenirBase("db_serveur"), &serveur);
  EXPECT_EQ(&KELBdd::ObtenirBase("DB_COMPTA"), &jet);
  try {
    KELBdd::ObtenirBase("DB_ABSENTE");
    ADD_FAILURE() << "DB_ABSENTE";
  } catch (const TKELDALException& e) {
    EXPECT_EQ(e.Message(), "Base de données \"DB_ABSENTE\" manquante !");
  }
}

// ---- MySQL database creation and statement files ---------------------------------------------------------

// A MySQL test engine on which any statement holding "ECHEC" fails.
class TMoteurEchecs : public TMoteurTest {
public:
  TMoteurEchecs() : TMoteurTest("MySQL") {}
  void EnvoyerRequete(const std::string& Requete) override {
    if (UpperCase(Requete).find("ECHEC") != std::string::npos) {
      throw TKELDALException("Erreur de syntaxe près de \"" + Requete + "\" !");
    }
    TMoteurTest::EnvoyerRequete(Requete);
  }
};

class KELBddCreation : public ::testing::Test {
protected:
  KELBddCreation() {
    Serveur.SetDatabaseName("SERVEUR");
    Serveur.SetMoteur(&MoteurServeur);
    Dossier.SetDatabaseName("TEST");
    Dossier.SetRepertoireStructure(RepertoireStructuresTest());
    Dossier.SetMoteur(&MoteurDossier);
  }
  TRepertoireTemporaire Rep;
  TMoteurEchecs MoteurServeur;
  TMoteurEchecs MoteurDossier;
  TKELDataBase Serveur;
  TKELDataBase Dossier;
};

TEST_F(KELBddCreation, CreerBaseEtScript) {
  // The script in the ANSI code page, with comments, blank lines, a statement over several lines and a
  // failing statement between two good ones.
  const std::string script = Rep.Ecrire("d_compta.sql",
                                        "-- Dossier\r\n"
                                        "\r\n"
                                        "  CREATE TABLE JOURNAL (JNL_CODE VARCHAR(3),\r\n"
                                        "     JNL_LIB VARCHAR(30));  \r\n"
                                        "INSERT INTO ECHEC VALUES (1);\r\n"
                                        "INSERT INTO JOURNAL VALUES (\"AC\", \"Achats r\xE9gl\xE9s\");\n"
                                        "UPDATE ECHEC SET A = 2;\n"
                                        "INSERT INTO JOURNAL VALUES (\"VT\", \"Ventes\")");

  const std::string erreurs = KELBdd::CreerBase(Serveur, &Dossier, "D_0042", script);
  EXPECT_EQ(MoteurServeur.Instructions, TStringList({"CREATE DATABASE `d_0042` CHARACTER SET latin1"}));
  EXPECT_TRUE(Dossier.Connected());
  // The unfinished last statement never runs.
  EXPECT_EQ(MoteurDossier.Instructions,
            TStringList({"CREATE TABLE JOURNAL (JNL_CODE VARCHAR(3), JNL_LIB VARCHAR(30))",
                         "INSERT INTO JOURNAL VALUES (\"AC\", \"Achats réglés\")"}));
  EXPECT_EQ(erreurs,
            "Erreur de syntaxe près de \"INSERT INTO ECHEC VALUES (1);\" !\r\n"
            "Erreur de syntaxe près de \"UPDATE ECHEC SET A = 2;\" !");

  // Without script the result is empty; a script that ran cleanly gives an empty result too.
  EXPECT_EQ(KELBdd::CreerBase(Serveur, nullptr, "compta_0042", ""), "");
  EXPECT_EQ(MoteurServeur.Instructions.back(), "CREATE DATABASE `compta_0042` CHARACTER SET latin1");
  const std::string propre = Rep.Ecrire("propre.sql", "DELETE FROM JOURNAL;\n");
  EXPECT_EQ(KELBdd::CreerBase(Serveur, &Dossier, "compta_0043", propre), "");

  // A missing script is reported in the result, after the database was created.
  EXPECT_EQ(KELBdd::CreerBase(Serveur, &Dossier, "compta_0044", Rep.Chemin() + "/absent.sql"),
            "Fichier \"" + Rep.Chemin() + "/absent.sql\" non trouvé !");
  EXPECT_EQ(MoteurServeur.Instructions.back(), "CREATE DATABASE `compta_0044` CHARACTER SET latin1");
}

TEST_F(KELBddCreation, CreerBaseRefuseLesNomsQuiChangeraientLOrdre) {
  for (const char* nom : {"", "d`; DROP DATABASE prod_commun; -- ", "compta-0042", "compta 0042", "d\"x", "dossiér",
                          "[d]"}) {
    try {
      KELBdd::CreerBase(Serveur, &Dossier, nom, "");
      ADD_FAILURE() << nom;
    } catch (const TKELDALException& e) {
      EXPECT_EQ(e.Message(), Format("Nom de base de données \"%s\" incorrect !", std::string(nom)));
    }
  }
  EXPECT_TRUE(MoteurServeur.Instructions.empty());
  // A failing CREATE statement is raised.
  EXPECT_THROW(KELBdd::CreerBase(Serveur, &Dossier, "ECHEC", ""), TKELDALException);
}

TEST_F(KELBddCreation, ExecuterRequeteFichierSansBase) {
  std::string erreurs = "ancien";
  try {
    KELBdd::ExecuterRequeteFichier(nullptr, Rep.Ecrire("a.sql", "SELECT 1;"), erreurs);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "\"KELDataBase\" non renseignée !");
  }
  // The file is found without regard to letter case.
  KELBdd::ExecuterRequeteFichier(&Dossier, Rep.Chemin() + "/A.SQL", erreurs);
  EXPECT_EQ(erreurs, "");
  EXPECT_EQ(MoteurDossier.Instructions, TStringList({"SELECT 1"}));
}

// ---- Sessions of a web dossier ------------------------------------------------------------------------------

// A MySQL test engine that answers each SELECT with the next prepared result, making the fields of a
// dataset that has none from the result's columns, as a server engine does.
class TMoteurSessions : public TMoteurTest {
public:
  struct TResultat {
    std::vector<std::string> Colonnes;
    std::vector<std::vector<std::string>> Lignes;
  };
  TMoteurSessions() : TMoteurTest("MySQL") {}
  std::deque<TResultat> Resultats;

  // SHOW reads rows as SELECT does.
  void ExecuterSQL(TKELDataSet& DataSet, const std::string& Requete, bool CreerChampsPersistants, bool, bool,
                   bool) override {
    Instructions.push_back(Requete);
    AlimenterDataSet(DataSet, CreerChampsPersistants);
  }

  void ChargerResultat(TKELDataSet& DataSet, bool CreerChampsPersistants) override {
    TResultat resultat = Resultats.front();
    Resultats.pop_front();
    if (CreerChampsPersistants && DataSet.FieldCount() == 0) {
      for (const std::string& colonne : resultat.Colonnes) {
        DataSet.DataBase()->CreerChamp(DataSet, ftString, colonne, colonne, 64, true, false);
      }
    }
    for (const auto& valeurs : resultat.Lignes) {
      TLigne ligne;
      for (size_t i = 0; i < valeurs.size(); ++i) ligne.emplace_back(resultat.Colonnes[i], valeurs[i]);
      Lignes.push_back(ligne);
    }
    TMoteurTest::ChargerResultat(DataSet, CreerChampsPersistants);
  }
};

class KELBddSessions : public ::testing::Test {
protected:
  KELBddSessions() {
    Base.SetDatabaseName("compta_0042");
    Base.SetRepertoireStructure(RepertoireStructuresTest());
    Base.SetNomFichierStruct("DB_TEST");
    Base.SetMoteur(&Moteur);
  }
  static TMoteurSessions::TResultat Nombre(const std::string& Nb) { return {{"NB"}, {{Nb}}}; }

  TMoteurSessions Moteur;
  TKELDataBase Base;
};

TEST_F(KELBddSessions, DepuisLaTableDesProcessus) {
  Moteur.Resultats = {Nombre("1"), Nombre("3"), Nombre("1"), Nombre("1")};
  EXPECT_EQ(KELBdd::CompterNbUtilisateurConnecteDossierWeb(Base), 3);
  EXPECT_TRUE(Base.Connected());  // the first query connects the database
  EXPECT_EQ(Moteur.Instructions,
            TStringList({"SELECT COUNT(*) AS NB FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_NAME = \"PROCESSLIST\"",
                         "SELECT COUNT(*) AS NB FROM INFORMATION_SCHEMA.PROCESSLIST WHERE DB = \"compta_0042\" AND "
                         "COMMAND <> \"Sleep\""}));
  EXPECT_FALSE(KELBdd::UtilisateurEstConnecteWeb(Base));  // this program's own session only
}

TEST_F(KELBddSessions, NomDeBaseEcritEnLitteral) {
  Base.SetDatabaseName("o\"k");
  Moteur.Resultats = {Nombre("1"), Nombre("0")};
  EXPECT_EQ(KELBdd::CompterNbUtilisateurConnecteDossierWeb(Base), 0);
  EXPECT_EQ(Moteur.Instructions.back(),
            "SELECT COUNT(*) AS NB FROM INFORMATION_SCHEMA.PROCESSLIST WHERE DB = \"o\"\"k\" AND COMMAND <> \"Sleep\"");
}

TEST_F(KELBddSessions, SansTableDesProcessus) {
  const TMoteurSessions::TResultat processus = {{"Id", "db", "Command"},
                                                {{"1", "compta_0042", "Query"},
                                                 {"2", "compta_0042", "Sleep"},
                                                 {"3", "compta_0042", "SLEEP"},
                                                 {"4", "COMPTA_0042", "Query"},
                                                 {"5", "prod_commun", "Query"},
                                                 {"6", "NULL", "Daemon"}}};
  Moteur.Resultats = {Nombre("0"), processus, Nombre("0"), processus};
  EXPECT_EQ(KELBdd::CompterNbUtilisateurConnecteDossierWeb(Base), 1);
  EXPECT_EQ(Moteur.Instructions.back(), "SHOW PROCESSLIST");
  // Exactly one session that is not sleeping: nobody else.
  EXPECT_FALSE(KELBdd::UtilisateurEstConnecteWeb(Base));

  TMoteurSessions::TResultat deux = processus;
  deux.Lignes.push_back({"7", "compta_0042", "Query"});
  Moteur.Resultats = {Nombre("0"), deux};
  EXPECT_TRUE(KELBdd::UtilisateurEstConnecteWeb(Base));
}

// ---- MySQL existence statements -----------------------------------------------------------------------------

// The existence tests read the server's answers as the session count does.
using KELBddExistenceMySQL = KELBddSessions;

TEST_F(KELBddExistenceMySQL, LesNomsNeSontPasDesMotifs) {
  // "_" would match any character: the server may return other tables, only the exact name counts.
  Moteur.Resultats = {{{"Tables_in_compta_0042"}, {{"TMPXA"}, {"tmp_a"}}}, {{"Tables_in_compta_0042"}, {{"TMPXA"}}}};
  EXPECT_TRUE(KELBdd::ExisteTable(Base, "TMP_A"));
  EXPECT_FALSE(KELBdd::ExisteTable(Base, "TMP_A"));
  EXPECT_EQ(Moteur.Instructions[0], "SHOW TABLES LIKE 'TMP\\_A'");

  Moteur.Resultats = {{{"Tables_in_compta_0042"}, {}}};
  EXPECT_FALSE(KELBdd::ExisteTable(Base, "l'a%\\"));
  EXPECT_EQ(Moteur.Instructions.back(), "SHOW TABLES LIKE 'l''a\\%\\\\'");

  Moteur.Resultats = {{{"Field", "Type"}, {{"CPT_CODE", "varchar(10)"}, {"CPTXCODE", "int"}}}};
  EXPECT_TRUE(KELBdd::ExisteChamp(Base, "COMPTE", "CPT_CODE"));
  EXPECT_EQ(Moteur.Instructions.back(), "SHOW COLUMNS FROM COMPTE LIKE \"CPT\\_CODE\"");
  Moteur.Resultats = {{{"Field", "Type"}, {}}};
  EXPECT_FALSE(KELBdd::ExisteChamp(Base, "COMPTE", "A\" OR \"1"));
  EXPECT_EQ(Moteur.Instructions.back(), "SHOW COLUMNS FROM COMPTE LIKE \"A\"\" OR \"\"1\"");

  // One row per column of the index: an index on two columns exists.
  Moteur.Resultats = {{{"Table", "Key_name", "Column_name"}, {{"COMPTE", "PK_COMPTE", "CPT_CODE"},
                                                               {"COMPTE", "PK_COMPTE", "ANNEE"}}},
                      {{"Table", "Key_name", "Column_name"}, {}}};
  EXPECT_TRUE(KELBdd::ExisteIndex(Base, "COMPTE", "PK_COMPTE"));
  EXPECT_EQ(Moteur.Instructions.back(), "show index from COMPTE where Key_Name = \"PK_COMPTE\"");
  EXPECT_FALSE(KELBdd::ExisteIndex(Base, "COMPTE", "I\"X"));
  EXPECT_EQ(Moteur.Instructions.back(), "show index from COMPTE where Key_Name = \"I\"\"X\"");

  // A table name is written bare: only a plain name may be.
  const size_t nb = Moteur.Instructions.size();
  for (const char* table : {"COMPTE; DROP TABLE COMPTE", "`x`", ""}) {
    try {
      KELBdd::ExisteChamp(Base, table, "A");
      ADD_FAILURE() << table;
    } catch (const TKELDALException& e) {
      EXPECT_EQ(e.Message(), Format("Nom de table \"%s\" incorrect !", std::string(table)));
    }
    EXPECT_ANY_THROW(KELBdd::ExisteIndex(Base, table, "A"));
  }
  EXPECT_EQ(Moteur.Instructions.size(), nb);
}

// ---- DAO engine and Jet column lengths --------------------------------------------------------------------

// A Jet file as the layer stores it (a SQLite database).
std::string CreerFichierJet(const TRepertoireTemporaire& Rep) {
  const std::string chemin = Rep.Chemin() + "/D_COMPTA.MDB";
  EcrireBrut(chemin,
             "CREATE TABLE EXTRA_COMPTABLE (EC_CODE VARCHAR(32), EC_LIB VARCHAR (50), EC_ACTIF BIT, EC_NB SMALLINT, "
             "EC_ID INTEGER, EC_MONTANT FLOAT, EC_DATE DATETIME, EC_NOTE TEXT, EC_SANS)");
  return chemin;
}

TEST(KELBdd, RecupererLongueurChamp) {
  TRepertoireTemporaire rep;
  const std::string chemin = CreerFichierJet(rep);
  EXPECT_EQ(KELBdd::RecupererLongueurChamp(chemin, "EXTRA_COMPTABLE", "EC_CODE"), 32);
  // The engine is released when the call returns, with no fixed wait: its connection is closed, the last one
  // to the file, which took the write-ahead log away with it.
  EXPECT_FALSE(std::filesystem::exists(chemin + "-wal"));
  EXPECT_FALSE(std::filesystem::exists(chemin + "-shm"));
}

TEST(TMoteurDAO, TailleDesColonnes) {
  TRepertoireTemporaire rep;
  const std::string chemin = CreerFichierJet(rep);
  TMoteurDAO moteur("DAO.DBEngine.36");
  // The file name and the names inside are found without regard to letter case.
  std::unique_ptr<TBaseDAO> base = moteur.OpenDataBase(rep.Chemin() + "/d_compta.mdb");
  const std::pair<const char*, int32_t> cas[] = {
      {"EC_CODE", 32}, {"ec_lib", 50},    {"EC_ACTIF", 1}, {"EC_NB", 2},   {"EC_ID", 4},
      {"EC_MONTANT", 8}, {"EC_DATE", 8}, {"EC_NOTE", 0},  {"EC_SANS", 0},
  };
  for (const auto& [champ, taille] : cas) EXPECT_EQ(base->TailleChamp("extra_comptable", champ), taille) << champ;

  const std::pair<const char*, const char*> absents[] = {{"EXTRA", "EC_CODE"}, {"EXTRA_COMPTABLE", "EC_AUTRE"}};
  for (const auto& [table, champ] : absents) {
    try {
      base->TailleChamp(table, champ);
      ADD_FAILURE() << table << "." << champ;
    } catch (const EDatabaseError& e) {
      EXPECT_EQ(e.Message(), Format("Élément \"%s\" non trouvé dans cette collection.",
                                    std::string(std::string(table) == "EXTRA" ? table : champ)));
    }
  }
}

TEST(TMoteurDAO, FichiersIllisibles) {
  TRepertoireTemporaire rep;
  TMoteurDAO moteur("DAO.DBEngine.36");
  const std::string absent = rep.Chemin() + "/ABSENT.MDB";
  try {
    moteur.OpenDataBase(absent);
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "Fichier \"" + absent + "\" introuvable.");
  }
  // A genuine Jet file is not a database this layer reads.
  std::string entete(2048, '\0');
  entete.replace(4, 15, "Standard Jet DB");
  const std::string jet = rep.Ecrire("VRAI.MDB", entete);
  try {
    moteur.OpenDataBase(jet);
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "Format de base de données '" + jet + "' non reconnu.");
  }
}

TEST(KELBddJet, CreerMoteurSelonLeFormatDeConnexion) {
  EXPECT_EQ(FormatConnexionJet(), "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%s;Jet OLEDB:Database Password=%s");
  EXPECT_EQ(KELBddJet::CreerMoteur()->ProgID(), "DAO.DBEngine.36");
  EXPECT_EQ(KELBddJet::CreerMoteur()->SystemDB(), "");
  DefinirFormatConnexionJet(std::string(FormatConnexionJetDefaut) + ";Jet OLEDB:System database=\"/tmp/system.mdw\"");
  EXPECT_EQ(KELBddJet::CreerMoteur()->ProgID(), "DAO.DBEngine.36");
  DefinirFormatConnexionJet("Provider=Microsoft.ACE.OLEDB.12.0;Data Source=%s;Jet OLEDB:Database Password=%s");
  EXPECT_EQ(KELBddJet::CreerMoteur()->ProgID(), "DAO.DBEngine.120");
  DefinirFormatConnexionJet(FormatConnexionJetDefaut);
}

TEST(KELBddJet, CreerMoteurEnPaquetMSIX) {
  TRepertoireTemporaire rep;
  TEnvironnementGarde garde{"KEL_REGISTRE_MACHINE", "TMPDIR"};
  ::setenv("KEL_REGISTRE_MACHINE", rep.Ecrire("machine.ini", "[SOFTWARE\\Praxova]\n\"MSIX\"=\"OUI\"\n").c_str(), 1);
  ::setenv("TMPDIR", rep.Chemin().c_str(), 1);
  // The user's own folder under the temporary folder, never the folder every user shares.
  EXPECT_EQ(KELBddJet::CreerMoteur()->SystemDB(), rep.Chemin() + "/kel-" + std::to_string(::getuid()) + "/system.mdw");
}

TEST(KELBddJet, CreerMoteurEssaieLesClassesPlusAnciennes) {
  TRepertoireTemporaire rep;
  TEnvironnementGarde garde{"KEL_REGISTRE_MACHINE"};
  ::setenv("KEL_REGISTRE_MACHINE", rep.Ecrire("machine.ini", "[SOFTWARE\\Praxova]\n\"MSIX\"=\"OUI\"\n").c_str(), 1);
  // When the chosen class fails, the older ones are tried in turn, without the system-database setting.
  std::vector<std::string> essais;
  TStringList refuses = {"DAO.DBEngine.36"};
  // The factory points into this test's frame: the tests that follow get the built-in classes back.
  struct TFabriqueRendue {
    ~TFabriqueRendue() { KELBddJet::DefinirFabriqueDAO(nullptr); }
  } fabriqueRendue;
  KELBddJet::DefinirFabriqueDAO([&](const std::string& ProgID) {
    essais.push_back(ProgID);
    if (std::find(refuses.begin(), refuses.end(), ProgID) != refuses.end()) {
      throw Exception("Chaîne de classe incorrecte");
    }
    return std::make_unique<TMoteurDAO>(ProgID);
  });
  std::unique_ptr<TMoteurDAO> moteur = KELBddJet::CreerMoteur();
  EXPECT_EQ(moteur->ProgID(), "DAO.DBEngine.35");
  EXPECT_EQ(moteur->SystemDB(), "");

  refuses = {"DAO.DBEngine.36", "DAO.DBEngine.35"};
  EXPECT_EQ(KELBddJet::CreerMoteur()->ProgID(), "DAO.DBEngine");

  refuses.push_back("DAO.DBEngine");
  essais.clear();
  try {
    KELBddJet::CreerMoteur();
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "DAO non accessible !");
  }
  EXPECT_EQ(essais, std::vector<std::string>({"DAO.DBEngine.36", "DAO.DBEngine.35", "DAO.DBEngine"}));
}

// ---- On real SQLite files --------------------------------------------------------------------------------

TEST(KELBddSQLite, ConnexionEtFichierDeRequetes) {
  TRepertoireTemporaire rep;
  rep.Ecrire("DB_BASE.STRUCT",
             "#STRUCTURE VERSION: 1\n"
             "JOURNAL;JNL_CODE;VARCHAR;3;N;O;\n"
             "JOURNAL;JNL_LIB;VARCHAR;30;O;N;\n"
             "#INDEX\n"
             "JOURNAL;PK_JOURNAL;P;JNL_CODE;A\n"
             "#TABLES\n"
             "JOURNAL\n");
  const std::string fichier = rep.Chemin() + "/BASE.DB";
  const std::string script = rep.Ecrire("base.sql",
                                        "CREATE TABLE JOURNAL (JNL_CODE VARCHAR(3) NOT NULL,\r\n"
                                        "  JNL_LIB VARCHAR(30), CONSTRAINT PK_JOURNAL PRIMARY KEY (JNL_CODE));\r\n"
                                        "INSERT INTO JOURNAL VALUES (\"AC\", \"Achats r\xE9gl\xE9s\");\r\n"
                                        "INSERT INTO ABSENTE VALUES (1);\r\n"
                                        "INSERT INTO JOURNAL VALUES (\"VT\", \"L'\"\"\xE9t\xE9\"\"\");\r\n");
  {
    // The ".DB" location calls for the SQLite engine, which creates the file on opening.
    auto base = KELBdd::CreerConnexion(fichier, "BASE", true, "", rep.Chemin());
    ASSERT_NE(dynamic_cast<TKELMoteurSQLite*>(base->Moteur()), nullptr);
    EXPECT_TRUE(base->Connected());
    EXPECT_TRUE(base->StructureTableExiste("JOURNAL"));
    EXPECT_TRUE(KELFichier::Existe(fichier));

    std::string erreurs;
    KELBdd::ExecuterRequeteFichier(base.get(), script, erreurs);
    EXPECT_TRUE(erreurs.starts_with("Erreur SQLite : ")) << erreurs;
    EXPECT_NE(erreurs.find("ABSENTE"), std::string::npos) << erreurs;
    EXPECT_EQ(erreurs.find("\r\n"), std::string::npos) << erreurs;  // one failing statement, one error
  }
  // Once the database is closed, another program reads the rows in the file itself.
  EXPECT_EQ(LireBrut(fichier, "SELECT JNL_CODE, JNL_LIB FROM JOURNAL ORDER BY JNL_CODE"),
            std::vector<std::string>({"AC|Achats réglés", "VT|L'\"été\""}));
  // The DAO engine reads the lengths of the columns the script declared.
  TMoteurDAO moteur("DAO.DBEngine.36");
  EXPECT_EQ(moteur.OpenDataBase(fichier)->TailleChamp("JOURNAL", "JNL_LIB"), 30);
}

// ---- Host and port ----------------------------------------------------------------------------------------

TEST(KELBdd, SeparerHotePort) {
  const struct {
    const char* Texte;
    const char* Hote;
    int32_t Port;
    bool Resultat;
  } cas[] = {
      {"srv", "srv", 3306, true},       {"", "", 3306, true},          {"srv:3307", "srv", 3307, true},
      {":3307", "", 3307, true},        {"srv: 3307", "srv", 3307, true}, {"srv:abc", "srv", -1, false},
      {"srv:", "srv", -1, false},       {"srv:1:2", "srv", -1, false},
  };
  for (const auto& c : cas) {
    std::string hote = "avant";
    int32_t port = -1;
    EXPECT_EQ(SeparerHotePort(c.Texte, hote, port, 3306), c.Resultat) << c.Texte;
    EXPECT_EQ(hote, c.Hote) << c.Texte;
    EXPECT_EQ(port, c.Port) << c.Texte;
  }
  // The legacy name gives no default port.
  std::string hote;
  int32_t port = -1;
  EXPECT_TRUE(DecomposerHotePort("srv", hote, port));
  EXPECT_EQ(port, 0);
  EXPECT_TRUE(DecomposerHotePort("srv:3308", hote, port));
  EXPECT_EQ(port, 3308);
}

// The version table reduced after a compaction keeps its highest number whatever the column holds it as (a
// real read back as such); a maximum that cannot be read leaves the table as it is rather than at 0.
TEST(KELBddJet, CompactageGardeLaPlusHauteVersion) {
  // Its own temporary folder and report file, given back whatever happens, so that no other test's leftover
  // state decides this one and none of this one's outlives it.
  struct TEnvironnement {
    TRepertoireTemporaire Temporaire, Rapport;
    std::string AncienTmp = std::getenv("TMPDIR") != nullptr ? std::getenv("TMPDIR") : "";
    TEnvironnement() {
      ::setenv("TMPDIR", Temporaire.Chemin().c_str(), 1);
      KELLog::CreerFichierLog(Rapport.Chemin(), "rapport.rpt");
    }
    ~TEnvironnement() {
      KELLog::Finaliser();
      if (AncienTmp.empty()) ::unsetenv("TMPDIR");
      else ::setenv("TMPDIR", AncienTmp.c_str(), 1);
    }
  } environnement;
  using TCas = std::tuple<std::string, std::string, std::vector<std::string>>;
  for (const auto& [type, valeurs, attendu] : std::vector<TCas>{
           {"DOUBLE", "(3.0), (7.0), (5.0)", {"7.0"}},
           {"VARCHAR(10)", "('3'), ('x'), (NULL)", {"3", "x", "<NULL>"}}}) {
    TBaseMoteur base(".MDB");
    base.Base.Open();
    base.Executer("CREATE TABLE VERSION (VER_NUM " + type + ")");
    EcrireBrut(base.Fichier, "INSERT INTO VERSION (VER_NUM) VALUES " + valeurs);
    KELBddJet::CompacterBase(base.Base, "");
    std::vector<std::string> lu = base.Lire("SELECT VER_NUM FROM VERSION");
    std::sort(lu.begin(), lu.end());
    std::vector<std::string> trie = attendu;
    std::sort(trie.begin(), trie.end());
    EXPECT_EQ(lu, trie) << type;
  }
}

}  // namespace
}  // namespace kel
