// A firm's installation whose commons and dossier live on the throwaway MariaDB server of the test run, for
// the tests that must run the same features on the server as on the file stores. It holds what the program
// would find on a firm's servers, made from the program's own structure files:
//   - the schema "prod_commun" (the commons' fixed name: its tests hold the lock schema_prod_commun) with the
//     tables of the four commons databases, each one's version table ("VERSION_COMMUN" ...) at its
//     structure's version, and firm "1" with its dossier "D1" (exercise 2024 in euros, migrated to the
//     server) and the function "TRST";
//   - the dossier's schema (the name the dossier layer gives D_COMPTA.MDB of "D1") with the tables of the
//     three dossier databases and their version tables;
//   - in the workspace, the delivered Base folder, empty commons and dossiers folders, and a configuration
//     naming the server as both the data and the dossier server, given on the parameter line with the SQL
//     system account ("/UTIL_SQL=", "/MDPC_SQL=");
//   - the client component's maintenance connection, which this machine does not have: a double that logs
//     on to the server for real, tells whether it is MariaDB, and finds every schema up to date (it was
//     just made from the structure files).
// The front door then opens it unchanged (InitialiserCommun, OuvrirCommun("1", ...), OuvrirDossierGeneral
// ("D1", ...)). The object drops both schemas and removes the double when it goes: the caller closes the
// dossier and the commons first. Without a test server the constructor does nothing and Present() is false.
#pragma once

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "data/KELFichierStruct.h"
#include "data/U_KELDAL.h"
#include "data/U_KELGestionBdd.h"
#include "data/engines/TKELMoteurMySQL.h"
#include "data/engines/tests/MySQLBaseTest.h"
#include "dossier/tests/InstallationTest.h"
#include "foundation/KELParametre.h"
#include "platformlink/composant/KELQuibClientCOM.h"
#include "structures/U_BaseLivree.h"

namespace kel {

// The component's connection service as the installation's server answers it.
class TConnexionMaintenanceMariaDB : public KELQuibClientCOM::KELConnexion {
public:
  bool ConnectMaintenance(const std::string& Utilisateur, const std::string& MotDePasse,
                          const std::string& Adresse) override;
  bool isMariaDb() override { return FMariaDB; }
  bool isMajNecessaire(const std::string&, const std::string&) override { return false; }
  bool majBDD(const std::string&, const std::string&, const std::string&) override { return true; }
  std::string errmsg() override { return FErreur; }
  std::string errmsgcomplet() override { return FErreur; }

private:
  bool FMariaDB = false;
  std::string FErreur;
};

// Makes the connection service above.
struct TFabriqueMaintenanceMariaDB : KELQuibClientCOM::TFabriqueComposantQuib {
  std::shared_ptr<KELQuibClientCOM::KELConnexion> CreerKELConnexion() override;
};

class TInstallationMariaDB {
public:
  // Chemin gives a path inside the workspace (TEspaceTest::Chemin); Ecrire writes a file there.
  TInstallationMariaDB(const std::function<std::string(const std::string&)>& Chemin,
                       const std::function<std::string(const std::string&, const std::string&)>& Ecrire);
  ~TInstallationMariaDB();

  TInstallationMariaDB(const TInstallationMariaDB&) = delete;
  TInstallationMariaDB& operator=(const TInstallationMariaDB&) = delete;

  static const TServeurTest& Serveur() { return TServeurTest::Lire(); }
  // The program's structure files.
  static std::filesystem::path RepertoireStructures() { return RepertoireStructuresSources(); }
  bool Present() const { return FInstallee; }
  static std::string SchemaCommun() { return "prod_commun"; }
  const std::string& SchemaDossier() const { return FSchemaDossier; }

  // The connections the server holds on the two schemas, this caller's own raw connections aside: what
  // another program would see left behind once the dossier and the commons are closed. The server forgets a
  // session a moment after its client quit: with AttendreAucune the count is read again for a while until
  // it is zero.
  size_t ConnexionsOuvertes(bool AttendreAucune = false) const;

  // The statements that make the tables of one structure file in the schema, and its version table (the
  // suffixed name the MySQL databases read) holding the structure's version, as a catch-up of the schema would
  // leave it. Made once per program for each file and schema (reading the file and making its script took a
  // third of a MariaDB case's processor time); the structure files do not change while the tests run.
  static std::string ScriptSchema(const std::filesystem::path& Structure, const std::string& Schema,
                                  const std::string& Nom);
  // Those statements run on the test server.
  static void CreerSchema(const std::filesystem::path& Structure, const std::string& Schema, const std::string& Nom);

private:
  void Supprimer() const;

  std::string FSchemaDossier;
  bool FInstallee = false;
};

}  // namespace kel
