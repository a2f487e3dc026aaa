// The MySQL engine tests' common ground: one of the throwaway servers the test run started (its env file is the
// one the build folder's fixture writes, or the file KEL_MARIADB_ENV names; without it the test fails, it never
// looks for another server), taken for this program alone, a schema of the test's
// own ("t_" and a random suffix, latin1, dropped at the end), a database COMPTA on it reached through its
// TKELDataBase like any database of the program, and raw reads and writes on a connection of their own
// (what another program would see).
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "data/U_KELDAL.h"
#include "data/engines/TKELMoteurMySQL.h"
#include "data/engines/tests/SQLiteBaseTest.h"

namespace kel {

// The server's address and account, read from the env file of the test run. The run starts several servers
// (KEL_MARIADB_SERVEURS in the file, the values of server i > 0 in the file suffixed ".i"): the program takes
// the first one no other program holds, by a lock on the file suffixed ".verrou.i" that it keeps until it
// ends, and waits for one when all are held. The commons' schema and the web copies' have fixed names, so two
// programs never share a server: each program's schemas are its own, and the programs run side by side.
struct TServeurTest {
  std::string Hote, Utilisateur, MotDePasse;
  int32_t Port = 0;

  static std::map<std::string, std::string> LireFichier(const std::string& Fichier) {
    std::map<std::string, std::string> valeurs;
    std::ifstream f(Fichier);
    for (std::string ligne; std::getline(f, ligne);) {
      const size_t egal = ligne.find('=');
      if (egal != std::string::npos) valeurs[ligne.substr(0, egal)] = ligne.substr(egal + 1);
    }
    return valeurs;
  }

  // The number of the server this process holds from now on (the lock goes with the process).
  static int Reserver(const std::string& Fichier, int Nombre) {
    auto prendre = [&](int i, int mode) {
      const std::string verrou = Fichier + ".verrou." + std::to_string(i);
      const int fd = ::open(verrou.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
      if (fd < 0) return false;
      if (::flock(fd, mode) == 0) return true;
      ::close(fd);
      return false;
    };
    for (int i = 0; i < Nombre; ++i)
      if (prendre(i, LOCK_EX | LOCK_NB)) return i;
    const int i = static_cast<int>(::getpid() % Nombre);
    return prendre(i, LOCK_EX) ? i : 0;
  }

  static const TServeurTest& Lire() {
    static const TServeurTest serveur = [] {
      TServeurTest s;
      const char* fichier = std::getenv("KEL_MARIADB_ENV");
      if (fichier == nullptr) fichier = KEL_MARIADB_ENV_FICHIER;
      std::map<std::string, std::string> valeurs;
      if (fichier != nullptr) {
        valeurs = LireFichier(fichier);
        const std::string nombre = valeurs["KEL_MARIADB_SERVEURS"];
        const int n = nombre.empty() ? 1 : std::atoi(nombre.c_str());
        if (n > 1) {
          const int i = Reserver(fichier, n);
          if (i > 0) valeurs = LireFichier(std::string(fichier) + "." + std::to_string(i));
        }
      }
      s.Hote = valeurs["KEL_MARIADB_HOST"];
      s.Utilisateur = valeurs["KEL_MARIADB_USER"];
      s.MotDePasse = valeurs["KEL_MARIADB_PASSWORD"];
      s.Port = valeurs["KEL_MARIADB_PORT"].empty() ? 0 : std::stoi(valeurs["KEL_MARIADB_PORT"]);
      return s;
    }();
    return serveur;
  }
  bool Present() const { return Port != 0 && !Hote.empty(); }
  std::string Emplacement() const { return Hote + ":" + std::to_string(Port); }
};

// A connection of its own on the test server, without default schema unless given one.
inline std::unique_ptr<TMySQLDatabase> ConnexionBrute(const std::string& Schema = "") {
  const TServeurTest& s = TServeurTest::Lire();
  auto c = std::make_unique<TMySQLDatabase>();
  c->SetHost(s.Hote);
  c->SetPort(s.Port);
  c->SetUserName(s.Utilisateur);
  c->SetUserPassword(s.MotDePasse);
  c->SetDatabaseName(Schema);
  return c;
}

// A table or query dataset as the engine sees it (on the database COMPTA): the SQLite tests' own.
using TJeuMySQL = TJeuSQLite;

class TBaseMySQLTest : public ::testing::Test {
protected:
  static constexpr const char* Structure =
      "#STRUCTURE VERSION: 1\n"
      "ECRITURE;ECR_ID;AUTOINC;0;N;O;\n"
      "ECRITURE;ECR_DATE;DATE;0;O;N;\n"
      "ECRITURE;CPT_CODE;VARCHAR;10;N;O;\n"
      "ECRITURE;ECR_LIB;VARCHAR;300;O;N;\n"
      "ECRITURE;ECR_MONTANT;DOUBLE;0;O;N;\n"
      "ECRITURE;ECR_LETTRE;BOOLEAN;0;O;O;\n"
      "COMPTE;CPT_CODE;VARCHAR;10;N;O;\n"
      "COMPTE;CPT_LIB;VARCHAR;50;O;N;\n"
      "COMPTE;CPT_ACTIF;BOOLEAN;0;O;O;\n"
      "COMPTE;CPT_NOTE;MEMO;0;O;N;\n"
      "#INDEX\n"
      "ECRITURE;PK_ECRITURE;P;ECR_ID;A\n"
      "COMPTE;PK_COMPTE;P;CPT_CODE;A\n"
      "#TABLES\n"
      "ECRITURE\n"
      "COMPTE\n";

