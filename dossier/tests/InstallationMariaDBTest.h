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
#include "platformlink/KELQuibClientCOM.h"
#include "dossier/tests/InstallationTest.h"
#include "foundation/KELParametre.h"
#include "structures/U_BaseLivree.h"

namespace kel {

// The component's connection service as the installation's server answers it.
class TConnexionMaintenanceMariaDB : public KELQuibClientCOM::KELConnexion {
public:
  bool ConnectMaintenance(const std::string& Utilisateur, const std::string& MotDePasse,
                          const std::string& Adresse) override {
    const size_t deuxPoints = Adresse.find(':');
    TMySQLDatabase connexion;
    connexion.SetHost(Adresse.substr(0, deuxPoints));
    connexion.SetPort(deuxPoints == std::string::npos ? 0 : std::atoi(Adresse.c_str() + deuxPoints + 1));
    connexion.SetUserName(Utilisateur);
    connexion.SetUserPassword(MotDePasse);
    try {
      const TResultatMySQL version = connexion.Ouvrir("SELECT VERSION()");
      FMariaDB = !version.Lignes.empty() && version.Lignes[0][0].value_or("").find("MariaDB") != std::string::npos;
      return true;
    } catch (const std::exception& e) {
      FErreur = e.what();
      return false;
    }
  }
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
  std::shared_ptr<KELQuibClientCOM::KELConnexion> CreerKELConnexion() override {
    return std::make_shared<TConnexionMaintenanceMariaDB>();
  }
};

class TInstallationMariaDB {
public:
  // Chemin gives a path inside the workspace (TEspaceTest::Chemin); Ecrire writes a file there.
  TInstallationMariaDB(const std::function<std::string(const std::string&)>& Chemin,
                       const std::function<std::string(const std::string&, const std::string&)>& Ecrire)
      : FSchemaDossier(KELGestionBddSQL::ObtenirNomSchema("D_COMPTA.MDB", "D1")) {
    if (!Serveur().Present()) return;
    namespace fs = std::filesystem;
    const fs::path structures = RepertoireStructures();
    TModelesInstallation::CopierBaseLivree(structures.string(), Chemin("prog/Base"));
    fs::create_directories(Chemin("commun"));
    fs::create_directories(Chemin("dossiers"));

    // A schema left by an interrupted run is replaced, never completed.
    Supprimer();
    FInstallee = true;
    for (const char* nom : {"C_COMMUN", "C_COMPTA", "C_GRPERS", "C_REVISION"})
      CreerSchema(structures / ("DB_" + std::string(nom) + ".STRUCT"), SchemaCommun(), nom);
    for (const char* nom : {"D_COMPTA", "D_IMMO", "D_REVISION"})
      CreerSchema(structures / ("DB_" + std::string(nom) + ".STRUCT"), FSchemaDossier, nom);
    ConnexionBrute(SchemaCommun())
        ->Executer("INSERT INTO CABINET (CAB_CODE, CAB_TYPE, CAB_RS, CAB_PROTEGER_PDF, CAB_QUIB_CLIENT) "
                   "VALUES ('1', 'C', 'Cabinet Un', 'N', 'N');"
                   "INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_RS, DOS_DEB_EX0, DOS_FIN_EX0, DOS_MON_EX0, DOS_IMP, "
                   "DOS_APPLI, DOS_MIGRE, DOS_BLOQUE) VALUES ('1', 'D1', 'Dossier Un', '2024-01-01 00:00:00', "
                   "'2024-12-31 00:00:00', 'E', 'S', '', 1, 0);"
                   "INSERT INTO FONCTION (FONC_CODE) VALUES ('TRST')");

    const std::string serveur = Serveur().Emplacement();
    const std::string configuration =
        Ecrire("config.kel", "RepProgramme=" + Chemin("prog") + "\r\nRepCommun=" + Chemin("commun") +
                                 "\r\nRepCompta=" + Chemin("dossiers") + "\r\nRepTemporaire=" + Chemin("tmp") +
                                 "\r\nAdrSrvDonnees=" + serveur + "\r\nAdrSrvDossiers=" + serveur +
                                 "\r\nProgGED=AUCUN\r\n");
    const std::vector<std::string> parametres = {"merav", "/FICHIERCONFIG=" + configuration,
                                                 "/UTIL_SQL=" + Serveur().Utilisateur,
                                                 "/MDPC_SQL=" + Serveur().MotDePasse};
    std::vector<const char*> argv;
    for (const std::string& p : parametres) argv.push_back(p.c_str());
    KELParametre::Construire(static_cast<int>(argv.size()), argv.data());
    KELQuibClientCOM::DefinirFabriqueComposantQuib(std::make_shared<TFabriqueMaintenanceMariaDB>());
  }

