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

  static std::map<std::string, std::string> LireFichier(const std::string& Fichier);
  // The number of the server this process holds from now on (the lock goes with the process).
  static int Reserver(const std::string& Fichier, int Nombre);
  static const TServeurTest& Lire();
  bool Present() const { return Port != 0 && !Hote.empty(); }
  std::string Emplacement() const;
};

// A connection of its own on the test server, without default schema unless given one.
std::unique_ptr<TMySQLDatabase> ConnexionBrute(const std::string& Schema = "");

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

  TBaseMySQLTest();
  ~TBaseMySQLTest() override;
  void SetUp() override;

  // Creates the two tables of the structure file (InnoDB, latin1, as the structure builder makes them) and
  // opens the database.
  void CreerTables();

  // The rows of a query on a connection of its own, each row's values joined by "|" (NULL as "<NULL>").
  std::vector<std::string> Lire(const std::string& Requete);
  std::string Valeur(const std::string& Requete);

  const TServeurTest& Serveur = TServeurTest::Lire();
  std::string Schema;
  std::unique_ptr<TMySQLDatabase> Brute;
  TRepertoireTemporaire Repertoire;
  TKELDataBase Base;
  TKELMoteurMySQL* Moteur = nullptr;
};

}  // namespace kel