  TBaseMySQLTest() {
    if (!Serveur.Present()) return;
    std::random_device alea;
    Schema = "t_" + std::to_string(alea() % 1000000000u) + "_" + std::to_string(::getpid());
    Brute = ConnexionBrute();
    Brute->Executer("CREATE DATABASE " + Schema + " CHARACTER SET latin1");
    Brute->SetDatabaseName(Schema);
    Repertoire.Ecrire("DB_COMPTA.STRUCT", Structure);
    Base.SetName("BaseCompta");
    Base.SetDatabaseName("COMPTA");
    Base.SetRepertoireStructure(Repertoire.Chemin());
    Base.SetNomFichierStruct("DB_COMPTA.STRUCT");
    Base.CreerMoteur(TKELDataBase::ObtenirTypeMoteur(Serveur.Emplacement()), Serveur.Emplacement(),
                     Serveur.MotDePasse, Schema, "", Serveur.Utilisateur);
    Moteur = dynamic_cast<TKELMoteurMySQL*>(Base.Moteur());
  }

  ~TBaseMySQLTest() override {
    if (!Brute) return;
    try {
      ConnexionBrute()->Executer("DROP DATABASE IF EXISTS " + Schema);
    } catch (const std::exception&) {
    }
  }

  void SetUp() override {
    ASSERT_TRUE(Serveur.Present()) << "serveur MariaDB de test absent : lancer les tests par ctest";
    ASSERT_NE(Moteur, nullptr);
  }

  // Creates the two tables of the structure file (MyISAM, latin1, as the structure builder makes them) and
  // opens the database.
  void CreerTables() {
    Brute->Executer(
        "CREATE TABLE ECRITURE (ECR_ID int(11) NOT NULL auto_increment, ECR_DATE datetime default NULL, "
        "CPT_CODE varchar(10) NOT NULL, ECR_LIB varchar(300) default '', ECR_MONTANT double default NULL, "
        "ECR_LETTRE bit(1) NOT NULL default 0, PRIMARY KEY (ECR_ID)) ENGINE=MyISAM DEFAULT CHARSET=latin1;"
        "CREATE TABLE COMPTE (CPT_CODE varchar(10) NOT NULL, CPT_LIB varchar(50) default '', "
        "CPT_ACTIF bit(1) NOT NULL default 1, CPT_NOTE longtext, PRIMARY KEY (CPT_CODE)) "
        "ENGINE=MyISAM DEFAULT CHARSET=latin1");
    Base.Open();
  }

  // The rows of a query on a connection of its own, each row's values joined by "|" (NULL as "<NULL>").
  std::vector<std::string> Lire(const std::string& Requete) {
    std::vector<std::string> lignes;
    for (const auto& ligne : Brute->Ouvrir(Requete).Lignes) {
      std::string texte;
      for (size_t i = 0; i < ligne.size(); ++i) texte += (i > 0 ? "|" : "") + ligne[i].value_or("<NULL>");
      lignes.push_back(texte);
    }
    return lignes;
  }
  std::string Valeur(const std::string& Requete) {
    const auto lignes = Lire(Requete);
    return lignes.empty() ? "<aucune>" : lignes[0];
  }

  const TServeurTest& Serveur = TServeurTest::Lire();
  std::string Schema;
  std::unique_ptr<TMySQLDatabase> Brute;
  TRepertoireTemporaire Repertoire;
  TKELDataBase Base;
  TKELMoteurMySQL* Moteur = nullptr;
};

}  // namespace kel