  ~TInstallationMariaDB() {
    if (!FInstallee) return;
    KELQuibClientCOM::DefinirFabriqueComposantQuib(nullptr);
    try {
      Supprimer();
    } catch (const std::exception&) {
      // A server already gone takes its schemas with it.
    }
  }

  TInstallationMariaDB(const TInstallationMariaDB&) = delete;
  TInstallationMariaDB& operator=(const TInstallationMariaDB&) = delete;

  static const TServeurTest& Serveur() { return TServeurTest::Lire(); }
  // The program's structure files.
  static std::filesystem::path RepertoireStructures() {
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "structures";
  }
  bool Present() const { return FInstallee; }
  static std::string SchemaCommun() { return "prod_commun"; }
  const std::string& SchemaDossier() const { return FSchemaDossier; }

  // The connections the server holds on the two schemas, this caller's own raw connections aside: what
  // another program would see left behind once the dossier and the commons are closed. The server forgets a
  // session a moment after its client quit: with AttendreAucune the count is read again for a while until
  // it is zero.
  size_t ConnexionsOuvertes(bool AttendreAucune = false) const {
    size_t nombre = 0;
    for (int essai = 0; essai < (AttendreAucune ? 200 : 1); ++essai) {
      if (essai > 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
      const TResultatMySQL lignes = ConnexionBrute()->Ouvrir(
          "SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID <> CONNECTION_ID() AND DB IN ('" +
          SchemaCommun() + "', '" + FSchemaDossier + "')");
      nombre = lignes.Lignes.empty() ? 0 : std::stoul(lignes.Lignes[0][0].value_or("0"));
      if (nombre == 0) break;
    }
    return nombre;
  }

  // The statements that make the tables of one structure file in the schema, and its version table (the
  // suffixed name the MySQL databases read) holding the structure's version, as a catch-up of the schema would
  // leave it. Made once per program for each file and schema (reading the file and making its script took a
  // third of a MariaDB case's processor time); the structure files do not change while the tests run.
  static std::string ScriptSchema(const std::filesystem::path& Structure, const std::string& Schema,
                                  const std::string& Nom) {
    static std::mutex verrou;
    static std::map<std::string, std::string> scripts;
    const std::lock_guard<std::mutex> garde(verrou);
    std::string& script = scripts[Structure.string() + '\n' + Schema + '\n' + Nom];
    if (script.empty()) {
      TContenuStruct contenu;
      const int32_t version = KELFichierStruct::LireFichier(Structure.string(), contenu);
      const std::string tableVersion = KELGestionBdd::ObtenirNomTableVersionAvecSuffixe(Nom);
      for (const std::string& l : GenererScriptStructureMySQL(contenu, Schema, false, "", "")) script += l + "\n";
      for (const std::string& l : GenererScriptStructureMySQL(contenu, Schema, false, "VERSION", tableVersion))
        script += l + "\n";
      script += "INSERT INTO " + tableVersion + " (VER_NUM) VALUES (" + std::to_string(version) + ");";
    }
    return script;
  }
  // Those statements run on the test server.
  static void CreerSchema(const std::filesystem::path& Structure, const std::string& Schema, const std::string& Nom) {
    ConnexionBrute()->Executer(ScriptSchema(Structure, Schema, Nom));
  }

private:
  void Supprimer() const {
    ConnexionBrute()->Executer("DROP DATABASE IF EXISTS " + SchemaCommun() + "; DROP DATABASE IF EXISTS " +
                               FSchemaDossier);
  }

  std::string FSchemaDossier;
  bool FInstallee = false;
};

}  // namespace kel
